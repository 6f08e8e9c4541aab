// ClipSegment and HitTestLayer as tables of named cases (expected values worked by hand in the
// comments).
#include "section_fixture.h"

namespace quarn::testing {
namespace {

struct ClipCase {
    const char* name;
    double x1, y1, x2, y2;      // in
    bool kept;
    double ex1, ey1, ex2, ey2;  // out
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

// Window x 0..10, y 0..10.
class ClipSegmentTest : public SectionTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipSegmentTest, Clips) {
    const ClipCase& c = GetParam();
    ViewWindow.xMin = 0;
    ViewWindow.xMax = 10;
    ViewWindow.yBottom = 0;
    ViewWindow.yTop = 10;
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    EXPECT_EQ(ClipSegment(x1, y1, x2, y2), c.kept);
    EXPECT_NEAR(x1, c.ex1, 1e-12);
    EXPECT_NEAR(y1, c.ey1, 1e-12);
    EXPECT_NEAR(x2, c.ex2, 1e-12);
    EXPECT_NEAR(y2, c.ey2, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClipSegmentTest,
    ::testing::Values(
        ClipCase{"Inside", 1, 1, 5, 5, true, 1, 1, 5, 5},
        ClipCase{"EndsOrderedLeftToRight", 5, 5, 1, 1, true, 1, 1, 5, 5},
        ClipCase{"VerticalOrderedTopDown", 3, 1, 3, 6, true, 3, 6, 3, 1},
        // y at x = 0 on the line through (-2, 2), (2, 6): 6 + (0 - 2)(2 - 6)/(-2 - 2) = 4.
        ClipCase{"CutAtLeftEdge", -2, 2, 2, 6, true, 0, 4, 2, 6},
        // Wholly left: the left end moves to x = 0 on the extended line, past the other end:
        // y = 4 + (0 + 2)(2 - 4)/(-6 + 2) = 5. Kept, as the render view's fills expect.
        ClipCase{"WhollyLeftKeptOnExtendedLine", -6, 2, -2, 4, true, 0, 5, -2, 4},
        ClipCase{"VerticalLeftDropped", -1, 1, -1, 5, false, 0, 0, 0, 0},
        ClipCase{"WhollyRightDropped", 12, 1, 15, 2, false, 0, 0, 0, 0},
        // y at x = 10 on (8, 2)-(12, 6): 2 + 2 * 4/4 = 4.
        ClipCase{"CutAtRightEdge", 8, 2, 12, 6, true, 8, 2, 10, 4},
        // x at y = 0 on (2, -2)-(6, 2): 6 + (0 - 2)(2 - 6)/(-2 - 2) = 4.
        ClipCase{"CutAtBottom", 2, -2, 6, 2, true, 4, 0, 6, 2},
        // x at y = 10 on (2, 8)-(6, 12): 2 + (10 - 8)(6 - 2)/(12 - 8) = 4.
        ClipCase{"CutAtTop", 2, 8, 6, 12, true, 2, 8, 4, 10},
        ClipCase{"LevelBelowDropped", 2, -1, 6, -1, false, 0, 0, 0, 0},
        // Sloping and wholly below: both ends slide along the line to y = 0, the first to
        // x = 6 + (0 + 2)(2 - 6)/(-4 + 2) = 10, the second then onto the first.
        ClipCase{"SlopingBelowCollapsesOnTheEdge", 2, -4, 6, -2, true, 10, 0, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
    const char* name;
    int x, y;
    int expected;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// Base block pixels (10,100) (50,100) (50,60) (10,60); layer 1 above it (15,60) (45,60)
// (45,30) (15,30); load block 1 (100,100) (150,100) (150,80) (100,80); blocks 0 and 2 unset.
class HitTestLayerTest : public SectionTest, public ::testing::WithParamInterface<HitCase> {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        WallData.GabionLayerCount = 1;
        LayerScreenQuads.fill(PixelPoint{});
        LoadScreenQuads.fill(PixelPoint{});
        const PixelPoint base[4] = {{10, 100}, {50, 100}, {50, 60}, {10, 60}};
        const PixelPoint layer[4] = {{15, 60}, {45, 60}, {45, 30}, {15, 30}};
        const PixelPoint load[4] = {{100, 100}, {150, 100}, {150, 80}, {100, 80}};
        for (int k = 0; k < 4; ++k) {
            LayerScreenQuads[k] = base[k];
            LayerScreenQuads[4 + k] = layer[k];
            LoadScreenQuads[4 + k] = load[k];
        }
    }
};

TEST_P(HitTestLayerTest, Hits) {
    EXPECT_EQ(HitTestLayer(GetParam().x, GetParam().y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HitTestLayerTest,
    ::testing::Values(HitCase{"BaseInside", 30, 80, 0},
                      HitCase{"BaseLeftEdgeCounts", 10, 80, 0},
                      HitCase{"BaseCorner", 10, 100, 0},
                      // The shared edge belongs to the first block tested: the base.
                      HitCase{"SharedEdgeGoesToTheBase", 30, 60, 0},
                      HitCase{"LayerInside", 30, 45, 1},
                      HitCase{"LeftOfTheWall", 5, 80, -1},
                      HitCase{"LoadInside", 120, 90, 101},
                      // Loads: the closing edge (corner 4 to corner 1) must give c < 0.
                      HitCase{"LoadClosingEdgeDoesNotCount", 100, 90, -1},
                      HitCase{"LoadBottomEdgeCounts", 120, 100, 101},
                      // Unset load blocks (all corners 0) are never hit, not even at (0, 0).
                      HitCase{"UnsetBlocksNeverHit", 0, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarn::testing
