// The desktop's host hooks: model notices and questions reach the person through the
// program's message dialogs.
#include "ui/common/desktop_host.h"

#include <gtest/gtest.h>

#include "dialog_test_support.h"

using namespace quarn;
using quarn::testing::Click;
using quarn::testing::DialogTest;

namespace {

// Calls the host functions as the model does and checks which message dialog reaches the person.
// SetUp puts in the desktop hooks after the base fixture is ready, so HostNotify, HostAsk,
// HostBeep and HostProcessEvents run through them. A test sets answer_ first, makes the call, then
// reads the record of the dialog in shown_ and, for questions, the answer the modal result was
// turned into.
class DesktopHostTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        InstallDesktopHostHooks();
    }
};

}  // namespace

TEST_F(DesktopHostTest, NoticesUseTheDialogOfTheirIcon) {
    struct Case {
        MessageIcon icon;
        const char* title;
        bool image;
    };
    // The icon alone picks the caption and the image; with None the dialog falls back to the
    // application title and has no image.
    const Case cases[] = {{MessageIcon::Information, "Information", true},
                          {MessageIcon::Warning, "Warning", true},
                          {MessageIcon::Error, "Error", true},
                          {MessageIcon::Question, "Confirm", true},
                          {MessageIcon::None, "Quarn test title", false}};
    answer_ = [](QDialog& d) { return Click(d, QStringLiteral("OK")); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // shown_ grows with every dialog, so it is emptied to make index 0 this row's dialog.
        shown_.clear();
        HostNotify("Model says hello", c.icon);
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(shown_[0].hasImage, c.image);
        EXPECT_EQ(shown_[0].message, QStringLiteral("Model says hello"));
        EXPECT_EQ(shown_[0].buttonNames, QStringList({"OK"}));
    }
}

TEST_F(DesktopHostTest, QuestionsOfferTheirButtonsAndMapTheAnswer) {
    struct Case {
        const char* name;
        MessageButtons buttons;
        QStringList offered;
        const char* press;  // a button name, or "" for the close box
        MessageAnswer answer;
    };
    // Closing the window counts as Cancel where the set offers Cancel, and as No for YesNo, which
    // has no Cancel to map to.
    const Case cases[] = {
        {"Yes", MessageButtons::YesNo, {"Yes", "No"}, "Yes", MessageAnswer::Yes},
        {"No", MessageButtons::YesNo, {"Yes", "No"}, "No", MessageAnswer::No},
        {"YesNo closed", MessageButtons::YesNo, {"Yes", "No"}, "", MessageAnswer::No},
        {"Cancel", MessageButtons::YesNoCancel, {"Yes", "No", "Cancel"}, "Cancel", MessageAnswer::Cancel},
        {"YesNoCancel closed", MessageButtons::YesNoCancel, {"Yes", "No", "Cancel"}, "", MessageAnswer::Cancel},
        {"Ok", MessageButtons::OkCancel, {"OK", "Cancel"}, "OK", MessageAnswer::Ok},
        {"OkCancel closed", MessageButtons::OkCancel, {"OK", "Cancel"}, "", MessageAnswer::Cancel},
        {"Ok only", MessageButtons::Ok, {"OK"}, "OK", MessageAnswer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown_.clear();
        const QString press = QString::fromLatin1(c.press);
        answer_ = [&](QDialog& d) {
            if (press.isEmpty()) {
                d.close();
                // done() sets the result itself, so the row does not depend on whether the window
                // was visible when close() ran.
                d.done(kResultCancel);  // what the close box does on a shown window
                return d.result();
            }
            return Click(d, press);
        };
        // The lambda holds press by reference; that is enough because HostAsk returns only after
        // the answer, within the same turn of the loop.
        EXPECT_EQ(HostAsk("Abort calculation?", MessageIcon::Question, c.buttons), c.answer);
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].buttonNames, c.offered);
        EXPECT_EQ(shown_[0].title, QStringLiteral("Confirm"));
    }
}

TEST_F(DesktopHostTest, QuestionCaptionsFollowTheLanguage) {
    BindSpanish();
    // The button is found by its name "Yes", which stays the same while its caption becomes
    // Spanish.
    answer_ = [](QDialog& d) { return Click(d, QStringLiteral("Yes")); };
    // A question may carry another icon than Question; the caption then follows that icon, here
    // Information.
    EXPECT_EQ(HostAsk("?", MessageIcon::Information, MessageButtons::YesNo), MessageAnswer::Yes);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].title, QString::fromUtf8("Informaci\xC3\xB3n"));
    EXPECT_EQ(shown_[0].buttonCaptions, QStringList({QString::fromUtf8("&S\xC3\xAD"), "&No"}));
}

TEST_F(DesktopHostTest, BeepAndEventProcessingDoNotShowAnything) {
    HostBeep();
    HostProcessEvents();
    EXPECT_TRUE(shown_.empty());
}
