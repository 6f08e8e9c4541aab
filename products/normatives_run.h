// The run over all standards: behind the serviceability window's "Run ALL NORMATIVES ", the
// complete analysis once for every design standard and design approach of the standards
// database, one row of results per run in the workbook of frm_excel, which shows them at the
// end.
//
// The run drives the main window as a user would: the "Select Normative" box and the two lists
// of its side panel, then the Run command. While it runs, ReportRunning is set: the Run command
// shows neither its "Solving..." window nor the serviceability window, and a standard without
// an approach for the case says nothing (its row stays empty). It puts back, on every way out,
// ReportRunning, the progress window and the user's load classes; after an abort, the view's
// zoom and pans too (the runs it made switch the view's mode).
//
// With workers (model/approach_runs.h) the approaches run side by side instead: a first walk
// selects each one and takes a copy of the project; the runs go to workers while the progress
// window names the approaches under way and Cancel stays live; a second walk selects them again
// and takes each run's records, notices and window steps in turn, so the sheet, the messages
// and the model end as they do one after another.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "model/normative_selection.h"
#include "model/run_all.h"
#include "products/normatives_sheet.h"

#include "ui/common/window_pause.h"

class QAbstractButton;
class QLabel;
class QWidget;

namespace quarn {

class NormativePanel;
class SolveAllProgressWindow;
struct ViewPlace;
class TForm1;
class Tfrm_excel;

class NormativesRun : public QObject {
    Q_OBJECT
public:
    /// Step 5's wait before the progress window closes.
    static constexpr int kClosePauseMilliseconds = 40;

    /// panel: the main window's "Normative" panel; runAnalysis: the Run command; progress:
    /// frm_solve_all; workbook: frm_excel (all required).
    NormativesRun(NormativePanel* panel, std::function<void()> runAnalysis,
                  SolveAllProgressWindow* progress, Tfrm_excel* workbook, QObject* parent = nullptr);

    /// Step 5's pause (tests make it instant).
    void setPause(PauseFunction pause) { pause_ = std::move(pause); }
    /// When the approaches run on workers: what the Run command does around a run, for a run
    /// whose records are installed (its ending on the window). Empty: nothing but the records.
    void setRunTaker(std::function<void(const RunAllResult& result, bool failed)> take) {
        takeRun_ = std::move(take);
    }

    /// Puts the view's zoom and pans back (and redraws) after an aborted run, which must
    /// leave the project as it was. Empty: the zoom and pans alone are put back.
    void setViewPutBack(std::function<void(const ViewPlace& place)> putBack) {
        putBackView_ = std::move(putBack);
    }

    /// The run itself, then the workbook window shown modally. Does nothing while a run is
    /// under way.
    void RzBitBtn17Click();
    /// The run without the workbook window (what RzBitBtn17Click does before showing it).
    void Run();
    bool running() const { return running_; }

    Tfrm_excel* workbookWindow() const;

private:
    void WriteRows();
    /// The standards and their approaches as the side panel selects them, one after another;
    /// at each approach `atApproach(index from 0, standard, approach)` stands for its run and says
    /// whether "Abort calculation?" ended it. `writing`: the progress and the sheet's rows
    /// follow the walk (a walk that only selects leaves both alone).
    void WalkApproaches(const std::vector<NormativeListItem>& standards, xls::Sheet& sheet,
                        const NormativeRowValues& noNormative, bool writing,
                        const std::function<bool(int, const std::string&, const std::string&)>& atApproach);

    QPointer<NormativePanel> panel_;
    std::function<void()> runAnalysis_;
    std::function<void(const RunAllResult&, bool)> takeRun_;
    std::function<void(const ViewPlace&)> putBackView_;
    QPointer<SolveAllProgressWindow> progress_;
    QPointer<Tfrm_excel> workbook_;
    PauseFunction pause_;
    bool running_ = false;
    bool aborted_ = false;  // "Abort calculation?" answered Yes ended this run
};

/// The program's run over all standards (nullptr until CreateNormativesRun).
extern QPointer<NormativesRun> NormativesRunCommand;

/// Creates frm_excel (a dialog of the main window) and the run, names the workbook's sheet
/// through the main window's SetWorkbookSheetName hook, and sets NormativesRunCommand.
NormativesRun* CreateNormativesRun(TForm1& form, SolveAllProgressWindow* progress);

/// Binds the serviceability window's "Run ALL NORMATIVES " button to the run and enables it;
/// frm_excel takes its title from that window's title label (`title`, may be null). Returns
/// false when there is no button or no run.
bool BindNormativesButton(QAbstractButton* runAllStandards, QLabel* title);

}  // namespace quarn
