// The run over all standards in the started program: a fixture standards database in the
// program folder, a template project, the run driven as from the serviceability window, and the
// workbook window with its export. Offscreen, instant pauses, scripted dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/program.h"
#include "model/normative_selection.h"
#include "model/parallel_runs.h"
#include "model/project_file.h"
#include "model/thrust_reuse.h"
#include "model/project.h"
#include "model/results.h"
#include "model/run_all.h"
#include "model/standards_database.h"
#include "model/units.h"
#include "products/excel_window.h"
#include "products/normatives_run.h"
#include "products/normatives_sheet.h"
#include "products/serviceability_window.h"
#include "products/xls/workbook.h"
#include "support/layered_walls.h"
#include "support/partial_factor_fixture.h"
#include "support/program_folder.h"
#include "support/standards_fixture.h"
#include "support/template_projects.h"
#include "support/xls_reader.h"
#include "ui/main_window/analysis_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/common/message_dialogs.h"
#include "ui/main_window/normative_panel.h"
#include "ui/common/progress_windows.h"
#include "ui/common/window_placement.h"
#include "ui/analysis_run_support.h"

namespace quarn {
namespace {

using testing::MakeProgramFolder;
using testing_support::ConvertXlsToCsv;
using testing_support::DesignElement;
using testing_support::ReadXls;
using testing_support::StandardWith;
using testing_support::XlsReadBack;

constexpr const char* kTemplate = "QX_01_Stepped_inside_with_sloped_uphill.qxs";

// A design approach element of the fixture document: all 30 factors "1.00" but `factors`.
std::string Design(const std::string& id, const std::string& name, bool seismic,
                   const std::map<std::string, std::string>& factors = {}) {
    std::string e = "<Design ID=\"" + id + "\" Name=\"" + name + "\" Seismic=\"" +
                    (seismic ? "True" : "False") + "\"";
    for (int i = 0; i < PartialFactorSet::Count; ++i) {
        const std::string n = PartialFactorSet::name(i);
        const auto it = factors.find(n);
        e += " " + n + "=\"" + (it == factors.end() ? std::string("1.00") : it->second) + "\"";
    }
    return e + "/>";
}

std::string Standard(const std::string& id, const std::string& name, bool active,
                     const std::vector<std::string>& designs) {
    std::string e = "<Standard ID=\"" + id + "\" Name=\"" + name + "\" Active=\"" +
                    (active ? "True" : "False") + "\"><DESIGNsList>";
    for (const std::string& d : designs) e += d;
    return e + "</DESIGNsList></Standard>";
}

// Alpha: three static approaches (the first all 1.0) and one seismic; Beta: two static and
// one seismic; an inactive standard that must not show.
const std::map<std::string, std::string> kAlphaDa2 = {
    {"gamaphi", "1.25"}, {"gamaC", "1.25"}, {"gamaGunfav", "1.35"}, {"gamaQunfav", "1.5"},
    {"gamaReintShearOV", "1.1"}, {"gamaReintCompOV", "1.2"}, {"gamaCU", "1.4"}, {"gamaCUOV", "1.45"}};
std::string FixtureDocument() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QUARNDEX><DATABASE><StandardsList>" +
           Standard("A", "Alpha", true,
                    {Design("A1", "Alpha characteristic", false), Design("A2", "Alpha DA2", false, kAlphaDa2),
                     Design("A3", "Alpha DA3", false, {{"gamaRh", "1.1"}, {"gamaRv", "1.4"}}),
                     Design("AS", "Alpha seismic", true)}) +
           Standard("X", "Inactive", false, {Design("X1", "Never", false)}) +
           Standard("B", "Beta", true,
                    {Design("B1", "Beta one", false, {{"gamaphi", "1.2"}}), Design("B2", "Beta two", false),
                     Design("BS", "Beta seismic", true)}) +
           "</StandardsList></DATABASE></QUARNDEX>";
}

// A smaller database for the tests that need fewer runs: Alpha's two first static approaches
// and its seismic one.
void InstallSmallDatabase() {
    XmlAttributes da2;
    for (const auto& [k, v] : kAlphaDa2) da2[k] = v;
    std::vector<StandardElement> standards;
    standards.push_back(StandardWith("A", "Alpha", "True",
                                     {DesignElement("A1", "Alpha characteristic", "False", "1.0"),
                                      DesignElement("A2", "Alpha DA2", "False", "1.0", da2),
                                      DesignElement("AS", "Alpha seismic", "True", "1.0")}));
    ASSERT_EQ(InstallStandardsDatabase(standards), 0);
}

class NormativesRunTest : public testing::AnalysisRunTest {
protected:
    void SetUp() override {
        AnalysisRunTest::SetUp();
        // Events at the searches' usual pace: running them after every step would make each of
        // the many runs slow. The abort test counts batches and sets zero again.
        SetSearchEventInterval(previousInterval_);
        testing::ProgramFolderContents contents;
        contents.storedStandards = false;
        contents.plainStandards = false;
        folder_ = MakeProgramFolder(QStringLiteral("normatives"), contents);
        QFile xml(folder_ + QStringLiteral("/QUARNDEX_.ovl"));
        ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
        xml.write(QByteArray::fromStdString(FixtureDocument()));
        xml.close();
        dialogScript_ = [this](QDialog& d) {
            if (qobject_cast<Tfrm_excel*>(&d) != nullptr) ++workbookWindows_;
            return QDialog::Rejected;
        };
        ProgramOptions options;
        options.pause = [](int) {};
        options.splashTimerMilliseconds = 0;
        options.solveTimerMilliseconds = 0;
        options.wireHooks = [](Program& p) { p.Form1()->commands().ShowStartPage = [] {}; };
        program_ = std::make_unique<Program>(QStringList{}, options);
        Drain();
        ASSERT_TRUE(NormativesRunCommand);
        NormativesRunCommand->setPause([](int) {});
        shown_.clear();
        messages_.clear();
    }
    void TearDown() override {
        SetAnalysisWorkers(0);
        program_.reset();
        ClearPanelResults();
        LastRunEnd = RunEnd::None;
        ReportRunning = false;
        AnalysisAborted = false;
        AbortRequested = 0;
        ShowSolveProgress = true;
        testing::ForgetProgramFolder();
        AnalysisRunTest::TearDown();
    }

