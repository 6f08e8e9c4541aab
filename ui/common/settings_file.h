// The settings file QUARNDEX_DATA.ini in the public settings folder: the language, the unit
// system, whether the overall stability runs and whether results are factors of safety. They
// are read once per run, at start-up (by the start page's first showing, or before a project
// named on the command line is opened); a run without a file writes one with the defaults.
// Closing the main window writes back only what the user changed in the run, so a run that
// changes nothing leaves the file as it was.
#pragma once

#include <functional>
#include <utility>
#include <QString>

#include <string>

namespace quarn {

/// The settings folder: QUARN_SETTINGS_DIR when set, otherwise "Quarn" in the user's
/// configuration folder (e.g. ~/.config/Quarn).
QString SettingsFolder();
/// SettingsFolder() + "/QUARNDEX_DATA.ini".
QString SettingsFile();

/// The language value read from the settings file (empty when absent).
extern std::string LanguageIdText;

/// A new run: the stored values stand at the program's defaults (English, SI, both flags
/// true) until the file is read, and no unit system has been chosen yet.
void StartSettingsRun();

/// Reads the settings file: LanguageIdText, the saved unit system (SI when the entry is absent
/// or not a number; the model is not converted) and the two analysis flags (absent or
/// unreadable: true). What it read becomes the run's stored values.
void LoadSettings();
/// Writes the current values (LanguageCode, PreferredUnitSystem(), the two analysis flags) in
/// the order language, unit, global, safety, keeping any other sections of an existing file;
/// they become the run's stored values. Creates the folder when it is missing. A failure is
/// reported once per run and returns false; it never stops the caller.
bool SaveSettings();
/// Writes back only the values the user changed in this run: the language when LanguageCode
/// differs from the stored one, the unit system chosen in the Units menu, each analysis flag
/// that differs from the stored one. Other keys stay as the file has them; with no change the
/// file is not touched. Failures as SaveSettings.
bool SaveChangedSettings();

/// The Units menu: the user chose this system (0 SI, 1 technical, 2 imperial).
void NoteUnitSystemChosen(int system);
/// The system a template is shown in: the one chosen in the Units menu in this run, otherwise
/// the settings file's (SI before the file is read).
int PreferredUnitSystem();

/// The language code a language id text stands for: its number, or 0 (English) when it is
/// empty or not a number.
int LanguageCodeFromText(const std::string& text);

/// The one place that sets the two analysis flags the settings file carries: run the overall
/// stability, and give results as factors of safety (false: working rates). The options
/// dialog's "Run Global Stability" box and results mode, once it exists, show them too.
void SetAnalysisSelectionFlags(bool runOverallStability, bool factorsOfSafety);

/// Shows the two flags in the options dialog, if there is one. The dialog's own file sets it,
/// so that this lower file never includes a dialog; empty: nothing to show.
void SetAnalysisFlagsShownHook(std::function<void()> hook);

}  // namespace quarn
