// The design standards at start on hostile or merely large data files within the size cap:
// every document is refused at once with its reason, whichever of the two files it was, or
// accepted; the raw-text bounds that refuse a document before any parser sees it.
//
// Each case prints the CPU time from the data file to its message or its acceptance; the times
// are not checked here (bench/data_files.cpp measures them).
#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <ctime>
#include <string>
#include <vector>

#include "model/standards_database.h"
#include "model/stored_data.h"
#include "platform/host.h"
#include "tests/support/large_data_files.h"
#include "ui/common/standards_loader.h"
#include "ui/common/xml_bounds.h"

using namespace quarn;
using namespace quarn::testing_support;

namespace {

// Writes up to two standards files into a fresh folder, runs LoadStandardsAtStart on it, and
// compares the result, the number of standards in the global StandardsDatabase and the collected
// notices with a table. The fixture's notify hook turns messages into entries of notices_, so
// their wording and order can be compared exactly. The database and the notices outlive a single
// load, so both are cleared before each case. A second test calls XmlBoundsProblem directly on
// short texts to pin its limits; there an empty result means that no bound was passed.
const QString kShippedPlain = QStringLiteral(QUARN_SOURCE_DIR "/data/QUARNDEX_.ovl");

// put compares these markers by content; any other non-null text makes it write the case's own
// bytes.
constexpr const char* kFolder = "<folder>";  // the data file's name is a folder
constexpr const char* kShipped = "<shipped>";  // the shipped plain document

class StoredDatabasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostHooks hooks;
        // The hook captures this, so TearDown has to remove it before the fixture is destroyed; a
        // later message would otherwise go to a notices_ that no longer exists.
        hooks.notify = [this](const std::string& text, MessageIcon) { notices_.push_back(text); };
        SetHostHooks(hooks);
        // The database is global to the process, so standards loaded by an earlier test would
        // otherwise enter the count.
        StandardsDatabase = StandardsDatabaseRecord{};
    }
    void TearDown() override {
        ResetHostHooks();
        StandardsDatabase = StandardsDatabaseRecord{};
    }

    // A program folder holding the two standards files (nullptr: none).
    QString Program(const std::string& name, const char* stored, const std::string& storedBytes, const char* plain,
                    const std::string& plainBytes) {
        const QString folder = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/stored_databases/") + QString::fromStdString(name);
        // Leftovers of an earlier run would spoil a case: a file meant to be absent would be
        // found, and QFile::copy does not overwrite an existing file.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        // A lambda without a result may use ASSERT_TRUE, which Program itself cannot because it
        // returns a QString. A failed open is recorded as a failure and ends only this call of
        // put.
        auto put = [&](const char* file, const char* how, const std::string& bytes) {
            if (how == nullptr) return;
            const QString path = folder + QLatin1Char('/') + QString::fromLatin1(file);
            if (std::string(how) == kFolder) {
                // Creating the inner folder also creates path as a folder, so the name exists but
                // is no file, and it is not empty either.
                QDir().mkpath(path + QStringLiteral("/inside"));
            } else if (std::string(how) == kShipped) {
                QFile::copy(kShippedPlain, path);
            } else {
                // The file closes at the end of this block, which flushes the bytes before the
                // loader opens it.
                QFile out(path);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(bytes.data(), static_cast<qint64>(bytes.size()));
            }
        };
        put(kStandardsDataFile, stored, storedBytes);
        put(kPlainStandardsFile, plain, plainBytes);
        return folder;
    }

    // In order of arrival. One load can give two: a missing stored file is reported first, then
    // the refusal of the plain one.
    std::vector<std::string> notices_;
};

constexpr const char* kGiven = "";  // the case's own bytes