    TForm1& form() { return *program_->Form1(); }
    const xls::Sheet& sheet() { return NormativesRunCommand->workbookWindow()->sheet(); }

    /// The template in `units`, no standard selected, as the panel and the section show it.
    void OpenTemplate(int units = UnitSI) {
        ASSERT_TRUE(testing_support::LoadTemplateProject(kTemplate, units));
        NormativeSwitchOff();
        form().normativePanel()->Refresh();
        form().InvalidateResultsDesktop();
    }
    void Run() { form().commands().rzbtn_calculateClick(); }
    /// A layered wall (tests/support/layered_walls.h), no standard selected.
    void OpenLayeredWall(const testing_support::LayeredWallCase& c) {
        testing_support::SetLayeredWall(c);
        NormativeSwitchOff();
        form().normativePanel()->Refresh();
        form().InvalidateResultsDesktop();
    }

    std::string Text(int col, int row) {
        const xls::Cell* c = sheet().find(col, row);
        return c == nullptr ? std::string("<none>") : c->kind == xls::CellKind::Number ? std::to_string(c->number) : c->text;
    }
    bool RowEmpty(int row) {
        for (int c = 0; c < NormativesColumnCount; ++c)
            if (sheet().find(c, row) != nullptr) return false;
        return true;
    }

