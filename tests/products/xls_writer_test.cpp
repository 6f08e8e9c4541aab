// The BIFF8 writer, read back by real readers: xlrd with its formatting information, olefile
// for the container, and LibreOffice Calc converting the file to CSV. No QApplication.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "products/xls/biff8_writer.h"
#include "products/xls/workbook.h"
#include "tests/support/xls_reader.h"

using namespace quarn::xls;
using quarn::testing_support::ConvertXlsToCsv;
using quarn::testing_support::ReadXls;
using quarn::testing_support::XlsCell;
using quarn::testing_support::XlsReadBack;

namespace {

// A folder of its own per test: ctest runs the cases in parallel processes.
std::string TestFolder() {
    // Google Test returns null here when no test is running, so this helper may only be called
    // from within a test.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = std::string(QUARN_TEST_OUTPUT_DIR) + "/xls_writer/" +
                               info->test_suite_name() + "_" + info->name();
    // A second call within the same test would delete the files saved after the first one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A failed save is recorded but does not stop the test, and the path is returned all the same.
std::string Save(const Sheet& sheet, const std::string& folder, const std::string& name = "book.xls") {
    const std::string path = folder + "/" + name;
    std::string error;
    EXPECT_TRUE(SaveXlsFile(sheet, path, error)) << error;
    return path;
}

// Palette positions of the results sheet and their colours (red, green, blue).
struct NamedColour {
    const char* name;
    // Counted from 0. The file stores this number plus 8: teal, 13, is written as 21.
    int position;
    std::vector<int> rgb;
};
const NamedColour kSheetColours[] = {
    {"black", 0, {0, 0, 0}},          {"white", 1, {255, 255, 255}},
    {"teal", 13, {0, 128, 128}},      {"silver", 14, {192, 192, 192}},
    {"light blue", 40, {51, 102, 255}}, {"light orange", 44, {255, 153, 0}},
};

// A sheet like the results: a bold white 8 pt header on each fill, 9 pt centred black values.
Sheet StyledSheet() {
    // Cells are addressed column first here, while the reader's cell() takes the row first. Row 0
    // stays empty, and both read-back tests rely on the positions used below.
    Sheet s;
    s.setName("Normatives - Results");
    int col = 0;
    for (const NamedColour& c : kSheetColours) {
        Cell& h = s.at(col, 1);
        // In order: size in points, bold, palette position of the font, palette position of the
        // fill, centred.
        h.style = {8, true, 1, c.position, false};
        s.setText(col, 1, c.name);
        Cell& v = s.at(col, 2);
        v.style = {9, false, 0, c.position, true};
        s.setText(col, 2, "1.35");
        ++col;
    }
    s.at(0, 3).style = {9, false, 0, 14, true};
    s.setNumber(0, 3, 42);
    s.at(1, 3).style = {9, false, 0, 14, true};
    s.setText(1, 3, "");  // blank, with the fill
    s.setText(2, 3, "Überprüfung – γφ 土");
    return s;
}

}  // namespace

TEST(XlsColumnWidth, FileWidthIsPixelsOverSevenTimes256) {
    // 1/256 of a 7 px "0": w = round(px * 256 / 7).
    struct Case {
        int pixels, width;
    };
    // 220 * 256 / 7 = 8045.7, 180 gives 6582.9 and 150 gives 5485.7, so these three would fail if
    // the width were truncated; 300 gives 10971.4 and must go down.
    for (const Case c : {Case{300, 10971}, Case{220, 8046}, Case{200, 7314}, Case{180, 6583},
                         Case{150, 5486}})
        EXPECT_EQ(FileColumnWidth(c.pixels), c.width) << c.pixels << " px";
}

TEST(XlsWriter, ReadBackByXlrdWithTextsNumbersFontsAndFills) {
    const std::string folder = TestFolder();
    const std::string path = Save(StyledSheet(), folder);
    XlsReadBack r;
    std::string why;
    if (!ReadXls(path, r, why)) QUARN_SKIP_UNLESS_CI(why);

    // "Workbook" is the stream name that BIFF8 readers look for; the older BIFF5 files call it
    // "Book".
    EXPECT_EQ(r.streams, std::vector<std::string>{"Workbook"});
    ASSERT_EQ(r.sheets, std::vector<std::string>{"Normatives - Results"});
    // Font 0 is Arial 10; index 4 does not exist.
    ASSERT_TRUE(r.fonts.count(0));
    // Font heights are in twentieths of a point, so 10 pt reads as 200, and the 8 pt and 9 pt
    // below as 160 and 180.
    EXPECT_EQ(r.fonts.at(0).height, 200);
    EXPECT_EQ(r.fonts.at(0).name, "Arial");

    for (size_t i = 0; i < std::size(kSheetColours); ++i) {
        const NamedColour& c = kSheetColours[i];
        const int col = static_cast<int>(i);
        const XlsCell* h = r.cell(1, col);
        // Fatal because the lines after it dereference the pointer.
        ASSERT_NE(h, nullptr) << c.name;
        EXPECT_EQ(h->type, "text");
        EXPECT_EQ(h->text, c.name);
        EXPECT_EQ(r.fontOf(*h).height, 160) << "8 pt";
        EXPECT_TRUE(r.fontOf(*h).bold);
        EXPECT_EQ(r.fontOf(*h).weight, 700);
        // Palette position 1 plus 8; black, position 0, becomes 8 in the same way.
        EXPECT_EQ(r.fontOf(*h).colour, 9) << "white";
        EXPECT_EQ(r.fontOf(*h).name, "Arial");
        EXPECT_EQ(r.xfOf(*h).pattern, 1) << "solid fill";
        // A solid fill is painted in the pattern's foreground colour. The index checks what was
        // written, and the next line checks that the reader turns it into the intended colour.
        EXPECT_EQ(r.xfOf(*h).patternColour, c.position + 8);
        EXPECT_EQ(r.fillOf(*h), c.rgb) << c.name;
        EXPECT_EQ(r.xfOf(*h).horizontal, 0) << "general alignment";

        const XlsCell* v = r.cell(2, col);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->text, "1.35");
        EXPECT_EQ(r.fontOf(*v).height, 180) << "9 pt";
        EXPECT_FALSE(r.fontOf(*v).bold);
        EXPECT_EQ(r.fontOf(*v).weight, 400);
        EXPECT_EQ(r.fontOf(*v).colour, 8) << "black";
        EXPECT_EQ(r.xfOf(*v).horizontal, 2) << "centred";
        EXPECT_EQ(r.fillOf(*v), c.rgb);
    }
    const XlsCell* number = r.cell(3, 0);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->type, "number");
    EXPECT_EQ(number->number, 42.0);
    const XlsCell* blank = r.cell(3, 1);
    ASSERT_NE(blank, nullptr);
    // An empty text must still produce a cell record, or the grey fill of the styled cell would be
    // lost.
    EXPECT_EQ(blank->type, "blank");
    EXPECT_EQ(r.fillOf(*blank), (std::vector<int>{192, 192, 192}));
    const XlsCell* wide = r.cell(3, 2);
    ASSERT_NE(wide, nullptr);
    // Greek and Chinese characters do not fit in one byte, so this string must be stored with two
    // bytes for each character, its Latin letters included.
    EXPECT_EQ(wide->text, "Überprüfung – γφ 土");
}

