// The application title: what the desktop shows for the running program, and the caption of
// the program's own custom message dialogs.
#pragma once

#include <QString>

namespace quarn {

/// The title the program sets when it starts, before any window is shown.
inline constexpr char kStartupApplicationTitle[] = "QUARN WIN 3.0";
/// The title the about box's showing step sets; it stays from the main window's first showing on.
inline constexpr char kApplicationTitle[] = "QUARN WIN";

/// Sets the application's display name (not its name, which also names the data folders).
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

}  // namespace quarn
