// The wall setup dialog, the layer dimension dialog and the height chooser, driven with keys
// and mouse clicks offscreen; the strong-face product read from a small product database.
#include "ui/dialogs/wall_setup_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "dialog_test_support.h"
#include "model/layer_edits.h"
#include "model/project_file.h"
#include "model/results.h"
#include "tests/support/small_wall.h"
#include "ui/dialogs/wall_layer_dialogs.h"
#include "ui/main_window/input_commands.h"

namespace quarn {
namespace {

using testing::Click;
using testing::DialogTest;

// Drives the wall set-up dialog and its two smaller helpers, then checks the grid, the current
// cell and the global records that OK or Cancel leaves behind. The fixture builds a new dialog per
// test; Shown fills it, and ClickCell and Enter send an event and then drain the queue, so effects
// are settled before the checks. Dialogs opened along the way are handled by answer_, which a test
// may replace. Tests that go through InputCommands work on the dialog that object owns, not on
// dialog_, and compare the shared records before and after the command.
class WallSetupDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog_ = std::make_unique<TFormwsetup>();
        // The height chooser answers with the button the test names; other dialogs by OK.
        answer_ = [this](QDialog& d) {
            seen_ << d.objectName();
            if (d.objectName() == QStringLiteral("frm_layer_altura_fixa")) {
                d.show();
                chooserTitle_ = d.windowTitle();
                const int result = Click(d, chooserButton_);
                d.hide();
                return result;
            }
            // A dialog without a child named OK is not clicked; the result it already holds is
            // handed back.
            if (auto* ok = d.findChild<QPushButton*>(QStringLiteral("OK"))) ok->click();
            return d.result();
        };
    }
    void TearDown() override {
        // Reverse order of SetUp: the dialog goes before the base class takes down what it set up.
        dialog_.reset();
        DialogTest::TearDown();
    }

    /// Shows the dialog with `layers` layer rows filled 1.00 x 1.00 at offset 0.00.
    TFormwsetup& Shown(int layers) {
        TFormwsetup& d = *dialog_;
        // Row 1 is the base and the layers start at row 2, so three layers need five rows, 0 to 4,
        // and the last layer is row 4. Columns 1 to 3 are width, height and offset. Setting the
        // count again also drops rows added since an earlier call.
        d.setRowCount(layers + 2);
        d.setCell(1, 1, QStringLiteral("3.00"));
        d.setCell(1, 2, QStringLiteral("1.00"));
        for (int r = 2; r < layers + 2; ++r)
            for (int c = 1; c <= 3; ++c) d.setCell(r, c, c == 3 ? QStringLiteral("0.00") : QStringLiteral("1.00"));
        d.show();
        Drain();
        return d;
    }
    void ClickCell(int row, int column) {
        LayerGrid* g = dialog_->StringGridlayers();
        // The rectangle of a cell scrolled out of sight lies outside the viewport, so without this
        // a click on a low row, such as 26, would miss it.
        g->scrollToItem(g->item(row, column));
        const QRect r = g->visualItemRect(g->item(row, column));
        // The click goes to the viewport, not the grid, because visualItemRect gives viewport
        // coordinates.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        Drain();
    }
    void Enter(int row, int column) {
        LayerGrid* g = dialog_->StringGridlayers();
        g->setFocus();
        // Return acts on the current cell, so it has to be set before the key is sent.
        g->setCurrentCell(row, column);
        QTest::keyClick(g, Qt::Key_Return);
        Drain();
    }
    QPoint Current() const { return Current(dialog_.get()); }
    // For a dialog owned by InputCommands. The point holds the row as x and the column as y:
    // QPoint(5, 1) is row 5, column 1.
    static QPoint Current(const TFormwsetup* d) {
        return {d->StringGridlayers()->currentRow(), d->StringGridlayers()->currentColumn()};
    }

    std::unique_ptr<TFormwsetup> dialog_;
    // Which height the chooser gives: RzButton3 writes 0.50 and RzButton2 writes 1.00 in metric
    // units. A test changes it before the chooser opens.
    QString chooserButton_ = QStringLiteral("RzButton3");
    QString chooserTitle_;
    QStringList seen_;
};

