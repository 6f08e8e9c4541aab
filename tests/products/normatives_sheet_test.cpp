// The sheet of the run over all standards as the model fills it: headers, widths, colours,
// the values a row takes from the model, and the cells a run that computed nothing leaves
// empty. No QApplication.
#include <gtest/gtest.h>

#include <string>

#include "model/project.h"
#include "model/results.h"
#include "model/run_all.h"
#include "model/units.h"
#include "products/normatives_sheet.h"
#include "products/xls/workbook.h"

using namespace quarn;

namespace {

// Checks the sheet's header row and result rows, and the step between them that turns the model's
// globals into cell texts. The value tests fill those globals through CompletedRun, read them back
// with CurrentNormativeRowValues and compare strings; the layout tests write to an in-memory sheet
// and look cells up by column, then row. Since the model state is shared by the whole process,
// Reset runs on both sides of each test, so neither an earlier test's run nor this one's leaks
// into the next. A test that needs results must call CompletedRun itself.
class NormativesSheetTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Puts back only the globals these tests write or depend on. A test that sets another model
    // global must add it here, or its value outlives the test.
    static void Reset() {
        ClearPanelResults();
        LastRunEnd = RunEnd::None;
        ResultRecords[0] = ResultRecord{};
        NormativeSelected = false;
        SlidingDrivingForce = 0.0;
        BaseEccentricity = 0.0;
        WallData.batter = EmptyValue;
    }

    // A completed run whose whole-wall checks all ran.
    static void CompletedRun() {
        // Set together with the flags below because both decide what a row shows: with another run
        // end, or with every flag clear, the wall values come out empty although the numbers in r
        // are still there.
        LastRunEnd = RunEnd::Completed;
        ResultRecord& w = ResultRecords[0];
        w.computed = {false, true, true, true};
        w.r[1] = 31.456;  // active thrust
        w.r[5] = 4.2;     // passive thrust
        w.r[8] = 0.335;   // its point of application
        w.r[9] = 10.0;    // resultant
        w.r[10] = 0.5;    // its direction, radians
        // 40.125 is exactly representable in binary, so it is a true tie at two decimals. The row
        // test expects 40.13, which fails if the formatting rounds halves to even (40.12).
        w.r[13] = 40.125; // overturning moment
        WallData.batter = 6.0;
        SlidingDrivingForce = 28.004;
        BaseEccentricity = -0.1;
        // Runs parallel to values below, and the loop's bound of 5 must follow both arrays. The
        // order is also that of the factors in a row, columns 3 to 7.
        const PanelField fields[] = {PanelField::Overall, PanelField::Sliding, PanelField::Overturning,
                                     PanelField::BaseStressLeft, PanelField::BaseStressRight};
        // The last value is a real zero that was written, so it must print as "0.00"; only a field
        // that was not written gives an empty text.
        const double values[] = {1.234, 2.5, 1.0, 3.456, 0.0};
        for (int i = 0; i < 5; ++i) PanelResults[fields[i]] = {true, RoundedToCents(values[i])};
    }
};

}  // namespace

