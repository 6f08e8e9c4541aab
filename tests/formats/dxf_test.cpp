#include "formats/dxf.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "model/numtext.h"
#include "model/section_geometry.h"
#include "tests/support/dxf_reader.h"
#include "tests/support/ci_skip.h"

using namespace quarn;
namespace fs = std::filesystem;

namespace {

// A window away from the origin, so the shift to its lower left corner shows in every number:
// x from 2 to 12, y from 1 (bottom) to 9 (top); width 10, height 8.
ViewWindowRecord TestWindow() {
    ViewWindowRecord w;
    w.xMin = 2.0;
    w.yTop = 9.0;
    w.xMax = 12.0;
    w.yBottom = 1.0;
    return w;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file's lines, split at CR LF (a bare LF would leave a CR behind and fail the comparisons).
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            out.push_back(text.substr(at));
            break;
        }
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// The LINE entities of a written file: layer and the four coordinate texts.
struct LineEntity {
    std::string layer, x1, y1, x2, y2;
};

std::vector<LineEntity> LineEntities(const std::vector<std::string>& lines) {
    std::vector<LineEntity> out;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        if (lines[i] != "0" || lines[i + 1] != "LINE") continue;
        std::map<std::string, std::string> g;
        for (size_t j = i + 2; j + 1 < lines.size() && lines[j] != "0"; j += 2) g[lines[j]] = lines[j + 1];
        out.push_back({g["8"], g["10"], g["20"], g["11"], g["21"]});
    }
    return out;
}

class DxfWriter : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = ViewWindow;
        ViewWindow = TestWindow();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("quarn_dxf_" + std::to_string(::getpid()) + "_" + info->name());
        fs::create_directories(dir_);
        file_ = (dir_ / "section.dxf").string();
    }
    void TearDown() override {
        DxfAbandon();
        ViewWindow = saved_;
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    ViewWindowRecord saved_;
    fs::path dir_;
    std::string file_;
};

// The whole file of an empty drawing, written out by hand from the layout of the format:
// header with extents, the two line types, an empty layer table, an empty entities section.
TEST_F(DxfWriter, EmptyDrawingIsACompleteFile) {
    ViewWindow.xMax = ViewWindow.xMin + 12.5;  // width 12.5, height 8
    ASSERT_EQ(DxfBegin(file_), 0);
    DxfLayerTable(0);
    DxfBeginEntities();
    DxfEnd();
    EXPECT_FALSE(DxfIsOpen());

    const char* expected[] = {
        "0", "SECTION", "2", "HEADER",
        "9", "$EXTMIN", "10", "0.0", "20", "0.0",
        "9", "$EXTMAX", "10", " 12.500000", "20", "  8.000000",
        "0", "ENDSEC",
        "0", "SECTION", "2", "TABLES",
        "0", "TABLE", "2", "LTYPE", "70", "2",
        "0", "LTYPE", "2", "CONTINUOUS", "70", "64", "3", "Solid line", "72", "65", "73", "0",
        "40", "0.0",
        "0", "LTYPE", "2", "DASHED", "70", "64", "3",
        "- - - - - - - - - - - - - - - - - - - - - - -", "72", "65", "73", "2", "40", "0.8",
        "49", "0.4", "49", "-0.4",
        "0", "ENDTAB",
        "0", "TABLE", "2", "LAYER", "70", "0",
        "0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
        "0", "ENDSEC", "0", "EOF",
    };
    std::string text;
    for (const char* l : expected) text += std::string(l) + "\r\n";
    EXPECT_EQ(ReadAll(file_), text);
    EXPECT_EQ(std::string(expected[49]).size(), 45u);  // 23 dashes and 22 blanks
}