// ---- Grid keys and clicks ---------------------------------------------------------------------------

TEST_F(WallSetupDialogTest, EnterAtTheLastOffsetAddsARowUpToTwentySevenRows) {
    TFormwsetup& d = Shown(3);
    // Row 4 is the last of three layers, so Enter on its offset appends row 5 and goes to that
    // row's width.
    Enter(4, 3);
    EXPECT_EQ(d.rowCount(), 6);
    EXPECT_EQ(Current(), QPoint(5, 1));
    // The "Top" label follows the last row: row 5 takes it and row 4 is left blank, while row 1
    // stays "Base".
    EXPECT_EQ(d.cell(5, 5), QStringLiteral("Top"));
    EXPECT_EQ(d.cell(4, 5), QString());
    EXPECT_EQ(d.cell(1, 5), QStringLiteral("Base"));

    // The same dialog is filled again, now with 25 layers: 27 rows, 0 to 26, which is the limit.
    // Enter on the last offset must leave the count alone.
    dialog_->hide();
    TFormwsetup& full = Shown(25);
    ASSERT_EQ(full.rowCount(), 27);
    Enter(26, 3);
    EXPECT_EQ(full.rowCount(), 27);
    EXPECT_FALSE(full.Addlayer1()->isEnabled() && full.rowCount() > 27);
}

TEST_F(WallSetupDialogTest, HeightChooserOnTheBaseRowAddsTheFirstLayerRow) {
    // By a click on the height cell.
    TFormwsetup& d = Shown(0);
    // The base row starts alone, with two rows in the grid. The default button fills in 0.50, then
    // a third row is added and its width becomes current.
    ClickCell(1, 2);
    ASSERT_EQ(seen_, QStringList{QStringLiteral("frm_layer_altura_fixa")});
    EXPECT_EQ(d.cell(1, 2), QStringLiteral("0.50"));
    EXPECT_EQ(d.rowCount(), 3);
    EXPECT_EQ(Current(), QPoint(2, 1));

    // By Enter on the base width.
    dialog_->hide();
    // The list of opened dialogs grows through the whole test, so the first chooser has to be
    // dropped before the second is counted.
    seen_.clear();
    chooserButton_ = QStringLiteral("RzButton2");
    // Refilling with no layers removes the row the first half added, so the count must go from 2
    // to 3 again.
    TFormwsetup& again = Shown(0);
    // Enter on the base width leads on to the height, which opens the chooser just as a click
    // does; this time RzButton2 gives 1.00.
    Enter(1, 1);
    ASSERT_EQ(seen_, QStringList{QStringLiteral("frm_layer_altura_fixa")});
    EXPECT_EQ(again.cell(1, 2), QStringLiteral("1.00"));
    EXPECT_EQ(again.rowCount(), 3);
    EXPECT_EQ(Current(), QPoint(2, 1));
}

