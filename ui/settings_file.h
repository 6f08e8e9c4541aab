// The settings file QUARNDEX_DATA.ini in the public settings folder: the language, the unit
// system, whether the overall stability runs and whether results are factors of safety. The
// start page reads it on its first showing (or writes it when there is none); every confirmed
// close of the main window writes it.
#pragma once

#include <QString>

#include <string>

namespace quarn {

/// The public settings folder: QUARN_SETTINGS_DIR when set, otherwise the public share folder
/// + "/Quarn".
QString SettingsFolder();
/// SettingsFolder() + "/QUARNDEX_DATA.ini".
QString SettingsFile();

/// The language value read from the settings file (empty when absent).
extern std::string LanguageIdText;

/// Reads the settings file: LanguageIdText, UnitSystem (the number only, no conversion; a
/// value that is not a number leaves it unchanged) and the two analysis flags (absent or
/// unreadable: true).
void LoadSettings();
/// Writes LanguageCode, UnitSystem and the two analysis flags in the order language, unit,
/// global, safety, keeping any other sections of an existing file. Creates the folder when it
/// is missing. A failure is reported once per run and returns false; it never stops the caller.
bool SaveSettings();

/// The language code a language id text stands for: its number, or 0 (English) when it is
/// empty or not a number.
int LanguageCodeFromText(const std::string& text);

/// The one place that sets the two analysis flags the settings file carries: run the overall
/// stability, and give results as factors of safety (false: working rates). The options
/// dialog's "Run Global Stability" box and results mode, once it exists, show them too.
void SetAnalysisSelectionFlags(bool runOverallStability, bool factorsOfSafety);

}  // namespace quarn
