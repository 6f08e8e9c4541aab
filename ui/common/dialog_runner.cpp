#include "ui/common/dialog_runner.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QShowEvent>

#include <utility>

#include "ui/common/window_placement.h"

namespace quarn {

namespace {

DialogRunnerHook& Hook() {
    static DialogRunnerHook hook;
    return hook;
}

// Qt centres a dialog that nobody placed on its parent, but keeps it on the screen only
// roughly (a guessed frame, nothing for a main window the window manager is still enlarging).
// This places such a dialog first, the same way but wholly on the main window's screen; the
// dialog's own showing step may still place it elsewhere, and the next showing centres again.
class OnScreenPlacement : public QObject {
public:
    explicit OnScreenPlacement(QDialog& dialog) : dialog_(&dialog) { dialog.installEventFilter(this); }
    ~OnScreenPlacement() override {
        if (dialog_ == nullptr) return;  // the dialog deleted itself on closing
        dialog_->removeEventFilter(this);
        if (placed_) dialog_->setAttribute(Qt::WA_Moved, false);
    }
    OnScreenPlacement(const OnScreenPlacement&) = delete;
    OnScreenPlacement& operator=(const OnScreenPlacement&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dialog_ && event->type() == QEvent::Show &&
            !static_cast<QShowEvent*>(event)->spontaneous() && !dialog_->testAttribute(Qt::WA_Moved)) {
            CentreWindowOn(dialog_, dialog_->parentWidget());
            placed_ = true;
        }
        return false;
    }

private:
    QPointer<QDialog> dialog_;
    bool placed_ = false;
};

}  // namespace

int RunModalDialog(QDialog& dialog) {
    if (Hook()) {
        // Copy first: the hook may run a nested dialog that replaces or clears the hook.
        DialogRunnerHook hook = Hook();
        return hook(dialog);
    }
    const OnScreenPlacement placement(dialog);
    return dialog.exec();
}

DialogRunnerHook SetDialogRunnerHook(DialogRunnerHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

void ResetDialogRunnerHook() { Hook() = nullptr; }

}  // namespace quarn
