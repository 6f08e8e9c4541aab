#include "platform/canvas.h"

namespace quarn {

TextExtent NullCanvas::textExtent(const std::string& utf8) {
    // Count code points, not bytes: continuation bytes of UTF-8 start with binary 10.
    int chars = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++chars;
    const int size = font_.size > 0 ? font_.size : 8;
    return {chars * size * 2 / 3, size * 4 / 3};
}

}  // namespace quarn
