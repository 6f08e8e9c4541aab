// The pictures of the serviceability window and its wall view, drawn in code: the neutral
// gabion (its mesh in exactly RGB 80, 80, 80, which the verdict textures repaint), the colour
// curves of a row, the legend bar of the verdict colours, the seismic symbol and the glyphs of
// the small buttons.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>

class QWidget;

namespace quarn {

/// A Windows colour value (blue-green-red byte order) as a colour, and back.
QColor WindowsColour(int value);
int WindowsColourValue(const QColor& colour);

/// Gives a widget a filled background of that colour.
void FillBackground(QWidget* widget, const QColor& colour);

/// 21 x 110: stones in browns and greys, the wire mesh in exactly RGB 80, 80, 80; no other
/// pixel has that grey.
QImage NeutralGabionPicture();
/// Elliptical colour contours from red at the face to green inside the row.
QImage ColourCurvesPicture(int width = 120, int height = 60);
/// The legend bar: ten cells from the top, four green, two amber, four red.
QImage LegendBarPicture(int width = 24, int height = 250);
/// A small ground-shaking mark (32 x 32).
QImage SeismicSymbolPicture();
/// An "i" in a circle; a small wall with a pencil (the wall setup); a square of a verdict
/// colour (the results information box).
QPixmap InformationGlyph(int size = 22);
QPixmap WallSetupGlyph(int size = 30);
QPixmap VerdictSquare(int windowsColour, int size = 28);

}  // namespace quarn
