#include "ui/common/settings_file.h"

#include <QDir>
#include <QStandardPaths>

#include "model/project.h"
#include "model/units.h"
#include "platform/ini_file.h"
#include "ui/common/message_dialogs.h"

namespace quarn {

std::string LanguageIdText;

namespace {

const char* StoredBoolean(bool v) { return v ? "-1" : "0"; }

/// The values the settings file holds as far as this run knows them (read, or last written),
/// and the unit system the user chose in this run (-1: none).
struct SettingsRun {
    int languageCode = 0;
    int unitSystem = UnitSI;
    bool overallStability = true;
    bool factorsOfSafety = true;
    int chosenUnitSystem = -1;
};

SettingsRun& Run() {
    static SettingsRun run;
    return run;
}

bool IsUnitSystem(int system) { return system >= UnitSI && system <= UnitImperial; }

bool Write(const IniFile& ini) {
    if (ini.save(SettingsFile().toStdString())) return true;
    // Closing must stay possible: say it once, then go on without the file.
    static bool reported = false;
    if (!reported) {
        reported = true;
        ShowMessageBox(QStringLiteral("The settings could not be written to ") + SettingsFile(), MessageType::Warning,
                       kButtonsOk, 0);
    }
    return false;
}

}  // namespace

QString SettingsFolder() {
    const QByteArray overridden = qgetenv("QUARN_SETTINGS_DIR");
    if (!overridden.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(overridden));
    // The program's own folder among the user's configuration (e.g. ~/.config/Quarn), never a
    // folder that desktops share with others.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quarn");
}

QString SettingsFile() { return SettingsFolder() + QStringLiteral("/QUARNDEX_DATA.ini"); }

int LanguageCodeFromText(const std::string& text) {
    bool ok = false;
    const int code = IniInteger(text, ok);
    return ok ? code : 0;
}

namespace {
// A function-local static: the dialog's file sets it while statics are initialised.
std::function<void()>& AnalysisFlagsShownHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void SetAnalysisFlagsShownHook(std::function<void()> hook) { AnalysisFlagsShownHook() = std::move(hook); }

void SetAnalysisSelectionFlags(bool runOverallStability, bool factorsOfSafety) {
    AnalysisSelection.overallStability = runOverallStability;
    AnalysisSelection.factorsOfSafety = factorsOfSafety;
    // The options dialog's boxes keep their own state: show them the flags, or the next
    // showing of the dialog would contradict the model.
    if (AnalysisFlagsShownHook()) AnalysisFlagsShownHook()();
}

void StartSettingsRun() { Run() = SettingsRun{}; }

void LoadSettings() {
    IniFile ini;
    ini.load(SettingsFile().toStdString());
    LanguageIdText = ini.value("language", "id");
    bool ok = false;
    const int system = IniInteger(ini.value("unit", "system"), ok);
    SettingsRun& run = Run();
    run.languageCode = LanguageCodeFromText(LanguageIdText);
    // SI is the program's own default: a file without a unit entry means it.
    run.unitSystem = ok ? system : UnitSI;
    SetAnalysisSelectionFlags(IniBoolean(ini.value("global", "active"), true),
                              IniBoolean(ini.value("safety", "type"), true));
    run.overallStability = AnalysisSelection.overallStability;
    run.factorsOfSafety = AnalysisSelection.factorsOfSafety;
}

bool SaveSettings() {
    QDir().mkpath(SettingsFolder());
    IniFile ini;
    ini.load(SettingsFile().toStdString());
    SettingsRun& run = Run();
    run.languageCode = LanguageCode;
    run.unitSystem = PreferredUnitSystem();
    run.overallStability = AnalysisSelection.overallStability;
    run.factorsOfSafety = AnalysisSelection.factorsOfSafety;
    ini.setValue("language", "id", std::to_string(run.languageCode));
    ini.setValue("unit", "system", std::to_string(run.unitSystem));
    ini.setValue("global", "active", StoredBoolean(run.overallStability));
    ini.setValue("safety", "type", StoredBoolean(run.factorsOfSafety));
    return Write(ini);
}

bool SaveChangedSettings() {
    SettingsRun& run = Run();
    const bool language = LanguageCode != run.languageCode;
    const bool unit = run.chosenUnitSystem >= 0 && run.chosenUnitSystem != run.unitSystem;
    const bool overall = AnalysisSelection.overallStability != run.overallStability;
    const bool factors = AnalysisSelection.factorsOfSafety != run.factorsOfSafety;
    if (!language && !unit && !overall && !factors) return true;

    QDir().mkpath(SettingsFolder());
    IniFile ini;
    ini.load(SettingsFile().toStdString());
    if (language) ini.setValue("language", "id", std::to_string(LanguageCode));
    if (unit) ini.setValue("unit", "system", std::to_string(run.chosenUnitSystem));
    if (overall) ini.setValue("global", "active", StoredBoolean(AnalysisSelection.overallStability));
    if (factors) ini.setValue("safety", "type", StoredBoolean(AnalysisSelection.factorsOfSafety));
    if (!Write(ini)) return false;
    if (language) run.languageCode = LanguageCode;
    if (unit) run.unitSystem = run.chosenUnitSystem;
    run.overallStability = AnalysisSelection.overallStability;
    run.factorsOfSafety = AnalysisSelection.factorsOfSafety;
    return true;
}

void NoteUnitSystemChosen(int system) {
    if (IsUnitSystem(system)) Run().chosenUnitSystem = system;
}

int PreferredUnitSystem() {
    const SettingsRun& run = Run();
    return run.chosenUnitSystem >= 0 ? run.chosenUnitSystem : run.unitSystem;
}

}  // namespace quarn