// Extents are fixed with 6 decimals, right-aligned in at least 10 characters.
TEST_F(DxfWriter, ExtentFieldWidths) {
    struct Case {
        const char* name;
        double width, height;
        const char* w, * h;
    } cases[] = {
        {"part of a unit", 0.25, 0.5, "  0.250000", "  0.500000"},
        {"exactly ten characters", 123.5, 100.0, "123.500000", "100.000000"},
        {"wider than the field", 12345.125, 1000.0, "12345.125000", "1000.000000"},
        {"decimals rounded", 1.0 / 3.0, 2.0 / 3.0, "  0.333333", "  0.666667"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewWindow.xMin = -3.0;
        ViewWindow.xMax = -3.0 + c.width;
        ViewWindow.yBottom = 0.0;
        ViewWindow.yTop = c.height;
        ASSERT_EQ(DxfBegin(file_), 0);
        DxfLayerTable(0);
        DxfBeginEntities();
        DxfEnd();
        const auto lines = Lines(ReadAll(file_));
        ASSERT_GT(lines.size(), 16u);
        EXPECT_EQ(lines[11], "$EXTMAX");
        EXPECT_EQ(lines[13], c.w);
        EXPECT_EQ(lines[15], c.h);
    }
}

TEST_F(DxfWriter, LayersAndLinesAsGroupCodes) {
    ASSERT_EQ(DxfBegin(file_), 0);
    DxfLayerTable(2);
    DxfLayer("WALL", 7, 0);
    DxfLayer("WATER", 5, 1);
    DxfBeginEntities();
    // 12.5 - 2 = 10.5 and 3.5 - 1 = 2.5; the second end lies on the window's lower left corner.
    DxfLine("WALL", 12.5, 3.5, 2.0, 1.0);
    DxfEnd();

    const auto lines = Lines(ReadAll(file_));
    const std::vector<std::string> layers(lines.begin() + 62, lines.begin() + 88);
    const std::vector<std::string> expectedLayers = {
        "0", "TABLE", "2", "LAYER", "70", "2",
        "0", "LAYER", "2", "WALL", "70", "64", "62", "7", "6", "CONTINUOUS",
        "0", "LAYER", "2", "WATER", "70", "64", "62", "5", "6", "DASHED",
    };
    EXPECT_EQ(layers, expectedLayers);

    // The ends are swapped so that x1 <= x2, then the right end is clipped at x = 12:
    // y = 1 + (12 - 2)(3.5 - 1)/(12.5 - 2) = 1 + 25/10.5; shifted: 25/10.5 = 2.380952380952381.
    const auto it = std::find(lines.begin(), lines.end(), "LINE");
    ASSERT_NE(it, lines.end());
    const std::vector<std::string> entity(it - 1, it + 17);
    const std::vector<std::string> expectedEntity = {
        "0", "LINE", "8", "WALL",
        "10", " 0.00000000000000E+0000", "20", " 0.00000000000000E+0000", "30", "0.0",
        "11", " 1.00000000000000E+0001", "21", " 2.38095238095238E+0000", "31", "0.0",
        "0", "ENDSEC",
    };
    EXPECT_EQ(entity, expectedEntity);
}

// A clipped end lands on the window's edge only as exactly as floating point allows: here the
// left end is first moved to x = 0.3 (y = 0.1 within rounding, a hair below the bottom), then
// back along the line to the bottom edge, a hair left of x min. The shift leaves a tiny negative
// x, written with "-"; the exact zero and the positive numbers get a blank.
TEST_F(DxfWriter, SignOfShiftedCoordinates) {
    ViewWindow.xMin = 0.3;
    ViewWindow.yTop = 0.7;
    ViewWindow.xMax = 1.1;
    ViewWindow.yBottom = 0.1;
    ASSERT_EQ(DxfBegin(file_), 0);
    DxfLayerTable(1);
    DxfLayer("WALL", 7, 0);
    DxfBeginEntities();
    DxfLine("WALL", -0.62, -0.36, 1.3, 0.6);  // y = 0.5 x - 0.05
    DxfEnd();
    const auto entities = LineEntities(Lines(ReadAll(file_)));
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].x1.substr(0, 1), "-") << entities[0].x1;
    EXPECT_NEAR(StrToReal(entities[0].x1), 0.0, 1e-15);
    EXPECT_EQ(entities[0].y1, " 0.00000000000000E+0000");
    EXPECT_EQ(entities[0].x2.substr(0, 3), " 8.") << entities[0].x2;   // 1.1 - 0.3
    EXPECT_EQ(entities[0].y2.substr(0, 3), " 4.") << entities[0].y2;   // 0.5 * 1.1 - 0.05 - 0.1
    for (const auto& t : {entities[0].x1, entities[0].y1, entities[0].x2, entities[0].y2})
        EXPECT_EQ(t.size(), 23u) << t;
}

