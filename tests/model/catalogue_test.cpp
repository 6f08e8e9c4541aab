// Texts by message number without any library: the lookup is a plain function here.
#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/project.h"

using namespace quarn;

namespace {

const char16_t* FakeLookup(std::int32_t n) {
    switch (n) {
        case 7: return u"Abortar";
        case 12006: return u"Altura inicial ";
        case 11024: return u"Peso espec\u00EDfico ";
        default: return u"Error in getmsg";
    }
}

const char16_t* NullLookup(std::int32_t) { return nullptr; }

int kModule = 0;  // any address serves as the bound module's handle

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramDefaults();
        ResetProject();
        UnbindCatalogue();
    }
    void TearDown() override { UnbindCatalogue(); }
};

}  // namespace

TEST_F(CatalogueTest, WithoutCatalogueTheDefaultStays) {
    EXPECT_EQ(TranslateText("Abort", 7), "Abort");
    EXPECT_EQ(TranslateText("", 150003), "");
    EXPECT_EQ(CatalogueText(7), "");
}

TEST_F(CatalogueTest, BoundCatalogueReplacesTheDefault) {
    BindCatalogue(&kModule, FakeLookup);
    EXPECT_EQ(TranslateText("Abort", 7), "Abortar");
    EXPECT_EQ(TranslateText("anything", 26), "Error in getmsg");  // shown as such
    UnbindCatalogue();
    EXPECT_EQ(TranslateText("Abort", 7), "Abort");
}

// Half a binding must leave nothing bound: each call passes one null, and the check is that the
// other, valid argument was not kept either.
TEST_F(CatalogueTest, BindingNeedsBothModuleAndLookup) {
    BindCatalogue(&kModule, nullptr);
    EXPECT_EQ(CatalogueModule, nullptr);
    BindCatalogue(nullptr, FakeLookup);
    EXPECT_EQ(CatalogueLookup, nullptr);
    EXPECT_EQ(TranslateText("Abort", 7), "Abort");
}

// A null answer falls back to the default, unlike the error text above, which is a real string and
// replaces it.
TEST_F(CatalogueTest, LookupAnsweringNullKeepsTheDefault) {
    BindCatalogue(&kModule, NullLookup);
    EXPECT_EQ(TranslateText("Abort", 7), "Abort");
    EXPECT_EQ(CatalogueText(7), "");
}

TEST_F(CatalogueTest, CopyConvertsUtf16ToUtf8) {
    struct Case {
        const char* name;
        std::u16string in;
        std::string out;
    };
    // Literals are split after some hex escapes because a following "a" would be read as another
    // hex digit. Each unpaired surrogate becomes U+FFFD (EF BF BD), and the text after it is still
    // converted.
    const std::vector<Case> cases = {
        {"ascii with tabs", u"\t\tActive thrust", "\t\tActive thrust"},
        {"latin", u"&S\u00ED", "&S\xC3\xAD"},
        {"superscript", u"kN/m\u00B3", "kN/m\xC2\xB3"},
        {"cjk", u"\u4E2D\u6587", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"lone high surrogate", std::u16string(1, char16_t(0xD800)) + u"a", "\xEF\xBF\xBD" "a"},
        {"lone low surrogate", std::u16string(1, char16_t(0xDC00)), "\xEF\xBF\xBD"},
        {"empty", u"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CopyCatalogueText(c.in.c_str()), c.out) << c.name;
    }
    EXPECT_EQ(CopyCatalogueText(nullptr), "");
}

TEST_F(CatalogueTest, CopyStopsAtTheCapWithoutTerminator) {
    // No unit is zero, so only the cap can end the copy. Each "a" takes one byte in UTF-8, so the
    // byte count equals the unit count.
    std::vector<char16_t> unterminated(MaxCatalogueTextUnits + 100, u'a');
    EXPECT_EQ(CopyCatalogueText(unterminated.data()).size(), MaxCatalogueTextUnits);
}

TEST_F(CatalogueTest, UnitKindOfTags) {
    struct Case {
        std::int32_t tag;
        int kind;
    };
    // kind = tag mod 5 when 1..4; the remainder keeps the tag's sign, so negatives never qualify.
    const Case cases[] = {{12006, 1}, {13022, 2}, {12053, 3}, {11024, 4}, {12015, 0}, {0, 0},
                          {1, 1},     {-3, 0},    {-4, 0},    {-1, 0},    {10019, 4}, {126304, 4}};
    // A modulo that rounds down would turn -4 into kind 1, so the negative tags tell the two
    // apart.
    for (const auto& c : cases) EXPECT_EQ(TagUnitKind(c.tag), c.kind) << c.tag;
}

TEST_F(CatalogueTest, TaggedTextAppendsTheCurrentUnitName) {
    BindCatalogue(&kModule, FakeLookup);
    // The kind is the index here: 12006 mod 5 = 1 gives "m", 11024 mod 5 = 4 gives "kN/m³".
    UnitNames = {"", "m", "kN/m", "kPa", "kN/m\xC2\xB3", "kPa", "kN/m x m"};
    EXPECT_EQ(TaggedText(12006), "Altura inicial [m]:");
    EXPECT_EQ(TaggedText(11024), "Peso espec\xC3\xAD" "fico [kN/m\xC2\xB3]:");
    // The name is read on each call, so a unit change shows without binding again.
    UnitNames[1] = "ft";
    EXPECT_EQ(TaggedText(12006), "Altura inicial [ft]:");
    // Without a kind the whole suffix is dropped, brackets and colon included.
    EXPECT_EQ(TagUnitSuffix(12015), "");
    EXPECT_EQ(TagUnitSuffix(-3), "");
}
