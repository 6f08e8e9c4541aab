// The analysis drivers: the input check, the rebuild of the section geometry, the listing
// builders and whole listings checked against hand calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "model/analysis_drivers.h"
#include "model/critical_circle.h"
#include "model/input_validation.h"
#include "model/normative_selection.h"
#include "model/partial_factors.h"
#include "model/project.h"
#include "model/result_listings.h"
#include "model/results.h"
#include "model/run_all.h"
#include "model/search_events.h"
#include "model/slip_circle.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/host.h"
#include "tests/support/partial_factor_fixture.h"
#include "tests/support/small_wall.h"
#include "tests/support/template_projects.h"
#include "ui/section/section_drawing.h"

using namespace quarn;
using quarn::testing_support::FreshProject;
using quarn::testing_support::LoadTemplateProject;
using quarn::testing_support::SetSmallHandCheckedWall;
using quarn::testing_support::TemplateNames;
using quarn::testing_support::SameBits;
using quarn::testing_support::TemplateUnderStandard;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Deg = Pi / 180.0;

class AnalysisDriversTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshProject();
        ResultRecords = {};
        LastResultListing = {};
        ChosenStressLayers.clear();
        HostHooks hooks;
        hooks.notify = [this](const std::string& text, MessageIcon icon) {
            notices_.push_back(text);
            icons_.push_back(icon);
        };
        hooks.beep = [this] { ++beeps_; };
        SetHostHooks(std::move(hooks));
        previousRebuild_ = SetGeometryRebuildHook(&BuildAnalysisGeometry);
        // Cancel is pressed at a counted batch of events: let them run after every circle.
        previousInterval_ = SearchEventInterval();
        SetSearchEventInterval(std::chrono::microseconds::zero());
    }
    void TearDown() override {
        SetGeometryRebuildHook(std::move(previousRebuild_));
        SetSearchEventInterval(previousInterval_);
        ResetHostHooks();
        FreshProject();
    }

    std::vector<std::string> notices_;
    std::vector<MessageIcon> icons_;
    int beeps_ = 0;
    GeometryRebuildHook previousRebuild_;
    std::chrono::microseconds previousInterval_{};
};

// ---- The input check -----------------------------------------------------------------------

struct ValidationCase {
    const char* name;
    std::function<void()> change;
    const char* message;  // nullptr: accepted
    std::function<bool()> cleaned;  // what the check must have cleaned (or left alone)
};

