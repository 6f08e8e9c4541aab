// The numeric field check of the data-entry dialogs: the field posts the check to its dialog
// when the focus leaves it, and the dialog checks when the event arrives.
#include "ui/numeric_fields.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "dialog_test_support.h"
#include "ui/message_dialogs.h"

using namespace quarn;
using quarn::testing::Click;
using quarn::testing::DialogTest;

namespace {

// A small data-entry dialog: two numeric fields, a text field, OK and Cancel. It counts the
// follow-ups that run after each check.
class SampleDialog : public EntryDialog {
public:
    SampleDialog() {
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        name = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        cancel = new QPushButton(QStringLiteral("Cancel"), this);
        first->setGeometry(10, 10, 100, 24);
        second->setGeometry(10, 40, 100, 24);
        name->setGeometry(10, 70, 100, 24);
        ok->setGeometry(10, 100, 60, 24);
        cancel->setGeometry(80, 100, 60, 24);
        resize(200, 140);
        AddNumericField(first);
        AddNumericField(second);
        SetCancelButton(cancel);
    }
    QLineEdit *first, *second, *name;
    QPushButton *ok, *cancel;
    int followUps = 0;
    int leftCount = 0;
    bool lastValid = true;

protected:
    void FieldLeft(QLineEdit*) override { ++leftCount; }
    void AfterFieldValidated(QLineEdit*, bool valid) override {
        ++followUps;
        lastValid = valid;
    }
};

class NumericFieldTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        answer_ = [](QDialog& d) { return Click(d, QStringLiteral("OK")); };
        dialog_ = std::make_unique<SampleDialog>();
        dialog_->show();
        QApplication::setActiveWindow(dialog_.get());
        Drain();
        ASSERT_TRUE(dialog_->isActiveWindow());
    }
    void TearDown() override {
        dialog_.reset();
        DialogTest::TearDown();
    }

    // Types text into the first field and moves the focus to `next`; then lets posted events run.
    void LeaveFirstWith(const QString& text, QWidget* next) {
        dialog_->first->setFocus();
        Drain();
        dialog_->first->setText(text);
        next->setFocus();
        Drain();
    }

    std::unique_ptr<SampleDialog> dialog_;
};

struct TextCase {
    const char* name;
    const char* text;
    bool valid;
};

const TextCase kTextCases[] = {
    {"Decimal", "1.5", true},
    {"Empty", "", true},
    {"Negative", "-2", true},
    {"Exponent", "3e4", true},
    {"Blanks around", " 2.5 ", true},
    {"Comma", "1,5", false},
    {"Letters", "abc", false},
    {"Two points", "1.2.3", false},
    {"Thousands", "1,000.5", false},
    {"Only blanks", "   ", false},
    {"Overflow", "1e999", false},
};

}  // namespace

TEST(NumericText, AcceptsEmptyAndProgramNumbersOnly) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidNumericText(QString::fromLatin1(c.text)), c.valid);
    }
}

TEST_F(NumericFieldTest, LeavingAFieldChecksItsText) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        shown_.clear();
        LeaveFirstWith(QString::fromLatin1(c.text), dialog_->second);
        if (c.valid) {
            EXPECT_TRUE(shown_.empty());
            EXPECT_TRUE(dialog_->second->hasFocus());
        } else {
            ASSERT_EQ(shown_.size(), 1u);
            EXPECT_EQ(shown_[0].message, QStringLiteral("Invalid numeric format"));
            EXPECT_EQ(shown_[0].title, QStringLiteral("Quarn test title"));  // a notice
            EXPECT_EQ(shown_[0].buttonNames, QStringList({"OK"}));
            EXPECT_TRUE(dialog_->first->hasFocus());  // the focus went back
        }
        EXPECT_EQ(dialog_->lastValid, c.valid);
        dialog_->first->clear();
    }
}

