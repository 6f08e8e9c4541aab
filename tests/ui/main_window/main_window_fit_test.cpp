// The main window on the screens engineers use: it fits a 1366 × 768 laptop at 100 % and a
// 1920 × 1080 screen at 150 % text, in English and in Spanish, with every toolbar control and
// the units labels inside it; and the panels a Run shows (results, active thrust, legend, the
// collapse button) cover neither the zoom and pan buttons nor the wall; in the maximised window
// the program starts in, the whole wall is drawn where the view shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <optional>

#include "analysis_run_support.h"
#include "model/project.h"
#include "model/section_geometry.h"
#include "tests/support/offscreen_screen.h"
#include "tests/support/program_folder.h"
#include "tests/support/template_projects.h"
#include "ui/common/desktop_host.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/translate_form.h"
#include "ui/main_window/legend_panel.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_commands.h"
#include "ui/main_window/results_panel.h"
#include "ui/main_window/run_all_command.h"
#include "ui/section/section_helpers.h"
#include "ui/section_view/section_view.h"

namespace quarn {
namespace {

struct Screen {
    const char* name;
    int ppi;  // 144: text at 150 %
    int width;
    int height;
    bool spanish;
};

// What the window may take of the screen: all of its width, its height less a desktop panel
// (40 pixels) and the window's title bar (30).
constexpr int kPanelAndTitle = 70;

const Screen kScreens[] = {
    {"English_1366x768_100", 96, 1366, 768, false},
    {"Spanish_1366x768_100", 96, 1366, 768, true},
    {"English_1920x1080_150", 144, 1920, 1080, false},
    {"Spanish_1920x1080_150", 144, 1920, 1080, true},
};

class MainWindowFitTest : public testing::AnalysisRunTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        AnalysisRunTest::SetUp();
        InstallDesktopHostHooks();
        const int ppi = GetParam().ppi;
        SetPixelsPerInchSource([ppi] { return ppi; });
        // Text at 150 %, as QT_FONT_DPI=144 gives it on a real screen (the offscreen screen
        // does not read it): every font 1.5 times its size, pictures and fixed sizes as they
        // are.
        QFont font = QApplication::font();
        standardTextHeight_ = QFontMetrics(font).height();
        font.setPointSizeF(font.pointSizeF() * ppi / 96.0);
        QApplication::setFont(font);
    }
    void TearDown() override {
        form_.reset();
        SetPixelsPerInchSource({});
        testing::ForgetProgramFolder();
        ResetHostHooks();
        testing_support::FreshProject();
        AnalysisRunTest::TearDown();
    }

    /// The whole main window with the program's bindings, in the screen's language, shown at
    /// the size the screen leaves it.
    TForm1& Open() {
        EXPECT_NEAR(QFontMetrics(QApplication::font()).height(), standardTextHeight_ * GetParam().ppi / 96.0, 2.0);
        testing::MakeProgramFolder(QStringLiteral("fit"));
        form_ = std::make_unique<TForm1>();
        parts_ = BindMainWindowCommands(*form_, [](const QUrl&) { return true; });
        form_->show();
        Drain();
        if (GetParam().spanish) {
            BindSpanish();
            TranslateForm(form_.get());
        }
        form_->Tech1Click();  // "Technical": the widest unit name
        form_->showNormal();
        form_->resize(GetParam().width, GetParam().height - kPanelAndTitle);
        Drain();
        return *form_;
    }

    static QRect In(const QWidget* widget, const QWidget* ancestor) {
        return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
    }

    std::unique_ptr<TForm1> form_;
    MainWindowCommandParts parts_;
    int standardTextHeight_ = 0;
};

std::string Name(const ::testing::TestParamInfo<Screen>& info) { return info.param.name; }

TEST_P(MainWindowFitTest, WindowFitsTheScreenWithEveryToolbarControlInside) {
    TForm1& form = Open();
    const int width = GetParam().width;
    const int height = GetParam().height - kPanelAndTitle;
    const QSize least = form.minimumSizeHint().expandedTo(form.minimumSize());
    EXPECT_LE(least.width(), width);
    EXPECT_LE(least.height(), height);
    EXPECT_EQ(form.width(), width);  // not pushed wider by what it holds
    EXPECT_EQ(form.height(), height);

    const QRect window = form.rect();
    auto* toolbar = form.findChild<QWidget*>(QStringLiteral("RzPanel3"));
    auto* units = form.findChild<QLabel*>(QStringLiteral("RzLabel244"));
    auto* unitsCaption = form.findChild<QLabel*>(QStringLiteral("RzLabel245"));
    auto* logo = form.findChild<QLabel*>(QStringLiteral("img_LogoVENDRALONI_Head"));
    ASSERT_TRUE(toolbar && units && unitsCaption && logo);
    for (const QWidget* label : {static_cast<QWidget*>(units), static_cast<QWidget*>(unitsCaption), static_cast<QWidget*>(logo)}) {
        EXPECT_TRUE(label->isVisible()) << label->objectName().toStdString();
        EXPECT_TRUE(window.contains(In(label, &form))) << label->objectName().toStdString();
    }
    EXPECT_FALSE(In(units, &form).intersects(In(unitsCaption, &form)));

    // Every control of the band: inside the window, whole, and clear of the units labels.
    int controls = 0;
    for (const QWidget* control : toolbar->findChildren<QWidget*>()) {
        if (!control->isVisible() || control == units || control == unitsCaption) continue;
        if (qobject_cast<const QAbstractButton*>(control) == nullptr) continue;
        ++controls;
        const QRect r = In(control, &form);
        const std::string name = control->objectName().toStdString();
        EXPECT_TRUE(window.contains(r)) << name;
        EXPECT_GE(control->width(), control->minimumSizeHint().width()) << name;
        EXPECT_FALSE(r.intersects(In(unitsCaption, &form))) << name;
        EXPECT_FALSE(r.intersects(In(units, &form))) << name;
    }
    EXPECT_GE(controls, 15);  // 9 buttons, 2 modes, "Show Input", "View Results", 2 zooms

    // The section view, its scroll bars with it, and the status bar.
    EXPECT_TRUE(window.contains(In(form.sectionView(), &form)));
    EXPECT_TRUE(window.contains(In(form.statusBar(), &form)));
}

