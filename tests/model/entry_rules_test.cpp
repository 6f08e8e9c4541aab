// The rules of the backfill, water, foundation, loads and seismic dialogs, without widgets.
#include "model/entry_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "model/numtext.h"
#include "model/project.h"

namespace quarn {
namespace {

// ---- The phreatic box -----------------------------------------------------------------------------

struct NoPhreaticCase {
    // Becomes the test name through the lambda passed to INSTANTIATE_TEST_SUITE_P, so it must be
    // unique within the suite and use only letters, digits and underscores.
    const char* name;
    double firstField;
    bool none;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const NoPhreaticCase& c, std::ostream* os) { *os << c.name; }

class NoPhreaticTest : public ::testing::TestWithParam<NoPhreaticCase> {};

// Truncation toward zero yields 1 exactly for 1 <= x < 2, so the rule can be written as two
// comparisons. NaN fails both of them, and huge values never reach an int conversion, which would
// be undefined behaviour for them.
TEST_P(NoPhreaticTest, TruncatedToOneMeansNoPhreaticSurface) {
    EXPECT_EQ(NoPhreaticSurface(GetParam().firstField), GetParam().none);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoPhreaticTest,
    ::testing::Values(NoPhreaticCase{"Zero", 0.0, false}, NoPhreaticCase{"JustBelowOne", 0.999, false},
                      NoPhreaticCase{"One", 1.0, true}, NoPhreaticCase{"OneAndAHalf", 1.5, true},
                      NoPhreaticCase{"JustBelowTwo", 1.999, true}, NoPhreaticCase{"Two", 2.0, false},
                      NoPhreaticCase{"MinusOne", -1.0, false},
                      // A reserved field may hold anything a file carried: never an integer cast.
                      NoPhreaticCase{"EmptyMarker", EmptyValue, false},
                      NoPhreaticCase{"Huge", 1e300, false},
                      NoPhreaticCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Position decides what an empty field shows: the first three become "0.00", while the fifth stays
// blank. The fourth is set here, so it shows its own value with two decimals.
TEST(PhreaticTextsTest, OpeningShowsZeroForTheFirstThreeEmptyFields) {
    WaterRecord w;  // all empty
    w.slope2 = 4.0;
    EXPECT_EQ(PhreaticShownTexts(w), (PhreaticTexts{"0.00", "0.00", "0.00", "4.00", ""}));
}

// Both halves start from the same texts because ApplyNoPhreaticBox changes them in place. Checked,
// the typed "1.50", "3.00" and "2.5" are lost and the second text becomes "0.00". Unchecked, typed
// texts survive and the blanks in second and fourth place become "0.00".
TEST(PhreaticTextsTest, CheckedEmptiesAllButTheFirstSlopeUncheckedFillsTheEmpty) {
    PhreaticTexts t{"1.50", "", "3.00", "", "2.5"};
    ApplyNoPhreaticBox(true, t);
    EXPECT_EQ(t, (PhreaticTexts{"", "0.00", "", "", ""}));
    t = {"1.50", "", "3.00", "", "2.5"};
    ApplyNoPhreaticBox(false, t);
    EXPECT_EQ(t, (PhreaticTexts{"1.50", "0.00", "3.00", "0.00", "2.5"}));
}

// Only emptiness of the text is tested, not whether it parses, so the second slope does not switch
// off while a number is half typed.
TEST(BackfillRuleTest, SecondSlopeNeedsAFirstLength) {
    EXPECT_FALSE(SecondSlopeEnabled(""));
    EXPECT_TRUE(SecondSlopeEnabled("4.00"));
    EXPECT_TRUE(SecondSlopeEnabled("abc"));  // text, though not yet a number
}

// ---- The ground in front of the wall ----------------------------------------------------------------

struct LimitCase {
    const char* name;
    // In degrees.
    double batter;
    double baseHeight;
    double layer1, layer2;
    double limit;  // EmptyValue: none
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class FoundationLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FoundationLimitTest, CosBatterTimesWallHeightLessFiveCentimetres) {
    const LimitCase& c = GetParam();
    WallRecord w;
    w.batter = c.batter;
    w.baseHeight = c.baseHeight;
    // Layers are numbered from 1, so a count of 2 covers indices 1 and 2.
    w.GabionLayerCount = 2;
    w.GabionLayers[1].height = c.layer1;
    w.GabionLayers[2].height = c.layer2;
    const double limit = FoundationHeightLimit(w);
    // Anything from EmptyValue upward is read as "no limit" and compared exactly, since callers
    // recognise the marker by its value; computed limits only need to agree within rounding.
    if (c.limit >= EmptyValue) EXPECT_EQ(limit, EmptyValue);
    else EXPECT_NEAR(limit, c.limit, 1e-9);
}

// Base height 1 and two layers of 1: wall height 3.
// batter 0: 3 − 0.05 = 2.95; batter 6: cos 6° = 0.9945218953682733, 3 · that − 0.05 =
// 2.9335656861048199.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoundationLimitTest,
    ::testing::Values(LimitCase{"NoBatter", 0.0, 1.0, 1.0, 1.0, 2.95},
                      LimitCase{"BatterSix", 6.0, 1.0, 1.0, 1.0, 2.9335656861048199},
                      LimitCase{"EmptyBatterCountsAsNone", EmptyValue, 1.0, 1.0, 1.0, 2.95},
                      LimitCase{"EmptyBaseHeight", 0.0, EmptyValue, 1.0, 1.0, EmptyValue},
                      LimitCase{"EmptyLayerHeight", 6.0, 1.0, EmptyValue, 1.0, EmptyValue},
                      LimitCase{"UnsetWall", EmptyValue, EmptyValue, EmptyValue, EmptyValue, EmptyValue}),
    [](const auto& info) { return std::string(info.param.name); });

// Wall height is 1 + 0.5 = 1.5, less 0.05 gives 1.45. If the second layer were read, its empty
// height would make the whole limit EmptyValue, as in the EmptyLayerHeight case.
TEST(FoundationLimitTest, OnlyTheCountedLayersCount) {
    WallRecord w;
    w.batter = 0.0;
    w.baseHeight = 1.0;
    w.GabionLayerCount = 1;
    w.GabionLayers[1].height = 0.5;
    w.GabionLayers[2].height = EmptyValue;  // not counted
    EXPECT_NEAR(FoundationHeightLimit(w), 1.45, 1e-12);
}

// EmptyValue compares as a large number, so a plain minimum would turn a blank height into 2.95.
// The blank has to be recognised before clamping. With an empty limit, even 50 passes unchanged.
TEST(FoundationLimitTest, EmptyStaysEmptyAndOnlyASetLimitClamps) {
    EXPECT_EQ(ClampFoundationHeight(EmptyValue, 2.95), EmptyValue);
    EXPECT_EQ(ClampFoundationHeight(5.0, 2.95), 2.95);
    EXPECT_EQ(ClampFoundationHeight(1.0, 2.95), 1.0);
    EXPECT_EQ(ClampFoundationHeight(50.0, EmptyValue), 50.0);
}

// ---- The coating advice ------------------------------------------------------------------------

struct AdviceCase {
    const char* name;
    // Water, ground and coating are passed as texts, so the rule itself has to cope with blanks
    // and with entries that are not numbers.
    const char* water;
    const char* ground;
    const char* coating;
    bool due;
};
void PrintTo(const AdviceCase& c, std::ostream* os) { *os << c.name; }

class CoatingAdviceTest : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(CoatingAdviceTest, WaterAtOrAboveTheGroundWithAMetalCoating) {
    const AdviceCase& c = GetParam();
    EXPECT_EQ(CoatingAdviceDue(c.water, c.ground, c.coating), c.due);
}

// Equal levels already count as reaching the ground. A blank or unparsable level, including one
// with a decimal comma such as "1,5", means no advice rather than a level of zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoatingAdviceTest,
    ::testing::Values(AdviceCase{"EqualZinc", "0.50", "0.50", "ZINC", true},
                      AdviceCase{"AboveZinc", "0.80", "0.50", "ZINC", true},
                      AdviceCase{"EqualKovrela", "0.50", "0.50", "KOVRELA", false},
                      AdviceCase{"EqualPvc", "0.50", "0.50", "PVC", false},
                      AdviceCase{"WaterBelow", "0.40", "0.50", "ZINC", false},
                      AdviceCase{"NoWater", "", "0.50", "ZINC", false},
                      AdviceCase{"NoGround", "0.50", "", "ZINC", false},
                      AdviceCase{"WaterNoNumber", "abc", "0.50", "ZINC", false},
                      AdviceCase{"GroundNoNumber", "0.50", "1,5", "ZINC", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Line loads -----------------------------------------------------------------------------------

TEST(LineLoadRowsTest, OnlyCompleteRowsCountAndMoveUp) {
    // Row 1 is blank and row 3 has a value but no distance. Both are skipped without being errors,
    // so badRow stays 0 and row 2 becomes load 1.
    const LineLoadRows read = ReadLineLoadRows({LineLoadRow{"", ""}, {"5", "1.5"}, {"3", ""}});
    EXPECT_EQ(read.count, 1);
    EXPECT_EQ(read.badRow, 0);
    EXPECT_DOUBLE_EQ(read.loads[1].value, 5.0);
    EXPECT_DOUBLE_EQ(read.loads[1].distance, 1.5);
    // Maps a load number back to the row it was read from, both counted from 1; the classes are
    // reordered to match the moved loads.
    EXPECT_EQ(read.fromRow[1], 2);
    // Loads 2 and 3 are empty, so no uncounted load keeps an old value.
    EXPECT_EQ(read.loads[2].value, EmptyValue);
    EXPECT_EQ(read.loads[3].distance, EmptyValue);
    // Row 2's class goes with it to load 1; rows 1 and 3 follow.
    EXPECT_EQ(CompactedLineLoadClasses(read, {1, 2, 3}), (std::array<int, 3>{2, 1, 3}));
}

TEST(LineLoadRowsTest, RowsOneAndTwoGiveTwoLoads) {
    const LineLoadRows read = ReadLineLoadRows({LineLoadRow{"5", "1"}, {"6", "2"}, {"7", ""}});
    EXPECT_EQ(read.count, 2);
    EXPECT_DOUBLE_EQ(read.loads[2].value, 6.0);
    // Counted rows 1 and 2 already lead and the incomplete row 3 follows, so the order of the
    // classes does not change.
    EXPECT_EQ(CompactedLineLoadClasses(read, {4, 3, 2}), (std::array<int, 3>{4, 3, 2}));
}

// Cells are checked row by row: the distance in row 2 is reported before the value in row 3,
// although the latter stands in an earlier column. Column 1 is the value and column 2 the
// distance, both counted from 1.
TEST(LineLoadRowsTest, TheFirstBadCellIsReported) {
    const LineLoadRows read = ReadLineLoadRows({LineLoadRow{"5", "1"}, {"6", "1,5"}, {"x", "2"}});
    EXPECT_EQ(read.badRow, 2);
    EXPECT_EQ(read.badColumn, 2);
    const LineLoadRows value = ReadLineLoadRows({LineLoadRow{"abc", "1"}, {"", ""}, {"", ""}});
    EXPECT_EQ(value.badRow, 1);
    EXPECT_EQ(value.badColumn, 1);
}

// ---- Wall line load offset and seismic coefficients -------------------------------------------------

TEST(WallLoadRuleTest, EmptyOffsetOfALoadOrOfAnEmptyLoadBecomesZero) {
    EXPECT_EQ(WallLineOffsetText("5", ""), "0.00");
    EXPECT_EQ(WallLineOffsetText("", ""), "0.00");  // the empty value counts as above zero
    EXPECT_EQ(WallLineOffsetText("0", ""), "");
    EXPECT_EQ(WallLineOffsetText("-2", ""), "");
    EXPECT_EQ(WallLineOffsetText("5", "1.25"), "1.25");
}

// Reading turns a blank text into 0.0 and showing turns EmptyValue into "0.00", so neither
// direction passes the empty marker on.
TEST(SeismicRuleTest, EmptyIsZeroBothWays) {
    EXPECT_EQ(SeismicCoefficient(""), 0.0);
    EXPECT_EQ(SeismicCoefficient("0.15"), 0.15);
    EXPECT_EQ(SeismicCoefficientText(EmptyValue), "0.00");
    EXPECT_EQ(SeismicCoefficientText(0.1), "0.10");
}

}  // namespace
}  // namespace quarn
