/*
 * Moves the language, the unit system and two analysis flags between global variables and an ini
 * file. Loading keeps the language as text in LanguageIdText, while saving writes the number in
 * LanguageCode, so a caller has to carry one over to the other through LanguageCodeFromText before
 * a save.
 */
#include "ui/settings_file.h"

#include <QDir>
#include <QStandardPaths>

#include "model/project.h"
#include "platform/ini_file.h"
#include "ui/analysis_options_dialog.h"
#include "ui/message_dialogs.h"

namespace quarn {

std::string LanguageIdText;

namespace {

const char* StoredBoolean(bool v) { return v ? "-1" : "0"; }

}  // namespace

QString SettingsFolder() {
    // A variable set to nothing counts as unset. cleanPath drops a trailing separator, so
    // "C:/data/" gives the file path "C:/data/QUARNDEX_DATA.ini".
    const QByteArray overridden = qgetenv("QUARN_SETTINGS_DIR");
    if (!overridden.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(overridden));
    return QStandardPaths::writableLocation(QStandardPaths::PublicShareLocation) + QStringLiteral("/Quarn");
}

QString SettingsFile() { return SettingsFolder() + QStringLiteral("/QUARNDEX_DATA.ini"); }

// "2" gives 2, while empty text gives 0, the same result as a stored "0"; callers cannot tell
// these apart.
int LanguageCodeFromText(const std::string& text) {
    bool ok = false;
    const int code = IniInteger(text, ok);
    return ok ? code : 0;
}

void SetAnalysisSelectionFlags(bool runOverallStability, bool factorsOfSafety) {
    AnalysisSelection.overallStability = runOverallStability;
    AnalysisSelection.factorsOfSafety = factorsOfSafety;
    // The options dialog's boxes keep their own state: show them the flags, or the next
    // showing of the dialog would contradict the model.
    if (optform != nullptr) optform->ShowSettingsFlags();
}

void LoadSettings() {
    IniFile ini;
    ini.load(SettingsFile().toStdString());
    LanguageIdText = ini.value("language", "id");
    bool ok = false;
    const int system = IniInteger(ini.value("unit", "system"), ok);
    if (ok) UnitSystem = system;
    SetAnalysisSelectionFlags(IniBoolean(ini.value("global", "active"), true),
                              IniBoolean(ini.value("safety", "type"), true));
}

bool SaveSettings() {
    const QString folder = SettingsFolder();
    QDir().mkpath(folder);
    IniFile ini;
    // Reading the existing file first is what carries its other sections through the rewrite.
    ini.load(SettingsFile().toStdString());
    ini.setValue("language", "id", std::to_string(LanguageCode));
    ini.setValue("unit", "system", std::to_string(UnitSystem));
    ini.setValue("global", "active", StoredBoolean(AnalysisSelection.overallStability));
    ini.setValue("safety", "type", StoredBoolean(AnalysisSelection.factorsOfSafety));
    if (ini.save(SettingsFile().toStdString())) return true;
    // Closing must stay possible: say it once, then go on without the file.
    static bool reported = false;
    // The flag outlives the call, so later failures return false without another message.
    if (!reported) {
        reported = true;
        ShowMessageBox(QStringLiteral("The settings could not be written to ") + SettingsFile(), MessageType::Warning,
                       kButtonsOk, 0);
    }
    return false;
}

}  // namespace quarn