TEST(XlsWriter, WholePaletteMatchesTheReadersDefaultColours) {
    // The window shows the cells with PaletteColour: the readers' own default palette is the
    // independent source (index = position + 8).
    Sheet s;
    // One cell is enough, because the colours are read from the workbook's palette and not from
    // cells.
    s.setText(0, 0, "x");
    const std::string path = Save(s, TestFolder());
    XlsReadBack r;
    std::string why;
    if (!ReadXls(path, r, why)) QUARN_SKIP_UNLESS_CI(why);
    for (int p = 0; p < PaletteSize; ++p) {
        ASSERT_TRUE(r.colours.count(p + 8)) << p;
        const Rgb c = PaletteColour(p);
        EXPECT_EQ(r.colours.at(p + 8), (std::vector<int>{c.red, c.green, c.blue})) << "position " << p;
    }
}

TEST(XlsWriter, ColumnWidthsComeBackAsThePixels) {
    Sheet s;
    const std::vector<int> pixels{300, 300, 150, 220, 180, 200};
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Starts at column 1, so that column 0 has no width set and can show that none is written
        // for it.
        s.setColumnWidth(static_cast<int>(i) + 1, pixels[i]);
        s.setText(static_cast<int>(i) + 1, 1, "w");
    }
    const std::string path = Save(s, TestFolder());
    XlsReadBack r;
    std::string why;
    if (!ReadXls(path, r, why)) QUARN_SKIP_UNLESS_CI(why);
    EXPECT_FALSE(r.widths.count(0)) << "column 0 keeps the default width";
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int col = static_cast<int>(i) + 1;
        ASSERT_TRUE(r.widths.count(col)) << col;
        EXPECT_EQ(r.widths.at(col), FileColumnWidth(pixels[i]));
        // Rounding the file width loses at most half a unit, 0.5 * 7 / 256 = 0.014 px, so the way
        // back gives the exact pixels: 220 px is stored as 8046, which is 220.008 px.
        EXPECT_EQ(static_cast<int>(std::lround(r.widths.at(col) * 7.0 / 256.0)), pixels[i]) << col;
    }
}

