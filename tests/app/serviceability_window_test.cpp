// The serviceability check window and its wall view inside the program: the run of all
// analyses shows the window through the dialog runner, the scripted person looks at it and
// closes it. The engineering numbers of the rows are checked by the computation's own tests;
// here they are only followed from the model to the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "app/input_binding.h"
#include "app/program.h"
#include "model/layer_edits.h"
#include "model/layer_serviceability.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "model/run_all.h"
#include "products/product_window.h"
#include "products/serviceability_wall_view.h"
#include "products/serviceability_window.h"
#include "products/zmt_pictures.h"
#include "ui/main_window/input_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/common/progress_windows.h"
#include "ui/main_window/run_all_command.h"
#include "ui/section_view/section_view.h"
#include "ui/dialogs/wall_setup_dialog.h"
#include "ui/common/window_placement.h"
#include "ui/dialog_test_support.h"
#include "support/program_folder.h"
#include "support/template_projects.h"

namespace quarn {
namespace {

using testing::DialogTest;

QString Template(const char* name) {
    return QString::fromStdString(testing_support::TemplateProjectPath(name));
}

QLabel* Named(QWidget* root, const QString& name) { return root->findChild<QLabel*>(name); }

QString Two(const char* stem, int k) {
    return QString::fromLatin1(stem) + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

int FontColour(const QLabel* l) { return WindowsColourValue(l->palette().color(QPalette::WindowText)); }

// The offscreen platform with one screen of the given size, for the QApplication the fixture
// creates next (its own default, 800 x 600, is smaller than any screen the window serves).
// `logicalDpi` 144 scales the screen as QT_FONT_DPI=144 does on a desktop: Qt then lays windows
// out on a 1.5 times smaller screen in the same logical pixels as at 96.
class ScreenHolder {
public:
    ScreenHolder(const char* name, int width, int height, int logicalDpi)
        : saved_(qgetenv("QT_QPA_PLATFORM")) {
        const QString config = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/serviceability_screen_%1.json")
                                   .arg(QString::fromLatin1(name));
        QSaveFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QStringLiteral(R"({"screens": [{"name": "%1", "x": 0, "y": 0, "width": %2, "height": %3,
                                       "logicalDpi": %4, "logicalBaseDpi": 96, "dpr": 1}]})")
                           .arg(QString::fromLatin1(name)).arg(width).arg(height).arg(logicalDpi)
                           .toUtf8());
            file.commit();
        }
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    }
    ~ScreenHolder() { qputenv("QT_QPA_PLATFORM", saved_); }

private:
    QByteArray saved_;
};

class ServiceabilityWindowTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        testing::MakeProgramFolder(QStringLiteral("serviceability"));
        answer_ = [this](QDialog& d) { return Answer(d); };
    }
    void TearDown() override {
        program_.reset();
        ClearPanelResults();
        LastRunEnd = RunEnd::None;
        ShowSolveProgress = true;
        StrongFaceOverride = DiaphragmOverride = false;
        ZmtWallSetupPending = false;
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }

    /// Starts the program on a template, with a product of ZMT value `zmt` as chosen.
    void Start(const char* templateName, double zmt = 40.5) {
        ProgramOptions options;
        options.pause = [](int) {};
        options.splashTimerMilliseconds = 0;
        options.solveTimerMilliseconds = 0;
        program_ = std::make_unique<Program>(QStringList{Template(templateName)}, options);
        Drain();
        form_ = program_->Form1();
        window_ = frm_ZMT;
        ASSERT_NE(window_, nullptr);
        ZmtValue = zmt;
        ChosenProductName = "Test gabion";
    }

    /// Runs all analyses; `look` runs while the window shows (then it is closed).
    void Run(std::function<void(Tfrm_ZMT&)> look) {
        look_ = std::move(look);
        form_->runAllCommand()->All1Click();
        look_ = {};
    }

    int Answer(QDialog& d) {
        if (qobject_cast<SolveProgressWindow*>(&d) != nullptr) {
            ++solving_;
            return QDialog::Accepted;
        }
        if (auto* w = qobject_cast<Tfrm_ZMT*>(&d)) {
            ++windows_;
            d.show();
            Drain();
            if (look_) look_(*w);
            if (d.isVisible()) d.reject();
            return d.result();
        }
        if (auto* setup = qobject_cast<TFormwsetup*>(&d)) {
            d.show();
            Drain();
            if (wallSetupAnswer_) wallSetupAnswer_(*setup);
            d.hide();
            return d.result();
        }
        if (other_) return other_(d);
        return d.result();
    }

    Tfrm_ZMT_Wall& View() { return *window_->wallView(); }
    QLabel* ViewLabel(const QString& name) { return Named(window_->wallView(), name); }

    std::unique_ptr<Program> program_;
    TForm1* form_ = nullptr;
    Tfrm_ZMT* window_ = nullptr;
    std::function<void(Tfrm_ZMT&)> look_;
    std::function<void(TFormwsetup&)> wallSetupAnswer_;
    std::function<int(QDialog&)> other_;
    int solving_ = 0, windows_ = 0;
};

