// Shared by the two metafile writers: the pieces of the file handling around libUEMF.
#pragma once

#include <cstddef>
#include <string>

namespace quarn::metafile_detail {

/// After libUEMF wrote `expected` bytes to `path` and closed it: true when the file on disk has
/// them all (the library does not check its close, where a full disk shows up). Otherwise
/// false with the reason from `err` (the errno left by the close) or a generic one.
bool WrittenCompletely(const std::string& path, std::size_t expected, int err,
                       std::string& reason);

/// The U_ colour reference of an 0xRRGGBB colour, as four bytes red, green, blue, 0.
struct ColorBytes {
    unsigned char r, g, b;
};
inline ColorBytes BytesOf(unsigned int color) {
    return {static_cast<unsigned char>((color >> 16) & 0xFF),
            static_cast<unsigned char>((color >> 8) & 0xFF),
            static_cast<unsigned char>(color & 0xFF)};
}

/// The character height of a font of `points` at 96 dpi, negative (the metafile convention for
/// a character height rather than a cell height).
inline int FontHeightPixels(int points) {
    const int p = points > 0 ? points : 8;
    return -((p * 96 + 36) / 72);
}

}  // namespace quarn::metafile_detail
