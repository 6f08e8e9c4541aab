// Every window the program opens shows what it holds: the started program opens each window of
// the openers' table without a user (the dialog runner shows each modal window offscreen, looks
// at it and closes it), and the text-fit walker names every caption the window cuts or elides and
// every widget it cuts off. Run by ctest in English and Spanish, at 96 and 144 dpi (QT_FONT_DPI):
// the language comes from QUARN_FIT_LANGUAGE ("en" or "sp").
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>

#include <functional>
#include <set>

#include "app/program.h"
#include "model/layer_edits.h"
#include "model/layer_serviceability.h"
#include "model/project.h"
#include "model/results.h"
#include "model/run_all.h"
#include "products/product_window.h"
#include "products/serviceability_wall_parts.h"
#include "products/serviceability_wall_view.h"
#include "products/serviceability_window.h"
#include "ui/main_window/main_window.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/progress_windows.h"
#include "ui/main_window/run_all_command.h"
#include "ui/common/splash_window.h"
#include "ui/dialog_test_support.h"
#include "support/program_folder.h"
#include "support/template_projects.h"
#include "support/text_fit.h"

namespace quarn {
namespace {

using testing::DialogTest;

/// One way of opening windows: a menu item of the main window (by its name) or a command.
struct Opener {
    const char* name;
    const char* action;                 // the main window's menu item, or nullptr
    std::function<void(TForm1&)> open;  // when there is no menu item
};

/// Qt's own standard dialogs (files, printer) are Qt's to lay out: opened, not walked.
bool QtStandardDialog(const QDialog& d) {
    const QByteArray cls = d.metaObject()->className();
    return cls == "QFileDialog" || cls == "QPrintDialog" || cls == "QPageSetupDialog" || cls == "QColorDialog";
}

class TextFitTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The four runs (language, resolution) may run at once: one program folder each.
        spanish_ = qgetenv("QUARN_FIT_LANGUAGE") == "sp";
        testing::MakeProgramFolder(QStringLiteral("text_fit_%1_%2")
                                       .arg(QString::fromLatin1(spanish_ ? "sp" : "en"),
                                            QString::fromLocal8Bit(qgetenv("QT_FONT_DPI"))));
        answer_ = [this](QDialog& d) { return Look(d); };
    }
    void TearDown() override {
        program_.reset();
        ClearPanelResults();
        SelectedLayer = -1;
        LastRunEnd = RunEnd::None;
        ShowSolveProgress = true;
        StrongFaceOverride = DiaphragmOverride = false;
        ZmtWallSetupPending = false;
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }

    void Start(const char* templateName) {
        ProgramOptions options;
        options.pause = [](int) {};
        options.splashTimerMilliseconds = 0;
        options.solveTimerMilliseconds = 0;
        program_ = std::make_unique<Program>(
            QStringList{QString::fromStdString(testing_support::TemplateProjectPath(templateName))}, options);
        Drain();
        form_ = program_->Form1();
        if (spanish_) form_->commands().Spanish1Click();
        Drain();
        ZmtValue = 40.5;
        ChosenProductName = "Test gabion";
    }

    /// Walks one shown window and files its faults under the opener's name.
    void Walk(QWidget& window) {
        const QString where = QStringLiteral("[%1] %2 (%3)")
                                  .arg(QString::fromLatin1(opener_), window.windowTitle(),
                                       QString::fromLatin1(window.metaObject()->className()));
        seen_.insert(window.metaObject()->className());
        seen_.insert(window.objectName().toLatin1());
        ++opened_;
        // The main window's text toolbar and its width have tests of their own.
        const auto skip = [](const QWidget* w) { return qobject_cast<const QToolBar*>(w) != nullptr; };
        // The product list scrolls inside its panel by the scroll bar beside it.
        const auto scrolls = [](const QWidget* w) {
            const QWidget* bar = w->parentWidget() != nullptr ? w->parentWidget()->findChild<QWidget*>(QStringLiteral("ScrollBar1"))
                                                              : nullptr;
            return w->objectName() == QStringLiteral("RzPanel1") && bar != nullptr && bar->isVisible() &&
                   qobject_cast<const Tfrm_gabion_ZMT*>(w->window()) != nullptr;
        };
        for (const QString& fault : testing::TextFitFaults(&window, skip, scrolls)) faults_ << where + QStringLiteral(": ") + fault;
        const QString title = testing::TitleFault(&window, kTitleBarChromeWidth);
        if (!title.isEmpty()) faults_ << where + QStringLiteral(": ") + title;
    }

    /// The scripted person: shows each window, walks it, opens its information boxes, closes it.
    int Look(QDialog& d) {
        if (QtStandardDialog(d)) return QDialog::Rejected;
        d.show();
        Drain();
        Walk(d);
        ++depth_;
        if (depth_ == 1) OpenInformationBoxes(d);
        --depth_;
        if (answerProjectName_ && d.objectName() == QStringLiteral("AskTextForm")) {
            d.hide();
            return QDialog::Accepted;
        }
        if (qobject_cast<SolveProgressWindow*>(&d) != nullptr) {
            d.hide();
            return QDialog::Accepted;  // the run goes on to its results
        }
        if (d.isVisible()) d.reject();
        d.hide();
        return QDialog::Rejected;
    }

