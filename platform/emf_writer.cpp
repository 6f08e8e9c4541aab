// The enhanced metafile writer, through libUEMF: records are built in memory and written out
// by the library when the drawing is complete.
#include <uemf.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/metafile.h"
#include "platform/metafile_records.h"
#include "platform/replacing_file.h"

namespace quarn {

namespace {

using namespace metafile_detail;

U_POINTL PointOf(PixelPoint p) { return point32_set(p.x, p.y); }

U_RECTL RectOf(int left, int top, int right, int bottom) {
    U_RECTL r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

// Gives the box with both edges on the points themselves: (2, 5) and (7, 1) yield left 2, top 1,
// right 7, bottom 5. With no points the starting values remain, so left and top stay at INT_MAX
// and right and bottom at INT_MIN.
U_RECTL BoundsOf(const std::vector<PixelPoint>& points) {
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (const PixelPoint& p : points) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    return RectOf(l, t, r, b);
}

// The library's file and handle table, released on every way out.
struct EmfTrack {
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    ~EmfTrack() {
        // Has to come before emf_free, which releases the structure that holds fp.
        if (et && et->fp) std::fclose(et->fp);  // a failed finish leaves the file open
        if (et) emf_free(&et);
        if (eht) emf_htable_free(&eht);
    }
};

// Turns drawing calls into libUEMF records and supplies the pen, brush, font and state records
// that RecordSink asks for. It keeps only a reference to the track and reads et and eht at each
// call, so the track must outlive it, while the handle table may be created after the sink is
// constructed.
class EmfSink : public RecordSink {
public:
    explicit EmfSink(EmfTrack& track) : t_(track) {}

    bool line(PixelPoint from, PixelPoint to) override {
        // A line-to record starts at the current position, so the move has to be stored first; if
        // that fails, the line is not attempted.
        return append(U_EMRMOVETOEX_set(PointOf(from))) && append(U_EMRLINETO_set(PointOf(to)));
    }

    bool polygon(const std::vector<PixelPoint>& points) override {
        std::vector<U_POINTL> pts;
        for (const PixelPoint& p : points) pts.push_back(PointOf(p));
        return append(U_EMRPOLYGON_set(BoundsOf(points), static_cast<uint32_t>(pts.size()),
                                       pts.data()));
    }

    // An enhanced metafile keeps the box with its right and bottom edges included.
    bool ellipse(PixelPoint a, PixelPoint b) override {
        return append(U_EMRELLIPSE_set(RectOf(a.x, a.y, b.x - 1, b.y - 1)));
    }

    // Only the box loses its last pixel row and column; the start and end points merely set ray
    // directions and pass through unchanged.
    bool arc(PixelPoint a, PixelPoint b, PixelPoint start, PixelPoint end) override {
        return append(U_EMRARC_set(RectOf(a.x, a.y, b.x - 1, b.y - 1), PointOf(start),
                                   PointOf(end)));
    }

    // Needs at least one advance per code point, as advances is indexed without a check. Advances
    // 7, -2, 9 with a second character above 0xFFFF give dx 7, 0, 0, 9 for four UTF-16 units and a
    // width of 16.
    bool text(PixelPoint at, const std::u32string& codePoints, const std::vector<int>& advances,
              const Font& font) override {
        // One advance per UTF-16 unit: the second half of a surrogate pair advances 0. libUEMF
        // needs the array (a null one crashes it).
        std::vector<uint32_t> dx;
        int width = 0;
        for (size_t i = 0; i < codePoints.size(); ++i) {
            // A negative advance would wrap to a huge unsigned value, so it counts as 0 here and
            // in the width.
            dx.push_back(static_cast<uint32_t>(std::max(0, advances[i])));
            width += std::max(0, advances[i]);
            if (codePoints[i] >= 0x10000) dx.push_back(0);
        }
        const std::u16string units = EncodeUtf16(codePoints);
        std::vector<uint16_t> string(units.begin(), units.end());
        char* emrText = emrtext_set(PointOf(at), static_cast<U_NUM_STR>(string.size()), 2,
                                    string.data(), U_ETO_NONE, RectOf(0, 0, -1, -1), dx.data());
        if (!emrText) return false;
        // The box below needs a positive height, while createFont passes the same value to
        // lfHeight unnegated, where Windows reads a negative number as character height rather
        // than cell height.
        const int height = -FontHeightPixels(font.size, fontDpi);
        const float scale = 2540.0f / 96.0f;  // page pixels at 96 dpi to 0.01 mm
        char* rec = U_EMREXTTEXTOUTW_set(RectOf(at.x, at.y, at.x + width, at.y + height),
                                         U_GM_COMPATIBLE, scale, scale,
                                         reinterpret_cast<PU_EMRTEXT>(emrText));
        // The finished record no longer needs this intermediate block, so it is freed here; rec
        // itself goes on to append.
        std::free(emrText);
        return append(rec);
    }

protected:
    // U_REC_FREE hands the record to the library, which frees it after copying it into the track,
    // so callers must not use or free it afterwards. The library reports success as 0.
    bool store(char* record) override {
        return emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), t_.et, U_REC_FREE) == 0;
    }
    char* createPen(uint32_t& ih, const Pen& pen) override {
        U_POINT width;
        // A width of 0 or less is stored as 1. Only x carries the width in a logical pen; y is
        // ignored.
        width.x = std::max(1, pen.width);
        width.y = 0;
        return createpen_set(&ih, t_.eht,
                             logpen_set(PenStyleOf(pen.style), width, ColorRef(pen.color)));
    }
    char* createBrush(uint32_t& ih, uint16_t style, Color color, uint16_t hatch) override {
        return createbrushindirect_set(&ih, t_.eht, logbrush_set(style, ColorRef(color), hatch));
    }
    char* createPatternBrush(uint32_t& ih, const PatternBitmap& p) override {
        return createdibpatternbrushpt_set(&ih, t_.eht, U_DIB_RGB_COLORS, p.info,
                                           static_cast<uint32_t>(p.bits.size()),
                                           reinterpret_cast<const char*>(p.bits.data()));
    }
    char* createFont(uint32_t& ih, const Font& font) override {
        U_LOGFONT lf;
        // Zeroing also terminates the face name, since the loop below leaves at least the last
        // unit of lfFaceName untouched.
        std::memset(&lf, 0, sizeof lf);
        lf.lfHeight = FontHeightPixels(font.size, fontDpi);
        lf.lfWeight = font.bold ? U_FW_BOLD : U_FW_NORMAL;
        lf.lfItalic = font.italic ? 1 : 0;
        lf.lfCharSet = U_DEFAULT_CHARSET;
        lf.lfOutPrecision = U_OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = U_CLIP_DEFAULT_PRECIS;
        lf.lfQuality = U_DEFAULT_QUALITY;
        lf.lfPitchAndFamily = U_DEFAULT_PITCH | U_FF_DONTCARE;
        const std::u16string face = EncodeUtf16(DecodeUtf8(font.name));
        for (size_t i = 0; i < face.size() && i < U_LF_FACESIZE - 1; ++i)
            lf.lfFaceName[i] = static_cast<uint16_t>(face[i]);
        return extcreatefontindirectw_set(&ih, t_.eht, reinterpret_cast<const char*>(&lf),
                                          nullptr);
    }
    char* selectRecord(uint32_t ih) override { return selectobject_set(ih, t_.eht); }
    char* deleteRecord(uint32_t& ih) override { return deleteobject_set(&ih, t_.eht); }
    char* rop2Record(uint16_t mode) override { return U_EMRSETROP2_set(mode); }
    char* backgroundColorRecord(U_COLORREF c) override { return U_EMRSETBKCOLOR_set(c); }
    char* backgroundModeRecord(uint16_t mode) override { return U_EMRSETBKMODE_set(mode); }
    char* textColorRecord(U_COLORREF c) override { return U_EMRSETTEXTCOLOR_set(c); }

private:
    EmfTrack& t_;
};

}  // namespace

