// The stored data files: Base64 decoding against the RFC 4648 vectors, the shipped
// "Sysdata_.txt" against the plain document (by our decoder and by coreutils' base64), the
// plain document against Python's XML parser, and a missing data file.
#include "model/stored_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "model/standards_database.h"
#include "platform/host.h"
#include "tests/support/file_bytes.h"
#include "tests/support/standards_fixture.h"

using namespace quarn;
namespace fs = std::filesystem;

namespace {

using testing_support::DesignElement;
using testing_support::ReadBytes;
using testing_support::StandardWith;
using testing_support::WriteBytes;

// The plain document is read from the source tree and the encoded one from the binary directory,
// so the tests compare the data file that lies beside the programs with its source.
const fs::path kPlain = fs::path(QUARN_SOURCE_DIR) / "data" / kPlainStandardsFile;
const fs::path kStored = fs::path(QUARN_BIN_DIR) / kStandardsDataFile;

// Gives each test a directory of its own and collects in `notices` what the program would tell the
// user. A test that expects silence checks that the list is empty.
class StoredDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests of this fixture never share files.
        dir = fs::path(QUARN_TEST_OUTPUT_DIR) /
              ("stored_data_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Emptied at the start and not in TearDown: leftovers of an earlier run cannot affect a
        // result, and the files of a failed test stay on disk to be looked at.
        fs::remove_all(dir);
        fs::create_directories(dir);
        HostHooks hooks;
        // The hook holds a pointer to this fixture, so TearDown must reset the hooks before the
        // fixture is destroyed; a later notice would otherwise write into a dead object.
        hooks.notify = [this](const std::string& t, MessageIcon) { notices.push_back(t); };
        SetHostHooks(hooks);
    }
    void TearDown() override { ResetHostHooks(); }

    fs::path dir;
    std::vector<std::string> notices;
};

}  // namespace

TEST(Base64, DecodesTheRfc4648VectorsAndRefusesBrokenText) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        // Compared only where `ok` is true; for refused text the content of the output string is
        // left open.
        const char* bytes;
    };
    // Vectors of RFC 4648, section 10.
    const Case cases[] = {
        {"empty", "", true, ""},
        {"f", "Zg==", true, "f"},
        {"fo", "Zm8=", true, "fo"},
        {"foo", "Zm9v", true, "foo"},
        {"foob", "Zm9vYg==", true, "foob"},
        {"fooba", "Zm9vYmE=", true, "fooba"},
        {"foobar", "Zm9vYmFy", true, "foobar"},
        {"length not a multiple of 4", "Zm9", false, ""},
        {"padding inside", "Zm=v", false, ""},
        {"padding in the first half", "Z===", false, ""},
        {"padding before the last group", "Zg==Zm9v", false, ""},
        {"character outside the alphabet", "Zm9v!A==", false, ""},
    };
    // Each refused text breaks a single rule. "Zm9v!A==", for example, has 8 characters and proper
    // padding, so only the '!' can cause the refusal.
    for (const Case& c : cases) {
        std::string bytes;
        EXPECT_EQ(DecodeBase64(c.text, bytes), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(bytes, c.bytes) << c.name;
        }
    }
}

TEST_F(StoredDataTest, ShippedStandardsDecodeToThePlainDocumentByteForByte) {
    const std::string plain = ReadBytes(kPlain);
    // With an empty plain document, a decoder that returned nothing would pass the comparisons
    // below.
    ASSERT_FALSE(plain.empty());
    const std::string stored = ReadBytes(kStored);
    // Lines of 76 characters, the last one shorter or equal.
    size_t begin = 0, lines = 0;
    // Walks from line feed to line feed. The ASSERT also demands one after the last line, and it
    // stops the test before npos could enter the arithmetic.
    while (begin < stored.size()) {
        const size_t end = stored.find('\n', begin);
        ASSERT_NE(end, std::string::npos);
        const size_t length = end - begin;
        // True only if another line follows, so every line but the last must be exactly 76
        // characters long.
        if (end + 1 < stored.size()) {
            EXPECT_EQ(length, 76u) << "line " << lines;
        }
        EXPECT_LE(length, 76u);
        begin = end + 1;
        ++lines;
    }
    // An empty file would skip the loop and pass its checks; the line count rules that out.
    EXPECT_GT(lines, 10u);

    const DecodeResult r = DecodeStandardsDatabase(QUARN_BIN_DIR);
    EXPECT_TRUE(r.decoded);
    EXPECT_EQ(r.xml, plain);
    EXPECT_TRUE(notices.empty());

    // An independent decoder agrees.
    const fs::path byCoreutils = dir / "coreutils.xml";
    const std::string command = "base64 -d '" + kStored.string() + "' > '" + byCoreutils.string() + "'";
    // Checked before the output is read: if the command failed, the next comparison would only
    // report a confusing difference.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadBytes(byCoreutils), plain);
}

// The script pins the shape of the data: one standard, eight designs and 33 attributes in each.
// Whoever adds a design or a factor to the document must change these numbers too.
TEST_F(StoredDataTest, PythonsXmlParserReadsThePlainDocument) {
    const fs::path script = dir / "parse.py";
    WriteBytes(script,
               "import sys, xml.etree.ElementTree as ET\n"
               "root = ET.parse(sys.argv[1]).getroot()\n"
               "standards = list(root.find('DATABASE').find('StandardsList'))\n"
               "assert len(standards) == 1, standards\n"
               "designs = list(standards[0].find('DESIGNsList'))\n"
               "assert len(designs) == 8, designs\n"
               "for d in designs:\n"
               "    assert len(d.attrib) == 33, (d.get('ID'), len(d.attrib))\n");
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + kPlain.string() + "'";
    // A failed Python assert or a parse error ends the script with a non-zero status, which is all
    // that this side sees.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(StoredDataTest, LinesAreJoinedWithoutCarriageReturnsAndTrailingBlanks) {
    const fs::path program = dir / "program";
    fs::create_directories(program);
    // "<a>Quarn</a>" in Base64 is "PGE+UXVhcm48L2E+", split over two lines.
    WriteBytes(program / kStandardsDataFile, "PGE+UXVh  \r\ncm48L2E+\t\r\n");
    // The blanks stand before the carriage return, so they are at the line's end only once that is
    // gone. The cleaned lines "PGE+UXVh" and "cm48L2E+" give "<a>Qua" and "rn</a>".
    const DecodeResult r = DecodeStandardsDatabase(program.string());
    EXPECT_TRUE(r.decoded);
    EXPECT_EQ(r.xml, "<a>Quarn</a>");
}

TEST_F(StoredDataTest, MissingBrokenOrHugeDataFileDecodesToNothingAndWritesNoFile) {
    struct Case {
        const char* name;
        const char* dataFile;
        std::string content;  // "-": no file
        const char* notice;   // "" for none
        // Both decoders share this signature, so one loop can check the standards and the products
        // alike.
        DecodeResult (*decode)(const std::string&);
    };
    // Just past the cap, in valid Base64 lines, so only its size refuses it.
    std::string huge;
    while (huge.size() <= static_cast<size_t>(kMaxDataFileBytes)) huge += std::string(76, 'A') + "\n";
    const Case cases[] = {
        // errno 2 is "no such file", as the first platform's error 2 was.
        {"standards missing", kStandardsDataFile, "-", "Sysdata_.dll not found, error =2",
         &DecodeStandardsDatabase},
        {"products missing", kProductDataFile, "-", "Sysdata.dll not found, error =2",
         &DecodeProductDatabase},
        {"standards not Base64", kStandardsDataFile, "not base64!\n", "", &DecodeStandardsDatabase},
        {"standards far too large", kStandardsDataFile, huge,
         "Sysdata_.txt is larger than 4 MB, far larger than the program's own data file, and was not read.",
         &DecodeStandardsDatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Notices pile up over the whole test; without this, a case would also count those of the
        // cases before it.
        notices.clear();
        const fs::path program = dir / "program";
        // Made anew for each case, because a data file left by the previous one would spoil both
        // the "missing" cases and the count of directory entries.
        fs::remove_all(program);
        fs::create_directories(program);
        if (c.content != "-") WriteBytes(program / c.dataFile, c.content);
        const DecodeResult r = c.decode(program.string());
        EXPECT_FALSE(r.decoded);
        EXPECT_TRUE(r.xml.empty());
        // Nothing beside the data file: the decoder writes no file anywhere.
        EXPECT_EQ(std::distance(fs::directory_iterator(program), fs::directory_iterator{}),
                  c.content != "-" ? 1 : 0);
        // Text that is not Base64 is refused without a notice, so `decoded` is the caller's only
        // sign of it. A missing or oversized file is also reported to the user.
        if (*c.notice == '\0') {
            EXPECT_TRUE(notices.empty());
        } else {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0], c.notice);
        }
    }
}

TEST_F(StoredDataTest, TwoDecodersSideBySideBothGetTheDocument) {
    // Two programs starting at once once truncated each other's temporary file.
    const std::string plain = ReadBytes(kPlain);
    DecodeResult a, b;
    std::thread first([&] { a = DecodeStandardsDatabase(QUARN_BIN_DIR); });
    std::thread second([&] { b = DecodeStandardsDatabase(QUARN_BIN_DIR); });
    // Each thread writes only its own result, and both are joined before the results are read, so
    // `a` and `b` need no lock.
    first.join();
    second.join();
    EXPECT_EQ(a.xml, plain);
    EXPECT_EQ(b.xml, plain);
}

TEST(PartialFactorRule, RefusesWhatTheAnalysesCannotUse) {
    struct Case {
        const char* name;
        const char* factor;
        const char* text;  // nullptr: missing attribute
        bool usable;
        double value;
    };
    // Zero is refused for gamaRh, gamaReintCompOV and gamaphi but accepted for gamaQfav and its OV
    // twin, so the rule depends on the factor and not on the number alone. "1e999" is well formed
    // but exceeds the range of a double.
    const Case cases[] = {
        {"plain number", "gamaRh", "1.10", true, 1.10},
        {"blanks around", "gamaRh", " 1.5 ", true, 1.5},
        {"missing", "gamaRh", nullptr, false, 0},
        {"empty", "gamaRh", "", false, 0},
        {"not a number", "gamaRh", "abc", false, 0},
        {"comma decimal", "gamaRh", "1,1", false, 0},
        {"overflow", "gamaRh", "1e999", false, 0},
        {"negative", "gamaGfav", "-0.9", false, 0},
        {"zero where divided", "gamaRh", "0", false, 0},
        {"zero where divided, OV twin", "gamaReintCompOV", "0", false, 0},
        {"zero for friction", "gamaphi", "0.0", false, 0},
        {"zero favourable variable action", "gamaQfav", "0", true, 0.0},
        {"zero favourable variable action, OV", "gamaQfavOV", "0", true, 0.0},
    };
    for (const Case& c : cases) {
        // A negative index means an unknown name; the ASSERT keeps a misspelt factor in the table
        // from reaching the rule.
        const int i = PartialFactorIndex(c.factor);
        ASSERT_GE(i, 0) << c.name;
        std::string text = c.text != nullptr ? c.text : "";
        // No usable case expects -1, so a rule that accepted a text without storing its value
        // would fail the comparison below, even where 0 is expected.
        double v = -1.0;
        // An absent attribute is passed as a null pointer and an empty one as a pointer to "", so
        // both paths are tested. The result is the reason for refusal, empty if the factor is
        // usable.
        const std::string why = PartialFactorProblem(i, c.text != nullptr ? &text : nullptr, &v);
        EXPECT_EQ(why.empty(), c.usable) << c.name << ": " << why;
        if (c.usable) {
            EXPECT_EQ(v, c.value) << c.name;
        }
    }
}

TEST(PartialFactorRule, EditTextKeepsTheValue) {
    struct Case {
        double value;
        const char* text;
    };
    // Two decimals are the minimum, not a rounding: 1.0 becomes "1.00", while 1.375 keeps its
    // third decimal.
    const Case cases[] = {{1.0, "1.00"}, {0.0, "0.00"}, {1.35, "1.35"}, {0.9, "0.90"}, {1.375, "1.375"}};
    for (const Case& c : cases) EXPECT_EQ(PartialFactorText(c.value), c.text) << c.value;
}

TEST(PartialFactorRule, EditTextReadsBackToTheSameValue) {
    // Values whose 15-digit forms differ from them: the text shown must read back exactly.
    for (const double v : {1.1000000000000001, 1.0 / 3.0, 1e-20, 0.1 + 0.2, 1234567.891234567}) {
        const std::string text = PartialFactorText(v);
        // Compared exactly, without a tolerance. 0.1 + 0.2 is 0.30000000000000004; shown as "0.3"
        // it would read back as a different double, and merely opening and closing an editor could
        // change the factor.
        EXPECT_EQ(StrToReal(text), v) << text;
    }
}

