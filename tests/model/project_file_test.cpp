// The project file: exact layout, round trips in every unit system, older and truncated files,
// rejected files that leave the project as it was, texts with line breaks and other code pages,
// and the safe save.
#include "model/project_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include "model/project.h"
#include "model/project_info.h"
#include "model/results.h"
#include "model/units.h"
#include "tests/support/file_bytes.h"
#include "tests/support/standards_fixture.h"
#include "tests/support/template_projects.h"
#include "platform/host.h"

using namespace quarn;
namespace fs = std::filesystem;

namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> out;
    size_t b = 0;
    while (b < bytes.size()) {
        const size_t e = bytes.find("\r\n", b);
        if (e == std::string::npos) {
            out.push_back(bytes.substr(b));
            break;
        }
        out.push_back(bytes.substr(b, e - b));
        b = e + 2;
    }
    return out;
}

std::string JoinCrLf(const std::vector<std::string>& lines, size_t count) {
    std::string s;
    for (size_t i = 0; i < count && i < lines.size(); ++i) s += lines[i] + "\r\n";
    return s;
}

// One real of the model, by name, for tables that visit every field.
struct RealField {
    const char* name;
    std::function<double&()> ref;
};

std::vector<RealField> AllReals() {
    std::vector<RealField> f = {
        {"batter", [] () -> double& { return WallData.batter; }},
        {"rockfill unit weight", [] () -> double& { return WallData.rockfillUnitWeight; }},
        {"porosity", [] () -> double& { return WallData.porosity; }},
        {"base width", [] () -> double& { return WallData.baseWidth; }},
        {"base height", [] () -> double& { return WallData.baseHeight; }},
        {"backfill geotextile reduction", [] () -> double& { return WallData.backfillGeoReduction; }},
        {"base geotextile reduction", [] () -> double& { return WallData.baseGeoReduction; }},
        {"backfill slope 1", [] () -> double& { return BackfillData.slope1; }},
        {"backfill length 1", [] () -> double& { return BackfillData.length1; }},
        {"backfill slope 2", [] () -> double& { return BackfillData.slope2; }},
        {"backfill unit weight", [] () -> double& { return BackfillData.unitWeight; }},
        {"backfill friction", [] () -> double& { return BackfillData.friction; }},
        {"backfill cohesion", [] () -> double& { return BackfillData.cohesion; }},
        {"water reserved", [] () -> double& { return WaterData.reserved; }},
        {"water height", [] () -> double& { return WaterData.initialHeight; }},
        {"water slope 1", [] () -> double& { return WaterData.slope1; }},
        {"water length 1", [] () -> double& { return WaterData.length1; }},
        {"water slope 2", [] () -> double& { return WaterData.slope2; }},
        {"water length 2", [] () -> double& { return WaterData.length2; }},
        {"foundation height", [] () -> double& { return FoundationData.height; }},
        {"foundation length", [] () -> double& { return FoundationData.length; }},
        {"foundation slope", [] () -> double& { return FoundationData.slope; }},
        {"foundation unit weight", [] () -> double& { return FoundationData.unitWeight; }},
        {"foundation cohesion", [] () -> double& { return FoundationData.cohesion; }},
        {"foundation friction", [] () -> double& { return FoundationData.friction; }},
        {"foundation max pressure", [] () -> double& { return FoundationData.maxPressure; }},
        {"foundation water height", [] () -> double& { return FoundationData.waterHeight; }},
        {"load 1", [] () -> double& { return LoadsData.backfillLoad1; }},
        {"load 2", [] () -> double& { return LoadsData.backfillLoad2; }},
        {"wall load", [] () -> double& { return LoadsData.wallLoad; }},
        {"wall line load", [] () -> double& { return LoadsData.wallLineLoad; }},
        {"wall line offset", [] () -> double& { return LoadsData.wallLineOffset; }},
        {"horizontal force", [] () -> double& { return LoadsData.horizontalForce; }},
        {"kh", [] () -> double& { return LoadsData.kh; }},
        {"kv", [] () -> double& { return LoadsData.kv; }},
        {"zoom", [] () -> double& { return Zoom; }},
        {"x pan", [] () -> double& { return XPan; }},
        {"y pan", [] () -> double& { return YPan; }},
        {"PU05", [] () -> double& { return ProductPU05; }},
        {"PU10", [] () -> double& { return ProductPU10; }},
        {"strong-face ZMT", [] () -> double& { return StrongFaceSetup.zmtCalculated; }},
        {"strong-face ZMT x2", [] () -> double& { return StrongFaceSetup.zmtDouble; }},
        {"strong-face PU10", [] () -> double& { return StrongFaceSetup.pu10; }},
        {"strong-face PU05", [] () -> double& { return StrongFaceSetup.pu05; }},
    };
    for (int i = 1; i <= 3; ++i) {
        f.push_back({"layer width", [i] () -> double& { return WallData.GabionLayers[i].width; }});
        f.push_back({"layer height", [i] () -> double& { return WallData.GabionLayers[i].height; }});
        f.push_back({"layer offset", [i] () -> double& { return WallData.GabionLayers[i].offset; }});
    }
    for (int i = 1; i <= 2; ++i) {
        f.push_back({"soil height", [i] () -> double& { return BackfillData.SoilLayer[i].initialHeight; }});
        f.push_back({"soil slope", [i] () -> double& { return BackfillData.SoilLayer[i].slope; }});
        f.push_back({"soil unit weight", [i] () -> double& { return BackfillData.SoilLayer[i].unitWeight; }});
        f.push_back({"soil cohesion", [i] () -> double& { return BackfillData.SoilLayer[i].cohesion; }});
        f.push_back({"soil friction", [i] () -> double& { return BackfillData.SoilLayer[i].friction; }});
        f.push_back({"foundation layer depth", [i] () -> double& { return FoundationData.FoundationLayer[i].depth; }});
        f.push_back({"foundation layer unit weight", [i] () -> double& { return FoundationData.FoundationLayer[i].unitWeight; }});
        f.push_back({"foundation layer cohesion", [i] () -> double& { return FoundationData.FoundationLayer[i].cohesion; }});
        f.push_back({"foundation layer friction", [i] () -> double& { return FoundationData.FoundationLayer[i].friction; }});
        f.push_back({"line load", [i] () -> double& { return LoadsData.LineLoad[i].value; }});
        f.push_back({"line load distance", [i] () -> double& { return LoadsData.LineLoad[i].distance; }});
    }
    return f;
}

class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseSystem(UnitTechnical);
        notices.clear();
        questions.clear();
        answer = MessageAnswer::Yes;
        HostHooks hooks;
        hooks.notify = [this](const std::string& t, MessageIcon) { notices.push_back(t); };
        hooks.ask = [this](const std::string& t, MessageIcon, MessageButtons) {
            questions.push_back(t);
            return answer;
        };
        SetHostHooks(hooks);
        // Three standards with two approaches each way, so the stored indices have items.
        InstallStandardsDatabase(testing_support::CountedStandards(3));
        testing_support::ResetNormativeLists();
        dir = fs::temp_directory_path() /
              ("quarn_pf_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        ResetHostHooks();
        StandardsDatabase = StandardsDatabaseRecord{};
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A fresh program in the given unit system.
    static void UseSystem(int system) { quarn::testing_support::FreshProject(system); }

    // Fills every stored field with a distinct value (reals in the active system).
    static void FillEverything() {
        WallData.GabionLayerCount = 3;
        BackfillData.BackfillLayerCount = 2;
        FoundationData.FoundationLayerCount = 2;
        LoadsData.LineLoadCount = 2;
        double v = 0.75;
        for (const RealField& f : AllReals()) {
            f.ref() = v;
            v += 1.37;
        }
        WallData.porosity = 0.3;
        WallData.meshIndex = 14;
        WallData.meshStrength = MeshTable[14].strength;
        WallData.backfillGeotextile = true;
        WallData.baseGeotextile = false;
        WallData.plasticCoated = true;
        ProjectName = "Wall A";
        ChosenProductText = "Product 1";
        MeshZmtText = "ZMT mesh";
        ZmtValueText = "0.65";
        for (int i = 0; i < InfoFieldCount; ++i)
            ProjectInfo.text[static_cast<size_t>(i)] = "info " + std::to_string(i);
        LoadClassCodes = {1, 2, 3, 4, 1, 2, 3};
        StandardSelection = {true, 2, 1};
        StrongFaceSetup.productIndex = 5;
        StrongFaceSetup.flags[0] = true;
        StrongFaceSetup.flags[3] = true;
        StrongFaceSetup.flags[20] = true;
        DiaphragmFlags.flags[0] = true;
        DiaphragmFlags.flags[1] = true;
        DiaphragmFlags.flags[17] = true;
    }

    fs::path Save(const std::string& name) {
        int cancelled = 1;
        const fs::path p = dir / name;
        EXPECT_TRUE(WriteProjectFile(p.string(), cancelled));
        return p;
    }

    fs::path dir;
    std::vector<std::string> notices;
    std::vector<std::string> questions;
    MessageAnswer answer = MessageAnswer::Yes;
};

