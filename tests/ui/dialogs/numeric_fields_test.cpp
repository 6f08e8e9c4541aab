// The numeric field check of the data-entry dialogs: the field posts the check to its dialog
// when the focus leaves it, and the dialog checks when the event arrives.
#include "ui/dialogs/numeric_fields.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <optional>

#include "dialog_test_support.h"
#include "model/numtext.h"
#include "ui/common/message_dialogs.h"

using namespace quarn;
using quarn::testing::Click;
using quarn::testing::DialogTest;

namespace {

// What the sample dialog's OK step stored; a field its OK does not convert stays unset.
struct Stored {
    std::optional<double> first, second;
    QString name;
};

// A small data-entry dialog: two numeric fields, a text field, OK (the default button) and
// Cancel. It counts the follow-ups that run after each check. Its OK step checks the fields,
// then converts them and stores the values, as every data-entry dialog's OK does.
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
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    }
    QLineEdit *first, *second, *name;
    QPushButton *ok, *cancel;
    int followUps = 0;
    int leftCount = 0;
    bool lastValid = true;
    // The fields this OK converts; empty: every registered field.
    QVector<QLineEdit*> okFields;
    std::optional<Stored> stored;

    void OkClick() {
        const bool checked = okFields.isEmpty() ? CheckNumericFields() : CheckNumericFields(okFields);
        if (!checked) return;
        Stored s;
        for (QLineEdit* field : okFields.isEmpty() ? numericFields() : okFields) {
            const double value = StrToReal(field->text().toStdString());
            (field == first ? s.first : s.second) = value;
        }
        s.name = name->text();
        stored = s;
        accept();
    }

protected:
    void FieldLeft(QLineEdit*) override { ++leftCount; }
    void AfterFieldValidated(QLineEdit*, bool valid) override {
        ++followUps;
        lastValid = valid;
    }
};

// A fixture with a freshly opened, active dialog of type D; notices are answered with OK.
template <class D>
class OpenDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        answer_ = [](QDialog& d) { return Click(d, QStringLiteral("OK")); };
        Open();
    }
    void TearDown() override {
        dialog_.reset();
        DialogTest::TearDown();
    }
    void Open() {
        dialog_ = std::make_unique<D>();
        dialog_->show();
        QApplication::setActiveWindow(dialog_.get());
        Drain();
        ASSERT_TRUE(dialog_->isActiveWindow());
    }

    std::unique_ptr<D> dialog_;
};

class NumericFieldTest : public OpenDialogTest<SampleDialog> {
protected:

    // Types text into the first field and moves the focus to `next`; then lets posted events run.
    void LeaveFirstWith(const QString& text, QWidget* next) {
        dialog_->first->setFocus();
        Drain();
        dialog_->first->setText(text);
        next->setFocus();
        Drain();
    }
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

// ---- the OK-time check ------------------------------------------------------------------------

namespace {

enum class Where { First, Second, Name, Closed };
enum class Press { Enter, MouseOnOk };

struct OkCase {
    const char* name;
    const char* first;
    const char* second;
    Where focus;             // the field that has the focus when the person presses
    Press press;             // Enter goes to that field; the mouse to the OK button
    bool okSkipsSecond;      // OK converts the first field only (as for a hidden field)
    int notices;
    Where focusAfter;        // Closed: the dialog closed as OK
    std::optional<double> storedFirst;
    std::optional<double> storedSecond;
};

const OkCase kOkCases[] = {
    {"EnterWithLettersInTheFirst", "abc", "2", Where::First, Press::Enter, false, 1, Where::First, {}, {}},
    {"EnterWithACommaInTheSecond", "1", "1,5", Where::First, Press::Enter, false, 1, Where::Second, {}, {}},
    {"EnterWithDecimalAndEmpty", "1.5", "", Where::Second, Press::Enter, false, 0, Where::Closed, 1.5,
     EmptyValue},
    // Enter in the text field, so no field was left before the check.
    {"BadTextInBothGoesToTheFirstRegistered", "abc", "1,5", Where::Name, Press::Enter, false, 1, Where::First,
     {}, {}},
    // The press queues the first field's own check; the notice's loop must not run it too.
    {"MouseClickOnOkWithLetters", "abc", "2", Where::First, Press::MouseOnOk, false, 1, Where::First, {}, {}},
    {"MouseClickOnOkWithNumbers", "3", "-4", Where::First, Press::MouseOnOk, false, 0, Where::Closed, 3.0,
     -4.0},
    {"FieldLeftOutOfTheListIsNotChecked", "2", "abc", Where::Second, Press::Enter, true, 0, Where::Closed, 2.0,
     {}},
};

class OkCheckTest : public NumericFieldTest {
protected:
    void SetUp() override {
        NumericFieldTest::SetUp();
        // Each notice is answered as exec() would run it: shown and active, pending events
        // run (a queued field check among them), then OK, and the entry dialog is active again.
        answer_ = [this](QDialog& notice) {
            notice.show();
            QApplication::setActiveWindow(&notice);
            Drain();
            const int result = Click(notice, QStringLiteral("OK"));
            QApplication::setActiveWindow(dialog_.get());
            Drain();
            return result;
        };
    }

    // A freshly opened sample dialog with the focus on `where`.
    void Reopen(Where where) {
        Open();
        Field(where)->setFocus();
        Drain();
    }