TEST_P(MainWindowFitTest, PanelsOfARunCoverNoButtonAndNotTheWall) {
    TForm1& form = Open();
    SectionView* view = form.sectionView();
    ASSERT_TRUE(testing_support::LoadTemplateProject(testing_support::TemplateNames[1]));
    ProjectUnchanged = true;
    view->RedrawSection();

    // What nothing may lie over: the collapse button and the zoom and pan buttons.
    auto controls = [&] {
        std::vector<const QWidget*> found{parts_.collapse};
        for (const QPushButton* b : view->navigationPanel()->findChildren<QPushButton*>())
            if (b->isVisible()) found.push_back(b);
        return found;
    };
    auto overlays = [&] {
        std::vector<const QWidget*> found;
        for (const QWidget* w : {static_cast<QWidget*>(form.rzpanel_SF()), static_cast<QWidget*>(form.rzpanel_AT()),
                                 static_cast<QWidget*>(parts_.legend)})
            if (w->isVisible()) found.push_back(w);
        return found;
    };
    // Before any run, in edit mode: the collapse button beside, not on, the pan buttons.
    view->setModeItem(0);
    view->RzRadioGroup2Click();
    Drain();
    ASSERT_TRUE(parts_.collapse->isVisible());
    ASSERT_EQ(controls().size(), 7u);
    for (const QWidget* b : controls()) {
        if (b != parts_.collapse) {
            EXPECT_FALSE(In(parts_.collapse, view).intersects(In(b, view)));
        }
    }

    RunAllCommand* run = form.runAllCommand();
    run->setRunPause([](int) {});
    run->setSolveProgressTiming([](int) {}, 0);
    run->setServiceabilityWindow([] {});
    form.findChild<QToolButton*>(QStringLiteral("rzbtn_calculate"))->click();
    ASSERT_EQ(LastRunEnd, RunEnd::Completed);
    Drain();

    for (int mode : {1, 0}) {  // the Run ends in render mode; then back to editing
        SCOPED_TRACE(mode == 0 ? "edit mode" : "render mode");
        view->setModeItem(mode);
        view->RzRadioGroup2Click();
        Drain();
        const std::vector<const QWidget*> shown = overlays();
        ASSERT_GE(shown.size(), 2u);  // the results and the active thrust at least
        for (const QWidget* panel : shown) {
            const QRect p = In(panel, view);
            EXPECT_TRUE(view->rect().contains(p)) << panel->objectName().toStdString();
            for (const QWidget* control : controls()) {
                if (control->isVisible()) {
                    EXPECT_FALSE(p.intersects(In(control, view)))
                        << panel->objectName().toStdString() << " over " << control->objectName().toStdString();
                }
            }
        }
        if (mode != 0) continue;

        // The wall as drawn: every block's corners, from the drawing's world to its pixels, on
        // the picture where the view shows it; the part inside the scroll area's window.
        QRect wall;
        for (int layer = 0; layer <= WallData.GabionLayerCount; ++layer)
            for (const Point& corner : LayerQuads[static_cast<size_t>(layer)]) {
                const QPoint at(WorldToPixelX(corner.x), WorldToPixelY(corner.y));
                wall |= QRect(view->image1()->mapTo(view, at), QSize(1, 1));
            }
        QWidget* viewport = view->image1()->parentWidget();
        const QRect shownWall = wall & In(viewport, view);
        ASSERT_FALSE(shownWall.isEmpty()) << "the wall is not in view";
        for (const QWidget* panel : shown)
            EXPECT_FALSE(In(panel, view).intersects(shownWall)) << panel->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MainWindowFitTest, ::testing::ValuesIn(kScreens), Name);

// The main window maximised, as the program always starts, on a screen whose work area less
// the title bar is what a real one leaves the window (the offscreen platform has no desktop
// panel and no title bar of its own).
class MaximisedMainWindowTest : public MainWindowFitTest {
protected:
    void SetUp() override {
        screen_.emplace(GetParam().name, GetParam().width, GetParam().height - kPanelAndTitle);
        MainWindowFitTest::SetUp();
    }
    void TearDown() override {
        MainWindowFitTest::TearDown();
        screen_.reset();
    }

    TForm1& OpenMaximised() {
        testing::MakeProgramFolder(QStringLiteral("fit"));
        form_ = std::make_unique<TForm1>();
        parts_ = BindMainWindowCommands(*form_, [](const QUrl&) { return true; });
        form_->showMaximized();
        Drain();
        if (GetParam().spanish) {
            BindSpanish();
            TranslateForm(form_.get());
        }
        return *form_;
    }

    /// The wall as drawn (every block's corners, from the drawing's world to its pixels) on
    /// the picture of the mode shown, in the view's coordinates.
    static QRect DrawnWall(SectionView* view) {
        const QLabel* picture = view->state().RenderMode ? view->imgRender() : view->image1();
        QRect wall;
        for (int layer = 0; layer <= WallData.GabionLayerCount; ++layer)
            for (const Point& corner : LayerQuads[static_cast<size_t>(layer)]) {
                const QPoint at(WorldToPixelX(corner.x), WorldToPixelY(corner.y));
                wall |= QRect(picture->mapTo(view, at), QSize(1, 1));
            }
        return wall;
    }

    /// The whole wall lies where the view shows the picture: inside the shown scroll area's
    /// window (no scroll bar over it, none needed) and right of the panels' strip.
    static void ExpectWholeWallInView(SectionView* view) {
        const QLabel* picture = view->state().RenderMode ? view->imgRender() : view->image1();
        const QWidget* viewport = picture->parentWidget();
        const auto* area = qobject_cast<const QScrollArea*>(viewport->parentWidget());
        ASSERT_NE(area, nullptr);
        const QRect shown(viewport->mapTo(view, QPoint(0, 0)), viewport->size());
        const QRect wall = DrawnWall(view);
        EXPECT_TRUE(shown.contains(wall)) << "wall (" << wall.left() << ", " << wall.top() << ") - (" << wall.right()
                                          << ", " << wall.bottom() << "), view's window (" << shown.left() << ", "
                                          << shown.top() << ") - (" << shown.right() << ", " << shown.bottom() << ")";
        EXPECT_GE(wall.left(), view->overlayStripWidth());
        // And the picture the wall is drawn on: nothing of it to scroll to.
        EXPECT_TRUE(shown.contains(QRect(picture->mapTo(view, QPoint(0, 0)), picture->size())))
            << "picture " << picture->width() << " x " << picture->height() << ", view's window " << shown.width()
            << " x " << shown.height();
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    }

    std::optional<testing::OffscreenScreen> screen_;
};

TEST_P(MaximisedMainWindowTest, TheWholeWallIsInViewAfterOpeningAndAfterARun) {
    TForm1& form = OpenMaximised();
    ASSERT_TRUE(form.isMaximized());
    SectionView* view = form.sectionView();
    ASSERT_TRUE(testing_support::LoadTemplateProject(testing_support::TemplateNames[1]));
    ProjectUnchanged = true;
    view->RedrawSection();
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode == 0 ? "opened, edit mode" : "opened, render mode");
        view->setModeItem(mode);
        view->RzRadioGroup2Click();
        Drain();
        ExpectWholeWallInView(view);
    }

    RunAllCommand* run = form.runAllCommand();
    run->setRunPause([](int) {});
    run->setSolveProgressTiming([](int) {}, 0);
    run->setServiceabilityWindow([] {});
    form.findChild<QToolButton*>(QStringLiteral("rzbtn_calculate"))->click();
    ASSERT_EQ(LastRunEnd, RunEnd::Completed);
    Drain();
    ASSERT_TRUE(form.rzpanel_SF()->isVisible());
    ASSERT_GT(view->overlayStripWidth(), 0);
    for (int mode : {1, 0}) {  // the Run ends in render mode; then back to editing
        SCOPED_TRACE(mode == 0 ? "after a Run, edit mode" : "after a Run, render mode");
        view->setModeItem(mode);
        view->RzRadioGroup2Click();
        Drain();
        ExpectWholeWallInView(view);
    }

    // The zoom and page-scale commands work from the fitted picture: it keeps its size, and
    // the wall is drawn 1.1 times (one zoom step) and then 1.5 times (150 %) as wide as
    // before, give or take a pixel of rounding at each edge.
    const QSize fitted = view->image1()->size();
    const double before = DrawnWall(view).width();
    view->Zoomin1Click();
    EXPECT_EQ(view->image1()->size(), fitted);
    EXPECT_NEAR(DrawnWall(view).width(), 1.1 * before, 2.0);
    view->Zoomout1Click();
    view->N1501Click();
    EXPECT_EQ(view->image1()->size(), fitted);
    EXPECT_NEAR(DrawnWall(view).width(), 1.5 * before, 2.0);
    view->N1001Click();
    EXPECT_NEAR(DrawnWall(view).width(), before, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Screens, MaximisedMainWindowTest, ::testing::ValuesIn(kScreens), Name);

}  // namespace
}  // namespace quarn