TEST(XlsWriter, StringTableLongerThanOneRecordReadsBackWhole) {
    // 8224 payload bytes per record: 300 strings of 60 characters (one byte each) and wide
    // strings of 3000 characters (two bytes each) force CONTINUE records, strings split in their
    // characters included.
    Sheet s;
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) {
        std::string t = "row " + std::to_string(i) + " ";
        // Pads to 60 characters; the longest prefix, "row 299 ", has 8, so nothing is cut. The
        // number makes each text different, so the strings cannot be merged into one shared entry.
        // Together they take at least 18000 bytes, more than two records.
        t.resize(60, static_cast<char>('a' + i % 26));
        texts.push_back(t);
    }
    std::string wide;
    for (int i = 0; i < 3000; ++i) wide += (i % 2) ? "γ" : "φ";
    // With its digit each string has 3001 characters, or 6002 bytes, so two of them never fit in
    // one record and a split has to fall somewhere among them.
    for (int i = 0; i < 4; ++i) texts.push_back(std::to_string(i) + wide);
    std::string latin;
    // The running alphabet makes a lost or repeated piece at a record boundary visible in the
    // comparison.
    for (int i = 0; i < 9000; ++i) latin += static_cast<char>('A' + i % 26);
    texts.push_back(latin);  // longer than a whole record
    // Fills three columns row by row: the last of the 305 texts, number 304, goes to column 1, row
    // 101. The loop at the end reads with the same arithmetic and the arguments swapped.
    for (size_t i = 0; i < texts.size(); ++i) s.setText(static_cast<int>(i % 3), static_cast<int>(i / 3), texts[i]);
    const std::string path = Save(s, TestFolder());
    XlsReadBack r;
    std::string why;
    if (!ReadXls(path, r, why)) QUARN_SKIP_UNLESS_CI(why);
    for (size_t i = 0; i < texts.size(); ++i) {
        const XlsCell* c = r.cell(static_cast<int>(i / 3), static_cast<int>(i % 3));
        ASSERT_NE(c, nullptr) << i;
        EXPECT_EQ(c->text, texts[i]) << i;
    }
}

TEST(XlsWriter, SmallWorkbookStreamIsAtLeast4096Bytes) {
    Sheet s;
    const std::string stream = WorkbookStream(s);
    // In a compound file, streams shorter than 4096 bytes belong in the separate mini stream. Even
    // a sheet without cells has to reach this size to stay in ordinary sectors.
    EXPECT_GE(stream.size(), 4096u);
    const std::string file = XlsFileBytes(s);
    // The container consists of a 512-byte header and sectors of 512 bytes, so no partial sector
    // may remain at the end.
    EXPECT_EQ(file.size() % 512, 0u);
    // The signature with which every compound file begins.
    EXPECT_EQ(file.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

TEST(XlsWriter, LibreOfficeReadsTheSameTexts) {
    const std::string folder = TestFolder();
    const std::string path = Save(StyledSheet(), folder, "styled.xls");
    std::vector<std::string> lines;
    std::string why;
    if (!ConvertXlsToCsv(path, folder, lines, why)) QUARN_SKIP_UNLESS_CI(why);
    ASSERT_GE(lines.size(), 4u);
    // The empty row 0 is exported at the full width of the sheet: six columns give five commas.
    EXPECT_EQ(lines[0], ",,,,,");
    EXPECT_EQ(lines[1], "black,white,teal,silver,light blue,light orange");
    EXPECT_EQ(lines[2], "1.35,1.35,1.35,1.35,1.35,1.35");
    // The blank styled cell and the three columns without a cell in this row all come out as empty
    // fields.
    EXPECT_EQ(lines[3], "42,,Überprüfung – γφ 土,,,");
}

TEST(XlsWriter, UnwritableFolderFailsWithAReasonAndNoFile) {
    // The subfolder is never created, so the file cannot be opened for writing there.
    const std::string folder = TestFolder() + "/missing";
    std::string error;
    EXPECT_FALSE(SaveXlsFile(StyledSheet(), folder + "/book.xls", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(folder + "/book.xls"));
}

TEST(XlsSheet, NamesAreCutToThirtyOneCharactersAndCellsStayInTheGrid) {
    Sheet s;
    s.setName(std::string(40, 'n'));
    // Excel allows at most 31 characters in a sheet name.
    EXPECT_EQ(s.name().size(), 31u);
    // The limits are counts, so the last valid index is one less and the limit itself must already
    // throw.
    EXPECT_THROW(s.at(MaxColumns, 0), std::out_of_range);
    EXPECT_THROW(s.at(0, MaxRows), std::out_of_range);
    s.setText(3, 2, "a");
    // The counts are the highest used index plus one: column 3, row 2 gives 4 columns and 3 rows.
    // The refused calls above must not have left cells that would raise them.
    EXPECT_EQ(s.rowCount(), 3);
    EXPECT_EQ(s.columnCount(), 4);
    s.clearCells();
    EXPECT_EQ(s.rowCount(), 0);
}
