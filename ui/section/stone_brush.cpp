/*
 * Builds the stone fill pattern from eight fixed rows of bits.
 */
#include "ui/section/stone_brush.h"

namespace quarn {

BrushPattern StoneBrushBitmap() {
    BrushPattern p;
    p.rows = {0x08, 0x36, 0xC1, 0x80, 0x80, 0xC1, 0x36, 0x08};
    p.ink = kBlack;
    p.paper = kWhite;
    return p;
}

}  // namespace quarn