TEST_F(AnalysisDriversTest, ValidateInputMessagesAndCleanings) {
    const auto layers = [] {
        BackfillData.BackfillLayerCount = 2;
        BackfillData.SoilLayer[1] = SoilLayer{1.5, 0.0, 1.9, 0.0, 28.0};
        BackfillData.SoilLayer[2] = SoilLayer{0.5, 0.0, 2.0, 0.0, 32.0};
        FoundationData.FoundationLayerCount = 2;
        FoundationData.FoundationLayer[1] = FoundationLayer{1.0, 1.9, 0.0, 30.0};
        FoundationData.FoundationLayer[2] = FoundationLayer{2.0, 2.0, 0.0, 30.0};
    };
    const std::vector<ValidationCase> cases = {
        {"batter 90 becomes 0 silently", [] { WallData.batter = 90.0; }, nullptr,
         [] { return WallData.batter == 0.0; }},
        {"empty batter becomes 0", [] { WallData.batter = EmptyValue; }, nullptr,
         [] { return WallData.batter == 0.0; }},
        {"negative batter", [] { WallData.batter = -1.0; },
         "Wall batter must be greater than or equal to zero", nullptr},
        {"rock fill and porosity cleaned",
         [] { WallData.rockfillUnitWeight = EmptyValue; WallData.porosity = 1.0; }, nullptr,
         [] { return WallData.rockfillUnitWeight == 0.0 && WallData.porosity == 0.0; }},
        {"empty base width", [] { WallData.baseWidth = EmptyValue; }, "Wall base data incomplete", nullptr},
        {"zero base width", [] { WallData.baseWidth = 0.0; }, "Wall base data incomplete", nullptr},
        {"negative base height", [] { WallData.baseHeight = -1.0; }, "Wall base data incomplete", nullptr},
        {"empty layer height", [] { WallData.GabionLayers[1].height = EmptyValue; },
         "Wall layer 2 data incomplete", nullptr},  // gabion layer 1 is the grid's row 2
        {"zero layer width", [] { WallData.GabionLayers[2].width = 0.0; },
         "Wall layer 3 data incomplete", nullptr},
        {"negative layer height", [] { WallData.GabionLayers[2].height = -0.5; },
         "Wall layer 3 data incomplete", nullptr},
        {"empty offset becomes 0", [] { WallData.GabionLayers[2].offset = EmptyValue; }, nullptr,
         [] { return WallData.GabionLayers[2].offset == 0.0; }},
        {"layer 2 offset below layer 1",
         [] { WallData.GabionLayers[1].offset = 0.5; WallData.GabionLayers[2].offset = 0.2; },
         "Wall layer 3 data wrong", nullptr},
        {"layer 1 beyond base width + height/2",
         [] { WallData.GabionLayers[1].width = 3.6; }, "Wall layer 2 data wrong", nullptr},
        {"layer 1 within base width + height/2",
         [] { WallData.GabionLayers[1].width = 3.5; }, nullptr, nullptr},
        {"backfill cleanings",
         [] {
             BackfillData.slope1 = 95.0;
             BackfillData.length1 = EmptyValue;
             BackfillData.friction = EmptyValue;
             BackfillData.cohesion = EmptyValue;
         },
         nullptr,
         [] {
             return BackfillData.slope1 == 0.0 && BackfillData.length1 == 0.0 &&
                    BackfillData.friction == 0.0 && BackfillData.cohesion == 0.0;
         }},
        {"backfill unit weight 0", [] { BackfillData.unitWeight = 0.0; },
         "Backfill specific weight value wrong or not known", nullptr},
        {"repeated backfill heights name the later layer",
         [&] { layers(); BackfillData.SoilLayer[2].initialHeight = 1.5 + 5e-6; },
         "Backf. layer 2: repeated init. height", nullptr},
        {"backfill layer without unit weight",
         [&] { layers(); BackfillData.SoilLayer[1].unitWeight = EmptyValue; },
         "Backfill layer 1 data wrong or not known", nullptr},
        {"backfill layer cleanings",
         [&] {
             layers();
             BackfillData.SoilLayer[1].slope = 90.0;
             BackfillData.SoilLayer[1].cohesion = EmptyValue;
             BackfillData.SoilLayer[2].friction = EmptyValue;
         },
         nullptr,
         [] {
             return BackfillData.SoilLayer[1].slope == 0.0 &&
                    BackfillData.SoilLayer[1].cohesion == 0.0 &&
                    BackfillData.SoilLayer[2].friction == 0.0;
         }},
        {"foundation cleanings",
         [] {
             FoundationData.height = -1.0;
             FoundationData.slope = 100.0;
             FoundationData.cohesion = EmptyValue;
             FoundationData.friction = EmptyValue;
         },
         nullptr,
         [] {
             return FoundationData.height == 0.0 && FoundationData.slope == 0.0 &&
                    FoundationData.cohesion == 0.0 && FoundationData.friction == 0.0;
         }},
        {"foundation unit weight negative", [] { FoundationData.unitWeight = -1.8; },
         "Foundation specific weight value wrong or not known", nullptr},
        {"foundation layer without depth",
         [&] { layers(); FoundationData.FoundationLayer[1].depth = EmptyValue; },
         "Foundation layer 1 depth wrong or not known", nullptr},
        {"foundation layer negative depth",
         [&] { layers(); FoundationData.FoundationLayer[2].depth = -0.1; },
         "Foundation layer 2 depth wrong or not known", nullptr},
        {"repeated foundation depth",
         [&] { layers(); FoundationData.FoundationLayer[2].depth = 1.0; },
         "Found. layer 2: repeated depth", nullptr},
        {"foundation layer unit weight 0",
         [&] { layers(); FoundationData.FoundationLayer[2].unitWeight = 0.0; },
         "Foundation layer 2 data wrong or not known", nullptr},
        {"foundation layer cleanings",
         [&] {
             layers();
             FoundationData.FoundationLayer[1].cohesion = EmptyValue;
             FoundationData.FoundationLayer[2].friction = EmptyValue;
         },
         nullptr,
         [] {
             return FoundationData.FoundationLayer[1].cohesion == 0.0 &&
                    FoundationData.FoundationLayer[2].friction == 0.0;
         }},
    };
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProject();
        SetSmallHandCheckedWall();
        c.change();
        notices_.clear();
        icons_.clear();
        const bool ok = ValidateInput();
        if (c.message == nullptr) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(notices_.empty());
        } else {
            EXPECT_FALSE(ok);
            ASSERT_EQ(notices_.size(), 1u);
            EXPECT_EQ(notices_[0], c.message);
            EXPECT_EQ(icons_[0], MessageIcon::None);
        }
        if (c.cleaned) {
            EXPECT_TRUE(c.cleaned());
        }
    }
}

TEST_F(AnalysisDriversTest, RejectedInputRunsNothing) {
    SetSmallHandCheckedWall();
    WallData.baseHeight = 0.0;
    NullCanvas canvas;
    LastResultListing.caption = "before";
    EXPECT_EQ(AnalyseWall(canvas, 1), AnalysisOutcome::Rejected);
    EXPECT_EQ(LastResultListing.caption, "before");
    EXPECT_FALSE(ResultRecords[0].computed[1]);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], "Wall base data incomplete");
}

TEST_F(AnalysisDriversTest, WithoutRebuildHookTheDriverStops) {
    SetSmallHandCheckedWall();
    SetGeometryRebuildHook({});
    NullCanvas canvas;
    EXPECT_EQ(AnalyseWall(canvas, 1), AnalysisOutcome::Rejected);
    EXPECT_FALSE(ResultRecords[0].computed[1]);
    EXPECT_TRUE(notices_.empty());
}

// ---- The rebuild ----------------------------------------------------------------------------

TEST_F(AnalysisDriversTest, ValidationCleanedBatterIsAnalysedAsRebuilt) {
    // A template without water, drawn with a batter of 95° that validation then sets to 0,
    // must give the sliding factor of the same template drawn at batter 0, bit for bit: the
    // driver rebuilds the geometry after the check.
    bool found = false;
    for (const char* name : TemplateNames) {
        ASSERT_TRUE(LoadTemplateProject(name)) << name;
        if (IsSet(WaterData.initialHeight) || IsSet(FoundationData.waterHeight)) continue;
        found = true;
        SCOPED_TRACE(name);
        NullCanvas canvas;

        WallData.batter = 0.0;
        ASSERT_FALSE(BuildAnalysisGeometry());
        InvalidateResultFlags();
        ASSERT_EQ(AnalyseWall(canvas, 1), AnalysisOutcome::Done);
        const double atZero = WallAnalysisSummary[1];

        ASSERT_TRUE(LoadTemplateProject(name));
        WallData.batter = 95.0;
        ASSERT_FALSE(BuildAnalysisGeometry());  // drawn with the batter as entered
        InvalidateResultFlags();
        ASSERT_EQ(AnalyseWall(canvas, 1), AnalysisOutcome::Done);
        EXPECT_EQ(WallData.batter, 0.0);
        EXPECT_EQ(WallAnalysisSummary[1], atZero);
        break;
    }
    EXPECT_TRUE(found);
}

// ---- The listing builders ------------------------------------------------------------------

bool Has(const ResultListing& l, const std::string& line) {
    for (const std::string& s : l.lines)
        if (s == line) return true;
    return false;
}

bool HasPrefix(const ResultListing& l, const std::string& prefix) {
    for (const std::string& s : l.lines)
        if (s.rfind(prefix, 0) == 0) return true;
    return false;
}

struct FactorCase {
    const char* name;
    int kind;  // 1 sliding, 2 overturning
    double factor;
    std::vector<std::string> present;
    std::vector<std::string> absent;
    int beeps;
};

TEST_F(AnalysisDriversTest, FactorLinesOfTheWallChecks) {
    UnitNames = UnitNamesOf(UnitSI);
    const std::vector<FactorCase> cases = {
        {"sliding empty: not applicable", 1, EmptyValue,
         {"\t\tSLIDING FS = OK*", "*Not Applicable, Active Thrust Force is Too Small"},
         {"WARNING: Minimum recommended FS = 1.3"}, 0},
        {"sliding -0.5: the wall slides", 1, -0.5,
         {"\t\tSLIDING FS = -0.500", "WARNING: Minimum recommended FS = 1.3"},
         {"\t\tSLIDING FS = OK*"}, 1},
        {"sliding 0: no resistance", 1, 0.0,
         {"\t\tSLIDING FS = 0.000", "WARNING: Minimum recommended FS = 1.3"}, {}, 1},
        {"sliding 1.25 warns", 1, 1.25,
         {"\t\tSLIDING FS = 1.250", "WARNING: Minimum recommended FS = 1.3"}, {}, 1},
        {"sliding 1.3 does not", 1, 1.3, {"\t\tSLIDING FS = 1.300"},
         {"WARNING: Minimum recommended FS = 1.3"}, 0},
        {"sliding not a number: a failed computation, not safe", 1, std::nan(""),
         {"\t\tSLIDING FS = NAN", "WARNING: Minimum recommended FS = 1.3"},
         {"\t\tSLIDING FS = OK*"}, 1},
        {"overturning empty", 2, EmptyValue,
         {"\t\tOVERTURNING FS = OK*", "Not Applicable, Active Moment is Negative"}, {}, 0},
        {"overturning 1.49 warns, no blank before the number", 2, 1.49,
         {"\t\tOVERTURNING FS = 1.490", "WARNING: Minimum recommended FS =1.5"}, {}, 1},
        {"overturning -2: the wall overturns", 2, -2.0,
         {"\t\tOVERTURNING FS = -2.000", "WARNING: Minimum recommended FS =1.5"},
         {"\t\tOVERTURNING FS = OK*"}, 1},
        {"overturning 1.5 does not", 2, 1.5, {"\t\tOVERTURNING FS = 1.500"},
         {"WARNING: Minimum recommended FS =1.5"}, 0},
    };
    for (const FactorCase& c : cases) {
        SCOPED_TRACE(c.name);
        beeps_ = 0;
        const ResultListing l = c.kind == 1
                                    ? SlidingListing(ResultRecord{}, ForceRecord{}, 0.0, 0.0, 1.0, c.factor)
                                    : OverturningListing(1.0, 2.0, c.factor);
        for (const std::string& s : c.present) EXPECT_TRUE(Has(l, s)) << s;
        for (const std::string& s : c.absent) EXPECT_FALSE(Has(l, s)) << s;
        EXPECT_EQ(beeps_, c.beeps);
    }
}

TEST_F(AnalysisDriversTest, FoundationPressureLines) {
    UnitNames = UnitNamesOf(UnitSI);
    // No maximum allowable pressure: the computed one is listed.
    ResultListing l = FoundationListing(55.555, 12.0, 1.0, EmptyValue, 321.125);
    EXPECT_EQ(l.caption, "FOUNDATION PRESSURE RESULT");
    EXPECT_TRUE(Has(l, "Left side  = 55.56 kN/m\xC2\xB2"));
    EXPECT_TRUE(Has(l, "Right side = 12.00 kN/m\xC2\xB2"));
    EXPECT_TRUE(Has(l, "Max. Allowable  Pressure = 321.13 kN/m\xC2\xB2"));
    EXPECT_FALSE(Has(l, "Warning: Not all base is used!"));
    // A pressure that does not exist is "N.A." without a unit; the entered maximum wins.
    l = FoundationListing(EmptyValue, 0.0, 0.0, 200.0, 321.0);
    EXPECT_TRUE(Has(l, "Left side  = N.A."));
    EXPECT_TRUE(Has(l, "Warning: Not all base is used!"));
    EXPECT_TRUE(Has(l, "Max. Allowable  Pressure = 200.00 kN/m\xC2\xB2"));
    // A pressure that is not a number is a failure and is shown as one.
    l = FoundationListing(std::nan(""), 0.0, 0.0, 200.0, 321.0);
    EXPECT_TRUE(Has(l, "Left side  = NAN kN/m\xC2\xB2"));
    EXPECT_EQ(beeps_, 0);
}

TEST_F(AnalysisDriversTest, LayerLinesListAMissingStressAsNotApplicable) {
    UnitNames = UnitNamesOf(UnitImperial);
    ResultListing l = InternalStressListing();
    LayerListingValues v;
    v.layer = 3;
    v.height = 6.5;
    v.normalForce = 1000.0;
    v.tangentialForce = 250.0;
    v.moment = 1500.0;
    v.maxNormalStress = EmptyValue;  // the resultant leaves the layer's bottom
    v.allowableNormalStress = 4000.0;
    v.maxShearStress = 125.0;
    v.allowableShearStress = 900.0;
    AppendLayerListing(l, v);
    EXPECT_EQ(l.caption, "INTERNAL STRESS ANALYSIS");
    const std::vector<std::string> expected = {
        "\t\tLayer 3",
        "Height:\t6.50 ft",
        "",
        "Normal force:\t\t1000.00 lb/ft",
        "Tangential force:\t\t250.00 lb/ft",
        "Total moment:\t\t1500.00 lb/ft x ft",
        "",
        "Max. normal stress:\tN.A.",
        "Allowable:\t     \t\t4000.00 lb/ft\xC2\xB2",
        "Max. shear stress:\t125.00 lb/ft\xC2\xB2",
        "Allowable:\t\t\t900.00 lb/ft\xC2\xB2",
        "",
    };
    EXPECT_EQ(l.lines, expected);
}

// ---- A whole sliding listing against the hand calculation ----------------------------------

// The active thrust of the small wall by Coulomb's wedge, found independently of the search:
// a plane from the heel (3, 0) at ρ to the level surface y = 3 cuts off the triangle heel,
// (1, 3), (3 + 3·cot ρ, 3) of area 1.5·(2 + 3·cot ρ)·λ²; with the thrust on the soil along
// (cos d, sin d), d = atan(2/3) + φ, and the base reaction at φ from the plane's normal, the
// force polygon gives E = W / (sin d + cos d·cot(ρ − φ)). The thrust is the largest E.
double CoulombThrust(double gamma, double lambda) {
    const double phi = 30 * Deg;
    const double d = std::atan(2.0 / 3.0) + phi;
    double best = 0.0;
    for (double rho = phi + 1e-4; rho < Pi / 2; rho += 1e-5) {
        const double w = gamma * 1.5 * (2.0 + 3.0 / std::tan(rho)) * lambda * lambda;
        best = std::max(best, w / (std::sin(d) + std::cos(d) / std::tan(rho - phi)));
    }
    return best;
}

struct SystemCase {
    const char* name;
    int system;
    double lambda;  // length factor from technical units
    double gammaW;  // unit weight factor: the water unit weight of the system
};

// The listing's "Tang. Force" and "Available res. force" are the two forces the factor is the
// quotient of: on a battered wall (where the base resultant's own tangential part, the wall
// weight's share along the base and the passive thrust make other numbers) resisting / driving
// gives the listed factor within the rounding of the two-decimal forces (relative error at most
// 0.005 / driving + 0.005 / resisting).
TEST_F(AnalysisDriversTest, SlidingListingForcesDivideToItsFactor) {
    for (const double batter : {0.0, 6.0, 10.0}) {
        SCOPED_TRACE(batter);
        FreshProject();
        SetSmallHandCheckedWall();
        WallData.batter = batter;
        NullCanvas canvas;
        ASSERT_EQ(AnalyseWall(canvas, 1), AnalysisOutcome::Done);
        auto listed = [](const std::string& prefix) {
            for (const std::string& line : LastResultListing.lines)
                if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size()));
            ADD_FAILURE() << "no line " << prefix;
            return 0.0;
        };
        const double driving = listed("Tang. Force = ");
        const double resisting = listed("Available res. force = ");
        const double factor = listed("\t\tSLIDING FS = ");
        ASSERT_GT(driving, 0.0);
        EXPECT_NEAR(resisting / driving, factor, factor * (0.005 / driving + 0.005 / resisting) + 0.0005);
        EXPECT_NEAR(factor, WallAnalysisSummary[1], 0.0005);
    }
}

TEST_F(AnalysisDriversTest, SlidingListingOfTheSmallWallInSiAndImperial) {
    for (const SystemCase& sc : {SystemCase{"SI", UnitSI, 1.0, 9.807},
                                 SystemCase{"imperial", UnitImperial, 3.2808, 62.43}}) {
        SCOPED_TRACE(sc.name);
        FreshProject();
        SetSmallHandCheckedWall();
        SwitchUnitSystem(sc.system);
        beeps_ = 0;
        NullCanvas canvas;
        ASSERT_EQ(AnalyseWall(canvas, 1), AnalysisOutcome::Done);
        const ResultListing& l = LastResultListing;
        const std::string F = " " + UnitNames[2];
        const std::string L = " " + UnitNames[1];
        const double lam = sc.lambda;

        // The searched thrust: Coulomb's within 0.5 %, at α + δ, on the back line.
        const double E = ResultRecords[0].r[1], dE = ResultRecords[0].r[2];
        const double xE = ResultRecords[0].r[3], yE = ResultRecords[0].r[4];
        EXPECT_NEAR(E, CoulombThrust(1.8 * sc.gammaW, lam), 0.005 * E);
        EXPECT_NEAR(dE, std::atan(2.0 / 3.0) + 30 * Deg, 1e-9);
        EXPECT_NEAR(xE, 3.0 * lam - 2.0 / 3.0 * yE, 1e-6 * lam);

        // By hand from E, dE, (xE, yE), no batter, no passive thrust (h = 0):
        //   W = 6·λ²·0.7·2.5·γw (the trapezoid (0,0) (3,0) (1,3) (0,3)), straight down at
        //   x = 13/12·λ; N = W + E·sin dE, T = E·cos dE; Mo = T·yE; Ms = E·sin dE·xE + W·13/12·λ;
        //   the resultant meets the base at (Ms − Mo)/N; R = tan 30°·N (c = 0, no extension);
        //   FS = R / T.
        const double W = 6.0 * lam * lam * 0.7 * 2.5 * sc.gammaW;
        const double N = W + E * std::sin(dE);
        const double Tf = E * std::cos(dE);
        const double Mo = Tf * yE;
        const double Ms = E * std::sin(dE) * xE + W * 13.0 / 12.0 * lam;
        const double R = std::tan(30 * Deg) * N;
        const double fs = R / Tf;
        const std::vector<std::string> expected = {
            "\t\tActive Thrust",
            "Force = " + FixedDecimals(E, 2) + F,
            "Direction = " + FixedDecimals((std::atan(2.0 / 3.0) + 30 * Deg) / Deg, 2) + " deg.",
            "Application point:",
            "X = " + FixedDecimals(xE, 2) + L,
            "Y = " + FixedDecimals(yE, 2) + L,
            "",
            "\t\tPassive Thrust",
            "Force = 0.00" + F,
            "Direction = 0.00 deg.",
            "Application point:",
            "X = 0.00" + L,
            "Y = 0.00" + L,
            "",
            "\t\tWall Loads",
            "Vertical = " + FixedDecimals(W, 2) + F,
            "Horizontal = 0.00" + F,
            "",
            "\t\tForce Under Base",
            "Normal Force = " + FixedDecimals(N, 2) + F,
            "Tang. Force = " + FixedDecimals(Tf, 2) + F,
            "Application point:",
            "X = " + FixedDecimals((Ms - Mo) / N, 2) + L,
            "Y = 0.00" + L,
            "Available res. force = " + FixedDecimals(R, 2) + F,
            "",
            "\t\tSLIDING FS = " + FixedDecimals(fs, 3),
        };
        std::vector<std::string> lines = l.lines;
        const bool warns = fs < 1.3;
        if (warns) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), "WARNING: Minimum recommended FS = 1.3");
            lines.pop_back();
        }
        EXPECT_EQ(l.caption, "SLIDING ANALYSIS RESULT");
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(beeps_, warns ? 1 : 0);
        EXPECT_TRUE(ResultRecords[0].computed[1]);
        EXPECT_NEAR(WallAnalysisSummary[1], fs, 1e-9 * fs);
    }
}

TEST_F(AnalysisDriversTest, OverturningAndPressureKindsStoreTheirResults) {
    SetSmallHandCheckedWall();
    NullCanvas canvas;
    ASSERT_EQ(AnalyseWall(canvas, 2), AnalysisOutcome::Done);
    const ResultRecord& wall = ResultRecords[0];
    EXPECT_TRUE(wall.computed[2]);
    EXPECT_EQ(LastResultListing.caption, "OVERTURNING ANALYSIS RESULT");
    EXPECT_TRUE(Has(LastResultListing, "Moment = " + FixedDecimals(wall.r[13], 2) + " tf/m x m"));
    EXPECT_NEAR(WallAnalysisSummary[2], wall.r[14] / wall.r[13], 1e-12);
    ASSERT_EQ(AnalyseWall(canvas, 3), AnalysisOutcome::Done);
    EXPECT_TRUE(wall.computed[3]);
    EXPECT_TRUE(Has(LastResultListing, "Left side  = " + FixedDecimals(wall.r[15], 2) + " tf/m\xC2\xB2"));
    // No maximum allowable pressure entered: the computed bearing capacity is listed.
    EXPECT_TRUE(Has(LastResultListing,
                    "Max. Allowable  Pressure = " + FixedDecimals(WallAnalysisSummary[4], 2) +
                        " tf/m\xC2\xB2"));
    // Toe pressure ≥ heel pressure for a resultant in front of the middle (hand check's e > 0).
    EXPECT_GE(wall.r[15], wall.r[16]);
}

TEST_F(AnalysisDriversTest, InternalStressesListTheChosenLayers) {
    SetSmallHandCheckedWall();
    NullCanvas canvas;
    ASSERT_TRUE(ValidateAndRebuild());
    ChosenStressLayers = {2};
    ASSERT_EQ(AnalyseInternalStresses(canvas), AnalysisOutcome::Done);
    EXPECT_FALSE(ResultsValid);
    EXPECT_TRUE(ResultRecords[2].computed[1]);
    EXPECT_FALSE(ResultRecords[1].computed[1]);
    EXPECT_EQ(LastResultListing.caption, "INTERNAL STRESS ANALYSIS");
    EXPECT_TRUE(Has(LastResultListing, "\t\tLayer 2"));
    EXPECT_FALSE(HasPrefix(LastResultListing, "\t\tLayer 1"));
    // Layer 2's bottom lies at y = 2 under a surface at y = 3: height 1.
    EXPECT_TRUE(Has(LastResultListing, "Height:\t1.00 m"));
    // Nothing chosen: the caption alone.
    ChosenStressLayers.clear();
    ASSERT_EQ(AnalyseInternalStresses(canvas), AnalysisOutcome::Done);
    EXPECT_TRUE(LastResultListing.lines.empty());
}

// ---- Overall stability ------------------------------------------------------------------------

TEST_F(AnalysisDriversTest, OverallStabilityListsTheSearchedFactor) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
    NullCanvas canvas;
    ASSERT_TRUE(ValidateAndRebuild());
    Circle circle;
    const double factor = OverallStability(canvas, circle, false);
    ASSERT_LT(factor, NoValidCircleFactor);

    ASSERT_EQ(AnalyseOverallStability(canvas, false), AnalysisOutcome::Done);
    EXPECT_EQ(OverallSafetyFactor, factor);
    const std::vector<std::string> expected = {
        "\t\tCritical Arc Surface",
        "Center X = " + FixedDecimals(circle.x, 2) + " m",
        "Center Y = " + FixedDecimals(circle.y, 2) + " m",
        "Radius   = " + FixedDecimals(circle.radius, 2) + " m",
        "",
        "\t\tSafety Factor",
        "Fs = " + FixedDecimals(factor, 2),
    };
    EXPECT_EQ(LastResultListing.caption, "OVERALL STABILITY RESULT");
    EXPECT_EQ(LastResultListing.lines, expected);
    EXPECT_TRUE(notices_.empty());
}

TEST_F(AnalysisDriversTest, OverallStabilityUnderAStandardSearchesTheDesignValuesOfARun) {
    // The third template under a standard that weakens the soils (tan phi and c / 1.25), makes
    // weights and variable loads heavier and asks 1.1 of the overall resistance.
    ASSERT_TRUE(TemplateUnderStandard());
    PartialFactors.gamaReovr = 1.1;
    NormativeLists.caption = "Alpha - DA2";

    // The Run's overall factor under the standard: its pass 4 (design values, like pass 1).
    const RunAllResult run = RunAllAnalyses(RunAllHooks{});
    ASSERT_EQ(run.end, RunEnd::Completed);
    ASSERT_TRUE(NormativeSelected);
    ASSERT_GT(run.passes[4].circleCount, 0);
    const double design = run.passes[4].overallFactor;
    ASSERT_LT(design, NoValidCircleFactor);
    const CharacteristicValues before = CurrentCharacteristicValues();

    // The command's search from where pass 4's started: the same values give the same circle.
    BestSearchVertex = SearchVertexRecord{};
    NullCanvas canvas;
    ASSERT_TRUE(ValidateAndRebuild());
    ASSERT_EQ(AnalyseOverallStability(canvas, false), AnalysisOutcome::Done);
    EXPECT_NEAR(OverallSafetyFactor, design, 1e-12);
    EXPECT_TRUE(SameBits(CurrentCharacteristicValues(), before)) << "the characteristic values are back";
    const std::vector<std::string>& lines = LastResultListing.lines;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Fs = " + FixedDecimals(design, 2));
    EXPECT_EQ(lines.back(), "Design values: Alpha - DA2");

    // Without the standard the search is on the characteristic values, which can only be
    // stronger: every factor above only lowers resistance or raises the driving moment, so
    // the characteristic factor exceeds the design one by at least the resistance factor's 1.1
    // (a loose physical bound; the strength factors lower it further).
    NormativeSelected = false;
    BestSearchVertex = SearchVertexRecord{};
    ASSERT_EQ(AnalyseOverallStability(canvas, false), AnalysisOutcome::Done);
    EXPECT_GT(OverallSafetyFactor, 1.1 * design);
    EXPECT_EQ(LastResultListing.lines.back(), "Fs = " + FixedDecimals(OverallSafetyFactor, 2));
}

TEST_F(AnalysisDriversTest, NoValidCircleGivesTheNoticeAndNoListing) {
    ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
    // A maximum depth of 1 mm under the base level rejects every circle through the toe.
    OverallSearchData.maxDepth = 0.001;
    NullCanvas canvas;
    ASSERT_TRUE(ValidateAndRebuild());
    LastResultListing = {"before", {}};
    EXPECT_EQ(AnalyseOverallStability(canvas, false), AnalysisOutcome::NoValidCircle);
    EXPECT_EQ(LastResultListing.caption, "before");
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], "No valid slip circle found.");
}

TEST_F(AnalysisDriversTest, InvalidateResultsRunsTheDesktopHook) {
    int calls = 0;
    const auto previous = SetInvalidateResultsHook([&] { ++calls; });
    ResultRecords[0].computed[1] = true;
    ResultsValid = true;
    OverallSearchData.circleCount = 7;
    InvalidateResults();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ResultRecords[0].computed[1]);
    EXPECT_FALSE(ResultsValid);
    EXPECT_EQ(OverallSearchData.circleCount, 0);
    SetInvalidateResultsHook(previous);
}

// ---- Cancel in the slip circle search -------------------------------------------------------

TEST_F(AnalysisDriversTest, CancelIsSeenAfterEveryCircleWithoutDrawing) {
    struct AbortCase {
        const char* name;
        MessageAnswer answer;
        AnalysisOutcome outcome;
    };
    for (const AbortCase& c : {AbortCase{"Yes stops", MessageAnswer::Yes, AnalysisOutcome::Aborted},
                               AbortCase{"No goes on", MessageAnswer::No, AnalysisOutcome::Done}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadTemplateProject(TemplateNames[0]));
        int events = 0, asked = 0;
        HostHooks hooks;
        hooks.processEvents = [&] {
            if (++events == 3) AbortRequested = 1;  // Cancel pressed during the third circle
        };
        hooks.ask = [&](const std::string& text, MessageIcon icon, MessageButtons buttons) {
            ++asked;
            EXPECT_EQ(text, "Abort calculation?");
            EXPECT_EQ(icon, MessageIcon::Information);
            EXPECT_EQ(buttons, MessageButtons::YesNo);
            return c.answer;
        };
        SetHostHooks(std::move(hooks));
        NullCanvas canvas;
        ASSERT_TRUE(ValidateAndRebuild());
        LastResultListing = {};
        EXPECT_EQ(AnalyseOverallStability(canvas, false), c.outcome);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(AbortRequested, 0);
        EXPECT_EQ(LastResultListing.caption.empty(), c.outcome == AnalysisOutcome::Aborted);
        AnalysisAborted = false;
    }
}

}  // namespace