    QString folder_;
    std::unique_ptr<Program> program_;
    int workbookWindows_ = 0;
};

TEST_F(NormativesRunTest, TwoStandardsGiveTheirRowsNumbersAndBackgrounds) {
    OpenTemplate();
    NormativesRunCommand->RzBitBtn17Click();

    // Rows 3-5 Alpha, 6 empty, 7-8 Beta, 9 empty; the inactive standard nowhere.
    const int rows[] = {3, 4, 5, 7, 8};
    const char* designs[] = {"Alpha characteristic", "Alpha DA2", "Alpha DA3", "Beta one", "Beta two"};
    const int fills[] = {SheetSilver, SheetWhite, SheetSilver, SheetSilver, SheetWhite};
    for (int i = 0; i < 5; ++i) {
        const xls::Cell* number = sheet().find(0, rows[i]);
        ASSERT_NE(number, nullptr) << rows[i];
        EXPECT_EQ(number->kind, xls::CellKind::Number);
        EXPECT_EQ(number->number, i + 1);
        EXPECT_EQ(Text(1, rows[i]), i < 3 ? "Alpha" : "Beta");
        EXPECT_EQ(Text(2, rows[i]), designs[i]);
        for (int c = 0; c < NormativesColumnCount; ++c) {
            ASSERT_NE(sheet().find(c, rows[i]), nullptr) << rows[i] << " " << c;
            EXPECT_EQ(sheet().find(c, rows[i])->style.background, fills[i]) << rows[i] << " " << c;
        }
        // A completed run on a valid project: every factor and wall value is there.
        for (int c = 3; c <= 14; ++c) EXPECT_NE(Text(c, rows[i]), "") << rows[i] << " " << c;
    }
    EXPECT_TRUE(RowEmpty(6));
    EXPECT_TRUE(RowEmpty(9));
    EXPECT_EQ(sheet().rowCount(), 9);
    EXPECT_EQ(sheet().name(), kNormativesSheetName);

    // The factor columns hold the fixture's values in the general format.
    EXPECT_EQ(Text(15, 4), "1.25");  // gama_phi
    EXPECT_EQ(Text(17, 4), "1.35");  // gama_G,unfav
    EXPECT_EQ(Text(19, 4), "1.5");   // gama_Q,unfav
    EXPECT_EQ(Text(36, 4), "1.1");   // gama_Re,intOV (shear)
    EXPECT_EQ(Text(37, 4), "1.2");   // gama_Re,intOV (compression)
    EXPECT_EQ(Text(39, 4), "1.4");   // gama_CU
    EXPECT_EQ(Text(40, 4), "1.45");  // gama_CUOV
    EXPECT_EQ(Text(22, 5), "1.1");   // gama_Rh of Alpha DA3
    EXPECT_EQ(Text(15, 7), "1.2");   // gama_phi of Beta one
    EXPECT_EQ(Text(15, 3), "1");

    // No standard was run before: the "No Normative" block has no values.
    EXPECT_EQ(Text(1, 2), "No Normative");
    for (int c = 3; c <= 14; ++c) EXPECT_EQ(Text(c, 2), "") << c;

    // The progress window closed, the workbook window shown once with "Export Excel" usable,
    // no notice on the way, the selection off again.
    EXPECT_EQ(workbookWindows_, 1);
    EXPECT_TRUE(NormativesRunCommand->workbookWindow()->RzBitBtn17()->isEnabled());
    EXPECT_TRUE(messages_.empty()) << messages_.front().toStdString();
    EXPECT_FALSE(ReportRunning);
    EXPECT_FALSE(NormativeLists.checked);
    EXPECT_FALSE(form().normativePanel()->checkBox()->isChecked());
    EXPECT_FALSE(NormativeSelected);
}

// The person ticked "Select Normative", chose Beta's second approach and ran the wall; from the
// results window they run over all standards. Afterwards the panel, the model and the project
// file's selection are the person's again, the project is as unchanged as it was, and no
// result of the last approach (another standard's factors) stays usable through "View Results".
TEST_F(NormativesRunTest, RunOverAllStandardsLeavesThePersonsSelection) {
    OpenTemplate();
    NormativePanel* panel = form().normativePanel();
    NormativeSwitchOn();
    NormativeChooseStandard(1);  // Beta
    NormativeChooseDesign(1);    // Beta two
    panel->Refresh();
    ASSERT_EQ(panel->standardCombo()->currentText(), QStringLiteral("Beta"));
    ASSERT_EQ(panel->designCombo()->currentText(), QStringLiteral("Beta two"));
    // Factors the person edited and saved after choosing (the administrator's lock open).
    PartialFactors.gamaphi = 1.33;
    const StandardSelectionRecord selection = StandardSelection;
    const PartialFactorSet factors = PartialFactors;
    const std::array<int, 7> classes = LoadClassCodes;
    ProjectUnchanged = true;
    form().UpdateSaveItems();

    int runs = 0;
    dialogScript_ = [&runs](QDialog& d) {
        if (qobject_cast<Tfrm_ZMT*>(&d) != nullptr && runs++ == 0) NormativesRunCommand->RzBitBtn17Click();
        return QDialog::Rejected;
    };
    Run();
    ASSERT_EQ(runs, 1) << "the results window did not show";
    ASSERT_GE(sheet().rowCount(), 8);  // the run went over both standards

    EXPECT_TRUE(NormativeLists.checked);
    EXPECT_TRUE(NormativeSelected);
    EXPECT_TRUE(panel->checkBox()->isChecked());
    EXPECT_EQ(panel->standardCombo()->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(panel->designCombo()->currentText(), QStringLiteral("Beta two"));
    EXPECT_EQ(StandardSelection.selected, selection.selected);
    EXPECT_EQ(StandardSelection.standardIndex, selection.standardIndex);
    EXPECT_EQ(StandardSelection.designIndex, selection.designIndex);
    for (int i = 0; i < PartialFactorSet::Count; ++i)
        EXPECT_EQ(PartialFactors.at(i), factors.at(i)) << PartialFactorSet::name(i);
    EXPECT_EQ(LoadClassCodes, classes);
    EXPECT_TRUE(ProjectUnchanged);
    // The panel shows no values and "View Results" is not offered for results no longer shown.
    auto* viewResults = form().findChild<QPushButton*>(QStringLiteral("RzBitBtn16"));
    ASSERT_NE(viewResults, nullptr);
    EXPECT_FALSE(viewResults->isEnabled());
    EXPECT_FALSE(PanelResults[PanelField::Overall].written);
}

TEST_F(NormativesRunTest, AllOnesApproachRepeatsTheCharacteristicRow) {
    // Row 2 is the Run without a standard; Alpha's first approach applies 30 factors of 1.0:
    // the same results by the standard's road, to the last printed digit.
    OpenTemplate();
    InstallSmallDatabase();
    Run();
    ASSERT_EQ(LastRunEnd, RunEnd::Completed);
    const std::array<int, 7> userClasses{1, 2, 1, 2, 1, 2, 1};
    LoadClassCodes = userClasses;
    NormativesRunCommand->Run();
    for (int c = 3; c <= 14; ++c) {
        EXPECT_NE(Text(c, 2), "") << c;
        EXPECT_EQ(Text(c, 3), Text(c, 2)) << "column " << c;
    }
    EXPECT_NE(Text(3, 4), Text(3, 2)) << "the factored approach differs";
    EXPECT_EQ(LoadClassCodes, userClasses);
}

TEST_F(NormativesRunTest, SeismicCaseRewritesTheSheetWithoutStaleRowsAndImperialUnits) {
    OpenTemplate();
    InstallSmallDatabase();
    NormativesRunCommand->Run();
    ASSERT_EQ(Text(2, 4), "Alpha DA2");
    // The seismic case in imperial units: one approach, one row.
    form().Imp1Click();
    LoadsData.kh = 0.1;
    InvalidateResults();
    NormativesRunCommand->Run();
    EXPECT_EQ(Text(2, 3), "Alpha seismic");
    EXPECT_EQ(Text(0, 3), std::to_string(1.0));
    EXPECT_NE(Text(8, 3), "");
    for (int row : {4, 5}) EXPECT_TRUE(RowEmpty(row)) << row;
    EXPECT_EQ(sheet().rowCount(), 4);
    EXPECT_EQ(Text(8, 1), "Active Thrust [lb/ft]");
    EXPECT_EQ(Text(10, 1), "Point of application ref . to Y axis [ft]");
}

TEST_F(NormativesRunTest, StandardWithoutApproachesGivesAnEmptyRowSilently) {
    OpenTemplate();
    // The first standard has no static approach, so ticking the box finds none.
    std::vector<StandardElement> standards;
    standards.push_back(StandardWith("S", "Seismic only", "True", {DesignElement("S1", "Only seismic", "True", "1.0")}));
    standards.push_back(StandardWith("B", "Beta", "True", {DesignElement("B1", "Beta one", "False", "1.0"),
                                                           DesignElement("B2", "Beta two", "False", "1.1")}));
    InstallStandardsDatabase(standards);
    NormativesRunCommand->RzBitBtn17Click();
    EXPECT_TRUE(RowEmpty(3));
    EXPECT_EQ(Text(2, 4), "Beta one");
    EXPECT_EQ(Text(0, 4), std::to_string(1.0));
    EXPECT_EQ(Text(2, 5), "Beta two");
    EXPECT_TRUE(messages_.empty()) << messages_.front().toStdString();
    EXPECT_EQ(workbookWindows_, 1);
}

TEST_F(NormativesRunTest, EmptyListWritesNothingAndStillShowsTheWindow) {
    OpenTemplate();
    Run();
    InstallStandardsDatabase({});
    NormativesRunCommand->RzBitBtn17Click();
    EXPECT_TRUE(sheet().cells().empty());
    EXPECT_EQ(workbookWindows_, 1);
    EXPECT_FALSE(ReportRunning);
}

TEST_F(NormativesRunTest, ProjectFailingTheInputChecksWritesNoPlaceholders) {
    // Results of a good Run first; then the backfill loses its unit weight: every pass of every
    // approach is refused by the input check. Neither 99.99 nor the old records may show.
    OpenTemplate();
    Run();
    ASSERT_EQ(LastRunEnd, RunEnd::Completed);
    BackfillData.unitWeight = EmptyValue;
    InvalidateResults();
    messages_.clear();
    NormativesRunCommand->Run();
    EXPECT_FALSE(messages_.empty());
    for (int row : {2, 3, 4, 5, 7, 8}) {
        ASSERT_NE(sheet().find(2, row), nullptr) << row;
        for (int c = 3; c <= 14; ++c) EXPECT_EQ(Text(c, row), "") << row << " " << c;
    }
    for (const auto& [key, cell] : sheet().cells()) EXPECT_EQ(cell.text.find("99.99"), std::string::npos);
}

TEST_F(NormativesRunTest, AbortYesEndsTheWholeRun) {
    OpenTemplate();
    InstallSmallDatabase();
    const std::array<int, 7> userClasses{1, 2, 1, 2, 1, 2, 1};
    LoadClassCodes = userClasses;
    messageAnswer_ = kResultYes;
    SetSearchEventInterval(std::chrono::microseconds::zero());
    int calls = 0;
    // Cancel during the second approach's run.
    InstallEventsScript([&] {
        if (NormativeLists.designItem == 1 && ++calls == 2) form().analysisCommands()->Button1()->click();
    });
    NormativesRunCommand->Run();
    ResetHostHooks();
    EXPECT_EQ(messages_, std::vector<QString>{QStringLiteral("Abort calculation?")});
    EXPECT_EQ(Text(2, 3), "Alpha characteristic");
    EXPECT_NE(Text(3, 3), "");
    EXPECT_EQ(Text(2, 4), "Alpha DA2");
    for (int c = 3; c <= 14; ++c) EXPECT_EQ(Text(c, 4), "") << c;
    EXPECT_EQ(sheet().rowCount(), 5) << "nothing after the aborted row";
    EXPECT_FALSE(ReportRunning);
    EXPECT_FALSE(NormativesRunCommand->running());
    EXPECT_EQ(LoadClassCodes, userClasses);
}

// The serviceability window as the program shows it: modal, with "Run ALL NORMATIVES ".
struct ModalResultsWindow {
    QDialog dialog;
    QPushButton* runAll = nullptr;
    explicit ModalResultsWindow(QWidget* mainWindow) : dialog(mainWindow) {
        runAll = new QPushButton(QStringLiteral("Run ALL NORMATIVES "), &dialog);
        runAll->setObjectName(QStringLiteral("RzBitBtn17"));
    }
    /// Shown modally (not through the dialog runner), "Run ALL NORMATIVES " pressed in it.
    void RunAllFromIt() {
        QTimer::singleShot(0, &dialog, [this] {
            runAll->click();
            dialog.done(QDialog::Accepted);
        });
        dialog.exec();
    }
};

TEST_F(NormativesRunTest, ProgressWindowIsOnTopOfTheModalResultsWindowWithItsCancel) {
    ModalResultsWindow results(&form());
    ASSERT_TRUE(BindNormativesButton(results.runAll, nullptr));
    OpenTemplate();
    InstallSmallDatabase();
    SolveAllProgressWindow* progress = form().findChild<SolveAllProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    messageAnswer_ = kResultYes;
    SetSearchEventInterval(std::chrono::microseconds::zero());
    int seen = 0;
    InstallEventsScript([&] {
        if (!progress->isVisible() || ++seen != 1) return;
        // Above the results window and not blocked by it: the modal window is the progress.
        EXPECT_EQ(QApplication::activeModalWidget(), progress);
        EXPECT_EQ(progress->parentWidget(), &results.dialog);
        EXPECT_TRUE(progress->isWindow());
        ASSERT_NE(progress->cancelButton(), nullptr);
        EXPECT_TRUE(progress->cancelButton()->isVisible());
        EXPECT_TRUE(progress->cancelButton()->isEnabled());
        progress->cancelButton()->click();  // answered Yes: the whole run ends
    });
    results.RunAllFromIt();
    ResetHostHooks();
    EXPECT_GT(seen, 0) << "the progress window showed during the run";
    EXPECT_EQ(messages_, std::vector<QString>{QStringLiteral("Abort calculation?")});
    EXPECT_EQ(LastRunEnd, RunEnd::Aborted);
    EXPECT_EQ(sheet().rowCount(), 4) << "nothing after the first approach's row";
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->parentWidget(), &form()) << "given back to the main window";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(NormativesRunTest, NoReportWhileTheRunIsUnderWay) {
    ModalResultsWindow results(&form());
    ASSERT_TRUE(BindNormativesButton(results.runAll, nullptr));
    OpenTemplate();
    InstallSmallDatabase();
    int reports = 0, solving = 0;
    dialogScript_ = [&](QDialog& d) {
        if (qobject_cast<Tfrm_excel*>(&d) != nullptr) ++workbookWindows_;
        else if (qobject_cast<SolveProgressWindow*>(&d) != nullptr) ++solving;
        else ++reports;  // the report preview (or anything a report would show)
        return QDialog::Rejected;
    };
    int presses = 0;
    InstallEventsScript([&] {
        // "Print report" of the results window, pressed while the approaches run: once in the
        // first approach, once in the second (a factored one).
        const int approach = NormativeLists.designItem;
        if ((approach == 0 && presses == 0) || (approach == 1 && presses == 1)) {
            ++presses;
            if (form().commands().rzbtn_previewClick) form().commands().rzbtn_previewClick();
            EXPECT_TRUE(ReportRunning) << "the run keeps its report flag";
        }
    });
    results.RunAllFromIt();
    ResetHostHooks();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(reports, 0) << "no report during the run";
    EXPECT_EQ(solving, 0) << "no \"Solving...\" window in the rest of the run";
    EXPECT_EQ(workbookWindows_, 1);
    EXPECT_FALSE(ReportRunning);
    EXPECT_EQ(sheet().rowCount(), 5) << "both approaches ran";
}

TEST_F(NormativesRunTest, RunFromTheServiceabilityWindowShowsTheWorkbookWindow) {
    // A stand-in for the serviceability window: its title and its "Run ALL NORMATIVES ".
    QDialog serviceability(&form());
    auto* title = new QLabel(QStringLiteral("| Fixture gabion"), &serviceability);
    title->setObjectName(QStringLiteral("lb_title"));
    auto* button = new QPushButton(QStringLiteral("Run ALL NORMATIVES "), &serviceability);
    button->setObjectName(QStringLiteral("RzBitBtn17"));
    button->setEnabled(false);
    ASSERT_TRUE(BindNormativesButton(button, title));
    EXPECT_TRUE(button->isEnabled());

    OpenTemplate();
    InstallSmallDatabase();
    const QString out = QStringLiteral(QUARN_TEST_OUTPUT_DIR) + QStringLiteral("/normatives_screens");
    QDir().mkpath(out);
    bool progressSeen = false;
    InstallEventsScript([&] {
        SolveAllProgressWindow* progress = form().findChild<SolveAllProgressWindow*>();
        if (!progressSeen && progress != nullptr && progress->isVisible() && NormativeLists.designItem == 1) {
            progressSeen = true;
            EXPECT_EQ(progress->infoLabel()->text(), QStringLiteral("Solving... Alpha"));
            // The approach under way (the second of Alpha), not the one before it.
            EXPECT_EQ(progress->secondLabel()->text(), QStringLiteral("Alpha DA2"));
            EXPECT_EQ(progress->progressBar()->value(), 4);
            testing::Picture(*progress).save(out + QStringLiteral("/frm_solve_all.png"));
        }
    });
    Tfrm_excel* shownWindow = nullptr;
    dialogScript_ = [&](QDialog& d) {
        if (auto* w = qobject_cast<Tfrm_excel*>(&d)) {
            shownWindow = w;
            EXPECT_EQ(w->lb_title()->text(), QStringLiteral("| Fixture gabion"));
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Results"));
            EXPECT_EQ(w->RzBitBtn17()->x(), w->width() - Tfrm_excel::kExportFromRight);
            EXPECT_TRUE(w->RzBitBtn17()->isEnabled());
            QTableWidget* table = w->table();
            EXPECT_EQ(table->item(1, 8)->text(), QStringLiteral("Active Thrust [kN/m]"));
            EXPECT_EQ(table->item(1, 8)->background().color(), QColor(255, 153, 0));
            EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral("Alpha"));
            EXPECT_EQ(table->item(3, 1)->background().color(), QColor(192, 192, 192));
            EXPECT_EQ(table->columnWidth(1), 300);
            testing::Picture(*w).save(out + QStringLiteral("/frm_excel.png"));
        }
        return QDialog::Rejected;
    };
    button->click();
    ResetHostHooks();
    ASSERT_NE(shownWindow, nullptr);
    // Its own size, narrowed only to the screen it opens on (the test screen is 800 x 600).
    const QSize room = PlacementArea(shownWindow).size().shrunkBy(ExpectedFrameMargins(shownWindow));
    EXPECT_EQ(shownWindow->size(), QSize(Tfrm_excel::kClientWidth, Tfrm_excel::kClientHeight).boundedTo(room));
    EXPECT_TRUE(progressSeen);
}

// ---- Export ------------------------------------------------------------------------------

class ExportTest : public testing::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        folder_ = std::string(QUARN_TEST_OUTPUT_DIR) + "/normatives_export/" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        window_ = std::make_unique<Tfrm_excel>();
        xls::Sheet& s = window_->sheet();
        s.setName(kNormativesSheetName);
        WriteNormativesHeader(s, UnitNamesOf(UnitSI));
        NormativeRow r;
        r.standard = "EN 1997-1 – γ";
        r.design = "DA1-C1";
        r.values.factors = {"1.52", "2.10", "", "3.00", "0.95"};
        r.factors = PartialFactorCells(PartialFactorSet{});
        WriteNormativeRow(s, r);
        window_->ShowSheet();
        window_->EnableExport();
        window_->show();
        answer_ = [this](QDialog& d) {
            if (auto* picker = qobject_cast<QFileDialog*>(&d)) {
                ++pickers_;
                if (chosen_.empty()) return int(QDialog::Rejected);
                picker->setDirectory(QString::fromStdString(chosen_));
                picker->selectFile(QString::fromStdString(chosen_));
                return int(QDialog::Accepted);
            }
            messages_.push_back(shown_.back().message);
            return kResultOk;
        };
    }
    void TearDown() override {
        window_.reset();
        DialogTest::TearDown();
    }
    std::string Target() const { return folder_ + "/NORMATIVES_results.xls"; }

    std::string folder_;
    std::string chosen_;
    std::unique_ptr<Tfrm_excel> window_;
    int pickers_ = 0;
    std::vector<QString> messages_;
};