std::string Fixture(const char* name) {
    return std::string(QUARN_SOURCE_DIR) + "/tests/fixtures/" + name;
}

}  // namespace

// ---- Layout ----------------------------------------------------------------------------------

TEST_F(ProjectFileTest, HandWrittenFileReadsAndWritesBackByteForByte) {
    ASSERT_TRUE(ReadProjectFile(Fixture("small_wall.qxs")));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(WallData.batter, 6.0);
    EXPECT_EQ(WallData.rockfillUnitWeight, 2.6);
    EXPECT_EQ(WallData.GabionLayerCount, 2);
    EXPECT_EQ(WallData.meshIndex, 9);
    EXPECT_DOUBLE_EQ(WallData.meshStrength, 4.3);  // row 9 "8x10, ø 2.7 mm CD"
    EXPECT_TRUE(WallData.backfillGeotextile);
    EXPECT_FALSE(WallData.baseGeotextile);
    EXPECT_TRUE(WallData.plasticCoated);
    EXPECT_EQ(WallData.backfillGeoReduction, 10.0);
    EXPECT_EQ(WallData.baseGeoReduction, EmptyValue);
    EXPECT_EQ(WallData.GabionLayers[2].offset, 0.5);
    EXPECT_EQ(BackfillData.SoilLayer[1].friction, 28.0);
    EXPECT_EQ(WaterData.initialHeight, EmptyValue);
    EXPECT_EQ(FoundationData.maxPressure, 25.0);
    EXPECT_EQ(FoundationData.length, 2.0);
    EXPECT_EQ(LoadsData.kh, 0.1);
    EXPECT_EQ(LoadsData.LineLoad[1].distance, 1.5);
    EXPECT_EQ(LoadsData.horizontalForce, EmptyValue);
    EXPECT_EQ(ProjectName, "Small wall");
    EXPECT_EQ(ProjectInfo[InfoField::Title], "Hand-written test wall");
    EXPECT_EQ(StrongFaceSetup.productIndex, -1);

    const std::string original = ReadBytes(Fixture("small_wall.qxs"));
    EXPECT_EQ(FormatProjectFile(), original);
}

TEST_F(ProjectFileTest, FieldFormsOfTheWallLine) {
    WallData.batter = 1.0;
    WallData.meshIndex = 9;
    const std::vector<std::string> lines = Lines(FormatProjectFile());
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "QUARN 2.1");
    EXPECT_EQ(lines[1].substr(0, 24), " 1.00000000000000E+0000 ");
    EXPECT_NE(lines[1].find(" 9.00000000000000E-0002 "), std::string::npos);
    // Empty reals are the marker itself.
    EXPECT_EQ(lines[1].substr(24, 24), " 1.70000000000000E+0038 ");
}

TEST_F(ProjectFileTest, ThreeGabionLayersGiveThreeLayerLines) {
    WallData.GabionLayerCount = 3;
    for (int i = 1; i <= 3; ++i) WallData.GabionLayers[i] = {2.0, 1.0, 0.1 * i};
    const std::vector<std::string> lines = Lines(FormatProjectFile());
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(lines[i].size(), 72u) << i;  // three fields each
    EXPECT_EQ(lines[2].substr(48, 24), " 1.00000000000000E-0001 ");
    EXPECT_EQ(lines[5].size(), 6u * 24u + 2u);  // the backfill line: six fields and I2
}

TEST_F(ProjectFileTest, UnselectedStandardHasNoIndexLines) {
    StandardSelection = {false, 3, 2};
    StrongFaceSetup.productIndex = 7;
    const std::vector<std::string> lines = Lines(FormatProjectFile());
    // header, wall, backfill, water, foundation, loads, view, 4 + 19 texts, 2 reals, 7 codes.
    const size_t sel = 1 + 1 + 1 + 1 + 1 + 1 + 1 + 4 + 19 + 2 + 7;
    EXPECT_EQ(lines[sel], "0");
    EXPECT_EQ(lines[sel + 1], "7");
    EXPECT_EQ(lines.size(), sel + 1 + 1 + 1 + 4 + 20 + 1 + 20);

    StandardSelection = {true, 3, 2};
    const std::vector<std::string> with = Lines(FormatProjectFile());
    EXPECT_EQ(with[sel], "-1");
    EXPECT_EQ(with[sel + 1], "3");
    EXPECT_EQ(with[sel + 2], "2");
    EXPECT_EQ(with[sel + 3], "7");
}

TEST_F(ProjectFileTest, RealLinesUseTheGeneralForm) {
    struct Case { double v; const char* text; };
    const Case cases[] = {{0.0, "0"}, {1.5, "1.5"}, {50.0, "50"}, {0.1, "0.1"},
                          {1e20, "1E20"}, {1.25e-7, "1.25E-7"}, {-2.5, "-2.5"}};
    const size_t pu05 = 1 + 1 + 1 + 1 + 1 + 1 + 1 + 4 + 19;
    for (const Case& c : cases) {
        ProductPU05 = c.v;
        EXPECT_EQ(Lines(FormatProjectFile())[pu05], c.text) << c.v;
    }
}

// ---- Round trips ------------------------------------------------------------------------------

