/*
 * Builds a filled picture, multiplying the sides as size_t to avoid int overflow.
 */
#include "platform/rgba_image.h"

namespace quarn {

RgbaImage::RgbaImage(int w, int h, std::uint32_t fill) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
}

}  // namespace quarn
