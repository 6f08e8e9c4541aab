// The placeable Windows metafile writer, through libUEMF. Coordinates are 16-bit and texts are
// 8-bit in code page 1252.
#include <uwmf.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/metafile.h"
#include "platform/metafile_file.h"
#include "platform/replacing_file.h"

namespace quarn {

namespace {

using metafile_detail::BytesOf;

U_COLORREF ColorRef(Color c) {
    const auto b = BytesOf(c);
    return colorref3_set(b.r, b.g, b.b);
}

int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }
U_POINT16 PointOf(PixelPoint p) { return point16_set(Clamp16(p.x), Clamp16(p.y)); }

U_RECT16 RectOf(int left, int top, int right, int bottom) {
    U_RECT16 r;
    r.left = Clamp16(left);
    r.top = Clamp16(top);
    r.right = Clamp16(right);
    r.bottom = Clamp16(bottom);
    return r;
}

uint16_t PenStyleOf(PenStyle s) {
    switch (s) {
    case PenStyle::Solid: return U_PS_SOLID;
    case PenStyle::Dash: return U_PS_DASH;
    case PenStyle::Dot: return U_PS_DOT;
    case PenStyle::DashDot: return U_PS_DASHDOT;
    case PenStyle::Clear: return U_PS_NULL;
    }
    return U_PS_SOLID;
}

// The library's file and handle table, released on every way out.
struct WmfTrack {
    WMFTRACK* wt = nullptr;
    WMFHANDLES* wht = nullptr;
    ~WmfTrack() {
        if (wt && wt->fp) std::fclose(wt->fp);  // a failed finish leaves the file open
        if (wt) wmf_free(&wt);
        if (wht) wmf_htable_free(&wht);
    }
};

class WmfSink : public MetafileSink {
public:
    explicit WmfSink(WmfTrack& track) : t_(track) {}

    bool append(char* record) {
        if (!record) return false;
        if (wmf_append(reinterpret_cast<U_METARECORD*>(record), t_.wt, U_REC_FREE) != 0) {
            std::free(record);
            return false;
        }
        return true;
    }

    bool replace(uint32_t& current, uint32_t created, char* createRecord) {
        if (!append(createRecord)) return false;
        if (!append(wselectobject_set(created, t_.wht))) return false;
        if (current != 0 && !append(wdeleteobject_set(&current, t_.wht))) return false;
        current = created;
        return true;
    }

    bool selectPen(const Pen& pen) override {
        uint32_t ih = 0;
        char* rec = wcreatepenindirect_set(
            &ih, t_.wht,
            U_PEN_set(PenStyleOf(pen.style), static_cast<uint16_t>(std::max(1, pen.width)),
                      ColorRef(pen.color)));
        return replace(pen_, ih, rec);
    }

    bool selectBrush(const Brush& brush) override {
        uint32_t ih = 0;
        char* rec = nullptr;
        if (brush.pattern) {
            const std::vector<unsigned char> bits = PatternBitmapBits(*brush.pattern);
            const U_BITMAPINFOHEADER header = bitmapinfoheader_set(
                8, 8, 1, U_BCBM_COLOR24, U_BI_RGB, static_cast<uint32_t>(bits.size()), 3780, 3780,
                0, 0);
            PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
            if (!info) return false;
            rec = wcreatedibpatternbrush_srcdib_set(&ih, t_.wht, U_DIB_RGB_COLORS, info,
                                                    static_cast<uint32_t>(bits.size()),
                                                    reinterpret_cast<const char*>(bits.data()));
            std::free(info);
        } else if (brush.style == BrushStyle::Solid) {
            rec = wcreatebrushindirect_set(&ih, t_.wht,
                                           U_WLOGBRUSH_set(U_BS_SOLID, ColorRef(brush.color), 0));
        } else if (brush.style == BrushStyle::Hatched) {
            rec = wcreatebrushindirect_set(
                &ih, t_.wht, U_WLOGBRUSH_set(U_BS_HATCHED, ColorRef(brush.color), U_HS_VERTICAL));
        } else {
            rec = wcreatebrushindirect_set(&ih, t_.wht,
                                           U_WLOGBRUSH_set(U_BS_NULL, ColorRef(brush.color), 0));
        }
        return replace(brush_, ih, rec);
    }