// With the Spanish catalogue in force every text of the window is Spanish: the ULS column, the
// mesh's ZMT coefficient, the run over all standards and the factor-of-safety marks (the same
// "FS" as the not-applicable text).
TEST_F(ServiceabilityWindowTest, TextsFollowTheSpanishCatalogue) {
    Start("QX_04_Phreatic_Surface.qxs");
    form_->commands().Spanish1Click();
    Drain();
    ASSERT_EQ(LanguageCode, 4);
    Run([&](Tfrm_ZMT& w) {
        struct Case {
            const char* name;
            QString shown;
            const char* spanish;  // UTF-8
        };
        const Case cases[] = {
            {"ULS title", ViewLabel(QStringLiteral("RzLabel20"))->text(), "ELU  Estado Límite Último"},
            {"global stability", ViewLabel(QStringLiteral("ulsCaption1"))->text(), "Estabilidad global"},
            {"sliding", ViewLabel(QStringLiteral("ulsCaption2"))->text(), "Deslizamiento"},
            {"base stress right", ViewLabel(QStringLiteral("ulsCaption5"))->text(),
             "Tensión normal en la base, derecha"},
            {"ULS head", ViewLabel(QStringLiteral("RzLabel22"))->text(), "FS"},
            {"SLS grid", ViewLabel(QStringLiteral("rz_sgrid_results_title"))->text(), "ELS"},
            {"ULS grid", ViewLabel(QStringLiteral("rz_sgrid_results2_title"))->text(), "ELU"},
            {"ZMT heading", ViewLabel(QStringLiteral("lb_title_2"))->text(), "ZMT FS"},
            {"ZMT coefficient", ViewLabel(QStringLiteral("RzLabel19"))->text().section(QLatin1Char(':'), 0, 0),
             "Coeficiente ZMT de la malla"},
            {"run all standards", w.runAllStandardsButton()->text(), "Todas las normas "},
        };
        for (const Case& c : cases) EXPECT_EQ(c.shown, QString::fromUtf8(c.spanish)) << c.name;
        // Every row's result: "FS" and its factor, or the not-applicable text; never "FoS".
        int rows = 0;
        for (QLabel* l : w.wallView()->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^SF_\\d\\d$")))) {
            if (!l->isVisibleTo(w.wallView())) continue;
            ++rows;
            EXPECT_TRUE(l->text().startsWith(QStringLiteral("FS "))) << l->text().toStdString();
        }
        EXPECT_GT(rows, 0);
    });
    EXPECT_EQ(windows_, 1);
}

// A screen that holds the window as the rule sizes it: 1920 x 1200.
class ServiceabilityWindowWideScreenTest : private ScreenHolder, public ServiceabilityWindowTest {
protected:
    ServiceabilityWindowWideScreenTest() : ScreenHolder("wide", 1920, 1200, 96) {}
};

TEST_F(ServiceabilityWindowWideScreenTest, SizeFollowsTheMainWindowAndButtonsSitAtTheRightEdge) {
    Start("QX_04_Phreatic_Surface.qxs");
    struct Case {
        int mainHeight;
        int expected;
    };
    for (const Case c : {Case{500, 700}, Case{1000, 860}}) {
        form_->setFixedHeight(c.mainHeight);
        Drain();
        ASSERT_EQ(form_->height(), c.mainHeight);
        Run([&](Tfrm_ZMT& w) {
            EXPECT_EQ(w.width(), 1366);
            EXPECT_EQ(w.height(), c.expected) << c.mainHeight;
            EXPECT_EQ(w.runAllStandardsButton()->x(), 1366 - 260);
            EXPECT_EQ(w.printReportButton()->x(), 1366 - 395);
            // The program binds both: the run over all standards and the printed report.
            EXPECT_TRUE(w.runAllStandardsButton()->isEnabled());
            EXPECT_TRUE(w.printReportButton()->isEnabled());
            EXPECT_EQ(w.printReportButton()->objectName(), QStringLiteral("RzBitBtn1"));
            EXPECT_EQ(w.runAllStandardsButton()->text(), QStringLiteral("Run ALL NORMATIVES "));
            EXPECT_EQ(w.lb_title()->text(), QStringLiteral("| Test gabion"));
            // The options stand whole at the bottom of the page.
            QLabel* user = w.wallView()->optionPanel(7);
            EXPECT_TRUE(user->isVisible());
            EXPECT_EQ(user->y() + user->height(), w.PageC_ZMT()->height() - 6);
            EXPECT_EQ(w.PageC_ZMT()->height(), c.expected - 50 - 20);
        });
    }
    EXPECT_EQ(windows_, 2);
}