// Coordinates: 23 characters, the sign chosen by v < 0 (so -0.0 gets a blank).
TEST(DxfNumbers, ScientificText) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {12.5, " 1.25000000000000E+0001"},
        {-0.5, "-5.00000000000000E-0001"},
        {0.0, " 0.00000000000000E+0000"},
        {-0.0, " 0.00000000000000E+0000"},
        {9.999999999999999, " 1.00000000000000E+0001"},  // carries into the exponent
        {1e-300, " 1.00000000000000E-0300"},
        {-123456.789, "-1.23456789000000E+0005"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScientificText(c.v), c.text) << c.v;
        EXPECT_EQ(ScientificText(c.v).size(), 23u);
        EXPECT_EQ(ScientificField(c.v), std::string(c.text) + " ");
    }
    EXPECT_EQ(ScientificText(std::numeric_limits<double>::quiet_NaN()).size(), 23u);
    EXPECT_EQ(ScientificText(-HUGE_VAL), std::string(19, ' ') + "-INF");
}

// Every case of the clipping in one table. Window x 2..12, y 1..9; the expected ends are
// shifted by (-2, -1) and worked out by hand in the comments.
TEST(ClipToView, Table) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        bool kept;
        double ex1, ey1, ex2, ey2;
    } cases[] = {
        {"inside", 3, 2, 5, 4, true, 1, 1, 3, 3},
        {"inside, ends swapped to run left to right", 5, 4, 3, 2, true, 1, 1, 3, 3},
        {"vertical runs downwards", 4, 2, 4, 6, true, 2, 5, 2, 1},
        {"on the left edge", 2, 3, 2, 5, true, 0, 4, 0, 2},
        {"on the bottom edge", 3, 1, 5, 1, true, 1, 0, 3, 0},
        {"whole window diagonal", 2, 1, 12, 9, true, 0, 0, 10, 8},
        // y at x = 2 stays 5: (0,5)-(4,5) becomes (2,5)-(4,5).
        {"crosses the left edge", 0, 5, 4, 5, true, 0, 4, 2, 4},
        // y2 = 3 + (12 - 10)(7 - 3)/(14 - 10) = 5.
        {"crosses the right edge", 10, 3, 14, 7, true, 8, 2, 10, 4},
        // x1 = 6 + (1 - 3)(4 - 6)/(-1 - 3) = 5.
        {"crosses the bottom edge", 4, -1, 6, 3, true, 3, 0, 4, 2},
        // x2 = 4 + (9 - 7)(6 - 4)/(11 - 7) = 5.
        {"crosses the top edge", 4, 7, 6, 11, true, 2, 6, 3, 8},
        // y = x - 1: left end (2, 1); right end first (12, 11), then the top: (10, 9).
        {"crosses left, right and top", 0, -1, 14, 13, true, 0, 0, 8, 8},
        // vertical through the window: (5, 12) and (5, -3) become (5, 9) and (5, 1).
        {"vertical through top and bottom", 5, -3, 5, 12, true, 3, 8, 3, 0},
        {"wholly left", -3, 2, 0, 8, false, 0, 0, 0, 0},
        {"wholly right", 13, 2, 15, 4, false, 0, 0, 0, 0},
        {"wholly below", 3, -2, 6, 0, false, 0, 0, 0, 0},
        {"wholly above", 3, 10, 6, 12, false, 0, 0, 0, 0},
        // y = 2x + 7 meets x = 2 at y = 11, above the window: it passes outside the corner.
        {"past the upper left corner", -1, 5, 3, 13, false, 0, 0, 0, 0},
        {"horizontal below", -5, 0, 20, 0, false, 0, 0, 0, 0},
        {"vertical left", 1, -5, 1, 20, false, 0, 0, 0, 0},
        // A near-vertical segment across an edge within 1e-5 has no usable slope.
        {"near-vertical across the left edge", 2 - 1e-6, 3, 2 + 1e-6, 5, false, 0, 0, 0, 0},
        {"not a number", nan, 2, 5, 4, false, 0, 0, 0, 0},
        {"infinite", 3, 2, HUGE_VAL, 4, false, 0, 0, 0, 0},
        {"a point inside is kept for the caller to skip", 3, 3, 3, 3, true, 1, 2, 1, 2},
    };
    const ViewWindowRecord w = TestWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(ClipToView(w, x1, y1, x2, y2), c.kept);
        EXPECT_NEAR(x1, c.ex1, 1e-12);
        EXPECT_NEAR(y1, c.ey1, 1e-12);
        EXPECT_NEAR(x2, c.ex2, 1e-12);
        EXPECT_NEAR(y2, c.ey2, 1e-12);
        // Whatever is kept lies inside the drawing's extents.
        for (double x : {x1, x2}) EXPECT_TRUE(x >= 0 && x <= 10) << x;
        for (double y : {y1, y2}) EXPECT_TRUE(y >= 0 && y <= 8) << y;
    }
}