TEST_F(WallSetupDialogTest, EnterInACellBeingTypedKeepsTheTextAndMovesOn) {
    TFormwsetup& d = Shown(1);
    LayerGrid* g = d.StringGridlayers();
    g->setFocus();
    g->setCurrentCell(2, 3);
    QTest::keyClick(g, Qt::Key_0);  // typing opens the cell editor
    // If typing opened no editor, focus would still be on the grid and the remaining keys would
    // test something else, so the test stops here.
    ASSERT_NE(QApplication::focusWidget(), g);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(".25"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Drain();
    // The key that opened the editor is kept as its first character: "0" and then ".25" give
    // "0.25".
    EXPECT_EQ(d.cell(2, 3), QStringLiteral("0.25"));
    // Row 2 was the last row and the cell an offset, so the Return that ends the typing also adds
    // a row: 3 becomes 4.
    EXPECT_EQ(d.rowCount(), 4);
    EXPECT_EQ(Current(), QPoint(3, 1));
    EXPECT_TRUE(d.isVisible());  // Enter in the grid is no OK
}

TEST_F(WallSetupDialogTest, HeightCellOfALayerRowMovesToItsOffset) {
    TFormwsetup& d = Shown(2);
    ClickCell(3, 2);
    EXPECT_EQ(d.cell(3, 2), QStringLiteral("0.50"));
    // Unlike on the base row, the chooser adds no row here, although row 3 is the last one; it
    // moves on to the offset, and Enter there is what adds a row.
    EXPECT_EQ(d.rowCount(), 4);
    EXPECT_EQ(Current(), QPoint(3, 3));
}

// A click on a height cell that is already selected: the height chooser, as for any click on a
// height cell, and no text editor over the cell.
TEST_F(WallSetupDialogTest, ASelectedHeightCellClickedOpensTheChooserNotAnEditor) {
    TFormwsetup& d = Shown(2);
    LayerGrid* g = d.StringGridlayers();
    g->setFocus();
    g->setCurrentCell(3, 2);
    Drain();
    ClickCell(3, 2);
    QTest::qWait(QApplication::doubleClickInterval() + 100);  // a delayed editor would open by now
    Drain();
    // Exactly one entry: making the cell current by code opened no chooser, the click opened one.
    EXPECT_EQ(seen_, QStringList{QStringLiteral("frm_layer_altura_fixa")});
    const auto editors = [g] {  // a cell editor is a line edit on the grid's viewport
        int open = 0;
        // Hidden line edits are passed over, since an editor that has been closed may still exist
        // as a child for a while.
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) ++open;
        return open;
    };
    EXPECT_EQ(editors(), 0);
    EXPECT_EQ(d.cell(3, 2), QStringLiteral("0.50"));

    // A double click on it opens no editor either (its first click is the chooser's).
    g->setCurrentCell(3, 2);
    Drain();
    const QRect r = g->visualItemRect(g->item(3, 2));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    Drain();
    EXPECT_EQ(editors(), 0);
    EXPECT_EQ(d.cell(3, 2), QStringLiteral("0.50"));
}

// A strong-face product the person chooses stays chosen through clicks on the grid, a new mark
// included; only closing the panel (no mark left) and opening it again sets it as on showing.
TEST_F(WallSetupDialogTest, AChosenStrongFaceProductSurvivesGridClicks) {
    QComboBox* combo = dialog_->cb_Strongface();
    // The second argument is the item's data, the product ID; the first is the text shown.
    combo->addItem(QStringLiteral("Strong 6x8"), QStringLiteral("SF1"));
    combo->addItem(QStringLiteral("Strong 8x10"), QStringLiteral("SF2"));
    // Entry 0 says that marks are in use at all and entry i belongs to grid row i, so this stores
    // one mark, on the base row.
    StrongFaceSetup.flags[0] = true;
    StrongFaceSetup.flags[1] = true;
    StrongFaceSetup.productIndex = 0;
    TFormwsetup& d = Shown(2);
    ASSERT_TRUE(d.RzPanel3()->isEnabled());
    // Showing the dialog with a stored mark opens the panel and selects the stored product, index
    // 0.
    ASSERT_EQ(combo->currentIndex(), 0);
    combo->setCurrentIndex(1);  // the person's choice
    ClickCell(2, 1);
    EXPECT_EQ(combo->currentIndex(), 1) << "a click on a width cell";
    // The base is already marked, so this makes two marks. The panel was open before, so the
    // stored index must not be applied again over the choice.
    ClickCell(2, 4);
    EXPECT_EQ(combo->currentIndex(), 1) << "a second mark";
    ClickCell(2, 4);
    ClickCell(1, 4);  // no mark left: the panel closes
    EXPECT_FALSE(d.RzPanel3()->isEnabled());
    // Going from no mark to one opens the panel afresh, and the stored index 0 replaces the choice
    // of 1.
    ClickCell(1, 4);  // open again: the stored product
    EXPECT_TRUE(d.RzPanel3()->isEnabled());
    EXPECT_EQ(combo->currentIndex(), 0);
}