TEST_F(ServiceabilityWindowTest, OpeningTwiceLeavesOneViewAndClosingLeavesRenderModeAndUserDefined) {
    Start("QX_04_Phreatic_Surface.qxs");
    for (int showing = 1; showing <= 2; ++showing) {
        Run([&](Tfrm_ZMT& w) {
            const auto views = w.TabSheet1()->findChildren<Tfrm_ZMT_Wall*>(QString(), Qt::FindDirectChildrenOnly);
            EXPECT_EQ(views.size(), 1) << "showing " << showing;
            ASSERT_NE(w.wallView(), nullptr);
            EXPECT_TRUE(w.wallView()->isVisible());
            // StrongFace chosen, the section in edit mode: closing puts both back.
            w.wallView()->RzPanel8Click();
            EXPECT_TRUE(StrongFaceOverride);
            DiaphragmOverride = true;
            form_->sectionView()->setModeItem(0);
            w.reject();
            EXPECT_EQ(form_->sectionView()->modeItem(), 1);
            EXPECT_FALSE(StrongFaceOverride);
            EXPECT_FALSE(DiaphragmOverride);
            EXPECT_EQ(w.lb_title()->text(), w.ZmtWindowTitle());
        });
        Drain();
    }
    EXPECT_EQ(windows_, 2);
}

TEST_F(ServiceabilityWindowTest, RowsFollowTheComputationAndEachGabionTakesItsLabelsColour) {
    // A weak mesh: the lower rows fail and show red, the top rows pass.
    Start("QX_01_Stepped_inside_with_sloped_uphill.qxs", 8.0);
    bool sawRed = false;
    Run([&](Tfrm_ZMT& w) {
        const int rows = WallData.GabionLayerCount + 1;
        EXPECT_EQ(LayerRowCount, rows);
        EXPECT_EQ(View().rowLayouts().size(), static_cast<size_t>(std::min(rows, 20)));
        const LayerServiceability& computed = LastLayerServiceability();
        ASSERT_EQ(computed.labels.size(), View().rowLayouts().size());
        for (int k = 1; k <= static_cast<int>(computed.labels.size()); ++k) {
            QLabel* sf = ViewLabel(Two("SF_", k));
            QLabel* gab = ViewLabel(Two("gab_", k));
            ASSERT_NE(sf, nullptr);
            ASSERT_NE(gab, nullptr);
            const ZmtRowLabel& label = computed.labels[static_cast<size_t>(k - 1)];
            EXPECT_EQ(sf->text(), QString::fromStdString(label.text)) << k;
            EXPECT_EQ(FontColour(sf), label.colour) << k;
            EXPECT_TRUE(gab->isVisible());
            EXPECT_EQ(gab->property("colour").toInt(), label.colour) << k;
            EXPECT_EQ(WindowsColourValue(gab->palette().color(QPalette::Window)), label.colour) << k;
            QLabel* img = View().findChild<QLabel*>(QStringLiteral("Img%1").arg(k));
            EXPECT_FALSE(img->isVisible()) << "colour-gabion mode hides the pictures";
            EXPECT_EQ(img->x(), -ScaleZmtScore(label.score, PictureScale)) << k;
            if (label.colour == ZmtRedColour) sawRed = true;
        }
        // Rectangles as the layout placed them, the base block lowest.
        const RowLayout& base = View().rowLayouts().back();
        EXPECT_EQ(base.row, 1);
        EXPECT_EQ(ViewLabel(Two("gab_", static_cast<int>(View().rowLayouts().size())))->geometry(),
                  QRect(base.rectangle.left, base.rectangle.top, base.rectangle.width, base.rectangle.height));
        // The scale divides the real page height.
        EXPECT_DOUBLE_EQ(View().scales().vertical,
                         (w.TabSheet1()->height() - 198) /
                             [&] {
                                 double sum = 0;
                                 for (int r = 1; r <= rows; ++r) sum += LayerSizesCm[static_cast<size_t>(r)].height + 5;
                                 return sum;
                             }());
        EXPECT_DOUBLE_EQ(PictureScale, View().scales().scale);
        // One grid row per wall row from the top, "N.A" where the pressure is missing.
        QTableWidget* sls = View().slsGrid();
        ASSERT_EQ(sls->rowCount(), rows + 1);
        for (int n = 1; n <= rows; ++n) {
            const double p = SlsLayerPressures[static_cast<size_t>(rows - n + 1)];
            EXPECT_EQ(sls->item(n, 1)->text().toStdString(), PressureCellText(p)) << n;
            EXPECT_EQ(sls->item(n, 0)->text(), QString::number(n));
        }
    });
    EXPECT_TRUE(sawRed) << "a mesh of ZMT 8 fails somewhere";
}