// Checks the page, lets libUEMF collect all records in memory for a temporary file, then leaves
// the outcome to CompleteFile. Each early failure returns false with a reason set.
bool WriteEnhancedMetafile(const std::vector<DrawPrimitive>& drawing, const MetafilePage& page,
                           const std::string& fileName, std::string& reason) {
    reason.clear();
    if (page.width <= 0 || page.height <= 0) {
        reason = "The picture is empty";
        return false;
    }
    ReplacingFile out(fileName);
    if (!out.create()) {
        reason = SystemErrorText(out.error());
        return false;
    }
    // Declared after out so that it is destroyed first: the library's file is closed before out is
    // cleaned up.
    EmfTrack track;
    // Cleared so that an older error is not reported; if the library fails without setting errno,
    // EIO stands in.
    errno = 0;
    if (emf_start(out.temporaryPath().c_str(), 1 << 16, 1 << 16, &track.et) != 0) {
        reason = SystemErrorText(errno != 0 ? errno : EIO);
        return false;
    }
    EmfSink sink(track);
    sink.fontDpi = page.fontDpi;
    // Bounds in pixels, both edges included; the frame in 0.01 mm at 96 dpi; the reference
    // device is any screen of exactly 96 dpi (1920 x 1440 pixels on 508 x 381 mm).
    const U_RECTL bounds = RectOf(0, 0, page.width - 1, page.height - 1);
    // Adding 48, half the divisor, rounds to the nearest unit: 100 pixels are 2645.83 and become
    // 2646.
    const U_RECTL frame = RectOf(0, 0, static_cast<int>((page.width * 2540L + 48) / 96),
                                 static_cast<int>((page.height * 2540L + 48) / 96));
    // The order matters: the handle table must exist before the replay creates pens, brushes and
    // fonts, the header must be the first record and the end record the last. The chain stops at
    // the first failure, and all of them are reported as ENOMEM.
    if (emf_htable_create(128, 128, &track.eht) != 0 ||
        !sink.append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(1920, 1440),
                                     sizel_set(508, 381), 0)) ||
        !sink.append(U_EMRSETMAPMODE_set(U_MM_TEXT)) ||
        !sink.append(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT)) ||
        !sink.append(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE)) ||
        !ReplayDrawing(drawing, sink, page.advances) ||
        !sink.append(U_EMREOF_set(0, nullptr, track.et))) {
        reason = SystemErrorText(ENOMEM);
        return false;
    }
    // Taken once the end record is in, so the count covers the whole metafile.
    const std::size_t expected = track.et->used;
    errno = 0;
    // Kept as its own statement so that errno is read after the call; inside one argument list the
    // order of evaluation would be unspecified.
    const int finished = emf_finish(track.et, track.eht);
    return CompleteFile(finished, errno, expected, out, reason);
}

}  // namespace quarn
