// OK in a dialog the person only looked at keeps what the project holds, exactly: the fields show
// two decimals, the project may hold more (every length of a wall entered in metres, once shown
// in feet). And what a dialog shows for an empty value ("0.00") stays empty unless it is typed.
#include <QLineEdit>

#include <functional>
#include <vector>

#include "input_commands_fixture.h"
#include "model/layer_edits.h"
#include "model/units.h"
#include "tests/support/small_wall.h"
#include "ui/dialogs/analysis_options_dialog.h"
#include "ui/dialogs/dialog_parts.h"

namespace quarn {
namespace {

using testing::InputCommandsTest;

// Every value of the input records a dialog can write.
std::vector<double> InputValues() {
    std::vector<double> v;
    const WallRecord& w = WallData;
    for (double x : {w.batter, w.rockfillUnitWeight, w.porosity, w.baseWidth, w.baseHeight,
                     w.backfillGeoReduction, w.baseGeoReduction, w.altCohesion})
        v.push_back(x);
    v.push_back(w.GabionLayerCount);
    for (const GabionLayer& g : w.GabionLayers)
        for (double x : {g.width, g.height, g.offset}) v.push_back(x);
    const BackfillRecord& b = BackfillData;
    for (double x : {b.slope1, b.length1, b.slope2, b.unitWeight, b.friction, b.cohesion}) v.push_back(x);
    v.push_back(b.BackfillLayerCount);
    for (const SoilLayer& s : b.SoilLayer)
        for (double x : {s.initialHeight, s.slope, s.unitWeight, s.cohesion, s.friction}) v.push_back(x);
    const WaterRecord& water = WaterData;
    for (double x : {water.reserved, water.initialHeight, water.slope1, water.length1, water.slope2, water.length2})
        v.push_back(x);
    const FoundationRecord& f = FoundationData;
    for (double x : {f.height, f.length, f.slope, f.unitWeight, f.cohesion, f.friction, f.maxPressure, f.waterHeight})
        v.push_back(x);
    v.push_back(f.FoundationLayerCount);
    for (const FoundationLayer& l : f.FoundationLayer)
        for (double x : {l.depth, l.unitWeight, l.cohesion, l.friction}) v.push_back(x);
    const LoadsRecord& l = LoadsData;
    for (double x : {l.backfillLoad1, l.backfillLoad2, l.wallLoad, l.wallLineLoad, l.wallLineOffset, l.kh, l.kv})
        v.push_back(x);
    v.push_back(l.LineLoadCount);
    for (const LineLoad& load : l.LineLoad)
        for (double x : {load.value, load.distance}) v.push_back(x);
    v.push_back(AnalysisOptions.passiveReduction);
    return v;
}

class UntouchedEntriesTest : public InputCommandsTest {
protected:
    void SetUp() override {
        InputCommandsTest::SetUp();
        // The small wall with a little of everything, entered in technical units (metres),
        // then shown in imperial units: 3 m is 9.84251968... ft, shown "9.84".
        WallData.backfillGeotextile = true;
        WallData.backfillGeoReduction = 12.345678;
        WallData.batter = 6.123456789;
        WallData.porosity = 0.3;
        BackfillData.BackfillLayerCount = 1;
        BackfillData.SoilLayer[1] = SoilLayer{1.5, 5.0, 1.9, 0.0, 28.0};
        FoundationData.maxPressure = 20.0;
        FoundationData.FoundationLayerCount = 1;
        FoundationData.FoundationLayer[1] = FoundationLayer{1.0, 1.9, 0.0, 30.0};
        LoadsData.backfillLoad1 = 1.0;
        LoadsData.wallLoad = 1.5;
        LoadsData.wallLineLoad = 2.0;
        LoadsData.wallLineOffset = 0.3;
        LoadsData.kh = 0.123456789;
        LoadsData.kv = 0.0;
        LoadsData.LineLoadCount = 1;
        LoadsData.LineLoad[1] = LineLoad{3.0, 1.2};
        AnalysisOptions.passiveReduction = 33.3333333;
        SwitchUnitSystem(2);
        ASSERT_NE(FieldText(WallData.baseWidth).toDouble(), WallData.baseWidth);
    }
    void TearDown() override {
        SwitchUnitSystem(1);
        InputCommandsTest::TearDown();
    }
};

TEST_F(UntouchedEntriesTest, OkWithoutAnEditKeepsEveryStoredValue) {
    const struct Case {
        const char* name;
        std::function<void(InputCommands&)> command;
    } cases[] = {
        {"Wall Set Up", [](InputCommands& c) { c.Setup1Click(); }},
        {"Backfill setup", [](InputCommands& c) { c.Topsurface1Click(); }},
        {"Foundation setup", [](InputCommands& c) { c.Topsurface2Click(); }},
        {"Loads on backfill", [](InputCommands& c) { c.Backfdistr1Click(); }},
        {"Loads on wall", [](InputCommands& c) { c.Backfline1Click(); }},
        {"Seismic action", [](InputCommands& c) { c.Seismicaction1Click(); }},
        {"Modify wall layer 1 (the base)", [](InputCommands& c) {
             SelectedLayer = 0;
             c.Modifylayer3Click();
             SelectedLayer = -1;
         }},
        {"Modify wall layer 2", [](InputCommands& c) {
             SelectedLayer = 1;
             c.Modifylayer3Click();
             SelectedLayer = -1;
         }},
        {"Modify backfill layer 1", [](InputCommands& c) { c.ModifyBackfillLayer(1); }},
        {"Modify foundation layer 1", [](InputCommands& c) { c.ModifyFoundationLayer(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> before = InputValues();
        seen_.clear();
        c.command(*commands_);
        ASSERT_FALSE(seen_.isEmpty()) << "no dialog showed";
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QStringLiteral(" | ")).toStdString();
        const std::vector<double> after = InputValues();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "value " << i;
    }
}

// The analysis options dialog keeps its passive thrust reduction as well.
TEST_F(UntouchedEntriesTest, AnalysisOptionsOkKeepsThePassiveReduction) {
    Toptform options;
    const double before = AnalysisOptions.passiveReduction;
    options.FormShow();
    options.Button1Click();
    EXPECT_EQ(AnalysisOptions.passiveReduction, before);
}

// A project without a phreatic surface: the dialog shows "0.00" for the empty initial height,
// and OK with nothing entered adds no surface at height 0.
TEST_F(UntouchedEntriesTest, PhreaticOkWithNothingEnteredAddsNoSurface) {
    for (double reserved : {0.0, 1.0}) {
        SCOPED_TRACE(reserved);
        WaterData = WaterRecord{};
        WaterData.reserved = reserved;
        commands_->Phreaticsurface1Click();
        EXPECT_FALSE(IsSet(WaterData.initialHeight)) << WaterData.initialHeight;
        EXPECT_FALSE(IsSet(WaterData.length1));
        EXPECT_EQ(WaterData.reserved, reserved);
    }
    // Typed, the height is taken.
    WaterData = WaterRecord{};
    steps_[QStringLiteral("PhreaticForm")] = testing::InputCommandsTest::Fill(
        [](QDialog& d) { EditOf(d, "Edit1")->setText(QStringLiteral("0.50")); });
    commands_->Phreaticsurface1Click();
    EXPECT_EQ(WaterData.initialHeight, 0.5);
}

}  // namespace
}  // namespace quarn
