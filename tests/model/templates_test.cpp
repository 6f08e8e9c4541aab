// The template projects under data/templates/: built here field by field, written by the
// project file writer, and compared with the shipped files byte for byte. Run the tests with
// QUARN_WRITE_TEMPLATES=1 to write the shipped files anew after changing a builder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/project.h"
#include "model/project_file.h"
#include "model/project_info.h"
#include "model/results.h"
#include "model/units.h"
#include "platform/host.h"
#include "tests/support/template_projects.h"

using namespace quarn;
using quarn::testing_support::BlankTemplateName;
using quarn::testing_support::LoadTemplateProject;
using quarn::testing_support::TemplateNames;
using quarn::testing_support::TemplateProjectPath;

namespace {

void FreshTechnicalProject() {
    quarn::testing_support::FreshProject();
    WaterData.reserved = 0.0;
    // Product data is not part of the program defaults; templates name no product.
    ChosenProductText.clear();
    MeshZmtText.clear();
    ZmtValueText.clear();
    ProductPU05 = 0.0;
    ProductPU10 = 0.0;
}

// The gabion body: base block and layers {width, height, offset}, tf/m³ fill.
void Wall(double batter, double rockfill, double porosity, double baseWidth, double baseHeight,
          std::vector<GabionLayer> layers, int mesh) {
    WallRecord& w = WallData;
    w.batter = batter;
    w.rockfillUnitWeight = rockfill;
    w.porosity = porosity;
    w.baseWidth = baseWidth;
    w.baseHeight = baseHeight;
    w.meshIndex = mesh;
    w.meshStrength = MeshTable[static_cast<size_t>(mesh)].strength;
    w.GabionLayerCount = static_cast<int>(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) w.GabionLayers[i + 1] = layers[i];
}

void Backfill(double slope1, double length1, double slope2, double unitWeight, double friction,
              double cohesion, std::vector<SoilLayer> soils = {}) {
    BackfillRecord& b = BackfillData;
    b.slope1 = slope1;
    b.length1 = length1;
    b.slope2 = slope2;
    b.unitWeight = unitWeight;
    b.friction = friction;
    b.cohesion = cohesion;
    b.BackfillLayerCount = static_cast<int>(soils.size());
    for (size_t i = 0; i < soils.size(); ++i) b.SoilLayer[i + 1] = soils[i];
}

void Foundation(double height, double length, double slope, double unitWeight, double cohesion,
                double friction, double maxPressure, double waterHeight,
                std::vector<FoundationLayer> layers = {}) {
    FoundationRecord& f = FoundationData;
    f.height = height;
    f.length = length;
    f.slope = slope;
    f.unitWeight = unitWeight;
    f.cohesion = cohesion;
    f.friction = friction;
    f.maxPressure = maxPressure;
    f.waterHeight = waterHeight;
    f.FoundationLayerCount = static_cast<int>(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) f.FoundationLayer[i + 1] = layers[i];
}

void Water(double height, double slope1, double length1, double slope2, double length2) {
    WaterData.initialHeight = height;
    WaterData.slope1 = slope1;
    WaterData.length1 = length1;
    WaterData.slope2 = slope2;
    WaterData.length2 = length2;
}

void Loads(double q1, double q2, double wallLoad, double wallLine, double wallLineOffset,
           double kh, double kv, std::vector<LineLoad> lineLoads = {}) {
    LoadsRecord& l = LoadsData;
    l.backfillLoad1 = q1;
    l.backfillLoad2 = q2;
    l.wallLoad = wallLoad;
    l.wallLineLoad = wallLine;
    l.wallLineOffset = wallLineOffset;
    l.kh = kh;
    l.kv = kv;
    l.LineLoadCount = static_cast<int>(lineLoads.size());
    for (size_t i = 0; i < lineLoads.size(); ++i) l.LineLoad[i + 1] = lineLoads[i];
}

void Describe(const std::string& caption, const std::string& description) {
    ProjectName = caption;
    ProjectInfo[InfoField::Title] = caption;
    ProjectInfo[InfoField::Description] = description;
}

constexpr double E = EmptyValue;

// Technical units throughout: m, tf/m, tf/m², tf/m³; angles in degrees.
struct TemplateBuilder {
    const char* file;
    std::function<void()> build;
};

const std::vector<TemplateBuilder>& Builders() {
    static const std::vector<TemplateBuilder> builders = {
        {BlankTemplateName, [] {}},
        {TemplateNames[0], [] {
             // Back face stepped inside, front flush, on a 6° batter; backfill rising 15° over
             // 4 m, traffic on the level part and a line load; a stiffer clay below the
             // foundation sand.
             Wall(6, 2.6, 0.30, 3.5, 1.0, {{3.5, 1, 0}, {3.0, 1, 0}, {2.5, 1, 0}, {2.0, 1, 0}}, 9);
             Backfill(15, 4.0, 0, 1.8, 32, 0);
             Foundation(0.5, 3.0, 0, 1.9, 1.0, 30, 30, E, {{3.0, 2.0, 2.0, 28}});
             Loads(E, 1.0, E, E, E, 0, 0, {{1.5, 5.0}});
             Describe("01. Additional layer on foundation, slope on the back of the wall and load "
                      "on backfill",
                      "Stepped inside, sloped uphill backfill, 5 m high.");
         }},
        {TemplateNames[1], [] {
             // A low wall stepped at the front that carries a slab (uniform load) and a beam
             // (line load) on its top, in a seismic zone.
             Wall(0, 2.5, 0.30, 2.5, 0.5, {{2.0, 1, 0}, {1.5, 1, 0.5}, {1.0, 1, 1.0}}, 10);
             Backfill(0, 3.0, 0, 1.8, 30, 0);
             Foundation(0.3, 2.0, 0, 1.8, 0, 30, 20, E);
             Loads(E, E, 2.0, 3.0, 0.5, 0.10, 0.05);
             Describe("02. Load on the wall", "Uniform and line load on the wall top, kh 0.10, kv 0.05.");
         }},
        {TemplateNames[2], [] {
             // Backfill rising 20° over 3 m with loads on both stretches, a firmer layer in the
             // backfill below 1.5 m and a second material below the foundation.
             Wall(6, 2.6, 0.30, 3.5, 1.0, {{3.0, 1, 0}, {2.5, 1, 0}, {2.0, 1, 0}}, 6);
             Backfill(20, 3.0, 0, 1.8, 30, 0, {{1.5, 0, 1.9, 1.0, 28}});
             Foundation(0.5, 2.0, 0, 1.9, 1.5, 30, 25, E, {{2.0, 2.0, 3.0, 26}});
             Loads(1.0, 1.0, E, E, E, 0, 0);
             Describe("03. Additional layer on foundation and slope on the back of the wall",
                      "Sloped backfill with a soil layer and loads on the backfill.");
         }},
        {TemplateNames[3], [] {
             // A 7 m bridge abutment: the bearing's line load near the front of the top layer,
             // traffic and a wheel line on the backfill, a phreatic surface rising into the
             // backfill and water in front of the wall.
             Wall(0, 2.65, 0.30, 4.5, 1.0,
                  {{4.5, 1, 0}, {4.0, 1, 0}, {3.5, 1, 0}, {3.0, 1, 0}, {2.5, 1, 0}, {2.0, 1, 0}},
                  13);
             Backfill(0, 5.0, 0, 1.9, 33, 0);
             Water(2.0, 5, 10.0, 0, E);
             Foundation(1.0, 4.0, 0, 2.0, 2.0, 32, 40, 0.5);
             Loads(1.0, 1.0, E, 8.0, 1.5, 0, 0, {{2.0, 3.0}});
             Describe("04. Bridge support with phreatic surface and load on backfill",
                      "Abutment with the bearing load on the top layer.");
         }},
        {TemplateNames[4], [] {
             // Front stepped back 0.5 m per layer; the ground in front falls away at 18° beyond
             // 1.5 m; a sand layer below the foundation clay.
             Wall(0, 2.6, 0.30, 3.5, 1.0,
                  {{3.0, 1, 0.5}, {2.5, 1, 1.0}, {2.0, 1, 1.5}, {1.5, 1, 2.0}}, 9);
             Backfill(0, 4.0, 0, 1.8, 32, 0);
             Foundation(0.6, 1.5, 18, 1.9, 1.5, 32, 30, E, {{2.5, 2.0, 0, 34}});
             Loads(1.5, E, E, E, E, 0, 0);
             Describe("05. Additional layer on foundation, slope in front of the wall, external "
                      "steps and load on backfill",
                      "Front steps of 0.5 m, sloping ground in front.");
         }},
        {TemplateNames[5], [] {
             // An 8 m wall of seven layers on a 10° batter with small front steps, a backfill
             // rising 18° over 5 m with two soil layers, and a weaker layer below the
             // foundation.
             Wall(10, 2.6, 0.30, 4.5, 1.0,
                  {{4.0, 1, 0.25}, {3.75, 1, 0.5}, {3.5, 1, 0.75}, {3.0, 1, 1.0}, {2.5, 1, 1.25},
                   {2.0, 1, 1.5}, {1.5, 1, 1.75}},
                  10);
             Backfill(18, 5.0, 0, 1.8, 33, 0, {{5.0, 0, 1.85, 0, 31}, {2.0, 0, 1.95, 1.0, 29}});
             Foundation(1.0, 3.0, 0, 1.9, 2.0, 32, 50, E, {{3.5, 2.0, 4.0, 26}});
             Loads(E, E, E, E, E, 0, 0);
             Describe("06. Additional layer on foundation, slope in the back of the wall and "
                      "external steps",
                      "External batter of 10 degrees, seven layers.");
         }},
        {TemplateNames[6], [] {
             // Sack gabions (0.65 m) as the base of a three-layer wall on a 6° batter, plastic-
             // coated mesh, a geotextile behind the wall, backfill rising 20° over 6 m, a
             // phreatic surface in the backfill and water in front.
             Wall(6, 2.6, 0.30, 3.5, 0.65, {{3.0, 1, 0}, {3.0, 1, 0}, {2.0, 1, 0}}, 12);
             WallData.plasticCoated = true;
             WallData.backfillGeotextile = true;
             WallData.backfillGeoReduction = 10;
             Backfill(20, 6.0, 0, 1.8, 32, 0);
             Water(1.0, 10, 6.0, 0, E);
             Foundation(0.65, 2.0, 0, 1.9, 1.0, 30, 20, 0.4);
             Loads(E, E, E, E, E, 0, 0);
             Describe("07. Sack gabion on the base of the structure",
                      "Sack gabion base, sloped uphill backfill and phreatic surface.");
         }},
    };
    return builders;
}

std::string ReadBytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostHooks hooks;
        hooks.notify = [this](const std::string& t, MessageIcon) { notices.push_back(t); };
        SetHostHooks(hooks);
    }
    void TearDown() override { ResetHostHooks(); }
    std::vector<std::string> notices;
};