    /// The "?" buttons beside fields and the serviceability window's two information boxes.
    void OpenInformationBoxes(QDialog& d) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("?") && b->isVisible() && b->isEnabled()) b->click();
        if (auto* zmt = qobject_cast<Tfrm_ZMT*>(&d); zmt != nullptr && zmt->wallView() != nullptr) {
            if (runAllStandards_) zmt->runAllStandardsButton()->click();  // its progress and workbook windows
            zmt->wallView()->btn_infClick();
            zmt->wallView()->RzBitBtn1Click();
            CheckWidthCaptions(*zmt->wallView());
        }
    }

    /// The width captions are painted inside each gabion, under its row number: the two texts
    /// must not share a pixel row.
    void CheckWidthCaptions(Tfrm_ZMT_Wall& view) {
        ++captionsChecked_;
        for (auto* line : view.findChildren<wall_view::DimensionLine*>()) {
            if (!line->isVisible()) continue;
            auto* gab = qobject_cast<QLabel*>(line->parentWidget());
            if (gab == nullptr || gab->text().isEmpty()) continue;
            // Where the label draws its row number, and where the line paints its caption.
            const QSize number = testing::TextExtent(gab->fontMetrics(), gab->text());
            const QRect numberRect = QStyle::alignedRect(gab->layoutDirection(), gab->alignment(), number,
                                                         gab->contentsRect());
            if (line->captionPlace() == wall_view::DimensionLine::CaptionPlace::None) {
                if (line->toolTip() != line->caption())
                    faults_ << QStringLiteral("[%1] row %2 shows its width nowhere").arg(QString::fromLatin1(opener_), gab->text());
                continue;
            }
            const QRect captionRect = line->captionRect().translated(line->pos());
            if (numberRect.intersects(captionRect) || !gab->rect().contains(captionRect) ||
                !gab->contentsRect().contains(numberRect))
                faults_ << QStringLiteral("[%1] width caption \"%2\" of row %3 at (%4, %5) %6 x %7 meets the row "
                                          "number at (%8, %9) %10 x %11 or leaves the gabion (%12 x %13)")
                               .arg(QString::fromLatin1(opener_), line->caption(), gab->text())
                               .arg(captionRect.x()).arg(captionRect.y()).arg(captionRect.width()).arg(captionRect.height())
                               .arg(numberRect.x()).arg(numberRect.y()).arg(numberRect.width()).arg(numberRect.height())
                               .arg(gab->width()).arg(gab->height());
        }
    }

    void RunOpener(const Opener& o) {
        opener_ = o.name;
        const int before = opened_;
        if (o.action != nullptr) {
            QAction* item = form_->action(QString::fromLatin1(o.action));
            ASSERT_NE(item, nullptr) << o.action;
            item->setEnabled(true);
            item->trigger();
        } else {
            o.open(*form_);
        }
        Drain();
        EXPECT_GT(opened_, before) << o.name << " opened no window";
    }

    std::unique_ptr<Program> program_;
    TForm1* form_ = nullptr;
    bool spanish_ = false;
    const char* opener_ = "";
    int depth_ = 0;
    bool answerProjectName_ = false;
    bool runAllStandards_ = false;
    int opened_ = 0;
    int captionsChecked_ = 0;
    std::set<QByteArray> seen_;
    QStringList faults_;
};

/// A window shown without the dialog runner, walked while it shows.
std::function<void(TForm1&)> Shown(std::function<QWidget*(TForm1&)> window, std::function<void(QWidget&)> walk) {
    return [window = std::move(window), walk = std::move(walk)](TForm1& form) {
        QWidget* w = window(form);
        ASSERT_NE(w, nullptr);
        w->show();
        QCoreApplication::processEvents();
        walk(*w);
        w->hide();
    };
}

