// The main window's File commands: Open, Save, Save as and Print, the caption, the save guard
// that keeps Save away from the shipped example and template projects, and the product values a
// project brings with it. New and its reset stay in the main window; the start page
// (ui/main_window/start_page.h) reuses the open steps for its templates.
#pragma once

#include <QObject>
#include <QString>

#include <string>

class QFileDialog;
class QPrintDialog;
class QPrinter;

namespace quarn {

class TForm1;
class Tfrm_Begin;

/// The program folder with its trailing "/" as the start page last recorded it; set at
/// start-up too, so the save guard holds when the start page never showed.
extern std::string StartFolder;

/// The example projects Save never writes over (compared with StartFolder + name exactly).
extern const char* const SaveGuardNames[7];
/// The start page's eight template files.
extern const char* const TemplateFileNames[8];

/// True when Save must ask for a name instead of writing to `path`: the path is empty, or is
/// StartFolder + one of the guarded or template names, letter case included.
bool SaveNeedsName(const std::string& path);
/// The name Save as writes: ".qxs" appended when the file-name part holds no ".".
QString WithProjectExtension(const QString& path);

/// Takes the product values of a project just read: ZmtValue and ZmtValueDouble from
/// ZmtValueText, ChosenProductName from MeshZmtText. A ZmtValueText that is not a number is
/// taken as empty, and so is the product ID beside it, so the product window asks again.
void ReadProductValues();

class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(TForm1& form);

    /// Open: the chosen file is read first; only a file that reads is offered in place of the
    /// open project (New's save question, then the file replaces it). A file that does not read
    /// is reported and the open project stays as it was, still unsaved when it was.
    void Open1Click();
    /// Save under the current name; true only when the project was written.
    bool Save1Click();
    /// Save under a new name; true only when the project was written.
    bool Saveas1Click();
    void Print1Click();

    /// Shows "Quarndex: " + CurrentFileName.
    void UpdateCaption();
    /// The steps every project read ends with: unchanged, results discarded, Save items off.
    void AfterProjectRead();

    QFileDialog* OpenDialog1() const { return open_; }
    QFileDialog* SaveDialog1() const { return save_; }
    Tfrm_Begin* frm_Begin() const { return begin_; }
    void setStartPage(Tfrm_Begin* page) { begin_ = page; }

private:
    TForm1& form_;
    QFileDialog* open_;
    QFileDialog* save_;
    Tfrm_Begin* begin_ = nullptr;
};

/// Creates the file commands and the start page for the main window and sets its hooks (New,
/// Open, Save, Save as, Print, the start page, the settings file, the product values).
FileCommands* BindFileCommands(TForm1& form);

}  // namespace quarn
