// The main window: menu bar, header, toolbar, the input side panel, the section view, the
// status bar and the section's context menu, with its creation, first showing, resizing and
// closing steps and the unit commands.
//
// Commands whose windows and logic live elsewhere (the run of all analyses, the input dialogs,
// the file commands, the start page, the product window, the printed report, ...) are reached
// through MainWindowCommands: every menu item and button is bound now, and runs its hook when
// the program has set one. ui/ never includes the report or product headers; the program
// block creates those windows and sets the hooks.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

#include "model/project_info.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/unreached_windows.h"
#include "ui/section_view/section_view_state.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QWidget;

namespace quarn {

class AnalysisCommands;
class CatalogueLibrary;
class NormativePanel;
class ResultsPanel;
class RunAllCommand;
class SectionView;
class ThrustPanel;

/// The hooks of the commands other parts of the program carry out. Each is named after the
/// handler it stands for; an empty hook makes its item do nothing.
struct MainWindowCommands {
    // The run of all analyses and its results panel.
    std::function<void()> All1Click;             // hidden "All" item
    std::function<void()> rzbtn_calculateClick;  // toolbar "Run" (and RzToolbarButton1)
    std::function<void()> RzButton2Click;        // "View Results"
    std::function<void()> PanelResultsClear;     // clears the results panel
    /// FormShow's run defaults the run of all analyses owns (its progress window shown next).
    std::function<void()> SetRunDefaults;

    // Input commands of the wall, backfill, foundation and loads menus.
    std::function<void()> Setup1Click, Addlayer1Click, modifylayerClick, Deletelayer4Click;
    std::function<void()> Topsurface1Click, Addlayer2Click, Deletelayer2Click, Modifylayer1Click,
        Phreaticsurface1Click;
    std::function<void()> Topsurface2Click, Addlayer3Click, Deletelayer3Click, Modifylayer2Click;
    std::function<void()> Backfdistr1Click, Backfline1Click, Seismicaction1Click;
    // The section's context menu (section editor).
    std::function<void()> Insertlayer1Click, Deletelayer1Click, Modifylayer3Click,
        Editlayers1Click, PopupMenu1Popup;
    /// The main window's key preview: sees every key pressed in the window first; setting
    /// key to 0 consumes it.
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> FormKeyDown;

    // File commands, start page and settings.
    std::function<void()> PDF4Click;        // "&New" of the menu bar: the start page
    std::function<void()> rzbtn_newClick;   // toolbar "New Project": the start page
    std::function<void()> Open1Click;
    /// Save under the current name; true only when the project was written.
    std::function<bool()> Save1Click;
    std::function<void()> Saveas1Click;
    std::function<void()> Print1Click;
    /// Shows the start page frm_Begin modally.
    std::function<void()> ShowStartPage;
    /// Reads the settings file once per run (or writes one with the defaults when there is
    /// none) and takes its language; a no-op after the first call.
    std::function<void()> ReadSettings;
    /// Writes back to the settings file what the user changed in this run.
    std::function<void()> SaveSettings;

    // Language commands (each loads its catalogue and re-translates).
    std::function<void()> English1Click, Italian1Click, Portuguese1Click, French1Click,
        Spanish1Click, russian1click, chinese1Click, turkish1Click, Australian1Click,
        German1Click;

    // Product window.
    /// Shows the product selection window frm_gabion_ZMT modally.
    std::function<void()> ShowProductWindow;
    /// Takes the product values of a project just read (ZmtValue, ZmtValueDouble,
    /// ChosenProductName from ZmtValueText and MeshZmtText).
    std::function<void()> ReadProductValues;
    /// Names the first sheet of the results workbook.
    std::function<void(const QString& name)> SetWorkbookSheetName;

    // Section export, printed report.
    std::function<void()> ExportDXF1Click;
    std::function<void()> rzbtn_previewClick, rzbtn_printClick, rzbtn_pdfClick, rzbtn_jpgClick,
        Report1Click;

    // Main window commands and panels.
    std::function<void()> LayoutHeader, PaintLegend, Fullscreen1Click, RzCheckBox1Click,
        SpeedButton9Click, dxBarButton33Click, dxBarButton65Click, Analysesoptions1Click,
        Contents1Click, dxBarButton66Click, dxBarButton67Click, dxBarButton68Click,
        dxBarButton69Click, dxBarButton70Click, ProductSetupClick, AmbientSetupClick,
        RzBitBtn27Click, PlotClick;
    std::function<void(bool up)> FormMouseWheel;
    std::function<void(bool show)> ShowLegend; std::function<void()> RzButton1Click;  // end of every rendering
};

/// Enables or disables every widget and action under root with that object name.
void SetEnabledByObjectName(QObject* root, const char* name, bool enabled);

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    /// Runs the creation step (FormCreate) and then the DPI rule (AfterConstruction).
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    MainWindowCommands& commands() { return commands_; }
    SectionView* sectionView() const { return view_; }
    SectionViewState& viewState() { return viewState_; }
    AnalysisCommands* analysisCommands() const { return analysis_.get(); }
    NormativePanel* normativePanel() const { return normative_; }
    /// The run of all analyses; the main window binds its items and its default hooks to it.
    RunAllCommand* runAllCommand() const { return runAll_; }
    /// The results overlay (rzpanel_SF) and the thrust panel (rzpanel_AT) over the section view.
    ResultsPanel* rzpanel_SF() const { return rzpanel_SF_; }
    ThrustPanel* rzpanel_AT() const { return rzpanel_AT_; }
    /// The side panel's "Show Input" check box.
    QCheckBox* showInputBox() const { return showInput_; }
    /// The band above the section view (the width the section picture is shown at).
    QWidget* renderBand() const { return renderBand_; }
    /// The header's right logo and the toolbar's "Units:" caption and unit system label: the
    /// header layout places them by coordinates.
    QLabel* headerLogo() const { return headerLogo_; }
    QLabel* unitsCaption() const { return unitsCaption_; }
    QLabel* unitLabel() const { return RzLabel244_; }
    /// The splitter between the input side panel and the section view.
    QSplitter* sideSplitter() const { return RzSplitter1_; }
    /// The results overlay's collapse button (in the toolbar band until it is bound).
    QToolButton* collapseButton() const { return collapse_; }
    /// The hidden memo the recorded section geometry is listed into.
    QPlainTextEdit* geometryMemo() const { return memo1_; }
    /// The side panel's read-only text of the chosen product.
    QLineEdit* productText() const { return productText_; }
    /// The side panel's help button of the reduction factors (bound by the product windows).
    QPushButton* reductionFactorHelpButton() const { return reductionFactorHelp_; }
    /// The toolbar's Run button.
    QToolButton* runButton() const { return runButton_; }
    /// What a Project Information edit or memo holds now ("" for a field without one).
    QString projectInfoText(InfoField field) const;

