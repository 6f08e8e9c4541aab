// The backfill setup, soil layer and phreatic surface dialogs through their menu commands and
// the dialog runner: each dialog is shown offscreen, typed into and closed as a person would.
#include "ui/dialogs/soil_dialogs.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <ostream>
#include <string>

#include "input_commands_fixture.h"
#include "model/units.h"
#include "model/catalogue.h"
#include "model/layer_edits.h"
#include "ui/dialogs/field_information_boxes.h"
#include "ui/common/translated_windows.h"

namespace quarn {
namespace {

using testing::Click;
using testing::InputCommandsTest;
using Command = void (InputCommands::*)();

// Null when the dialog has no child of that type and name.
QLineEdit* EditIn(QDialog& d, const QString& name) { return d.findChild<QLineEdit*>(name); }
QLabel* LabelIn(QWidget& d, const QString& name) { return d.findChild<QLabel*>(name); }

/// Puts text into a field, gives it the focus and presses Enter there: the default button is
/// pressed without the focus ever leaving the field.
void EnterIn(QDialog& d, const QString& field, const QString& text) {
    QLineEdit* edit = EditIn(d, field);
    ASSERT_NE(edit, nullptr) << field.toStdString();
    edit->setText(text);
    edit->setFocus();
    // QLineEdit leaves Return unaccepted after its own handling, so the event travels up to the
    // dialog, which presses its default button. sendEvent delivers it synchronously, before the
    // next line runs.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    // A handler may post events that post others in turn; a few bounded rounds deliver them
    // without the risk of waiting forever.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

/// Every value of the three records these dialogs write, as text, to see that none changed.
std::string RecordsText() {
    // The separator keeps neighbouring values apart: without it 1 then 23 would read the same as
    // 12 then 3. The layers enter as counts, which is where an added layer shows.
    std::string out;
    auto add = [&out](double v) { out += RealToStr(v) + "|"; };
    const BackfillRecord& b = BackfillData;
    for (double v : {b.slope1, b.length1, b.slope2, b.unitWeight, b.friction, b.cohesion}) add(v);
    out += std::to_string(b.BackfillLayerCount) + "|";
    const WaterRecord& w = WaterData;
    for (double v : {w.reserved, w.initialHeight, w.slope1, w.length1, w.slope2, w.length2}) add(v);
    out += std::to_string(FoundationData.FoundationLayerCount);
    return out;
}

// ---- The Part's edge cases --------------------------------------------------------------------------

struct EdgeCase {
    // A case runs in the order of its fields: before, command, shown while the dialog is up, then
    // after. before may be null; after is called without a check, so each case has to supply it.
    const char* name;
    std::function<void()> before;         // model set-up
    Command command;
    const char* dialog;
    std::function<void(QDialog&)> shown;  // checks and typing while the dialog is open
    std::function<void()> after;          // checks on the model after OK
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class SoilDialogEdgeTest : public InputCommandsTest, public ::testing::WithParamInterface<EdgeCase> {};

// Runs one case through its menu command. The command is a member pointer, so one body serves all
// the dialogs, and a case that raises any notice fails even if the stored values are right.
TEST_P(SoilDialogEdgeTest, ShownAndStored) {
    const EdgeCase& c = GetParam();
    if (c.before) c.before();
    steps_[QString::fromLatin1(c.dialog)] = Fill(c.shown);
    (commands_.get()->*c.command)();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(';').toStdString();
    c.after();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoilDialogEdgeTest,
    ::testing::Values(
        EdgeCase{"BackfillEmptyFirstLengthKeepsTheSecondSlope",
                 [] {
                     // An empty first length disables the second slope, but its value must
                     // survive: 7.0 is shown as "7.00" in the disabled field and is still 7.0
                     // after OK.
                     BackfillData.length1 = EmptyValue;
                     BackfillData.slope2 = 7.0;
                 },
                 &InputCommands::Topsurface1Click, "bksetupform",
                 [](QDialog& d) {
                     auto& f = static_cast<Tbksetupform&>(d);
                     EXPECT_FALSE(f.Edit(3)->isEnabled());
                     EXPECT_FALSE(f.Label3()->isEnabled());
                     EXPECT_EQ(f.Edit(3)->text(), QStringLiteral("7.00"));
                 },
                 [] { EXPECT_EQ(BackfillData.slope2, 7.0); }},
        EdgeCase{"BackfillTypedLengthEnablesTheSecondSlope", [] { BackfillData.length1 = EmptyValue; },
                 &InputCommands::Topsurface1Click, "bksetupform",
                 [](QDialog& d) {
                     auto& f = static_cast<Tbksetupform&>(d);
                     // The next lines expect the second slope to be enabled at once, with no focus
                     // change between, so the dialog has to react to the text changing and not to
                     // the field being left.
                     f.Edit(2)->setText(QStringLiteral("4"));
                     EXPECT_TRUE(f.Edit(3)->isEnabled());
                     EXPECT_TRUE(f.Label3()->isEnabled());
                     f.Edit(3)->setText(QStringLiteral("10"));
                 },
                 [] {
                     // Both values are stored in one pass: the length that unlocked the field and
                     // the slope typed after it.
                     EXPECT_EQ(BackfillData.length1, 4.0);
                     EXPECT_EQ(BackfillData.slope2, 10.0);
                 }},
        EdgeCase{"SoilLayerEmptySlopeStoresZero", nullptr, &InputCommands::Addlayer2Click, "SoilLayerForm",
                 [](QDialog& d) {
                     // The initial height is required, so it gets a value here; otherwise OK would
                     // be refused before the empty slope could be stored.
                     EditIn(d, "Edit1")->setText(QStringLiteral("1.2"));
                     EditIn(d, "Edit2")->clear();
                 },
                 [] {
                     // Stops the case before it reads a layer that was not added. Layers are
                     // numbered from 1, so the first one is SoilLayer[1].
                     ASSERT_EQ(BackfillData.BackfillLayerCount, 1);
                     EXPECT_EQ(BackfillData.SoilLayer[1].initialHeight, 1.2);
                     // An empty slope becomes 0.0 and not EmptyValue, unlike the phreatic lengths,
                     // which may stay empty.
                     EXPECT_EQ(BackfillData.SoilLayer[1].slope, 0.0);
                 }},
        EdgeCase{"PhreaticNoneShowsOnlyTheFirstSlopeAndKeepsOne", [] { WaterData.reserved = 1.0; },
                 &InputCommands::Phreaticsurface1Click, "PhreaticForm",
                 [](QDialog& d) {
                     // A reserved value of 1.0 opens the dialog with the box checked and all five
                     // fields disabled. The texts follow the field numbers: height, first slope,
                     // first length, second slope, second length.
                     auto& f = static_cast<TPhreaticForm&>(d);
                     EXPECT_TRUE(f.RzCheckBox1()->isChecked());
                     for (int n = 1; n <= 5; ++n) EXPECT_FALSE(f.Edit(n)->isEnabled()) << n;
                     EXPECT_EQ(f.texts(), (PhreaticTexts{"", "0.00", "", "", ""}));
                 },
                 [] {
                     // Pressing OK with nothing touched must leave the record as it was, so the
                     // flag stays 1.0 and the empty values stay empty.
                     EXPECT_EQ(WaterData.reserved, 1.0);
                     EXPECT_EQ(WaterData.initialHeight, EmptyValue);
                     // The "0.00" the dialog shows for the empty slope was not typed: the
                     // slope stays as the project holds it.
                     EXPECT_EQ(WaterData.slope1, EmptyValue);
                     EXPECT_EQ(WaterData.length1, EmptyValue);
                     EXPECT_EQ(WaterData.slope2, EmptyValue);
                     EXPECT_EQ(WaterData.length2, EmptyValue);
                 }},
        EdgeCase{"PhreaticUncheckingFillsEveryEmptyField", [] { WaterData.reserved = 1.0; },
                 &InputCommands::Phreaticsurface1Click, "PhreaticForm",
                 [](QDialog& d) {
                     auto& f = static_cast<TPhreaticForm&>(d);
                     // click() toggles the box and runs its handler, as a person's click would;
                     // setting the state of the model would not exercise it.
                     f.RzCheckBox1()->click();
                     for (int n = 1; n <= 5; ++n) EXPECT_TRUE(f.Edit(n)->isEnabled()) << n;
                     EXPECT_EQ(f.texts(), (PhreaticTexts{"0.00", "0.00", "0.00", "0.00", "0.00"}));
                 },
                 [] {
                     // Here the zeros the handler filled in are stored: initialHeight goes from
                     // empty to 0.0, whereas the case above keeps it empty while the box stays
                     // checked.
                     EXPECT_EQ(WaterData.reserved, 0.0);
                     EXPECT_EQ(WaterData.initialHeight, 0.0);
                     EXPECT_EQ(WaterData.length2, 0.0);
                 }},
        EdgeCase{"PhreaticEmptyLengthsStayEmpty",
                 [] {
                     // With the flag at 0.0 the box opens unchecked, so the height of 1.5 is shown
                     // and can be edited.
                     WaterData.reserved = 0.0;
                     WaterData.initialHeight = 1.5;
                 },
                 &InputCommands::Phreaticsurface1Click, "PhreaticForm",
                 [](QDialog& d) {
                     auto& f = static_cast<TPhreaticForm&>(d);
                     EXPECT_FALSE(f.RzCheckBox1()->isChecked());
                     // Unchecked, the box's handler fills every empty field on opening.
                     EXPECT_EQ(f.texts(), (PhreaticTexts{"1.50", "0.00", "0.00", "0.00", "0.00"}));
                     // Fields 3 and 5 are the two lengths. Clearing them after the handler has
                     // filled them shows that OK does not put the zeros back.
                     f.Edit(3)->clear();
                     f.Edit(5)->clear();
                 },
                 [] {
                     EXPECT_EQ(WaterData.initialHeight, 1.5);
                     EXPECT_EQ(WaterData.length1, EmptyValue);  // an endless stretch
                     EXPECT_EQ(WaterData.length2, EmptyValue);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputCommandsTest, PhreaticEmptyFirstSlopeBecomesZeroOnLeavingAnyField) {
    steps_[QStringLiteral("PhreaticForm")] = Fill([](QDialog& d) {
        auto& f = static_cast<TPhreaticForm&>(d);
        // Focus changes reach the fields only in an active window, and the rule under test hangs
        // on a field losing focus.
        QApplication::setActiveWindow(&d);
        f.Edit(2)->clear();
        // Field 4 takes the focus first so that the next move has a field to leave. Field 2 is
        // cleared without ever being focused, yet it must come back as "0.00".
        f.Edit(4)->setFocus();
        f.Edit(5)->setFocus();  // leaves the 2nd slope, not the 1st
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(f.Edit(2)->text(), QStringLiteral("0.00"));
    });
    commands_->Phreaticsurface1Click();
}

// ---- The soil layer dialog ---------------------------------------------------------------------------

TEST_F(InputCommandsTest, SoilLayerOkIsRefusedWithoutAnInitialHeight) {
    bool openAfterOk = false;
    bool focusOnFirst = false;
    steps_[QStringLiteral("SoilLayerForm")] = [&](QDialog& d) {
        d.show();
        EditIn(d, "Edit3")->setText(QStringLiteral("1.8"));
        // Focus starts away from the missing value, so finding it on Edit1 afterwards proves that
        // the refusal moved it.
        EditIn(d, "Edit3")->setFocus();
        Click(d, QStringLiteral("Button1"));
        // Taken before Button2 is pressed, which would close the dialog whatever OK had done.
        openAfterOk = d.isVisible() && d.result() != QDialog::Accepted;
        // QDialog::focusWidget gives the child that last took the focus in this dialog, so the
        // check works even if the window is not the active one.
        focusOnFirst = d.focusWidget() == EditIn(d, "Edit1");
        const int result = Click(d, QStringLiteral("Button2"));
        d.hide();
        return result;
    };
    commands_->Addlayer2Click();
    EXPECT_TRUE(openAfterOk);
    EXPECT_TRUE(focusOnFirst);
    // The refusal says why.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Initial height (m): a value is required.")});
    // The valid 1.8 in the other field must not lead to a half-filled layer being added.
    EXPECT_EQ(BackfillData.BackfillLayerCount, 0);
}

// One expected value serves three widgets, RzLabel3, RzLabel1 and btn_inf2, because they are shown
// and hidden together.
struct MarksCase {
    const char* name;
    std::function<void()> before;
    Command command;
    bool marksShown;
};
void PrintTo(const MarksCase& c, std::ostream* os) { *os << c.name; }

class SoilLayerMarksTest : public InputCommandsTest, public ::testing::WithParamInterface<MarksCase> {};

// The three command cases share one soil layer dialog, so the test looks at it twice: while it is
// open, and again after the command has returned.
TEST_P(SoilLayerMarksTest, MarksOnlyWhileABackfillLayerIsAdded) {
    const MarksCase& c = GetParam();
    if (c.before) c.before();
    typed_ = QStringLiteral("1");  // the layer number a modify command asks for
    bool h = false, beta = false, button = false, firstButton = false;
    steps_[QStringLiteral("SoilLayerForm")] = Fill(
        [&](QDialog& dialog) {
            auto& d = static_cast<TSoilLayerForm&>(dialog);
            // isVisible also depends on the parent windows, so it has to be read while the dialog
            // is up.
            h = d.RzLabel3()->isVisible();
            beta = d.RzLabel1()->isVisible();
            button = d.btn_inf2()->isVisible();
            firstButton = d.btn_inf()->isVisible();
        },
        false);
    (commands_.get()->*c.command)();
    EXPECT_EQ(h, c.marksShown);
    EXPECT_EQ(beta, c.marksShown);
    EXPECT_EQ(button, c.marksShown);
    // This button is expected in every case. It proves that the step ran with the dialog on
    // screen, so that false flags mean hidden marks and not a dialog that never opened.
    EXPECT_TRUE(firstButton);
    // After closing, isVisible would be false for every child. isHidden tells whether the widget
    // itself was hidden, so it shows that a later command starts without the marks left over.
    TSoilLayerForm* d = commands_->SoilLayerForm();
    EXPECT_TRUE(d->RzLabel3()->isHidden());
    EXPECT_TRUE(d->RzLabel1()->isHidden());
    EXPECT_TRUE(d->btn_inf2()->isHidden());
}

// The modify case needs a layer to work on, so its set-up adds one, and the typed number 1 picks
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoilLayerMarksTest,
    ::testing::Values(MarksCase{"AddBackfillLayer", nullptr, &InputCommands::Addlayer2Click, true},
                      MarksCase{"ModifyBackfillLayer", [] { AddBackfillLayer({1.0, 5.0, 1.8, 0.0, 30.0}); },
                                &InputCommands::Modifylayer1Click, false},
                      MarksCase{"AddFoundationLayer", nullptr, &InputCommands::Addlayer3Click, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputCommandsTest, FoundationDepthLabelKeepsTheCommandsTextThroughTranslation) {
    BindEnglish();
    typed_ = QStringLiteral("1");
    QString during;
    QString depthText;
    // The label is read while the dialog is open, after the command has set its own text over the
    // one from the catalogue.
    steps_[QStringLiteral("SoilLayerForm")] = Fill(
        [&](QDialog& d) { during = LabelIn(d, QStringLiteral("Label1"))->text(); }, false);
    commands_->Addlayer3Click();
    // The expected text is built from the same translation and unit name, mnemonic sign included,
    // so the test does not depend on the wording of the catalogue.
    depthText = QString::fromStdString(TranslateText("&Depth", 41) + " (" + UnitNames[1] + "): ");
    EXPECT_EQ(during, depthText);
    // A backfill layer shows the catalogue's initial height with its unit.
    steps_[QStringLiteral("SoilLayerForm")] = Fill(
        [&](QDialog& d) { during = LabelIn(d, QStringLiteral("Label1"))->text(); }, false);
    // Runs second on purpose: the depth text set by the foundation command must not linger on the
    // label of the shared dialog.
    commands_->Addlayer2Click();
    EXPECT_EQ(during, QString::fromStdString(TaggedText(11041)));
    EXPECT_NE(during, depthText);
}

// ---- Text that is not a number at OK ---------------------------------------------------------------

struct BadTextCase {
    const char* name;
    Command command;
    const char* dialog;
    const char* field;
    const char* text;
};
void PrintTo(const BadTextCase& c, std::ostream* os) { *os << c.name; }

class SoilDialogBadTextTest : public InputCommandsTest, public ::testing::WithParamInterface<BadTextCase> {};

// Enter is pressed with the focus still in the bad field, so the notice comes from the check at OK
// and not from leaving the field.
TEST_P(SoilDialogBadTextTest, EnterGivesTheNoticeKeepsTheDialogAndWritesNothing) {
    const BadTextCase& c = GetParam();
    const std::string before = RecordsText();
    bool open = false;
    bool focused = false;
    steps_[QString::fromLatin1(c.dialog)] = [&](QDialog& d) {
        d.show();
        EnterIn(d, QString::fromLatin1(c.field), QString::fromLatin1(c.text));
        // Both states are taken before Button2 closes the dialog: it must still be open, with the
        // focus on the field that needs correcting.
        open = d.isVisible() && d.result() != QDialog::Accepted;
        focused = d.focusWidget() == EditIn(d, QString::fromLatin1(c.field));
        const int result = Click(d, QStringLiteral("Button2"));
        d.hide();
        return result;
    };
    (commands_.get()->*c.command)();
    EXPECT_TRUE(open);
    EXPECT_TRUE(focused);
    // Exactly one notice, so the check at OK and any check on the field itself must not both
    // report the same text.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Invalid numeric format")});
    EXPECT_EQ(RecordsText(), before);
    EXPECT_TRUE(ProjectUnchanged);
}

// The counterpart of the test above: the same bad text, but the dialog is given up, so there is
// nothing to complain about.
TEST_P(SoilDialogBadTextTest, CancelWithTheTextSaysNothingAndWritesNothing) {
    const BadTextCase& c = GetParam();
    const std::string before = RecordsText();
    steps_[QString::fromLatin1(c.dialog)] = [&](QDialog& d) {
        d.show();
        QLineEdit* edit = EditIn(d, QString::fromLatin1(c.field));
        edit->setText(QString::fromLatin1(c.text));
        edit->setFocus();
        // The click moves the focus to Cancel first, as the mouse does.
        auto* cancel = d.findChild<QPushButton*>(QStringLiteral("Button2"));
        // The focus leaves the field while it still holds the bad text, a moment at which a field
        // check could speak. With Cancel as the destination it has to stay silent.
        cancel->setFocus(Qt::MouseFocusReason);
        cancel->click();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        d.hide();
        return d.result();
    };
    (commands_.get()->*c.command)();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(';').toStdString();
    EXPECT_EQ(RecordsText(), before);
    EXPECT_TRUE(ProjectUnchanged);
}

// "1,5" stands for a number written with a decimal comma: it must be refused as a whole, not read
// as 1 or as 15. Letters cover text with no number in it at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoilDialogBadTextTest,
    ::testing::Values(
        BadTextCase{"BackfillCommaInFriction", &InputCommands::Topsurface1Click, "bksetupform", "Edit5", "1,5"},
        BadTextCase{"BackfillLettersInFirstSlope", &InputCommands::Topsurface1Click, "bksetupform", "Edit1", "abc"},
        BadTextCase{"PhreaticCommaInHeight", &InputCommands::Phreaticsurface1Click, "PhreaticForm", "Edit1", "1,5"},
        BadTextCase{"PhreaticLettersInSecondSlope", &InputCommands::Phreaticsurface1Click, "PhreaticForm", "Edit4",
                    "abc"},
        BadTextCase{"BackfillLayerLettersInWeight", &InputCommands::Addlayer2Click, "SoilLayerForm", "Edit3", "abc"},
        BadTextCase{"FoundationLayerCommaInFriction", &InputCommands::Addlayer3Click, "SoilLayerForm", "Edit4",
                    "1,5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputCommandsTest, AHiddenSlopeHoldingOldTextIsNeitherReadNorChecked) {
    // The slope field keeps whatever text it had when a foundation layer is added.
    commands_->SoilLayerForm()->Edit2()->setText(QStringLiteral("abc"));
    // This step presses Button1 itself and returns its result, as the dialog is expected to accept
    // at the first try.
    steps_[QStringLiteral("SoilLayerForm")] = [](QDialog& d) {
        d.show();
        EditIn(d, "Edit1")->setText(QStringLiteral("2"));
        EditIn(d, "Edit2")->setText(QStringLiteral("abc"));  // the command cleared it; refill
        const int result = Click(d, QStringLiteral("Button1"));
        d.hide();
        return result;
    };
    commands_->Addlayer3Click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(';').toStdString();
    // The layer is stored with the typed depth of 2, although the slope field holds "abc" at the
    // moment of OK.
    ASSERT_EQ(FoundationData.FoundationLayerCount, 1);
    EXPECT_EQ(FoundationData.FoundationLayer[1].depth, 2.0);
}

// ---- Unit suffixes ------------------------------------------------------------------------------------

struct SuffixCase {
    const char* name;
    Command command;
    const char* dialog;
    const char* label;
    const char* ending;  // "" for no unit
};
void PrintTo(const SuffixCase& c, std::ostream* os) { *os << c.name; }

class SoilDialogUnitTest : public InputCommandsTest, public ::testing::WithParamInterface<SuffixCase> {};

// The unit system is switched before the command runs, so the labels are read from a dialog opened
// under imperial units.
TEST_P(SoilDialogUnitTest, ImperialLabelsEndInTheirUnit) {
    const SuffixCase& c = GetParam();
    BindEnglish();
    SwitchUnitSystem(UnitImperial);
    QString text;
    steps_[QString::fromLatin1(c.dialog)] = Fill(
        [&](QDialog& d) { text = LabelIn(d, QString::fromLatin1(c.label))->text(); }, false);
    (commands_.get()->*c.command)();
    // An empty label would pass the check for no unit below, since it contains no bracket, so it
    // is ruled out first.
    ASSERT_FALSE(text.isEmpty());
    // A case with an ending must finish with exactly that unit. A slope has none, and there any
    // "[" at all is a failure. The endings are read as UTF-8 because of "³" and "²".
    if (c.ending[0] != '\0') EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.ending))) << text.toStdString();
    else EXPECT_FALSE(text.contains(QLatin1Char('['))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoilDialogUnitTest,
    ::testing::Values(
        SuffixCase{"BackfillFirstSlope11010", &InputCommands::Topsurface1Click, "bksetupform", "Label1", ""},
        SuffixCase{"BackfillFirstLength11011", &InputCommands::Topsurface1Click, "bksetupform", "Label2", "[ft]:"},
        SuffixCase{"BackfillWeight11024", &InputCommands::Topsurface1Click, "bksetupform", "Label4", "[lb/ft³]:"},
        SuffixCase{"BackfillCohesion11028", &InputCommands::Topsurface1Click, "bksetupform", "Label6", "[lb/ft²]:"},
        SuffixCase{"LayerHeight11041", &InputCommands::Addlayer2Click, "SoilLayerForm", "Label1", "[ft]:"},
        SuffixCase{"LayerSlope11045", &InputCommands::Addlayer2Click, "SoilLayerForm", "Label2", ""},
        SuffixCase{"WaterHeight11051", &InputCommands::Phreaticsurface1Click, "PhreaticForm", "Label1", "[ft]:"},
        SuffixCase{"WaterFirstLength11056", &InputCommands::Phreaticsurface1Click, "PhreaticForm", "Label3",
                   "[ft]:"},
        SuffixCase{"WaterSecondLength11061", &InputCommands::Phreaticsurface1Click, "PhreaticForm", "Label5",
                   "[ft]:"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Information boxes --------------------------------------------------------------------------------

struct InfoCase {
    const char* name;
    Command command;
    const char* dialog;
    const char* button;
    const char* box;
    // The number picks the picture for the field whose button was pressed; the same box serves
    // several fields.
    int picture;            // the box's hidden picture that becomes Image1
    const char* fieldLabel; // whose caption the box shows
    const char* titleLabel; // the dialog's title label
    const char* boxTitle;   // the box's title label
    const char* boxText;    // the box's text label
};
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }

class InformationButtonTest : public InputCommandsTest, public ::testing::WithParamInterface<InfoCase> {};

// Two steps are nested here. The dialog's step presses the information button, the box opens
// during that press, and the box's own step runs and closes it before the press returns.
TEST_P(InformationButtonTest, ShowsThePictureTheCaptionAndTheTitle) {
    const InfoCase& c = GetParam();
    bool boxShown = false;
    QString fieldCaption, dialogTitle;
    steps_[QString::fromLatin1(c.box)] = [&](QDialog& box) {
        box.show();
        boxShown = true;
        auto& info = static_cast<FieldInformationBox&>(box);
        // The pixmaps are compared as images, pixel by pixel, because the box may hold a copy and
        // not the same object.
        EXPECT_EQ(info.Image1()->pixmap().toImage(), info.Image(c.picture)->pixmap().toImage());
        // Two null pixmaps would compare equal, so the picture must also exist.
        EXPECT_FALSE(info.Image1()->pixmap().isNull());
        // The field's caption may carry a mnemonic "&", which the box shows without it.
        EXPECT_EQ(LabelIn(box, QString::fromLatin1(c.boxText))->text(), PlainCaption(fieldCaption));
        EXPECT_EQ(LabelIn(box, QString::fromLatin1(c.boxTitle))->text(), dialogTitle);
        const int result = Click(box, QStringLiteral("RzBitBtn7"));
        box.hide();
        return result;
    };
    steps_[QString::fromLatin1(c.dialog)] = Fill([&](QDialog& d) {
        // Both captions are read before the button is pressed, because the box's step compares
        // against them during that press.
        fieldCaption = LabelIn(d, QString::fromLatin1(c.fieldLabel))->text();
        dialogTitle = LabelIn(d, QString::fromLatin1(c.titleLabel))->text();
        ASSERT_FALSE(dialogTitle.isEmpty());
        d.findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
    }, false);
    (commands_.get()->*c.command)();
    // The checks on the box live inside its step, so without this a button that opened nothing
    // would pass unnoticed.
    EXPECT_TRUE(boxShown);
}

// SoilLayerHeight and FoundationLayerDepth press the same button in the same dialog but expect
// pictures 3 and 4: the choice depends on which command opened the dialog. The phreatic dialog and
// box use other label names, which is why each case lists its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, InformationButtonTest,
    ::testing::Values(
        InfoCase{"BackfillFirstLength", &InputCommands::Topsurface1Click, "bksetupform", "btn_inf2",
                 "frm_bksetup_inf", 4, "Label2", "RzLabel4", "RzLabel129", "RzLabel1"},
        InfoCase{"SoilLayerSlope", &InputCommands::Addlayer2Click, "SoilLayerForm", "btn_inf2",
                 "frm_bk2setup_inf", 2, "Label2", "RzLabel4", "RzLabel129", "RzLabel1"},
        InfoCase{"SoilLayerHeight", &InputCommands::Addlayer2Click, "SoilLayerForm", "btn_inf",
                 "frm_bk2setup_inf", 3, "Label1", "RzLabel4", "RzLabel129", "RzLabel1"},
        InfoCase{"FoundationLayerDepth", &InputCommands::Addlayer3Click, "SoilLayerForm", "btn_inf",
                 "frm_bk2setup_inf", 4, "Label1", "RzLabel4", "RzLabel129", "RzLabel1"},
        InfoCase{"PhreaticSecondLength", &InputCommands::Phreaticsurface1Click, "PhreaticForm", "RzBitBtn4",
                 "frm_phsetup_inf", 6, "Label5", "RzLabel6", "RzLabel4", "RzLabel5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainCaptionTest, MnemonicMarksGoDoubledOnesStay) {
    // A single "&" is dropped and the letter after it stays, "&&" gives one "&", and an "&" at the
    // very end has no letter to mark, so it is kept.
    EXPECT_EQ(PlainCaption(QStringLiteral("1st &length: ")), QStringLiteral("1st length: "));
    EXPECT_EQ(PlainCaption(QStringLiteral("A && B")), QStringLiteral("A & B"));
    EXPECT_EQ(PlainCaption(QStringLiteral("trailing&")), QStringLiteral("trailing&"));
}

TEST_F(InputCommandsTest, ThePhreaticBoxCarriesItsNoteAndFollowsTheLanguage) {
    // The box is reached through its owning dialog without being opened, so the note must be in
    // place before it is ever shown.
    Tfrm_phsetup_inf* box = commands_->PhreaticForm()->informationBox();
    EXPECT_EQ(box->noteLabel()->text(),
              QStringLiteral("For infinite lengths, the input fields of D1 and/or D2 can be leave empty"));
    // The lookup by name has to return this very box, not another of the same name, or the
    // translation below would reach the wrong window.
    EXPECT_EQ(TranslatedWindow(QStringLiteral("frm_phsetup_inf")), box);
    BindSpanish();
    // Binding the language is followed by this call, after which the note on the existing box must
    // match the catalogue text.
    extra_translate();
    EXPECT_EQ(box->noteLabel()->text(), QString::fromStdString(CatalogueText(152600)));
    // The backfill boxes are translated by nothing.
    EXPECT_EQ(TranslatedWindow(QStringLiteral("frm_bksetup_inf")), nullptr);
}

}  // namespace
}  // namespace quarn
