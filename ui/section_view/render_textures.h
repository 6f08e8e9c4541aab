// The picture textures of the render view, generated in code: grey stones for the gabion
// fill, a light tan basket weave for backfill and foundation, orange with diagonal lines for
// the soil layers of the backfill, and a dark brown basket weave
// kept beside them for the legend. The same call always gives the same picture.
#pragma once

#include <QImage>

namespace quarn {

/// 21 x 110 pixels, grey stones on dark grey joints.
QImage GabionTexture();
/// 75 x 75 pixels, light tan basket weave.
QImage BackfillTexture();
/// 75 x 75 pixels, dark brown basket weave: the third legend swatch, which no region uses.
QImage DarkBasketTexture();
/// 64 x 64 pixels, orange with darker diagonal lines.
QImage SoilLayerTexture();

}  // namespace quarn