TEST_F(StoredDatabasesTest, EveryRefusedDocumentIsSaidWithItsReasonWhicheverFileItWas) {
    struct Case {
        const char* name;
        const char* stored;  // Sysdata_.txt: nullptr none, kFolder, kGiven the bytes below
        std::string storedBytes;
        const char* plain;  // QUARNDEX_.ovl: nullptr none, kFolder, kShipped, kGiven the bytes below
        std::string plainBytes;
        bool loaded;
        // 0 where nothing is loaded, 1 where the shipped document stands in for the stored file,
        // otherwise the number of elements generated.
        size_t standards;  // loaded
        std::vector<std::string> notices;
    };
    const std::string wide =
        "The design standards of Sysdata_.txt could not be read (line 3: an element with more than 64 "
        "attributes); those of QUARNDEX_.ovl are used.";
    const Case cases[] = {
        // Hostile: refused at once and said, and the plain file loads.
        {"one element of 200 000 attributes", kGiven, Base64Lines(OneWideStandard(200000)), kShipped, {}, true, 1,
         {wide}},
        {"889 elements of 511 attributes", kGiven, Base64Lines(ManyWideStandards(889, 511)), kShipped, {}, true, 1,
         {wide}},
        {"100 000 elements nested", kGiven, Base64Lines(DeepStandards(100000)), kShipped, {}, true, 1,
         {"The design standards of Sysdata_.txt could not be read (line 3: elements nested deeper than 64 "
          "levels); those of QUARNDEX_.ovl are used."}},
        {"not in the data encoding", kGiven, "not Base64 text!\n", kShipped, {}, true, 1,
         {"The design standards of Sysdata_.txt could not be read (it is not in the program's data "
          "encoding); those of QUARNDEX_.ovl are used."}},
        {"not well-formed", kGiven, Base64Lines("<Standards><DATABASE>"), kShipped, {}, true, 1,
         {"The design standards of Sysdata_.txt could not be read (line 1, column 21: Premature end of "
          "document.); those of QUARNDEX_.ovl are used."}},
        {"a folder under the data file's name", kFolder, {}, kShipped, {}, true, 1,
         {"Sysdata_.txt is a folder, not the program's data file, and was not read."}},
        // Both refused: each file's reason.
        {"both refused", kGiven, Base64Lines(OneWideStandard(200000)), kGiven, ManyWideStandards(889, 511), false, 0,
         {"The design standards could not be loaded (Sysdata_.txt: line 3: an element with more than 64 "
          "attributes; QUARNDEX_.ovl: line 3: an element with more than 64 attributes). The program goes on "
          "without them."}},
        {"the plain file a folder", kGiven, Base64Lines("<broken"), kFolder, {}, false, 0,
         {"The design standards could not be loaded (Sysdata_.txt: line 1, column 7: Premature end of "
          "document.; QUARNDEX_.ovl: it is a folder, not a file). The program goes on without them."}},
        // Large but legal: accepted.
        {"100 000 empty standards", kGiven, Base64Lines(EmptyStandards(100000)), nullptr, {}, true, 100000, {}},
        {"1 500 standards of two approaches", kGiven, Base64Lines(FullStandards(1500)), nullptr, {}, true, 1500, {}},
        {"2 300 elements of 64 attributes", kGiven, Base64Lines(ManyWideStandards(2300, 64)), nullptr, {}, true, 2300,
         {}},
        {"plain: 10 000 elements of 64 attributes", nullptr, {}, kGiven, ManyWideStandards(10000, 64), false, 0,
         {"Sysdata_.dll not found, error =2",
          "The design standards could not be loaded (QUARNDEX_.ovl: line 2346: more than 150000 attributes in all, "
          "far more than a database holds). The program goes on without them."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices_.clear();
        StandardsDatabase = StandardsDatabaseRecord{};
        // Both files must be within the size cap, or a refusal could come from the size and not
        // from the content under test.
        ASSERT_LE(c.storedBytes.size(), static_cast<size_t>(kMaxDataFileBytes));
        ASSERT_LE(c.plainBytes.size(), static_cast<size_t>(kMaxDataFileBytes));
        const QString program = Program(c.name, c.stored, c.storedBytes, c.plain, c.plainBytes);

        // Started after Program has written the files, so preparing them is not part of the time.
        const std::clock_t start = std::clock();
        const bool loaded = LoadStandardsAtStart(program);
        const double cpu = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;

        // The size leaves out a shipped copy, whose bytes are not in the table. Only the last
        // notice is printed; the comparison below checks all of them.
        std::printf("| %s | %.0f KB | %.3f s | %s |\n", c.name,
                    static_cast<double>(c.storedBytes.size() + c.plainBytes.size()) / 1024.0, cpu,
                    notices_.empty() ? "accepted, no message" : notices_.back().c_str());
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(StandardsDatabase.standards.size(), c.standards);
        EXPECT_EQ(notices_, c.notices);
    }
}

TEST(XmlBounds, CountsAttributesAndDepthOnTheRawText) {
    struct Case {
        const char* name;
        std::string xml;
        std::string problem;
    };
    const Case cases[] = {
        {"64 attributes", "<r" + ManyAttributes(64) + "/>", ""},
        {"65 attributes", "<r>\n<s" + ManyAttributes(65) + "/></r>", "line 2: an element with more than 64 attributes"},
        {"65 attributes over three lines", "<r\n" + ManyAttributes(30) + "\n" + ManyAttributes(35).replace(0, 1, "\n") + ">",
         "line 1: an element with more than 64 attributes"},
        // "=" and ">" inside quoted values, comments, character data and processing
        // instructions are no attributes and end no tag.
        {"signs inside values", "<r a=\"=>=\" b='\"=\"'" + ManyAttributes(62) + "/>", ""},
        {"signs in comments and sections",
         "<?xml version=\"1.0\"?><!-- <x a=\"\" b=\"\" --><r><![CDATA[<x" + ManyAttributes(100) +
             ">]]><?pi a=b c=d?>text = more</r>",
         ""},
        {"64 levels", [] {
             std::string s;
             for (int i = 0; i < 64; ++i) s += "<a>";
             for (int i = 0; i < 64; ++i) s += "</a>";
             return s;
         }(),
         ""},
        {"65 levels", [] {
             // Nothing is closed here: the 65th opening tag alone is enough for the refusal.
             std::string s;
             for (int i = 0; i < 65; ++i) s += "<a>";
             return s;
         }(),
         "line 1: elements nested deeper than 64 levels"},
        {"empty elements do not nest", [] {
             // The quoted slash belongs to the value and the one after it closes the element. If
             // these elements stayed open, the depth would pass 64 long before the thousandth.
             std::string s = "<r>";
             for (int i = 0; i < 1000; ++i) s += "<a x=\"/\"/>";
             return s + "</r>";
         }(),
         ""},
        {"an unfinished tag is left to the parser", "<r" + ManyAttributes(10) + " x=\"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(XmlBoundsProblem(c.xml), c.problem) << c.name;
}

}  // namespace
