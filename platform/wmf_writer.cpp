// The placeable Windows metafile writer, through libUEMF. Coordinates are 16-bit and texts are
// 8-bit in code page 1252.
#include <uwmf.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/metafile.h"
#include "platform/metafile_records.h"
#include "platform/replacing_file.h"

namespace quarn {

namespace {

using namespace metafile_detail;

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536 and
// throw the point to the other side of the drawing.
int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }
U_POINT16 PointOf(PixelPoint p) { return point16_set(Clamp16(p.x), Clamp16(p.y)); }

// Each side is clamped on its own and the corners are not sorted, so a box given right to left
// stays that way. RectOf(0, 0, -1, -1) therefore really yields right and bottom of -1.
U_RECT16 RectOf(int left, int top, int right, int bottom) {
    U_RECT16 r;
    r.left = Clamp16(left);
    r.top = Clamp16(top);
    r.right = Clamp16(right);
    r.bottom = Clamp16(bottom);
    return r;
}

// The library's file and handle table, released on every way out.
struct WmfTrack {
    // Both pointers stay null until wmf_start and wmf_htable_create fill them, so the destructor
    // tests each one and copes with a start that failed halfway.
    WMFTRACK* wt = nullptr;
    WMFHANDLES* wht = nullptr;
    ~WmfTrack() {
        // The file pointer lives inside the table, so it has to be closed before wmf_free releases
        // wt.
        if (wt && wt->fp) std::fclose(wt->fp);  // a failed finish leaves the file open
        if (wt) wmf_free(&wt);
        if (wht) wmf_htable_free(&wht);
    }
};

// Turns drawing primitives into metafile records. The shape methods build records and pass them to
// append, while the protected methods build the object and state records, taking object indexes
// from the handle table in the track. That table must exist before a pen, brush or font is
// created.
class WmfSink : public RecordSink {
public:
    explicit WmfSink(WmfTrack& track) : t_(track) {}

    // Two records: the move sets the current position and the line is drawn from there. If the
    // move cannot be appended, the line is not tried, since it would start from an older position.
    bool line(PixelPoint from, PixelPoint to) override {
        return append(U_WMRMOVETO_set(PointOf(from))) && append(U_WMRLINETO_set(PointOf(to)));
    }

    bool polygon(const std::vector<PixelPoint>& points) override {
        std::vector<U_POINT16> pts;
        for (const PixelPoint& p : points) pts.push_back(PointOf(p));
        return append(U_WMRPOLYGON_set(static_cast<uint16_t>(pts.size()), pts.data()));
    }

    // A Windows metafile keeps the box as the drawing call got it.
    bool ellipse(PixelPoint a, PixelPoint b) override {
        return append(U_WMRELLIPSE_set(RectOf(a.x, a.y, b.x, b.y)));
    }

    bool arc(PixelPoint a, PixelPoint b, PixelPoint start, PixelPoint end) override {
        return append(U_WMRARC_set(PointOf(start), PointOf(end), RectOf(a.x, a.y, b.x, b.y)));
    }

    // Writes one byte and one advance per code point, so advances needs an entry for each code
    // point used. Negative advances become 0. Text beyond 32000 characters is cut, which keeps the
    // count within the 16-bit field.
    bool text(PixelPoint at, const std::u32string& codePoints, const std::vector<int>& advances,
              const Font&) override {
        std::string bytes;
        std::vector<int16_t> dx;
        for (size_t i = 0; i < codePoints.size() && bytes.size() < 32000; ++i) {
            bytes.push_back(ToCodePage1252(codePoints[i]));
            dx.push_back(Clamp16(std::max(0, advances[i])));
        }
        // Added after the loop and without an advance: for "abc" there are 4 bytes but dx.size()
        // is 3, so the terminator is not counted as a character.
        bytes.push_back('\0');
        return append(U_WMREXTTEXTOUT_set(PointOf(at), static_cast<int16_t>(dx.size()), U_ETO_NONE,
                                          bytes.data(), dx.data(), RectOf(0, 0, -1, -1)));
    }

protected:
    // U_REC_FREE leaves the freeing of an appended record to the library, so the caller must not
    // touch it afterwards. A return of 0 means success.
    bool store(char* record) override {
        return wmf_append(reinterpret_cast<U_METARECORD*>(record), t_.wt, U_REC_FREE) == 0;
    }
    char* createPen(uint32_t& ih, const Pen& pen) override {
        return wcreatepenindirect_set(
            &ih, t_.wht,
            U_PEN_set(PenStyleOf(pen.style), static_cast<uint16_t>(std::max(1, pen.width)),
                      ColorRef(pen.color)));
    }
    char* createBrush(uint32_t& ih, uint16_t style, Color color, uint16_t hatch) override {
        return wcreatebrushindirect_set(&ih, t_.wht, U_WLOGBRUSH_set(style, ColorRef(color), hatch));
    }
    char* createPatternBrush(uint32_t& ih, const PatternBitmap& p) override {
        return wcreatedibpatternbrush_srcdib_set(&ih, t_.wht, U_DIB_RGB_COLORS, p.info,
                                                 static_cast<uint32_t>(p.bits.size()),
                                                 reinterpret_cast<const char*>(p.bits.data()));
    }
    char* createFont(uint32_t& ih, const Font& font) override {
        std::string face;
        for (char32_t c : DecodeUtf8(font.name)) face.push_back(ToCodePage1252(c));
        // The face field of a Windows font holds 32 bytes including the terminator, which leaves
        // 31 for the name.
        if (face.size() > 31) face.resize(31);
        U_FONT* uf = U_FONT_set(static_cast<int16_t>(FontHeightPixels(font.size, fontDpi)), 0, 0, 0,
                                font.bold ? U_FW_BOLD : U_FW_NORMAL, font.italic ? 1 : 0, 0, 0,
                                U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                                U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE, face.data());
        if (!uf) return nullptr;
        char* rec = wcreatefontindirect_set(&ih, t_.wht, uf);
        // The record carries its own copy of the font description, so the temporary one can go
        // before the record is used.
        std::free(uf);
        return rec;
    }
    char* selectRecord(uint32_t ih) override { return wselectobject_set(ih, t_.wht); }
    char* deleteRecord(uint32_t& ih) override { return wdeleteobject_set(&ih, t_.wht); }
    char* rop2Record(uint16_t mode) override { return U_WMRSETROP2_set(mode); }
    char* backgroundColorRecord(U_COLORREF c) override { return U_WMRSETBKCOLOR_set(c); }
    char* backgroundModeRecord(uint16_t mode) override { return U_WMRSETBKMODE_set(mode); }
    char* textColorRecord(U_COLORREF c) override { return U_WMRSETTEXTCOLOR_set(c); }

private:
    WmfTrack& t_;
};

}  // namespace