// One click in the mark column: the grid row and whether that row can hold a mark.
struct MarkCase {
    const char* name;
    int row;
    bool toggles;
};
// GoogleTest picks this up to print a parameter, so a failure shows the case name rather than the
// raw bytes of the struct.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class StrongFaceMarkTest : public WallSetupDialogTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(StrongFaceMarkTest, AClickInTheMarkColumnTogglesRowsOneToTwenty) {
    const MarkCase& c = GetParam();
    // 25 layers give rows up to 26, so the rows beyond the last markable one exist and can be
    // clicked.
    TFormwsetup& d = Shown(25);
    EXPECT_FALSE(d.RzPanel3()->isEnabled());
    ClickCell(c.row, 4);
    // Taken by reference because it is read again after the second click; a copy would still show
    // the first click's mark.
    const auto& marks = d.strongFaceMarks();
    // Entry 0 belongs to no grid row, so counting starts at 1.
    const int set = static_cast<int>(std::count(marks.begin() + 1, marks.end(), true));
    EXPECT_EQ(set, c.toggles ? 1 : 0);
    if (c.toggles) {
        EXPECT_TRUE(marks[static_cast<size_t>(c.row)]);
    }
    // The panel is enabled exactly while a mark is set.
    EXPECT_EQ(d.RzPanel3()->isEnabled(), c.toggles);
    // A second click on the same row takes the mark off again; on rows 21 and 26 there was none,
    // and the count stays 0.
    ClickCell(c.row, 4);
    EXPECT_EQ(std::count(marks.begin() + 1, marks.end(), true), 0);
    EXPECT_FALSE(d.RzPanel3()->isEnabled());
}

