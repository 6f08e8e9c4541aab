// The pictures of the splash window, the about box and the progress windows' band, drawn in
// code: a stack of gabion baskets against the retained soil, with the program's name.
#pragma once

#include <QPixmap>
#include <QSize>

namespace quarn {

/// Splash picture: sky, soil, a stepped gabion wall and the name "QUARN".
QPixmap DrawSplashPicture(QSize size);
/// About box picture: the same scene in a lighter frame, with "QUARN WIN" beneath.
QPixmap DrawAboutPicture(QSize size);
/// The band across the top of the progress windows: a gradient with a row of baskets.
QPixmap DrawBandPicture(QSize size);

}  // namespace quarn
