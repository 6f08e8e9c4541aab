#include "ui/main_window/file_commands.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <cmath>

#include "model/analysis_drivers.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/project_file.h"
#include "model/results.h"
#include "platform/qt_painter_canvas.h"
#include "ui/common/catalogue_library.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/settings_file.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/normative_panel.h"
#include "ui/main_window/results_panel.h"
#include "ui/main_window/start_page.h"
#include "ui/section_view/section_view.h"
#include "ui/section_view/section_view_state.h"

namespace quarn {

std::string StartFolder;

const char* const SaveGuardNames[7] = {
    "QX_01_Additional_Layer_Foundation_and_Load_on_Backfill.QXS",
    "QX_02_Load_on_the_wall.QXS",
    "QX_03_Covering_Soil.QXS",
    "QX_04_Phreatic_Surface.QXS",
    "QX_05_Slope_in_front_of_the_wall.QXS",
    "QX_06_External_Wall_Batter.QXS",
    "QX_07_Sack_Gabion.QXS",
};

const char* const TemplateFileNames[8] = {
    "QX_01_Stepped_inside_with_sloped_uphill.qxs",
    "QX_02_Load_on_the_wall.qxs",
    "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs",
    "QX_04_Phreatic_Surface.qxs",
    "QX_05_Slope_in_front_of_the_wall.qxs",
    "QX_06_External_Wall_Batter.qxs",
    "QX_07_Sloped_uphill_and_phreatic_surface.qxs",
    BlankTemplateFileName,
};

bool SaveNeedsName(const std::string& path) {
    if (path.empty()) return true;
    // Shipped examples and the start page's templates are never written over: the user gets
    // the Save as dialog instead.
    for (const char* name : SaveGuardNames)
        if (path == StartFolder + name) return true;
    for (const char* name : TemplateFileNames)
        if (path == StartFolder + name) return true;
    return false;
}

QString WithProjectExtension(const QString& path) {
    // Only the file-name part counts: folders with dots in their names are common.
    if (QFileInfo(path).fileName().contains(QLatin1Char('.'))) return path;
    return path + QStringLiteral(".qxs");
}

void ReadProductValues() {
    ZmtValue = 0.0;
    ZmtValueDouble = 0.0;
    if (!ZmtValueText.empty()) {
        try {
            ZmtValue = StrToReal(ZmtValueText);
            ZmtValueDouble = 2.0 * ZmtValue;
        } catch (const NumberFormatError&) {
            // A hand-edited file: keep no half of the product, so the product window asks.
            ZmtValue = 0.0;
            ZmtValueText.clear();
            ChosenProductText.clear();
        }
    }
    ChosenProductName = MeshZmtText;
}

FileCommands::FileCommands(TForm1& form) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("FileCommands"));
    const QStringList filters = {QStringLiteral("Quarn files (*.qxs *.QXS)"), QStringLiteral("All files (*)")};
    open_ = new QFileDialog(&form);
    open_->setObjectName(QStringLiteral("OpenDialog1"));
    open_->setAcceptMode(QFileDialog::AcceptOpen);
    open_->setFileMode(QFileDialog::ExistingFile);
    open_->setNameFilters(filters);
    save_ = new QFileDialog(&form);
    save_->setObjectName(QStringLiteral("SaveDialog1"));
    save_->setAcceptMode(QFileDialog::AcceptSave);
    save_->setFileMode(QFileDialog::AnyFile);
    save_->setNameFilters(filters);
    // The project writer asks its own overwrite question.
    save_->setOption(QFileDialog::DontConfirmOverwrite, true);
}

void FileCommands::UpdateCaption() {
    form_.setWindowTitle(QStringLiteral("Quarndex: ") + QString::fromStdString(CurrentFileName));
}

void FileCommands::AfterProjectRead() {
    // The standard box and lists show what the file selected: a box left ticked from the last
    // project would make the person's next click untick a selection that is already off.
    if (NormativePanel* panel = form_.normativePanel()) panel->Refresh();
    ProjectUnchanged = true;
    DxfMode = false;
    InvalidateResults();
    form_.UpdateSaveItems();
}

