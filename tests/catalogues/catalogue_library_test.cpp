// The delivered catalogue modules, loaded through the program's own loader from the folder
// the build puts them in.
#include "ui/common/catalogue_library.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace quarn;

namespace {

const char* const kNotFound = "Error in getmsg";

// Numbers both modules hold, as the group table lists them: {first, last, step}.
struct Range {
    std::int32_t first, last, step;
};
const Range kGroupRanges[] = {
    {-13, -1, 1}, {0, 0, 1},
    // prompts and short messages of the main window
    {11, 14, 1}, {20, 25, 1}, {30, 36, 1}, {40, 43, 1}, {50, 55, 1},
    // input validation
    {100, 117, 1},
    // result listings
    {200, 217, 1}, {250, 257, 1}, {260, 265, 1}, {270, 278, 1}, {280, 287, 1},
    // drawn report pages
    {500, 595, 1}, {597, 618, 1}, {622, 622, 1},
    // project information
    {700, 705, 1},
    // results panel and progress window
    {800, 840, 5}, {850, 850, 1}, {860, 860, 1}, {900, 900, 1}, {905, 905, 1},
    // main menu
    {1005, 1040, 5}, {1105, 1140, 5}, {1205, 1250, 5}, {1305, 1330, 5}, {1405, 1425, 5},
    {1505, 1520, 5}, {1605, 1660, 5}, {1705, 1740, 5}, {1805, 1815, 5}, {1900, 1900, 1},
    // toolbar hints
    {5005, 5045, 5}, {5060, 5060, 1}, {5100, 5280, 5}, {5300, 5305, 5}, {5593, 5593, 1},
    // verdicts, refused products and the analysis choices of the printed report
    {5420, 5490, 5},
    // dialog texts
    {10000, 10015, 5}, {10019, 10019, 1}, {10020, 10055, 5}, {10100, 10120, 5}, {10200, 10225, 5},
    {10301, 10301, 1}, {10306, 10306, 1}, {10311, 10311, 1}, {11000, 11000, 1}, {11005, 11005, 1},
    {11010, 11011, 1}, {11015, 11015, 1}, {11020, 11020, 1}, {11024, 11025, 1}, {11028, 11028, 1},
    {11030, 11030, 1}, {11035, 11035, 1}, {11040, 11041, 1}, {11045, 11045, 1}, {11050, 11051, 1},
    {11055, 11056, 1}, {11060, 11061, 1}, {12000, 12000, 1}, {12005, 12006, 1}, {12011, 12011, 1},
    {12015, 12015, 1}, {12050, 12050, 1}, {12053, 12053, 1}, {12056, 12056, 1}, {13000, 13000, 1},
    {13005, 13005, 1}, {13008, 13008, 1}, {13013, 13013, 1}, {13015, 13015, 1}, {13020, 13022, 1},
    {13030, 13030, 1}, {13033, 13033, 1}, {13035, 13035, 1}, {13037, 13037, 1}, {13040, 13041, 1},
    {13050, 13065, 5}, {14000, 14000, 1}, {14005, 14005, 1}, {14100, 14100, 1}, {14105, 14106, 1},
    {14111, 14111, 1}, {14116, 14116, 1}, {14120, 14121, 1}, {14500, 14520, 5}, {15000, 15000, 1},
    {16000, 16030, 5}, {17000, 17030, 5}, {18000, 18050, 5}, {19000, 19000, 1},
    // labels of the printed report, panels and serviceability windows
    {100000, 102700, 100}, {110000, 115400, 100}, {120100, 120100, 1}, {125004, 125004, 1}, {125101, 125101, 1},
    {125204, 125204, 1}, {125303, 125303, 1}, {125401, 125401, 1}, {125501, 125501, 1},
    {125603, 125603, 1}, {125701, 126001, 100}, {126103, 126103, 1}, {126203, 126203, 1},
    {126302, 126304, 1}, {126401, 126401, 1}, {126502, 126502, 1}, {126601, 126601, 1},
    {126701, 126701, 1}, {126800, 126801, 1}, {126902, 127202, 100}, {127306, 127306, 1},
    {127406, 127406, 1}, {127503, 127703, 100}, {127801, 128301, 100}, {128400, 128400, 1},
    {128402, 128602, 100}, {128703, 128703, 1}, {128802, 128802, 1}, {128901, 128901, 1},
    {129004, 129004, 1}, {129103, 129103, 1}, {129200, 129200, 1}, {129301, 129301, 1},
    {129400, 129400, 1}, {129501, 129501, 1}, {129701, 129701, 1}, {129801, 129801, 1},
    {129901, 129901, 1}, {150001, 150006, 1}, {150100, 154400, 100}, {160000, 161000, 100},
    {161400, 161600, 100},
    // the report's own words: product lines, market area, seismic condition, the PDF not
    // opened, the shipped regions' names
    {162000, 163300, 100},
    // alternative designs of the serviceability view
    {201500, 201900, 100},
};

std::set<std::int32_t> ExpectedNumbers(const std::set<std::int32_t>& missing) {
    std::set<std::int32_t> out;
    for (const Range& r : kGroupRanges) {
        for (std::int32_t n = r.first; n <= r.last; n += r.step) {
            if (!missing.count(n)) out.insert(n);
        }
    }
    return out;
}

QString BinDir() { return QStringLiteral(QUARN_BIN_DIR); }

std::unique_ptr<CatalogueLibrary> LoadDelivered(const char* name) {
    QString error;
    auto lib = CatalogueLibrary::LoadFrom(BinDir(), QString::fromLatin1(name), &error);
    EXPECT_NE(lib, nullptr) << name << ": " << error.toStdString();
    return lib;
}

struct Language {
    const char* file;
};
const std::set<std::int32_t> kNone;
const Language kLanguages[] = {{"txcat_sp.so"}, {"txcat_as.so"}, {"txcat_en.so"}};

// Every number a module answers with a text of its own, over a span well beyond the lowest and
// highest numbers in use.
std::set<std::int32_t> NumbersHeld(const CatalogueLibrary& lib) {
    std::set<std::int32_t> present;
    for (std::int32_t n = -1000; n <= 300000; ++n) {
        if (lib.Text(n) != kNotFound) present.insert(n);
    }
    return present;
}

}  // namespace