TEST_F(ServiceabilityWindowTest, UlsColumnShowsNotApplicableForFieldsTheRunDidNotSet) {
    Start("QX_04_Phreatic_Surface.qxs");
    Run([&](Tfrm_ZMT& w) {
        QLabel* sliding = ViewLabel(QStringLiteral("ned_SFSliding"));
        ASSERT_NE(sliding, nullptr);
        ASSERT_TRUE(PanelResults[PanelField::Sliding].written);
        EXPECT_EQ(sliding->text().toStdString(), FixedDecimals(PanelResults[PanelField::Sliding].value, 2));
        // Working rates: the same field inverted.
        AnalysisSelection.factorsOfSafety = false;
        w.wallView()->FormShow();
        EXPECT_EQ(sliding->text().toStdString(),
                  InvertedResultText(FixedDecimals(PanelResults[PanelField::Sliding].value, 2)));
        EXPECT_EQ(ViewLabel(QStringLiteral("lb_title_2"))->text(), QString::fromUtf8("ZMT μ"));
        EXPECT_EQ(ViewLabel(QStringLiteral("RzLabel5"))->text(), QStringLiteral("0.7"));
        AnalysisSelection.factorsOfSafety = true;
        // The panel cleared (as after a run whose input check failed): 99.99 is no result.
        form_->runAllCommand()->PanelResultsClear();
        w.wallView()->FillExternalResults();
        for (const char* name : {"ned_SFOverall", "ned_SFSliding", "ned_SFOverturning",
                                 "ned_SFBaseStressLeft", "ned_SFBaseStressRight"})
            EXPECT_EQ(ViewLabel(QString::fromLatin1(name))->text(), QStringLiteral("N.A.")) << name;
    });
}

TEST_F(ServiceabilityWindowTest, SeismicMarksAndTheDiaphragmLegend) {
    Start("QX_01_Stepped_inside_with_sloped_uphill.qxs");
    LoadsData.kh = 0.1;
    LoadsData.kv = EmptyValue;
    DiaphragmFlags.flags[0] = DiaphragmFlags.flags[1] = true;
    Run([&](Tfrm_ZMT&) {
        EXPECT_TRUE(View().findChild<QLabel*>(QStringLiteral("Seismic_symbol"))->isVisible());
        EXPECT_EQ(ViewLabel(QStringLiteral("Seismic_H"))->text(), QStringLiteral("H := 0.10"));
        EXPECT_EQ(ViewLabel(QStringLiteral("Seismic_V"))->text(), QStringLiteral("V := 0.00"));
        // No strong-face legend: the diaphragm legend names the chosen product.
        EXPECT_FALSE(ViewLabel(QStringLiteral("RzLabel35"))->isVisible());
        EXPECT_TRUE(ViewLabel(QStringLiteral("RzLabel36"))->isVisible());
        EXPECT_EQ(ViewLabel(QStringLiteral("RzLabel36"))->text(), QStringLiteral("Test gabion"));
        // The base block (row 1, lowest shown) carries the bar; the others do not.
        const int base = static_cast<int>(View().rowLayouts().size());
        EXPECT_TRUE(ViewLabel(Two("Diaphragm_", base))->isVisible());
        EXPECT_FALSE(ViewLabel(Two("Diaphragm_", 1))->isVisible());
    });
    LoadsData.kh = 0.0;
    Run([&](Tfrm_ZMT&) {
        EXPECT_FALSE(View().findChild<QLabel*>(QStringLiteral("Seismic_symbol"))->isVisible());
        EXPECT_FALSE(ViewLabel(QStringLiteral("Seismic_H"))->isVisible());
    });
}

