// The windows' own rescaling rule: the divisor of ComputeDpiScale, and the "Solving..." window
// at an injected screen ppi.
#include "ui/common/dpi_rule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>

#include <cmath>
#include <functional>
#include <memory>

#include "ui/common/progress_windows.h"
#include "ui/common/splash_window.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/analysis_information_boxes.h"
#include "ui/dialogs/analysis_options_dialog.h"
#include "ui/dialogs/eurocode_window.h"
#include "ui/dialogs/field_information_boxes.h"
#include "ui/dialogs/load_dialogs.h"
#include "ui/dialogs/search_dialogs.h"
#include "ui/dialogs/soil_dialogs.h"
#include "ui/dialogs/wall_layer_dialogs.h"
#include "ui/dialogs/wall_setup_dialog.h"

using namespace quarn;

namespace {

int gArgc = 1;
char gArg0[] = "ui_tests";
char* gArgv[] = {gArg0, nullptr};

class DpiRuleTest : public ::testing::Test {
protected:
    void SetUp() override { app_ = std::make_unique<QApplication>(gArgc, gArgv); }
    void TearDown() override {
        SetPixelsPerInchSource({});
        app_.reset();
    }
    std::unique_ptr<QApplication> app_;
};

}  // namespace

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
        DpiScale = -1;
        SetPixelsPerInchSource([ppi = c.ppi] { return ppi; });
        SolveProgressWindow window;
        EXPECT_EQ(window.width(), c.width);
        EXPECT_EQ(window.height(), c.height);
        EXPECT_EQ(window.titleLabel()->font().pixelSize(), c.titlePixels);
        if (c.ppi == 96) {
            EXPECT_EQ(DpiScale, -1);  // the rule does not even compute at 96
        }
    }
}

TEST_F(DpiRuleTest, SplashAndAboutBoxFollowTheRule) {
    // 0.95541 of 686 × 399 is 655.4 × 381.2, of 737 × 545 is 704.1 × 520.7.
    SetPixelsPerInchSource([] { return 120; });
    SplashWindow splash([](int) {});
    EXPECT_EQ(splash.size(), QSize(655, 381));
    AboutBox about;
    EXPECT_EQ(about.size(), QSize(704, 521));
}


template <class Window>
std::unique_ptr<QDialog> Make() {
    return std::make_unique<Window>();
}

TEST_F(DpiRuleTest, EveryDialogTheRuleNamesFollowsItAndKeepsItsLaidOutSize) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    // The desktop's dialogs and information boxes among the windows that follow the rule (the
    // main window, start page, splash, about and "Solving..." windows and the product windows
    // are checked with their own tests).
    const Case cases[] = {
        {"Toverstdata", Make<Toverstdata>},
        {"TFormwsetup", Make<TFormwsetup>},
        {"TFormwdim", Make<TFormwdim>},
        {"Tfrm_layer_altura_fixa", Make<Tfrm_layer_altura_fixa>},
        {"Tfrm_wallsetup_inf", Make<Tfrm_wallsetup_inf>},
        {"Tbksetupform", Make<Tbksetupform>},
        {"Tfrm_bksetup_inf", Make<Tfrm_bksetup_inf>},
        {"TSoilLayerForm", Make<TSoilLayerForm>},
        {"Tfrm_bk2setup_inf", Make<Tfrm_bk2setup_inf>},
        {"TPhreaticForm", Make<TPhreaticForm>},
        {"Tfrm_phsetup_inf", Make<Tfrm_phsetup_inf>},
        {"Tfoundationform", Make<Tfoundationform>},
        {"Tfrm_fndsetup_inf", Make<Tfrm_fndsetup_inf>},
        {"Tbkloadsform", Make<Tbkloadsform>},
        {"Tfrm_bkloads_inf", Make<Tfrm_bkloads_inf>},
        {"Twloadsform", Make<Twloadsform>},
        {"Tfrm_wloads_inf", Make<Tfrm_wloads_inf>},
        {"Tseismicform", Make<Tseismicform>},
        {"Tfrm_seismic_inf", Make<Tfrm_seismic_inf>},
        {"Toptform", Make<Toptform>},
        {"Tfrm_pasthrust_inf", Make<Tfrm_pasthrust_inf>},
        {"Tfrm_tensioncrack_inf", Make<Tfrm_tensioncrack_inf>},
        {"Tfrm_EUROCODE", Make<Tfrm_EUROCODE>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPixelsPerInchSource([] { return 96; });
        const std::unique_ptr<QDialog> at96 = c.make();
        at96->show();
        const QSize size96 = at96->size();
        at96->hide();

        DpiScale = -1;
        SetPixelsPerInchSource([] { return 120; });
        const std::unique_ptr<QDialog> at120 = c.make();
        EXPECT_EQ(DpiScale, 157) << "the rule did not run";
        at120->show();
        // The factor 0.95541 shrinks; a laid-out dialog must not come up at the platform's
        // default 640 x 480 scaled instead of the size its layout gives it.
        EXPECT_LE(at120->width(), size96.width());
        EXPECT_LE(at120->height(), size96.height());
        at120->hide();
    }
}

TEST_F(DpiRuleTest, OverallStabilityDataIsScaledFromItsLaidOutWidth) {
    SetPixelsPerInchSource([] { return 96; });
    Toverstdata at96;
    at96.show();
    const int width96 = at96.width();
    SetPixelsPerInchSource([] { return 120; });
    Toverstdata at120;
    at120.show();
    // 120² / (96 · 157) = 14400 / 15072 of the width its layout gives it at 96 ppi (300 px with
    // the fonts here: 286.6, so 287), not of the 640 px default.
    EXPECT_EQ(at120.width(), static_cast<int>(std::lround(width96 * 14400.0 / 15072.0)));
}