TEST_F(ExportTest, CancelSavesNothingSaysNothingAndCloses) {
    window_->RzBitBtn17()->click();
    EXPECT_EQ(pickers_, 1);
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(std::filesystem::exists(Target()));
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(ExportTest, UnwritableFolderNamesTheFileAndTheReason) {
    // A folder below a plain file cannot exist, whoever runs the test.
    const std::string file = folder_ + "/plain";
    { std::ofstream(file) << "x"; }
    chosen_ = file;
    window_->RzBitBtn17()->click();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("NORMATIVES_results.xls")));
    EXPECT_FALSE(messages_[0].contains(QStringLiteral("successfully")));
    EXPECT_FALSE(std::filesystem::exists(file + "/NORMATIVES_results.xls"));
    EXPECT_TRUE(window_->isVisible()) << "open for another folder";
}

TEST_F(ExportTest, SavedFileReadsBackInXlrdAndLibreOffice) {
    chosen_ = folder_;
    window_->RzBitBtn17()->click();
    EXPECT_EQ(messages_, std::vector<QString>{QString::fromLatin1(kNormativesSaved)});
    EXPECT_FALSE(window_->isVisible());
    ASSERT_TRUE(std::filesystem::exists(Target()));

    XlsReadBack r;
    std::string why;
    if (!ReadXls(Target(), r, why)) QUARN_SKIP_UNLESS_CI(why);
    EXPECT_EQ(r.sheets, std::vector<std::string>{kNormativesSheetName});
    ASSERT_NE(r.cell(1, 10), nullptr);
    EXPECT_EQ(r.cell(1, 10)->text, "Point of application ref . to Y axis [m]");
    EXPECT_EQ(r.cell(3, 1)->text, "EN 1997-1 – γ");
    EXPECT_EQ(r.cell(3, 0)->number, 1.0);
    EXPECT_EQ(r.cell(3, 5)->type, "blank");
    EXPECT_EQ(r.fillOf(*r.cell(3, 5)), (std::vector<int>{192, 192, 192}));
    EXPECT_EQ(r.widths.at(1), 10971);

    std::vector<std::string> lines;
    if (!ConvertXlsToCsv(Target(), folder_ + "/csv", lines, why)) QUARN_SKIP_UNLESS_CI(why);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3].rfind("1,EN 1997-1 – γ,DA1-C1,1.52,2.10,,3.00,0.95,", 0), 0u) << lines[3];
}

}  // namespace
}  // namespace quarn

