// The stone pattern that fills the wall blocks and load blocks of the section.
#pragma once

#include "platform/canvas.h"

namespace quarn {

/// 8 x 8 two-colour pattern, black on white, rows top to bottom with the left pixel as the
/// most significant bit: 08 36 C1 80 80 C1 36 08.
BrushPattern StoneBrushBitmap();

}  // namespace quarn
