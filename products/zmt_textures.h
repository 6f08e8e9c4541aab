// The red and green textures of the serviceability wall view: the neutral gabion picture with
// its grey mesh (exactly RGB 80, 80, 80) painted in a verdict colour of the per-row check.
#pragma once

#include <QImage>

namespace quarn {

/// A Windows colour value (blue-green-red byte order) as an opaque RGB colour.
QRgb FromWindowsColour(int colour);

/// A copy of `neutral` in which every pixel of colour RGB 80, 80, 80 takes `windowsColour`
/// (a Windows colour value, blue-green-red byte order, e.g. ZmtRedColour); every other pixel,
/// and the alpha of the replaced ones, stays as it was. A null picture gives a null picture.
QImage MakeZmtTexture(const QImage& neutral, int windowsColour);

/// The two textures the rows ask for (ZmtColourScore's flags).
QImage RedTexture(const QImage& neutral);
QImage GreenTexture(const QImage& neutral);

}  // namespace quarn