namespace quarn {
namespace {

// ---- The approaches side by side ----------------------------------------------------------------

// What the run over all standards leaves in the model, compared bit for bit.
struct ModelAfterRun {
    std::string project;
    CharacteristicValues values;
    LoadsRecord loads;
    PanelResultsRecord panel;
    std::array<ResultRecord, 26> records;
    std::array<double, 5> summary;
    double overall, sliding, eccentricity;
    RunEnd end;
    std::array<int, 7> classes;
    PartialFactorSet factors;
    bool selected;
    std::string caption;

    static ModelAfterRun Now() {
        return {FormatProjectFile(), CurrentCharacteristicValues(), LoadsData, PanelResults, ResultRecords,
                WallAnalysisSummary, OverallSafetyFactor, SlidingSafetyFactor, BaseEccentricity,
                LastRunEnd, LoadClassCodes, PartialFactors, NormativeSelected, NormativeLists.caption};
    }
};

template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void ExpectSameModel(const ModelAfterRun& a, const ModelAfterRun& b) {
    EXPECT_EQ(a.project, b.project);
    EXPECT_TRUE(testing_support::SameBits(a.values, b.values));
    EXPECT_TRUE(SameBytes(a.loads.kh, b.loads.kh));
    EXPECT_TRUE(SameBytes(a.loads.kv, b.loads.kv));
    for (int f = 0; f < PanelFieldCount; ++f) {
        EXPECT_EQ(a.panel.fields[static_cast<size_t>(f)].written, b.panel.fields[static_cast<size_t>(f)].written) << f;
        EXPECT_TRUE(SameBytes(a.panel.fields[static_cast<size_t>(f)].value, b.panel.fields[static_cast<size_t>(f)].value)) << f;
    }
    EXPECT_EQ(a.panel.internalWritten, b.panel.internalWritten);
    EXPECT_EQ(a.panel.internalText, b.panel.internalText);
    for (size_t i = 0; i < a.records.size(); ++i) {
        EXPECT_TRUE(SameBytes(a.records[i].r, b.records[i].r)) << "record " << i;
        EXPECT_EQ(a.records[i].computed, b.records[i].computed) << "record " << i;
    }
    EXPECT_TRUE(SameBytes(a.summary, b.summary));
    EXPECT_TRUE(SameBytes(a.overall, b.overall));
    EXPECT_TRUE(SameBytes(a.sliding, b.sliding));
    EXPECT_TRUE(SameBytes(a.eccentricity, b.eccentricity));
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.classes, b.classes);
    for (int i = 0; i < PartialFactorSet::Count; ++i) EXPECT_TRUE(SameBytes(a.factors.at(i), b.factors.at(i))) << i;
    EXPECT_EQ(a.selected, b.selected);
    EXPECT_EQ(a.caption, b.caption);
}

// Every cell: kind, text, the number's bits, the fill.
void ExpectSameSheet(const std::map<std::pair<int, int>, xls::Cell>& a,
                     const std::map<std::pair<int, int>, xls::Cell>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        ASSERT_EQ(i->first, j->first);
        const std::string where = std::to_string(i->first.first) + "," + std::to_string(i->first.second);
        EXPECT_EQ(i->second.kind, j->second.kind) << where;
        EXPECT_EQ(i->second.text, j->second.text) << where;
        EXPECT_TRUE(SameBytes(i->second.number, j->second.number)) << where;
        EXPECT_EQ(i->second.style.background, j->second.style.background) << where;
    }
}

