// The one-line text query.
#include "ui/common/message_dialogs.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include "dialog_test_support.h"

using namespace quarn;
using quarn::testing::Click;
using quarn::testing::DialogTest;

namespace {

// Plays the person's side of AskText. Each test stores a lambda in answer_ that finds the field by
// its object name "Edit", reads or changes its text and returns a modal result. AskText is then
// judged by its return value and by the string it takes in and may rewrite, and shown_ gives the
// captions of the dialog that was run. The lambda has to be in place before AskText is called,
// because the answer is given inside that call.
class AskTextTest : public DialogTest {
protected:
    QLineEdit* Edit(QDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("Edit")); }
};

}  // namespace

TEST_F(AskTextTest, OkReturnsTheEditedText) {
    QString seenText, seenPrompt;
    bool allSelected = false;
    answer_ = [&](QDialog& d) {
        // The starting state is copied out before setText replaces it, and the copies are compared
        // after AskText has returned.
        seenText = Edit(d)->text();
        allSelected = Edit(d)->selectedText() == seenText;
        seenPrompt = d.findChild<QLabel*>(QStringLiteral("Prompt"))->text();
        Edit(d)->setText(QStringLiteral("Wall B"));
        return Click(d, QStringLiteral("OK"));
    };
    QString value = QStringLiteral("Wall A");
    EXPECT_TRUE(AskText(QStringLiteral("Rename"), QStringLiteral("New name:"), value));
    EXPECT_EQ(value, QStringLiteral("Wall B"));
    EXPECT_EQ(seenText, QStringLiteral("Wall A"));
    EXPECT_TRUE(allSelected);
    EXPECT_EQ(seenPrompt, QStringLiteral("New name:"));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].title, QStringLiteral("Rename"));
    EXPECT_EQ(shown_[0].buttonCaptions, QStringList({"OK", "Cancel"}));
}

TEST_F(AskTextTest, CancelEscAndCloseBoxLeaveTheValueUnchanged) {
    // Each way ends the dialog by its own route and hands back the result that route left.
    const std::function<int(QDialog&)> ways[] = {
        [](QDialog& d) { return Click(d, QStringLiteral("Cancel")); },
        [](QDialog& d) {
            d.reject();  // what Esc does
            return d.result();
        },
        [](QDialog& d) {
            // QDialog turns a close into reject() only while it is visible, so the window is shown
            // first.
            d.show();
            d.close();
            return d.result();
        },
    };
    for (const auto& way : ways) {
        answer_ = [&](QDialog& d) {
            // The field is edited before every refusal, so a value still reading "kept" proves the
            // edit was dropped.
            Edit(d)->setText(QStringLiteral("changed"));
            return way(d);
        };
        QString value = QStringLiteral("kept");
        EXPECT_FALSE(AskText(QStringLiteral("c"), QStringLiteral("p"), value));
        EXPECT_EQ(value, QStringLiteral("kept"));
    }
}

TEST_F(AskTextTest, ALongValueShowsItsFirst255Characters) {
    QString seen;
    answer_ = [&](QDialog& d) {
        seen = Edit(d)->text();
        Edit(d)->setText(Edit(d)->text() + QStringLiteral("more"));  // the field takes no more
        return Click(d, QStringLiteral("OK"));
    };
    QString value = QString(300, QLatin1Char('x'));
    EXPECT_TRUE(AskText(QStringLiteral("c"), QStringLiteral("p"), value));
    EXPECT_EQ(seen, QString(255, QLatin1Char('x')));
    // OK writes the shortened text back: 300 characters go in and 255 come out, with "more"
    // refused by the full field.
    EXPECT_EQ(value.size(), 255);
}

TEST_F(AskTextTest, ButtonCaptionsFromTheSpanishCatalogue) {
    BindSpanish();
    answer_ = [](QDialog& d) { return Click(d, QStringLiteral("OK")); };
    // An empty value is accepted too: OK on it still returns true.
    QString value;
    EXPECT_TRUE(AskText(QStringLiteral("c"), QStringLiteral("p"), value));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].buttonCaptions, QStringList({"Aceptar", "Cancelar"}));
}
