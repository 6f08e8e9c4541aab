// The metafile writers, read back by readers other than our own: emf2svg-conv for the enhanced
// metafile and LibreOffice Draw for the Windows metafile. The drawing is a small recording with
// one primitive of every kind the section drawing uses.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/metafile.h"
#include "platform/recording_canvas.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/metafile_readers.h"
#include "tests/support/ci_skip.h"

namespace quarn {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

std::string Out(const std::string& name) { return std::string(QUARN_TEST_OUTPUT_DIR) + "/" + name; }

// 200 x 100 pixels: a white background, a solid and a dashed line, a polygon with the stone
// pattern, a circle, an arc, an inverting line and three texts (one with characters outside
// ASCII, one with a character outside code page 1252).
RecordingCanvas SmallDrawing() {
    RecordingCanvas c;
    c.setPen(Pen{kWhite, 1, PenStyle::Clear, PenMode::Normal});
    c.setBrush(Brush{kWhite, BrushStyle::Solid, std::nullopt});
    c.polygon({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    c.setPen(Pen{});
    c.moveTo(10, 10);
    c.lineTo(190, 10);
    c.setPen(Pen{0x0000FF, 1, PenStyle::Dash, PenMode::Normal});
    c.moveTo(10, 90);
    c.lineTo(190, 90);
    c.setPen(Pen{});
    BrushPattern stones;
    stones.rows = {0x08, 0x36, 0xC1, 0x80, 0x80, 0xC1, 0x36, 0x08};
    c.setBrush(Brush{kWhite, BrushStyle::Solid, stones});
    c.polygon({{20, 20}, {80, 20}, {80, 70}, {20, 70}});
    c.setBrushStyle(BrushStyle::Clear);
    c.ellipse(100, 20, 140, 60);
    c.arc(150, 20, 190, 60, 190, 40, 150, 40);
    c.setPenMode(PenMode::Invert);
    c.moveTo(10, 50);
    c.lineTo(190, 50);
    c.setPenMode(PenMode::Normal);
    c.setBrush(Brush{kWhite, BrushStyle::Clear, std::nullopt});
    c.setFont(Font{"Arial", 10, false, false, kBlack});
    c.textOut(100, 70, "Q1");
    c.textOut(20, 75, "fundação €");
    c.textOut(120, 80, "αβ");
    return c;
}

TEST(MetafileText, CodePage1252AndUtf16) {
    EXPECT_EQ(DecodeUtf8("fundação"), std::u32string(U"fundação"));
    EXPECT_EQ(ToCodePage1252(U'ç'), '\xE7');
    EXPECT_EQ(ToCodePage1252(U'€'), '\x80');
    EXPECT_EQ(ToCodePage1252(U'Ω'), '?');
    EXPECT_EQ(EncodeUtf16(U"a\U0001F600"), std::u16string(u"a\U0001F600"));
    EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string(U"\uFFFD"));  // cut-off sequence
}

TEST(EnhancedMetafile, RecordsFromHeaderToEndAsTheReaderCountsThem) {
    const std::string file = Out("metafile_small.emf");
    std::string reason;
    ASSERT_TRUE(WriteEnhancedMetafile(SmallDrawing().primitives(), {200, 100, {}}, file, reason))
        << reason;
    // The header as written: bounds in pixels, frame in 0.01 mm at 96 dpi
    // (200 px = 200 / 96 in = 52.917 mm -> 5292; 100 px -> 2646).
    const EmfHeaderFields h = ReadEmfHeader(file);
    EXPECT_EQ(h.bounds[2], 199);
    EXPECT_EQ(h.bounds[3], 99);
    EXPECT_EQ(h.frame[2], 5292);
    EXPECT_EQ(h.frame[3], 2646);
    EXPECT_EQ(h.bytes, fs::file_size(file));

    EmfReadBack back;
    std::string why;
    if (!ReadWithEmf2Svg(file, Out("metafile_small.emf.svg"), back, why)) QUARN_SKIP_UNLESS_CI(why);
    ASSERT_EQ(back.status, 0) << back.listing;
    EXPECT_EQ(back.records.size(), h.records);
    EXPECT_EQ(back.records.front(), "U_EMR_HEADER");
    EXPECT_EQ(back.records.back(), "U_EMR_EOF");
    for (const char* kind :
         {"U_EMR_CREATEPEN", "U_EMR_CREATEBRUSHINDIRECT", "U_EMR_CREATEDIBPATTERNBRUSHPT",
          "U_EMR_EXTCREATEFONTINDIRECTW", "U_EMR_SELECTOBJECT", "U_EMR_DELETEOBJECT",
          "U_EMR_MOVETOEX", "U_EMR_LINETO", "U_EMR_POLYGON", "U_EMR_ELLIPSE", "U_EMR_ARC",
          "U_EMR_EXTTEXTOUTW", "U_EMR_SETBKMODE", "U_EMR_SETROP2", "U_EMR_SETTEXTCOLOR"})
        EXPECT_TRUE(std::count(back.records.begin(), back.records.end(), kind) > 0) << kind;
    // Texts by content, UTF-16 kept.
    EXPECT_TRUE(back.svg.find("fundação €") != std::string::npos);
    EXPECT_TRUE(back.svg.find("αβ") != std::string::npos);
}

TEST(WindowsMetafile, PlaceableHeaderAndTextsReadByLibreOffice) {
    const std::string file = Out("metafile_small.wmf");
    std::string reason;
    ASSERT_TRUE(WriteWindowsMetafile(SmallDrawing().primitives(), {200, 100, {}}, file, reason))
        << reason;
    const WmfPlaceable p = ReadWmfPlaceable(file);
    EXPECT_EQ(p.key, 0x9AC6CDD7u);
    EXPECT_EQ(p.right, 200);
    EXPECT_EQ(p.bottom, 100);
    EXPECT_EQ(p.inch, 96);
    EXPECT_TRUE(p.checksumOk);

    std::string svg, why;
    if (!ConvertWithLibreOffice(file, "svg", Out("lo-metafile"), svg, why)) QUARN_SKIP_UNLESS_CI(why);
    ASSERT_FALSE(svg.empty()) << "LibreOffice could not convert " << file;
    const std::string text = ReadTextFile(svg);
    // Code page 1252 carries "ç", "ã" and "€"; "α" and "β" have no place in it.
    EXPECT_TRUE(text.find("fundação €") != std::string::npos) << svg;
    EXPECT_TRUE(text.find("??") != std::string::npos) << svg;
    EXPECT_TRUE(text.find("Q1") != std::string::npos) << svg;
}

TEST(Metafiles, AFolderThatDoesNotExistGivesTheSystemsReason) {
    std::string reason;
    EXPECT_FALSE(WriteEnhancedMetafile(SmallDrawing().primitives(), {200, 100, {}},
                                       Out("no-such-folder/a.emf"), reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(WriteWindowsMetafile(SmallDrawing().primitives(), {200, 100, {}},
                                      Out("no-such-folder/a.wmf"), reason));
    EXPECT_EQ(reason, "No such file or directory");
}

TEST(Metafiles, AWriteThatFailsLeavesTheOlderFileAndNoTemporaryOne) {
    // A file size limit of 300 bytes makes the library's write fail, as a full disk would.
    const fs::path folder = Out("failing-metafile-folder");
    fs::remove_all(folder);
    fs::create_directories(folder);
    struct Case {
        const char* name;
        bool (*write)(const std::vector<DrawPrimitive>&, const MetafilePage&, const std::string&,
                      std::string&);
    } cases[] = {{"a.emf", &WriteEnhancedMetafile}, {"a.wmf", &WriteWindowsMetafile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (folder / c.name).string();
        std::ofstream(file) << "older picture";
        std::string reason;
        bool ok = true;
        {
            FileSizeLimit limit(300);
            ASSERT_TRUE(limit.active());
            ok = c.write(SmallDrawing().primitives(), {200, 100, {}}, file, reason);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(reason, "File too large");
        EXPECT_EQ(ReadTextFile(file), "older picture");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);
}

}  // namespace
}  // namespace quarn