TEST_F(DxfWriter, DroppedAndZeroLengthSegmentsWriteNothing) {
    ASSERT_EQ(DxfBegin(file_), 0);
    DxfLayerTable(1);
    DxfLayer("WALL", 7, 0);
    DxfBeginEntities();
    DxfLine("WALL", -3, 2, 0, 8);           // wholly left
    DxfLine("WALL", 3, 10, 6, 12);          // wholly above
    DxfLine("WALL", 4, 4, 4, 4);            // length 0
    DxfLine("WALL", 4, 4, 4 + 5e-6, 4 - 5e-6);  // shorter than 1e-5 both ways
    DxfLine("WALL", 0, 5, 2, 5);            // touches the left edge in one point only
    DxfLine("WALL", 3, 2, 5, 4);            // the only one kept
    DxfEnd();
    const auto entities = LineEntities(Lines(ReadAll(file_)));
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].x1, " 1.00000000000000E+0000");
    EXPECT_EQ(entities[0].y2, " 3.00000000000000E+0000");
}

TEST_F(DxfWriter, SegmentOverloadUsesTheSameClipping) {
    ASSERT_EQ(DxfBegin(file_), 0);
    DxfLayerTable(1);
    DxfLayer("LOADS", 1, 0);
    DxfBeginEntities();
    Segment next;
    Segment s{10, 3, 14, 7, &next};
    DxfLine("LOADS", s);
    DxfEnd();
    const auto entities = LineEntities(Lines(ReadAll(file_)));
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].layer, "LOADS");
    EXPECT_EQ(entities[0].x2, " 1.00000000000000E+0001");  // 12 - 2
    EXPECT_EQ(entities[0].y2, " 4.00000000000000E+0000");  // 5 - 1
}

TEST_F(DxfWriter, FileThatCannotBeCreatedGivesItsErrorCode) {
    const fs::path missing = dir_ / "no such folder" / "section.dxf";
    EXPECT_EQ(DxfBegin(missing.string()), ENOENT);
    EXPECT_FALSE(DxfIsOpen());
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(DxfBegin(dir_.string()), EISDIR);  // a folder is not a file
    EXPECT_FALSE(DxfIsOpen());
}

