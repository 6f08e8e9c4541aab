// The application title: the caption of the program's own custom message dialogs (notices and
// the plain box). It is a value of the program's own, not the toolkit's application display
// name: on X11 the toolkit appends that name to every window caption, so a dialog titled
// "Warning" would read "Warning — QUARN WIN".
#pragma once

#include <QString>

namespace quarn {

/// The title the program sets when it starts, before any window is shown.
inline constexpr char kStartupApplicationTitle[] = "QUARN WIN 3.0";
/// The title the about box's showing step sets; it stays from the main window's first showing on.
inline constexpr char kApplicationTitle[] = "QUARN WIN";

/// Sets the program-wide title. Leaves the application's name and display name alone.
void SetApplicationTitle(const QString& title);
/// The title last set; the start-up title until then.
QString ApplicationTitle();

}  // namespace quarn