TEST(CatalogueModules, TestStringAndUnknownNumbers) {
    for (const Language& lang : kLanguages) {
        auto lib = LoadDelivered(lang.file);
        ASSERT_NE(lib, nullptr);
        EXPECT_EQ(lib->Text(0), "Test String") << lang.file;
        for (std::int32_t n : {26, -14, 210000}) EXPECT_EQ(lib->Text(n), kNotFound) << lang.file << " " << n;
        for (std::int32_t n = 150001; n <= 150006; ++n) EXPECT_EQ(lib->Text(n), "") << lang.file << " " << n;
        EXPECT_NE(lib->lookup()(150003), nullptr);
    }
}

// No number is held by one language alone: whatever language the engineer works in, a number
// the program asks for has its text (these once were in one module only).
TEST(CatalogueModules, EveryModuleHoldsTheSameNumbers) {
    auto sp = LoadDelivered("txcat_sp.so");
    auto as = LoadDelivered("txcat_as.so");
    ASSERT_TRUE(sp && as);
    for (std::int32_t n : {616, 19000, 850, 860, 126304, 126801}) {
        EXPECT_NE(as->Text(n), kNotFound) << n;
        EXPECT_NE(sp->Text(n), kNotFound) << n;
    }
    EXPECT_EQ(NumbersHeld(*sp), NumbersHeld(*as));
}

TEST(CatalogueModules, SharedAndTabbedTexts) {
    for (const Language& lang : kLanguages) {
        auto lib = LoadDelivered(lang.file);
        ASSERT_NE(lib, nullptr);
        EXPECT_EQ(lib->Text(22), lib->Text(34)) << lang.file;
        EXPECT_EQ(lib->Text(201).rfind("\t\t", 0), 0u) << lang.file;
        EXPECT_NE(lib->Text(201).substr(2, 1), "\t") << lang.file;  // exactly two tabs
    }
    auto as = LoadDelivered("txcat_as.so");
    ASSERT_NE(as, nullptr);
    EXPECT_EQ(as->Text(201), "\t\tActive thrust");
    EXPECT_EQ(as->Text(22), "Invalid layer number");
}

// Each module holds exactly the numbers of the group table, less the other module's own ones.
TEST(CatalogueModules, NumberSetMatchesTheGroupTable) {
    for (const Language& lang : kLanguages) {
        auto lib = LoadDelivered(lang.file);
        ASSERT_NE(lib, nullptr);
        const std::set<std::int32_t> expected = ExpectedNumbers(kNone);
        const std::set<std::int32_t> present = NumbersHeld(*lib);
        EXPECT_EQ(present.size(), expected.size()) << lang.file;
        EXPECT_EQ(present, expected) << lang.file;
    }
    EXPECT_EQ(ExpectedNumbers(kNone).size(), 710u);
}