TEST_F(ServiceabilityWindowTest, WallWithoutWidthsKeepsAFiniteScale) {
    Start("QX_04_Phreatic_Surface.qxs");
    Run([&](Tfrm_ZMT&) {
        WallData.baseWidth = EmptyValue;
        for (auto& l : WallData.GabionLayers) l.width = EmptyValue;
        LayerSizesCm = {};
        View().FormShow();
        EXPECT_TRUE(std::isfinite(PictureScale));
        EXPECT_GT(PictureScale, 0.0);
        EXPECT_DOUBLE_EQ(PictureScale, View().scales().vertical);
    });
}

// The strong-face legend names the product the rows are computed with: the project's own,
// after the product window has rebuilt the lists and after a wall setup left with Cancel on
// another item.
TEST_F(ServiceabilityWindowTest, StrongFaceLegendNamesTheProjectsOwnProduct) {
    Start("QX_04_Phreatic_Surface.qxs");
    TFormwsetup* setup = InputCommandsOf(*form_)->Formwsetup();
    QComboBox* list = setup->cb_Strongface();
    ASSERT_GT(list->count(), 1) << "the shipped products have strong-face ones";
    ASSERT_NE(list->itemText(0), list->itemText(1));
    const auto choose = [](TFormwsetup& d, int item) {
        d.cb_Strongface()->setCurrentIndex(item);
        emit d.cb_Strongface()->activated(item);
    };
    // The person marks the first layer's strong face and chooses the second product.
    wallSetupAnswer_ = [&](TFormwsetup& d) {
        d.StringGridlayersClick(2, 4);
        choose(d, 1);
        d.Button1()->click();
    };
    InputCommandsOf(*form_)->Setup1Click();
    ASSERT_TRUE(StrongFaceSetup.flags[0]);
    ASSERT_EQ(StrongFaceSetup.productIndex, 1);
    const double chosenZmt = StrongFaceSetup.zmtCalculated;

    // The product window rebuilds the lists; its OK confirms the product it shows.
    other_ = [](QDialog& d) {
        if (d.objectName() != QStringLiteral("frm_gabion_ZMT")) return d.result();
        d.show();
        Drain();
        d.findChild<QPushButton*>(QStringLiteral("RzBmpButton1"))->click();
        return d.result();
    };
    ShowProductWindow();
    const auto legendNamesTheChosenProduct = [&](Tfrm_ZMT&) {
        EXPECT_TRUE(ViewLabel(QStringLiteral("RzLabel35"))->isVisible());
        EXPECT_EQ(ViewLabel(QStringLiteral("RzLabel35"))->text(), list->itemText(1));
        EXPECT_EQ(StrongFaceSetup.zmtCalculated, chosenZmt) << "the rows' product";
    };
    Run(legendNamesTheChosenProduct);

    // Another item chosen in the wall setup, then Cancel: the project keeps its product.
    wallSetupAnswer_ = [&](TFormwsetup& d) {
        choose(d, 0);
        d.Button2()->click();
    };
    InputCommandsOf(*form_)->Setup1Click();
    ASSERT_EQ(StrongFaceSetup.productIndex, 1);
    Run(legendNamesTheChosenProduct);
}

TEST_F(ServiceabilityWindowTest, StrongFaceLendsTheFirstProductAndTheTitleFollows) {
    Start("QX_04_Phreatic_Surface.qxs");
    TFormwsetup* setup = InputCommandsOf(*form_)->Formwsetup();
    QComboBox* list = setup->cb_Strongface();
    ASSERT_GT(list->count(), 0) << "the shipped products have strong-face ones";
    // What the first product of the list would give.
    list->setCurrentIndex(0);
    setup->ReadStrongFaceProduct(*window_->links().products);
    const double firstZmt = StrongFaceSetup.zmtCalculated;
    ASSERT_GT(firstZmt, 0.0);
    list->setCurrentIndex(-1);
    setup->ReadStrongFaceProduct(*window_->links().products);
    ASSERT_FALSE(StrongFaceSetup.flags[0]);

    Run([&](Tfrm_ZMT& w) {
        const QString base = w.ZmtWindowTitle();
        EXPECT_TRUE(View().optionPanel(8)->isEnabled());
        StrongFaceZmt = 0.0;
        View().RzPanel8Click();
        EXPECT_EQ(StrongFaceZmt, firstZmt) << "the rows were computed with the first product";
        EXPECT_EQ(w.lb_title()->text(), base + QStringLiteral(" | StrongFace"));
        EXPECT_EQ(list->currentIndex(), -1) << "the wall setup keeps no product";
        EXPECT_EQ(StrongFaceSetup.zmtCalculated, 0.0);
        EXPECT_TRUE(ViewLabel(QStringLiteral("strong_1")) == nullptr);  // a panel, not a label
        EXPECT_TRUE(View().findChild<QWidget*>(QStringLiteral("strong_1"))->isVisible());
        EXPECT_EQ(ViewLabel(QStringLiteral("RzLabel35"))->text(), list->itemText(0));
        // Looks: the chosen panel dark with white text.
        EXPECT_EQ(WindowsColourValue(View().optionPanel(8)->palette().color(QPalette::Window)),
                  Tfrm_ZMT_Wall::kChosenColour);
        EXPECT_EQ(WindowsColourValue(View().optionPanel(7)->palette().color(QPalette::Window)),
                  Tfrm_ZMT_Wall::kOtherColour);
        // The mouse over a panel lights it; leaving it gives back the look of its option.
        QLabel* user = View().optionPanel(7);
        QLabel* strong = View().optionPanel(8);
        auto background = [](QLabel* l) { return WindowsColourValue(l->palette().color(QPalette::Window)); };
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QCoreApplication::sendEvent(user, &enter);
        EXPECT_EQ(background(user), Tfrm_ZMT_Wall::kHoverColour);
        QCoreApplication::sendEvent(user, &leave);
        EXPECT_EQ(background(user), Tfrm_ZMT_Wall::kOtherColour);
        QCoreApplication::sendEvent(strong, &enter);
        QCoreApplication::sendEvent(strong, &leave);
        EXPECT_EQ(background(strong), Tfrm_ZMT_Wall::kChosenColour);

        View().RzPanel7Click();
        EXPECT_EQ(w.lb_title()->text(), base);
        EXPECT_FALSE(View().findChild<QWidget*>(QStringLiteral("strong_1"))->isVisible());
    });
}