// One worker runs the approaches one after another through the Run command; eight run them
// side by side, each on its own copy. Same sheet, same notices, same model afterwards. The kept
// thrusts are forgotten before each run, so the eight workers search everything themselves.
TEST_F(NormativesRunTest, OneWorkerAndEightGiveTheSameSheetAndModelOnLayeredWalls) {
    const testing_support::LayeredWallCase walls[] = {
        {"dry, three soil layers", 3, EmptyValue, 0.0, 0.0, 0.0},
        // seismic: the seismic approaches of both standards
        {"wet, seismic, two soil layers", 2, 1.5, 0.1, 0.5, 6.0},
    };
    for (const auto& wall : walls) {
        SCOPED_TRACE(wall.name);
        std::map<std::pair<int, int>, xls::Cell> cells[2];
        std::vector<QString> said[2];
        std::vector<ModelAfterRun> after;
        const int workers[2] = {1, 8};
        for (int k = 0; k < 2; ++k) {
            OpenLayeredWall(wall);
            const std::array<int, 7> userClasses{1, 2, 1, 2, 1, 2, 1};
            LoadClassCodes = userClasses;
            ForgetKeptThrusts();
            SetAnalysisWorkers(workers[k]);
            messages_.clear();
            NormativesRunCommand->Run();
            SetAnalysisWorkers(0);
            cells[k] = sheet().cells();
            said[k] = messages_;
            after.push_back(ModelAfterRun::Now());
            EXPECT_EQ(LoadClassCodes, userClasses);
            EXPECT_FALSE(ReportRunning);
        }
        EXPECT_GT(cells[0].size(), 3u * NormativesColumnCount) << "rows of results";
        ExpectSameSheet(cells[0], cells[1]);
        EXPECT_EQ(said[0], said[1]);
        ExpectSameModel(after[0], after[1]);
    }
}

