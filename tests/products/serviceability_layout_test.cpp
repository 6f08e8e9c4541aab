// The arithmetic of the serviceability window and its wall view, without any window: sizes,
// scales, row positions, captions and the ULS column's texts. Expected values are worked out by
// hand in the comments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/numtext.h"
#include "products/serviceability_layout.h"

namespace quarn {
namespace {

TEST(ServiceabilityWindowSize, ClientHeightIsFourFifthsOfTheMainWindowPlus60AtLeast700) {
    struct Case {
        int main;
        int expected;
    };
    const Case cases[] = {
        {500, 700},   // 400 + 60 = 460 < 700
        {800, 700},   // 640 + 60 = 700
        {900, 780},   // 720 + 60
        {1000, 860},  // 800 + 60
        {1003, 862},  // 802.4 -> 802, + 60
    };
    for (const Case& c : cases) EXPECT_EQ(ZmtClientHeight(c.main), c.expected) << c.main;
}

TEST(ServiceabilityWindowSize, GivesWayToTheRoomTheScreenLeavesDownToItsLeastSize) {
    // Room: the work area less the window manager's frame.
    struct Case {
        const char* name;
        int main, roomWidth, roomHeight;
        ZmtClientSize expected;
    };
    const Case cases[] = {
        {"wide screen: the rule's size", 1000, 1916, 1196, {1366, 860}},
        {"exactly wide enough: unchanged", 700, 1366, 764, {1366, 700}},
        {"1366 x 768 with 1-pixel borders and a title bar", 740, 1364, 740, {1364, 700}},
        {"1920 x 1080 at 150 % (1280 x 720) framed", 700, 1278, 704, {1278, 700}},
        {"a tall main window on a low screen: as high as the room", 1000, 1916, 800, {1366, 800}},
        {"a desktop panel on 1280 x 720: never lower than 700", 660, 1278, 664, {1278, 700}},
        {"800 x 600: the least size", 580, 796, 596, {kZmtMinClientWidth, 700}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitZmtClientSize(c.main, c.roomWidth, c.roomHeight), c.expected) << c.name;
}

TEST(ServiceabilityWindowSize, HeaderButtonsSit395And260FromTheRightEdge) {
    const ZmtButtonLefts lefts = LayoutZmtButtonLefts(1366);
    EXPECT_EQ(lefts.printReport, 971);
    EXPECT_EQ(lefts.runAll, 1106);
}

LayerSizeTable UniformRows(int rows, int width, int height) {
    LayerSizeTable t{};
    for (int r = 1; r <= rows; ++r) t[static_cast<size_t>(r)] = {width, height, 0};
    return t;
}

TEST(WallPictureScale, TwentySixRowsDivideTheHeightBySumOfAllRowsAndDrawTwenty) {
    // Tab 630 px: 630 - 198 = 432 px for 26 * (100 + 5) = 2730 cm -> 0.15824 px/cm.
    // Page 1329 px, column 485: W = 844, X0 = 202; free width 1329 - (323.2 + 485) = 520.8 -> 521,
    // / 200 cm = 2.605 px/cm: the vertical scale is the smaller.
    const LayerSizeTable sizes = UniformRows(26, 200, 100);
    const PictureScales s = ComputePictureScales(1329, 485, 630, sizes, 26);
    EXPECT_DOUBLE_EQ(s.x0, 202.0);
    EXPECT_DOUBLE_EQ(s.vertical, 432.0 / 2730.0);
    EXPECT_DOUBLE_EQ(s.horizontal, 521.0 / 200.0);
    EXPECT_DOUBLE_EQ(s.scale, s.vertical);
    EXPECT_NEAR(s.scale, 0.15824, 1e-5);

    const auto rows = LayOutRows(sizes, 26, s.scale, s.x0, RowMarks{}, 1.0, "m");
    ASSERT_EQ(rows.size(), 20u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // 100 cm * 0.15824 = 15.8 -> 16 px high, 200 cm -> 31.6 -> 32 px wide; every top is
        // 16 + 5 below the one before: 99, 120, ..., 498.
        EXPECT_EQ(rows[i].rectangle, (PixelRect{202, 99 + 21 * static_cast<int>(i), 32, 16})) << i;
        EXPECT_EQ(rows[i].row, 26 - static_cast<int>(i));
    }
    EXPECT_EQ(rows.back().rectangle.top, 498);
    EXPECT_EQ(rows.back().row, 7) << "rows 1 to 6 (the base block first) are not drawn";
}

TEST(WallPictureScale, TwoRowsShowTheBaseBlockAtTheBottomFivePixelsBelow) {
    // Base 2.00 x 1.00 m, one layer 1.00 x 1.00 m set back 0.50 m. Vertical: 432 / 210 cm;
    // horizontal: 521 / 200 cm = 2.605: vertical 2.0571 px/cm is taken.
    LayerSizeTable sizes{};
    sizes[1] = {200, 100, 0};
    sizes[2] = {100, 100, 50};
    const PictureScales s = ComputePictureScales(1329, 485, 630, sizes, 2);
    EXPECT_DOUBLE_EQ(s.scale, 432.0 / 210.0);
    const auto rows = LayOutRows(sizes, 2, s.scale, s.x0, RowMarks{}, 1.0, "m");
    ASSERT_EQ(rows.size(), 2u);
    // Layer on top: 100 cm -> 205.7 -> 206 px; left 202 + [50 * 2.0571 = 102.9] = 305.
    EXPECT_EQ(rows[0].row, 2);
    EXPECT_EQ(rows[0].rectangle, (PixelRect{305, 99, 206, 206}));
    EXPECT_EQ(rows[1].row, 1);
    EXPECT_EQ(rows[1].rectangle, (PixelRect{202, 310, 411, 206}));  // 99 + 206 + 5; 411.4 -> 411
    EXPECT_EQ(rows[1].rectangle.top - (rows[0].rectangle.top + rows[0].rectangle.height), 5);
    // Outline one pixel around; labels from the rectangle's middle and edges.
    EXPECT_EQ(rows[1].outline, (PixelRect{201, 309, 413, 208}));
    EXPECT_EQ(rows[1].resultTop, 310 + 103 - 10);
    EXPECT_EQ(rows[1].resultLeft, 202 + 411 + 30);
    EXPECT_EQ(rows[1].heightLeft, 202 - 60);
    // The width dimension lies inside its gabion (a line poking out of it is cut off there).
    EXPECT_EQ(rows[1].line, (PixelRect{0, 206 - 17, 411, 0}));
    EXPECT_EQ(rows[1].heightCaption, "1.00 m");
    EXPECT_EQ(rows[1].widthCaption, "2.00 m");
}

TEST(WallPictureScale, TheWiderWallTakesTheHorizontalScale) {
    // 2 rows 10 m wide: horizontal 521 / 1000 = 0.521 < vertical 432 / 210 = 2.057.
    const PictureScales s = ComputePictureScales(1329, 485, 630, UniformRows(2, 1000, 100), 2);
    EXPECT_DOUBLE_EQ(s.scale, 0.521);
}

TEST(WallPictureScale, ANarrowedPageDrawsTheRowsNarrowerAndKeepsRoomForTheirResults) {
    // Client 1278 (1280 x 720 less the borders): page 1241, column 485, W = 756, X0 = 158.
    // Two rows 10 m wide: the usual horizontal scale, Px(1241 - (252.8 + 485)) = 503 / 1000, would
    // end the rows at 158 + 503 = 661, 95 px before the column; narrowed, the rows end 144 px
    // before it: (756 - 144 - 158) / 1000 = 0.454.
    const LayerSizeTable wide = UniformRows(2, 1000, 100);
    EXPECT_DOUBLE_EQ(ComputePictureScales(1241, 485, 630, wide, 2).scale, 0.503);
    const PictureScales narrowed = ComputePictureScales(1241, 485, 630, wide, 2, true);
    EXPECT_DOUBLE_EQ(narrowed.x0, 158.0);
    EXPECT_DOUBLE_EQ(narrowed.scale, 0.454);
    const auto rows = LayOutRows(wide, 2, narrowed.scale, narrowed.x0, RowMarks{}, 1.0, "m");
    for (const RowLayout& r : rows) EXPECT_LE(r.rectangle.left + r.rectangle.width + kWallResultRoom, 756);

    // The least client, 1150: page 1113, W = 628, X0 = 94 would put the height captions (60 px
    // left of the rows) over the legend bar; it starts at 156. Row 2 set back 1.5 m reaches
    // 3.5 m: (628 - 144 - 156) / 350 = 0.93714 < Px(1113 - (249.6 + 485)) / 300 = 1.26 and the
    // vertical 432 / 210 = 2.057.
    LayerSizeTable stepped{};
    stepped[1] = {300, 100, 0};
    stepped[2] = {200, 100, 150};
    const PictureScales least = ComputePictureScales(1113, 485, 630, stepped, 2, true);
    EXPECT_DOUBLE_EQ(least.x0, 156.0);
    EXPECT_DOUBLE_EQ(least.scale, 328.0 / 350.0);
    EXPECT_DOUBLE_EQ(ComputePictureScales(1113, 485, 630, stepped, 2).x0, 94.0);

    // A tall wall whose vertical scale is the smaller keeps it.
    const PictureScales tall = ComputePictureScales(1241, 485, 630, UniformRows(20, 200, 100), 20, true);
    EXPECT_DOUBLE_EQ(tall.scale, 432.0 / 2100.0);
}

TEST(WallPictureScale, NoWidthKeepsTheVerticalScaleAndNoRowsGiveZero) {
    // Widths 0 (nothing set, or a run whose input check refused the wall): the horizontal
    // candidate would be infinite.
    const PictureScales s = ComputePictureScales(1329, 485, 630, UniformRows(3, 0, 100), 3);
    EXPECT_DOUBLE_EQ(s.scale, 432.0 / 315.0);
    EXPECT_TRUE(std::isfinite(s.scale));
    const PictureScales none = ComputePictureScales(1329, 485, 630, LayerSizeTable{}, 0);
    EXPECT_EQ(none.scale, 0.0);
    EXPECT_TRUE(LayOutRows(LayerSizeTable{}, 0, none.scale, none.x0, RowMarks{}, 1.0, "m").empty());
    // All rows without height and width: the gaps alone still give a finite scale.
    const PictureScales flat = ComputePictureScales(1329, 485, 630, LayerSizeTable{}, 2);
    EXPECT_DOUBLE_EQ(flat.scale, 432.0 / 10.0);
}

TEST(WallRowMarks, HalfHeightLayerHasNoDiaphragmAndAPictureTwiceAsWide) {
    LayerSizeTable sizes{};
    sizes[1] = {200, 100, 0};
    sizes[2] = {150, 50, 0};
    RowMarks marks;
    marks.diaphragm[1] = marks.diaphragm[2] = true;
    marks.strongFace[2] = true;
    const auto rows = LayOutRows(sizes, 2, 1.0, 100.0, marks, 1.0, "m");
    ASSERT_EQ(rows.size(), 2u);
    const RowLayout& half = rows[0];  // row 2, 0.50 m
    EXPECT_FALSE(half.diaphragm);
    EXPECT_EQ(half.pictureHeight, 50);
    EXPECT_EQ(half.pictureWidth, 100);
    const RowLayout& full = rows[1];  // row 1, 1.00 m
    EXPECT_TRUE(full.diaphragm);
    EXPECT_EQ(full.diaphragmTop, 48);  // 100 / 2 - 2
    EXPECT_EQ(full.pictureWidth, full.pictureHeight);
    // Strong face: flagged row only; the mark is [5 * s] wide left of the outline.
    EXPECT_TRUE(half.strongFace);
    EXPECT_FALSE(full.strongFace);
    EXPECT_EQ(half.strongMark, (PixelRect{half.outline.left - 5, half.rectangle.top - 1, 5, 52}));
}

TEST(WallRowMarks, OverridesMarkEveryRowAndRowsAbove20HaveNoFlag) {
    const LayerSizeTable sizes = UniformRows(22, 100, 100);
    RowMarks flags;
    flags.strongFace.fill(true);
    flags.diaphragm.fill(true);
    const auto flagged = LayOutRows(sizes, 22, 0.1, 10.0, flags, 1.0, "m");
    EXPECT_FALSE(flagged[0].strongFace) << "row 22";
    EXPECT_FALSE(flagged[1].diaphragm) << "row 21";
    EXPECT_TRUE(flagged[2].strongFace) << "row 20";
    RowMarks overrides;
    overrides.strongFaceOverride = overrides.diaphragmOverride = true;
    for (const RowLayout& l : LayOutRows(sizes, 22, 0.1, 10.0, overrides, 1.0, "m")) {
        EXPECT_TRUE(l.strongFace) << l.row;
        EXPECT_TRUE(l.diaphragm) << l.row;
    }
}

TEST(WallCaptions, LengthsInTheUnitOfTheProject) {
    struct Case {
        int cm;
        double factor;
        const char* unit;
        const char* height;
        const char* width;
    };
    const Case cases[] = {
        {100, 1.0, "m", "1.00 m", "1.00 m"},
        {50, 1.0, "m", "0.50 m", "0.50 m"},
        // 0.91 m * 3.2808 = 2.9855 ft: the height label reads the gabion's nominal 3 ft.
        {91, 3.2808, "ft", "3.0 ft", "2.99 ft"},
        {46, 3.2808, "ft", "1.51 ft", "1.51 ft"},  // 1.5092
        {150, 3.2808, "ft", "4.92 ft", "4.92 ft"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeightCaption(c.cm, c.factor, c.unit), c.height) << c.cm;
        EXPECT_EQ(WidthCaption(c.cm, c.factor, c.unit), c.width) << c.cm;
    }
}

TEST(WallCaptions, GridTextsToWholeCentimetres) {
    struct Case {
        const char* text;
        double factor;
        int previous;
        int expected;
    };
    const Case cases[] = {
        {"1.00", 1.0, 0, 100},
        {"3.00", 3.2808, 0, 91},   // 91.44
        {"0.125", 1.0, 0, 12},     // 12.5: halves to even
        {"0.135", 1.0, 0, 14},     // 13.5
        {"", 1.0, 7, 7},           // an empty cell keeps the value before
        {"abc", 1.0, 7, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(CentimetresFromText(c.text, c.factor, c.previous), c.expected) << c.text;
}

TEST(WallPanel, HeightIsThePageWhileTheRowsFitElseWhatTheyNeed) {
    const auto rows = LayOutRows(UniformRows(2, 100, 100), 2, 1.0, 100.0, RowMarks{}, 1.0, "m");
    // 99 + 100 + 5 + 100 = 304; + 15 = 319.
    EXPECT_EQ(WallPanelHeight(rows, 600, 640), 640);
    EXPECT_EQ(WallPanelHeight(rows, 319, 640), 319);
    EXPECT_EQ(WallPanelHeight(rows, 300, 640), 319);
}

TEST(WallTexts, LegendAndHeadsByTheResultsOption) {
    // Working rates: 1 / 1.4 = 0.714 -> 0.7, 1 / 1.2 = 0.833 -> 0.8, 1 / 1.0 -> 1.
    const std::array<std::string, 4> rates = {"0.7", "0.8", "1", "0"};
    EXPECT_EQ(LegendMarks(false), rates);
    // The factors of safety with the program's decimal point, as every other number it shows.
    const std::array<std::string, 4> factors = {"1.4", "1.2", "1.0", "0"};
    EXPECT_EQ(LegendMarks(true), factors);
    EXPECT_EQ(ResultHead(true), "FoS");
    EXPECT_EQ(ResultHead(false), "μ");
    EXPECT_EQ(ZmtValueHeading(true), "ZMT FoS");
    EXPECT_EQ(ZmtValueHeading(false), "ZMT μ");
}

TEST(WallTexts, PressureCellsAndUnits) {
    EXPECT_EQ(PressureCellText(12.5), "12.50");
    EXPECT_EQ(PressureCellText(0.0), "0.00");
    EXPECT_EQ(PressureCellText(-1.0), "N.A") << "tension";
    EXPECT_EQ(PressureCellText(EmptyValue), "N.A");
    EXPECT_EQ(PressureCellText(std::nan("")), "N.A");
    EXPECT_EQ(PressureUnitSuffix("kPa", "[x]"), "[kPa]");
    EXPECT_EQ(PressureUnitSuffix("tf/m²", "[x]"), "[tf/m²]");
    EXPECT_EQ(PressureUnitSuffix("Psf", "[x]"), "[Psf]");
    EXPECT_EQ(PressureUnitSuffix("ksf", "[x]"), "[x]");
}

ExternalResultInput Computed(bool factors) {
    ExternalResultInput in;
    in.texts = {"1.60", "2.00", "4.00", "3.00", "8.00"};
    in.written.fill(true);
    in.thrust = 5.0;
    in.selection.factorsOfSafety = factors;
    return in;
}

using Texts = std::array<std::string, UlsResultCount>;  // overall, sliding, overturning, left, right

TEST(UlsColumn, CopiedOrInvertedResults) {
    struct Case {
        const char* name;
        ExternalResultInput in;
        Texts expected;
    };
    auto with = [](ExternalResultInput in, auto change) {
        change(in);
        return in;
    };
    const Case cases[] = {
        {"factors are copied", Computed(true), {"1.60", "2.00", "4.00", "3.00", "8.00"}},
        // 1 / 1.6 = 0.625 -> 0.63; 1 / 2 = 0.5; 1 / 4 = 0.25; 1 / 3 = 0.33; 1 / 8 = 0.125 -> 0.13.
        {"working rates are inverted", Computed(false), {"0.63", "0.5", "0.25", "0.33", "0.13"}},
        {"no thrust: sliding and overturning not applicable",
         with(Computed(true), [](ExternalResultInput& in) { in.thrust = 0.0; }),
         {"1.60", "N.A.", "N.A.", "3.00", "8.00"}},
        {"a base stress of 0 reads -",
         with(Computed(false), [](ExternalResultInput& in) { in.texts[3] = "0.00"; }),
         {"0.63", "0.5", "0.25", "-", "0.13"}},
        {"unselected checks read -",
         with(Computed(true), [](ExternalResultInput& in) {
             in.selection.overallStability = in.selection.sliding = false;
             in.selection.overturning = in.selection.foundationStress = false;
         }),
         {"-", "-", "-", "-", "-"}},
        {"a text that is no number has no working rate",
         with(Computed(false), [](ExternalResultInput& in) { in.texts[0] = "abc"; }),
         {"-", "0.5", "0.25", "0.33", "0.13"}},
        // The cleared fields keep 99.99, a safe-looking factor (0.01 as a rate) for checks that
        // were never computed: the run's record says which fields it set.
        {"fields the run did not set are not applicable",
         with(Computed(false), [](ExternalResultInput& in) {
             in.texts = {"99.99", "2.00", "99.99", "99.99", "99.99"};
             in.written = {false, true, false, false, false};
         }),
         {"N.A.", "0.5", "N.A.", "N.A.", "N.A."}},
        {"an unselected check reads - even when not set",
         with(Computed(true), [](ExternalResultInput& in) {
             in.written[0] = false;
             in.selection.overallStability = false;
         }),
         {"-", "2.00", "4.00", "3.00", "8.00"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ExternalResultTexts(c.in), c.expected) << c.name;
}

TEST(UlsColumn, InvertedTexts) {
    EXPECT_EQ(InvertedResultText("2.00"), "0.5");
    EXPECT_EQ(InvertedResultText("0.00"), "-");
    EXPECT_EQ(InvertedResultText(""), "-");
    EXPECT_EQ(InvertedResultText("0.5"), "2");
    EXPECT_EQ(InvertedResultText("-4.00"), "-0.25");
}

}  // namespace
}  // namespace quarn
