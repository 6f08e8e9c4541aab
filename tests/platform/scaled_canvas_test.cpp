// The transforming canvas: a recorded drawing replayed through it lands in the target
// rectangle with every point, font and pen scaled as a stretched picture's.
#include "platform/scaled_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_canvas.h"

using namespace quarn;

namespace {

// A 600 x 400 drawing: its frame, a diagonal, a text, an ellipse and an arc.
RecordingCanvas SourceDrawing() {
    RecordingCanvas source;
    source.setPen(Pen{kBlack, 2, PenStyle::Solid, PenMode::Normal});
    source.polygon({{0, 0}, {600, 0}, {600, 400}, {0, 400}});
    source.drawLine({0, 0}, {600, 400});
    Font f;
    f.size = 10;
    source.setFont(f);
    source.textOut(300, 200, "wall");
    source.ellipse(100, 100, 200, 160);
    source.arc(0, 0, 600, 400, 600, 200, 0, 200);
    return source;
}

TEST(ScaledCanvasTest, StretchesADrawingIntoARectangle) {
    const RecordingCanvas source = SourceDrawing();
    RecordingCanvas page;
    // Into (56, 318)-(372, 529): 316 / 600 across, 211 / 400 down.
    const double sx = 316.0 / 600.0, sy = 211.0 / 400.0;
    ScaledCanvas scaled(page, 56, 318, sx, sy, 0.5);
    source.replay(scaled);
    const auto& p = page.primitives();
    ASSERT_EQ(p.size(), 5u);

    struct Expected {
        const char* what;
        DrawPrimitive::Kind kind;
        std::vector<PixelPoint> points;
    };
    // Each point by hand: x' = 56 + x * 0.52667, y' = 318 + y * 0.5275, halves to even.
    // 300 -> 56 + 158 = 214; 200 -> 318 + 105.5 = 423.5 -> 424 (even); 100 -> 108.67 -> 109;
    // 160 -> 402.4 -> 402; 200 -> 161.33 -> 161; y 100 -> 370.75 -> 371.
    const Expected expected[] = {
        {"frame", DrawPrimitive::Kind::Polygon, {{56, 318}, {372, 318}, {372, 529}, {56, 529}}},
        {"diagonal", DrawPrimitive::Kind::Line, {{56, 318}, {372, 529}}},
        {"text", DrawPrimitive::Kind::Text, {{214, 424}}},
        {"ellipse", DrawPrimitive::Kind::Ellipse, {{109, 371}, {161, 402}}},
        {"arc", DrawPrimitive::Kind::Arc, {{56, 318}, {372, 529}, {372, 424}, {56, 424}}},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_EQ(p[i].kind, expected[i].kind);
        EXPECT_EQ(p[i].points, expected[i].points);
    }
    EXPECT_EQ(p[2].text, "wall");
    // Font 10 pt x 0.5 = 5 pt; pen 2 x min(0.527, 0.528) = 1.05 -> 1.
    EXPECT_EQ(p[2].font.size, 5);
    EXPECT_EQ(p[0].pen.width, 1);
}

TEST(ScaledCanvasTest, FontsAndPensNeverVanish) {
    RecordingCanvas page;
    ScaledCanvas scaled(page, 0, 0, 0.1, 0.1, 0.01);
    Font f;
    f.size = 8;
    scaled.setFont(f);
    scaled.setPen(Pen{});
    scaled.textOut(10, 10, "x");
    ASSERT_EQ(page.primitives().size(), 1u);
    EXPECT_EQ(page.primitives()[0].font.size, 1);
    EXPECT_EQ(page.primitives()[0].pen.width, 1);
    // The source keeps its own state: what was asked, not what was drawn.
    EXPECT_EQ(scaled.font().size, 8);
}

TEST(ScaledCanvasTest, EnlargesPensAndFontsForAFinerTarget) {
    RecordingCanvas page;
    // A 96 dpi picture on a 1200 dpi page at 7.2 target pixels per source pixel:
    // fonts 7.2 * 96 / 1200 = 0.576 of their size, pens 7.2 times as wide.
    ScaledCanvas scaled(page, 100, 200, 7.2, 7.2, 7.2 * 96 / 1200);
    Font f;
    f.size = 8;
    scaled.setFont(f);
    scaled.setPen(Pen{kBlack, 1, PenStyle::Dash, PenMode::Normal});
    scaled.drawLine({0, 0}, {10, 5});
    scaled.textOut(5, 5, "y");
    ASSERT_EQ(page.primitives().size(), 2u);
    EXPECT_EQ(page.primitives()[0].pen.width, 7);
    EXPECT_EQ(page.primitives()[0].pen.style, PenStyle::Dash);
    EXPECT_EQ(page.primitives()[0].points, (std::vector<PixelPoint>{{100, 200}, {172, 236}}));
    EXPECT_EQ(page.primitives()[1].font.size, 5);  // 4.608 -> 5
}

}  // namespace

namespace quarn {
namespace {

// A picture recorded, replayed through a scale of 2 and an offset of (10, 5): it lands at
// (10 + 2 * 3, 5 + 2 * 4) with twice its size, and the recording keeps the picture itself.
TEST(ScaledCanvasTest, PicturesAreRecordedScaledAndReplayed) {
    RgbaImage picture(2, 1, 0xFF336699u);
    RecordingCanvas source;
    source.drawPicture(picture, 3, 4, 20, 10);
    source.drawPicture(RgbaImage{}, 0, 0, 5, 5);  // empty picture: nothing recorded
    source.drawPicture(picture, 0, 0, 0, 5);      // no area: nothing recorded
    ASSERT_EQ(source.primitives().size(), 1u);

    RecordingCanvas target;
    ScaledCanvas scaled(target, 10, 5, 2, 2, 2);
    source.replay(scaled);
    ASSERT_EQ(target.primitives().size(), 1u);
    const DrawPrimitive& p = target.primitives()[0];
    EXPECT_EQ(p.kind, DrawPrimitive::Kind::Picture);
    EXPECT_EQ(p.points[0], (PixelPoint{16, 13}));
    EXPECT_EQ(p.points[1], (PixelPoint{56, 33}));
    ASSERT_TRUE(p.picture);
    EXPECT_EQ(*p.picture, picture);
}

}  // namespace
}  // namespace quarn
