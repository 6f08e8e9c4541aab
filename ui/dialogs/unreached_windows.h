// Windows created at start-up that no command shows: a warning box, a tutorial welcome page and
// a pixels-per-inch test window. They are kept small and complete, since the language commands
// translate the tutorial page and the main window's first showing ticks its English item.
#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace quarn {

/// The warning box; each of its three buttons closes it.
class WarningBox : public QDialog {
    Q_OBJECT
public:
    explicit WarningBox(QWidget* parent = nullptr);
    QPushButton* button(int i) const { return buttons_[i]; }

private:
    QPushButton* buttons_[3] = {};
};

/// The tutorial welcome page: "Next" closes it; the language button pops up English,
/// Portuguese and Spanish, each running the main window's language command and ticking only
/// itself.
class TutorialPage : public QDialog {
    Q_OBJECT
public:
    /// The language command of the main window; the argument is the item's language code
    /// (1 English, 2 Portuguese, 4 Spanish).
    using LanguageCommand = std::function<void(int languageCode)>;

    explicit TutorialPage(QWidget* parent = nullptr);
    void SetLanguageCommand(LanguageCommand command) { languageCommand_ = std::move(command); }

    /// Ticks `item` and unticks the other two.
    void TickOnly(QAction* item);

    QAction* english1() const { return english1_; }
    QAction* portuguese1() const { return portuguese1_; }
    QAction* spanish1() const { return spanish1_; }
    QToolButton* languageButton() const { return languageButton_; }
    QPushButton* nextButton() const { return nextButton_; }

private:
    void LanguageItemClick(QAction* item, int languageCode);

    LanguageCommand languageCommand_;
    QToolButton* languageButton_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    QAction* english1_ = nullptr;
    QAction* portuguese1_ = nullptr;
    QAction* spanish1_ = nullptr;
    QPushButton* nextButton_ = nullptr;
};

/// The pixels-per-inch test window: "Set PixelsPerInches" hands the rounded number of its field
/// to the main window (which sets its pixels-per-inch value and repaints).
class PixelsPerInchWindow : public QDialog {
    Q_OBJECT
public:
    using PixelsPerInchSetter = std::function<void(int pixelsPerInch)>;

    explicit PixelsPerInchWindow(QWidget* parent = nullptr);
    void SetPixelsPerInchSetter(PixelsPerInchSetter setter) { setter_ = std::move(setter); }
    /// The button's handler; text that is no number changes nothing.
    void SetPixelsPerInchClick();

    QLineEdit* field() const { return field_; }
    QPushButton* setButton() const { return setButton_; }

private:
    PixelsPerInchSetter setter_;
    QLineEdit* field_ = nullptr;
    QPushButton* setButton_ = nullptr;
};

}  // namespace quarn