    /// The command line's parameters (without the program name).
    void setParameters(const QStringList& parameters) { parameters_ = parameters; }
    const QStringList& parameters() const { return parameters_; }
    /// Windows the program creates after this one and the first showing uses.
    void setAboutBox(AboutBox* box) { aboutBox_ = box; }
    void setTutorial(TutorialPage* page);

    /// The catalogue in use (FormShow binds the English one; the language commands replace it).
    CatalogueLibrary* catalogue() const { return catalogue_.get(); }
    void setCatalogue(std::unique_ptr<CatalogueLibrary> catalogue);
    /// The help file the program would open.
    const QString& helpFile() const { return helpFile_; }
    void setHelpFile(const QString& file) { helpFile_ = file; }

    /// An action of the menus by object name (bar items, MainMenu1 items, PopupMenu1 items).
    QAction* action(const QString& objectName) const;
    QMenu* MainMenu1() const { return MainMenu1_; }
    QMenu* PopupMenu1() const { return PopupMenu1_; }

    bool StartPageShown() const { return startPageShown_; }
    /// The settings file is still to be read in this run (by the start page's first showing, or
    /// by start-up before a project named on the command line).
    bool FirstStartPageShowing = true;
    /// FormShow has finished: until then the start page does not open, so nothing start-up
    /// still does (its message boxes run their own event loops) can act on a project the user
    /// opened there.
    bool StartupFinished() const { return startupFinished_; }
    /// Runs the language command of a language code, as the Language menu does: 0 English,
    /// 1 Italian, 2 Portuguese, 3 French, 4 Spanish, 7 Russian, 10 Chinese, 11 Turkish, 12 the
    /// Australian-standard English; any other code English.
    void RunLanguageCommandOf(int languageCode);
    bool MainWindowClosing() const { return viewState_.MainWindowClosing; }

public slots:
    void FormShow();
    void FormResize();
    /// The queued start-page message.
    void WmShowStartPage();
    /// Posts the start-page message (runs after the current event has been handled).
    void PostShowStartPage();

    void SI1Click();
    void Tech1Click();
    void Imp1Click();

    /// New: asks to save a changed project, then resets to a new project.
    void New1Click();
    /// The reset and what follows it: a new "Noname" project, unchanged, redrawn.
    void ResetToNewProject();
    /// Save items: the hidden menu item and speed button off, the toolbar and bar Save on
    /// exactly when the project has unsaved changes.
    void UpdateSaveItems();
    /// The desktop half of discarding results.
    void InvalidateResultsDesktop();
    /// Shows ProjectInfo in the Project Information edits.
    void ShowProjectInfo();

    void About1Click();
    void Exit1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void BuildMenus();
    void BuildHeaderAndToolbar();
    QWidget* BuildSidePanel();
    void BuildStatusBar();
    void BindSectionViewHooks();
    void SwitchUnits(int system);
    void ApplyCommandLine();
    void LoadEnglishCatalogue();
    void HideResultsOverlays();
    void RunCommand(std::function<void()> MainWindowCommands::*hook);
    void BuildRunOfAllAnalyses();
    void PlaceResultsOverlays();

    MainWindowCommands commands_;
    SectionViewState viewState_;
    SectionView* view_ = nullptr;
    std::unique_ptr<AnalysisCommands> analysis_;
    NormativePanel* normative_ = nullptr;
    ResultsPanel* rzpanel_SF_ = nullptr;
    ThrustPanel* rzpanel_AT_ = nullptr;
    RunAllCommand* runAll_ = nullptr;
    QSplitter* RzSplitter1_ = nullptr;
    QLabel* RzLabel244_ = nullptr;
    QCheckBox* showInput_ = nullptr;
    QWidget* renderBand_ = nullptr;
    QLabel* headerLogo_ = nullptr;
    QLabel* unitsCaption_ = nullptr;
    QToolButton* collapse_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QLineEdit* productText_ = nullptr;
    QPushButton* reductionFactorHelp_ = nullptr;
    QToolButton* runButton_ = nullptr;
    std::array<QWidget*, InfoFieldCount> infoFields_{};
    QMenu* MainMenu1_ = nullptr;
    QMenu* PopupMenu1_ = nullptr;
    QPointer<AboutBox> aboutBox_;
    QPointer<TutorialPage> tutorial_;
    std::unique_ptr<CatalogueLibrary> catalogue_;
    QString helpFile_;
    QStringList parameters_;
    bool shown_ = false;
    bool startupFinished_ = false;
    bool startPageShown_ = false;
};

/// The main window's single instance while it exists.
extern QPointer<TForm1> Form1;

}  // namespace quarn