// Cancel while several approaches run side by side, then Yes: every worker stops and the run
// ends as an abort of the first approach ends it when the approaches run one after another
// (that row without values and nothing after it, the same model and file to the last byte:
// the view's zoom in the file follows the Run command's edit mode both ways), the input as it
// was before the run.
TEST_F(NormativesRunTest, CancelWhileApproachesRunSideBySideEndsTheRunAsAnAbort) {
    SolveAllProgressWindow* progress = form().findChild<SolveAllProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    messageAnswer_ = kResultYes;
    const std::array<int, 7> userClasses{1, 2, 1, 2, 1, 2, 1};
    // Three soil layers and water: runs of a second or more, so several are surely under way.
    const testing_support::LayeredWallCase wall{"cancel", 3, 2.0, 0.0, 0.0, 0.0};

    // In place: Cancel at the first events of the first approach's run.
    OpenLayeredWall(wall);
    LoadClassCodes = userClasses;
    SetAnalysisWorkers(1);
    SetSearchEventInterval(std::chrono::microseconds::zero());
    bool pressed = false;
    InstallEventsScript([&] {
        if (!pressed && progress->isVisible()) {
            pressed = true;
            progress->cancelButton()->click();
        }
    });
    NormativesRunCommand->Run();
    ASSERT_TRUE(pressed);
    ASSERT_EQ(LastRunEnd, RunEnd::Aborted);
    const auto inPlaceCells = sheet().cells();
    const ModelAfterRun inPlace = ModelAfterRun::Now();
    const std::vector<QString> inPlaceSaid = messages_;

    // Side by side: Cancel as soon as the window names the first two approaches under way. A
    // worker may take up the second before the first is marked started: wait for both named,
    // not for any two.
    OpenLayeredWall(wall);
    LoadClassCodes = userClasses;
    const CharacteristicValues values = CurrentCharacteristicValues();
    const LoadsRecord loads = LoadsData;
    ForgetKeptThrusts();
    SetAnalysisWorkers(8);
    messages_.clear();
    using Clock = std::chrono::steady_clock;
    Clock::time_point answered;
    const auto person = answer_;
    answer_ = [&](QDialog& dialog) {
        const int result = person(dialog);
        if (dialog.objectName() == QStringLiteral("TMessageForm")) answered = Clock::now();
        return result;
    };
    QString namedAtCancel;
    InstallEventsScript([&] {
        if (namedAtCancel.isEmpty() && progress->isVisible() &&
            progress->secondLabel()->text().startsWith(QStringLiteral("Alpha characteristic, Alpha DA2"))) {
            namedAtCancel = progress->secondLabel()->text();
            progress->cancelButton()->click();
        }
    });
    NormativesRunCommand->Run();
    const Clock::time_point ended = Clock::now();
    ResetHostHooks();
    SetAnalysisWorkers(0);
    RecordProperty("milliseconds_from_yes_to_the_end",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(ended - answered).count()));

    ASSERT_FALSE(namedAtCancel.isEmpty());
    EXPECT_TRUE(namedAtCancel.startsWith(QStringLiteral("Alpha characteristic, Alpha DA2"))) << namedAtCancel.toStdString();
    EXPECT_EQ(messages_, std::vector<QString>{QStringLiteral("Abort calculation?")});
    EXPECT_EQ(messages_, inPlaceSaid);
    EXPECT_EQ(LastRunEnd, RunEnd::Aborted);
    EXPECT_EQ(sheet().rowCount(), FirstNormativesRow + 1) << "nothing after the first, aborted, row";
    for (int c = 3; c <= 14; ++c) EXPECT_EQ(Text(c, FirstNormativesRow), "") << c;
    ExpectSameSheet(inPlaceCells, sheet().cells());
    ExpectSameModel(inPlace, ModelAfterRun::Now());
    // Nothing of the stopped runs kept; the input as it was, bit for bit.
    for (const PanelFieldValue& f : PanelResults.fields) EXPECT_FALSE(f.written);
    EXPECT_TRUE(testing_support::SameBits(CurrentCharacteristicValues(), values));
    EXPECT_TRUE(SameBytes(LoadsData.kh, loads.kh));
    EXPECT_TRUE(SameBytes(LoadsData.kv, loads.kv));
    EXPECT_EQ(LoadClassCodes, userClasses);
    EXPECT_FALSE(ReportRunning);
    EXPECT_FALSE(NormativesRunCommand->running());
    EXPECT_FALSE(progress->isVisible());
}

}  // namespace
}  // namespace quarn