TEST_F(ServiceabilityWindowTest, StrongFaceIsDisabledWithoutAnyStrongFaceProduct) {
    Start("QX_04_Phreatic_Surface.qxs");
    InputCommandsOf(*form_)->Formwsetup()->cb_Strongface()->clear();
    Run([&](Tfrm_ZMT&) {
        EXPECT_FALSE(View().optionPanel(8)->isEnabled())
            << "every row would be computed with strength 0 and fail";
        EXPECT_TRUE(View().optionPanel(7)->isEnabled());
        // It looks it: grey on grey and no pointing hand, unlike the options one can choose.
        auto background = [](QLabel* l) { return WindowsColourValue(l->palette().color(QPalette::Window)); };
        auto text = [](QLabel* l) { return WindowsColourValue(l->palette().color(QPalette::WindowText)); };
        QLabel* strong = View().optionPanel(8);
        EXPECT_EQ(background(strong), Tfrm_ZMT_Wall::kDisabledColour);
        EXPECT_EQ(text(strong), Tfrm_ZMT_Wall::kDisabledTextColour);
        EXPECT_EQ(strong->cursor().shape(), Qt::ArrowCursor);
        QLabel* user = View().optionPanel(7);
        EXPECT_EQ(background(user), Tfrm_ZMT_Wall::kChosenColour);
        EXPECT_EQ(user->cursor().shape(), Qt::PointingHandCursor);
    });
}

TEST_F(ServiceabilityWindowTest, WallSetupFromTheViewRunsAgainOnOkOnly) {
    Start("QX_04_Phreatic_Surface.qxs");
    // Cancel: nothing runs, the flag is cleared.
    wallSetupAnswer_ = [](TFormwsetup& d) { d.Button2Click(); };
    Run([&](Tfrm_ZMT&) {
        const int before = solving_;
        View().RzBmpButton1Click();
        EXPECT_FALSE(ZmtWallSetupPending);
        EXPECT_EQ(solving_, before);
    });
    // OK: all analyses again, the window not shown a second time, User Defined applied.
    bool pendingDuringDialog = false;
    wallSetupAnswer_ = [&](TFormwsetup& d) {
        pendingDuringDialog = ZmtWallSetupPending;
        d.Button1Click();
    };
    const int windowsBefore = windows_;
    Run([&](Tfrm_ZMT& w) {
        View().RzPanel8Click();
        const int before = solving_;
        View().RzBmpButton1Click();
        EXPECT_TRUE(pendingDuringDialog);
        EXPECT_EQ(solving_, before + 1);
        EXPECT_EQ(LastRunEnd, RunEnd::Completed);
        EXPECT_EQ(windows_, windowsBefore + 1) << "no second serviceability window";
        EXPECT_FALSE(StrongFaceOverride);
        EXPECT_EQ(w.lb_title()->text(), w.ZmtWindowTitle());
        EXPECT_FALSE(ZmtWallSetupPending);
    });
}