void FileCommands::Open1Click() {
    if (RunModalDialog(*open_) != QDialog::Accepted || open_->selectedFiles().isEmpty()) return;
    const QString chosen = open_->selectedFiles().first();
    const std::string path = chosen.toStdString();
    // The file is read whole before anything else: one that does not read is reported and
    // replaces nothing; the open project stays as it was, changes and all.
    std::shared_ptr<const StagedProject> staged = StageProjectFile(path);
    if (!staged) return;
    form_.New1Click();
    // Cancel in New's question, or a save that did not happen, keeps the project as it was.
    if (!ProjectUnchanged) return;
    // The question may have saved the open project into this very file: what it holds now is
    // what opens (the first reading stays, should the file have gone meanwhile).
    if (std::shared_ptr<const StagedProject> now = StageProjectFile(path, false)) staged = std::move(now);

    CurrentFilePath = path;
    ChosenProductText.clear();
    CommitStagedProject(*staged);
    CurrentFileName = QFileInfo(chosen).fileName().toStdString();
    UpdateCaption();
    form_.ShowProjectInfo();
    AfterProjectRead();
    for (const char* name : {"rzbtn_preview", "rzbtn_print", "rzbtn_pdf", "rzbtn_jpg", "Menu_Print"})
        SetEnabledByObjectName(&form_, name, false);
    if (form_.commands().PanelResultsClear) form_.commands().PanelResultsClear();
    if (form_.rzpanel_SF() != nullptr) form_.rzpanel_SF()->hide();
    if (form_.rzpanel_AT() != nullptr) form_.rzpanel_AT()->hide();

    ReadProductValues();
    if (auto* product = form_.productText())
        product->setText(QString::fromStdString(ChosenProductName));
    if (ChosenProductText.empty() && form_.commands().ShowProductWindow) form_.commands().ShowProductWindow();
    form_.sectionView()->RedrawSection();
}

bool FileCommands::Save1Click() {
    if (SaveNeedsName(CurrentFilePath)) return Saveas1Click();
    int cancelled = 1;
    if (!WriteProjectFile(CurrentFilePath, cancelled)) return false;
    ProjectUnchanged = true;
    form_.UpdateSaveItems();
    return true;
}

bool FileCommands::Saveas1Click() {
    if (RunModalDialog(*save_) != QDialog::Accepted || save_->selectedFiles().isEmpty()) return false;
    const QString name = WithProjectExtension(save_->selectedFiles().first());
    save_->selectFile(name);
    int cancelled = 0;
    // A declined overwrite or a failed write changes nothing: the project stays unsaved.
    if (!WriteProjectFile(name.toStdString(), cancelled)) return false;
    CurrentFilePath = name.toStdString();
    CurrentFileName = QFileInfo(name).fileName().toStdString();
    UpdateCaption();
    ProjectUnchanged = true;
    form_.UpdateSaveItems();
    return true;
}

void FileCommands::Print1Click() {
    // Screen resolution: the drawing's texts are sized for the screen, and the stretch below
    // then scales lines and texts alike, as a stretched metafile does.
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog PrintDialog1(&printer, &form_);
    PrintDialog1.setObjectName(QStringLiteral("PrintDialog1"));
    if (RunModalDialog(PrintDialog1) != QDialog::Accepted) return;

    QPainter painter;
    if (!painter.begin(&printer)) return;
    SectionView* view = form_.sectionView();
    view->RedrawSection();  // the recording must be the current drawing
    const int viewWidth = std::max<int>(1, ViewWindow.pixelWidth);
    const int viewHeight = std::max<int>(1, ViewWindow.pixelHeight);
    const int pageWidth = printer.width();
    const int pageHeight = static_cast<int>(std::lround(static_cast<double>(pageWidth) * viewHeight / viewWidth));
    // Stretch the drawing into (0, 0, W, H): it fills the page width and keeps the view's
    // proportions; nothing is clipped to the page height.
    painter.setWindow(0, 0, viewWidth, viewHeight);
    painter.setViewport(0, 0, pageWidth, pageHeight);
    painter.setClipping(false);
    PainterCanvas canvas(painter, printer);
    view->sectionMetafile().replay(canvas);
    painter.end();
    view->RedrawSection();
}

FileCommands* BindFileCommands(TForm1& form) {
    auto* files = new FileCommands(form);
    auto* begin = new Tfrm_Begin(form, *files);
    files->setStartPage(begin);
    StartFolder = QDir(ProgramFolder()).absolutePath().toStdString() + "/";

    MainWindowCommands& c = form.commands();
    c.Open1Click = [files] { files->Open1Click(); };
    c.Save1Click = [files] { return files->Save1Click(); };
    c.Saveas1Click = [files] { files->Saveas1Click(); };
    c.Print1Click = [files] { files->Print1Click(); };
    c.ShowStartPage = [begin] { begin->ShowModal(); };
    c.PDF4Click = c.ShowStartPage;
    c.rzbtn_newClick = c.ShowStartPage;
    c.ReadSettings = [&form] { ReadSettingsOnce(form); };
    c.SaveSettings = [] { SaveChangedSettings(); };
    c.ReadProductValues = [] { ReadProductValues(); };
    return files;
}

}  // namespace quarn