TEST_F(DxfWriter, CallsWithoutAnOpenFileThrow) {
    struct Case {
        const char* name;
        void (*call)();
    } cases[] = {
        {"layer table", [] { DxfLayerTable(1); }},
        {"layer", [] { DxfLayer("WALL", 7, 0); }},
        {"entities", [] { DxfBeginEntities(); }},
        {"line", [] { DxfLine("WALL", 3, 2, 5, 4); }},
        {"dropped line", [] { DxfLine("WALL", -3, 2, 0, 8); }},
        {"end", [] { DxfEnd(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const DxfIoError& e) {
            EXPECT_EQ(e.code().value(), EBADF);
        }
    }
}

// /dev/full accepts the open and fails every write with ENOSPC: the failure must surface as an
// exception, never as a quiet success, and the file must be closed afterwards.
TEST_F(DxfWriter, FailedWriteThrowsAndCloses) {
    if (!fs::exists("/dev/full")) QUARN_SKIP_UNLESS_CI("/dev/full is not available on this system");
    struct Case {
        const char* name;
        int lines;  // enough lines to overflow the stream buffer, or few enough to fail at the end
    } cases[] = {{"while writing lines", 10000}, {"at the end", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int code = 0;
        try {
            ASSERT_EQ(DxfBegin("/dev/full"), 0);
            DxfLayerTable(1);
            DxfLayer("WALL", 7, 0);
            DxfBeginEntities();
            for (int i = 0; i < c.lines; ++i) DxfLine("WALL", 3, 2, 5, 4);
            DxfEnd();
        } catch (const DxfIoError& e) {
            code = e.code().value();
            EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos) << e.what();
        }
        EXPECT_EQ(code, ENOSPC);
        EXPECT_FALSE(DxfIsOpen());
    }
}

TEST_F(DxfWriter, GuardClosesTheFileOnTheCallersOwnException) {
    try {
        ASSERT_EQ(DxfBegin(file_), 0);
        DxfOpenFile guard;
        DxfLayerTable(1);
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(DxfIsOpen());
    // The abandoned file holds what was written so far, without an end marker.
    const auto lines = Lines(ReadAll(file_));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "1");  // the layer count, last line written

    // After a finished export the guard has nothing to do.
    {
        ASSERT_EQ(DxfBegin(file_), 0);
        DxfOpenFile guard;
        DxfLayerTable(0);
        DxfBeginEntities();
        DxfEnd();
    }
    EXPECT_EQ(Lines(ReadAll(file_)).back(), "EOF");
}

TEST_F(DxfWriter, BeginWhileOpenAbandonsTheEarlierFile) {
    const std::string first = (dir_ / "first.dxf").string();
    ASSERT_EQ(DxfBegin(first), 0);
    ASSERT_EQ(DxfBegin(file_), 0);
    DxfLayerTable(0);
    DxfBeginEntities();
    DxfEnd();
    EXPECT_EQ(Lines(ReadAll(first)).back(), "ENDTAB");  // closed, unfinished
    EXPECT_EQ(Lines(ReadAll(file_)).back(), "EOF");
}

// ---- Read-back with a real DXF reader --------------------------------------------------------

using quarn::testing_support::ReadBack;
using quarn::testing_support::ReadWithEzdxf;

TEST_F(DxfWriter, RealReaderReadsTheDrawingBack) {
    // The export's five layers: colours and line types as a section export declares them.
    ASSERT_EQ(DxfBegin(file_), 0);
    {
        DxfOpenFile guard;
        DxfLayerTable(5);
        DxfLayer("WALL", 7, 0);
        DxfLayer("BACKFILL", 3, 0);
        DxfLayer("FOUNDATION", 1, 0);
        DxfLayer("LOADS", 6, 0);
        DxfLayer("WATER", 5, 1);
        DxfBeginEntities();
        DxfLine("WALL", 3, 2, 5, 4);          // (1, 1)-(3, 3)
        DxfLine("BACKFILL", 0, -1, 14, 13);   // (0, 0)-(8, 8), see the clipping table
        DxfLine("WATER", 4, 7, 6, 11);        // (2, 6)-(3, 8)
        DxfLine("LOADS", -3, 2, 0, 8);        // wholly left: not written
        DxfEnd();
    }
    ReadBack r;
    std::string why;
    if (!ReadWithEzdxf(file_, r, why)) QUARN_SKIP_UNLESS_CI(why);

    EXPECT_EQ(r.auditErrors, 0);
    EXPECT_DOUBLE_EQ(r.extX, 10.0);
    EXPECT_DOUBLE_EQ(r.extY, 8.0);
    ASSERT_TRUE(r.ltypes.count("CONTINUOUS"));
    ASSERT_TRUE(r.ltypes.count("DASHED"));
    EXPECT_EQ(r.ltypes["CONTINUOUS"], std::vector<double>{0.0});
    EXPECT_EQ(r.ltypes["DASHED"], (std::vector<double>{0.8, 0.4, -0.4}));
    const std::map<std::string, std::pair<int, std::string>> layers = {
        {"WALL", {7, "CONTINUOUS"}}, {"BACKFILL", {3, "CONTINUOUS"}},
        {"FOUNDATION", {1, "CONTINUOUS"}}, {"LOADS", {6, "CONTINUOUS"}}, {"WATER", {5, "DASHED"}}};
    for (const auto& [name, want] : layers) {
        ASSERT_TRUE(r.layers.count(name)) << name;
        EXPECT_EQ(r.layers[name], want) << name;
    }
    EXPECT_TRUE(r.others.empty());
    ASSERT_EQ(r.lines.size(), 3u);
    const ReadBack::Line want[] = {
        {"WALL", 1, 1, 3, 3}, {"BACKFILL", 0, 0, 8, 8}, {"WATER", 2, 6, 3, 8}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(want[i].layer);
        EXPECT_EQ(r.lines[i].layer, want[i].layer);
        EXPECT_NEAR(r.lines[i].x1, want[i].x1, 1e-12);
        EXPECT_NEAR(r.lines[i].y1, want[i].y1, 1e-12);
        EXPECT_NEAR(r.lines[i].x2, want[i].x2, 1e-12);
        EXPECT_NEAR(r.lines[i].y2, want[i].y2, 1e-12);
    }
}

}  // namespace
