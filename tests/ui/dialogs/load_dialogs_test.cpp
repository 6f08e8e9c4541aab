// The foundation, loads and seismic dialogs through their menu commands and the dialog runner:
// each dialog is shown offscreen, typed into and closed as a person would.
#include "ui/dialogs/load_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>

#include "input_commands_fixture.h"
#include "model/catalogue.h"
#include "model/layer_edits.h"
#include "model/normative_selection.h"
#include "model/standards_database.h"
#include "tests/support/standards_fixture.h"
#include "ui/common/standards_loader.h"
#include "ui/common/translated_windows.h"
#include "ui/dialogs/field_information_boxes.h"
#include "ui/dialogs/numeric_edit.h"
#include "ui/main_window/normative_panel.h"
#include "ui/section_view/section_view_state.h"

namespace quarn {
namespace {

using testing::Click;
using testing::InputCommandsTest;
using Command = void (InputCommands::*)();

// The name has to exist in the dialog: findChild() gives null otherwise, and the callers use the
// result directly.
QLineEdit* EditIn(QDialog& d, const QString& name) { return d.findChild<QLineEdit*>(name); }

/// Every value the four dialogs write, as text, to see that none changed.
std::string RecordsText() {
    // Each number is closed by a bar, so 1 followed by 12 reads "1|12|" and cannot be mistaken for
    // 11 followed by 2.
    std::string out;
    auto add = [&out](double v) { out += RealToStr(v) + "|"; };
    const FoundationRecord& f = FoundationData;
    for (double v : {f.height, f.length, f.slope, f.unitWeight, f.cohesion, f.friction, f.maxPressure, f.waterHeight})
        add(v);
    const LoadsRecord& l = LoadsData;
    for (double v : {l.backfillLoad1, l.backfillLoad2, l.wallLoad, l.wallLineLoad, l.wallLineOffset, l.kh, l.kv})
        add(v);
    // Line loads count from 1. The loop runs to MaxLineLoads and not to LineLoadCount, so a value
    // written beyond the current count is noticed too.
    for (int n = 1; n <= MaxLineLoads; ++n) {
        add(l.LineLoad[static_cast<size_t>(n)].value);
        add(l.LineLoad[static_cast<size_t>(n)].distance);
    }
    out += std::to_string(l.LineLoadCount) + "|";
    // The class codes and the seismic flag are included because OK can change them without
    // touching a number.
    for (int code : LoadClassCodes) out += std::to_string(code);
    out += SeismicActive ? "S" : "-";
    return out;
}

/// Sets a grid cell's text.
void Cell(QTableWidget* grid, int row, int column, const char* text) {
    // Rows and columns count from 0, and line load values go into column 1, distances into column
    // 2. The cell must already hold an item, since item() is null for one that was not given any.
    grid->item(row, column)->setText(QString::fromLatin1(text));
}

class LoadDialogsTest : public InputCommandsTest {
protected:
    void SetUp() override {
        InputCommandsTest::SetUp();
        // These are globals that outlive a test, so each test sets its own start: no standard
        // selected, the standard's class codes, no seismic action, and the coating for which the
        // water advice can become due.
        NormativeSelected = false;
        LoadClassCodes = StandardLoadClassCodes;
        SeismicActive = false;
        CurrentCoating = "ZINC";
        // The platform's plain box has no name; its text is recorded.
        steps_[QString()] = [this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) boxTexts_ << box->text();
            return int(QMessageBox::Ok);
        };
    }
    // Texts of the platform's message boxes, kept apart from the numeric notices that Messages()
    // returns, so a test can tell which of the two was raised.
    QStringList boxTexts_;
};

// ---- The foundation's initial height -------------------------------------------------------------

struct MaximumCase {
    const char* name;
    double batter;
    // When false the wall has no values, `batter` is ignored and there is no limit to apply.
    bool wallSet;
    const char* typed;  // nullptr: left untouched
    const char* shown;  // after leaving the field
    double stored;
};
void PrintTo(const MaximumCase& c, std::ostream* os) { *os << c.name; }

class FoundationMaximumTest : public LoadDialogsTest, public ::testing::WithParamInterface<MaximumCase> {};

TEST_P(FoundationMaximumTest, LimitedByTheWallWithoutAMessage) {
    const MaximumCase& c = GetParam();
    // Comes before the assignments below, because a reset afterwards would wipe the batter and the
    // height the case needs.
    if (!c.wallSet) ResetProject();  // New: every wall value empty
    WallData.batter = c.wallSet ? c.batter : EmptyValue;
    // The typed cases start from 1.0, a height none of them expects, so a stored result must come
    // from the typed text.
    FoundationData.height = c.typed != nullptr ? 1.0 : EmptyValue;
    QString shownAfterLeaving;
    steps_[QStringLiteral("foundationform")] = Fill([&](QDialog& d) {
        auto& f = static_cast<Tfoundationform&>(d);
        // Qt gives focus events to widgets of the active window. The dialog is activated by hand
        // so that moving between fields runs their leaving steps.
        QApplication::setActiveWindow(&d);
        if (c.typed != nullptr) {
            f.Edit1()->setFocus();
            f.Edit1()->setText(QString::fromLatin1(c.typed));
            // Moving to the second field is what makes the first one check and limit its text.
            // Drain() then lets posted work finish before the text is read.
            f.Edit(2)->setFocus();
            Drain();
        }
        shownAfterLeaving = f.Edit1()->text();
    });
    // Returns after the dialog has closed. The fixture finds the step to run by the dialog's
    // object name.
    commands_->Topsurface2Click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(';').toStdString();
    EXPECT_EQ(shownAfterLeaving, QString::fromLatin1(c.shown));
    // EmptyValue marks an empty field and is compared exactly, whereas a computed limit gets a
    // tolerance. The stored number keeps its full precision: for a batter of 6 the field shows
    // "2.934" while the record holds 2.93356568610482.
    if (c.stored >= EmptyValue) EXPECT_EQ(FoundationData.height, EmptyValue);
    else EXPECT_NEAR(FoundationData.height, c.stored, 1e-9);
}

// Base height 1 and two layers of 1 (the small wall): cos(batter) · 3 − 0.05; cos 6° =
// 0.99452189536827, so 2.98356568610482 − 0.05 = 2.93356568610482, shown with three decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoundationMaximumTest,
    ::testing::Values(MaximumCase{"NoBatterTypedFive", 0.0, true, "5", "2.95", 2.95},
                      MaximumCase{"BatterSixTypedFive", 6.0, true, "5", "2.934", 2.93356568610482},
                      MaximumCase{"BelowTheLimitKept", 6.0, true, "1.5", "1.50", 1.5},
                      MaximumCase{"UnsetWallNoClamp", 0.0, false, "50", "50.00", 50.0},
                      MaximumCase{"EmptyHeightStaysEmpty", 0.0, true, nullptr, "", EmptyValue},
                      MaximumCase{"EmptyHeightOnANewProjectStaysEmpty", 0.0, false, nullptr, "", EmptyValue}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter is pressed while the field still has the focus, so the usual leaving step has not run. The
// limit must be applied all the same: with no batter the wall allows 3 − 0.05, and the typed 5 is
// stored as 2.95.
TEST_F(LoadDialogsTest, EnterRightAfterTypingStoresTheClampedValue) {
    steps_[QStringLiteral("foundationform")] = [](QDialog& d) {
        d.show();
        auto& f = static_cast<Tfoundationform&>(d);
        QApplication::setActiveWindow(&d);
        f.Edit1()->setFocus();
        f.Edit1()->setText(QStringLiteral("5"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The key goes straight to the edit, and the dialog has to close from it, since no button
        // is clicked here.
        QCoreApplication::sendEvent(f.Edit1(), &enter);
        Drain();
        d.hide();
        return d.result();
    };
    commands_->Topsurface2Click();
    EXPECT_EQ(FoundationData.height, 2.95);
}

// Typed key by key, text that is no number stays as typed, as in every other field: leaving
// the field and OK both answer "Invalid numeric format", and nothing is stored. The edit used
// to drop the keys it did not expect, so "1,5" became 15, was cut to the wall's limit (2.95
// here) and OK stored that without a word.
TEST_F(LoadDialogsTest, TypedTextThatIsNoNumberIsKeptAndRefusedInTheInitialHeight) {
    const struct {
        const char* name;
        const char* keys;
    } cases[] = {{"comma", "1,5"}, {"a unit after the number", "1.5m"}, {"letters", "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The notices are compared as a whole list, so those of the previous case have to go
        // first.
        shown_.clear();
        FoundationData.height = 1.0;
        ProjectUnchanged = true;
        QString kept;
        bool backInTheField = false;
        bool stillOpen = false;
        steps_[QStringLiteral("foundationform")] = [&](QDialog& d) {
            auto& f = static_cast<Tfoundationform&>(d);
            d.show();
            QApplication::setActiveWindow(&d);
            f.Edit1()->setFocus();
            // Everything is selected so that the first key replaces the old height instead of
            // adding to it.
            f.Edit1()->selectAll();
            // Sent as single key events because setText() would bypass whatever the edit does with
            // each key, and that handling is what is being tested.
            QTest::keyClicks(f.Edit1(), QString::fromLatin1(c.keys));
            kept = f.Edit1()->text();
            f.Edit(2)->setFocus();  // leaving the field
            Drain();
            // Leaving the field gives the first notice and brings the focus back. OK on the
            // unchanged text then gives the second, hence two equal messages per case.
            backInTheField = d.focusWidget() == f.Edit1();
            Click(d, QStringLiteral("Button1"));
            Drain();
            // Taken before Cancel, which would close the dialog and replace the result.
            stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
            const int result = Click(d, QStringLiteral("Button2"));
            d.hide();
            return result;
        };
        commands_->Topsurface2Click();
        EXPECT_EQ(kept, QString::fromLatin1(c.keys));
        EXPECT_TRUE(backInTheField);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Invalid numeric format"),
                                           QStringLiteral("Invalid numeric format")}));
        EXPECT_EQ(FoundationData.height, 1.0);
        // A refused OK must not mark the project as changed either.
        EXPECT_TRUE(ProjectUnchanged);
    }
}

TEST_F(LoadDialogsTest, FoundationFieldsGoToTheirMeaningAndReleaseTheTemplateLock) {
    SectionViewState state;
    // Raised beforehand so that the test can see OK lower it again.
    state.RenderViewResetPending = true;
    commands_->foundationform()->setViewState(&state);
    steps_[QStringLiteral("foundationform")] = Fill([](QDialog& d) {
        // The eight numbers all differ, so two fields stored the wrong way round would show. The
        // initial height 0.5 lies below the wall's limit and is not cut.
        const char* texts[] = {"0.5", "2", "10", "18", "32", "5", "300", "0.25"};
        static_cast<Tfoundationform&>(d).Edit1()->setText(QString::fromLatin1(texts[0]));
        for (int n = 2; n <= 8; ++n) EditIn(d, QStringLiteral("Edit%1").arg(n))->setText(QString::fromLatin1(texts[n - 1]));
    });
    commands_->Topsurface2Click();
    const FoundationRecord& f = FoundationData;
    EXPECT_EQ(f.height, 0.5);
    EXPECT_EQ(f.length, 2.0);
    EXPECT_EQ(f.slope, 10.0);
    EXPECT_EQ(f.unitWeight, 18.0);
    EXPECT_EQ(f.friction, 32.0);  // Edit5, though the record holds cohesion first
    EXPECT_EQ(f.cohesion, 5.0);   // Edit6
    EXPECT_EQ(f.maxPressure, 300.0);
    EXPECT_EQ(f.waterHeight, 0.25);
    EXPECT_FALSE(state.RenderViewResetPending);
    // The state is a local variable while the dialog lives on in the fixture, so the pointer is
    // withdrawn before it goes out of scope.
    commands_->foundationform()->setViewState(nullptr);
}

// ---- The coating advice ------------------------------------------------------------------------------

struct AdviceCase {
    const char* name;
    const char* coating;
    const char* water;  // typed into Edit8, which is then left
    bool advice;
    bool notice;
};
void PrintTo(const AdviceCase& c, std::ostream* os) { *os << c.name; }

class CoatingAdviceDialogTest : public LoadDialogsTest, public ::testing::WithParamInterface<AdviceCase> {};

TEST_P(CoatingAdviceDialogTest, ShownOnLeavingTheWaterHeightWhenDue) {
    const AdviceCase& c = GetParam();
    CurrentCoating = c.coating;
    // The water height is compared with this value: at 0.5 the water reaches the top of the
    // foundation and the advice is due, at 0.3 it does not.
    FoundationData.height = 0.5;
    // The step ends with Cancel (the `false` argument), so whatever is shown comes from leaving
    // the water field and not from OK.
    steps_[QStringLiteral("foundationform")] = Fill(
        [&](QDialog& d) {
            auto& f = static_cast<Tfoundationform&>(d);
            QApplication::setActiveWindow(&d);
            f.Edit(8)->setFocus();
            f.Edit(8)->setText(QString::fromLatin1(c.water));
            f.Edit(7)->setFocus();
            Drain();
        },
        false);
    commands_->Topsurface2Click();
    // The expected text takes the same translation call as the message, with no catalogue bound in
    // this test.
    const QString advice = QString::fromStdString(TranslateText(
        "Attention! Recommended to use gabion with polymer coating due to the presence of water in "
        "contact with the face of the wall.",
        19000));
    // The advice comes as a plain message box and the bad number as a notice, so both lists are
    // checked: letters must give the notice and no advice.
    EXPECT_EQ(boxTexts_, c.advice ? QStringList{advice} : QStringList{});
    EXPECT_EQ(Messages(), c.notice ? QStringList{QStringLiteral("Invalid numeric format")} : QStringList{});
}

// Covers both sides of the comparison and the coating: equal or higher water gives the advice with
// ZINC, while KOVRELA at 0.5 and PVC at 1.2 stay silent although the water is high enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoatingAdviceDialogTest,
    ::testing::Values(AdviceCase{"EqualWithZinc", "ZINC", "0.5", true, false},
                      AdviceCase{"AboveWithZinc", "ZINC", "1.2", true, false},
                      AdviceCase{"Kovrela", "KOVRELA", "0.5", false, false},
                      AdviceCase{"Pvc", "PVC", "1.2", false, false},
                      AdviceCase{"WaterBelow", "ZINC", "0.3", false, false},
                      AdviceCase{"LettersGiveTheNoticeOnly", "ZINC", "abc", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Loads on backfill -----------------------------------------------------------------------------

struct GridCase {
    const char* name;
    // One pair per grid row: the value, then the distance. An empty string leaves that cell blank.
    const char* cells[3][2];
    int count;
    double value1, distance1;  // line load 1 after OK
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class LineLoadGridTest : public LoadDialogsTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(LineLoadGridTest, CompleteRowsBecomeTheFirstLineLoads) {
    const GridCase& c = GetParam();
    // Old loads that the new count leaves out must not survive.
    LoadsData.LineLoadCount = 3;
    for (int n = 1; n <= 3; ++n) LoadsData.LineLoad[static_cast<size_t>(n)] = {9.0, 9.0};
    // All six cells are written, the blank ones too, so nothing the dialog filled in from the old
    // loads can count as typed.
    steps_[QStringLiteral("bkloadsform")] = Fill([&](QDialog& d) {
        QTableWidget* grid = static_cast<Tbkloadsform&>(d).StringGrid1();
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 2; ++k) Cell(grid, r, k + 1, c.cells[r][k]);
    });
    commands_->Backfdistr1Click();
    // A half-filled row is no error: it is left out of the count without a notice.
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(LoadsData.LineLoadCount, c.count);
    // With a count of 0 there is no first line load to compare; the loop below then expects all
    // three entries to be empty.
    if (c.count > 0) {
        EXPECT_EQ(LoadsData.LineLoad[1].value, c.value1);
        EXPECT_EQ(LoadsData.LineLoad[1].distance, c.distance1);
    }
    for (int n = c.count + 1; n <= 3; ++n) {
        EXPECT_EQ(LoadsData.LineLoad[static_cast<size_t>(n)].value, EmptyValue) << n;
        EXPECT_EQ(LoadsData.LineLoad[static_cast<size_t>(n)].distance, EmptyValue) << n;
    }
}

// The last case shows the packing: row 1 is blank and row 3 has a distance but no value, so row 2
// alone is complete. Its 7 at 1.5 becomes line load 1, and loads 2 and 3 are emptied.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineLoadGridTest,
    ::testing::Values(GridCase{"ValueOnlyIsNotCounted", {{"5", ""}, {"", ""}, {"", ""}}, 0, 0, 0},
                      GridCase{"RowsOneAndTwo", {{"5", "1"}, {"6", "2"}, {"", ""}}, 2, 5, 1},
                      GridCase{"RowTwoAloneBecomesLoadOne", {{"", ""}, {"7", "1.5"}, {"", "3"}}, 1, 7, 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

// When complete rows move up, their load classes have to move with them, or a load would be
// calculated with the class of another row.
TEST_F(LoadDialogsTest, RowTwoAloneTakesItsClassWithIt) {
    // The class boxes can be used, and OK writes their codes, when a standard is selected.
    NormativeSelected = true;
    steps_[QStringLiteral("bkloadsform")] = Fill([](QDialog& dialog) {
        auto& d = static_cast<Tbkloadsform&>(dialog);
        for (int n = 1; n <= 5; ++n) EXPECT_TRUE(d.classCombo(n)->isEnabled()) << n;
        Cell(d.StringGrid1(), 1, 1, "7");
        Cell(d.StringGrid1(), 1, 2, "1.5");
        d.classCombo(1)->setCurrentIndex(0);  // 1st uniform load: class 1
        d.classCombo(2)->setCurrentIndex(1);  // 2nd: class 2
        d.classCombo(3)->setCurrentIndex(2);  // row 1: class 3
        d.classCombo(4)->setCurrentIndex(0);  // row 2: class 1
        d.classCombo(5)->setCurrentIndex(3);  // row 3: class 4
    });
    commands_->Backfdistr1Click();
    ASSERT_EQ(LoadsData.LineLoadCount, 1);
    EXPECT_EQ(LoadsData.LineLoad[1].value, 7.0);
    // Codes 2 and 3 belong to the uniform loads and 4 to 6 to the line loads. The boxes chose 1,
    // 2, 3, 1, 4; the complete row 2 moves to the front with its class 1, and the unused rows 1
    // and 3 follow in their order with 3 and 4, giving 1, 2, 1, 3, 4.
    EXPECT_EQ((std::array<int, 5>{LoadClassCodes[2], LoadClassCodes[3], LoadClassCodes[4], LoadClassCodes[5],
                                  LoadClassCodes[6]}),
              (std::array<int, 5>{1, 2, 1, 3, 4}));
}

TEST_F(LoadDialogsTest, WithoutAStandardTheClassesAreDisabledAndKept) {
    const auto before = LoadClassCodes;
    // Starts as true and is cleared inside the first step, so the test fails if the dialog was not
    // shown at all.
    bool anyEnabled = true;
    steps_[QStringLiteral("bkloadsform")] = Fill([&](QDialog& dialog) {
        auto& d = static_cast<Tbkloadsform&>(dialog);
        anyEnabled = false;
        for (int n = 1; n <= 5; ++n) anyEnabled = anyEnabled || d.classCombo(n)->isEnabled();
        for (const char* name : {"Label3", "Label6"})
            anyEnabled = anyEnabled || d.findChild<QLabel*>(QString::fromLatin1(name))->isEnabled();
        anyEnabled = anyEnabled || d.findChild<QWidget*>(QStringLiteral("RzPanel1"))->isEnabled();
        // A disabled box can still be changed from code. This makes sure that OK leaves the codes
        // alone because no standard is selected, and not merely because the user could not reach
        // the box.
        d.classCombo(1)->setCurrentIndex(0);
    });
    steps_[QStringLiteral("wloadsform")] = Fill([&](QDialog& dialog) {
        auto& d = static_cast<Twloadsform&>(dialog);
        for (int n = 1; n <= 2; ++n) anyEnabled = anyEnabled || d.classCombo(n)->isEnabled();
        d.classCombo(2)->setCurrentIndex(0);
    });
    // The backfill dialog has to come first: its step clears the flag, and the wall dialog's step
    // adds to it.
    commands_->Backfdistr1Click();
    commands_->Backfline1Click();
    EXPECT_FALSE(anyEnabled);
    EXPECT_EQ(LoadClassCodes, before);
}

// Valid entries surround the bad one, a uniform load of 3 and a complete first row. If OK stored
// values as it went along, these would already be in the records when "1,5" is refused.
TEST_F(LoadDialogsTest, ABadCellIsSelectedTheDialogStaysAndNothingIsWritten) {
    const std::string before = RecordsText();
    bool open = false;
    int row = -1, column = -1;
    steps_[QStringLiteral("bkloadsform")] = [&](QDialog& dialog) {
        auto& d = static_cast<Tbkloadsform&>(dialog);
        d.show();
        d.Edit1()->setText(QStringLiteral("3"));
        Cell(d.StringGrid1(), 0, 1, "5");
        Cell(d.StringGrid1(), 0, 2, "1");
        Cell(d.StringGrid1(), 1, 1, "6");
        Cell(d.StringGrid1(), 1, 2, "1,5");
        Click(d, QStringLiteral("Button1"));
        open = d.isVisible() && d.result() != QDialog::Accepted;
        // The selected cell is read before Cancel, while the grid still stands where the refused
        // OK put it.
        row = d.StringGrid1()->currentRow();
        column = d.StringGrid1()->currentColumn();
        const int result = Click(d, QStringLiteral("Button2"));
        d.hide();
        return result;
    };
    commands_->Backfdistr1Click();
    EXPECT_TRUE(open);
    // Counted from 0, this is the second row and the distance column, the cell that holds "1,5".
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Invalid numeric format")});
    EXPECT_EQ(RecordsText(), before);
}

// ---- Loads on wall ---------------------------------------------------------------------------------

struct OffsetCase {
    const char* name;
    const char* load;
    const char* offset;
    // EmptyValue here means that the offset stays empty and is not turned into zero.
    double storedOffset;
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class WallOffsetTest : public LoadDialogsTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(WallOffsetTest, AnEmptyOffsetOfALineLoadIsZero) {
    const OffsetCase& c = GetParam();
    steps_[QStringLiteral("wloadsform")] = Fill([&](QDialog& d) {
        EditIn(d, QStringLiteral("Edit2"))->setText(QString::fromLatin1(c.load));
        EditIn(d, QStringLiteral("Edit3"))->setText(QString::fromLatin1(c.offset));
    });
    commands_->Backfline1Click();
    EXPECT_EQ(LoadsData.wallLineOffset, c.storedOffset);
}

// The line load decides what a blank offset means. With "5" or with no load at all it is stored as
// 0.0, but a load typed as "0" leaves it empty. A typed offset of 0.4 is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallOffsetTest,
    ::testing::Values(OffsetCase{"LoadWithoutOffset", "5", "", 0.0}, OffsetCase{"EmptyLoad", "", "", 0.0},
                      OffsetCase{"ZeroLoadKeepsItEmpty", "0", "", EmptyValue},
                      OffsetCase{"TypedOffsetKept", "5", "0.4", 0.4}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Seismic action and the standard selection -----------------------------------------------------

struct ReselectCase {
    const char* name;
    // A function and not ready data, because the database is a global that has to be filled while
    // the test runs, after the reset and before the panel is built.
    std::function<void()> database;
    int standard;
    int design;  // in the static list
    // Compared by text, since the same position in the rebuilt list can name a different approach.
    const char* designAfter;
};
void PrintTo(const ReselectCase& c, std::ostream* os) { *os << c.name; }

class SeismicReselectTest : public LoadDialogsTest, public ::testing::WithParamInterface<ReselectCase> {};

TEST_P(SeismicReselectTest, TheChoicesAreSelectedAgainWhereTheNewListHasThem) {
    const ReselectCase& c = GetParam();
    // The database and the lists are globals, so they are cleared both before the case and at its
    // end; otherwise one case's standards would show up in the next.
    StandardsDatabase = StandardsDatabaseRecord{};
    testing_support::ResetNormativeLists();
    c.database();
    NormativePanel panel;
    panel.show();
    panel.checkBox()->click();
    // The standard is chosen before the design approach, because a design index has a meaning in
    // the list of the chosen standard. The change handlers are called explicitly after each index
    // is set.
    panel.standardCombo()->setCurrentIndex(c.standard);
    panel.RzComboBox1Change();
    panel.designCombo()->setCurrentIndex(c.design);
    panel.RzComboBox2Change();
    commands_->setNormativePanel(&panel);
    // A coefficient of 0.1 is enough to switch the seismic action on, and with it the panel
    // changes from the static approaches to the seismic ones.
    steps_[QStringLiteral("seismicform")] = Fill([](QDialog& d) {
        EditIn(d, QStringLiteral("Edit1"))->setText(QStringLiteral("0.1"));
    });
    commands_->Seismicaction1Click();
    // The panel is local to this test and the commands are not, so the link is cut before the
    // panel is destroyed.
    commands_->setNormativePanel(nullptr);
    EXPECT_TRUE(SeismicActive);
    EXPECT_TRUE(NormativeSelected);
    EXPECT_EQ(panel.standardCombo()->currentIndex(), c.standard);
    EXPECT_EQ(panel.designCombo()->currentText(), QString::fromLatin1(c.designAfter));
    StandardsDatabase = StandardsDatabaseRecord{};
    testing_support::ResetNormativeLists();
}

// A choice is carried over by its position. In the first case the static index 2 lands on the
// third seismic approach, "DA2 (M1+R2)"; the last case has no such position to land on.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeismicReselectTest,
    ::testing::Values(
        ReselectCase{"ShippedStaticDa2BecomesSeismicDa2",
                     [] { ASSERT_TRUE(LoadStandardsFile(QStringLiteral(QUARN_SOURCE_DIR "/data/QUARNDEX_.ovl"))); },
                     0, 2, "DA2 (M1+R2)"},
        ReselectCase{"CountedSecondStandardSecondDesign",
                     [] { InstallStandardsDatabase(testing_support::CountedStandards(2)); }, 1, 1, "Design 3"},
        // Three static approaches, one seismic: the third static one has no seismic twin, and
        // the rebuilt list keeps the item it starts with.
        ReselectCase{"MissingIndexKeepsTheNewListsChoice",
                     [] {
                         using testing_support::DesignElement;
                         // The last argument of an element decides its list: A, B and C with
                         // "False" are static and Q with "True" is seismic, so static index 2 is
                         // C.
                         InstallStandardsDatabase({testing_support::StandardWith(
                             "S", "Standard", "True",
                             {DesignElement("A", "Static A", "False"), DesignElement("B", "Static B", "False"),
                              DesignElement("C", "Static C", "False"), DesignElement("Q", "Seismic Q", "True")})});
                     },
                     0, 2, "Seismic Q"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the other dialogs' fields, a seismic coefficient has no empty state on screen: the empty
// kh is shown as "0.00", and the cleared kv is stored as 0.0 and not as EmptyValue.
TEST_F(LoadDialogsTest, SeismicFieldsShowZeroForEmptyAndKeepTheirTexts) {
    LoadsData.kh = EmptyValue;
    LoadsData.kv = 0.05;
    QString kh, kv;
    steps_[QStringLiteral("seismicform")] = Fill([&](QDialog& d) {
        kh = EditIn(d, QStringLiteral("Edit1"))->text();
        kv = EditIn(d, QStringLiteral("Edit2"))->text();
        EditIn(d, QStringLiteral("Edit2"))->clear();
    });
    commands_->Seismicaction1Click();
    EXPECT_EQ(kh, QStringLiteral("0.00"));
    EXPECT_EQ(kv, QStringLiteral("0.05"));
    EXPECT_EQ(LoadsData.kv, 0.0);
    // With both coefficients at zero, OK leaves the seismic action off.
    EXPECT_FALSE(SeismicActive);
    EXPECT_TRUE(commands_->seismicform()->Edit2()->text().isEmpty());  // the text stays
}

// ---- Text that is not a number at OK ----------------------------------------------------------------

struct BadTextCase {
    const char* name;
    // A pointer to the menu command that opens the dialog, so that one test body can serve all
    // four dialogs.
    Command command;
    const char* dialog;
    const char* field;
    const char* text;
};
void PrintTo(const BadTextCase& c, std::ostream* os) { *os << c.name; }

class LoadDialogBadTextTest : public LoadDialogsTest, public ::testing::WithParamInterface<BadTextCase> {};

TEST_P(LoadDialogBadTextTest, EnterGivesTheNoticeKeepsTheDialogAndWritesNothing) {
    const BadTextCase& c = GetParam();
    NormativeSelected = true;  // the classes would be written by an OK
    const std::string before = RecordsText();
    bool open = false;
    bool focused = false;
    steps_[QString::fromLatin1(c.dialog)] = [&](QDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        QLineEdit* edit = EditIn(d, QString::fromLatin1(c.field));
        // Gives the class boxes a choice that a premature write would carry into the codes, which
        // RecordsText() includes.
        for (QComboBox* combo : d.findChildren<QComboBox*>()) combo->setCurrentIndex(0);
        edit->setFocus();
        edit->setText(QString::fromLatin1(c.text));
        // Enter in the field stands for OK here. The focus does not leave the field first, so the
        // one notice expected below comes from OK's own check.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        Drain();
        // Open and focused are noted before Cancel ends the dialog; the user must be able to
        // correct the text where it stands.
        open = d.isVisible() && d.result() != QDialog::Accepted;
        focused = d.focusWidget() == edit;
        const int result = Click(d, QStringLiteral("Button2"));
        d.hide();
        return result;
    };
    (commands_.get()->*c.command)();
    EXPECT_TRUE(open);
    EXPECT_TRUE(focused);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Invalid numeric format")});
    EXPECT_EQ(RecordsText(), before);
    EXPECT_TRUE(ProjectUnchanged);
}

// All four dialogs are covered, the foundation twice because its initial height has handling of
// its own through the wall's limit. "1e" begins like a number with an exponent but is not
// complete, so it has to be refused as a whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadDialogBadTextTest,
    ::testing::Values(
        BadTextCase{"FoundationInitialHeight", &InputCommands::Topsurface2Click, "foundationform", "Edit1", "1e"},
        BadTextCase{"FoundationLength", &InputCommands::Topsurface2Click, "foundationform", "Edit2", "abc"},
        BadTextCase{"BackfillLoad", &InputCommands::Backfdistr1Click, "bkloadsform", "Edit1", "abc"},
        BadTextCase{"WallOffset", &InputCommands::Backfline1Click, "wloadsform", "Edit3", "abc"},
        BadTextCase{"SeismicVertical", &InputCommands::Seismicaction1Click, "seismicform", "Edit2", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Information boxes and translation -----------------------------------------------------------

TEST_F(LoadDialogsTest, OnlyTheSeismicBoxFollowsTheLanguage) {
    // Windows that follow the language are looked up by name. A null result for the other three
    // boxes means that they are not registered, so a language switch does not reach them that way.
    EXPECT_EQ(TranslatedWindow(QStringLiteral("frm_seismic_inf")), commands_->seismicform()->informationBox());
    for (const char* name : {"frm_fndsetup_inf", "frm_bkloads_inf", "frm_wloads_inf"})
        EXPECT_EQ(TranslatedWindow(QString::fromLatin1(name)), nullptr) << name;
    // Bound after the dialogs were created, so the new texts can come from nothing but the
    // extra_translate() call.
    BindSpanish();
    extra_translate();
    EXPECT_EQ(commands_->seismicform()->informationBox()->noteLabel()->text(),
              QString::fromStdString(CatalogueText(151500)));
    // The class boxes of both loads dialogs take the catalogue's class names.
    EXPECT_EQ(commands_->bkloadsform()->classCombo(5)->itemText(3), QString::fromStdString(CatalogueText(161000)));
    EXPECT_EQ(commands_->wloadsform()->classCombo(1)->itemText(0), QString::fromStdString(CatalogueText(160700)));
}

struct InfoCase {
    const char* name;
    Command command;
    const char* dialog;
    const char* button;
    const char* box;
    // The number of the stored picture that the box must copy into its visible Image1.
    int picture;
    const char* fieldLabel;
    const char* titleLabel;
};
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }

class LoadInformationTest : public LoadDialogsTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(LoadInformationTest, ShowsThePictureTheCaptionAndTheTitle) {
    const InfoCase& c = GetParam();
    bool boxShown = false;
    QString fieldCaption, dialogTitle;
    // Runs nested inside the dialog's step: the button's click opens the box, and this function
    // finishes before click() returns. By then the captions it compares with have been read.
    steps_[QString::fromLatin1(c.box)] = [&](QDialog& box) {
        box.show();
        boxShown = true;
        auto& info = static_cast<FieldInformationBox&>(box);
        // Compared as images because QPixmap has no equality operator.
        EXPECT_EQ(info.Image1()->pixmap().toImage(), info.Image(c.picture)->pixmap().toImage());
        EXPECT_EQ(info.fieldTextLabel()->objectName(), QStringLiteral("RzLabel5"));
        EXPECT_EQ(info.fieldTextLabel()->text(), PlainCaption(fieldCaption));
        EXPECT_EQ(info.RzLabel129()->text(), dialogTitle);
        const int result = Click(box, QStringLiteral("RzBitBtn7"));
        box.hide();
        return result;
    };
    steps_[QString::fromLatin1(c.dialog)] = Fill(
        [&](QDialog& d) {
            // Both texts are read before the click, since the box's step needs them while the
            // click is still running.
            fieldCaption = d.findChild<QLabel*>(QString::fromLatin1(c.fieldLabel))->text();
            dialogTitle = d.findChild<QLabel*>(QString::fromLatin1(c.titleLabel))->text();
            d.findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        },
        false);
    (commands_.get()->*c.command)();
    // The checks inside the box's step do not run if the button opens nothing; this line makes
    // that a failure.
    EXPECT_TRUE(boxShown);
}

// One case for each dialog. The picture number does not follow from the button's name: btn_inf4
// shows picture 5, while btn_inf and btn_inf2 both show picture 3 in their own boxes, so it has to
// be given for each case.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadInformationTest,
    ::testing::Values(
        InfoCase{"FoundationWater", &InputCommands::Topsurface2Click, "foundationform", "btn_inf4", "frm_fndsetup_inf",
                 5, "Label8", "RzLabel4"},
        InfoCase{"BackfillLineLoads", &InputCommands::Backfdistr1Click, "bkloadsform", "btn_inf3", "frm_bkloads_inf",
                 4, "RzLabel3", "RzLabel1"},
        InfoCase{"WallUniformLoad", &InputCommands::Backfline1Click, "wloadsform", "btn_inf", "frm_wloads_inf", 3,
                 "RzLabel5", "RzLabel4"},
        InfoCase{"SeismicVertical", &InputCommands::Seismicaction1Click, "seismicform", "btn_inf2", "frm_seismic_inf",
                 3, "Label2", "RzLabel4"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarn
