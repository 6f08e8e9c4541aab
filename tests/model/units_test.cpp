/*
 * Checks that switching the unit system rescales the global project model by fixed factors and
 * leaves alone what has no unit to convert. The fixture puts the globals back to a fresh project
 * in technical units; a test then writes values straight into the records, calls SwitchUnitSystem
 * and reads the same fields again. A switch converts from the system in force, so cases that need
 * technical units again call SetUp in between. The last test walks a hand-kept table of pointers
 * to the model's reals, each with its kind, and checks every entry against the factor of that
 * kind.
 */
#include "model/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/project.h"
#include "model/results.h"
#include "tests/support/template_projects.h"

using namespace quarn;

namespace {

class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        quarn::testing_support::FreshProject();
        // The critical circle is a global of its own, cleared here so that a circle left by one
        // test is not converted in the next.
        CriticalCircle = Circle{};
    }
};

}  // namespace

// The system is derived from the water unit weight alone, with a tolerance of 1e-5 around the SI
// and imperial values. Technical is the fallback: 5.0 matches neither and gives technical, and so
// does 9.80702, which misses SI by 2e-5.
TEST_F(UnitsTest, RecognisesTheSystemFromTheWaterUnitWeight) {
    struct Case { const char* name; double water; int system; };
    const Case cases[] = {
        {"SI exactly", 9.807, UnitSI},
        {"SI within 1e-5", 9.807 + 0.9e-5, UnitSI},
        {"SI just outside", 9.807 + 2e-5, UnitTechnical},
        {"technical", 1.0, UnitTechnical},
        {"imperial", 62.43, UnitImperial},
        {"imperial within 1e-5", 62.43 - 0.9e-5, UnitImperial},
        {"anything else", 5.0, UnitTechnical},
    };
    for (const Case& c : cases) {
        WaterUnitWeight = c.water;
        EXPECT_EQ(ActiveUnitSystem(), c.system) << c.name;
    }
}

TEST_F(UnitsTest, ReverseFactorsAreTheStoredReciprocals) {
    // The stored decimals, digit for digit, not computed 1/x.
    EXPECT_EQ(SystemToTechnical(UnitSI).force, 0.10196798205363516);
    // Force and stress share one SI factor because the system keeps the metre; in imperial they
    // differ, as the area is then in square feet.
    EXPECT_EQ(SystemToTechnical(UnitSI).stress, 0.10196798205363516);
    EXPECT_EQ(SystemToTechnical(UnitImperial).length, 0.30480370641307);
    EXPECT_EQ(SystemToTechnical(UnitImperial).force, 0.0014881395279621418);
    EXPECT_EQ(SystemToTechnical(UnitImperial).stress, 0.004882335709403379);
    EXPECT_EQ(TechnicalToSystem(UnitImperial).length, 3.2808);
    EXPECT_EQ(TechnicalToSystem(UnitImperial).force, 671.98);
    EXPECT_EQ(TechnicalToSystem(UnitImperial).stress, 204.82);
    EXPECT_EQ(TechnicalToSystem(UnitSI).force, 9.807);
}

TEST_F(UnitsTest, BaseWidthOfThreeMetresBecomesFeetAndBack) {
    SwitchUnitSystem(UnitSI);
    WallData.baseWidth = 3.0;
    SwitchUnitSystem(UnitImperial);
    EXPECT_NEAR(WallData.baseWidth, 9.8424, 1e-12);  // 3 x 3.2808
    SwitchUnitSystem(UnitSI);
    // The way back multiplies by a rounded decimal, not by an exact inverse, so the tolerance is
    // wider than for the single conversion above.
    EXPECT_NEAR(WallData.baseWidth, 3.0, 1e-9);       // 9.8424 x 0.30480370641307
}

TEST_F(UnitsTest, CohesionOfTwoTonnesPerSquareMetreInEachSystem) {
    struct Case { const char* name; int system; double expected; const char* unit; };
    const Case cases[] = {
        {"SI", UnitSI, 19.614, "kN/m\xC2\xB2"},          // 2 x 9.807
        {"imperial", UnitImperial, 409.64, "lb/ft\xC2\xB2"},  // 2 x 204.82
        {"technical", UnitTechnical, 2.0, "tf/m\xC2\xB2"},
    };
    for (const Case& c : cases) {
        // Without a fresh project the second case would write 2.0 into a model already in SI, and
        // the switch would give about 41.77 (2 x 0.10197 x 204.82) instead of 409.64.
        SetUp();
        BackfillData.cohesion = 2.0;
        SwitchUnitSystem(c.system);
        EXPECT_NEAR(BackfillData.cohesion, c.expected, 1e-9) << c.name;
        EXPECT_EQ(UnitNames[3], c.unit) << c.name;
        EXPECT_EQ(UnitSystem, c.system) << c.name;
    }
}

TEST_F(UnitsTest, MeshTableFollowsTheActiveSystem) {
    SwitchUnitSystem(UnitSI);
    EXPECT_NEAR(MeshTable[1].strength, 34.3245, 1e-9);  // 3.5 x 9.807
    EXPECT_NEAR(MeshTable[21].strength, 4.3 * 9.807, 1e-9);
    SwitchUnitSystem(UnitTechnical);
    EXPECT_NEAR(MeshTable[1].strength, 3.5, 1e-12);
}

// The limit applies to the converted number, not to the one entered: 200 is far below 99999 and is
// emptied only because its imperial value is above it. In tf/m the border lies near 148.8.
TEST_F(UnitsTest, MeshStrengthOf99999OrMoreBecomesEmpty) {
    WallData.meshStrength = 200.0;  // tf/m: 200 x 671.98 = 134396 lb/ft
    SwitchUnitSystem(UnitImperial);
    EXPECT_EQ(WallData.meshStrength, EmptyValue);
    // Brings back technical units, since the switch above has left the project in imperial.
    SetUp();
    WallData.meshStrength = 100.0;  // 67198 lb/ft stays
    SwitchUnitSystem(UnitImperial);
    EXPECT_NEAR(WallData.meshStrength, 67198.0, 1e-8);
}

TEST_F(UnitsTest, EmptyStaysEmptyThroughEverySwitch) {
    // One item in each list, because the counts decide which items a switch visits; with a count
    // of zero the list fields checked below would be skipped and prove nothing.
    WallData.GabionLayerCount = 1;
    BackfillData.BackfillLayerCount = 1;
    FoundationData.FoundationLayerCount = 1;
    LoadsData.LineLoadCount = 1;
    // The imperial steps matter most for lengths: the SI length factor is 1, so an empty length
    // multiplied by mistake would go unnoticed there, while 3.2808 changes it.
    for (int system : {UnitSI, UnitImperial, UnitTechnical, UnitImperial, UnitSI}) {
        SwitchUnitSystem(system);
        for (double v : {WallData.baseWidth, WallData.rockfillUnitWeight,
                         WallData.GabionLayers[1].width, BackfillData.cohesion,
                         BackfillData.SoilLayer[1].unitWeight, WaterData.initialHeight,
                         FoundationData.maxPressure, FoundationData.FoundationLayer[1].depth,
                         LoadsData.wallLineLoad, LoadsData.LineLoad[1].distance,
                         OverallSearchData.leftOffset, OverallSearchData.maxDepth}) {
            EXPECT_EQ(v, EmptyValue) << system;
        }
    }
}

// Four different values, so that an input written into its neighbour's field would also be
// noticed.
TEST_F(UnitsTest, SearchInputsAlwaysFollowTheSwitch) {
    // Before any search (no circles counted) the four inputs are still the user's lengths.
    OverallSearchData.leftOffset = 3.0;
    OverallSearchData.depthOffset = 2.0;
    OverallSearchData.rightOffset = 5.0;
    OverallSearchData.maxDepth = 4.0;
    OverallSearchData.circleCount = 0;
    SwitchUnitSystem(UnitImperial);
    EXPECT_NEAR(OverallSearchData.leftOffset, 3.0 * 3.2808, 1e-12);
    EXPECT_NEAR(OverallSearchData.depthOffset, 2.0 * 3.2808, 1e-12);
    EXPECT_NEAR(OverallSearchData.rightOffset, 5.0 * 3.2808, 1e-12);
    EXPECT_NEAR(OverallSearchData.maxDepth, 4.0 * 3.2808, 1e-12);
}

// The circle count decides whether the search outputs and the critical circle hold lengths at all.
// At zero they stay as they are; above zero they are converted together.
TEST_F(UnitsTest, SearchOutputsAndCriticalCircleFollowOnlyAfterASearch) {
    OverallSearchData.found = {1, 2, 3, 4, 5, 6};
    CriticalCircle = {1.0, 2.0, 10.0};
    SwitchUnitSystem(UnitImperial);  // no circles counted: outputs untouched
    EXPECT_EQ(OverallSearchData.found[0], 1.0);
    EXPECT_EQ(CriticalCircle.radius, 10.0);

    SetUp();
    OverallSearchData.found = {1, 2, 3, 4, 5, EmptyValue};
    CriticalCircle = {1.0, 2.0, 10.0};
    OverallSearchData.circleCount = 40;
    SwitchUnitSystem(UnitImperial);
    EXPECT_NEAR(OverallSearchData.found[0], 3.2808, 1e-12);
    // Multiplied without the empty test, as the search leaves them.
    EXPECT_NEAR(OverallSearchData.found[5], EmptyValue * 3.2808, 1e30);
    EXPECT_NEAR(CriticalCircle.radius, 32.808, 1e-12);
    // The count is cleared by the same switch that depends on it, so the outputs have to be
    // converted before the results are discarded; in the other order they would keep their old
    // units.
    EXPECT_EQ(OverallSearchData.circleCount, 0);  // the switch discards the results
}

// The pans are offsets in model lengths, so they must scale with the geometry to keep the view in
// place. Zoom is a ratio and has no unit.
TEST_F(UnitsTest, PansFollowTheLengthFactorAndZoomStays) {
    XPan = 2.0;
    YPan = -1.0;
    Zoom = 1.5;
    SwitchUnitSystem(UnitImperial);
    EXPECT_NEAR(XPan, 6.5616, 1e-12);
    EXPECT_NEAR(YPan, -3.2808, 1e-12);
    EXPECT_EQ(Zoom, 1.5);
}

TEST_F(UnitsTest, AnglesPorositySeismicAndPercentsAreNeverConverted) {
    WallData.batter = 6.0;
    WallData.porosity = 0.3;
    WallData.baseGeoReduction = 20.0;
    BackfillData.friction = 30.0;
    LoadsData.kh = 0.1;
    // Imperial is the telling choice here: none of its factors is 1, so a field converted by
    // mistake would change whatever kind it was taken for.
    SwitchUnitSystem(UnitImperial);
    EXPECT_EQ(WallData.batter, 6.0);
    EXPECT_EQ(WallData.porosity, 0.3);
    EXPECT_EQ(WallData.baseGeoReduction, 20.0);
    EXPECT_EQ(BackfillData.friction, 30.0);
    EXPECT_EQ(LoadsData.kh, 0.1);
}

TEST_F(UnitsTest, EachKindUsesItsFactor) {
    // One value of every converted field, technical -> SI; expected = value x factor.
    WallData.rockfillUnitWeight = 2.6;
    WallData.GabionLayerCount = 1;
    WallData.GabionLayers[1] = {2.0, 1.0, 0.5};
    FoundationData.maxPressure = 30.0;
    FoundationData.FoundationLayerCount = 1;
    FoundationData.FoundationLayer[1] = {2.5, 1.9, 1.0, 28.0};
    LoadsData.wallLineLoad = 3.0;
    LoadsData.horizontalForce = 1.0;
    LoadsData.LineLoadCount = 1;
    LoadsData.LineLoad[1] = {2.0, 1.5};
    WaterData.length2 = 4.0;
    WaterData.reserved = 7.0;
    SwitchUnitSystem(UnitSI);
    EXPECT_NEAR(WallData.rockfillUnitWeight, 2.6 * 9.807, 1e-12);
    EXPECT_NEAR(WallData.GabionLayers[1].offset, 0.5, 1e-15);
    EXPECT_NEAR(FoundationData.maxPressure, 294.21, 1e-9);
    EXPECT_NEAR(FoundationData.FoundationLayer[1].unitWeight, 1.9 * 9.807, 1e-12);
    EXPECT_NEAR(FoundationData.FoundationLayer[1].cohesion, 9.807, 1e-12);
    EXPECT_EQ(FoundationData.FoundationLayer[1].friction, 28.0);
    EXPECT_NEAR(LoadsData.wallLineLoad, 29.421, 1e-12);
    EXPECT_NEAR(LoadsData.horizontalForce, 9.807, 1e-12);
    EXPECT_NEAR(LoadsData.LineLoad[1].value, 19.614, 1e-12);
    EXPECT_EQ(WaterData.reserved, 7.0);
    // A tolerance of zero asks for the exact factor. Both globals keep the factors of the last
    // conversion.
    EXPECT_NEAR(CurrentStressFactor, 9.807, 0);
    EXPECT_NEAR(CurrentLengthFactor, 1.0, 0);
}

// The sign gives the direction: 1 goes from technical units to the active system, -1 from the
// active system back. Setting the water unit weight is enough to make imperial active, without a
// full switch.
TEST_F(UnitsTest, ConvertUnitsStoresTheFactorsOfItsDirection) {
    WaterUnitWeight = WaterUnitWeightImperial;
    ConvertUnits(1);
    EXPECT_EQ(CurrentLengthFactor, 3.2808);
    EXPECT_EQ(CurrentStressFactor, 204.82);
    // The active system must survive the first call, or this one would store the factors of
    // another system.
    ConvertUnits(-1);
    EXPECT_EQ(CurrentLengthFactor, 0.30480370641307);
    EXPECT_EQ(CurrentStressFactor, 0.004882335709403379);
}

TEST_F(UnitsTest, SwitchDiscardsResultsAndIgnoresUnknownSystems) {
    ResultRecords[0].computed[1] = true;
    ResultsValid = true;
    // Computed results are in the units of the old system and are not converted, so the switch has
    // to drop both the per-record flags and the overall one.
    SwitchUnitSystem(UnitSI);
    EXPECT_FALSE(ResultRecords[0].computed[1]);
    EXPECT_FALSE(ResultsValid);
    WallData.baseWidth = 2.0;
    // A number that names no system must change nothing: neither the active system nor any value.
    SwitchUnitSystem(7);
    EXPECT_EQ(UnitSystem, UnitSI);
    EXPECT_EQ(WallData.baseWidth, 2.0);
}

// The texts are asked for by system, without a switch. Index 5 repeats the dimension of index 3
// under another spelling: SI has kPa there against kN/m² at index 3, imperial has Psf against
// lb/ft². The escapes are the UTF-8 bytes of the superscripts.
TEST_F(UnitsTest, UnitTextsPerSystem) {
    const auto si = UnitNamesOf(UnitSI);
    const auto tech = UnitNamesOf(UnitTechnical);
    const auto imp = UnitNamesOf(UnitImperial);
    EXPECT_EQ(si[2], "kN/m");
    EXPECT_EQ(si[5], "kPa");
    EXPECT_EQ(si[6], "kN/m x m");
    EXPECT_EQ(tech[4], "tf/m\xC2\xB3");
    EXPECT_EQ(tech[5], "tf/m\xC2\xB2");
    EXPECT_EQ(tech[6], "tf/m x m");
    EXPECT_EQ(imp[1], "ft");
    EXPECT_EQ(imp[5], "Psf");
    EXPECT_EQ(imp[6], "Pound/ft x ft");
}

namespace {

// The kind of every real of the model, as the records define it: L length, F force per length,
// S stress, UW unit weight, N never converted.
enum class Kind { L, F, S, UW, N };

// Points into the live global rather than holding a copy, so the same entry writes the value
// before a switch and reads the converted one after it.
struct KindField {
    std::string name;
    double* ref;
    Kind kind;
};

// Kept by hand: a new real in the model needs a line here with its kind, or the test below will
// not cover it. Fields that are not converted are listed too, so that a wrong conversion of them
// is also caught.
std::vector<KindField> EveryRealWithItsKind() {
    std::vector<KindField> f;
    auto add = [&f](std::string name, double& v, Kind k) { f.push_back({std::move(name), &v, k}); };
    WallRecord& w = WallData;
    add("wall batter", w.batter, Kind::N);
    add("wall rockfill unit weight", w.rockfillUnitWeight, Kind::UW);
    add("wall porosity", w.porosity, Kind::N);
    add("wall base width", w.baseWidth, Kind::L);
    add("wall base height", w.baseHeight, Kind::L);
    add("wall mesh strength", w.meshStrength, Kind::F);
    add("wall backfill geotextile reduction", w.backfillGeoReduction, Kind::N);
    add("wall base geotextile reduction", w.baseGeoReduction, Kind::N);
    // Runs to the limit, not to the current count, so the caller has to set the counts to their
    // limits before switching; items beyond a count would stay unconverted and fail.
    for (int i = 1; i <= MaxGabionLayers; ++i) {
        const std::string n = "gabion layer " + std::to_string(i) + " ";
        add(n + "width", w.GabionLayers[i].width, Kind::L);
        add(n + "height", w.GabionLayers[i].height, Kind::L);
        add(n + "offset", w.GabionLayers[i].offset, Kind::L);
    }
    BackfillRecord& b = BackfillData;
    add("backfill slope 1", b.slope1, Kind::N);
    add("backfill length 1", b.length1, Kind::L);
    add("backfill slope 2", b.slope2, Kind::N);
    add("backfill unit weight", b.unitWeight, Kind::UW);
    add("backfill friction", b.friction, Kind::N);
    add("backfill cohesion", b.cohesion, Kind::S);
    for (int i = 1; i <= MaxBackfillLayers; ++i) {
        const std::string n = "soil layer " + std::to_string(i) + " ";
        add(n + "initial height", b.SoilLayer[i].initialHeight, Kind::L);
        add(n + "slope", b.SoilLayer[i].slope, Kind::N);
        add(n + "unit weight", b.SoilLayer[i].unitWeight, Kind::UW);
        add(n + "cohesion", b.SoilLayer[i].cohesion, Kind::S);
        add(n + "friction", b.SoilLayer[i].friction, Kind::N);
    }
    WaterRecord& wa = WaterData;
    add("water reserved", wa.reserved, Kind::N);
    add("water initial height", wa.initialHeight, Kind::L);
    add("water slope 1", wa.slope1, Kind::N);
    add("water length 1", wa.length1, Kind::L);
    add("water slope 2", wa.slope2, Kind::N);
    add("water length 2", wa.length2, Kind::L);
    FoundationRecord& fd = FoundationData;
    add("foundation height", fd.height, Kind::L);
    add("foundation length", fd.length, Kind::L);
    add("foundation slope", fd.slope, Kind::N);
    add("foundation unit weight", fd.unitWeight, Kind::UW);
    add("foundation cohesion", fd.cohesion, Kind::S);
    add("foundation friction", fd.friction, Kind::N);
    add("foundation max pressure", fd.maxPressure, Kind::S);
    add("foundation water height", fd.waterHeight, Kind::L);
    for (int i = 1; i <= MaxFoundationLayers; ++i) {
        const std::string n = "foundation layer " + std::to_string(i) + " ";
        add(n + "depth", fd.FoundationLayer[i].depth, Kind::L);
        add(n + "unit weight", fd.FoundationLayer[i].unitWeight, Kind::UW);
        add(n + "cohesion", fd.FoundationLayer[i].cohesion, Kind::S);
        add(n + "friction", fd.FoundationLayer[i].friction, Kind::N);
    }
    LoadsRecord& ld = LoadsData;
    add("load on stretch 1", ld.backfillLoad1, Kind::S);
    add("load on stretch 2", ld.backfillLoad2, Kind::S);
    add("load on the wall", ld.wallLoad, Kind::S);
    add("line load on the wall", ld.wallLineLoad, Kind::F);
    add("line load offset", ld.wallLineOffset, Kind::L);
    add("horizontal force", ld.horizontalForce, Kind::F);
    add("kh", ld.kh, Kind::N);
    add("kv", ld.kv, Kind::N);
    for (int i = 1; i <= MaxLineLoads; ++i) {
        const std::string n = "line load " + std::to_string(i) + " ";
        add(n + "value", ld.LineLoad[i].value, Kind::F);
        add(n + "distance", ld.LineLoad[i].distance, Kind::L);
    }
    OverallSearchRecord& os = OverallSearchData;
    add("search left offset", os.leftOffset, Kind::L);
    add("search depth offset", os.depthOffset, Kind::L);
    add("search right offset", os.rightOffset, Kind::L);
    add("search maximum depth", os.maxDepth, Kind::L);
    // Unlike the layer lists, the outputs are counted from 0.
    for (size_t i = 0; i < os.found.size(); ++i)
        add("search output " + std::to_string(i), os.found[i], Kind::L);
    add("critical circle x", CriticalCircle.x, Kind::L);
    add("critical circle y", CriticalCircle.y, Kind::L);
    add("critical circle radius", CriticalCircle.radius, Kind::L);
    add("x pan", XPan, Kind::L);
    add("y pan", YPan, Kind::L);
    add("zoom", Zoom, Kind::N);
    return f;
}

}  // namespace

TEST_F(UnitsTest, EveryFieldConvertsWithTheFactorOfItsKind) {
    // From technical units: SI multiplies forces, stresses and unit weights by 9.807 and keeps
    // lengths; imperial takes 3.2808 ft/m, 671.98 (lb/ft)/(tf/m), 204.82 (lb/ft²)/(tf/m²) and
    // 62.43 (lb/ft³)/(tf/m³). Every count at its limit, so that every list item is visited.
    struct Case { const char* name; int system; double l, f, s, uw; };
    // Each factor is given on its own because the imperial ones are rounded separately: 671.98 /
    // 3.2808 is about 204.822, not 204.82, so a stress factor worked out from force and length
    // would fail the tolerance below.
    const Case cases[] = {
        {"SI", UnitSI, 1.0, 9.807, 9.807, 9.807},
        {"imperial", UnitImperial, 3.2808, 671.98, 204.82, 62.43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        WallData.GabionLayerCount = MaxGabionLayers;
        BackfillData.BackfillLayerCount = MaxBackfillLayers;
        FoundationData.FoundationLayerCount = MaxFoundationLayers;
        LoadsData.LineLoadCount = MaxLineLoads;
        OverallSearchData.circleCount = 5;  // a search has run: its outputs follow too
        const std::vector<KindField> fields = EveryRealWithItsKind();
        std::vector<double> before;
        // Every field gets its own value, in steps of 0.25 that a double holds exactly, so a value
        // landing in the wrong field shows up. The values need not be plausible, but the mesh
        // strength must stay below its limit: as the sixth entry it gets 1.75, which is 1175.965
        // in imperial.
        double v = 0.5;
        for (const KindField& k : fields) {
            *k.ref = v;
            before.push_back(v);
            v += 0.25;
        }
        SwitchUnitSystem(c.system);
        for (size_t i = 0; i < fields.size(); ++i) {
            const KindField& k = fields[i];
            const double factor = k.kind == Kind::L   ? c.l
                                  : k.kind == Kind::F ? c.f
                                  : k.kind == Kind::S ? c.s
                                  : k.kind == Kind::UW ? c.uw
                                                       : 1.0;
            // The tolerance is relative, because the expected values range from below one to many
            // thousands; it leaves room for a few roundings but not for a factor with fewer
            // digits.
            EXPECT_NEAR(*k.ref, before[i] * factor, std::fabs(before[i] * factor) * 1e-14)
                << k.name;
        }
    }
}