TEST_F(ProjectFileTest, RoundTripKeepsEveryFieldInEachUnitSystem) {
    struct Case { const char* name; int system; bool empties; };
    const Case cases[] = {
        {"SI", UnitSI, false},          {"technical", UnitTechnical, false},
        {"imperial", UnitImperial, false}, {"SI with empty values", UnitSI, true},
        {"imperial with empty values", UnitImperial, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSystem(c.system);
        FillEverything();
        const std::vector<RealField> reals = AllReals();
        if (c.empties) {
            for (size_t i = 0; i < reals.size(); i += 3)
                if (std::string(reals[i].name).find("zoom") == std::string::npos &&
                    std::string(reals[i].name).find("pan") == std::string::npos &&
                    std::string(reals[i].name).find("PU") == std::string::npos &&
                    std::string(reals[i].name).find("ZMT") == std::string::npos &&
                    std::string(reals[i].name) != "water reserved")
                    reals[i].ref() = EmptyValue;
        }
        std::vector<double> before;
        for (const RealField& f : reals) before.push_back(f.ref());
        const WallRecord wall = WallData;
        const fs::path p = Save(std::string("round_") + std::to_string(c.system) + ".qxs");

        // Another project in between, so that nothing survives by accident.
        UseSystem(c.system);
        ProjectName = "other";
        ASSERT_TRUE(ReadProjectFile(p.string()));
        EXPECT_TRUE(notices.empty());

        for (size_t i = 0; i < reals.size(); ++i) {
            const double want = before[i], got = reals[i].ref();
            if (want >= EmptyValue) {
                EXPECT_EQ(got, EmptyValue) << reals[i].name;
            } else if (std::string(reals[i].name) == "zoom" ||
                       std::string(reals[i].name).find("pan") != std::string::npos) {
                EXPECT_NEAR(got, want, 5e-5) << reals[i].name;  // 4 decimals on the view line
            } else {
                EXPECT_NEAR(got, want, std::fabs(want) * 1e-13) << reals[i].name;
            }
        }
        EXPECT_EQ(WallData.GabionLayerCount, 3);
        EXPECT_EQ(BackfillData.BackfillLayerCount, 2);
        EXPECT_EQ(FoundationData.FoundationLayerCount, 2);
        EXPECT_EQ(LoadsData.LineLoadCount, 2);
        EXPECT_EQ(WallData.meshIndex, 14);
        EXPECT_NEAR(WallData.meshStrength, wall.meshStrength, wall.meshStrength * 1e-13);
        EXPECT_EQ(WallData.backfillGeotextile, true);
        EXPECT_EQ(WallData.baseGeotextile, false);
        EXPECT_EQ(WallData.plasticCoated, true);
        EXPECT_EQ(ProjectName, "Wall A");
        EXPECT_EQ(ChosenProductText, "Product 1");
        EXPECT_EQ(MeshZmtText, "ZMT mesh");
        EXPECT_EQ(ZmtValueText, "0.65");
        for (int i = 0; i < InfoFieldCount; ++i)
            EXPECT_EQ(ProjectInfo.text[static_cast<size_t>(i)], "info " + std::to_string(i));
        EXPECT_EQ(LoadClassCodes, (std::array<int, 7>{1, 2, 3, 4, 1, 2, 3}));
        EXPECT_TRUE(StandardSelection.selected);
        EXPECT_EQ(StandardSelection.standardIndex, 2);
        EXPECT_EQ(StandardSelection.designIndex, 1);
        EXPECT_TRUE(NormativeSelected);
        EXPECT_EQ(StrongFaceSetup.productIndex, 5);
        for (int i = 0; i <= 20; ++i) {
            EXPECT_EQ(StrongFaceSetup.flags[i], i == 0 || i == 3 || i == 20) << i;
            EXPECT_EQ(DiaphragmFlags.flags[i], i == 0 || i == 1 || i == 17) << i;
        }
        EXPECT_EQ(CurrentLengthFactor, TechnicalToSystem(c.system).length);
        EXPECT_EQ(CurrentStressFactor, TechnicalToSystem(c.system).stress);
    }
}

TEST_F(ProjectFileTest, FileIsInTechnicalUnitsWhateverTheActiveSystem) {
    // 3 m and 2 tf/m² written from SI and from imperial give the same digits.
    UseSystem(UnitSI);
    WallData.baseWidth = 3.0;
    BackfillData.cohesion = 19.614;  // 2 tf/m²
    const std::string si = FormatProjectFile();
    EXPECT_EQ(CurrentStressFactor, 9.807);
    UseSystem(UnitImperial);
    WallData.baseWidth = 9.8424;     // 3 m
    BackfillData.cohesion = 409.64;  // 2 tf/m²
    const std::string imp = FormatProjectFile();
    EXPECT_EQ(Lines(si)[1].substr(72, 24), " 3.00000000000000E+0000 ");
    EXPECT_EQ(Lines(imp)[1].substr(72, 24), " 3.00000000000000E+0000 ");
    EXPECT_EQ(Lines(si)[2].substr(120, 24), " 2.00000000000000E+0000 ");
    EXPECT_EQ(Lines(imp)[2].substr(120, 24), " 2.00000000000000E+0000 ");
}

namespace {

// Compares two files field by field: numbers within a relative 1e-12 (the conversions multiply
// and divide by the unit factors), everything else exactly. Lines listed in `skip` are left out.
void ExpectSameFieldsUpToRounding(const std::string& a, const std::string& b,
                                  const std::vector<size_t>& skip = {}) {
    const std::vector<std::string> la = Lines(a), lb = Lines(b);
    ASSERT_EQ(la.size(), lb.size());
    for (size_t i = 0; i < la.size(); ++i) {
        if (std::find(skip.begin(), skip.end(), i) != skip.end()) continue;
        std::istringstream sa(la[i]), sb(lb[i]);
        std::vector<std::string> ta{std::istream_iterator<std::string>(sa), {}};
        std::vector<std::string> tb{std::istream_iterator<std::string>(sb), {}};
        ASSERT_EQ(ta.size(), tb.size()) << "line " << i + 1;
        for (size_t k = 0; k < ta.size(); ++k) {
            char* ea = nullptr;
            char* eb = nullptr;
            const double va = std::strtod(ta[k].c_str(), &ea);
            const double vb = std::strtod(tb[k].c_str(), &eb);
            if (*ea == '\0' && *eb == '\0' && !ta[k].empty())
                EXPECT_NEAR(va, vb, std::fabs(va) * 1e-12) << "line " << i + 1 << " field " << k + 1;
            else
                EXPECT_EQ(ta[k], tb[k]) << "line " << i + 1 << " field " << k + 1;
        }
    }
}

}  // namespace

TEST_F(ProjectFileTest, EveryFieldIsStoredInTechnicalUnitsAndReadBackIntoTheActiveSystem) {
    // The same project in technical units and switched to SI or imperial must give the same
    // file (each field divided by the factor of its own kind), and that file read in SI or
    // imperial must give the switched project back. Every list at its limit.
    for (int system : {UnitSI, UnitImperial}) {
        SCOPED_TRACE(system);
        UseSystem(UnitTechnical);
        FillEverything();
        WallData.GabionLayerCount = MaxGabionLayers;
        BackfillData.BackfillLayerCount = MaxBackfillLayers;
        FoundationData.FoundationLayerCount = MaxFoundationLayers;
        LoadsData.LineLoadCount = MaxLineLoads;
        double v = 0.35;
        for (int i = 1; i <= MaxGabionLayers; ++i, v += 0.11)
            WallData.GabionLayers[i] = {v, v + 0.01, v + 0.02};
        for (int i = 1; i <= MaxBackfillLayers; ++i, v += 0.11)
            BackfillData.SoilLayer[i] = {v, v + 0.01, v + 0.02, v + 0.03, v + 0.04};
        for (int i = 1; i <= MaxFoundationLayers; ++i, v += 0.11)
            FoundationData.FoundationLayer[i] = {v, v + 0.01, v + 0.02, v + 0.03};
        for (int i = 1; i <= MaxLineLoads; ++i, v += 0.11) LoadsData.LineLoad[i] = {v, v + 0.01};
        XPan = 0.0;  // the view line stores the pans as they stand, in the active length unit
        YPan = 0.0;
        const std::string technical = FormatProjectFile();

        SwitchUnitSystem(system);
        const std::string switched = FormatProjectFile();
        ExpectSameFieldsUpToRounding(technical, switched);

        const fs::path p = dir / "technical.qxs";
        WriteBytes(p, technical);
        UseSystem(system);
        ASSERT_TRUE(ReadProjectFile(p.string()));
        ExpectSameFieldsUpToRounding(FormatProjectFile(), switched);
    }
}

TEST_F(ProjectFileTest, MeshValueSelectsTheTableRowInTheActiveUnits) {
    UseSystem(UnitSI);
    ASSERT_TRUE(ReadProjectFile(Fixture("small_wall.qxs")));
    EXPECT_EQ(WallData.meshIndex, 9);
    EXPECT_NEAR(WallData.meshStrength, 4.3 * 9.807, 1e-12);
    EXPECT_NEAR(WallData.rockfillUnitWeight, 2.6 * 9.807, 1e-12);
    EXPECT_EQ(CurrentStressFactor, 9.807);
}

// ---- Older and shorter files ----------------------------------------------------------------

TEST_F(ProjectFileTest, OlderFileWithoutHeaderIsReadFromItsFirstLine) {
    ASSERT_TRUE(ReadProjectFile(Fixture("older_wall.qxs")));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(WallData.batter, EmptyValue);  // 99999
    EXPECT_EQ(WallData.rockfillUnitWeight, 2.5);
    EXPECT_EQ(WallData.GabionLayerCount, 1);
    EXPECT_EQ(WallData.GabionLayers[1].width, 2.5);
    EXPECT_EQ(WallData.GabionLayers[1].offset, EmptyValue);
    // The wall line ends after the count: reset mesh, empty reductions, both flags the first.
    EXPECT_EQ(WallData.meshIndex, 9);
    EXPECT_DOUBLE_EQ(WallData.meshStrength, 4.3);
    EXPECT_EQ(WallData.backfillGeoReduction, EmptyValue);
    EXPECT_EQ(WallData.baseGeoReduction, EmptyValue);
    EXPECT_TRUE(WallData.backfillGeotextile);
    EXPECT_TRUE(WallData.baseGeotextile);
    EXPECT_FALSE(WallData.plasticCoated);
    EXPECT_EQ(BackfillData.length1, EmptyValue);
    EXPECT_EQ(BackfillData.BackfillLayerCount, 0);  // 999
    EXPECT_EQ(WaterData.initialHeight, EmptyValue);
    EXPECT_EQ(FoundationData.waterHeight, EmptyValue);
    EXPECT_EQ(FoundationData.FoundationLayerCount, 0);
    EXPECT_EQ(FoundationData.maxPressure, EmptyValue);
    EXPECT_EQ(FoundationData.length, EmptyValue);
    EXPECT_EQ(LoadsData.backfillLoad1, EmptyValue);
    EXPECT_EQ(LoadsData.wallLineOffset, EmptyValue);
    EXPECT_EQ(LoadsData.kh, 0.0);
    EXPECT_EQ(LoadsData.LineLoadCount, 0);
    EXPECT_EQ(LoadsData.horizontalForce, EmptyValue);
    EXPECT_EQ(Zoom, 1.0);
}

TEST_F(ProjectFileTest, OlderFileWithMeshStrengthAndLaterFields) {
    UseSystem(UnitSI);
    ASSERT_TRUE(ReadProjectFile(Fixture("older_mesh_strength.qxs")));
    EXPECT_NEAR(WallData.meshStrength, 4.7 * 9.807, 1e-12);  // a strength, not an index
    EXPECT_EQ(WallData.meshIndex, 9);                         // as reset
    EXPECT_FALSE(WallData.backfillGeotextile);
    EXPECT_TRUE(WallData.baseGeotextile);
    EXPECT_EQ(WallData.backfillGeoReduction, 20.0);
    EXPECT_EQ(WallData.baseGeoReduction, 30.0);
    EXPECT_TRUE(WallData.plasticCoated);
    EXPECT_EQ(FoundationData.FoundationLayerCount, 1);
    EXPECT_EQ(FoundationData.FoundationLayer[1].depth, 1.5);
    EXPECT_EQ(FoundationData.FoundationLayer[1].unitWeight, EmptyValue);  // 99999 in a layer
    EXPECT_NEAR(FoundationData.FoundationLayer[1].cohesion, 2.0 * 9.807, 1e-12);
    EXPECT_EQ(FoundationData.maxPressure, EmptyValue);
    EXPECT_EQ(FoundationData.length, 2.0);
    EXPECT_NEAR(LoadsData.horizontalForce, 0.5 * 9.807, 1e-12);
}

TEST_F(ProjectFileTest, OptionalFieldsAtTheEndsOfTheWallFoundationAndLoadsLines) {
    const std::vector<std::string> good = Lines(ReadBytes(Fixture("small_wall.qxs")));
    // The fixture's wall line: flags 1 (behind the wall) and 0 (under the base), mesh 0.09,
    // reductions 10 and empty, plastic-coated 1. Mesh 12 here, to tell it from the default 9.
    std::string wall = good[1];
    wall.replace(wall.find("9.00000000000000E-0002"), 22, "1.20000000000000E-0001");
    const size_t afterCount = wall.find(" 1 2") + 4;
    const size_t afterMesh = wall.find("1.20000000000000E-0001") + 22;
    const size_t afterReductions = wall.size() - 3;
    const std::string foundation = good[7];
    const size_t afterFoundationCount = foundation.find(" 0  2.5") + 2;
    const size_t afterPressure = foundation.find("2.50000000000000E+0001") + 22;
    std::string loads = good[8];
    loads.replace(loads.find("1.70000000000000E+0038 ", loads.find(" 1  1.7")), 22,
                  "5.00000000000000E-0001");
    const size_t afterLoadsCount = loads.find(" 1  5.0") + 2;

    struct Case {
        const char* name;
        std::string wall, foundation, loads;
        int mesh;
        bool baseGeotextile, plastic;
        double backfillReduction, maxPressure, length, horizontalForce;
    };
    const double E = EmptyValue;
    const Case cases[] = {
        {"every field", wall, foundation, loads, 12, false, true, 10.0, 25.0, 2.0, 0.5},
        {"wall ends after the count", wall.substr(0, afterCount), foundation, loads, 9, true,
         false, E, 25.0, 2.0, 0.5},
        {"wall ends after the mesh", wall.substr(0, afterMesh) + "  ", foundation, loads, 12,
         true, false, E, 25.0, 2.0, 0.5},
        {"wall ends after the reductions", wall.substr(0, afterReductions), foundation, loads,
         12, false, false, 10.0, 25.0, 2.0, 0.5},
        {"foundation ends after the count", wall, foundation.substr(0, afterFoundationCount),
         loads, 12, false, true, 10.0, E, E, 0.5},
        {"foundation ends after the pressure", wall, foundation.substr(0, afterPressure), loads,
         12, false, true, 10.0, 25.0, E, 0.5},
        {"loads end after the count", wall, foundation, loads.substr(0, afterLoadsCount), 12,
         false, true, 10.0, 25.0, 2.0, E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> l = good;
        l[1] = c.wall;
        l[7] = c.foundation;
        l[8] = c.loads;
        WriteBytes(dir / "optional.qxs", JoinCrLf(l, l.size()));
        UseSystem(UnitSI);
        ASSERT_TRUE(ReadProjectFile((dir / "optional.qxs").string()));
        EXPECT_TRUE(notices.empty());
        EXPECT_EQ(WallData.GabionLayerCount, 2);
        EXPECT_TRUE(WallData.backfillGeotextile);
        EXPECT_EQ(WallData.meshIndex, c.mesh);
        EXPECT_NEAR(WallData.meshStrength, MeshStrengthTechnical(c.mesh) * 9.807, 1e-12);
        EXPECT_EQ(WallData.baseGeotextile, c.baseGeotextile);
        EXPECT_EQ(WallData.plasticCoated, c.plastic);
        EXPECT_EQ(WallData.backfillGeoReduction, c.backfillReduction);
        EXPECT_EQ(WallData.baseGeoReduction, E);
        EXPECT_EQ(FoundationData.FoundationLayerCount, 0);
        EXPECT_EQ(FoundationData.maxPressure, c.maxPressure < E ? c.maxPressure * 9.807 : E);
        EXPECT_EQ(FoundationData.length, c.length);
        EXPECT_EQ(LoadsData.LineLoadCount, 1);
        EXPECT_NEAR(LoadsData.LineLoad[1].value, 2.0 * 9.807, 1e-12);  // the line after the loads
        if (c.horizontalForce < E) {
            EXPECT_NEAR(LoadsData.horizontalForce, c.horizontalForce * 9.807, 1e-12);
        } else {
            EXPECT_EQ(LoadsData.horizontalForce, E);
        }
        EXPECT_EQ(ProjectName, "Small wall");  // every later line in its place
    }
}

TEST_F(ProjectFileTest, FileEndingEarlyKeepsTheRestAsResetOrAsItWas) {
    FillEverything();
    const std::vector<std::string> full = Lines(FormatProjectFile());
    // Line counts of the required part: header, wall, 3 layers, backfill, 2 soil layers,
    // water, foundation, 2 layers, loads, 2 line loads.
    const size_t required = 1 + 1 + 3 + 1 + 2 + 1 + 1 + 2 + 1 + 2;
    struct Case { const char* name; size_t extra; };
    const Case cases[] = {
        {"after the loads", 0},        {"after the view", 1},
        {"after the four texts", 5},   {"after the information", 24},
        {"after the product reals", 26}, {"after the load classes", 33},
        {"after the selection flag", 34}, {"after the standard index", 35},
        {"after the strong-face block", 62}, {"after the diaphragms flag", 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = dir / "short.qxs";
        WriteBytes(p, JoinCrLf(full, required + c.extra));
        // What the model held before: a previous project with its own tail.
        UseSystem(UnitTechnical);
        ChosenProductText = "old product";
        ProjectInfo[InfoField::Title] = "old title";
        ProductPU05 = 99.0;
        LoadClassCodes = {4, 4, 4, 4, 4, 4, 4};
        StandardSelection = {false, 0, 0};
        StrongFaceSetup.productIndex = 42;
        DiaphragmFlags.flags[0] = false;
        Zoom = 3.0;
        ASSERT_TRUE(ReadProjectFile(p.string()));
        EXPECT_TRUE(notices.empty());
        EXPECT_EQ(WallData.GabionLayerCount, 3);
        EXPECT_EQ(LoadsData.LineLoadCount, 2);
        const size_t n = c.extra;
        EXPECT_EQ(Zoom, n >= 1 ? 0.75 + 35 * 1.37 : 1.0);  // zoom is the 36th real filled
        EXPECT_EQ(ProjectName, n >= 2 ? "Wall A" : "");
        EXPECT_EQ(ChosenProductText, n >= 3 ? "Product 1" : "");
        EXPECT_EQ(ProjectInfo[InfoField::Title], n >= 6 ? "info 0" : "");
        EXPECT_EQ(ProjectInfo[InfoField::Website], n >= 24 ? "info 18" : "");
        EXPECT_EQ(ProductPU05, n >= 25 ? 0.75 + 38 * 1.37 : 0.0);
        EXPECT_EQ(LoadClassCodes[3], n >= 33 ? 4 : 4);
        // Without a standard the classes are the standard ones, whatever the file held.
        EXPECT_EQ(LoadClassCodes[0], n >= 34 ? 1 : StandardLoadClassCodes[0]);
        EXPECT_EQ(StandardSelection.selected, n >= 34);
        EXPECT_EQ(NormativeSelected, n >= 34);
        // The box ticks the first items; a missing index line leaves that choice.
        if (n >= 34) {
            EXPECT_EQ(StandardSelection.standardIndex, n >= 35 ? 2 : 0);
            EXPECT_EQ(StandardSelection.designIndex, n >= 36 ? 1 : 0);
        }
        EXPECT_EQ(StrongFaceSetup.productIndex, n >= 37 ? 5 : -1);
        EXPECT_EQ(DiaphragmFlags.flags[0], n >= 63);
        EXPECT_FALSE(DiaphragmFlags.flags[1]);
    }
}

TEST_F(ProjectFileTest, FileEndingAfterTheLoadClassesReopensAsShownAfterASave) {
    // Such a file leaves the selection as it was (none here); its save stores "no standard",
    // and the save must reopen with the load classes that were shown.
    FillEverything();
    const std::vector<std::string> full = Lines(FormatProjectFile());
    const size_t required = 1 + 1 + 3 + 1 + 2 + 1 + 1 + 2 + 1 + 2;
    const fs::path shortFile = dir / "classes.qxs";
    WriteBytes(shortFile, JoinCrLf(full, required + 33));
    UseSystem(UnitTechnical);
    ASSERT_TRUE(ReadProjectFile(shortFile.string()));
    const std::array<int, 7> shown = LoadClassCodes;
    ASSERT_FALSE(StandardSelection.selected);
    const fs::path saved = Save("classes_saved.qxs");
    UseSystem(UnitTechnical);
    ASSERT_TRUE(ReadProjectFile(saved.string()));
    EXPECT_EQ(LoadClassCodes, shown);
    EXPECT_FALSE(StandardSelection.selected);
}

TEST_F(ProjectFileTest, FileEndingAfterTheLoadsGetsANewProjectsProductValues) {
    // A full project with its own product strengths, strong-face product and marks is open;
    // then a file that ends after the loads is read. The product reals, the strong-face record
    // and the diaphragm marks must be a new project's (the program's start: PU 0, no
    // strong-face product, no marks), never the previous project's.
    FillEverything();
    const std::vector<std::string> full = Lines(FormatProjectFile());
    const fs::path whole = dir / "whole.qxs";
    WriteBytes(whole, JoinCrLf(full, full.size()));
    const size_t required = 1 + 1 + 3 + 1 + 2 + 1 + 1 + 2 + 1 + 2;
    const fs::path shortFile = dir / "short.qxs";
    WriteBytes(shortFile, JoinCrLf(full, required));

    UseSystem(UnitTechnical);
    ASSERT_TRUE(ReadProjectFile(whole.string()));
    ASSERT_NE(ProductPU05, 0.0);
    ASSERT_NE(ProductPU10, 0.0);
    ASSERT_EQ(StrongFaceSetup.productIndex, 5);
    ASSERT_TRUE(DiaphragmFlags.flags[17]);

    ASSERT_TRUE(ReadProjectFile(shortFile.string()));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(ProductPU05, 0.0);
    EXPECT_EQ(ProductPU10, 0.0);
    const StrongFaceRecord freshFace;
    EXPECT_EQ(StrongFaceSetup.flags, freshFace.flags);
    EXPECT_EQ(StrongFaceSetup.zmtCalculated, freshFace.zmtCalculated);
    EXPECT_EQ(StrongFaceSetup.zmtDouble, freshFace.zmtDouble);
    EXPECT_EQ(StrongFaceSetup.pu10, freshFace.pu10);
    EXPECT_EQ(StrongFaceSetup.pu05, freshFace.pu05);
    EXPECT_EQ(StrongFaceSetup.productIndex, freshFace.productIndex);
    EXPECT_EQ(DiaphragmFlags.flags, DiaphragmRecord{}.flags);
}

// ---- Rejected files ---------------------------------------------------------------------------

TEST_F(ProjectFileTest, MalformedFilesAreRejectedAndLeaveTheProjectUntouched) {
    const std::vector<std::string> good = Lines(ReadBytes(Fixture("small_wall.qxs")));
    auto with = [&good](size_t line, const std::string& text) {
        std::vector<std::string> l = good;
        l[line] = text;
        return JoinCrLf(l, l.size());
    };
    auto replaced = [&good](size_t line, size_t pos, const std::string& what, const std::string& by) {
        std::vector<std::string> l = good;
        l[line].replace(pos == std::string::npos ? l[line].find(what) : pos, what.size(), by);
        return JoinCrLf(l, l.size());
    };
    const std::string wall = good[1];
    const size_t countPos = wall.find(" 1 2 ") + 3;
    struct Case {
        const char* name;
        std::string bytes;
        int line;
        const char* says;
        int system = UnitTechnical;  // the unit system the file is read into
    };
    const std::string hugeToken = std::string(1 << 20, '7') + "x";
    const Case cases[] = {
        {"gabion layer count 30", replaced(1, countPos, "2", "30"), 2, "outside 0..25"},
        {"negative gabion layer count", replaced(1, countPos, "2", "-1"), 2, "outside 0..25"},
        {"soil layer count 6", replaced(4, good[4].size() - 3, "  1", "  6"), 5, "outside 0..5"},
        {"foundation layer count 5", replaced(7, std::string::npos, " 0  2.5", " 5  2.5"), 8,
         "outside 0..4"},
        {"line load count 4", replaced(8, std::string::npos, " 1  1.7", " 4  1.7"), 9,
         "outside 0..3"},
        {"mesh index 22", replaced(1, std::string::npos, "9.00000000000000E-0002",
                                   "2.20000000000000E-0001"), 2, "mesh index 22"},
        {"mesh index 0", replaced(1, std::string::npos, "9.00000000000000E-0002",
                                  "0.00000000000000E+0000"), 2, "mesh index 0"},
        {"a word for a number", replaced(1, 1, "6.00000000000000E+0000", "six"), 2,
         "not a number"},
        {"a decimal comma", replaced(3, 1, "2.00000000000000E+0000", "2,0"), 4, "not a number"},
        {"a wall line that stops early", with(1, " 6.0 2.6 0.3"), 2, "line ends"},
        {"the file ends in the layers", JoinCrLf(good, 3), 4, "ends before"},
        {"the file ends before the loads", JoinCrLf(good, 8), 9, "ends before"},
        {"a load class that is no number", with(36, "x"), 37, "not a whole number"},
        {"a selection flag that is no flag", with(43, "maybe"), 44, "yes/no"},
        {"a product real that is no number", with(34, "1.2.3"), 35, "not a number"},
        {"an empty file", std::string(), 1, "ends before"},
        // An exponent no integer type holds: huge, so a negative one is no usable value (it was
        // read as 0 through an overflowing sum).
        {"a negative number with a 20-digit exponent",
         replaced(1, 1, "6.00000000000000E+0000", "-1e99999999999999999999"), 2,
         "batter: \"-1e99999999999999999999\" is not a usable number"},
        // Finite in the file, −inf once multiplied by 9.807 (it was read and analysed).
        {"a rockfill unit weight that overflows in SI",
         replaced(1, std::string::npos, "2.60000000000000E+0000", "-1.0E+0308"), 2,
         "rockfill unit weight is out of range in the current units", UnitSI},
        {"a cohesion that crosses the not-set marker in SI",
         replaced(4, good[4].size() - 26, " 0.00000000000000E+0000  1", " 1.0E+0038  1"), 5,
         "backfill cohesion is out of range", UnitSI},
        // A later program's header (it was read as the wall line: "QUARN" is not a number).
        {"a version this program does not know", with(0, "QUARN 2.2"), 1,
         "the file version \"QUARN 2.2\" is not known"},
        // A NUL byte cut every message that passed the text on as a C string short.
        {"a NUL byte in a number",
         replaced(1, 1, "6.00000000000000E+0000", std::string("6\0x", 3)), 2,
         "batter: \"6\\x00x\" is not a number"},
        // A megabyte token made a megabyte notice (minutes of text layout in the dialog).
        {"a huge bad token", replaced(1, 1, "6.00000000000000E+0000", hugeToken), 2,
         "batter: \"7777777777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSystem(c.system);
        ASSERT_TRUE(ReadProjectFile(Fixture("small_wall.qxs")));
        const std::string before = FormatProjectFile();
        const std::string beforeName = ProjectName;
        notices.clear();
        const fs::path p = dir / "bad.qxs";
        WriteBytes(p, c.bytes);
        EXPECT_FALSE(ReadProjectFile(p.string()));
        if (notices.size() != 1u) {
            ADD_FAILURE() << notices.size() << " notices";
            continue;
        }
        EXPECT_NE(notices[0].find("bad.qxs"), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("line " + std::to_string(c.line) + ":"), std::string::npos)
            << notices[0];
        EXPECT_NE(notices[0].find(c.says), std::string::npos) << notices[0];
        // A quote is at most 80 characters and "…"; no control byte reaches the notice.
        EXPECT_LT(notices[0].size(), 300u) << notices[0];
        EXPECT_EQ(notices[0].find('\0'), std::string::npos);
        if (c.bytes.size() > hugeToken.size()) {
            EXPECT_NE(notices[0].find(std::string(80, '7') + "\xE2\x80\xA6\""), std::string::npos)
                << notices[0];
        }
        EXPECT_EQ(FormatProjectFile(), before);  // every stored field as it was
        EXPECT_EQ(ProjectName, beforeName);
    }
}

// The stored zoom: one the zoom commands can reach is kept; any other is the default view, as a
// zoom of 0 or below always was (4.9e-324 gave a view window of infinities and a DXF of INF).
TEST_F(ProjectFileTest, StoredZoomOutsideTheReachableRangeReadsAsOne) {
    const std::vector<std::string> good = Lines(ReadBytes(Fixture("small_wall.qxs")));
    ASSERT_EQ(good[10], "  1.0000   0.0000   0.0000");
    struct Case {
        const char* name;
        const char* zoom;
        double expected;
    };
    const Case cases[] = {
        {"the smallest subnormal", "4.9e-324", 1.0},
        {"below what the file's decimals keep", "0.00004", 1.0},
        {"far below the zoom steps", "0.0009", 1.0},
        {"far beyond the zoom steps", "1001", 1.0},
        {"huge", "1e300", 1.0},
        {"zero", "0", 1.0},
        {"negative", "-2", 1.0},
        {"seventy zoom-outs", "0.0013", 0.0013},
        {"a page scale", "0.5", 0.5},
        {"textured view", "0.2963", 0.2963},
        {"seventy zoom-ins", "790", 790.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> l = good;
        l[10] = std::string(c.zoom) + " 0.5 -0.25";
        const fs::path p = dir / "zoom.qxs";
        WriteBytes(p, JoinCrLf(l, l.size()));
        Zoom = 3.0;
        ASSERT_TRUE(ReadProjectFile(p.string()));
        EXPECT_EQ(Zoom, c.expected);
        EXPECT_EQ(XPan, 0.5);
        EXPECT_EQ(YPan, -0.25);
    }
}

// A file of nothing but line ends is not split into millions of line objects: the reading
// costs a small multiple of the file's size (it took about forty times as much).
TEST_F(ProjectFileTest, FileOfLineEndsIsReadWithinASmallMultipleOfItsSize) {
    const size_t size = 16u * 1024u * 1024u;  // the largest file the reader takes
    const fs::path p = dir / "ends.qxs";
    WriteBytes(p, std::string(size, '\n'));
    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    EXPECT_FALSE(ReadProjectFile(p.string()));
    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("line 1:"), std::string::npos) << notices[0];
    // ru_maxrss is the process's peak resident size in KiB; each test runs in its own process.
    const long grownBytes = (after.ru_maxrss - before.ru_maxrss) * 1024L;
    EXPECT_LT(grownBytes, static_cast<long>(8 * size));
}

TEST_F(ProjectFileTest, CountOf999IsNone) {
    const std::vector<std::string> good = Lines(ReadBytes(Fixture("small_wall.qxs")));
    std::vector<std::string> l = good;
    l[1].replace(l[1].find(" 1 2 ") + 3, 1, "999");
    l.erase(l.begin() + 2, l.begin() + 4);  // no layer lines follow a "none"
    WriteBytes(dir / "none.qxs", JoinCrLf(l, l.size()));
    ASSERT_TRUE(ReadProjectFile((dir / "none.qxs").string()));
    EXPECT_EQ(WallData.GabionLayerCount, 0);
    EXPECT_EQ(BackfillData.BackfillLayerCount, 1);
}

TEST_F(ProjectFileTest, MissingFileIsReportedAndChangesNothing) {
    ProjectName = "kept";
    WallData.baseWidth = 2.0;
    EXPECT_FALSE(ReadProjectFile((dir / "nothere.qxs").string()));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "File nothere.qxs not found");
    EXPECT_EQ(ProjectName, "kept");
    EXPECT_EQ(WallData.baseWidth, 2.0);
    EXPECT_FALSE(FileCanOpen(""));
    EXPECT_FALSE(FileCanOpen(dir.string()));  // a folder is not a file
    EXPECT_TRUE(FileCanOpen(Fixture("small_wall.qxs")));
}

// ---- Values checked on the way in -------------------------------------------------------------

TEST_F(ProjectFileTest, LoadClassesAndStandardIndicesOutsideTheirRanges) {
    std::vector<std::string> l = Lines(ReadBytes(Fixture("small_wall.qxs")));
    l[36] = "0";   // load class 0 -> standard 3
    l[37] = "5";   // 5 -> standard 4
    l[38] = "2";
    l[43] = "True";
    l.insert(l.begin() + 44, {"-3", "1"});  // standard index -3 selects the first item
    WriteBytes(dir / "codes.qxs", JoinCrLf(l, l.size()));
    ASSERT_TRUE(ReadProjectFile((dir / "codes.qxs").string()));
    EXPECT_EQ(LoadClassCodes, (std::array<int, 7>{3, 3, 2, 4, 4, 4, 4}));  // 0 and 5: the standard 3, 3
    EXPECT_TRUE(StandardSelection.selected);
    EXPECT_EQ(StandardSelection.standardIndex, 0);
    EXPECT_EQ(StandardSelection.designIndex, 1);
    EXPECT_TRUE(NormativeSelected);
    EXPECT_TRUE(SeismicFlag);  // kh 0.1 in the file
    EXPECT_EQ(StrongFaceSetup.productIndex, -1);
}

TEST_F(ProjectFileTest, UnselectedStandardRestoresStandardLoadClassesAndUnitFactors) {
    std::vector<std::string> l = Lines(ReadBytes(Fixture("small_wall.qxs")));
    l[36] = "1";
    WriteBytes(dir / "off.qxs", JoinCrLf(l, l.size()));
    PartialFactors.gamaphi = 1.25;
    NormativeSelected = true;
    ASSERT_TRUE(ReadProjectFile((dir / "off.qxs").string()));
    EXPECT_FALSE(NormativeSelected);
    EXPECT_EQ(LoadClassCodes, StandardLoadClassCodes);
    EXPECT_EQ(PartialFactors.gamaphi, 1.0);
}

TEST_F(ProjectFileTest, ReadingDiscardsTheResultsOfThePreviousProject) {
    ResultsValid = true;
    ResultRecords[0].computed[1] = true;
    OverallSearchData.circleCount = 12;
    ASSERT_TRUE(ReadProjectFile(Fixture("small_wall.qxs")));
    EXPECT_FALSE(ResultsValid);
    EXPECT_FALSE(ResultRecords[0].computed[1]);
    EXPECT_EQ(OverallSearchData.circleCount, 0);
}

TEST_F(ProjectFileTest, StrengthFromAnOlderFileSurvivesASave) {
    // The older file stored 4.7 tf/m itself; mesh 9 of the table has 4.3. Saving must not turn
    // the wall's strength into the table's.
    UseSystem(UnitSI);
    ASSERT_TRUE(ReadProjectFile(Fixture("older_mesh_strength.qxs")));
    const fs::path p = Save("kept.qxs");
    EXPECT_NE(ReadBytes(p).find(" 4.70000000000000E+0000 "), std::string::npos);
    UseSystem(UnitSI);
    ASSERT_TRUE(ReadProjectFile(p.string()));
    EXPECT_NEAR(WallData.meshStrength, 4.7 * 9.807, 1e-9);

    // A mesh index outside the table (a mesh list may name one) keeps its strength too.
    UseSystem(UnitTechnical);
    WallData.meshIndex = 30;
    WallData.meshStrength = 3.9;
    const fs::path q = Save("odd.qxs");
    UseSystem(UnitTechnical);
    ASSERT_TRUE(ReadProjectFile(q.string()));
    EXPECT_DOUBLE_EQ(WallData.meshStrength, 3.9);
    EXPECT_EQ(WallData.meshIndex, 9);  // the default
}

// ---- Texts ------------------------------------------------------------------------------------

TEST_F(ProjectFileTest, MemoWithLineBreaksComesBackWholeAndLaterLinesStayInPlace) {
    FillEverything();
    ProjectInfo[InfoField::Description] = "First line\r\nSecond line\nThird \\n literal";
    ProjectInfo[InfoField::Comments] = "\x1B" "starts with the escape";
    ProjectInfo[InfoField::Company] = "Company after the memos";
    const std::string bytes = FormatProjectFile();
    const std::vector<std::string> lines = Lines(bytes);
    const std::vector<std::string> plain = [] {
        ProjectInfo[InfoField::Description] = "x";
        ProjectInfo[InfoField::Comments] = "y";
        return Lines(FormatProjectFile());
    }();
    EXPECT_EQ(lines.size(), plain.size());  // one line per text, breaks or not
    WriteBytes(dir / "memo.qxs", bytes);
    UseSystem(UnitTechnical);
    ASSERT_TRUE(ReadProjectFile((dir / "memo.qxs").string()));
    EXPECT_EQ(ProjectInfo[InfoField::Description], "First line\r\nSecond line\nThird \\n literal");
    EXPECT_EQ(ProjectInfo[InfoField::Comments], "\x1B" "starts with the escape");
    EXPECT_EQ(ProjectInfo[InfoField::Company], "Company after the memos");
    EXPECT_EQ(StrongFaceSetup.productIndex, 5);
}

TEST_F(ProjectFileTest, EscapeLeavesOrdinaryTextsAlone) {
    for (const char* t : {"", "plain", "back\\slash", " leading blank", "ø Müller €"})
        EXPECT_EQ(EscapeTextLine(t), t);
    EXPECT_EQ(EscapeTextLine("a\nb"), "\x1B" "a\\nb");
    EXPECT_EQ(UnescapeTextLine("\x1B" "a\\r\\nb\\\\c\\q"), "a\r\nb\\c\\q");
}

TEST_F(ProjectFileTest, TextsInTheEightBitCodePageAreWrittenAsWindows1252) {
    ProjectName = "M\xC3\xBCller \xE2\x82\xAC";  // Müller €
    const std::string bytes = FormatProjectFile();
    EXPECT_NE(bytes.find("M\xFCller \x80"), std::string::npos);
    WriteBytes(dir / "cp.qxs", bytes);
    ProjectName.clear();
    ASSERT_TRUE(ReadProjectFile((dir / "cp.qxs").string()));
    EXPECT_EQ(ProjectName, "M\xC3\xBCller \xE2\x82\xAC");
}

TEST_F(ProjectFileTest, EightBitTextsThatWouldReadAsUtf8AreWrittenAsUtf8) {
    // "Ã©" and "â€™" fit the 8-bit code page, but their bytes there (C3 A9; E2 80 99) are also
    // valid UTF-8 for "é" and "’": written that way they would come back as other texts.
    struct Case { const char* name; std::string text; };
    const Case cases[] = {
        {"two characters that look like one", "Ã©"},
        {"three that look like one", "â€™"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSystem(UnitTechnical);
        ProjectName = c.text;
        WriteBytes(dir / "look.qxs", FormatProjectFile());
        UseSystem(UnitTechnical);
        ASSERT_TRUE(ReadProjectFile((dir / "look.qxs").string()));
        EXPECT_EQ(ProjectName, c.text);
    }
    // A text whose 8-bit bytes are not UTF-8 keeps the 8-bit file.
    UseSystem(UnitTechnical);
    ProjectName = "Ã© and é";
    EXPECT_NE(FormatProjectFile().find("\xC3\xA9 and \xE9"), std::string::npos);
}

TEST_F(ProjectFileTest, TextsBeyondTheCodePageAreWrittenAsUtf8) {
    const std::string russian = "\xD0\xA1\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0";  // Стена
    const std::string turkish = "Duvar y\xC3\xBCkseklik \xC4\x9F";          // ğ is not in 1252
    ProjectName = russian;
    ProjectInfo[InfoField::City] = turkish;
    ProjectInfo[InfoField::Country] = "M\xC3\xBCller";
    const std::string bytes = FormatProjectFile();
    EXPECT_NE(bytes.find(russian), std::string::npos);
    WriteBytes(dir / "utf8.qxs", bytes);
    UseSystem(UnitTechnical);
    ASSERT_TRUE(ReadProjectFile((dir / "utf8.qxs").string()));
    EXPECT_EQ(ProjectName, russian);
    EXPECT_EQ(ProjectInfo[InfoField::City], turkish);
    EXPECT_EQ(ProjectInfo[InfoField::Country], "M\xC3\xBCller");
}

// ---- Writing ----------------------------------------------------------------------------------

TEST_F(ProjectFileTest, OverwriteQuestion) {
    const fs::path p = dir / "wall.qxs";
    WriteBytes(p, "old");
    struct Case { const char* name; int cancelledIn; MessageAnswer answer; bool asks;
                  bool written; int cancelledOut; };
    const Case cases[] = {
        {"No keeps the file", 0, MessageAnswer::No, true, false, 1},
        {"Yes replaces it", 0, MessageAnswer::Yes, true, true, 0},
        {"already confirmed", 1, MessageAnswer::No, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(p, "old");
        questions.clear();
        answer = c.answer;
        int cancelled = c.cancelledIn;
        EXPECT_EQ(WriteProjectFile(p.string(), cancelled), c.written);
        EXPECT_EQ(cancelled, c.cancelledOut);
        EXPECT_EQ(questions.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(questions[0], "Overwrite file wall.qxs?");
        }
        EXPECT_EQ(ReadBytes(p) == "old", !c.written);
    }
    // A new file is written without a question.
    questions.clear();
    int cancelled = 0;
    EXPECT_TRUE(WriteProjectFile((dir / "new.qxs").string(), cancelled));
    EXPECT_TRUE(questions.empty());
}

TEST_F(ProjectFileTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
    // The target is a folder: the rename over it fails after the temporary file was written.
    const fs::path target = dir / "taken.qxs";
    fs::create_directories(target / "inside");
    int cancelled = 1;
    EXPECT_FALSE(WriteProjectFile(target.string(), cancelled));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("taken.qxs"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    size_t entries = 0;
    for (const auto& e : fs::directory_iterator(dir)) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1u);  // only the folder itself

    // A folder that does not exist.
    notices.clear();
    EXPECT_FALSE(WriteProjectFile((dir / "no" / "such" / "w.qxs").string(), cancelled));
    EXPECT_EQ(notices.size(), 1u);
}

// A write-protected project file (mode 444 in a writable folder) is refused with the system's
// reason, as the other writers refuse it, and stays as it was, mode included. The refusal rests
// on the mode's write bits, so it holds also for root, whom the system would let write.
TEST_F(ProjectFileTest, SaveRefusesAWriteProtectedFileAndKeepsIt) {
    fs::create_directories(dir / "real");
    struct Case {
        const char* name;
        const char* saved;   // the name the save is given
        const char* target;  // the protected file behind it
        int cancelled;       // 1: Save, 0: Save As (asks first)
    };
    const Case cases[] = {
        {"Save", "a.qxs", "a.qxs", 1},
        {"Save As answered Yes", "b.qxs", "b.qxs", 0},
        {"Save through a link", "c.qxs", "real/c.qxs", 1},
    };
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        WriteBytes(dir / c.target, "old");
        if (std::string(c.saved) != c.target) fs::create_symlink(c.target, dir / c.saved);
        fs::permissions(dir / c.target, readOnly, fs::perm_options::replace);
        int cancelled = c.cancelled;
        EXPECT_FALSE(WriteProjectFile((dir / c.saved).string(), cancelled));
        EXPECT_EQ(notices, std::vector<std::string>{std::string("File ") + c.saved +
                                                    " could not be saved (Permission denied); the "
                                                    "file on disk was not changed."});
        EXPECT_EQ(ReadBytes(dir / c.target), "old");
        EXPECT_EQ(fs::status(dir / c.target).permissions() & fs::perms::all, readOnly);
    }
    size_t leftovers = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos) ++leftovers;
    EXPECT_EQ(leftovers, 0u);
}

// The temporary file is created exclusively: a file that already has its name is someone
// else's and stays as it was (the save used to remove it and fail).
TEST_F(ProjectFileTest, SaveLeavesAFileWithTheTemporaryNameAlone) {
    const fs::path target = dir / "w.qxs";
    const fs::path other = dir / (".w.qxs.tmp" + std::to_string(::getpid()));
    WriteBytes(other, "someone else's file");
    int cancelled = 1;
    ASSERT_TRUE(WriteProjectFile(target.string(), cancelled));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(ReadBytes(other), "someone else's file");
    EXPECT_EQ(ReadBytes(target), FormatProjectFile());
    size_t entries = 0;
    for (const auto& e : fs::directory_iterator(dir)) { (void)e; ++entries; }
    EXPECT_EQ(entries, 2u);  // no temporary file of the save is left
}

// Saving through a symbolic link writes the file it names and keeps the link, also when that
// file does not exist yet (the link used to be replaced by a plain file) and through a chain.
TEST_F(ProjectFileTest, SaveThroughASymbolicLinkWritesItsTarget) {
    fs::create_directories(dir / "real");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link name -> what it names
        const char* saved;
        bool targetExists;
    };
    const Case cases[] = {
        {"link to an existing file", {{"a.qxs", "real/a.qxs"}}, "real/a.qxs", true},
        {"link to a file not yet written", {{"b.qxs", "real/b.qxs"}}, "real/b.qxs", false},
        {"absolute link", {{"c.qxs", (dir / "real/c.qxs").string()}}, "real/c.qxs", false},
        {"chain of links", {{"d.qxs", "e.qxs"}, {"e.qxs", "real/d.qxs"}}, "real/d.qxs", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        for (const auto& [link, to] : c.links) fs::create_symlink(to, dir / link);
        if (c.targetExists) WriteBytes(dir / c.saved, "old");
        int cancelled = 1;
        ASSERT_TRUE(WriteProjectFile((dir / c.links[0].first).string(), cancelled));
        for (const auto& [link, to] : c.links) EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
        EXPECT_EQ(ReadBytes(dir / c.saved), FormatProjectFile());
        EXPECT_TRUE(notices.empty());
    }
    size_t leftovers = 0;
    for (const auto& e : fs::directory_iterator(dir / "real"))
        if (e.path().filename().string().find(".tmp") != std::string::npos) ++leftovers;
    EXPECT_EQ(leftovers, 0u);
}

TEST_F(ProjectFileTest, SaveReplacesTheFileAndSetsTheFactors) {
    UseSystem(UnitImperial);
    WallData.baseWidth = 9.8424;
    const fs::path p = dir / "w.qxs";
    WriteBytes(p, "old contents");
    CurrentLengthFactor = 0.0;
    int cancelled = 1;
    ASSERT_TRUE(WriteProjectFile(p.string(), cancelled));
    EXPECT_EQ(CurrentLengthFactor, 3.2808);
    EXPECT_EQ(CurrentStressFactor, 204.82);
    EXPECT_EQ(ReadBytes(p), FormatProjectFile());
}

// ---- Open where the stored standard cannot apply -------------------------------------------

// A project saved with a standard selected and load classes 1,2,1,2,1,2,1, opened where that
// selection cannot apply: what the program shows after the read is what a save writes and a
// later read shows.
TEST_F(ProjectFileTest, AStandardThatCannotApplyReopensAsShownAfterASave) {
    using testing_support::DesignElement;
    using testing_support::StandardWith;
    struct Case {
        const char* name;
        std::vector<StandardElement> here;  // the standards where the file is opened
    };
    const Case cases[] = {
        {"no standards document", {}},
        {"the standard switched off",
         {StandardWith("S0", "Standard 0", "False", {DesignElement("D0", "Design 0", "True")})}},
        {"no approach for the seismic case",
         {StandardWith("S0", "Standard 0", "True", {DesignElement("D0", "Design 0", "False")})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSystem(UnitTechnical);
        FillEverything();
        LoadsData.kh = 0.1;  // a seismic case
        InstallStandardsDatabase(testing_support::CountedStandards(3));
        testing_support::ResetNormativeLists();
        StandardSelection = StandardSelectionRecord{true, 0, 1};
        ApplyStandardSelection();
        ASSERT_TRUE(NormativeSelected);
        LoadClassCodes = {1, 2, 1, 2, 1, 2, 1};
        const fs::path first = Save("with_standard.qxs");

        InstallStandardsDatabase(c.here);
        testing_support::ResetNormativeLists();
        notices.clear();
        ASSERT_TRUE(ReadProjectFile(first.string()));
        EXPECT_EQ(notices.size(), 1u);  // why the standard went
        const std::array<int, 7> shown = LoadClassCodes;
        EXPECT_FALSE(NormativeSelected);
        const fs::path second = Save("reopened.qxs");
        ASSERT_TRUE(ReadProjectFile(second.string()));
        EXPECT_EQ(LoadClassCodes, shown);
        EXPECT_FALSE(NormativeSelected);
        EXPECT_FALSE(StandardSelection.selected);
        // And the file the save wrote is what a read of it writes again.
        EXPECT_EQ(ReadBytes(second), FormatProjectFile());
    }
}

// ---- Messages that name the real cause ------------------------------------------------------

TEST_F(ProjectFileTest, MessagesNameTheRealCause) {
    // A count of 999 or more stands for none: layer lines after it are no backfill line.
    {
        WallData.GabionLayerCount = 2;
        const fs::path p = Save("counted.qxs");
        std::vector<std::string> lines = Lines(ReadBytes(p));
        const std::string count = " 2 ";
        const size_t at = lines[1].find(count, 5 * 23);
        ASSERT_NE(at, std::string::npos) << lines[1];
        lines[1].replace(at, count.size(), " 999 ");
        WriteBytes(p, JoinCrLf(lines, lines.size()));
        notices.clear();
        EXPECT_FALSE(ReadProjectFile(p.string()));
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0],
                  "File counted.qxs, line 2: the gabion layer count 999 stands for none, yet line 3 is not the "
                  "backfill line (the line ends before the backfill unit weight). The project was not opened.");
    }
    // A project file far beyond the cap names it.
    {
        const fs::path big = dir / "big.qxs";
        {
            std::ofstream out(big, std::ios::binary);
            out.seekp(50LL * 1024 * 1024 - 1);
            out.put('\n');
        }
        notices.clear();
        EXPECT_FALSE(ReadProjectFile(big.string()));
        EXPECT_EQ(notices, std::vector<std::string>{
                               "File big.qxs is larger than 16 MB, far larger than any project file, and was not opened."});
    }
    // A link into a folder that does not exist: its target and the system's reason.
    {
        const fs::path link = dir / "link.qxs";
        const fs::path target = dir / "gone" / "wall.qxs";
        fs::create_symlink(target, link);
        notices.clear();
        int cancelled = 1;
        EXPECT_FALSE(WriteProjectFile(link.string(), cancelled));
        EXPECT_EQ(notices, std::vector<std::string>{"File link.qxs could not be saved (it is a link to " +
                                                    target.string() + ", and no file can be created in " +
                                                    (dir / "gone").string() + ": No such file or directory)."});
    }
}

// A full disk: a small file system of its own, mounted in a child process with a mount
// namespace of its own, so nothing outside the test sees it.
TEST_F(ProjectFileTest, AFullDiskIsSaidAsSuch) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const fs::path mount = dir / "small";
    fs::create_directories(mount);
    FillEverything();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        std::string out = "-";
        if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=4k") == 0) {
            HostHooks hooks;
            hooks.notify = [&out](const std::string& t, MessageIcon) { out = t; };
            SetHostHooks(hooks);
            ProjectInfo.text[8] = std::string(64 * 1024, 'x');  // more than the file system holds
            int cancelled = 1;
            WriteProjectFile((mount / "w.qxs").string(), cancelled);
        }
        (void)!::write(fds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (message == "-") GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(message, "File w.qxs could not be saved (it could not be written completely: No space left on device).");
}

// A save the system killed left its temporary file; the next save of the project removes such
// leftovers of processes that no longer run, and nothing else.
TEST_F(ProjectFileTest, ASaveRemovesTheTemporaryFilesOfStoppedSaves) {
    // A process that has ended: its id is free (until reused, which a test cannot wait for).
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const pid_t running = ::getppid();
    const std::string dead = std::to_string(gone);
    struct Entry {
        const char* what;
        std::string name;
        bool removed;
    };
    const Entry entries[] = {
        {"left by a stopped save", ".w.qxs.tmp" + dead, true},
        {"of a running process", ".w.qxs.tmp" + std::to_string(running), false},
        {"of this process", ".w.qxs.tmp" + std::to_string(::getpid()), false},
        {"of another project", ".v.qxs.tmp" + dead, false},
        {"more after the number", ".w.qxs.tmp" + dead + ".bak", false},
        {"not a number", ".w.qxs.tmpabc", false},
        {"a leading zero", ".w.qxs.tmp0" + dead, false},
    };
    for (const Entry& e : entries) WriteBytes(dir / e.name, "left over");
    // A link of the pattern is never followed nor removed; nor is a folder.
    WriteBytes(dir / "precious", "precious");
    const std::string otherDead = std::to_string(gone + 1 == running ? gone + 2 : gone + 1);
    fs::create_symlink(dir / "precious", dir / (".w.qxs.tmp" + otherDead));
    fs::create_directories(dir / (".w.qxs.tmp" + std::to_string(gone + 3)) / "inside");
    // A save that is running holds its lock: on another machine sharing the folder its process
    // id means nothing here.
    const fs::path writing = dir / (".w.qxs.tmp" + std::to_string(gone + 4));
    WriteBytes(writing, "being written");
    const int held = ::open(writing.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    int cancelled = 1;
    ASSERT_TRUE(WriteProjectFile((dir / "w.qxs").string(), cancelled));
    EXPECT_TRUE(notices.empty());
    for (const Entry& e : entries) EXPECT_EQ(fs::exists(dir / e.name), !e.removed) << e.what;
    EXPECT_TRUE(fs::is_symlink(dir / (".w.qxs.tmp" + otherDead)));
    EXPECT_EQ(ReadBytes(dir / "precious"), "precious");
    EXPECT_TRUE(fs::is_directory(dir / (".w.qxs.tmp" + std::to_string(gone + 3)) / "inside"));
    EXPECT_EQ(ReadBytes(writing), "being written");
    ::close(held);
    EXPECT_EQ(ReadBytes(dir / "w.qxs"), FormatProjectFile());
}
