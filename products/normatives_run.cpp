#include "products/normatives_run.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/approach_runs.h"
#include "model/catalogue.h"
#include "model/input_validation.h"
#include "model/model_state.h"
#include "model/normative_selection.h"
#include "model/project.h"
#include "model/results.h"
#include "model/run_all.h"
#include "platform/host.h"
#include "platform/scope_end.h"
#include "products/excel_window.h"
#include "products/normatives_sheet.h"
#include "ui/common/dialog_runner.h"
#include "ui/main_window/main_window.h"
#include "ui/common/message_dialogs.h"
#include "ui/main_window/normative_panel.h"
#include "ui/common/progress_windows.h"
#include "ui/main_window/run_all_command.h"

namespace quarn {

QPointer<NormativesRun> NormativesRunCommand;

namespace {

void ProcessPendingEvents() { QCoreApplication::processEvents(); }

// In the language in force, as the window's own "Solving..." is.
QString Solving(const QString& name) {
    return QString::fromStdString(TranslateText("Solving...", 905)) + QLatin1Char(' ') + name;
}

// The selection as the person left it, put back as a whole: re-selecting by index would load
// the database's factors over factors the person edited and saved.
class PersonsSelection {
public:
    PersonsSelection()
        : lists_(NormativeLists),
          stored_(StandardSelection),
          factors_(PartialFactors),
          loadClasses_(LoadClassCodes),
          selected_(NormativeSelected),
          seismic_(SeismicFlag) {}
    void PutBack() const {
        NormativeLists = lists_;
        StandardSelection = stored_;
        PartialFactors = factors_;
        LoadClassCodes = loadClasses_;
        NormativeSelected = selected_;
        SeismicFlag = seismic_;
    }

private:
    NormativeListsRecord lists_;
    StandardSelectionRecord stored_;
    PartialFactorSet factors_;
    std::array<int, 7> loadClasses_;
    bool selected_;
    bool seismic_;
};

}  // namespace

NormativesRun::NormativesRun(NormativePanel* panel, std::function<void()> runAnalysis,
                             SolveAllProgressWindow* progress, Tfrm_excel* workbook, QObject* parent)
    : QObject(parent),
      panel_(panel),
      runAnalysis_(std::move(runAnalysis)),
      progress_(progress),
      workbook_(workbook) {
    Q_ASSERT(panel_ && progress_ && workbook_);
}

Tfrm_excel* NormativesRun::workbookWindow() const { return workbook_; }

void NormativesRun::RzBitBtn17Click() {
    if (running_) return;
    try {
        Run();
    } catch (const std::exception& e) {
        ShowMessageBox(QString::fromUtf8(e.what()), MessageType::Error, kButtonsOk);
    }
    workbook_->ShowSheet();
    workbook_->EnableExport();
    RunModalDialog(*workbook_);
}

void NormativesRun::Run() {
    if (running_) return;
    running_ = true;
    // The person's standard selection: the box, the two lists, the factors they loaded (edited
    // ones included) and the load classes. The walk selects every standard in turn; the project
    // file stores the selection, so the run must end on the person's own, not on "none".
    const PersonsSelection selection;
    // Each approach's Run switches the view's mode, and with it the zoom the project stores;
    // the Run of the aborted approach puts back only what it found, after the ones before it.
    const ViewPlace view = ViewPlace::Now();
    // The approaches completed before a stopped one have run the input check; the stop puts
    // back what the person left empty, as a stopped Run does.
    const EmptyEntries entered;
    aborted_ = false;
    AtScopeEnd end([this, &selection, view, &entered] {
        ReportRunning = false;
        if (progress_ && progress_->isVisible()) progress_->close();
        selection.PutBack();
        if (panel_) panel_->Refresh();
        // The results left over are the last approach's, not those of the selection shown:
        // they go, and with them the panel's values and "View Results".
        InvalidateResults();
        if (aborted_) {
            entered.PutBack();
            if (putBackView_) putBackView_(view);
            else view.PutBack();
        }
        running_ = false;
    });
    // Set before the box is ticked: a first standard without an approach for the case gives
    // its empty row without a notice, as every later one does.
    ReportRunning = true;
    WriteRows();

    // Step 5; the rest of the ending is the scope's end above.
    progress_->progressBar()->setValue(100);
    PauseOrSleep(pause_)(kClosePauseMilliseconds);
    if (progress_->isVisible()) progress_->close();
    ProcessPendingEvents();
}

void NormativesRun::WriteRows() {
    // Row 2 shows characteristic results of the current input, taken before the selections
    // below discard them; anything else (results of a standard, none at all) leaves it empty.
    const NormativeRowValues noNormative =
        CharacteristicResultsAvailable() ? CurrentNormativeRowValues() : NormativeRowValues{};
    xls::Sheet& sheet = workbook_->sheet();
    // Every run starts from an empty sheet: a run with fewer rows (another seismic case) must
    // not leave older results among its own.
    sheet.clearCells();

    panel_->checkBox()->setChecked(true);
    panel_->RzCheckBox5Click();
    const std::vector<NormativeListItem> standards = ActiveStandardItems();

    if (!progress_->isVisible()) {
        // A new run starts from an empty bar, not from the last run's 100 %.
        progress_->progressBar()->setValue(0);
        progress_->secondLabel()->clear();
        // Over the results window that started the run, where its Cancel can be reached.
        progress_->ShowOnTop();
        progress_->infoLabel()->setText(Solving(panel_->standardCombo()->currentText()));
        progress_->repaint();
    }
    ProcessPendingEvents();

    // A run given another Run command than the program's (no taker of runs done elsewhere)
    // keeps calling it.
    if (!takeRun_ || !ApproachesSideBySide()) {
        // One after another, each through the Run command as the engineer would run it.
        WalkApproaches(standards, sheet, noNormative, true, [this](int, const std::string&, const std::string&) {
            if (runAnalysis_) runAnalysis_();
            return LastRunEnd == RunEnd::Aborted;
        });
        return;
    }

    // A first walk over the approaches, only selecting, counts them and takes a copy of the
    // project as each one's run would find it.
    const ModelState start = CaptureModelState();
    std::vector<ModelState> copies;
    std::vector<std::pair<std::string, std::string>> names;  // standard, approach
    WalkApproaches(standards, sheet, noNormative, false,
                   [&](int, const std::string& standard, const std::string& design) {
                       copies.push_back(CaptureModelState());
                       names.emplace_back(standard, design);
                       return false;
                   });
    InstallModelState(start);
    panel_->Refresh();

    // Side by side: every approach runs on a worker from its copy while the window stays live
    // and names the approaches under way; then the same walk takes each run's results in turn,
    // with what the run had to say, as if the Run command had just run it here.
    std::vector<ApproachOutcome> outcomes;
    const bool completed = RunApproachesOnWorkers(copies, outcomes, [&](const std::vector<int>& underWay) {
        if (underWay.empty()) return;
        QStringList standardNames, designNames;
        for (int i : underWay) {
            const QString standard = QString::fromStdString(names[static_cast<size_t>(i)].first);
            if (!standardNames.contains(standard)) standardNames << standard;
            designNames << QString::fromStdString(names[static_cast<size_t>(i)].second);
        }
        progress_->infoLabel()->setText(Solving(standardNames.join(QStringLiteral(", "))));
        progress_->secondLabel()->setText(designNames.join(QStringLiteral(", ")));
    });
    // After a Cancel answered Yes the runs that ended before it are taken as they are; the
    // first that did not end is the aborted one, and nothing after it counts.
    auto usable = [&](size_t i) {
        const ApproachOutcome& o = outcomes[i];
        return o.ended && (o.failed || o.result.end != RunEnd::Aborted);
    };
    WalkApproaches(standards, sheet, noNormative, true, [&](int index, const std::string&, const std::string&) {
        const auto i = static_cast<size_t>(index);
        if (!completed && !usable(i)) {
            // A stopped run ended as an abort ends in place; one never begun ends as one
            // stopped at its start.
            if (outcomes[i].ended) {
                InstallModelState(outcomes[i].after);
            } else {
                InstallAbortedRun(copies[i]);
            }
            if (takeRun_) {
                RunAllResult aborted;
                aborted.end = RunEnd::Aborted;
                aborted.panel = PanelResults;
                takeRun_(aborted, false);
            }
            return true;
        }
        ApproachOutcome& o = outcomes[i];
        for (const auto& [text, icon] : o.notices) HostNotify(text, icon);
        InstallModelState(o.after);
        if (takeRun_) {
            takeRun_(o.result, o.failed);
        } else if (o.failed) {
            ShowNotice(QString::fromLatin1(kWallLevelsWarning));
        }
        return LastRunEnd == RunEnd::Aborted;
    });
}

void NormativesRun::WalkApproaches(const std::vector<NormativeListItem>& standards, xls::Sheet& sheet,
                                   const NormativeRowValues& noNormative, bool writing,
                                   const std::function<bool(int, const std::string&, const std::string&)>& atApproach) {
    const int n = static_cast<int>(standards.size());
    auto events = [writing] {
        if (writing) ProcessPendingEvents();
    };
    int row = FirstNormativesRow;
    int number = 1;
    for (int s = 0; s < n; ++s) {
        if (NormativeLists.checked && static_cast<int>(NormativeLists.standards.size()) == n) {
            panel_->standardCombo()->setCurrentIndex(s);
            panel_->RzComboBox1Change();
        } else {
            // A standard without approaches for the case switched the selection off.
            NormativeSwitchOnAt(s);
            panel_->Refresh();
        }
        if (writing)
            progress_->infoLabel()->setText(Solving(QString::fromStdString(standards[static_cast<size_t>(s)].text)));
        events();

        const int m = NormativeLists.checked ? static_cast<int>(NormativeLists.designs.size()) : 0;
        for (int d = 0; d < m; ++d) {
            panel_->designCombo()->setCurrentIndex(d);
            panel_->RzComboBox2Change();
            const std::string design = NormativeLists.designs[static_cast<size_t>(d)].text;
            if (writing && number == 1) {
                WriteNoNormativeRow(sheet, noNormative);
                WriteNormativesHeader(sheet, UnitNames);
            }
            // The approach named while it runs, not after: the window says what is under way.
            if (writing) progress_->secondLabel()->setText(QString::fromStdString(design));
            events();
            const bool aborted = atApproach(number - 1, standards[static_cast<size_t>(s)].text, design);

            if (writing) {
                NormativeRow r;
                r.row = row;
                r.number = number;
                r.background = d % 2 == 0 ? SheetSilver : SheetWhite;
                r.standard = standards[static_cast<size_t>(s)].text;
                r.design = design;
                if (!aborted) r.values = CurrentNormativeRowValues();
                r.factors = PartialFactorCells(PartialFactors);
                WriteNormativeRow(sheet, r);
            }
            ++number;
            ++row;
            if (writing) progress_->progressBar()->setValue(std::min(100, 2 * number));
            events();
            // "Abort calculation?" answered Yes ends the whole run, not only this approach.
            if (aborted) {
                if (writing) aborted_ = true;
                return;
            }
        }
        ++row;  // the empty row after each standard
    }
}

NormativesRun* CreateNormativesRun(TForm1& form, SolveAllProgressWindow* progress) {
    auto* workbook = new Tfrm_excel(&form);
    // The main window names the sheet on its first showing.
    form.commands().SetWorkbookSheetName = [workbook = QPointer<Tfrm_excel>(workbook)](const QString& name) {
        if (workbook) workbook->sheet().setName(name.toStdString());
    };
    auto* run = new NormativesRun(
        form.normativePanel(),
        [form = QPointer<TForm1>(&form)] {
            if (!form) return;
            // A copy: the command may replace hooks while it runs.
            const std::function<void()> command = form->commands().rzbtn_calculateClick;
            if (command) command();
        },
        progress, workbook, &form);
    run->setRunTaker([form = QPointer<TForm1>(&form)](const RunAllResult& result, bool failed) {
        if (form && form->runAllCommand()) form->runAllCommand()->TakeRunDoneElsewhere(result, failed);
    });
    run->setViewPutBack([form = QPointer<TForm1>(&form)](const ViewPlace& place) {
        if (form && form->runAllCommand()) form->runAllCommand()->PutBackView(place);
        else place.PutBack();
    });
    NormativesRunCommand = run;
    return run;
}

bool BindNormativesButton(QAbstractButton* runAllStandards, QLabel* title) {
    if (runAllStandards == nullptr || !NormativesRunCommand) return false;
    NormativesRun* run = NormativesRunCommand;
    QObject::connect(runAllStandards, &QAbstractButton::clicked, run, &NormativesRun::RzBitBtn17Click);
    runAllStandards->setEnabled(true);
    if (title != nullptr)
        run->workbookWindow()->setTitleSource([title = QPointer<QLabel>(title)] {
            return title ? title->text() : QString();
        });
    return true;
}

}  // namespace quarn