// No number that either of the other modules answers gives "Error in getmsg" in English, and
// English answers no number beyond them.
TEST(CatalogueModules, EnglishHoldsTheNumbersOfBothOtherModules) {
    auto sp = LoadDelivered("txcat_sp.so");
    auto as = LoadDelivered("txcat_as.so");
    auto en = LoadDelivered("txcat_en.so");
    ASSERT_TRUE(sp && as && en);
    std::set<std::int32_t> both = NumbersHeld(*sp);
    const std::set<std::int32_t> australian = NumbersHeld(*as);
    both.insert(australian.begin(), australian.end());
    EXPECT_EQ(NumbersHeld(*en), both);
}

// General English repeats the Australian-standard edition's English letter for letter, except for
// the few labels in that standard's own terms, which take the wording the program shows when no
// catalogue is loaded.
TEST(CatalogueModules, EnglishTextsOfTheirOwn) {
    auto as = LoadDelivered("txcat_as.so");
    auto en = LoadDelivered("txcat_en.so");
    ASSERT_TRUE(as && en);
    struct Case {
        std::int32_t n;
        const char* text;
    };
    const Case own[] = {
        {153400, "Factor of Safety"},
        {160700, "Permanent Favorable"},
        {160800, "Permanent Unfavorable"},
        {160900, "Variable Favorable"},
        {161000, "Variable Unfavorable"},
    };
    std::set<std::int32_t> ownNumbers;
    for (const Case& c : own) {
        EXPECT_EQ(en->Text(c.n), c.text) << c.n;
        ownNumbers.insert(c.n);
    }
    int same = 0;
    for (std::int32_t n : NumbersHeld(*as)) {
        if (ownNumbers.count(n)) continue;
        EXPECT_EQ(en->Text(n), as->Text(n)) << n;
        ++same;
    }
    EXPECT_EQ(same, 710 - 5);
    for (std::int32_t n : {850, 860, 126304, 126801, 201, 11024, 11061}) {
        EXPECT_EQ(en->Text(n), as->Text(n)) << n;
    }
}

TEST(CatalogueModules, QuotedEnglishTexts) {
    auto as = LoadDelivered("txcat_as.so");
    ASSERT_NE(as, nullptr);
    struct Case {
        std::int32_t n;
        const char* text;
    };
    const Case cases[] = {
        {-13, "Confirm"}, {-12, "Information"}, {-11, "Error"}, {-10, "Warning"},
        {-9, "Help"}, {-8, "All"}, {-7, "Ignore"}, {-6, "Retry"}, {-5, "Abort"},
        {-4, "Cancel"}, {-3, "OK"}, {-2, "&No"}, {-1, "&Yes"},
        {11, "File not saved. Save it?"}, {12, "NoName"}, {13, "Invalid numeric format"},
        {14, "File not found: "}, {50, "Export file"}, {52, "Remove water table?"},
        {53, "Remove Phreatic Surface?"},
        {100, "Wall batter must be greater than or equal to zero"},
        {200, "SLIDING ANALYSIS RESULT"}, {250, "OVERTURNING ANALYSIS RESULT"},
        {260, "FOUNDATION PRESSURES ANALYSIS RESULT"}, {270, "INTERNAL STRESSES ANALYSIS RESULT"},
        {280, "OVERALL STABILITY ANALYSIS RESULT"}, {900, "Information"}, {905, "Solving..."},
        {1005, "&File"}, {1105, "&View"}, {1205, "&Wall"}, {1305, "&Backfill"},
        {1405, "&Foundation"}, {1505, "&Loads"}, {1605, "&Options"}, {1705, "&Analysis"},
        {1805, "&Help"}, {1635, "&Italian"}, {1640, "&Portuguese"}, {1645, "&English"},
        {1650, "&French"}, {1655, "&Spanish"}, {1900, "&German"}, {15000, "About Quarndex"},
        {153400, "R*/S* : Resisting/Acting"}, {153500, "Working Rate"},
        {160500, "Edit mode"}, {160600, "Render mode"}, {160700, "Dead load Resisting"},
        {160800, "Dead load Acting"}, {160900, "Live load Resisting"},
        {161000, "Live load Acting"}, {201500, "Alternative Gabion Wall Design"},
    };
    for (const Case& c : cases) EXPECT_EQ(as->Text(c.n), c.text) << c.n;
}