    bool selectFont(const Font& font) override {
        std::string face;
        for (char32_t c : DecodeUtf8(font.name)) face.push_back(ToCodePage1252(c));
        if (face.size() > 31) face.resize(31);
        U_FONT* uf = U_FONT_set(static_cast<int16_t>(metafile_detail::FontHeightPixels(font.size)),
                                0, 0, 0, font.bold ? U_FW_BOLD : U_FW_NORMAL, font.italic ? 1 : 0,
                                0, 0, U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                                U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE, face.data());
        if (!uf) return false;
        uint32_t ih = 0;
        char* rec = wcreatefontindirect_set(&ih, t_.wht, uf);
        std::free(uf);
        return replace(font_, ih, rec);
    }

    bool setInverting(bool invert) override {
        return append(U_WMRSETROP2_set(invert ? U_R2_NOT : U_R2_COPYPEN));
    }

    bool setTextBackground(bool opaque, Color color) override {
        if (opaque && !append(U_WMRSETBKCOLOR_set(ColorRef(color)))) return false;
        return append(U_WMRSETBKMODE_set(opaque ? U_OPAQUE : U_TRANSPARENT));
    }

    bool setTextColor(Color color) override { return append(U_WMRSETTEXTCOLOR_set(ColorRef(color))); }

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

    bool text(PixelPoint at, const std::u32string& codePoints, const std::vector<int>& advances,
              const Font&) override {
        std::string bytes;
        std::vector<int16_t> dx;
        for (size_t i = 0; i < codePoints.size() && bytes.size() < 32000; ++i) {
            bytes.push_back(ToCodePage1252(codePoints[i]));
            dx.push_back(Clamp16(std::max(0, advances[i])));
        }
        bytes.push_back('\0');
        return append(U_WMREXTTEXTOUT_set(PointOf(at), static_cast<int16_t>(dx.size()), U_ETO_NONE,
                                          bytes.data(), dx.data(), RectOf(0, 0, -1, -1)));
    }

private:
    WmfTrack& t_;
    uint32_t pen_ = 0;
    uint32_t brush_ = 0;
    uint32_t font_ = 0;
};

}  // namespace

bool WriteWindowsMetafile(const std::vector<DrawPrimitive>& drawing, const MetafilePage& page,
                          const std::string& fileName, std::string& reason) {
    reason.clear();
    if (page.width <= 0 || page.height <= 0) {
        reason = "The picture is empty";
        return false;
    }
    if (page.width > 32767 || page.height > 32767) {
        reason = "The picture is too large for a Windows metafile (at most 32767 pixels a side)";
        return false;
    }
    ReplacingFile out(fileName);
    if (!out.create()) {
        reason = SystemErrorText(out.error());
        return false;
    }
    WmfTrack track;
    errno = 0;
    if (wmf_start(out.temporaryPath().c_str(), 1 << 16, 1 << 16, &track.wt) != 0) {
        reason = SystemErrorText(errno != 0 ? errno : EIO);
        return false;
    }
    const auto noMemory = [&reason] {
        reason = SystemErrorText(ENOMEM);
        return false;
    };
    if (wmf_htable_create(128, 128, &track.wht) != 0) return noMemory();

    // The placeable header: the size in inches at 96 dpi, so its box is the pixel size.
    U_PAIRF* size = U_PAIRF_set(static_cast<float>(page.width / 96.0),
                                static_cast<float>(page.height / 96.0));
    if (!size) return noMemory();
    char* header = U_WMRHEADER_set(size, 96);
    std::free(size);
    if (!header ||
        wmf_header_append(reinterpret_cast<U_METARECORD*>(header), track.wt, U_REC_FREE) != 0) {
        std::free(header);
        return noMemory();
    }
    WmfSink sink(track);
    if (!sink.append(U_WMRSETWINDOWORG_set(point16_set(0, 0))) ||
        !sink.append(U_WMRSETWINDOWEXT_set(point16_set(Clamp16(page.width), Clamp16(page.height)))) ||
        !sink.append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC)) ||
        !sink.append(U_WMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT)) ||
        !sink.append(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE)) ||
        !ReplayDrawing(drawing, sink, page.advances) || !sink.append(U_WMREOF_set()))
        return noMemory();

    const std::size_t expected = track.wt->used;
    errno = 0;
    const int finished = wmf_finish(track.wt);
    const int err = errno;
    if (finished != 0) {
        reason = SystemErrorText(err != 0 ? err : EIO);
        return false;
    }
    if (!metafile_detail::WrittenCompletely(out.temporaryPath(), expected, err, reason))
        return false;
    if (!out.commit()) {
        reason = SystemErrorText(out.error());
        return false;
    }
    return true;
}

}  // namespace quarn
