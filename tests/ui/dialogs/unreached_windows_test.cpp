// The windows no command shows: each still does what its buttons say.
#include "ui/dialogs/unreached_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

using namespace quarn;

namespace {

// Drives windows through their own buttons and menu actions and checks what is left behind:
// whether the window closed, which item is ticked, which numbers reached a callback. The fixture
// builds a QApplication for each test, and the windows are locals of the tests, so they are gone
// before TearDown destroys it. QApplication keeps a reference to the argument count, so these
// variables must outlive it.
int gArgc = 1;
char gArg0[] = "ui_tests";
char* gArgv[] = {gArg0, nullptr};

class UnreachedWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { app_ = std::make_unique<QApplication>(gArgc, gArgv); }
    void TearDown() override { app_.reset(); }
    std::unique_ptr<QApplication> app_;
};

}  // namespace

TEST_F(UnreachedWindowsTest, EachWarningButtonCloses) {
    for (int i = 0; i < 3; ++i) {
        WarningBox box;
        EXPECT_EQ(box.windowTitle(), QStringLiteral("ADVERTÊNCIA"));
        box.show();
        box.button(i)->click();
        EXPECT_FALSE(box.isVisible()) << i;
    }
}

TEST_F(UnreachedWindowsTest, TutorialLanguageItemsRunTheCommandAndTickOnlyThemselves) {
    TutorialPage page;
    std::vector<int> codes;
    page.SetLanguageCommand([&codes](int code) { codes.push_back(code); });
    page.TickOnly(page.english1());
    // Spanish hands on 4 and Portuguese 2, in the order triggered; the last one triggered keeps
    // the tick.
    page.spanish1()->trigger();
    page.portuguese1()->trigger();
    EXPECT_EQ(codes, (std::vector<int>{4, 2}));
    EXPECT_FALSE(page.english1()->isChecked());
    EXPECT_TRUE(page.portuguese1()->isChecked());
    EXPECT_FALSE(page.spanish1()->isChecked());
    page.show();
    page.nextButton()->click();
    EXPECT_FALSE(page.isVisible());
}

TEST_F(UnreachedWindowsTest, PixelsPerInchButtonHandsOnTheRoundedNumber) {
    PixelsPerInchWindow window;
    std::vector<int> set;
    window.SetPixelsPerInchSetter([&set](int ppi) { set.push_back(ppi); });
    // 119.5 arrives as 120, while "abc" and the empty text must not reach the setter: four clicks,
    // two calls.
    for (const char* text : {"119.5", "abc", "", "144"}) {
        window.field()->setText(QString::fromLatin1(text));
        window.setButton()->click();
    }
    EXPECT_EQ(set, (std::vector<int>{120, 144}));
}