// The translation keeps the layout marks the program relies on: leading tabs and blanks, a
// trailing blank, a final colon.
TEST(CatalogueModules, SpanishKeepsTabsBlanksAndColons) {
    auto sp = LoadDelivered("txcat_sp.so");
    auto as = LoadDelivered("txcat_as.so");
    ASSERT_TRUE(sp && as);
    auto leading = [](const std::string& s) { return s.substr(0, s.find_first_not_of("\t ")); };
    auto lastMark = [](const std::string& s) {
        const auto end = s.find_last_not_of(' ');
        return end == std::string::npos ? '\0' : s[end];
    };
    int compared = 0;
    for (std::int32_t n : ExpectedNumbers({})) {
        const std::string e = as->Text(n), s = sp->Text(n);
        if (e == kNotFound || s == kNotFound) continue;
        ++compared;
        EXPECT_EQ(leading(s), leading(e)) << n;
        EXPECT_EQ(!s.empty() && s.back() == ' ', !e.empty() && e.back() == ' ') << n;
        EXPECT_EQ(lastMark(s) == ':', lastMark(e) == ':') << n;
        EXPECT_EQ(std::count(s.begin(), s.end(), '\t'), std::count(e.begin(), e.end(), '\t')) << n;
        // A caption keeps its keyboard accelerator: one '&' where the English has one.
        EXPECT_EQ(std::count(s.begin(), s.end(), '&'), std::count(e.begin(), e.end(), '&')) << n;
    }
    EXPECT_EQ(compared, 710);
    EXPECT_EQ(sp->Text(-1), "&S\xC3\xAD");  // UTF-16 in the module, UTF-8 once copied
}

// English texts the windows, listings and report pages show when no catalogue is loaded: the
// catalogue repeats them letter for letter, spelling slips and spacing included, so that a
// switch to this language changes nothing a user has learnt to read.
TEST(CatalogueModules, EnglishRepeatsTheBuiltInWording) {
    auto as = LoadDelivered("txcat_as.so");
    ASSERT_NE(as, nullptr);
    struct Case {
        std::int32_t n;
        const char* text;
    };
    const Case cases[] = {
        {113, " depth wrong or not known"},
        {217, "WARNING: Minimum recommended FS = "},
        {257, "WARNING: Minimum recommended FS ="},
        {265, "Max. Allowable  Pressure = "},
        {274, "Tangential force:\t\t"},
        {527, "Additional Backfill Layers"},
        {606, "Base normal pressure (left)"},
        {830, "Overall stability"},
        {11061, "2&nd length "},
        {16010, "Allow &tension cracks (recommended)"},
        {111900, "|  Mesh Setup"},
    };
    for (const Case& c : cases) EXPECT_EQ(as->Text(c.n), c.text) << c.n;
}

// The English texts are ours to spell: none of the misspellings once shipped may come back, in
// either English module, whatever the letter case.
TEST(CatalogueModules, EnglishTextsCarryNoKnownMisspelling) {
    const char* const wrong[] = {"overalll", "deph", "lenght", "aditional", "see level", "resistence", "trasmitted",
                                 "recomended", "presure", "tangencial", "heigth", "category os", "greather", "agressive"};
    for (const char* file : {"txcat_as.so", "txcat_en.so"}) {
        auto lib = LoadDelivered(file);
        ASSERT_NE(lib, nullptr);
        for (std::int32_t n : NumbersHeld(*lib)) {
            const QString text = QString::fromStdString(lib->Text(n));
            for (const char* w : wrong) {
                const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(w)),
                                              QRegularExpression::CaseInsensitiveOption);
                EXPECT_FALSE(word.match(text).hasMatch()) << file << " " << n << ": " << text.toStdString();
            }
        }
    }
}

// A window appends "[unit]:" to the text of a Tag whose remainder by 5 is 1 to 4, and the report
// appends "[unit]" to a label whose last two digits name a unit kind. Such texts therefore end
// in one blank and carry neither a unit nor a colon of their own, in every language.
TEST(CatalogueModules, UnitSuffixedTextsCarryNoUnitOfTheirOwn) {
    std::vector<std::int32_t> suffixed;
    for (std::int32_t n : ExpectedNumbers({})) {
        const bool dialog = n >= 10000 && n < 20000 && n % 5 >= 1;
        const bool reportLabel = n >= 125000 && n < 130000 && n % 100 >= 1 && n % 100 <= 6;
        if (dialog || reportLabel) suffixed.push_back(n);
    }
    EXPECT_EQ(suffixed.size(), 75u);
    for (const Language& lang : kLanguages) {
        auto lib = LoadDelivered(lang.file);
        ASSERT_NE(lib, nullptr);
        for (std::int32_t n : suffixed) {
            const std::string t = lib->Text(n);
            if (t == kNotFound) continue;  // the other module's own number
            ASSERT_GE(t.size(), 2u) << lang.file << " " << n;
            EXPECT_EQ(t.back(), ' ') << lang.file << " " << n;
            EXPECT_NE(t[t.size() - 2], ' ') << lang.file << " " << n;
            EXPECT_EQ(t.find(':'), std::string::npos) << lang.file << " " << n;
            for (const char* unit : {"(m)", "(tf", "(kN", "(ft", "[", "(lb"}) {
                EXPECT_EQ(t.find(unit), std::string::npos) << lang.file << " " << n << " " << unit;
            }
        }
    }
}

