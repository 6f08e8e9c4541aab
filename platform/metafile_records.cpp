/*
 * Turns pens, brushes, fonts and text state into libUEMF records, with the format's own subclass
 * building and storing each one. A drawing object goes through replace(), which remembers the
 * handle in use for its kind, and the records pass through append(), which settles who frees them.
 * CompleteFile() ends the job: it moves the temporary file over the target once the library's
 * result and the size on disk agree.
 */
#include "platform/metafile_records.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace quarn::metafile_detail {

// Splits 0xRRGGBB into its channels: 0xFF8000 becomes red 255, green 128, blue 0.
U_COLORREF ColorRef(Color c) {
    return colorref3_set(static_cast<uint8_t>((c >> 16) & 0xFF),
                         static_cast<uint8_t>((c >> 8) & 0xFF), static_cast<uint8_t>(c & 0xFF));
}

std::uint16_t PenStyleOf(PenStyle s) {
    switch (s) {
    case PenStyle::Solid: return U_PS_SOLID;
    case PenStyle::Dash: return U_PS_DASH;
    case PenStyle::Dot: return U_PS_DOT;
    case PenStyle::DashDot: return U_PS_DASHDOT;
    case PenStyle::Clear: return U_PS_NULL;
    }
    return U_PS_SOLID;
}

int FontHeightPixels(int points, int dpi) {
    const int p = points > 0 ? points : 8;
    const int d = dpi > 0 ? dpi : 96;
    // Adding 36, half of 72, rounds to the nearest pixel: 8 points at 96 dpi gives (768 + 36) / 72
    // = 11, returned as -11.
    return -((p * d + 36) / 72);
}

PatternBitmap::PatternBitmap(const BrushPattern& pattern) : bits(PatternBitmapBits(pattern)) {
    // A positive height means the rows run bottom-up, the order PatternBitmapBits() produces. A
    // row is 8 x 3 = 24 bytes, already a multiple of four, so it needs no padding. The 3780 pixels
    // per metre are 96 dpi (96 / 0.0254, rounded).
    const U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(8, 8, 1, U_BCBM_COLOR24, U_BI_RGB,
                             static_cast<uint32_t>(bits.size()), 3780, 3780, 0, 0);
    info = bitmapinfo_set(header, nullptr);
}

PatternBitmap::~PatternBitmap() { std::free(info); }

bool RecordSink::append(char* record) {
    if (!record) return false;
    if (!store(record)) {
        // A record that was not stored still belongs to this call and is freed here. After a
        // successful store it must not be touched again.
        std::free(record);
        return false;
    }
    return true;
}

bool RecordSink::replace(std::uint32_t& current, std::uint32_t created, char* createRecord) {
    // The order matters: the new object is created and selected before the old one is deleted,
    // because an object still selected must not be deleted. Handle 0 means there is nothing to
    // replace yet.
    if (!append(createRecord)) return false;
    if (!append(selectRecord(created))) return false;
    if (current != 0 && !append(deleteRecord(current))) return false;
    current = created;
    return true;
}

bool RecordSink::selectPen(const Pen& pen) {
    std::uint32_t handle = 0;
    // The create call fills in the handle, so it stands in its own statement. Nested in the
    // argument list of replace(), the handle could be read before it was set.
    char* record = createPen(handle, pen);
    return replace(pen_, handle, record);
}

bool RecordSink::selectBrush(const Brush& brush) {
    std::uint32_t handle = 0;
    char* record = nullptr;
    if (brush.pattern) {
        // An assigned pattern fills every shape, whatever the style says.
        const PatternBitmap pattern(*brush.pattern);
        if (!pattern.info) return false;
        record = createPatternBrush(handle, pattern);
    } else if (brush.style == BrushStyle::Solid) {
        record = createBrush(handle, U_BS_SOLID, brush.color, 0);
    } else if (brush.style == BrushStyle::Hatched) {
        // The hatch is vertical lines, matching the Qt canvas.
        record = createBrush(handle, U_BS_HATCHED, brush.color, U_HS_VERTICAL);
    } else {
        record = createBrush(handle, U_BS_NULL, brush.color, 0);
    }
    return replace(brush_, handle, record);
}

bool RecordSink::selectFont(const Font& font) {
    std::uint32_t handle = 0;
    char* record = createFont(handle, font);
    return replace(font_, handle, record);
}

bool RecordSink::setInverting(bool invert) {
    return append(rop2Record(invert ? U_R2_NOT : U_R2_COPYPEN));
}

bool RecordSink::setTextBackground(bool opaque, Color color) {
    // The colour matters just for opaque text, so a transparent background writes the mode record
    // alone.
    if (opaque && !append(backgroundColorRecord(ColorRef(color)))) return false;
    return append(backgroundModeRecord(opaque ? U_OPAQUE : U_TRANSPARENT));
}

bool RecordSink::setTextColor(Color color) { return append(textColorRecord(ColorRef(color))); }

bool CompleteFile(int finished, int err, std::size_t expected, ReplacingFile& out,
                  std::string& reason) {
    // The checks run from the library's result to the size on disk and then the rename, so an
    // incomplete file does not reach commit() and the target stays as it was.
    if (finished != 0) {
        reason = SystemErrorText(err != 0 ? err : EIO);
        return false;
    }
    struct stat st {};
    if (::stat(out.temporaryPath().c_str(), &st) != 0) {
        reason = SystemErrorText(errno);
        return false;
    }
    if (static_cast<std::size_t>(st.st_size) != expected) {
        reason = SystemErrorText(err != 0 ? err : EIO);
        return false;
    }
    if (!out.commit()) {
        reason = SystemErrorText(out.error());
        return false;
    }
    return true;
}

}  // namespace quarn::metafile_detail
