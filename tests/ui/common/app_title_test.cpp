// The application title: a value of the program's own, the caption of notices and of the
// plain box, changed by the about box's showing step.
#include "ui/common/app_title.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "dialog_test_support.h"
#include "ui/common/desktop_host.h"
#include "ui/common/message_dialogs.h"
#include "ui/dialogs/about_box.h"

using namespace quarn;
using quarn::testing::Click;
using quarn::testing::DialogTest;

namespace {

class AppTitleTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        answer_ = [](QDialog& d) { return Click(d, QStringLiteral("OK")); };
    }
};

}  // namespace

TEST_F(AppTitleTest, SettingTheTitleLeavesTheDisplayNameAsItWas) {
    const QString before = QGuiApplication::applicationDisplayName();
    SetApplicationTitle(QString::fromUtf8(kApplicationTitle));
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("QUARN WIN"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), before);
}

TEST_F(AppTitleTest, NoticeCaptionBeforeAndAfterTheAboutBoxShowingStep) {
    // What the start-up sets before any window is shown.
    SetApplicationTitle(QString::fromUtf8(kStartupApplicationTitle));
    ShowNotice(QStringLiteral("Saved."));
    AboutBox about;
    about.FormShow();  // the main window's first showing runs this step
    ShowNotice(QStringLiteral("Saved."));
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].title, QStringLiteral("QUARN WIN 3.0"));
    EXPECT_EQ(shown_[1].title, QStringLiteral("QUARN WIN"));
}

TEST_F(AppTitleTest, ThePlainBoxHasTheTitleAndOneOkButton) {
    InstallDesktopHostHooks();
    SetApplicationTitle(QString::fromUtf8(kApplicationTitle));
    HostNotify("The file was written.", MessageIcon::None);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].title, QStringLiteral("QUARN WIN"));
    EXPECT_EQ(shown_[0].buttonNames, QStringList({"OK"}));
    EXPECT_FALSE(shown_[0].hasImage);
}
