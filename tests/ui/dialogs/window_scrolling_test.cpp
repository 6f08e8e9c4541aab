// Windows built at fixed sizes on a screen smaller than they are: a 1366 x 768 laptop at 150 %
// text gives 910 x 512 logical pixels, less a desktop panel. The window is capped to the work
// area, its content scrolls, and every button can be scrolled into view and reached.
#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "file_commands_support.h"
#include "tests/support/offscreen_screen.h"
#include "ui/common/window_placement.h"
#include "ui/dialogs/about_box.h"
#include "ui/main_window/start_page.h"

namespace quarn {
namespace {

constexpr int kScreenWidth = 910;
constexpr int kScreenHeight = 512 - 32;  // the desktop panel's share

// The window wholly inside the work area; its content (at its full, fixed size) in a scroll
// area that lets every button be scrolled wholly into the window.
void ExpectScrollsWithinTheScreen(QWidget& window, QSize fullSize) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame(window.pos(), window.size().grownBy(ExpectedFrameMargins(&window)));
    EXPECT_TRUE(area.contains(frame)) << frame.width() << " x " << frame.height() << " at (" << frame.x() << ", "
                                      << frame.y() << ")";
    auto* scroll = window.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(scroll, nullptr) << "the content does not scroll";
    EXPECT_EQ(scroll->widget()->size(), fullSize);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    int buttons = 0;
    for (QAbstractButton* button : scroll->widget()->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(scroll->widget()) || button->window() != &window) continue;
        ++buttons;
        scroll->ensureWidgetVisible(button, 0, 0);
        const QRect at(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(at)) << button->objectName().toStdString();
    }
    EXPECT_GT(buttons, 0);
}

class SmallScreenTest : public testing::FileCommandsTest {
private:
    testing::OffscreenScreen screen_{"laptop_150", kScreenWidth, kScreenHeight};  // before the QApplication
};

TEST_F(SmallScreenTest, TheStartPageScrollsAndKeepsEveryButtonInReach) {
    form_->showMaximized();
    Drain();
    bool shown = false;
    Script({{QString(), [&](Tfrm_Begin& page) {
                 page.show();
                 Drain();
                 shown = true;
                 ExpectScrollsWithinTheScreen(page, QSize(910, 500));
                 page.hide();
             }}});
    files_->frm_Begin()->ShowModal();
    EXPECT_TRUE(shown) << "the start page did not open";
    // Shown again, it keeps one scroll area and its cap.
    Script({{QString(), [&](Tfrm_Begin& page) {
                 page.show();
                 Drain();
                 EXPECT_EQ(page.findChildren<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
                 ExpectScrollsWithinTheScreen(page, QSize(910, 500));
                 page.hide();
             }}});
    files_->frm_Begin()->ShowModal();
}

TEST_F(SmallScreenTest, TheAboutBoxScrollsAndItsOkStaysInReach) {
    form_->showMaximized();
    Drain();
    AboutBox about(form_.get());
    const QSize full = about.size();
    ASSERT_GT(full.height(), kScreenHeight);
    about.show();
    Drain();
    ExpectScrollsWithinTheScreen(about, full);
}

}  // namespace
}  // namespace quarn