// Rows 20 and 21 lie on either side of the limit, and 26 is the last row a full grid can have.
INSTANTIATE_TEST_SUITE_P(Cases, StrongFaceMarkTest,
                         ::testing::Values(MarkCase{"BaseBlock", 1, true}, MarkCase{"Row2", 2, true},
                                           MarkCase{"Row20", 20, true},
                                           MarkCase{"Row21HasNoMark", 21, false},
                                           MarkCase{"Row26HasNoMark", 26, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallSetupDialogTest, ColumnZeroStaysHidden) {
    TFormwsetup& d = Shown(2);
    // A width of 30 is asked for, and after a paint the column must measure 0 again.
    d.StringGridlayers()->setColumnWidth(0, 30);
    d.StringGridlayers()->grab();  // a painting
    EXPECT_EQ(d.StringGridlayers()->columnWidth(0), 0);
}

// ---- OK ---------------------------------------------------------------------------------------------

struct ReductionCase {
    const char* name;
    bool checked;
    const char* text;
    double stored;
};
// Gives failures the case name, as for MarkCase.
void PrintTo(const ReductionCase& c, std::ostream* os) { *os << c.name; }

class FrictionReductionTest : public WallSetupDialogTest,
                              public ::testing::WithParamInterface<ReductionCase> {};

TEST_P(FrictionReductionTest, OnlyACheckedFieldWithAValueIsStored) {
    const ReductionCase& c = GetParam();
    TFormwsetup& d = Shown(1);
    d.Checkgeot1()->setChecked(c.checked);
    // setChecked does not emit clicked, so the click handler is called by hand to bring the dialog
    // in line with the box.
    d.Checkgeot1Click();
    d.Editfreduc1()->setText(QString::fromLatin1(c.text));
    // An empty offset is no error on OK: it is taken as zero, unlike text that is not a number.
    d.setCell(2, 3, QString());
    d.Button1()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    // EmptyValue marks "no value" and is compared exactly; a real number gets the tolerant
    // comparison.
    if (IsSet(c.stored)) EXPECT_DOUBLE_EQ(WallSetupEdit.reduction1, c.stored);
    else EXPECT_EQ(WallSetupEdit.reduction1, EmptyValue);
    // The check box is stored by itself: checked with an empty field gives true together with
    // EmptyValue.
    EXPECT_EQ(WallSetupEdit.geotextile1, c.checked);
    // An empty offset cell became "0.00".
    EXPECT_EQ(d.cell(2, 3), QStringLiteral("0.00"));
    // Grid row 2, the first layer, lands in entry 1 of the layers.
    EXPECT_DOUBLE_EQ(WallSetupEdit.layers[1].offset, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrictionReductionTest,
                         ::testing::Values(ReductionCase{"CheckedEmpty", true, "", EmptyValue},
                                           ReductionCase{"CheckedValue", true, "15", 15.0},
                                           ReductionCase{"UncheckedValue", false, "15", EmptyValue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallSetupDialogTest, OkAfterABadCellThenCancelLeavesEverythingAsItWas) {
    testing_support::SetSmallHandCheckedWall();
    StrongFaceSetup.flags[0] = true;
    // Entry 0 is the "in use" flag and entry 2 the mark on grid row 2, so row 1 starts unmarked.
    // The clicks below reverse both rows.
    StrongFaceSetup.flags[2] = true;
    StrongFaceSetup.zmtCalculated = 9.0;
    StrongFaceSetup.zmtDouble = 18.0;
    StrongFaceSetup.productIndex = 0;
    // Copies, not references: they must keep the state from before the command.
    const StrongFaceRecord strongBefore = StrongFaceSetup;
    const WallRecord wallBefore = WallData;
    // Both flags start as true, so a change that wrongly spoils the project or its results would
    // show as false.
    ProjectUnchanged = true;
    ResultsValid = true;
    int runEnabled = 0;
    QStringList notices;

    InputCommands commands(nullptr, nullptr);
    commands.setEnableRunHook([&] { ++runEnabled; });
    // The command shows this same dialog, so it is fetched first to give it a product and to let
    // the answer below reach its grid and buttons.
    TFormwsetup* d = commands.Formwsetup();
    d->cb_Strongface()->addItem(QStringLiteral("Strong 6x8"), QStringLiteral("SF1"));
    answer_ = [&](QDialog& dialog) {
        // The notice opens while Button1's click is still running, so this function is entered a
        // second time from within itself. The notice has to be told apart first, or it would be
        // handled as the set-up dialog.
        if (dialog.objectName() == QStringLiteral("TMessageForm")) {
            notices << dialog.findChild<QLabel*>(QStringLiteral("Message"))->text();
            return Click(dialog, QStringLiteral("OK"));
        }
        dialog.show();
        Drain();
        // The handler is called directly because ClickCell works on the fixture's own dialog.
        d->StringGridlayersClick(1, 4);  // a new mark on the base block
        d->StringGridlayersClick(2, 4);  // the stored mark cleared
        d->setCell(3, 1, QStringLiteral("x"));
        d->Button1()->click();
        // The bad width keeps the dialog from being accepted, and the cursor is put on the cell at
        // fault, row 3, column 1.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Current(d), QPoint(3, 1));
        d->Button2()->click();
        dialog.hide();
        return dialog.result();
    };
    commands.Setup1Click();
    EXPECT_EQ(notices, QStringList{QStringLiteral("Invalid numeric format")});
    // Both clicks are undone: row 1 is unmarked again and row 2 marked, as in the copy.
    EXPECT_EQ(StrongFaceSetup.flags, strongBefore.flags);
    EXPECT_EQ(StrongFaceSetup.productIndex, strongBefore.productIndex);
    EXPECT_DOUBLE_EQ(StrongFaceSetup.zmtCalculated, 9.0);
    EXPECT_DOUBLE_EQ(StrongFaceSetup.zmtDouble, 18.0);
    EXPECT_TRUE(ProjectUnchanged);
    EXPECT_TRUE(ResultsValid);
    // The hook must not run at all after a cancelled set-up.
    EXPECT_EQ(runEnabled, 0);
    EXPECT_EQ(WallData.GabionLayerCount, wallBefore.GabionLayerCount);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].width, wallBefore.GabionLayers[2].width);
}

// The diaphragm flags a project file holds survive the wall set-up: OK writes them back as
// they were read unless a click in the last column cleared one (then the "used" flag follows
// the rows). The small wall has two layers: grid rows 1 (base) to 3.
TEST_F(WallSetupDialogTest, OkKeepsTheDiaphragmsReadFromTheFile) {
    testing_support::SetSmallHandCheckedWall();
    DiaphragmFlags = DiaphragmRecord{};
    // Entry 0 is the "used" flag and entry i belongs to grid row i, so rows 1 and 3 have a
    // diaphragm and row 2 has none.
    DiaphragmFlags.flags[0] = DiaphragmFlags.flags[1] = DiaphragmFlags.flags[3] = true;
    const std::string path = QUARN_TEST_OUTPUT_DIR "/wall_setup_diaphragms.qxs";
    int noQuestion = 1;
    ASSERT_TRUE(WriteProjectFile(path, noQuestion));
    // Emptied in memory, so that what is compared afterwards can come from the file alone.
    DiaphragmFlags = DiaphragmRecord{};
    ASSERT_TRUE(ReadProjectFile(path));
    const DiaphragmRecord read = DiaphragmFlags;
    ASSERT_TRUE(read.flags[0] && read.flags[1] && read.flags[3]);

    // Builds the expected flags from a list of entries. Entry 0 has to be listed as well: clearing
    // row 3 leaves {0, 1}, but clearing rows 1 and 3 leaves nothing, because no row is left in
    // use.
    const auto flags = [](std::initializer_list<int> rows) {
        DiaphragmRecord r;
        for (int i : rows) r.flags[static_cast<size_t>(i)] = true;
        return r.flags;
    };
    struct Case {
        const char* name;
        std::vector<int> clearedRows;  // clicks in the last column before OK
        // Entry 0 plus rows 1 to 20.
        std::array<bool, 21> want;
    };
    const Case cases[] = {
        {"OK alone", {}, read.flags},
        {"row 3 cleared", {3}, flags({0, 1})},
        {"both cleared", {1, 3}, flags({})},
        {"a row without a diaphragm clicked", {2}, read.flags},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the flags as read and with a new command object, so clicks from
        // the case before cannot carry over.
        DiaphragmFlags = read;
        InputCommands commands(nullptr, nullptr);
        TFormwsetup* d = commands.Formwsetup();
        answer_ = [&](QDialog& dialog) {
            dialog.show();
            Drain();
            // A click here can take a diaphragm away but not add one: row 2 has none, and clicking
            // it leaves the flags as read.
            for (int row : c.clearedRows) d->StringGridlayersClick(row, 5);
            d->Button1()->click();
            dialog.hide();
            return dialog.result();
        };
        commands.Setup1Click();
        EXPECT_EQ(DiaphragmFlags.flags, c.want);
    }
    // What OK kept is what the next Save writes.
    DiaphragmFlags = read;
    InputCommands commands(nullptr, nullptr);
    answer_ = [&](QDialog& dialog) {
        dialog.show();
        Drain();
        commands.Formwsetup()->Button1()->click();
        dialog.hide();
        return dialog.result();
    };
    commands.Setup1Click();
    ASSERT_TRUE(WriteProjectFile(path, noQuestion));
    // Emptied once more, so the last comparison shows what was written and not what was still in
    // memory.
    DiaphragmFlags = DiaphragmRecord{};
    ASSERT_TRUE(ReadProjectFile(path));
    EXPECT_EQ(DiaphragmFlags.flags, read.flags);
}

TEST_F(WallSetupDialogTest, CancelClearsTheServiceabilityViewsPendingFlag) {
    Shown(0);
    // Set by hand, as if the set-up had been requested from that view; Cancel must withdraw the
    // request.
    ZmtWallSetupPending = true;
    dialog_->Button2()->click();
    EXPECT_FALSE(ZmtWallSetupPending);
}

// ---- Strong-face product ------------------------------------------------------------------------------

QDomDocument ProductFixture() {
    QFile file(QStringLiteral(QUARN_SOURCE_DIR "/tests/fixtures/strong_face_products.xml"));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a document.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    EXPECT_TRUE(document.setContent(&file));
    return document;
}

// A product ID with the numbers that must be stored, the notice that must appear and the mesh text
// that must be shown.
struct ProductCase {
    const char* name;
    const char* id;  // "" = no selection
    double zmt, pu10, pu05;
    const char* message;  // "" = none
    const char* mesh;
};
void PrintTo(const ProductCase& c, std::ostream* os) { *os << c.name; }

class StrongFaceProductTest : public WallSetupDialogTest,
                              public ::testing::WithParamInterface<ProductCase> {};

TEST_P(StrongFaceProductTest, ReadsTheFirstEntryWhoseNumbersAreNumbers) {
    const ProductCase& c = GetParam();
    const QDomDocument document = ProductFixture();
    // 99 is in none of the expected results, so a value that is not overwritten shows up, also
    // where nothing is selected and zeros are expected.
    StrongFaceSetup.zmtCalculated = StrongFaceSetup.zmtDouble = StrongFaceSetup.pu10 =
        StrongFaceSetup.pu05 = 99.0;
    QComboBox* combo = dialog_->cb_Strongface();
    combo->addItem(QStringLiteral("Strong 6x8"), QStringLiteral("SF1"));
    combo->addItem(QStringLiteral("Strong 8x10"), QStringLiteral("SF2"));
    combo->addItem(QStringLiteral("Strong zero"), QStringLiteral("SF3"));
    // An ID that matches no item makes findData return -1, and index -1 leaves the combo without a
    // selection.
    combo->setCurrentIndex(combo->findData(QString::fromLatin1(c.id)));
    QStringList messages;
    answer_ = [&](QDialog& d) {
        // qt_msgbox_label is the name Qt gives the text label of a QMessageBox. The text is
        // recorded and the box answered without a click.
        messages << d.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        return int(QDialog::Accepted);
    };
    dialog_->ReadStrongFaceProduct(document);
    dialog_->ShowStrongFaceMesh(document);
    // Values as in the fixture; the doubled value is twice the ZMT value.
    EXPECT_DOUBLE_EQ(StrongFaceSetup.zmtCalculated, c.zmt);
    // For SF1 that is 12.5 and 25; a refused product gives 0 for both.
    EXPECT_DOUBLE_EQ(StrongFaceSetup.zmtDouble, 2.0 * c.zmt);
    EXPECT_DOUBLE_EQ(StrongFaceSetup.pu10, c.pu10);
    EXPECT_DOUBLE_EQ(StrongFaceSetup.pu05, c.pu05);
    // An empty message means that no box may open at all, so the list must be empty too.
    EXPECT_EQ(messages, *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    // The mesh is looked up apart from the numbers: SF2 takes its numbers from the second entry
    // but its mesh from the first, and the refused SF3 still shows one.
    EXPECT_EQ(dialog_->ed_strong_mesh()->text(), QString::fromUtf8(c.mesh));
}

// SF2 has a first entry whose ZMT value reads "abc": it is reported and passed over, and the next
// entry supplies 20.0, 0.7 and 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrongFaceProductTest,
    ::testing::Values(ProductCase{"Sf1", "SF1", 12.5, 3.1, 2.2, "", "Strong 6x8"},
                      ProductCase{"BadFirstEntryThenTheNext", "SF2", 20.0, 0.7, 0.5,
                                  "The product \"Strong 8x10\" (ID SF2) cannot be used: its value ZMT_Calculated "
                                  "is not a number (it reads \"abc\").",
                                  "Strong 8x10 first"},
                      // A ZMT value of 0 would show its strong-face rows as not applicable, hence
                      // safe: the product is refused and lends nothing, not even the values
                      // read before.
                      ProductCase{"ZeroZmtIsRefused", "SF3", 0.0, 0.0, 0.0,
                                  "The product \"Strong zero\" (ID SF3) cannot be used: its value ZMT_Calculated "
                                  "must be above 0 (it reads \"0\").",
                                  "Strong zero"},
                      ProductCase{"NoSelection", "", 0.0, 0.0, 0.0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The layer dimension dialog ----------------------------------------------------------------------

struct ComboCase {
    const char* name;
    const char* height;
    const char* shown;
};
void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }

class LayerDimensionComboTest : public DialogTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(LayerDimensionComboTest, ShowsOneOnlyForExactlyOne) {
    TFormwdim d;
    // The height is set before the dialog is shown, because showing it is what picks the combo
    // entry.
    d.EditHeight()->setText(QString::fromLatin1(GetParam().height));
    d.show();
    EXPECT_EQ(d.RzComboBox1()->currentText(), QString::fromLatin1(GetParam().shown));
    // The field keeps its text until the person chooses.
    EXPECT_EQ(d.EditHeight()->text(), QString::fromLatin1(GetParam().height));
}

// The text is matched, not the number: "1" equals 1.00 in value but still shows "0.50", like any
// other height.
INSTANTIATE_TEST_SUITE_P(Cases, LayerDimensionComboTest,
                         ::testing::Values(ComboCase{"One", "1.00", "1.00"},
                                           ComboCase{"OneShort", "1", "0.50"},
                                           ComboCase{"Other", "0.75", "0.50"},
                                           ComboCase{"Empty", "", "0.50"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, LayerDimensionDialogWritesTheChosenHeightAndRefusesEmptyFields) {
    TFormwdim d;
    d.EditWidth()->setText(QStringLiteral("1.50"));
    d.EditHeight()->setText(QStringLiteral("0.75"));
    d.Editoffset()->setText(QStringLiteral("0.00"));
    d.show();
    Drain();
    // The height 0.75 shows as "0.50", the lower entry, so one step up reaches "1.00". A choice by
    // the person does overwrite the field, which showing the dialog did not.
    QTest::keyClick(d.RzComboBox1(), Qt::Key_Up);  // chooses "1.00"
    EXPECT_EQ(d.EditHeight()->text(), QStringLiteral("1.00"));
    // An empty width is refused: the dialog stays open and focus goes to the empty field.
    d.EditWidth()->clear();
    d.Button1()->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.EditWidth()->hasFocus());
    // Filled but not a number, so it gets past the test for empty fields and must still be
    // refused.
    d.EditWidth()->setText(QStringLiteral("x"));
    d.Button1()->click();  // the field check first
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.EditWidth()->setText(QStringLiteral("1.50"));
    d.Button1()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// ---- The height chooser --------------------------------------------------------------------------------

struct ChooserCase {
    const char* name;
    int language;
    bool imperial;
    const char* caption;
    const char* first;
    const char* second;
    const char* firstWrites;
    const char* secondWrites;
};
void PrintTo(const ChooserCase& c, std::ostream* os) { *os << c.name; }

class HeightChooserTest : public DialogTest, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(HeightChooserTest, CaptionButtonsAndWrittenHeights) {
    const ChooserCase& c = GetParam();
    // Language and units are globals that the chooser reads, so both are set before it is built.
    LanguageCode = c.language;
    // The unit weight of water doubles as the sign of the unit system: 62.43 is its value in
    // pounds per cubic foot, 1.0 its metric one.
    WaterUnitWeight = c.imperial ? 62.43 : 1.0;
    // A plain table is enough as a target; three rows make row 2 exist.
    QTableWidget grid(3, 6);
    // A new chooser for each button, since a click closes it: the first pass takes RzButton2, the
    // second RzButton3.
    for (int b = 0; b < 2; ++b) {
        Tfrm_layer_altura_fixa chooser;
        chooser.setTarget(&grid, 2, QStringLiteral("1.00"), QStringLiteral("0.00"));
        chooser.show();
        EXPECT_EQ(chooser.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(chooser.RzButton2()->text(), QString::fromLatin1(c.first));
        EXPECT_EQ(chooser.RzButton3()->text(), QString::fromLatin1(c.second));
        (b == 0 ? chooser.RzButton2() : chooser.RzButton3())->click();
        // The table starts without items, so the chooser has to create the one read here.
        EXPECT_EQ(grid.item(2, 2)->text(), QString::fromLatin1(b == 0 ? c.firstWrites : c.secondWrites));
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeightChooserTest,
    ::testing::Values(ChooserCase{"English", 0, false, "Height (m)", "1.00 m", "0.50 m", "1.00", "0.50"},
                      ChooserCase{"Code1", 1, false, "Altura (m)", "1.00 m", "0.50 m", "1.00", "0.50"},
                      ChooserCase{"Code2", 2, false, "Altura (m)", "1.00 m", "0.50 m", "1.00", "0.50"},
                      ChooserCase{"Code3", 3, false, "Height (m)", "1.00 m", "0.50 m", "1.00", "0.50"},
                      ChooserCase{"Imperial", 0, true, "Height (ft)", "3.0 ft", "1.5 ft", "3.00", "1.5"},
                      ChooserCase{"ImperialCode1", 1, true, "Altura (ft)", "3.0 ft", "1.5 ft", "3.00", "1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarn
