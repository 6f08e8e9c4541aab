// The windows' own rescaling rule: the divisor of ComputeDpiScale, and the "Solving..." window
// at an injected screen ppi.
#include "ui/dpi_rule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>

#include <memory>

#include "ui/about_box.h"
#include "ui/progress_windows.h"
#include "ui/splash_window.h"

using namespace quarn;

namespace {

// Checks the rescaling rule twice over: first as plain arithmetic on a given ppi, then through
// real windows whose size is read straight after construction under an injected ppi source.
// QApplication keeps references to these arguments, so they are globals that outlive every
// instance the fixture makes.
int gArgc = 1;
char gArg0[] = "ui_tests";
char* gArgv[] = {gArg0, nullptr};

class DpiRuleTest : public ::testing::Test {
protected:
    void SetUp() override { app_ = std::make_unique<QApplication>(gArgc, gArgv); }
    void TearDown() override {
        // An empty source drops the injected ppi, so it cannot carry over into the next test.
        SetPixelsPerInchSource({});
        app_.reset();
    }
    std::unique_ptr<QApplication> app_;
};

}  // namespace

// Needs no QApplication, as the ppi is passed in. Only 108 lands on a half: rounding it up would
// give 113 and 122 + 7 = 129.
TEST(ComputeDpiScale, PercentAndDivisor) {
    struct Case {
        int ppi, percent, scale;
    };
    // percent = round(ppi·100/96), scale = round(ppi·percent/100) + 7, halves to even:
    // 120: 125, 150 + 7; 144: 150, 216 + 7; 192: 200, 384 + 7;
    // 108: 112.5 -> 112, 120.96 -> 121, + 7.
    const Case cases[] = {{120, 125, 157}, {144, 150, 223}, {192, 200, 391}, {108, 112, 128}};
    for (const Case& c : cases) {
        ComputeDpiScale(c.ppi);
        EXPECT_EQ(DpiPercent, c.percent) << c.ppi;
        EXPECT_EQ(DpiScale, c.scale) << c.ppi;
    }
}

TEST_F(DpiRuleTest, SolvingWindowShrinksAt120AndStaysAt96) {
    struct Case {
        const char* name;
        int ppi;
        int width, height;
        int titlePixels;
    };
    // 120 ppi: factor 120² / (96 · 157) = 0.95541; 444 -> 424.2 -> 424, 123 -> 117.5 -> 118,
    // the title's 16 px -> 15.3 -> 15.
    const Case cases[] = {{"96 ppi", 96, 444, 123, 16}, {"120 ppi", 120, 424, 118, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker that shows whether constructing the window computed the scale; it also clears
        // the previous case's value.
        DpiScale = -1;
        // Must precede the window's construction. The lambda holds its own copy of the ppi.
        SetPixelsPerInchSource([ppi = c.ppi] { return ppi; });
        SolveProgressWindow window;
        EXPECT_EQ(window.width(), c.width);
        EXPECT_EQ(window.height(), c.height);
        EXPECT_EQ(window.titleLabel()->font().pixelSize(), c.titlePixels);
        if (c.ppi == 96) EXPECT_EQ(DpiScale, -1);  // the rule does not even compute at 96
    }
}

TEST_F(DpiRuleTest, SplashAndAboutBoxFollowTheRule) {
    // 0.95541 of 686 × 399 is 655.4 × 381.2, of 737 × 545 is 704.1 × 520.7.
    SetPixelsPerInchSource([] { return 120; });
    SplashWindow splash([](int) {});
    EXPECT_EQ(splash.size(), QSize(655, 381));
    AboutBox about;
    // 520.7 becoming 521 shows rounding to nearest, where truncation would give 520.
    EXPECT_EQ(about.size(), QSize(704, 521));
}