TEST_F(NumericFieldTest, TheNoticeFollowsTheLanguage) {
    BindSpanish();
    LeaveFirstWith(QStringLiteral("abc"), dialog_->second);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].message, QString::fromUtf8("Formato num\xC3\xA9rico no v\xC3\xA1lido"));
    EXPECT_EQ(shown_[0].buttonCaptions, QStringList({"Aceptar"}));
}

TEST_F(NumericFieldTest, TheCheckRunsAfterTheFocusHasMoved) {
    dialog_->first->setFocus();
    Drain();
    dialog_->first->setText(QStringLiteral("abc"));
    dialog_->second->setFocus();
    // Posted, not yet run: the focus is already on the next field and nothing was shown.
    EXPECT_EQ(dialog_->leftCount, 1);
    EXPECT_EQ(dialog_->followUps, 0);
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(dialog_->second->hasFocus());
    Drain();
    EXPECT_EQ(dialog_->followUps, 1);
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(dialog_->first->hasFocus());
}

TEST_F(NumericFieldTest, CancelWithTheFocusSkipsTheCheck) {
    LeaveFirstWith(QStringLiteral("letters"), dialog_->cancel);
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(dialog_->cancel->hasFocus());
    EXPECT_EQ(dialog_->followUps, 1);  // follow-ups still run
}

TEST_F(NumericFieldTest, ClickingCancelOnLettersClosesWithoutANotice) {
    dialog_->first->setFocus();
    Drain();
    dialog_->first->setText(QStringLiteral("letters"));
    // A click gives the button the focus first, then presses it.
    dialog_->cancel->setFocus(Qt::MouseFocusReason);
    QObject::connect(dialog_->cancel, &QPushButton::clicked, dialog_.get(), &QDialog::reject);
    Drain();
    dialog_->cancel->click();
    Drain();
    EXPECT_TRUE(shown_.empty());
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(NumericFieldTest, OtherButtonsDoNotSkipTheCheck) {
    LeaveFirstWith(QStringLiteral("1,5"), dialog_->ok);
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(dialog_->first->hasFocus());
}

TEST_F(NumericFieldTest, FieldsNotRegisteredAreNotChecked) {
    dialog_->name->setFocus();
    Drain();
    dialog_->leftCount = 0;
    dialog_->name->setText(QStringLiteral("Wall 1"));
    dialog_->first->setFocus();
    Drain();
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(dialog_->leftCount, 0);
}

TEST_F(NumericFieldTest, TwoBadFieldsDoNotHandTheNoticeBackAndForth) {
    // The second field got bad text while the person went through Cancel with the keyboard.
    dialog_->second->setFocus();
    Drain();
    dialog_->second->setText(QStringLiteral("xyz"));
    dialog_->cancel->setFocus();
    Drain();
    ASSERT_TRUE(shown_.empty());
    LeaveFirstWith(QStringLiteral("abc"), dialog_->second);
    Drain();
    EXPECT_EQ(shown_.size(), 1u);  // one notice, for the field that was left
    EXPECT_TRUE(dialog_->first->hasFocus());
}

TEST_F(NumericFieldTest, ACheckQueuedWhenTheDialogClosesShowsNothing) {
    dialog_->first->setFocus();
    Drain();
    dialog_->first->setText(QStringLiteral("abc"));
    dialog_->second->setFocus();  // posts the check
    dialog_->hide();
    Drain();
    EXPECT_TRUE(shown_.empty());
}

TEST_F(NumericFieldTest, ACheckQueuedForADeletedFieldIsDropped) {
    dialog_->first->setFocus();
    Drain();
    dialog_->first->setText(QStringLiteral("abc"));
    dialog_->second->setFocus();
    delete dialog_->first;
    dialog_->first = nullptr;
    Drain();
    EXPECT_TRUE(shown_.empty());
}

TEST_F(NumericFieldTest, ValidateFieldMessageNumber) {
    EXPECT_EQ(WM_VALIDATEFIELD, 0x0400 + 100);
}
