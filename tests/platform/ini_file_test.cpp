// The ini reader and writer: order and unknown sections survive a rewrite, values are replaced
// in place, and stored Booleans read as the settings file expects.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/ini_file.h"

namespace quarn {
namespace {

// The four calls cover a later section, a differently cased name, a new key and a new section.
// "Safety"/"TYPE" changes the existing line, which keeps the file's own spelling. "more" goes in
// as the last key of [safety], ahead of [extra], and [unit] is appended at the end. Rewriting also
// normalises: "who = me" becomes "who=me", and LF becomes CRLF.
TEST(IniFile, KeepsOrderCommentsAndUnknownSections) {
    IniFile ini;
    ini.parse("; comment\n[safety]\ntype=0\n[extra]\nwho = me\n\n[language]\nid=3\n");
    ini.setValue("language", "id", "4");
    ini.setValue("Safety", "TYPE", "-1");
    ini.setValue("safety", "more", "x");
    ini.setValue("unit", "system", "2");
    EXPECT_EQ(ini.text(),
              "; comment\r\n[safety]\r\ntype=-1\r\nmore=x\r\n[extra]\r\nwho=me\r\n\r\n[language]\r\nid=4\r\n"
              "[unit]\r\nsystem=2\r\n");
}

// If the bare [] were dropped on writing, stray=1 would follow id=4, and the second parse would
// take it for a key of [language].
TEST(IniFile, AnEmptySectionHeaderIsWrittenBackSoItsKeysStayOutOfTheSectionAbove) {
    IniFile ini;
    ini.parse("[language]\r\nid=3\r\n[]\r\nstray=1\r\n[unit]\r\nsystem=2\r\n");
    ini.setValue("language", "id", "4");
    EXPECT_EQ(ini.text(), "[language]\r\nid=4\r\n[]\r\nstray=1\r\n[unit]\r\nsystem=2\r\n");
    IniFile back;
    back.parse(ini.text());
    EXPECT_FALSE(back.has("language", "stray"));
    EXPECT_EQ(back.value("unit", "system"), "2");
}

// The fallback applies only when the key is absent: "system=" is present but empty, so it gives ""
// and not "x".
TEST(IniFile, ReadsValuesWithoutRegardToCaseAndFallsBack) {
    IniFile ini;
    ini.parse("[Language]\r\nID = 7 \r\n[unit]\r\nsystem=\r\n");
    EXPECT_EQ(ini.value("language", "id"), "7");
    EXPECT_TRUE(ini.has("unit", "system"));
    EXPECT_EQ(ini.value("unit", "system", "x"), "");
    EXPECT_FALSE(ini.has("global", "active"));
    EXPECT_EQ(ini.value("global", "active", "-1"), "-1");
}

TEST(IniFile, SavesAndLoadsThroughTheDisk) {
    const std::string path = std::string(QUARN_TEST_OUTPUT_DIR) + "/ini_round_trip.ini";
    // A file left by an earlier run would make the first load succeed.
    std::remove(path.c_str());
    IniFile ini;
    EXPECT_FALSE(ini.load(path));
    ini.setValue("a", "k", "v");
    ASSERT_TRUE(ini.save(path));
    IniFile back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.value("a", "k"), "v");
    // Saving does not create missing folders; it reports failure instead.
    EXPECT_FALSE(ini.save(std::string(QUARN_TEST_OUTPUT_DIR) + "/no/such/folder/x.ini"));
}

TEST(IniFile, BooleanTexts) {
    const struct {
        const char* name;
        const char* text;
        bool fallback;
        bool expected;
    } cases[] = {
        {"minus one", "-1", false, true},   {"one", "1", false, true},
        {"two", "2", false, true},          {"True", "True", false, true},
        {"true lower", "true", false, true}, {"zero", "0", true, false},
        {"False", "False", true, false},    {"empty keeps fallback", "", true, true},
        {"word keeps fallback", "yes", false, false}, {"blanks", " -1 ", false, true},
    };
    // Where the text decides, the fallback is the opposite of the expected value, so a result that
    // merely echoed it would fail.
    for (const auto& c : cases) EXPECT_EQ(IniBoolean(c.text, c.fallback), c.expected) << c.name;
}

TEST(IniFile, Integers) {
    bool ok = false;
    EXPECT_EQ(IniInteger(" 12 ", ok), 12);
    EXPECT_TRUE(ok);
    IniInteger("abc", ok);
    EXPECT_FALSE(ok);
    IniInteger("", ok);
    EXPECT_FALSE(ok);
    // The whole text must be a number; leading digits are not enough.
    IniInteger("2x", ok);
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace quarn
