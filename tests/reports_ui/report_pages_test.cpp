// The drawn report pages read back from the preview's recording: the tables' slots and rows,
// the mesh name, the line loads, the factors of safety and their notes, the overall factor and
// the picture rectangles, each against numbers worked out by hand at the preview's 96 dpi on
// the fallback paper (743 x 794 px: Lm 56, Mid 372, Rm 687, Q 79).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "platform/recording_canvas.h"
#include "tests/reports_ui/report_pages_fixture.h"
#include "tests/support/ci_skip.h"

using namespace quarn;
using namespace quarn::testing;

namespace {

constexpr double kPiForTest = 3.14159265358979323846;

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Text tops are rounded, so a position worked out from another text's top is within a pixel.
void ExpectNear(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1.0) << what;
}

void SetLayers(int count) {
    WallData.baseWidth = 3.0;
    WallData.baseHeight = 1.0;
    WallData.GabionLayerCount = count;
    for (int h = 1; h <= MaxGabionLayers; ++h)
        WallData.GabionLayers[static_cast<size_t>(h)] = GabionLayer{2.0, 0.5, 0.25};
}

// ---- Page 1: the layer table's slots ---------------------------------------------------------

struct SlotCase {
    const char* name;
    int layers;
    int slotLines;  // lines below the base block's row
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class LayerSlotsTest : public ReportPagesTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(LayerSlotsTest, TwentySlotsOrOneLinePerLayer) {
    const SlotCase& c = GetParam();
    SetLayers(c.layers);
    const DrawnPage page = Draw(1);
    if (!page.handNumbers) QUARN_SKIP_UNLESS_CI("hand numbers need 96 dpi and the fallback paper");
    // Right half columns: X1 = 372 + 315 / 8 = 411, X2 = 315 / 4 + 411 = 489.
    const int x1 = 411, x2 = 489;
    int baseY = -1;
    for (const PageText& t : page.texts())
        if (t.text == "1" && std::abs(t.centre() - x1) <= 1) baseY = t.y;
    ASSERT_GE(baseY, 0) << "the base block's row \"1\"";
    EXPECT_TRUE(Contains(page.line(baseY), "3.00"));  // base width
    EXPECT_TRUE(Contains(page.line(baseY), "-"));     // no offset for the base block
    for (const PageText& t : page.texts())
        if (t.y == baseY && t.text == "3.00") {
            EXPECT_NEAR(t.centre(), x2, 1.0);
        }
    // Gabion layer h is row h + 1, one line (13.915 px) below the one before.
    for (int h = 1; h <= c.layers; ++h) {
        const PageText* row = page.find(std::to_string(h + 1));
        ASSERT_NE(row, nullptr) << h;
        ExpectNear(row->y, baseY + h * kLine11, "row top");
        EXPECT_NEAR(row->centre(), x1, 1.0);
        EXPECT_TRUE(Contains(page.line(row->y), "0.25")) << "offset of layer " << h;
    }
    EXPECT_EQ(page.find(std::to_string(c.layers + 2)) != nullptr &&
                  std::abs(page.find(std::to_string(c.layers + 2))->centre() - x1) <= 1,
              false)
        << "no row beyond the last layer";
    // The closing rule: below the base row and the slots, plus the rule's 0.158125 of 11 px.
    const std::vector<int> rules = page.rules(372, 687);
    ASSERT_EQ(rules.size(), 3u);
    ExpectNear(rules[2], baseY + (1 + c.slotLines) * kLine11 + 0.158125 * 11, "closing rule");
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerSlotsTest,
                         ::testing::Values(SlotCase{"NoLayers", 0, 20}, SlotCase{"Three", 3, 20},
                                           SlotCase{"Twenty", 20, 20},
                                           SlotCase{"TwentyTwo", 22, 22},
                                           SlotCase{"TwentyFive", 25, 25}),
                         CaseName<SlotCase>);

// ---- The mesh name on pages 1 and 5 -----------------------------------------------------------

struct MeshCase {
    const char* name;
    int index;
    std::string text;
};
void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

class MeshNameTest : public ReportPagesTest, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(MeshNameTest, PrintsTheMeshOfTheIndexItself) {
    const MeshCase& c = GetParam();
    WallData.meshIndex = c.index;
    for (int p : {1, 5}) {
        SCOPED_TRACE(p);
        const DrawnPage page = Draw(p);
        const PageText* mesh = page.find(c.text);
        ASSERT_NE(mesh, nullptr);
        // After its colon and a blank, never over the colon; on page 1 short of the layer
        // table in the right half.
        const PageText* colon = nullptr;
        for (const PageText& t : page.texts())
            if (t.text == ":" && t.y == mesh->y) colon = &t;
        ASSERT_NE(colon, nullptr);
        EXPECT_GT(mesh->x, colon->right());
        if (p == 1) {
            EXPECT_LT(mesh->right(), page.frame.Mid);
        }
        EXPECT_EQ(mesh->bold, p == 5);
        if (c.index == 21) {
            EXPECT_EQ(page.find("5x7, \xC3\xB8 2.0 mm CD"), nullptr);
        }
        if (p == 5 && page.handNumbers) {
            // Page 1's wall-block colon: 372 - (3 * 79) / 4 = 313 minus "0000.00 " in regular
            // Arial 11 (8 pt at 96 dpi).
            MeasuredRecordingCanvas measure(96);
            Font f;
            f.size = 8;
            measure.setFont(f);
            const int colon = 313 - measure.textExtent("0000.00 ").width;
            bool found = false;
            for (const PageText& t : page.texts())
                if (t.text == ":" && t.y == mesh->y) found = t.x == colon;
            EXPECT_TRUE(found);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshNameTest,
                         ::testing::Values(MeshCase{"One", 1, "5x7, \xC3\xB8 2.0 mm CD"},
                                           MeshCase{"Nine", 9, "8x10, \xC3\xB8 2.7 mm CD"},
                                           MeshCase{"TwentyOne", 21, "10x12, \xC3\xB8 3.0 mm SD"}),
                         CaseName<MeshCase>);

// ---- Page 2: the three line-load lines ---------------------------------------------------------

struct LineLoadCase {
    const char* name;
    int count;
    int shown;  // loads whose numbers print
};
void PrintTo(const LineLoadCase& c, std::ostream* os) { *os << c.name; }

class LineLoadLinesTest : public ReportPagesTest,
                          public ::testing::WithParamInterface<LineLoadCase> {};

TEST_P(LineLoadLinesTest, ThreeLinesWithNumbersOnlyForCountedLoads) {
    const LineLoadCase& c = GetParam();
    LoadsData.LineLoadCount = c.count;
    for (int i = 1; i <= MaxLineLoads; ++i)
        LoadsData.LineLoad[static_cast<size_t>(i)] = LineLoad{10.5 + i, 0.25 + i};
    const DrawnPage page = Draw(2);
    for (int i = 1; i <= MaxLineLoads; ++i) {
        SCOPED_TRACE(i);
        const std::string label = "Load " + std::to_string(i);
        EXPECT_EQ(page.count(label), 1);
        const PageText* l = page.find(label);
        ASSERT_NE(l, nullptr);
        const auto line = page.line(l->y);
        const bool shown = i <= c.shown;
        EXPECT_EQ(Contains(line, RealToStr(10.5 + i)), shown);
        EXPECT_EQ(Contains(line, RealToStr(0.25 + i)), shown);
        EXPECT_TRUE(Contains(line, "Distance from wall top"));
        if (!shown) {
            EXPECT_EQ(std::count(line.begin(), line.end(), std::string(8, ' ')), 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, LineLoadLinesTest,
                         ::testing::Values(LineLoadCase{"None", 0, 0}, LineLoadCase{"One", 1, 1},
                                           LineLoadCase{"Two", 2, 2}, LineLoadCase{"Three", 3, 3},
                                           // A file's count above the limit: the three held.
                                           LineLoadCase{"Five", 5, 3}),
                         CaseName<LineLoadCase>);

// ---- Page 4: the internal stability table ---------------------------------------------------------

struct InternalCase {
    const char* name;
    int layers;
    bool computed;
    int rows;
    int blankRows;
};
void PrintTo(const InternalCase& c, std::ostream* os) { *os << c.name; }

class InternalRowsTest : public ReportPagesTest,
                         public ::testing::WithParamInterface<InternalCase> {};

TEST_P(InternalRowsTest, EndsWithTheLastLayerOrTwentyBlankLines) {
    const InternalCase& c = GetParam();
    SetLayers(c.layers);
    WallData.batter = 0.0;
    BackfillSurface[0].y1 = 4.0;
    for (int h = 1; h <= c.layers; ++h) {
        ResultRecord& r = ResultRecords[static_cast<size_t>(h)];
        r.computed[1] = c.computed;
        r.r[9] = 10.0;
        r.r[10] = 30.0 * 3.14159265358979323846 / 180.0;
        r.r[13] = 4.5;
        r.r[14] = 12.0;
        r.r[15] = 8.2;
        r.r[16] = 61.0;  // the allowable normal stress
        r.r[17] = 25.0;
        r.r[18] = 936.8;  // the fill's bearing stress: not the allowable stress
        LayerQuads[static_cast<size_t>(h)][1].y = 1.0;
    }
    const DrawnPage page = Draw(4);
    if (!page.handNumbers) QUARN_SKIP_UNLESS_CI("hand numbers need 96 dpi and the fallback paper");
    // Nine columns: X1 = 56 + 631 / 18 = 91, Xk = (k - 1) * 631 / 9 + 91.
    const int x1 = 91;
    std::vector<int> tops;
    int blanks = 0;
    for (const PageText& t : page.texts()) {
        if (std::abs(t.centre() - x1) > 1 || t.text == "Layer") continue;
        tops.push_back(t.y);
        blanks += t.text == "  ";
    }
    ASSERT_EQ(static_cast<int>(tops.size()), c.rows);
    EXPECT_EQ(blanks, c.blankRows);
    for (size_t i = 1; i < tops.size(); ++i) ExpectNear(tops[i], tops[0] + i * kLine11, "row");
    const std::vector<int> rules = page.rules(56, 687);
    ASSERT_GE(rules.size(), 2u);
    // The footer's two rules come after the table's closing rule.
    ExpectNear(rules[rules.size() - 3], tops[0] + c.rows * kLine11 + 0.158125 * 11,
               "closing rule");
    if (c.computed && c.layers > 0) {
        // Layer 1 by hand: H = 4.0 - 1.0 = 3.00; N = 10 sin 30° = 5.00; T = 10 cos 30° = 8.66;
        // M = 12.0 - 4.5 = 7.50; tau max = 8.66 / 2.0 = 4.33; tau all 25.00 (bold);
        // sigma max 8.20; sigma all 61.00, the allowable normal stress the listing and the
        // printed report give.
        const PageText* first = page.find("1");
        ASSERT_NE(first, nullptr);
        const auto line = page.line(first->y);
        const std::vector<std::string> expected{"1",    "3.00", "5.00",  "8.66", "7.50",
                                                "4.33", "25.00", "8.20", "61.00"};
        EXPECT_EQ(line, expected);
        const PageText* allowable = page.find("25.00");
        ASSERT_NE(allowable, nullptr);
        EXPECT_TRUE(allowable->bold);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, InternalRowsTest,
    ::testing::Values(InternalCase{"NoLayers", 0, false, 20, 20},
                      InternalCase{"ThreeComputed", 3, true, 3, 0},
                      InternalCase{"ThreeNotComputed", 3, false, 3, 3},
                      InternalCase{"TwentyTwoComputed", 22, true, 22, 0}),
    CaseName<InternalCase>);

// ---- Page 5: which loads get a row, and where the next block starts ---------------------------------

struct SummaryCase {
    const char* name;
    std::function<void()> set;
    int backfillRows, foundationRows;  // "B" and "F" rows
    int uniformRows, lineRows;         // "q" and "Q" rows
};
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class SummaryTablesTest : public ReportPagesTest,
                          public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(SummaryTablesTest, RowsOnlyForActingLoadsAndNextBlockBelowTheLongerSide) {
    const SummaryCase& c = GetParam();
    c.set();
    const DrawnPage page = Draw(5);
    EXPECT_EQ(page.count("B"), c.backfillRows);
    EXPECT_EQ(page.count("F"), c.foundationRows);
    EXPECT_EQ(page.count("q"), c.uniformRows);
    EXPECT_EQ(page.count("Q"), c.lineRows);
    if (!page.handNumbers) QUARN_SKIP_UNLESS_CI("hand numbers need 96 dpi and the fallback paper");
    const PageText* soil = page.find("SOIL DATA");
    const PageText* loads = page.find("LOADS");
    const PageText* checks = page.find("STABILITY CHECKS");
    ASSERT_TRUE(soil && loads && checks);
    // A subscripted row: 0.4 lines of Arial 8 (6 pt, 8 px: 0.4 * 1.265 * 8 = 4.048) and 0.7 of
    // Arial 11 (9.7405). Soil block: heading, advance 0.1, rule, header, units, rule, rows,
    // rule, advance 0.1: 3.2 lines and three rules of 0.474375 * 11.
    const double row = 0.4 * 1.265 * 8 + 0.7 * kLine11;
    const double rule = 0.474375 * 11;
    ExpectNear(loads->y - soil->y,
               3.2 * kLine11 + 3 * rule + std::max(c.backfillRows, c.foundationRows) * row,
               "LOADS below the longer soil side");
    // Loads block: heading, advance 0.1, rule, header, units, rule, rows, advance 0.1.
    ExpectNear(checks->y - loads->y,
               3.2 * kLine11 + 2 * rule + std::max(c.uniformRows, c.lineRows) * row,
               "STABILITY CHECKS below the longer load side");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SummaryTablesTest,
    ::testing::Values(
        SummaryCase{"Nothing", [] {}, 1, 1, 0, 0},
        SummaryCase{"TinyAndUnsetLoadsLeftOut",
                    [] {
                        LoadsData.wallLoad = 1e-5;  // exactly the limit: no row
                        LoadsData.backfillLoad1 = EmptyValue;
                        LoadsData.backfillLoad2 = 2.0;
                        LoadsData.wallLineLoad = 0.0;
                    },
                    1, 1, 1, 0},
        SummaryCase{"MoreLineLoadsThanUniform",
                    [] {
                        LoadsData.wallLoad = 1.5;
                        LoadsData.wallLineLoad = 3.0;
                        LoadsData.LineLoadCount = 2;
                        LoadsData.LineLoad[1] = LineLoad{4.0, 1.0};
                        LoadsData.LineLoad[2] = LineLoad{5.0, 2.0};
                        LoadsData.LineLoad[3] = LineLoad{6.0, 3.0};  // not counted: no row
                    },
                    1, 1, 1, 3},
        SummaryCase{"MoreUniformThanLineLoads",
                    [] {
                        LoadsData.wallLoad = 1.5;
                        LoadsData.backfillLoad1 = 2.0;
                        LoadsData.backfillLoad2 = 2.5;
                        LoadsData.LineLoadCount = 1;
                        LoadsData.LineLoad[1] = LineLoad{1e-6, 1.0};  // too small: no row
                    },
                    1, 1, 3, 0},
        SummaryCase{"MoreBackfillThanFoundationLayers",
                    [] {
                        BackfillData.BackfillLayerCount = 3;
                        FoundationData.FoundationLayerCount = 1;
                    },
                    4, 2, 0, 0},
        SummaryCase{"MoreFoundationThanBackfillLayers",
                    [] {
                        BackfillData.BackfillLayerCount = 1;
                        FoundationData.FoundationLayerCount = 4;
                    },
                    2, 5, 0, 0}),
    CaseName<SummaryCase>);

// ---- Factors of safety: "OK*" only for an empty factor --------------------------------------------

struct FactorCase {
    const char* name;
    int kind;  // 1 sliding, 2 overturning
    bool computed;
    double factor;
    std::string page3;  // the value on page 3
    std::string page5;  // and on the summary
    bool note;
};
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }

class FactorTextTest : public ReportPagesTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(FactorTextTest, EmptyIsNotApplicableAndBelowZeroIsANumber) {
    const FactorCase& c = GetParam();
    ResultRecords[0].computed[static_cast<size_t>(c.kind)] = c.computed;
    WallAnalysisSummary[static_cast<size_t>(c.kind)] = c.factor;
    const char* label3 = c.kind == 1 ? "Sliding Safety Coefficient" : "Overturning Safety Coefficient";
    const char* note = c.kind == 1 ? "* Not applicable; active thrust too small"
                                   : "* Not applicable; overturning moment is negative";

    const DrawnPage three = Draw(3);
    const PageText* label = three.find(label3);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->bold);
    EXPECT_TRUE(Contains(three.line(label->y), c.page3));
    const PageText* shownNote = three.find(note);
    EXPECT_EQ(shownNote != nullptr, c.note);
    if (shownNote) {
        EXPECT_EQ(shownNote->x, three.frame.Lm);
        EXPECT_FALSE(shownNote->bold);
    }

    const DrawnPage five = Draw(5);
    const PageText* label5 = five.find(label3);
    ASSERT_NE(label5, nullptr);
    EXPECT_TRUE(Contains(five.line(label5->y), c.page5));
}

INSTANTIATE_TEST_SUITE_P(
    Factors, FactorTextTest,
    ::testing::Values(
        FactorCase{"SlidingEmpty", 1, true, EmptyValue, "OK*   ", "OK*   ", true},
        FactorCase{"SlidingBelowZero", 1, true, -0.35, "-0.35", "-0.35", false},
        FactorCase{"SlidingNumber", 1, true, 1.523, "1.52", "1.52", false},
        FactorCase{"SlidingNotRun", 1, false, 1.523, std::string(8, ' '), "", false},
        FactorCase{"OverturningEmpty", 2, true, EmptyValue, "OK*   ", "OK*   ", true},
        FactorCase{"OverturningBelowZero", 2, true, -1.2, "-1.20", "-1.20", false},
        FactorCase{"OverturningZero", 2, true, 0.0, "0.00", "0.00", false},
        FactorCase{"OverturningNotRun", 2, false, EmptyValue, std::string(8, ' '), "", false}),
    CaseName<FactorCase>);

// ---- The overall factor: only for a search that found a valid circle ---------------------------------

struct OverallCase {
    const char* name;
    int circles;
    double factor;
    std::string page4;
    std::string page5;
};
void PrintTo(const OverallCase& c, std::ostream* os) { *os << c.name; }

class OverallFactorTest : public ReportPagesTest,
                          public ::testing::WithParamInterface<OverallCase> {};

TEST_P(OverallFactorTest, PrintsOnlyAFoundFactor) {
    const OverallCase& c = GetParam();
    OverallSearchData.circleCount = c.circles;
    OverallSafetyFactor = c.factor;
    CriticalCircle = Circle{1.5, 6.25, 7.0};
    const DrawnPage four = Draw(4);
    const PageText* label = four.find("Overall Stability Safety Coefficient");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->bold);
    EXPECT_TRUE(Contains(four.line(label->y), c.page4));
    EXPECT_FALSE(Contains(four.line(label->y), "50.00"));
    // The search's rows show whenever circles were evaluated.
    const PageText* radius = four.find("Radius of the arc");
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(Contains(four.line(radius->y), "7.00"), c.circles >= 1);

    const DrawnPage five = Draw(5);
    const PageText* label5 = five.find("Overall Stability Safety Coefficient");
    ASSERT_NE(label5, nullptr);
    EXPECT_TRUE(Contains(five.line(label5->y), c.page5));
    EXPECT_FALSE(Contains(five.line(label5->y), "50.00"));
}

INSTANTIATE_TEST_SUITE_P(
    Searches, OverallFactorTest,
    ::testing::Values(OverallCase{"NoSearch", 0, 1.437, std::string(8, ' '), ""},
                      // Every circle invalid: the search ends on its placeholder 50.
                      OverallCase{"AllCirclesInvalid", 9, 50.0, std::string(8, ' '), ""},
                      OverallCase{"Found", 9, 1.437, "1.44", "1.44"}),
    CaseName<OverallCase>);

// ---- The picture rectangles -------------------------------------------------------------------------

struct PictureCase {
    const char* name;
    int width, height;
    std::vector<PixelPoint> page1;
    std::vector<PixelPoint> page5;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureRectTest : public ReportPagesTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureRectTest, PicturesSitWhereThePagesFixThem) {
    const PictureCase& c = GetParam();
    RecordingCanvas drawing;
    drawing.polygon({{0, 0}, {c.width, 0}, {c.width, c.height}, {0, c.height}});
    drawing.textOut(c.width / 2, c.height / 2, "section label");
    const ReportSectionPicture picture{&drawing, c.width, c.height, 96};

    for (int p : {1, 5}) {
        SCOPED_TRACE(p);
        const DrawnPage page = Draw(p, picture);
        if (!page.handNumbers) QUARN_SKIP_UNLESS_CI("hand numbers need 96 dpi and the fallback paper");
        std::vector<PixelPoint> frame;
        size_t at = 0, footer = 0;
        for (size_t i = 0; i < page.primitives.size(); ++i) {
            const DrawPrimitive& d = page.primitives[i];
            if (d.kind == DrawPrimitive::Kind::Polygon) {
                frame = d.points;
                at = i;
            }
            if (d.text == "aiming only to the best use of the products") footer = i;
        }
        EXPECT_EQ(frame, p == 1 ? c.page1 : c.page5);
        EXPECT_GT(at, footer) << "the picture is drawn after the footer";
        EXPECT_NE(page.find("section label"), nullptr);  // its texts stay texts
    }
}

// Page 1, before the header with Arial 11 (8 pt, 11 px): currenty 0.05 * 794 = 39.7, advanced by
// 20 lines of 1.1 * 1.15 * 11 = 278.3 gives the top 318; left Lm 56, right Mid 372; the bottom
// would be 318 + round(h / w * 316): 400 / 600 -> 210.67 -> 529; 971 / 1914 -> 160.31 -> 478.
// Both reach past "Backfill soil data" (its top 469, below the 20-row layer table): the picture
// ends half a line (11 / 2 = 5 px) above it, at 464, 146 px high, and keeps its proportions:
// right 56 + round(316 * 146 / 211 = 218.65) = 275; 56 + round(316 * 146 / 160 = 288.35) = 344.
// Page 5, after the header (its second rule leaves currenty at 93.62) and one line: top
// round(107.54) = 108; left Lm + Q = 135, right Rm - Q = 608; bottom 108 + round(h / w * 473):
// 400 / 600 -> 315.33 -> 423; 971 / 1914 -> 239.96 -> 348.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureRectTest,
    ::testing::Values(
        PictureCase{"Window600x400", 600, 400,
                    {{56, 318}, {275, 318}, {275, 464}, {56, 464}},
                    {{135, 108}, {608, 108}, {608, 423}, {135, 423}}},
        PictureCase{"Maximised1914x971", 1914, 971,
                    {{56, 318}, {344, 318}, {344, 464}, {56, 464}},
                    {{135, 108}, {608, 108}, {608, 348}, {135, 348}}}),
    CaseName<PictureCase>);

TEST_F(ReportPagesTest, SummaryContinuesBelowThePicture) {
    RecordingCanvas drawing;
    drawing.polygon({{0, 0}, {600, 0}, {600, 400}, {0, 400}});
    const DrawnPage page = Draw(5, ReportSectionPicture{&drawing, 600, 400, 96});
    if (!page.handNumbers) QUARN_SKIP_UNLESS_CI("hand numbers need 96 dpi and the fallback paper");
    // currenty 107.54 + 400 / 600 * 473 = 422.87 (unrounded): the heading's top is 423.
    const PageText* soil = page.find("SOIL DATA");
    ASSERT_NE(soil, nullptr);
    EXPECT_EQ(soil->y, 423);
    EXPECT_TRUE(soil->bold);
}

TEST_F(ReportPagesTest, WithoutAPictureThePagesStillDraw) {
    const DrawnPage one = Draw(1);
    EXPECT_NE(one.find("INPUT DATA"), nullptr);
    for (const DrawPrimitive& d : one.primitives) EXPECT_NE(d.kind, DrawPrimitive::Kind::Polygon);
}

// ---- Texts by message number -------------------------------------------------------------------------

TEST_F(ReportPagesTest, DefaultTextsAsWrittenAndGreekLetters) {
    FoundationData.FoundationLayerCount = 1;
    const DrawnPage one = Draw(1);
    for (const char* t : {"INPUT DATA", "Wall data", "Additional Backfill Layers", "deg."})
        EXPECT_NE(one.find(t), nullptr) << t;
    const DrawnPage two = Draw(2);
    for (const char* t : {"Depth", "Length of the 2st stretch", "Additional Foundation Layers"})
        EXPECT_NE(two.find(t), nullptr) << t;
    const DrawnPage four = Draw(4);
    EXPECT_EQ(four.count("\xCF\x84"), 2);  // tau
    EXPECT_EQ(four.count("\xCF\x83"), 2);  // sigma
    EXPECT_EQ(four.count("Max"), 2);
    EXPECT_EQ(four.count("All"), 2);
    EXPECT_NE(four.find("Initial depth referred to base"), nullptr);
    const DrawnPage five = Draw(5);
    EXPECT_EQ(five.count("\xCE\xB3"), 2);  // gamma
    EXPECT_EQ(five.count("\xCF\x86"), 2);  // phi
    EXPECT_EQ(five.count("Deg."), 2);
    EXPECT_NE(five.find("Base normal pressure (left)"), nullptr);
}

// Every heading carries its line feed, so the half line after it separates it from what
// follows: no text top and no rule lies inside a heading's own height.
TEST_F(ReportPagesTest, HeadingsStandClearOfWhatFollows) {
    SetLayers(3);
    const std::vector<std::vector<std::string>> headings{
        {"INPUT DATA", "Wall data", "Backfill soil data", "Additional Backfill Layers"},
        {"Foundation data", "Additional Foundation Layers", "Water profile data", "Loads data",
         "Seismic actions data"},
        {"STABILITY ANALYSIS RESULTS", "Active and Passive Thrust", "SLIDING", "OVERTURNING",
         "Stresses Acting on Foundation"},
        {"Overall Stability", "Internal Stability"},
        {"SOIL DATA", "LOADS", "STABILITY CHECKS"}};
    for (int p = 1; p <= 5; ++p) {
        const DrawnPage page = Draw(p);
        for (const std::string& h : headings[static_cast<size_t>(p - 1)]) {
            SCOPED_TRACE(h);
            const PageText* heading = page.find(h);
            ASSERT_NE(heading, nullptr);
            // Arial 12 is 9 pt in preview, 12 px high; Arial 11 8 pt, 11 px.
            const int height = heading->size == 9 ? 12 : 11;
            for (const PageText& t : page.texts())
                EXPECT_FALSE(t.y > heading->y && t.y < heading->y + height) << t.text;
            for (const DrawPrimitive& d : page.primitives)
                if (d.kind == DrawPrimitive::Kind::Line) {
                    EXPECT_FALSE(d.points[0].y > heading->y && d.points[0].y < heading->y + height);
                }
        }
    }
}

TEST_F(ReportPagesTest, PlasticCoatedMeshAddsItsLine) {
    WallData.plasticCoated = false;
    EXPECT_EQ(Draw(1).find("Malha revestida de material pl\xC3\xA1stico"), nullptr);
    WallData.plasticCoated = true;
    const DrawnPage page = Draw(1);
    const PageText* line = page.find("Malha revestida de material pl\xC3\xA1stico");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x, page.frame.Lm);
}

// ---- Page 1: values in per cent ------------------------------------------------------------

// A per-cent row prints its number and " %", or, with no number to print, neither: a "%"
// standing alone reads as a value gone missing.
struct PercentCase {
    const char* name;
    double porosity;  // fraction
    bool backfillGeotextile;
    double backfillReduction;
    bool baseGeotextile;
    double baseReduction;
    // What the porosity line, the backfill and the base friction reduction lines print after
    // their colon: the number, or "" for none.
    const char* expected[3];
};
void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.name; }

class PercentRowsTest : public ReportPagesTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentRowsTest, NumberAndUnitOrNeither) {
    const PercentCase& c = GetParam();
    WallData.porosity = c.porosity;
    WallData.backfillGeotextile = c.backfillGeotextile;
    WallData.backfillGeoReduction = c.backfillReduction;
    WallData.baseGeotextile = c.baseGeotextile;
    WallData.baseGeoReduction = c.baseReduction;
    const DrawnPage page = Draw(1);
    std::vector<const PageText*> rows;
    for (const PageText& t : page.texts())
        if (t.text == "Porosity of gabions" || t.text == "Friction reduction") rows.push_back(&t);
    ASSERT_EQ(rows.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(rows[static_cast<size_t>(k)]->text + " " + std::to_string(k));
        const std::vector<std::string> line = page.line(rows[static_cast<size_t>(k)]->y);
        const std::string number = c.expected[k];
        EXPECT_EQ(Contains(line, " %"), !number.empty());
        if (!number.empty()) EXPECT_TRUE(Contains(line, number));
        for (const std::string& t : line)
            EXPECT_TRUE(t == rows[static_cast<size_t>(k)]->text || t == ":" || t == " %" || t == number ||
                        t.find_first_not_of(' ') == std::string::npos)
                << "unexpected \"" << t << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Page1, PercentRowsTest,
    ::testing::Values(
        // 0.3 x 100 = 30 % porosity; the reductions as typed.
        PercentCase{"BothGeotextiles", 0.3, true, 20.0, true, 10.0, {"30.00", "20.00", "10.00"}},
        PercentCase{"NoGeotextile", 0.3, false, 20.0, false, 10.0, {"30.00", "", ""}},
        PercentCase{"BackfillOnly", 0.3, true, 20.0, false, 10.0, {"30.00", "20.00", ""}},
        PercentCase{"GeotextileWithoutValue", 0.3, true, EmptyValue, true, 0.0, {"30.00", "", "0.00"}},
        PercentCase{"NothingSet", EmptyValue, false, EmptyValue, false, EmptyValue, {"", "", ""}}),
    CaseName<PercentCase>);

TEST_F(ReportPagesTest, BoundCatalogueGivesThePageTexts) {
    BindSpanish();
    const DrawnPage one = Draw(1);
    EXPECT_NE(one.find("DATOS DE ENTRADA"), nullptr);
    EXPECT_EQ(one.find("INPUT DATA"), nullptr);
    // Every label of the page has its Spanish text: 509 ("Unit weight of rockfill") once was
    // in no table and printed "Error in getmsg".
    EXPECT_EQ(one.find("Unit weight of rockfill"), nullptr);
    const PageText* rockfill = one.find("Peso espec\xC3\xAD" "fico del relleno p\xC3\xA9" "treo");
    ASSERT_NE(rockfill, nullptr);
    EXPECT_EQ(rockfill->x, one.frame.Lm);
    for (int number = 1; number <= 5; ++number) {
        const DrawnPage page = Draw(number);
        for (const PageText& t : page.texts()) EXPECT_EQ(t.text.find("Error in getmsg"), std::string::npos) << number;
    }
}

// Every label of a value row ends before its colon, in English and in Spanish, whose labels
// are longer: none runs through the colon and the value beside it.
TEST_F(ReportPagesTest, LabelsEndBeforeTheirColon) {
    for (const bool spanish : {false, true}) {
        if (spanish) BindSpanish();
        else BindEnglish();
        for (int number = 1; number <= 5; ++number) {
            const DrawnPage page = Draw(number);
            for (const PageText& colon : page.texts()) {
                if (colon.text != ":") continue;
                for (const PageText& t : page.texts()) {
                    if (t.y == colon.y && t.x < colon.x && t.text != ":") {
                        EXPECT_LE(t.right(), colon.x) << (spanish ? "Spanish" : "English") << " page " << number << ": " << t.text;
                    }
                }
            }
        }
    }
}

// ---- The section picture, the degree unit and the sliding forces -----------------------------------

// However tall the view, page 1's picture ends above "Backfill soil data" (drawn last and opaque,
// it covered the heading and the first row), keeping its proportions.
TEST_F(ReportPagesTest, TallSectionPictureStaysAboveTheBackfillHeading) {
    for (const int height : {300, 400, 600, 1200}) {
        SCOPED_TRACE(height);
        RecordingCanvas drawing;
        drawing.polygon({{0, 0}, {600, 0}, {600, height}, {0, height}});
        const DrawnPage page = Draw(1, ReportSectionPicture{&drawing, 600, height, 96});
        std::vector<PixelPoint> frame;
        for (const DrawPrimitive& d : page.primitives)
            if (d.kind == DrawPrimitive::Kind::Polygon) frame = d.points;
        ASSERT_EQ(frame.size(), 4u);
        const PageText* heading = page.find("Backfill soil data");
        ASSERT_NE(heading, nullptr);
        EXPECT_LT(frame[2].y, heading->y);
        const double w = frame[1].x - frame[0].x, h = frame[2].y - frame[0].y;
        ASSERT_GT(w, 0.0);
        EXPECT_NEAR(h / w, height / 600.0, 0.02 * height / 600.0 + 2.0 / w);
        EXPECT_LE(frame[1].x, page.frame.Mid);
    }
}

// The catalogues hold "deg." without the blank before it: a value row still reads "6.00 deg.".
TEST_F(ReportPagesTest, DegreesStandApartFromTheirNumber) {
    for (const char* language : {"English", "Spanish"}) {
        SCOPED_TRACE(language);
        if (std::string(language) == "English")
            BindEnglish();
        else
            BindSpanish();
        const std::string unit = ReportUnitText(ReportUnit::Degrees);
        ASSERT_GE(unit.size(), 2u);
        EXPECT_EQ(unit[0], ' ');
        EXPECT_NE(unit[1], ' ');
        EXPECT_EQ(unit.substr(1), TranslateText("deg.", 508).substr(TranslateText("deg.", 508).find_first_not_of(' ')));
    }
}

// Page 3 shows the two forces the sliding factor is the quotient of. The base resultant here is
// 100 at 60 deg. (shear 50, not the driving force) and record field 17 holds 20 (the resistance
// before the wall weight's share along a battered base): neither divides to the factor.
// 258.17 / 79.19 = 3.2601 -> "3.26".
TEST_F(ReportPagesTest, SlidingForcesDivideToTheFactorPrinted) {
    ResultRecords[0].computed[1] = true;
    ResultRecords[0].r[9] = 100.0;
    ResultRecords[0].r[10] = 60.0 * kPiForTest / 180.0;
    ResultRecords[0].r[17] = 20.0;
    SlidingDrivingForce = 79.19;
    SlidingResistingForce = 258.17;
    WallAnalysisSummary[1] = SlidingResistingForce / SlidingDrivingForce;
    const DrawnPage page = Draw(3);
    const PageText* shear = page.find("Shear force on the base");
    const PageText* resisting = page.find("Resisting force on the base");
    const PageText* factor = page.find("Sliding Safety Coefficient");
    ASSERT_NE(shear, nullptr);
    ASSERT_NE(resisting, nullptr);
    ASSERT_NE(factor, nullptr);
    EXPECT_TRUE(Contains(page.line(shear->y), "79.19"));
    EXPECT_TRUE(Contains(page.line(resisting->y), "258.17"));
    EXPECT_TRUE(Contains(page.line(factor->y), "3.26"));
    SlidingDrivingForce = 0.0;
    SlidingResistingForce = 0.0;
}

// Under a standard the overturning factor is the restoring moment over its resistance factor,
// divided by the overturning moment: page 3 gives that restoring moment, so that the two moments
// printed divide to the factor printed. Ms 120, Mo 40, gamma Rm 1.25: 120 / 1.25 = 96.00;
// 96 / 40 = 2.40.
TEST_F(ReportPagesTest, OverturningMomentsDivideToTheFactorPrinted) {
    ResultRecords[0].computed[2] = true;
    ResultRecords[0].r[13] = 40.0;
    ResultRecords[0].r[14] = 120.0;
    PartialFactors.gamaRm = 1.25;
    NormativeSelected = true;
    WallAnalysisSummary[2] = 120.0 / 1.25 / 40.0;
    const DrawnPage page = Draw(3);
    NormativeSelected = false;
    PartialFactors = PartialFactorSet{};
    const PageText* overturning = page.find("Overturning moment");
    const PageText* restoring = page.find("Restoring moment");
    const PageText* factor = page.find("Overturning Safety Coefficient");
    ASSERT_NE(overturning, nullptr);
    ASSERT_NE(restoring, nullptr);
    ASSERT_NE(factor, nullptr);
    EXPECT_TRUE(Contains(page.line(overturning->y), "40.00"));
    EXPECT_TRUE(Contains(page.line(restoring->y), "96.00"));
    EXPECT_TRUE(Contains(page.line(factor->y), "2.40"));
}

}  // namespace