namespace quarn {
namespace {

// ---- What a run leaves of the input -------------------------------------------------------------

// The saved project, line by line.
std::vector<std::string> ProjectLines() {
    std::vector<std::string> out;
    const std::string text = FormatProjectFile();
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        out.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return out;
}

// The view line of a fresh project: zoom 1, no pan.
constexpr const char* kFreshViewLine = "  1.0000   0.0000   0.0000";

struct InputAfterRunCase {
    const char* name;
    bool allStandards;  // the run over all standards, else the Run command
    int abortAt;        // -1: the run completes; else Cancel, Yes, in this approach's run
    bool light = false; // a wall without soil layers: a whole approach runs before the Cancel
};

// The layered wall with water leaves the foundation's height and slope empty ("not set"), which
// the input check replaces by 0. An aborted run saves everything as before, those entries and
// the view's zoom and pans included. A completed one keeps the check's 0 (empty height → 0,
// empty slope ≥ 90° → 0) and ends in the render view, zoomed in, which it saves; nothing else
// of the project changes.
TEST_F(NormativesRunTest, AnAbortedRunLeavesTheWholeProjectAsItWasAndACompletedOneOnlyCleansItsInput) {
    const InputAfterRunCase cases[] = {
        {"all standards, aborted in the first approach", true, 0},
        {"all standards, aborted in the second approach", true, 1, true},
        {"all standards, completed", true, -1},
        {"Run, aborted", false, 0},
        {"Run, completed", false, -1},
    };
    messageAnswer_ = kResultYes;
    const testing_support::LayeredWallCase wall{"water", 3, 2.0, 0.0, 0.0, 0.0};
    const testing_support::LayeredWallCase lightWall{"light", 0, 2.0, 0.0, 0.0, 0.0};
    for (const InputAfterRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenLayeredWall(c.light ? lightWall : wall);
        InstallSmallDatabase();
        ASSERT_FALSE(IsSet(FoundationData.height));
        ASSERT_FALSE(IsSet(FoundationData.slope));
        SetAnalysisWorkers(1);
        const bool aborting = c.abortAt >= 0;
        // Events after every search step only where a Cancel is pressed: a whole run that way
        // is slow.
        SetSearchEventInterval(aborting ? std::chrono::microseconds::zero() : previousInterval_);
        const std::vector<std::string> before = ProjectLines();
        ASSERT_NE(std::find(before.begin(), before.end(), kFreshViewLine), before.end());
        // Cancel at the first events of the approach's run: Cancel is usable while a pass runs.
        bool pressed = false;
        InstallEventsScript([&] {
            if (!aborting || pressed) return;
            if (c.allStandards && NormativeLists.designItem != c.abortAt) return;
            QPushButton* cancel = form().analysisCommands()->Button1();
            if (cancel->isHidden() || !cancel->isEnabled()) return;
            pressed = true;
            cancel->click();
        });
        messages_.clear();
        if (c.allStandards) NormativesRunCommand->Run(); else Run();
        ResetHostHooks();
        SetAnalysisWorkers(0);
        ASSERT_EQ(pressed, aborting);
        ASSERT_EQ(LastRunEnd, aborting ? RunEnd::Aborted : RunEnd::Completed);

        if (aborting) {
            EXPECT_FALSE(IsSet(FoundationData.height));
            EXPECT_FALSE(IsSet(FoundationData.slope));
        } else {
            EXPECT_EQ(FoundationData.height, 0.0);
            EXPECT_EQ(FoundationData.slope, 0.0);
            FoundationData.height = EmptyValue;
            FoundationData.slope = EmptyValue;
        }
        const std::vector<std::string> after = ProjectLines();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            if (!aborting && before[i] == kFreshViewLine) continue;
            EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
        }
    }
}

}  // namespace
}  // namespace quarn