TEST_F(StoredDataTest, InstallerNoticeNamesAFewBadApproachesWhole) {
    // Two bad approaches: each named, its value quoted whole, nothing counted.
    StandardsDatabase = StandardsDatabaseRecord{};
    // The return value counts the approaches left out: One and Three, while Two stays. The notice
    // names them by standard and design name, not by the IDs "S", "A" and "C".
    const int left = InstallStandardsDatabase({StandardWith(
        "S", "Alpha", "True",
        {DesignElement("A", "One", "False", "1.0", {{"gamaRh", "abc"}}), DesignElement("B", "Two", "False", "1.0"),
         DesignElement("C", "Three", "False", "1.0", {{"gamaGfav", "-0.9"}})})});
    EXPECT_EQ(left, 2);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0],
              "These design approaches were left out of the design standards, because one of their "
              "partial factors cannot be used:\nAlpha - One: gamaRh is not a number (\"abc\")\n"
              "Alpha - Three: gamaGfav is negative (-0.9)");
}

TEST_F(StoredDataTest, InstallerNoticeStaysShortForAHostileDatabase) {
    // A generated hostile database: a 1 MB factor text, a 1 MB negative number, a 1 MB name and
    // 10 000 unusable approaches. The notice quotes 80 characters of a value, names five
    // approaches and counts the rest, so its size does not grow with the file.
    StandardsDatabase = StandardsDatabaseRecord{};
    const std::string huge(1000000, 'x');
    // Still a valid number, about -0.111, so it is refused for its sign and takes the "negative"
    // wording with an unquoted value.
    const std::string hugeNegative = "-0." + std::string(1000000, '1');
    std::vector<XmlAttributes> designs;
    designs.push_back(DesignElement("G", "Good", "False", "1.0"));
    designs.push_back(DesignElement("A", "Huge text", "False", "1.0", {{"gamaphi", huge}}));
    designs.push_back(DesignElement("B", huge, "False", "1.0", {{"gamaphi", hugeNegative}}));
    const int more = 10000;
    for (int i = 0; i < more; ++i)
        designs.push_back(DesignElement("D" + std::to_string(i), "Bad " + std::to_string(i), "False", "1.0",
                                        {{"gamaRh", "0"}}));
    // The two huge entries and the 10 000 zero factors make 10 002 left out; only "Good" is
    // installed.
    EXPECT_EQ(InstallStandardsDatabase({StandardWith("S", "Alpha", "True", std::move(designs))}), more + 2);
    ASSERT_EQ(StandardsDatabase.standards.size(), 1u);
    EXPECT_EQ(StandardsDatabase.standards[0].designs.size(), 1u);
    ASSERT_EQ(notices.size(), 1u);
    const std::string& n = notices[0];
    EXPECT_LT(n.size(), 1500u);
    // The three bytes are the UTF-8 ellipsis, which follows the 80 characters kept and is not
    // counted among them.
    const std::string cut80 = std::string(80, 'x') + "\xE2\x80\xA6";
    EXPECT_NE(n.find("\nAlpha - Huge text: gamaphi is not a number (\"" + cut80 + "\")\n"), std::string::npos) << n;
    // The cut includes the sign and the point: "-0." takes 3 characters, which leaves 77 of the
    // ones. The name of this approach is cut by the same limit.
    EXPECT_NE(n.find("\nAlpha - " + cut80 + ": gamaphi is negative (-0." + std::string(77, '1') + "\xE2\x80\xA6)\n"),
              std::string::npos)
        << n;
    // The five named are the first in file order: the two huge ones, then Bad 0, Bad 1 and Bad 2.
    // That leaves 10 002 - 5 = 9997 to be counted.
    EXPECT_NE(n.find("\nAlpha - Bad 2: gamaRh is 0, and the analyses divide by it\nand 9997 more"), std::string::npos)
        << n;
    EXPECT_EQ(n.find("Bad 3"), std::string::npos);
    // The tail is 14 characters long with its line feed, so this proves that nothing follows the
    // count.
    EXPECT_EQ(n.substr(n.size() - 14), "\nand 9997 more");
}
