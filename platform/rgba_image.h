// A plain picture in memory: what the canvas's picture primitive takes, so that drawing code
// (and the core) can hand pictures around without a toolkit's image type.
#pragma once

#include <cstdint>
#include <vector>

namespace quarn {

/// Row-major pixels, top row first, each 0xAARRGGBB (not premultiplied).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    RgbaImage() = default;
    /// A picture of the size filled with one pixel value (sizes below 1 give an empty picture).
    RgbaImage(int w, int h, std::uint32_t fill = 0xFFFFFFFFu);

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const RgbaImage&) const = default;
};

}  // namespace quarn