// The input rules that every analysis checks first, as far as they reject a project (the
// silent replacements by 0 are allowed). Returns the first broken rule or "".
std::string FirstInputError() {
    const WallRecord& w = WallData;
    if (w.batter < 0) return "negative batter";
    if (!(w.baseWidth < E) || !(w.baseHeight < E)) return "wall base data incomplete";
    for (int n = 1; n <= w.GabionLayerCount; ++n) {
        const GabionLayer& g = w.GabionLayers[n];
        if (!(g.width < E) || !(g.height < E)) return "layer data incomplete";
        const double off = g.offset < E ? g.offset : 0.0;
        if (n == 1) {
            if (g.width + off > w.baseWidth + g.height / 2 + 1e-5) return "layer 1 data wrong";
        } else {
            const GabionLayer& p = w.GabionLayers[n - 1];
            const double poff = p.offset < E ? p.offset : 0.0;
            if (off + 1e-5 < poff || g.width + off > p.width + poff + g.height / 2 + 1e-5)
                return "layer data wrong";
        }
    }
    if (!(BackfillData.unitWeight < E) || BackfillData.unitWeight <= 0) return "backfill weight";
    for (int n = 1; n <= BackfillData.BackfillLayerCount; ++n) {
        const SoilLayer& s = BackfillData.SoilLayer[n];
        for (int k = 1; k < n; ++k)
            if (std::fabs(s.initialHeight - BackfillData.SoilLayer[k].initialHeight) < 1e-5)
                return "repeated initial height";
        if (!(s.unitWeight < E) || s.unitWeight <= 0) return "backfill layer data";
    }
    const FoundationRecord& f = FoundationData;
    if (!(f.unitWeight < E) || f.unitWeight <= 0) return "foundation weight";
    for (int n = 1; n <= f.FoundationLayerCount; ++n) {
        const FoundationLayer& l = f.FoundationLayer[n];
        if (!(l.depth < E) || l.depth < 0) return "foundation layer depth";
        for (int k = 1; k < n; ++k)
            if (std::fabs(l.depth - f.FoundationLayer[k].depth) < 1e-5) return "repeated depth";
        if (!(l.unitWeight < E) || l.unitWeight <= 0) return "foundation layer data";
    }
    return "";
}

}  // namespace

TEST_F(TemplatesTest, ShippedFilesAreWhatTheBuildersWrite) {
    const bool write = std::getenv("QUARN_WRITE_TEMPLATES") != nullptr;
    for (const TemplateBuilder& t : Builders()) {
        SCOPED_TRACE(t.file);
        FreshTechnicalProject();
        t.build();
        const std::string bytes = FormatProjectFile();
        const std::string path = TemplateProjectPath(t.file);
        if (write) {
            std::ofstream(path, std::ios::binary) << bytes;
        }
        EXPECT_EQ(ReadBytes(path), bytes);
    }
}

TEST_F(TemplatesTest, AllEightReadWithoutErrorInEveryUnitSystem) {
    ASSERT_EQ(Builders().size(), 8u);
    for (int system : {UnitTechnical, UnitSI, UnitImperial}) {
        for (const TemplateBuilder& t : Builders()) {
            SCOPED_TRACE(t.file);
            notices.clear();
            EXPECT_TRUE(LoadTemplateProject(t.file, system));
            EXPECT_TRUE(notices.empty());
            EXPECT_EQ(UnitSystem, system);
        }
    }
}

TEST_F(TemplatesTest, BlankProjectHasNoWall) {
    ASSERT_TRUE(LoadTemplateProject(BlankTemplateName));
    EXPECT_EQ(WallData.baseWidth, EmptyValue);
    EXPECT_EQ(WallData.GabionLayerCount, 0);
    EXPECT_EQ(BackfillData.unitWeight, EmptyValue);
    EXPECT_EQ(ProjectName, "");
}

