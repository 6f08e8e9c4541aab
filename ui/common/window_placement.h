// Where windows open. Every window the program places itself (at the pointer, centred on the
// main window or on the screen) goes through these helpers, so that it opens wholly inside the
// work area (the screen less its panels) of the screen that holds the main window, whatever
// the size and place of the main window and whether a window manager frames it or not.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace quarn {

/// `frame` moved, never resized, so that it lies inside `area`; a frame wider or taller than
/// the area keeps its left or top edge on the area's, so its title bar stays in reach.
QRect FitFrameInto(const QRect& frame, const QRect& area);

/// The work area of the screen that holds the main window: the screen of the window's owner
/// (its parent's window), else of the program's visible main window, else of the window
/// itself, else the primary screen.
QRect PlacementArea(const QWidget* window);

/// The frame the window manager puts (or will put) around a top-level window: its own once it
/// is on the screen, before that its owner's or the main window's (the same manager frames
/// them alike); none without a window manager or for a frameless window.
QMargins ExpectedFrameMargins(const QWidget* window);

/// Moves the top-level window so that its frame's top left corner is at `frameTopLeft` (as
/// QWidget::move takes it), or as near as keeps the whole frame inside PlacementArea. A window
/// larger than the area first shrinks to it as far as its minimum size lets it.
void PlaceWindowAt(QWidget* window, QPoint frameTopLeft);

/// Lets a window built at fixed places and sizes scroll on a work area smaller than it (a
/// laptop at 150 % text): from then on, when PlaceWindowAt, KeepWindowOnScreen or
/// CentreWindowOn find it larger than the area, its content moves whole into a scroll area and
/// the window is capped to the area, so every button stays in reach. Call once it is built.
void LetContentScroll(QWidget* window);

/// PlaceWindowAt where the window is now: brings a window that runs off the area back in.
void KeepWindowOnScreen(QWidget* window);

/// Centres the window's frame on the owner's frame, then keeps it on the screen. A maximised
/// or full-screen owner counts as its screen's area even before the window manager has
/// enlarged it (as on the main window's first showing); no owner centres on the area.
void CentreWindowOn(QWidget* window, const QWidget* owner);

}  // namespace quarn