TEST_F(TextFitTest, EveryWindowShowsItsTextsWholeAndHoldsItsWidgets) {
    Start("QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs");
    const auto walk = [this](QWidget& w) { Walk(w); };
    // The main window at the smallest screen it must serve (its width has tests of its own).
    form_->resize(std::max(1366, form_->minimumSizeHint().width()), std::max(768, form_->minimumSizeHint().height()));

    const std::vector<Opener> openers = {
        {"main window", nullptr, Shown([](TForm1& f) { return static_cast<QWidget*>(&f); }, walk)},
        {"splash window", nullptr, Shown([this](TForm1&) { return static_cast<QWidget*>(program_->frm_Splash()); }, walk)},
        {"start page", "PDF4", {}},
        {"wall set up", "Setup1", {}},
        {"add wall layer", "Addlayer1", {}},
        {"modify wall layer", "modifylayer", {}},
        {"insert wall layer", nullptr, [](TForm1& f) { SelectedLayer = 1; f.commands().Insertlayer1Click(); }},
        {"edit wall layers", nullptr, [](TForm1& f) { SelectedLayer = 1; f.commands().Editlayers1Click(); }},
        {"delete wall layer", "Deletelayer4", {}},
        {"backfill top surface", "Topsurface1", {}},
        {"add backfill layer", "Addlayer2", {}},
        {"modify backfill layer", "Modifylayer1", {}},
        {"delete backfill layer", "Deletelayer2", {}},
        {"phreatic surface", "Phreaticsurface1", {}},
        {"foundation top surface", "Topsurface2", {}},
        {"add foundation layer", "Addlayer3", {}},
        {"modify foundation layer", "Modifylayer2", {}},
        {"delete foundation layer", "Deletelayer3", {}},
        {"loads on backfill", "Backfdistr1", {}},
        {"loads on wall", "Backfline1", {}},
        {"seismic action", "Seismicaction1", {}},
        {"product setup", nullptr, [](TForm1& f) { f.commands().ProductSetupClick(); }},
        {"ambient setup", nullptr, [](TForm1& f) { f.commands().AmbientSetupClick(); }},
        {"reduction factors", "dxBarButton65", {}},
        {"analyses options", "Analysesoptions1", {}},
        {"Eurocode table", "dxBarButton33", {}},
        {"sliding", "Sliding1", {}},
        {"overturning", "Overturning1", {}},
        {"foundation pressures", "Foundpressures1", {}},
        {"internal pressures", "Inter1", {}},
        {"overall stability", "Overallstability1", {}},
        {"run and results", nullptr, [](TForm1& f) { f.commands().rzbtn_calculateClick(); }},
        {"view results", nullptr, [](TForm1& f) { f.commands().RzButton2Click(); }},
        {"report", nullptr,
         [this](TForm1& f) {
             answerProjectName_ = true;  // the report asks for the project's name first
             f.commands().Report1Click();
             answerProjectName_ = false;
         }},
        {"report window", nullptr, [](TForm1& f) { f.commands().rzbtn_previewClick(); }},
        {"run all and serviceability", "All1", {}},
        {"run over all standards", nullptr,
         [this](TForm1& f) {
             runAllStandards_ = true;  // from the serviceability window's button
             f.commands().All1Click();
             runAllStandards_ = false;
         }},
        {"all standards progress", nullptr,
         Shown([](TForm1& f) { return static_cast<QWidget*>(f.findChild<SolveAllProgressWindow*>()); }, walk)},
        {"help contents", "Contents1", {}},
        {"tutorial manual", "dxBarButton66", {}},
        {"reference manual", "dxBarButton67", {}},
        {"terms and conditions", "dxBarButton68", {}},
        {"privacy policy", "dxBarButton70", {}},
        {"about", "bar_About1", {}},
        {"short notice", nullptr, [](TForm1&) { ShowNotice(QStringLiteral("OK")); }},
        {"question", nullptr,
         [](TForm1&) { ShowMessageBox(QStringLiteral("?"), MessageType::Confirmation, kButtonYes | kButtonNo | kButtonCancel, 0); }},
        {"warning", nullptr, [](TForm1&) { ShowMessageBox(QStringLiteral("!"), MessageType::Warning, kButtonOk, 0); }},
        {"error", nullptr, [](TForm1&) { ShowMessageBox(QStringLiteral("!"), MessageType::Error, kButtonOk, 0); }},
        {"information", nullptr,
         [](TForm1&) { ShowMessageBox(QStringLiteral("i"), MessageType::Information, kButtonOk, 0); }},
    };
    for (const Opener& o : openers) RunOpener(o);

    // The serviceability window on a wall of many thin rows (twenty half-metre gabions stepping
    // in from the base's width by 10 cm a row): small gabions, crowded captions.
    opener_ = "many rows";
    const int before = captionsChecked_;
    WallData.GabionLayerCount = 20;
    for (int k = 1; k <= WallData.GabionLayerCount; ++k)
        WallData.GabionLayers[static_cast<size_t>(k)] = {std::max(1.0, WallData.baseWidth - 0.1 * k), 0.5, 0.0};
    form_->commands().All1Click();
    Drain();

    EXPECT_EQ(captionsChecked_, before + 1) << "the many-row wall showed no serviceability window";
    for (const char* cls : {"quarn::Tfrm_ZMT", "resform", "quarn::TMessageForm", "quarn::SolveProgressWindow", "quarn::Tfrm_excel",
                            "quarn::TForm1"})
        EXPECT_EQ(seen_.count(cls), 1u) << cls << " never opened; opened: " << [this] {
            std::string all;
            for (const QByteArray& c : seen_) all += c.toStdString() + " ";
            return all;
        }();
    for (const QString& fault : faults_) ADD_FAILURE() << fault.toStdString();
    EXPECT_EQ(faults_.size(), 0);
}

}  // namespace
}  // namespace quarn