// "Print report" prepares the printed report (which runs the analyses again without showing
// this window a second time) and shows its preview once.
TEST_F(ServiceabilityWindowTest, PrintReportShowsThePreviewOnce) {
    Start("QX_04_Phreatic_Surface.qxs");
    int previews = 0;
    other_ = [&](QDialog& d) {
        if (d.objectName() == QStringLiteral("ppPreview")) ++previews;
        return int(QDialog::Rejected);
    };
    Run([&](Tfrm_ZMT& w) {
        ASSERT_TRUE(w.printReportButton()->isEnabled());
        w.printReportButton()->click();
        Drain();
    });
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(windows_, 1);
    EXPECT_FALSE(ReportRunning);
}

// Closed by its close box on a project without a product, the product window sets the default
// product but confirms no name: the window's title names that product, never "|" alone.
TEST_F(ServiceabilityWindowTest, TitleNamesTheDefaultProductAfterTheCloseBox) {
    Start("QX_04_Phreatic_Surface.qxs");
    ChosenProductName.clear();
    ChosenProductText.clear();
    MeshZmtText.clear();
    ASSERT_NE(frm_gabion_ZMT, nullptr);
    frm_gabion_ZMT->show();
    Drain();
    frm_gabion_ZMT->close();  // the close box
    Drain();
    ASSERT_EQ(ChosenProductText, "07");
    ASSERT_FALSE(MeshZmtText.empty());
    Run([&](Tfrm_ZMT& w) { EXPECT_EQ(w.lb_title()->text(), QStringLiteral("| ") + QString::fromStdString(MeshZmtText)); });
    EXPECT_EQ(windows_, 1);
}

// The information boxes' captions follow the language as their titles do.
TEST_F(ServiceabilityWindowTest, InformationBoxCaptionsFollowTheLanguage) {
    Start("QX_04_Phreatic_Surface.qxs");
    form_->commands().Spanish1Click();
    ASSERT_EQ(LanguageCode, 4);
    QStringList captions;
    other_ = [&](QDialog& d) {
        captions << d.windowTitle();
        return int(QDialog::Accepted);
    };
    Run([&](Tfrm_ZMT&) {
        View().btn_infClick();
        View().RzBitBtn1Click();
    });
    EXPECT_EQ(captions, (QStringList{QString::fromUtf8("Dise\u00f1o alternativo del muro de gaviones"),
                                     QStringLiteral("Resultados ZMT")}));
}

TEST_F(ServiceabilityWindowTest, InformationBoxes) {
    Start("QX_04_Phreatic_Surface.qxs");
    QStringList seen;
    other_ = [&](QDialog& d) {
        seen << d.objectName();
        d.show();
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("RzBitBtn7"));
        EXPECT_NE(ok, nullptr);
        if (d.objectName() == QStringLiteral("frm_Alternative_Design_Inf")) {
            EXPECT_EQ(d.size(), QSize(626, 287));
            EXPECT_EQ(Named(&d, QStringLiteral("RzLabel4"))->text(), QStringLiteral("StrongFace"));
        } else {
            EXPECT_EQ(d.size(), QSize(459, 296));
        }
        if (ok) ok->click();
        return d.result();
    };
    Run([&](Tfrm_ZMT&) {
        View().btn_infClick();
        View().RzBitBtn1Click();
    });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("frm_Alternative_Design_Inf"), QStringLiteral("frm_ZMT_Results_Inf")}));
}

// ---- On the screens engineers use -------------------------------------------------------------

struct FitScreen {
    const char* name;
    int width, height;  // the screen in pixels
    int logicalDpi;     // 144: the desktop scales by 1.5 (QT_FONT_DPI=144)
    double textScale;   // 1.5: only the text at 150 %, as the main window's fit tests imitate it
};

const FitScreen kFitScreens[] = {
    {"Laptop_1366x768_100", 1366, 768, 96, 1.0},
    {"FullHd_1920x1080_150", 1920, 1080, 144, 1.0},
    {"FullHd_1920x1080_text150", 1920, 1080, 96, 1.5},
};

class ServiceabilityWindowFitTest : private ScreenHolder,
                                    public ServiceabilityWindowTest,
                                    public ::testing::WithParamInterface<FitScreen> {
protected:
    ServiceabilityWindowFitTest()
        : ScreenHolder(GetParam().name, GetParam().width, GetParam().height, GetParam().logicalDpi) {}
    void SetUp() override {
        ServiceabilityWindowTest::SetUp();
        QFont font = QApplication::font();
        font.setPointSizeF(font.pointSizeF() * GetParam().textScale);
        QApplication::setFont(font);
    }
};