TEST_F(TemplatesTest, TheSevenWallsPassTheInputRules) {
    for (const char* name : TemplateNames) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(LoadTemplateProject(name));
        EXPECT_EQ(FirstInputError(), "");
        EXPECT_GE(WallData.GabionLayerCount, 3);
        EXPECT_LE(WallData.GabionLayerCount, 8);
        EXPECT_LT(WallData.rockfillUnitWeight, E);
        EXPECT_LT(WallData.porosity, 1.0);
        EXPECT_LT(FoundationData.friction, E);
        EXPECT_LT(BackfillData.friction, E);
    }
}

TEST_F(TemplatesTest, WallsMatchTheirCaptions) {
    using testing_support::TemplateNames;
    struct Case { const char* file; std::function<bool()> shows; const char* what; };
    const Case cases[] = {
        {TemplateNames[0], [] { return FoundationData.FoundationLayerCount == 1 &&
                                       BackfillData.slope1 > 0 && LoadsData.backfillLoad2 > 0; },
         "foundation layer, slope behind, load on backfill"},
        {TemplateNames[0], [] { return WallData.GabionLayers[2].offset == 0 &&
                                       WallData.GabionLayers[2].width < WallData.GabionLayers[1].width; },
         "stepped inside"},
        {TemplateNames[1], [] { return LoadsData.wallLoad > 0 && LoadsData.wallLineLoad > 0; },
         "loads on the wall"},
        {TemplateNames[1], [] { return LoadsData.kh > 0 && LoadsData.kv > 0; }, "seismic"},
        {TemplateNames[2], [] { return FoundationData.FoundationLayerCount == 1 &&
                                       BackfillData.slope1 > 0 && LoadsData.backfillLoad1 > 0; },
         "foundation layer, slope behind, load on backfill"},
        {TemplateNames[3], [] { return WaterData.initialHeight < E && LoadsData.wallLineLoad > 0 &&
                                       LoadsData.backfillLoad1 > 0; },
         "phreatic surface, bearing load, load on backfill"},
        {TemplateNames[4], [] { return FoundationData.slope > 0 && FoundationData.FoundationLayerCount == 1 &&
                                       WallData.GabionLayers[2].offset > WallData.GabionLayers[1].offset &&
                                       LoadsData.backfillLoad1 > 0; },
         "slope in front, foundation layer, external steps, load on backfill"},
        {TemplateNames[5], [] { return WallData.batter > 0 && BackfillData.slope1 > 0 &&
                                       FoundationData.FoundationLayerCount == 1 &&
                                       WallData.GabionLayers[2].offset > WallData.GabionLayers[1].offset; },
         "batter, slope behind, foundation layer, external steps"},
        {TemplateNames[6], [] { return WallData.baseHeight < 1.0 && BackfillData.slope1 > 0 &&
                                       WaterData.initialHeight < E; },
         "sack base, sloped uphill, phreatic surface"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadTemplateProject(c.file));
        EXPECT_TRUE(c.shows()) << c.file << ": " << c.what;
    }
}
