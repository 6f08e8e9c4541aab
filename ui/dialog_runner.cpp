#include "ui/dialog_runner.h"

#include <QDialog>

#include <utility>

namespace quarn {

namespace {

DialogRunnerHook& Hook() {
    static DialogRunnerHook hook;
    return hook;
}

}  // namespace

int RunModalDialog(QDialog& dialog) {
    if (Hook()) {
        // Copy first: the hook may run a nested dialog that replaces or clears the hook.
        DialogRunnerHook hook = Hook();
        return hook(dialog);
    }
    return dialog.exec();
}

DialogRunnerHook SetDialogRunnerHook(DialogRunnerHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

void ResetDialogRunnerHook() { Hook() = nullptr; }

}  // namespace quarn
