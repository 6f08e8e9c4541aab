// The language commands of the main window: each loads its language's catalogue module from
// the program folder, binds it in place of the one in use, records the language code and help
// file, and re-translates the windows. A module that is missing, does not load or is no
// catalogue changes nothing: the user is told the file was not found.
#pragma once

#include <QString>

#include <functional>
#include <span>

namespace quarn {

class TForm1;
struct MainWindowCommands;

inline constexpr int kKeepLanguageCode = -1;

/// One language command.
struct LanguageCommand {
    const char* handler;                              // the main window's handler it stands for
    std::function<void()> MainWindowCommands::*hook;  // the main window's hook it is bound to
    const char* fileName;                             // catalogue module in the program folder
    int languageCode;                                 // kKeepLanguageCode: left as it is
    const char* helpFile;
    bool mainWindowOnly;  // re-translates the main window only and ticks German1
};

/// The ten language commands.
std::span<const LanguageCommand> LanguageCommands();
/// The command of a handler name ("Spanish1Click"), or null.
const LanguageCommand* FindLanguageCommand(const QString& handler);

/// Runs a language command on the main window. True when the language was switched.
bool RunLanguageCommand(TForm1& form, const LanguageCommand& command);

/// Sets the main window's ten language hooks to the commands, and puts the main window and
/// its view-mode items on the re-translation list.
void BindLanguageCommands(TForm1& form);

}  // namespace quarn