TEST(CatalogueLoader, TextOutlivesTheModule) {
    std::string text;
    {
        auto sp = LoadDelivered("txcat_sp.so");
        ASSERT_NE(sp, nullptr);
        text = sp->Text(13);
    }
    EXPECT_EQ(text, "Formato num\xC3\xA9rico no v\xC3\xA1lido");
}

TEST(CatalogueLoader, LoadsByNameFromTheProgramFolder) {
    qputenv("QUARN_PROGRAM_DIR", BinDir().toUtf8());
    QString error;
    auto lib = CatalogueLibrary::Load(QStringLiteral("txcat_as.so"), &error);
    qunsetenv("QUARN_PROGRAM_DIR");
    ASSERT_NE(lib, nullptr) << error.toStdString();
    EXPECT_EQ(lib->path(), QDir(BinDir()).absoluteFilePath(QStringLiteral("txcat_as.so")));
    EXPECT_EQ(lib->QText(0), QStringLiteral("Test String"));
}

TEST(CatalogueLoader, ProgramFolderFromEnvironmentIsAbsolute) {
    qputenv("QUARN_PROGRAM_DIR", QByteArray("relative/../folder"));
    const QString folder = ProgramFolder();
    qunsetenv("QUARN_PROGRAM_DIR");
    EXPECT_TRUE(QDir::isAbsolutePath(folder));
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/folder")));
    EXPECT_FALSE(folder.contains(QStringLiteral("..")));
}

TEST(CatalogueLoader, RefusesWhatIsNotADeliveredCatalogue) {
    struct Case {
        const char* name;
        QString folder;
        QString file;
        const char* reasonStart;
    };
    const QString fixture = QStringLiteral(QUARN_FIXTURE_MODULE_DIR);
    const Case cases[] = {
        {"missing file", BinDir(), QStringLiteral("txcat_it.so"), "File not found: txcat_it.so"},
        {"path instead of a name", BinDir(), QStringLiteral("../bin/txcat_sp.so"), "Not a catalogue"},
        {"absolute path", BinDir(), BinDir() + QStringLiteral("/txcat_sp.so"), "Not a catalogue"},
        {"empty name", BinDir(), QString(), "Not a catalogue"},
        {"no getnmsg export", fixture, QStringLiteral("txcat_noexport.so"), "txcat_noexport.so is not"},
        {"not a library", QStringLiteral(QUARN_SOURCE_DIR "/catalogues"), QStringLiteral("table_sp.inc"),
         "Cannot load table_sp.inc"},
    };
    for (const Case& c : cases) {
        QString error;
        auto lib = CatalogueLibrary::LoadFrom(c.folder, c.file, &error);
        EXPECT_EQ(lib, nullptr) << c.name;
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.reasonStart))) << c.name << ": " << error.toStdString();
    }
}

// The wall information box explains the offset as the model and the box's own picture measure
// it: from the front of the base block, not from the layer below.
TEST(CatalogueModules, WallInformationMeasuresOffsetsFromTheBaseBlock) {
    struct Case {
        const char* file;
        const char* measured;
        const char* wrong;
    };
    const Case cases[] = {
        {"txcat_as.so", "the distance of the layer's front face from the front of the base block", "from the layer below"},
        {"txcat_en.so", "the distance of the layer's front face from the front of the base block", "from the layer below"},
        {"txcat_sp.so", "la distancia de la cara frontal de la capa al frente del bloque de base", "capa inferior"},
    };
    for (const Case& c : cases) {
        auto lib = LoadDelivered(c.file);
        ASSERT_NE(lib, nullptr);
        const std::string text = lib->Text(151400);
        EXPECT_NE(text.find(c.measured), std::string::npos) << c.file << ": " << text;
        EXPECT_EQ(text.find(c.wrong), std::string::npos) << c.file << ": " << text;
    }
}
