// The lock that holds the main window still while an analysis runs. The searches let window
// events run between trials so that the Cancel button can act; every other input of the main
// window must wait: a menu command or a standard chosen on the side panel would change the
// model under the running search, a click on the section would start an edit, and closing
// the window would free it under the search. Dialogs the run opens (the abort question, the
// listing) are windows of their own and are not held.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

namespace quarn {

class RunLock : public QObject {
    Q_OBJECT
public:
    explicit RunLock(QWidget* window, QObject* parent = nullptr);
    ~RunLock() override;

    /// A widget (with its children) that stays usable while locked: the Cancel button.
    void allow(QWidget* widget);

    /// Locks; nests (a run started inside another keeps the lock until both end).
    void acquire();
    void release();
    bool locked() const { return depth_ > 0; }
    int depth() const { return depth_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToWindow(QObject* object) const;
    bool isAllowed(QObject* object) const;

    QPointer<QWidget> window_;
    QVector<QPointer<QWidget>> allowed_;
    int depth_ = 0;
};

/// Holds the lock for one scope, so every way out of a run lifts it.
class RunLockScope {
public:
    explicit RunLockScope(RunLock& lock) : lock_(lock) { lock_.acquire(); }
    ~RunLockScope() { lock_.release(); }
    RunLockScope(const RunLockScope&) = delete;
    RunLockScope& operator=(const RunLockScope&) = delete;

private:
    RunLock& lock_;
};

}  // namespace quarn