bool WriteWindowsMetafile(const std::vector<DrawPrimitive>& drawing, const MetafilePage& page,
                          const std::string& fileName, std::string& reason) {
    reason.clear();
    if (page.width <= 0 || page.height <= 0) {
        reason = "The picture is empty";
        return false;
    }
    // The window extent is a signed 16-bit pair. Without this test Clamp16 would quietly shrink
    // the page, and the drawing would no longer match it.
    if (page.width > 32767 || page.height > 32767) {
        reason = "The picture is too large for a Windows metafile (at most 32767 pixels a side)";
        return false;
    }
    ReplacingFile out(fileName);
    if (!out.create()) {
        reason = SystemErrorText(out.error());
        return false;
    }
    // Declared after out, so it is destroyed first: on an early return the file is closed before
    // out is cleaned up.
    WmfTrack track;
    // Cleared so that an old error is not reported as this one. If the library fails without
    // setting errno, EIO stands in.
    errno = 0;
    if (wmf_start(out.temporaryPath().c_str(), 1 << 16, 1 << 16, &track.wt) != 0) {
        reason = SystemErrorText(errno != 0 ? errno : EIO);
        return false;
    }
    // The placeable header: the size in inches at 96 dpi, so its box is the pixel size.
    U_PAIRF* size = U_PAIRF_set(static_cast<float>(page.width / 96.0),
                                static_cast<float>(page.height / 96.0));
    // A page 960 pixels wide is passed as 10 inches, and 96 units per inch turn it back into 960.
    char* header = size ? U_WMRHEADER_set(size, 96) : nullptr;
    std::free(size);
    const bool headed =
        header && wmf_header_append(reinterpret_cast<U_METARECORD*>(header), track.wt, U_REC_FREE) == 0;
    // A header that was appended belongs to the library by now; one that was not is still ours.
    // Freeing null does nothing.
    if (!headed) std::free(header);
    WmfSink sink(track);
    sink.fontDpi = page.fontDpi;
    // The chain stops at its first failure, and its order matters: the handle table comes before
    // the replay that creates objects, the window and mapping records before the shapes they
    // govern, and the end record last. Whichever step fails, the reason given is lack of memory.
    if (!headed || wmf_htable_create(128, 128, &track.wht) != 0 ||
        !sink.append(U_WMRSETWINDOWORG_set(point16_set(0, 0))) ||
        !sink.append(U_WMRSETWINDOWEXT_set(point16_set(Clamp16(page.width), Clamp16(page.height)))) ||
        !sink.append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC)) ||
        !sink.append(U_WMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT)) ||
        !sink.append(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE)) ||
        !ReplayDrawing(drawing, sink, page.advances) || !sink.append(U_WMREOF_set())) {
        reason = SystemErrorText(ENOMEM);
        return false;
    }
    // Read before wmf_finish, while the track still describes the complete buffer; CompleteFile
    // receives it as the expected size.
    const std::size_t expected = track.wt->used;
    errno = 0;
    const int finished = wmf_finish(track.wt);
    return CompleteFile(finished, errno, expected, out, reason);
}

}  // namespace quarn
