// The product window follows the main window's language commands: it is on the list of windows
// a switch re-translates.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

#include "model/project.h"
#include "products/product_window.h"
#include "tests/support/program_folder.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/common/desktop_host.h"
#include "ui/common/dpi_rule.h"
#include "ui/main_window/language_commands.h"
#include "ui/main_window/main_window.h"

namespace quarn {
namespace {

class ProductWindowLanguageTest : public testing::DialogTest {
protected:
    // The product window is built after the main window has been shown and the language commands
    // bound. It has no parent, so a language switch cannot reach it as a child of the main window.
    void SetUp() override {
        DialogTest::SetUp();
        InstallDesktopHostHooks();
        SetPixelsPerInchSource([] { return 96; });
        LanguageCode = 0;
        testing::MakeProgramFolder(QStringLiteral("product_language"));
        form_ = std::make_unique<TForm1>();
        BindLanguageCommands(*form_);
        form_->show();
        Drain();
        window_ = std::make_unique<Tfrm_gabion_ZMT>(nullptr, nullptr, QStringLiteral(QUARN_BIN_DIR));
        shown_.clear();
    }
    void TearDown() override {
        // Taken down in the reverse order of creation: the product window goes while the main
        // window still exists.
        window_.reset();
        form_.reset();
        SetPixelsPerInchSource({});
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }
    // The label is used without a null check, so the name has to be an object name that exists in
    // the window.
    QString Label(const char* name) const { return window_->findChild<QLabel*>(QLatin1String(name))->text(); }
    QString Ok() const { return window_->findChild<QPushButton*>(QStringLiteral("RzBmpButton1"))->text(); }

    std::unique_ptr<TForm1> form_;
    std::unique_ptr<Tfrm_gabion_ZMT> window_;
};

TEST_F(ProductWindowLanguageTest, FollowsSpanishAndEnglish) {
    // No events are processed between the command and the checks, and the window has not been
    // shown yet: the texts must have changed by the time the command returns.
    form_->commands().Spanish1Click();
    EXPECT_EQ(LanguageCode, 4);
    EXPECT_EQ(Label("AmbientLabel"), QStringLiteral("Ambiente"));
    EXPECT_EQ(Label("OrderLabel"), QStringLiteral("Ordenar por:"));
    EXPECT_EQ(Ok(), QStringLiteral("Aceptar"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Producto"));  // the caption too

    // Under a real X server (xvfb-run with QT_QPA_PLATFORM=xcb) the whole screen is saved too.
    const bool realScreen = QGuiApplication::platformName() != QLatin1String("offscreen");
    window_->show();
    // A real X server maps and paints the window with some delay, so the picture waits 400 ms
    // there; offscreen there is nothing to wait for.
    QTest::qWait(realScreen ? 400 : 0);
    Drain();
    EXPECT_TRUE(window_->grab().save(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/language_product_spanish.png")));
    if (realScreen) {
        EXPECT_TRUE(window_->screen()->grabWindow(0).save(
            QStringLiteral(QUARN_TEST_OUTPUT_DIR "/language_screen_product_spanish.png")));
    }
    window_->hide();

    form_->commands().English1Click();
    EXPECT_EQ(Label("AmbientLabel"), QStringLiteral("Ambient"));
    EXPECT_EQ(Label("OrderLabel"), QStringLiteral("Order by:"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Product"));
    // Neither language switch may open a dialog.
    EXPECT_TRUE(shown_.empty());
}

}  // namespace
}  // namespace quarn
