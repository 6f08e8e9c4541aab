// The start page frm_Begin: a blank project, seven template projects or an existing file. Its
// every showing switches to the saved language and to SI units; the first showing in a run
// reads the settings file (or writes one) unless start-up already did. Left through a project
// button it switches to the preferred unit system and asks for the gabion product.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QToolButton;

namespace quarn {

class FileCommands;
class TForm1;

/// False at every showing and after "Open..."; true after a template or blank-project button.
extern bool StartPageClosedByProject;
/// The unit system in force when the start page was shown (0 SI, 1 technical, 2 imperial).
extern int SavedUnitSystem;

/// Reads the settings file the first time it is called in a run (the main window's
/// FirstStartPageShowing still set) and sets LanguageCode from it; writes a file with the
/// defaults when there is none. Later calls do nothing.
void ReadSettingsOnce(TForm1& form);

class Tfrm_Begin : public QDialog {
    Q_OBJECT
public:
    Tfrm_Begin(TForm1& form, FileCommands& files);

    /// FormShow, the modal run (through the dialog runner) and FormClose.
    void ShowModal();

    void FormShow();
    void FormClose();

    /// The project buttons; 5 is the blank project.
    void RzBmpButtonClick(int number);
    void RzBmpButton1Click() { RzBmpButtonClick(1); }
    void RzBmpButton5Click() { RzBmpButtonClick(5); }
    /// "Open...".
    void RzToolbarButton7Click();

    QToolButton* projectButton(int number) const;

protected:
    /// Centred on the main window at every showing, the first included, when the main window
    /// may not have its maximised size yet; always wholly on the screen.
    void showEvent(QShowEvent* event) override;

private:
    TForm1& form_;
    FileCommands& files_;
};

}  // namespace quarn