TEST_F(NormativesSheetTest, HeadersWidthsAndFillsOfTheFortyColumns) {
    xls::Sheet sheet;
    WriteNormativesHeader(sheet, UnitNamesOf(UnitSI));
    EXPECT_EQ(sheet.find(0, NormativesHeaderRow), nullptr) << "column 0 has no header";
    struct Case {
        int col;
        const char* text;
        int width;
        int fill;
    };
    // A sample of the columns: 16 to 25 and 27 to 34 are not checked here. Columns 36 and 37 carry
    // the same header text, so the header cannot tell them apart; their order is pinned by the
    // partial factor test.
    const Case cases[] = {
        {1, "NORMATIVES", 300, SheetTeal},
        {2, "DESIGN", 300, SheetTeal},
        {3, "Global Stability", 150, SheetLightBlue},
        {4, "Sliding check", 150, SheetLightBlue},
        {5, "Overturning check", 150, SheetLightBlue},
        {6, "Stress on foundation (Toe)", 150, SheetLightBlue},
        {7, "Stress on foundation (Heel)", 150, SheetLightBlue},
        {8, "Active Thrust [kN/m]", 150, SheetLightOrange},
        {9, "Passive Thrust [kN/m]", 150, SheetLightOrange},
        {10, "Point of application ref . to Y axis [m]", 220, SheetLightOrange},
        {11, "Normal force on the base [kN/m]", 220, SheetLightOrange},
        {12, "Horizontal active force [kN/m]", 180, SheetLightOrange},
        {13, "Overturning Moment [kN/m x m]", 200, SheetLightOrange},
        {14, "Eccentricity", 150, SheetLightOrange},
        {15, "gama_phi", 150, SheetTeal},
        {26, "gama_Re,ovr", 150, SheetTeal},
        {35, "gama_RmOV", 150, SheetTeal},
        {36, "gama_Re,intOV", 150, SheetTeal},
        {37, "gama_Re,intOV", 150, SheetTeal},
        {38, "gama_Re,ovrOV", 150, SheetTeal},
        {39, "gama_CU", 150, SheetTeal},
        {40, "gama_CUOV", 150, SheetTeal},
    };
    for (const Case& c : cases) {
        const xls::Cell* cell = sheet.find(c.col, NormativesHeaderRow);
        // A fatal check, because the lines after it dereference the cell.
        ASSERT_NE(cell, nullptr) << c.col;
        EXPECT_EQ(cell->text, c.text) << c.col;
        EXPECT_EQ(sheet.columnWidth(c.col), c.width) << c.col;
        EXPECT_EQ(cell->style, (xls::CellStyle{8, true, SheetWhite, c.fill, false})) << c.col;
    }
    EXPECT_EQ(sheet.columnWidth(0), 0) << "column 0 keeps the default width";
    // Column 0 counts although it has no header: 0 to 40 makes 41.
    EXPECT_EQ(sheet.columnCount(), 41);
}

// Covers the three shapes of unit in a header: a force per length, a plain length, and the moment,
// whose text joins two units with an "x".
TEST_F(NormativesSheetTest, ImperialHeadersNameImperialUnits) {
    xls::Sheet sheet;
    WriteNormativesHeader(sheet, UnitNamesOf(UnitImperial));
    EXPECT_EQ(sheet.find(8, 1)->text, "Active Thrust [lb/ft]");
    EXPECT_EQ(sheet.find(10, 1)->text, "Point of application ref . to Y axis [ft]");
    EXPECT_EQ(sheet.find(13, 1)->text, "Overturning Moment [Pound/ft x ft]");
}

// The cell at index i belongs to column 15 + i, so index 21 is column 36 and index 25 is column
// 40. Factors print with as many decimals as they need, 0.875 in full and 1.0 as "1", unlike the
// two fixed decimals of the results.
TEST_F(NormativesSheetTest, PartialFactorColumnsInTheirOrderAndGeneralFormat) {
    PartialFactorSet f;
    f.gamaphi = 1.25;
    f.gamaC = 1.35;
    f.gamaReintShearOV = 1.1;
    f.gamaReintCompOV = 1.2;
    f.gamaCU = 1.4;
    f.gamaCUOV = 0.875;
    // 9 is given to no other factor, so a "9" in any cell would show that this one had slipped
    // into the columns.
    f.gamaGwall = 9.0;  // no column
    const auto cells = PartialFactorCells(f);
    EXPECT_EQ(cells[0], "1.25");   // column 15 gama_phi
    EXPECT_EQ(cells[1], "1.35");   // column 16 gama_coh
    EXPECT_EQ(cells[2], "1");      // gama_G,unfav: 1.0 as "1"
    EXPECT_EQ(cells[21], "1.1");   // column 36: the shear twin
    EXPECT_EQ(cells[22], "1.2");   // column 37: the compression twin
    EXPECT_EQ(cells[24], "1.4");   // column 39 gama_CU
    EXPECT_EQ(cells[25], "0.875"); // column 40 gama_CUOV
    for (const std::string& c : cells) EXPECT_NE(c, "9");
}

TEST_F(NormativesSheetTest, RowValuesFromACompletedRun) {
    CompletedRun();
    // Takes no arguments: everything comes from the globals CompletedRun has set. The seven wall
    // texts stand for columns 8 to 14 in order, and only column 11 is calculated here, from the
    // resultant, its direction and the wall batter.
    const NormativeRowValues v = CurrentNormativeRowValues();
    // Factors as the fields show them, 2 decimals.
    EXPECT_EQ(v.factors, (std::array<std::string, 5>{"1.23", "2.50", "1.00", "3.46", "0.00"}));
    // Column 11: R sin(pi batter/180 + delta) = 10 sin(pi 6/180 + 0.5) = 5.6853...
    EXPECT_EQ(v.wall, (std::array<std::string, 7>{"31.46", "4.20", "0.34", "5.69", "28.00", "40.13", "-0.10"}));
}

