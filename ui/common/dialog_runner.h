// The one place where modal windows are run. Every modal dialog and message box of the desktop
// goes through RunModalDialog, so a test can install a hook that answers a dialog without ever
// showing it (or shows it offscreen, presses keys and closes it) and returns the result.
#pragma once

#include <functional>

class QDialog;

namespace quarn {

/// Answers a dialog in place of showing it modally; returns the modal result.
using DialogRunnerHook = std::function<int(QDialog& dialog)>;

/// Runs the dialog modally (QDialog::exec) and returns its modal result, or, while a hook is
/// installed, returns what the hook answers for it.
int RunModalDialog(QDialog& dialog);

/// Installs a hook (an empty function removes it). Returns the hook it replaces.
DialogRunnerHook SetDialogRunnerHook(DialogRunnerHook hook);
void ResetDialogRunnerHook();

/// Installs a hook for one scope and restores the previous one when it ends.
class ScopedDialogRunnerHook {
public:
    explicit ScopedDialogRunnerHook(DialogRunnerHook hook)
        : previous_(SetDialogRunnerHook(std::move(hook))) {}
    ~ScopedDialogRunnerHook() { SetDialogRunnerHook(std::move(previous_)); }
    ScopedDialogRunnerHook(const ScopedDialogRunnerHook&) = delete;
    ScopedDialogRunnerHook& operator=(const ScopedDialogRunnerHook&) = delete;

private:
    DialogRunnerHook previous_;
};

}  // namespace quarn