std::string FitName(const ::testing::TestParamInfo<FitScreen>& info) { return info.param.name; }
void PrintTo(const FitScreen& screen, std::ostream* out) { *out << screen.name; }

QRect In(const QWidget* widget, const QWidget* ancestor) {
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// The window's frame (title bar with its close box, borders) lies wholly in the work area of the
// main window's screen; the header's buttons, the ULS results column, the options with their
// buttons and the legends stand whole in the window, in the part of the view that shows, and
// cover one another nowhere. The wall picture is what gives way.
TEST_P(ServiceabilityWindowFitTest, WindowFitsTheScreenWithResultsOptionsAndButtonsWhole) {
    const double scale = GetParam().logicalDpi / 96.0;
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(),
              QSize(qRound(GetParam().width / scale), qRound(GetParam().height / scale)));
    Start("QX_04_Phreatic_Surface.qxs");
    form_->showMaximized();
    Drain();
    Run([&](Tfrm_ZMT& w) {
        const QRect area = PlacementArea(form_);
        const QMargins frame = ExpectedFrameMargins(&w);
        EXPECT_FALSE(frame.isNull()) << "the test platform frames its windows";
        const QRect outer(w.pos(), w.size().grownBy(frame));
        EXPECT_TRUE(area.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                                          << outer.height();
        EXPECT_GE(w.height(), ZmtClientHeight(0));  // the rule's height where the screen holds it

        // StrongFace with the diaphragms marked: both legends show in the option band.
        Tfrm_ZMT_Wall& view = View();
        view.RzPanel8Click();
        ASSERT_TRUE(StrongFaceOverride);
        DiaphragmOverride = true;
        view.FormShow();
        Drain();
        auto* viewport = view.findChild<QScrollArea*>(QStringLiteral("scroll"))->viewport();
        const QRect shown(viewport->mapTo(&w, QPoint(0, 0)), viewport->size());

        struct Part {
            const char* name;
            const QWidget* widget;
            bool inView;  // in the wall view: must lie in the part of it that shows
        };
        auto viewPart = [&](const char* name) { return Part{name, view.part<QWidget>(name), true}; };
        const Part parts[] = {
            {"print report", w.printReportButton(), false},
            {"run all standards", w.runAllStandardsButton(), false},
            {"ULS results", view.RzPanel3(), true},
            viewPart("RzPanel7"),      // User Defined
            viewPart("RzPanel8"),      // StrongFace
            viewPart("btn_inf"),       // what the options compute
            viewPart("RzBmpButton1"),  // wall setup
            viewPart("RzBitBtn1"),     // what the colours mean
            viewPart("lb_title_2"),
            viewPart("strong_title"),
            viewPart("RzLabel35"),
            viewPart("Diaphragm_Title"),
            viewPart("RzLabel36"),
        };
        std::vector<std::pair<const char*, QRect>> placed;
        for (const Part& p : parts) {
            SCOPED_TRACE(p.name);
            ASSERT_NE(p.widget, nullptr);
            EXPECT_TRUE(p.widget->isVisibleTo(&w));
            QRect r = In(p.widget, &w);
            // The column runs as high as the page's contents; its results and grids must show.
            if (p.widget == view.RzPanel3()) r.setHeight(p.widget->childrenRect().bottom() + 1);
            // A label's box may run on past its text: its text is what must stay clear.
            if (auto* l = qobject_cast<const QLabel*>(p.widget))
                r.setWidth(std::min(r.width(), l->fontMetrics().horizontalAdvance(l->text()) + 2));
            EXPECT_TRUE(w.rect().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            if (p.inView) {
                EXPECT_TRUE(shown.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            }
            if (auto* b = qobject_cast<const QAbstractButton*>(p.widget); b != nullptr && !b->text().isEmpty()) {
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()));
            }
            for (const auto& [other, rect] : placed) EXPECT_FALSE(r.intersects(rect)) << "covers " << other;
            placed.emplace_back(p.name, r);
        }
        // Every drawn row and its result stay left of the results column.
        const int column = In(view.RzPanel3(), &w).left();
        for (const RowLayout& row : view.rowLayouts()) {
            const QLabel* sf = view.part<QLabel>(Two("SF_", row.position).toLatin1().constData());
            const int textRight = In(sf, &w).left() + sf->fontMetrics().horizontalAdvance(sf->text());
            EXPECT_LT(textRight, column) << "row " << row.row;
        }
    });
    EXPECT_EQ(windows_, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ServiceabilityWindowFitTest, ::testing::ValuesIn(kFitScreens), FitName);

}  // namespace
}  // namespace quarn