TEST_F(NormativesSheetTest, NothingComputedLeavesEveryValueEmpty) {
    struct Case {
        const char* name;
        RunEnd end;
        bool flags;
    };
    // The first three cases keep the flags set, so the run's end alone must empty the wall values.
    // The last keeps the completed end, so the cleared flags alone must do it.
    for (const Case c : {Case{"failed run", RunEnd::Failed, true}, Case{"aborted run", RunEnd::Aborted, true},
                         Case{"refused run", RunEnd::Refused, true},
                         Case{"flags clear", RunEnd::Completed, false}}) {
        // Refilled on each pass, since the previous one cleared the flags or the panel. The
        // numbers in r stay in place, which proves that leftovers of an earlier run are not shown.
        CompletedRun();
        LastRunEnd = c.end;
        if (!c.flags) ResultRecords[0].computed = {};
        ClearPanelResults();  // 99.99 everywhere, none written
        const NormativeRowValues v = CurrentNormativeRowValues();
        for (const std::string& t : v.factors) EXPECT_EQ(t, "") << c.name;
        for (const std::string& t : v.wall) EXPECT_EQ(t, "") << c.name;
    }
}

TEST_F(NormativesSheetTest, OnlyTheChecksThatRanGiveTheirValues) {
    CompletedRun();
    // The thrust still appears with this single flag, so it does not depend on the sliding or
    // overturning check. The driving force and the moment each need their own check, even though
    // their numbers are still stored.
    ResultRecords[0].computed = {false, false, false, true};  // base pressures only
    const NormativeRowValues v = CurrentNormativeRowValues();
    EXPECT_EQ(v.wall[0], "31.46");
    EXPECT_EQ(v.wall[4], "") << "the driving force belongs to sliding";
    EXPECT_EQ(v.wall[5], "") << "the moment belongs to overturning";
    EXPECT_EQ(v.wall[6], "-0.10");
}

// Walks through three states: no run yet, a completed run without a standard, and the same run
// with a standard selected. Only the selection changes in the last step, so it alone must withdraw
// the results.
TEST_F(NormativesSheetTest, CharacteristicResultsOnlyWithoutAStandard) {
    EXPECT_FALSE(CharacteristicResultsAvailable());
    CompletedRun();
    EXPECT_TRUE(CharacteristicResultsAvailable());
    NormativeSelected = true;
    EXPECT_FALSE(CharacteristicResultsAvailable());
}

TEST_F(NormativesSheetTest, ResultRowStylesAndEmptyCellsKeepTheFill) {
    xls::Sheet sheet;
    NormativeRow r;
    r.row = 4;
    r.number = 2;
    r.background = SheetWhite;
    r.standard = "Standard";
    r.design = "Design";
    // A default set has factors of 1, which is why column 40 reads "1" below. The result values
    // are left unset, so their cells must come out blank.
    r.factors = PartialFactorCells(PartialFactorSet{});
    WriteNormativeRow(sheet, r);
    ASSERT_NE(sheet.find(0, 4), nullptr);
    EXPECT_EQ(sheet.find(0, 4)->kind, xls::CellKind::Number);
    EXPECT_EQ(sheet.find(0, 4)->number, 2.0);
    EXPECT_EQ(sheet.find(1, 4)->style, (xls::CellStyle{8, true, SheetBlack, SheetWhite, false}));
    // A blank cell is still a cell: it exists and carries the row's style, so the fill has no gap.
    // A null from find, as checked for row 2 below, means nothing was written there at all.
    EXPECT_EQ(sheet.find(3, 4)->kind, xls::CellKind::Blank);
    EXPECT_EQ(sheet.find(3, 4)->style, (xls::CellStyle{9, false, SheetBlack, SheetWhite, true}));
    EXPECT_EQ(sheet.find(40, 4)->text, "1");

    // Takes no row number: it writes to row 2, so it can share the sheet with the row 4 written
    // above.
    WriteNoNormativeRow(sheet, NormativeRowValues{});
    EXPECT_EQ(sheet.find(1, 2)->text, "No Normative");
    EXPECT_EQ(sheet.find(2, 2)->text, "-");
    EXPECT_EQ(sheet.find(0, 2), nullptr) << "no running number";
    EXPECT_EQ(sheet.find(15, 2), nullptr) << "no partial factors";
}