    QLineEdit* Field(Where where) const {
        switch (where) {
        case Where::First: return dialog_->first;
        case Where::Second: return dialog_->second;
        case Where::Name: return dialog_->name;
        case Where::Closed: break;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(OkCheckTest, OkChecksTheFieldsBeforeStoringAnything) {
    for (const OkCase& c : kOkCases) {
        SCOPED_TRACE(c.name);
        Reopen(c.focus);
        if (c.okSkipsSecond) dialog_->okFields = {dialog_->first};
        dialog_->first->setText(QString::fromLatin1(c.first));
        dialog_->second->setText(QString::fromLatin1(c.second));
        dialog_->name->setText(QStringLiteral("Wall 1"));
        shown_.clear();

        if (c.press == Press::Enter)
            QTest::keyClick(Field(c.focus), Qt::Key_Return);
        else
            QTest::mouseClick(dialog_->ok, Qt::LeftButton);
        Drain();

        ASSERT_EQ(static_cast<int>(shown_.size()), c.notices);
        for (const auto& notice : shown_) {
            EXPECT_EQ(notice.message, QStringLiteral("Invalid numeric format"));
            EXPECT_EQ(notice.title, QStringLiteral("Quarn test title"));
            EXPECT_EQ(notice.buttonNames, QStringList({"OK"}));
        }
        if (c.focusAfter == Where::Closed) {
            EXPECT_FALSE(dialog_->isVisible());
            EXPECT_EQ(dialog_->result(), QDialog::Accepted);
            ASSERT_TRUE(dialog_->stored.has_value());
            EXPECT_EQ(dialog_->stored->first, c.storedFirst);
            EXPECT_EQ(dialog_->stored->second, c.storedSecond);
            EXPECT_EQ(dialog_->stored->name, QStringLiteral("Wall 1"));
        } else {
            EXPECT_TRUE(dialog_->isVisible());
            EXPECT_TRUE(Field(c.focusAfter)->hasFocus());
            EXPECT_FALSE(dialog_->stored.has_value());
        }
    }
}

TEST_F(NumericFieldTest, OkChecksInTheOrderTheFieldsWereRegistered) {
    // Registered second above, first below: the order of registration decides, not the places.
    class Reversed : public EntryDialog {
    public:
        Reversed() {
            upper = new QLineEdit(this);
            lower = new QLineEdit(this);
            upper->setGeometry(10, 10, 100, 24);
            lower->setGeometry(10, 40, 100, 24);
            AddNumericField(lower);
            AddNumericField(upper);
            AddNumericField(lower);  // again: keeps its first place
        }
        QLineEdit *upper, *lower;
    } dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    Drain();
    EXPECT_EQ(dialog.numericFields(), QVector<QLineEdit*>({dialog.lower, dialog.upper}));
    dialog.upper->setText(QStringLiteral("x"));
    dialog.lower->setText(QStringLiteral("y"));
    EXPECT_FALSE(dialog.CheckNumericFields());
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(dialog.lower->hasFocus());
    // The list overload checks what it is given.
    shown_.clear();
    EXPECT_FALSE(dialog.CheckNumericFields({dialog.upper}));
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(dialog.upper->hasFocus());
    dialog.upper->clear();
    dialog.lower->setText(QStringLiteral("0.25"));
    shown_.clear();
    EXPECT_TRUE(dialog.CheckNumericFields());
    EXPECT_TRUE(shown_.empty());
}

// ---- fields on tab pages ----------------------------------------------------------------------

namespace {

// Two tab pages with one numeric field each.
class TabbedDialog : public EntryDialog {
public:
    TabbedDialog() {
        tabs = new QTabWidget(this);
        tabs->setGeometry(0, 0, 240, 120);
        auto* page1 = new QWidget;
        auto* page2 = new QWidget;
        onPage1 = new QLineEdit(page1);
        onPage2 = new QLineEdit(page2);
        onPage1->setGeometry(10, 10, 100, 24);
        onPage2->setGeometry(10, 10, 100, 24);
        tabs->addTab(page1, QStringLiteral("One"));
        tabs->addTab(page2, QStringLiteral("Two"));
        resize(240, 160);
        AddNumericField(onPage1);
        AddNumericField(onPage2);
    }
    QTabWidget* tabs;
    QLineEdit *onPage1, *onPage2;
    int leftCount = 0;

protected:
    void FieldLeft(QLineEdit*) override { ++leftCount; }
};

using TabbedFieldTest = OpenDialogTest<TabbedDialog>;

}  // namespace

TEST_F(TabbedFieldTest, TheOkCheckBringsTheFieldsPageForward) {
    dialog_->onPage1->setFocus();
    Drain();
    dialog_->onPage2->setText(QStringLiteral("abc"));
    ASSERT_EQ(dialog_->tabs->currentIndex(), 0);
    EXPECT_FALSE(dialog_->CheckNumericFields());
    Drain();
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_EQ(dialog_->tabs->currentIndex(), 1);
    EXPECT_TRUE(dialog_->onPage2->hasFocus());
    // Turning the page took the focus off the first page's field; the person did not leave it.
    EXPECT_EQ(dialog_->leftCount, 0);
}

TEST_F(TabbedFieldTest, TwoBadFieldsOnTwoPagesDoNotHandTheNoticeBackAndForth) {
    dialog_->tabs->setCurrentIndex(1);
    dialog_->onPage2->setFocus();
    Drain();
    dialog_->onPage1->setText(QStringLiteral("abc"));
    dialog_->onPage2->setText(QStringLiteral("xyz"));
    // Turning to the first page moves the focus onto its bad field and queues the check of
    // the second page's field; that check turns the page back.
    dialog_->tabs->setCurrentIndex(0);
    ASSERT_TRUE(dialog_->onPage1->hasFocus());
    Drain();
    Drain();
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_EQ(dialog_->tabs->currentIndex(), 1);
    EXPECT_TRUE(dialog_->onPage2->hasFocus());
}
