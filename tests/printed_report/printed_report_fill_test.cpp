// The filled layout: what the preparation and the filling before printing put into the named
// items and the run-time cells, for model states set by hand (no analysis runs here).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>

#include <stdexcept>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "model/analysis_drivers.h"
#include "model/catalogue.h"
#include "model/internal_stability.h"
#include "model/layer_serviceability.h"
#include "model/project.h"
#include "model/results.h"
#include "model/run_all.h"
#include "model/serviceability_rows.h"
#include "model/units.h"
#include "platform/host.h"
#include "platform/qt_painter_canvas.h"
#include "reports/printed_report.h"
#include "support/generated_walls.h"
#include "support/program_folder.h"
#include "support/tall_wall.h"
#include "ui/section/section_drawing.h"
#include "ui/dialog_test_support.h"
#include "ui/dialogs/wall_setup_dialog.h"
#include "ui/main_window/main_window.h"

namespace quarn {
namespace {

class PrintedReportFillTest : public testing::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ClearPanelResults();
        for (ResultRecord& r : ResultRecords) r = ResultRecord{};
        LayerRowCount = 0;
        // The main window's start-up reads the program and user data folders: fresh ones under
        // the test output, never what this machine's user has in them.
        testing::MakeProgramFolder(QStringLiteral("printed_report_fill"));
        form_ = std::make_unique<TForm1>();
        report_ = std::make_unique<PrintedReport>(*form_, PrintedReportSources{});
        report_->setProgramFolder(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/no_such_program_folder"));
    }
    void TearDown() override {
        report_.reset();
        form_.reset();
        ClearPanelResults();
        for (ResultRecord& r : ResultRecords) r = ResultRecord{};
        LayerRowCount = 0;
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }

    /// The preparation without the run, then the filling before printing.
    void Fill() {
        report_->PrepareContents(false);
        report_->ppRep_QUARNBeforePrint();
    }

    void SetEdit(const char* name, const char* text) {
        auto* edit = form_->findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(QString::fromLatin1(text));
    }

    std::vector<const ReportItem*> Cells(const char* place, ReportItemKind kind = ReportItemKind::Label) const {
        std::vector<const ReportItem*> out;
        for (const ReportItem& i : report_->layout().items())
            if (i.runtime && i.place == place && i.kind == kind) out.push_back(&i);
        return out;
    }

    const ReportItem* CellAt(int row, int column) const {
        const double left = (column - 1) * 16.9 + 6.0;
        const double top = row * 3.0 + 173.5;
        for (const ReportItem* c : Cells("ppDetailBand5"))
            if (std::abs(c->left - left) < 1e-9 && std::abs(c->top - top) < 1e-9) return c;
        return nullptr;
    }

    std::unique_ptr<TForm1> form_;
    std::unique_ptr<PrintedReport> report_;
};

// A wall of n gabion layers whose records all carry internal stresses.
void InternalRecords(int layers) {
    WallData.GabionLayerCount = layers;
    LayerRowCount = layers + 1;
    for (int i = 1; i <= layers; ++i) {
        WallData.GabionLayers[static_cast<size_t>(i)] = {1.0, 1.0, 0.0};
        ResultRecord& r = ResultRecords[static_cast<size_t>(i)];
        r.computed[1] = true;
        r.r[9] = 10.0;
        r.r[15] = 5.0;
        r.r[16] = 20.0;
        r.r[17] = 8.0;
    }
}

// ---- One item after one model state -----------------------------------------------------------

struct ItemCase {
    const char* name;
    std::function<void()> setup;
    const char* item;
    std::string expected;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class FilledItemTest : public PrintedReportFillTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(FilledItemTest, ShowsTheExpectedText) {
    GetParam().setup();
    Fill();
    EXPECT_EQ(report_->text(GetParam().item), GetParam().expected);
}

const ItemCase kItemCases[] = {
    // A thrust along the normal of the wall's back: direction 0 prints "0.00", not empty.
    {"ZeroActiveDirection", [] { ResultRecords[0].computed[1] = true; ResultRecords[0].r[2] = 0.0; }, "pp_apt_f4", "0.00"},
    {"ZeroPassiveDirection", [] { ResultRecords[0].computed[1] = true; ResultRecords[0].r[6] = 0.0; }, "pp_apt_f8", "0.00"},
    // 0.5 rad = 28.6479 deg.
    {"ActiveDirectionInDegrees", [] { ResultRecords[0].computed[1] = true; ResultRecords[0].r[2] = 0.5; }, "pp_apt_f4", "28.65"},
    {"SlidingFlagClearIsBlank", [] { ResultRecords[0].r[1] = 12.0; }, "pp_apt_f1", " "},
    {"BaseGeotextileAbsent", [] { WallData.baseGeotextile = false; }, "pp_wd_geotexbase_fr", "0.00"},
    {"BackfillGeotextileAbsent", [] { WallData.backfillGeotextile = false; }, "pp_wd_geotextile_fr", ""},
    {"BackfillGeotextilePresent", [] { WallData.backfillGeotextile = true; WallData.backfillGeoReduction = 20.0; }, "pp_wd_geotextile_fr", "20.00"},
    {"UnsetMaxPressureIsEmpty", [] { FoundationData.maxPressure = EmptyValue; }, "pp_fd_maxpressure", ""},
    {"UnsetMaxPressureTakesTheBearingCapacity",
     [] { FoundationData.maxPressure = EmptyValue; ResultRecords[0].computed[3] = true; WallAnalysisSummary[4] = 31.5; },
     "pp_sc_f3", "31.50"},
    {"SetMaxPressureIsShown",
     [] { FoundationData.maxPressure = 25.0; ResultRecords[0].computed[3] = true; WallAnalysisSummary[4] = 31.5; },
     "pp_sc_f3", "25.00"},
    {"PorosityInPercent", [] { WallData.porosity = 0.3; }, "pp_wd_porosity", "30.00"},
    {"LoadClass1", [] { NormativeSelected = true; LoadClassCodes[0] = 1; }, "pp_Q1_1", "Permanent Favorable"},
    {"LoadClass2", [] { NormativeSelected = true; LoadClassCodes[1] = 2; }, "pp_Q1_2", "Permanent Unfavorable"},
    {"LoadClass3", [] { NormativeSelected = true; LoadClassCodes[2] = 3; }, "pp_Q2_1", "Variable Favorable"},
    {"LoadClass4", [] { NormativeSelected = true; LoadClassCodes[6] = 4; }, "pp_Q2_5", "Variable Unfavorable"},
    // 883 x 1.8 = 1589.4, rounded to a whole number.
    {"DiaphragmLineName", [] { DiaphragmFlags.flags[0] = true; ZmtValue = 883; }, "pp_line02name", "  +DIAPHRAGM"},
    {"DiaphragmLineValue", [] { DiaphragmFlags.flags[0] = true; ZmtValue = 883; }, "pp_line02_10", "1589"},
    {"NoMarksEmptyLine2", [] { ZmtValue = 883; }, "pp_line02name", ""},
    // The product the user confirmed, whatever the selection window shows.
    {"ProductNameIsTheConfirmedOne", [] { MeshZmtText = "ZMT 150"; ZmtValue = 150; }, "pp_line01name", "Gabion ZMT 150"},
    {"ProductValue10", [] { ZmtValue = 150; ZmtValueDouble = 300; }, "pp_line01_10", "150"},
    {"ProductValue05", [] { ZmtValue = 150; ZmtValueDouble = 300; }, "pp_line01_05", "300"},
    // Mesh 21 is the table's 21st entry (taking 20 off would print mesh 1).
    {"Mesh21", [] { WallData.meshIndex = 21; }, "pp_meshname_sum", MeshTable[21].text},
    {"Mesh9", [] { WallData.meshIndex = 9; }, "pp_meshname_sum", MeshTable[9].text},
    {"Mesh0IsEmpty", [] { WallData.meshIndex = 0; }, "pp_meshname_sum", ""},
    {"NoSearchSurface", [] { OverallSearchData.circleCount = 0; }, "pp_os_f4", "0,00 "},
    {"NoSearchSurfaceCentre", [] { OverallSearchData.circleCount = 0; }, "pp_os_f5", "0,00"},
    {"OverallNotSelected", [] { AnalysisSelection.overallStability = false; }, "pp_os_f1", "-"},
    // Circles evaluated, none valid: the centre reads as with no search surface.
    {"NoValidCircleCentre", [] { OverallSearchData.circleCount = 40; CriticalCircle = {3.0, 4.0, 5.0}; }, "pp_os_f6", "0,00"},
    {"ValidCircleCentre",
     [] { OverallSearchData.circleCount = 40; CriticalCircle = {3.0, 4.0, 5.0}; PanelResults[PanelField::Overall].written = true; },
     "pp_os_f6", "4.00"},
    {"WarningText", [] {}, "pp_warning", "Warning: Not all base is used!"},
    {"NoticeNamesTheMarket", [] {}, "ppMemo1", "\nQUARN for Market Area: "},
    {"HeaderTitle", [] {}, "ppTitle", "Title"},
    {"WorkingRateScale", [] { AnalysisSelection.factorsOfSafety = false; }, "ppLabel9", "0.7"},
    {"WorkingRateScale12", [] { AnalysisSelection.factorsOfSafety = false; }, "ppLabel16", "0.8"},
    {"WorkingRateScale10", [] { AnalysisSelection.factorsOfSafety = false; }, "ppLabel34", "1"},
    {"WorkingRateZmtLabel", [] { AnalysisSelection.factorsOfSafety = false; }, "ppLabel109", "ZMT μ"},
    {"FactorScale", [] {}, "ppLabel9", "1.4"},
};

INSTANTIATE_TEST_SUITE_P(Items, FilledItemTest, ::testing::ValuesIn(kItemCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Values in per cent and their unit labels -------------------------------------------------

// A "%" label shows only beside a number: with the value empty (an absent backfill geotextile,
// a value not set) it goes too, as a "%" standing alone would read as a value gone missing. An
// absent base geotextile prints "0.00", a number, so its "%" stays.
struct PercentCase {
    const char* name;
    std::function<void()> setup;
    const char* item;
    const char* unitLabel;
    const char* expected;
};
void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.name; }

class PercentUnitTest : public PrintedReportFillTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentUnitTest, UnitShowsOnlyBesideANumber) {
    const PercentCase& c = GetParam();
    c.setup();
    Fill();
    EXPECT_EQ(report_->text(c.item), c.expected);
    EXPECT_EQ(report_->visible(c.unitLabel), std::string(c.expected) != "");
    // The next filling with a number brings the unit back.
    WallData.porosity = 0.25;
    WallData.backfillGeotextile = WallData.baseGeotextile = true;
    WallData.backfillGeoReduction = WallData.baseGeoReduction = 15.0;
    Fill();
    EXPECT_TRUE(report_->visible(c.unitLabel));
}

const PercentCase kPercentCases[] = {
    {"BackfillGeotextileAbsent", [] { WallData.backfillGeotextile = false; }, "pp_wd_geotextile_fr", "ppLabel212", ""},
    {"BackfillReductionUnset", [] { WallData.backfillGeotextile = true; WallData.backfillGeoReduction = EmptyValue; },
     "pp_wd_geotextile_fr", "ppLabel212", ""},
    {"BackfillReductionSet", [] { WallData.backfillGeotextile = true; WallData.backfillGeoReduction = 20.0; },
     "pp_wd_geotextile_fr", "ppLabel212", "20.00"},
    {"BaseGeotextileAbsent", [] { WallData.baseGeotextile = false; }, "pp_wd_geotexbase_fr", "ppLabel215", "0.00"},
    {"BaseReductionUnset", [] { WallData.baseGeotextile = true; WallData.baseGeoReduction = EmptyValue; },
     "pp_wd_geotexbase_fr", "ppLabel215", ""},
    {"PorosityUnset", [] { WallData.porosity = EmptyValue; }, "pp_wd_porosity", "ppLabel209", ""},
    // 0.3 x 100 = 30 %.
    {"PorositySet", [] { WallData.porosity = 0.3; }, "pp_wd_porosity", "ppLabel209", "30.00"},
};

INSTANTIATE_TEST_SUITE_P(Units, PercentUnitTest, ::testing::ValuesIn(kPercentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The check summaries -----------------------------------------------------------------------

struct CheckCase {
    const char* name;
    bool factorsOfSafety;
    bool written;
    const char* editText;
    const char* sliding;  // pp_SFSliding and pp_SFSliding2
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckSummaryTest : public PrintedReportFillTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckSummaryTest, SlidingFactor) {
    const CheckCase& c = GetParam();
    ResultRecords[0].r[1] = 10.0;  // an active thrust
    AnalysisSelection.factorsOfSafety = c.factorsOfSafety;
    PanelResults[PanelField::Sliding].written = c.written;
    SetEdit("ned_SFSliding", c.editText);
    Fill();
    EXPECT_EQ(report_->text("pp_SFSliding"), c.sliding);
    EXPECT_EQ(report_->text("pp_SFSliding2"), c.sliding);
}

const CheckCase kCheckCases[] = {
    {"FactorAsShown", true, true, "1.57", "1.57"},
    // 1 / 2.00 = 0.5 in the shortest form.
    {"WorkingRateOfTwo", false, true, "2.00", "0.5"},
    // 1 / 1.57 = 0.6369... -> 0.64.
    {"WorkingRateRounded", false, true, "1.57", "0.64"},
    // The cleared panel's 99.99 is no factor of safety.
    {"PlaceholderIsNotAFactor", true, false, "99.99", "N.A."},
    {"PlaceholderIsNotARate", false, false, "99.99", "N.A."},
    // A factor text that is no number, or 0, has no working rate; the report goes on.
    {"TextThatIsNoNumber", false, true, "abc", "-"},
    {"ZeroFactor", false, true, "0.00", "-"},
};

INSTANTIATE_TEST_SUITE_P(Checks, CheckSummaryTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintedReportFillTest, NoActiveThrustGivesNotApplicable) {
    ResultRecords[0].r[1] = 0.0;
    PanelResults[PanelField::Sliding].written = true;
    PanelResults[PanelField::Overturning].written = true;
    SetEdit("ned_SFSliding", "1.50");
    Fill();
    EXPECT_EQ(report_->text("pp_SFSliding"), "N.A.");
    EXPECT_EQ(report_->text("pp_SFOverturning2"), "N.A.");
}

TEST_F(PrintedReportFillTest, DeselectedChecksReadDash) {
    ResultRecords[0].r[1] = 10.0;
    AnalysisSelection.sliding = false;
    AnalysisSelection.foundationStress = false;
    PanelResults[PanelField::Sliding].written = true;
    SetEdit("ned_SFSliding", "1.50");
    Fill();
    EXPECT_EQ(report_->text("pp_SFSliding"), "-");
    EXPECT_EQ(report_->text("pp_SFSliding2"), "-");
    EXPECT_EQ(report_->text("pp_SFBaseStressLeft"), "-");
    EXPECT_EQ(report_->text("pp_SFBaseStressRight2"), "-");
}

// ---- Cells -------------------------------------------------------------------------------------

TEST_F(PrintedReportFillTest, ReportCellPlacesLabelAndShadesOddRows) {
    report_->PrepareContents(false);
    const size_t before = report_->layout().items().size();
    report_->AddReportCell(3, 2, "1.25", "x");
    report_->AddReportCell(4, 2, "1.25", "x");
    report_->AddReportCell(5, 8, " ", "x");
    EXPECT_EQ(report_->layout().items().size(), before + 4);  // three labels, one shape

    const ReportItem* odd = CellAt(3, 2);
    ASSERT_NE(odd, nullptr);
    // (2 - 1) x 16.9 + 6 = 22.9 and 3 x 3 + 173.5 = 182.5.
    EXPECT_DOUBLE_EQ(odd->left, 22.9);
    EXPECT_DOUBLE_EQ(odd->top, 182.5);
    EXPECT_DOUBLE_EQ(odd->width, 16.4);
    EXPECT_EQ(odd->align, ReportAlign::Right);
    EXPECT_EQ(odd->font.size, 7);
    const auto shapes = Cells("ppDetailBand5", ReportItemKind::Rectangle);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_DOUBLE_EQ(shapes[0]->left, 22.9);
    EXPECT_DOUBLE_EQ(shapes[0]->top, 182.5);
    EXPECT_DOUBLE_EQ(shapes[0]->width, 16.6);
    EXPECT_DOUBLE_EQ(shapes[0]->height, 3.0);
    EXPECT_EQ(shapes[0]->background, 0xFFE5CCu);  // 13428735: red 255, green 229, blue 204
    EXPECT_FALSE(shapes[0]->pen);
    // The shape lies behind its label, and both behind every item of the template.
    const auto& items = report_->layout().items();
    auto index = [&](const ReportItem* p) { return p - items.data(); };
    EXPECT_LT(index(shapes[0]), index(odd));
    const ReportItem* rule = report_->layout().find("pp_IS_Line");
    ASSERT_NE(rule, nullptr);
    EXPECT_LT(index(odd), index(rule));
    EXPECT_TRUE(CellAt(5, 8)->font.bold);
    EXPECT_EQ(CellAt(5, 8)->text, " ");
}

TEST_F(PrintedReportFillTest, SecondPreparationLeavesOneSetOfCells) {
    InternalRecords(3);
    BackfillData.BackfillLayerCount = 1;
    Fill();
    const size_t first = report_->layout().items().size();
    const size_t cells = Cells("ppDetailBand5").size();
    EXPECT_EQ(cells, 3u * 11u);
    Fill();
    EXPECT_EQ(report_->layout().items().size(), first);
    EXPECT_EQ(Cells("ppDetailBand5").size(), cells);
}

TEST_F(PrintedReportFillTest, InternalTableListsEveryLayerFromTheTop) {
    InternalRecords(25);
    ResultRecords[25].r[9] = 20.0;  // the top layer differs
    Fill();
    EXPECT_EQ(Cells("ppDetailBand5").size(), 25u * 11u);
    for (int row = 1; row <= 25; ++row) {
        const ReportItem* c = CellAt(row, 1);
        ASSERT_NE(c, nullptr) << row;
        EXPECT_EQ(c->text, std::to_string(row));
    }
    // Row 1 is the top layer: N = R sin(0) = 0, T = R cos(0) = R (no batter, no angle).
    EXPECT_EQ(CellAt(1, 4)->text, "20.00");
    EXPECT_EQ(CellAt(2, 4)->text, "10.00");
}

TEST_F(PrintedReportFillTest, InternalTableChecksAndDivisors) {
    InternalRecords(2);
    ResultRecords[1].computed[1] = false;  // the bottom layer has no stresses
    Fill();
    // Top layer: T = 10, tau = 10 / 1 = 10, allowable 8: 8 / 10 = 0.8; sigma 5, allowable 20: 4.
    EXPECT_EQ(CellAt(1, 6)->text, "10.00");
    EXPECT_EQ(CellAt(1, 8)->text, "0.80");
    EXPECT_EQ(CellAt(1, 11)->text, "4.00");
    // The layer without stresses: zeros, and a "0.00" divisor gives no check.
    EXPECT_EQ(CellAt(2, 1)->text, "2");
    EXPECT_EQ(CellAt(2, 6)->text, "0.00");
    EXPECT_EQ(CellAt(2, 8)->text, "N.A.");
    EXPECT_EQ(CellAt(2, 11)->text, "N.A.");
}

TEST_F(PrintedReportFillTest, InternalChecksAsWorkingRates) {
    InternalRecords(1);
    AnalysisSelection.factorsOfSafety = false;
    ResultRecords[1].r[17] = 20.0;  // 20 / 10 = 2.00 -> 0.5
    Fill();
    EXPECT_EQ(CellAt(1, 8)->text, "0.5");
}

TEST_F(PrintedReportFillTest, EachAllowableStressOverItsOwnFactor) {
    InternalRecords(1);
    NormativeSelected = true;
    PartialFactors.gamaReintShear = 2.0;
    PartialFactors.gamaReintComp = 4.0;
    Fill();
    // Shear: 8 / 2 = 4; compression: 20 / 4 = 5.
    EXPECT_EQ(CellAt(1, 7)->text, "4.00");
    EXPECT_EQ(CellAt(1, 10)->text, "5.00");
    OverturningSetFlag = true;
    PartialFactors.gamaReintShearOV = 8.0;
    PartialFactors.gamaReintCompOV = 10.0;
    Fill();
    EXPECT_EQ(CellAt(1, 7)->text, "1.00");
    EXPECT_EQ(CellAt(1, 10)->text, "2.00");
    OverturningSetFlag = false;
}

TEST_F(PrintedReportFillTest, NotesFollowTheLayerCount) {
    WallData.GabionLayerCount = 8;
    Fill();
    const ReportItem* rule = report_->layout().find("pp_IS_Line");
    ASSERT_NE(rule, nullptr);
    // 5 x 8 + 8 = 48 mm, and 5 mm more.
    EXPECT_DOUBLE_EQ(report_->layout().find("pp_Text_1")->top - rule->top, 48.0);
    EXPECT_DOUBLE_EQ(report_->layout().find("pp_Text_2")->top - rule->top, 53.0);
    // The allowable stresses do not depend on a mesh tensile strength: the notes name none, and
    // no unit of one system stands in every system.
    EXPECT_EQ(report_->text("pp_Text_1"), "(1) Allowable traction stress of the gabion");
    EXPECT_EQ(report_->text("pp_Text_2"), "(2) Allowable compression stress of the gabion");
}

// Every mark the page prints has its note: no lone "*" beside the allowable foundation stress,
// and the two notes "(1)" and "(2)" stand below the columns that point to them.
TEST_F(PrintedReportFillTest, EveryMarkHasItsNote) {
    Fill();
    const ReportLayout& layout = report_->layout();
    for (const ReportItem& item : layout.items()) {
        if (item.kind != ReportItemKind::Label || !layout.shown(item)) continue;
        EXPECT_NE(item.text, "*") << item.name;
    }
    EXPECT_NE(report_->text("ppLabel346").find("(1)"), std::string::npos);
    EXPECT_NE(report_->text("ppLabel348").find("(2)"), std::string::npos);
    EXPECT_EQ(report_->text("pp_Text_1").rfind("(1)", 0), 0u);
    EXPECT_EQ(report_->text("pp_Text_2").rfind("(2)", 0), 0u);
}

TEST_F(PrintedReportFillTest, NoStandardNoPageFour) {
    NormativeSelected = false;
    Fill();
    EXPECT_FALSE(report_->visible("ppPageBreak2"));
    EXPECT_FALSE(report_->visible("ppSubReport2"));
    EXPECT_EQ(report_->layout().pageBands().size(), 3u);
    NormativeSelected = true;
    Fill();
    EXPECT_TRUE(report_->visible("ppPageBreak2"));
    EXPECT_EQ(report_->layout().pageBands().size(), 4u);
}

TEST_F(PrintedReportFillTest, WallLayerAndSoilTablesOnPageOne) {
    WallData.baseWidth = 3.0;
    WallData.baseHeight = 1.0;
    WallData.GabionLayerCount = 1;
    WallData.GabionLayers[1] = {2.0, 1.0, 0.5};
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = {1.0, 10.0, 1.8, 0.0, 30.0};
    Fill();
    auto at = [this](double left, double top) -> std::string {
        for (const ReportItem* c : Cells("ppDetailBand1"))
            if (std::abs(c->left - left) < 1e-9 && std::abs(c->top - top) < 1e-9) return c->text;
        return "<none>";
    };
    // Wall cells at 20 x (column - 1) + 7, 4 x row + 114.5.
    EXPECT_EQ(at(7, 118.5), "1");
    EXPECT_EQ(at(27, 118.5), "3.00");
    EXPECT_EQ(at(67, 118.5), "-");
    EXPECT_EQ(at(7, 122.5), "2");
    EXPECT_EQ(at(67, 122.5), "0.50");
    // Backfill soil row "B1" at 22 x (column - 1) + 106, 4 x row + 118.534.
    EXPECT_EQ(at(106, 122.534), "B1");
    EXPECT_EQ(at(128, 122.534), "1.80");
}

// Every number of the report stands under or beside its unit, in the unit system the report
// is printed in: the allowable pressure of page 1, the line loads on the backfill, the soil and
// layer tables, the overall stability's first distance and the internal stability table.
TEST_F(PrintedReportFillTest, EveryValueColumnCarriesItsUnit) {
    BindEnglish();
    const std::array<std::string, 7> saved = UnitNames;
    for (int system : {UnitSI, UnitTechnical, UnitImperial}) {
        UnitNames = UnitNamesOf(system);
        auto unit = [](int kind) {
            std::string name = UnitNames[static_cast<size_t>(kind)];
            for (std::string::size_type at; (at = name.find(' ')) != std::string::npos;) name.replace(at, 1, "\xC2\xA0");
            return "[" + name + "]";
        };
        Fill();
        struct Case {
            const char* item;
            std::string words;
        };
        const Case cases[] = {
            {"ppLabel249", "Max. allowable pressure " + unit(3)},
            {"ppLabel283", "Value " + unit(2)},
            {"ppLabel284", "Length " + unit(1)},
            {"ppLabel228", "Initial height " + unit(1)},
            {"ppLabel229", "Incl. angle (deg.)"},
            {"ppLabel230", "Unit weight " + unit(4)},
            {"ppLabel231", "Cohesion " + unit(3)},
            {"ppLabel232", "Friction angle (deg.)"},
            {"ppLabel235", "Depth " + unit(1)},
            {"ppLabel252", "Length " + unit(1)},
            {"ppLabel253", "Height " + unit(1)},
            {"ppLabel254", "Offset " + unit(1)},
            {"ppLabel257", "Unit weight " + unit(4)},
            {"ppLabel258", "Cohesion " + unit(3)},
            {"ppLabel259", "Friction angle (deg.)"},
            {"ppLabel261", "Unit weight " + unit(4)},
            {"ppLabel315", "Initial distance at pivot left side " + unit(1)},
            {"ppLabel341", "H " + unit(1)},
            {"ppLabel342", "N " + unit(2)},
            {"ppLabel344", "M " + unit(6)},
            {"ppLabel346", "\xCF\x84 adm (1) " + unit(3)},
            {"ppLabel348", "\xCF\x83 adm (2) " + unit(3)},
        };
        for (const Case& c : cases) EXPECT_EQ(report_->text(c.item), c.words) << c.item << " units " << system;
    }
    UnitNames = saved;
}

// The soil tables print their headings only over rows: with no additional soil layers there is
// neither an empty heading row nor a title over nothing.
TEST_F(PrintedReportFillTest, SoilTablesWithoutRowsPrintNoHeadings) {
    const char* const backfillHeads[] = {"ppLabel256", "ppLabel257", "ppLabel258", "ppLabel259"};
    const char* const foundationHeads[] = {"ppLabel260", "ppLabel261", "ppLabel262", "ppLabel263"};
    BackfillData.BackfillLayerCount = 0;
    FoundationData.FoundationLayerCount = 0;
    Fill();
    EXPECT_FALSE(report_->visible("ppLabel255"));
    for (const char* name : backfillHeads) EXPECT_FALSE(report_->visible(name)) << name;
    for (const char* name : foundationHeads) EXPECT_FALSE(report_->visible(name)) << name;
    BackfillData.BackfillLayerCount = 1;
    BackfillData.SoilLayer[1] = {1.0, 10.0, 1.8, 0.0, 30.0};
    Fill();
    EXPECT_TRUE(report_->visible("ppLabel255"));
    for (const char* name : backfillHeads) EXPECT_TRUE(report_->visible(name)) << name;
    for (const char* name : foundationHeads) EXPECT_FALSE(report_->visible(name)) << name;
    BackfillData.BackfillLayerCount = 0;
}

// The report flag is set only while the preparation runs the analyses, and cleared however the
// run ends.
TEST_F(PrintedReportFillTest, ReportRunningOnlyAroundTheRun) {
    bool seen = false;
    report_->setRunCommand([&seen] { seen = ReportRunning; });
    EXPECT_FALSE(ReportRunning);
    report_->PrepareContents(true);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(ReportRunning);
    report_->setRunCommand([] { throw std::runtime_error("run failed"); });
    EXPECT_THROW(report_->PrepareContents(true), std::runtime_error);
    EXPECT_FALSE(ReportRunning);
}

// A template file that cannot be read is said once per run; the built-in layout prints.
TEST_F(PrintedReportFillTest, MalformedTemplateReportedOnce) {
    const QString folder = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/printed_report/MalformedTemplate");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/qx25rb_ZMT_2018.rtm"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a layout");
    f.close();
    std::vector<std::string> notices;
    HostHooks hooks;
    hooks.notify = [&notices](const std::string& text, MessageIcon) { notices.push_back(text); };
    SetHostHooks(hooks);
    report_->setProgramFolder(folder);
    Fill();
    Fill();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("qx25rb_ZMT_2018.rtm"), std::string::npos);
    EXPECT_NE(report_->layout().find("pp_title"), nullptr);
}

// A stand-in for the serviceability window: a first tab holding the wall view, whose panel
// RzPanel2 carries a red title label and whose right-hand panel RzPanel3 is 100 pixels wide.
struct FakeWallView {
    QWidget window;
    QTabWidget* tabs = nullptr;
    QWidget* panel = nullptr;
    QLabel* title = nullptr;
    QLabel* caption35 = nullptr;
    QWidget* right = nullptr;

    FakeWallView() {
        window.setObjectName(QStringLiteral("Tfrm_ZMT"));
        window.resize(900, 500);
        tabs = new QTabWidget(&window);
        tabs->setGeometry(0, 0, 900, 500);
        auto* sheet = new QWidget;
        tabs->addTab(sheet, QStringLiteral("Wall"));
        panel = new QWidget(sheet);
        panel->setObjectName(QStringLiteral("RzPanel2"));
        panel->setGeometry(0, 0, 700, 400);
        panel->setAutoFillBackground(true);
        QPalette white = panel->palette();
        white.setColor(QPalette::Window, Qt::white);
        panel->setPalette(white);
        title = new QLabel(panel);
        title->setObjectName(QStringLiteral("RzLabel18"));
        title->setGeometry(200, 10, 50, 20);
        title->setAutoFillBackground(true);
        QPalette red = title->palette();
        red.setColor(QPalette::Window, Qt::red);
        title->setPalette(red);
        auto* block = new QWidget(panel);  // a blue block that stays in the picture
        block->setGeometry(300, 100, 40, 40);
        block->setAutoFillBackground(true);
        QPalette blue = block->palette();
        blue.setColor(QPalette::Window, Qt::blue);
        block->setPalette(blue);
        right = new QWidget(sheet);
        right->setObjectName(QStringLiteral("RzPanel3"));
        right->setGeometry(700, 0, 100, 400);
        caption35 = new QLabel(QStringLiteral("Strong face ZMT 2400"), right);
        caption35->setObjectName(QStringLiteral("RzLabel35"));
        window.show();
    }
    /// What the serviceability window hands the report: RzPanel2, RzPanel3, the title hidden
    /// while pictured and the strong-face caption.
    ReportWallView parts() const { return {panel, right, {title}, caption35->text(), {}}; }
};

TEST_F(PrintedReportFillTest, WallViewPicturedWithoutItsTitles) {
    FakeWallView view;
    report_ = std::make_unique<PrintedReport>(*form_, PrintedReportSources{[&view] { return view.parts(); }, {}, {}, {}});
    report_->setProgramFolder(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/no_such_program_folder"));
    Fill();
    const ReportItem* image5 = report_->layout().find("ppImage5");
    ASSERT_NE(image5, nullptr);
    const int sheetWidth = view.tabs->widget(0)->width();
    // Width: the first tab sheet less RzPanel3 (100) less 160; height: the panel's client height.
    EXPECT_EQ(image5->picture.width, sheetWidth - 100 - 160);
    EXPECT_EQ(image5->picture.height, 400);
    // Painted from x = 130 of the panel: the blue block at 300..340 lands at 170..210, and the
    // title label (200..250) was hidden meanwhile.
    EXPECT_EQ(image5->picture.at(190, 120) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(image5->picture.at(90, 20) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_TRUE(view.title->isVisible());
}

TEST_F(PrintedReportFillTest, NoWallViewLeavesThePictureEmpty) {
    Fill();
    EXPECT_TRUE(report_->layout().find("ppImage5")->picture.empty());
}

TEST_F(PrintedReportFillTest, StrongFaceLegendAndOverride) {
    FakeWallView view;
    report_ = std::make_unique<PrintedReport>(*form_, PrintedReportSources{[&view] { return view.parts(); }, {}, {}, {}});
    report_->setProgramFolder(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/no_such_program_folder"));
    StrongFaceOverride = true;
    StrongFaceZmt = 2400;
    DiaphragmOverride = true;
    DiaphragmZmt = 1589;
    Fill();
    EXPECT_TRUE(report_->visible("pp_strongface_title"));
    EXPECT_EQ(report_->text("ppLabel564"), "Strong face ZMT 2400");
    EXPECT_TRUE(report_->visible("pp_diaphragm_example"));
    // Both overrides: line 1 the strong face, line 2 the diaphragm, lines 3 and 4 empty.
    EXPECT_EQ(report_->text("pp_line01name"), "  Strong face ZMT 2400");
    EXPECT_EQ(report_->text("pp_line01_05"), "4800");
    EXPECT_EQ(report_->text("pp_line01_10"), "2400");
    EXPECT_EQ(report_->text("pp_line02name"), "  +DIAPHRAGM");
    EXPECT_EQ(report_->text("pp_line02_10"), "1589");
    EXPECT_FALSE(report_->visible("pp_line02_05"));
    EXPECT_EQ(report_->text("pp_line03name"), "");
    EXPECT_FALSE(report_->visible("pp_line04_10"));
    StrongFaceOverride = false;
    DiaphragmOverride = false;
}

// The product table names the project's strong-face product beside its values, not the item
// the wall setup's list happens to stand on (every rebuild of the product lists puts it on its
// first item).
TEST_F(PrintedReportFillTest, StrongFaceLineNamesTheProjectsProduct) {
    auto* setup = new TFormwsetup(form_.get());
    QComboBox* list = setup->cb_Strongface();
    list->addItem(QStringLiteral("Strong 6x8"), QStringLiteral("SF1"));
    list->addItem(QStringLiteral("Strong 8x10"), QStringLiteral("SF2"));
    list->setCurrentIndex(0);
    StrongFaceSetup.flags[0] = StrongFaceSetup.flags[2] = true;
    StrongFaceSetup.productIndex = 1;
    StrongFaceSetup.zmtCalculated = 2400;
    StrongFaceSetup.zmtDouble = 4800;
    // As the program binds it: the wall setup's product at the project's own index.
    report_ = std::make_unique<PrintedReport>(
        *form_, PrintedReportSources{{}, {}, {}, [setup] { return setup->strongFaceProductName(); }});
    report_->setProgramFolder(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/no_such_program_folder"));
    Fill();
    EXPECT_EQ(report_->text("pp_line02name"), "Strong 8x10");
    EXPECT_EQ(report_->text("pp_line02_10"), "2400");
    EXPECT_EQ(report_->text("pp_line02_05"), "4800");
}

// The static labels take their catalogue text by Tag; without a catalogue they read " ".
TEST_F(PrintedReportFillTest, StaticLabelsTranslatedByTag) {
    auto tagged = [this](int tag) -> std::string {
        for (const ReportItem& i : report_->layout().items())
            if (i.tag == tag && i.name.rfind("ppLabel", 0) == 0) return i.text;
        return "<none>";
    };
    Fill();
    EXPECT_EQ(tagged(505), " ");
    EXPECT_EQ(tagged(125004), " [" + UnitNames[4] + "]");
    BindSpanish();
    Fill();
    EXPECT_EQ(tagged(505), TranslateText("", 505));
    EXPECT_NE(tagged(505), " ");
}

// The page header's subtitle and date follow the language in force; the date names its month in
// words, day first, in every language.
TEST_F(PrintedReportFillTest, HeaderSubtitleAndDateFollowTheLanguage) {
    auto subtitle = [this] { return report_->text("ppLabel2"); };
    struct Case {
        const char* module;
        int languageCode;
        const char* subtitle;  // UTF-8
        const char* date;
    };
    const Case cases[] = {
        {"txcat_sp.so", 4, "Muro de gaviones por gravedad: informe del análisis de estabilidad", "17 dic 2026"},
        {"txcat_en.so", 0, "Gabion gravity retaining wall: stability analysis report", "17 Dec 2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        BindModule(QString::fromLatin1(c.module));
        LanguageCode = c.languageCode;
        Fill();
        EXPECT_EQ(subtitle(), c.subtitle);
        EXPECT_EQ(ReportHeaderDate(2026, 12, 17), c.date);
    }
    LanguageCode = 0;
}

// ---- Verdicts, texts that must all print, the base warning, paging, page counter --------------

// The panel's verdict edits are never set by a run: the report prints no verdict column (nor its
// heading), while the factors stay.
TEST_F(PrintedReportFillTest, NoVerdictColumnBesideTheFactors) {
    ResultRecords[0].r[1] = 10.0;
    PanelResults[PanelField::Sliding].written = true;
    SetEdit("ned_SFSliding", "3.26");
    Fill();
    for (const char* name : {"ppLabel332", "pp_designOverturning", "pp_designSliding", "pp_designBaseStressLeft",
                             "pp_designBaseStressRight", "pp_designInternal", "pp_designOverall"}) {
        EXPECT_FALSE(report_->visible(name)) << name;
        EXPECT_NE(report_->text(name), "Not Satisfied") << name;
    }
    EXPECT_EQ(report_->text("pp_SFSliding"), "3.26");
    EXPECT_TRUE(report_->visible("pp_SFSliding"));
    EXPECT_TRUE(report_->visible("pp_SFInternal"));
}

// A failed or skipped foundation check leaves the inner stress at 0 without meaning it.
TEST_F(PrintedReportFillTest, BaseWarningOnlyFromAFoundationCheckThatRan) {
    const struct {
        const char* name;
        bool computed;
        double inner;
        bool warned;
    } cases[] = {{"NotRun", false, 0.0, false}, {"RanAllBaseUsed", true, 12.0, false}, {"RanBaseLifts", true, 0.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultRecords[0].computed[3] = c.computed;
        ResultRecords[0].r[16] = c.inner;
        Fill();
        EXPECT_EQ(report_->visible("pp_warning"), c.warned);
    }
}

/// The texts drawn on every page of the report at 150 dpi, in order, with their page (1-based)
/// and their top and bottom in pixels; the footer rule's top per page.
struct DrawnText {
    int page;
    std::string text;
    int top;
    int bottom;
};
std::vector<DrawnText> DrawnTexts(const PrintedReport& report, std::vector<int>* footerRules = nullptr) {
    std::vector<DrawnText> out;
    const double ppm = 150 / 25.4;
    const int count = static_cast<int>(report.layout().pageBands().size());
    for (int i = 0; i < count; ++i) {
        MeasuredRecordingCanvas canvas(150);
        ReportPageContext context;
        context.page = i + 1;
        context.pageCount = count;
        report.layout().drawPage(canvas, i, ppm, context);
        int footer = 1 << 30;
        for (const DrawPrimitive& p : canvas.primitives()) {
            if (p.kind == DrawPrimitive::Kind::Line && p.points[0].y == p.points[1].y &&
                p.points[0].y > static_cast<int>(270 * ppm))
                footer = std::min(footer, p.points[0].y);
            if (p.kind != DrawPrimitive::Kind::Text) continue;
            MeasuredRecordingCanvas measure(150);
            measure.setFont(p.font);
            out.push_back({i + 1, p.text, p.points[0].y, p.points[0].y + measure.textExtent(p.text).height});
        }
        if (footerRules != nullptr) footerRules->push_back(footer);
    }
    return out;
}

// Every line typed in the description and the comments prints (the comments memo is the
// window's "m_comments"); the lines below them on page 1 move down and stay clear of them.
TEST_F(PrintedReportFillTest, DescriptionAndCommentsPrintEveryLine) {
    auto* description = form_->findChild<QPlainTextEdit*>(QStringLiteral("m_description"));
    auto* comments = form_->findChild<QPlainTextEdit*>(QStringLiteral("m_comments"));
    ASSERT_NE(description, nullptr);
    ASSERT_NE(comments, nullptr);
    std::vector<std::string> lines;
    for (int i = 1; i <= 7; ++i) lines.push_back("Description line " + std::to_string(i));
    // A line longer than the box is wide wraps, and still prints whole.
    lines.push_back("A long line that goes on well past the width of the description box on the first page "
                    "and ends with the word Finis");
    QString typed;
    for (const std::string& l : lines) typed += QString::fromStdString(l) + QLatin1Char('\n');
    description->setPlainText(typed.trimmed());
    comments->setPlainText(QStringLiteral("Checked on site\nSecond comment line"));
    Fill();
    const std::vector<DrawnText> texts = DrawnTexts(*report_);
    std::string all;
    for (const DrawnText& t : texts) all += t.text + "\n";
    for (int i = 1; i <= 7; ++i) EXPECT_NE(all.find("Description line " + std::to_string(i)), std::string::npos) << i;
    EXPECT_NE(all.find("Finis"), std::string::npos);
    EXPECT_NE(all.find("Checked on site"), std::string::npos);
    EXPECT_NE(all.find("Second comment line"), std::string::npos);
    // "Wall data" (the first heading below the project information) starts below the last
    // comment line.
    int lastComment = 0;
    for (const DrawnText& t : texts)
        if (t.page == 1 && t.text == "Second comment line") lastComment = t.bottom;
    ASSERT_GT(lastComment, 0);
    const ReportItem* wallData = report_->layout().find("ppLabel204");
    ASSERT_NE(wallData, nullptr);
    const double wallDataTop = (kReportMarginMm + kReportHeaderHeightMm + wallData->top) * 150 / 25.4;
    EXPECT_GT(wallDataTop, lastComment);
}

// With 25 layers the internal stability rows reach past page 3's body: a row that does not fit
// goes to the next page, and no text crosses a footer rule.
TEST_F(PrintedReportFillTest, RowsThatDoNotFitGoToTheNextPage) {
    InternalRecords(25);
    Fill();
    std::vector<int> footers;
    const std::vector<DrawnText> texts = DrawnTexts(*report_, &footers);
    ASSERT_GE(footers.size(), 4u);
    int rowsAfterPageThree = 0;
    for (const DrawnText& t : texts) {
        const int footer = footers[static_cast<size_t>(t.page - 1)];
        if (t.top < footer) {
            EXPECT_LE(t.bottom, footer) << "page " << t.page << ": " << t.text;
        }
        if (t.page == 4 && t.text == "25") ++rowsAfterPageThree;
    }
    EXPECT_EQ(rowsAfterPageThree, 1);  // the last row's number, on the continuation page
}

// The page counter is translated whole: "Página 1 de 3", never "Página 1 of 3" (read back from
// the PDF as a reader sees it).
TEST_F(PrintedReportFillTest, PageCounterInTheReportsLanguage) {
    BindSpanish();
    Fill();
    const QString folder = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/printed_report/PageCounter");
    QDir().mkpath(folder);
    const QString pdf = folder + QStringLiteral("/counter.pdf");
    ASSERT_TRUE(report_->writePdf(pdf));
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("P\u00e1gina %1 de 3").arg(page))) << page;
    EXPECT_FALSE(text.contains(QStringLiteral(" of 3")));
}

// ---- The verdicts beside the checks --------------------------------------------------------------

// Generated legal walls, run as the program runs them, then filled: the verdict beside
// "Internal stability" is "Failed" whenever a check factor printed in the table below it is under
// 1.00 (working rates: over 1.00) or a layer's normal stress has no value (the layer turns over),
// and "Ok" otherwise; never "Ok" beside a failing factor. The serviceability (ZMT) verdict has a
// line of its own with the run's serviceability verdict. Walls of both kinds are in the set.
TEST_F(PrintedReportFillTest, NoOkBesideAFactorBelowItsRequiredValue) {
    const GeometryRebuildHook previous = SetGeometryRebuildHook(&BuildAnalysisGeometry);
    int failing = 0, passing = 0;
    for (int i = 0; i < 40; ++i) {
        testing_support::GeneratedWallShape shape = testing_support::GeneratedShapeOf(i);
        if (shape.soilLayers >= 3) continue;
        shape.maxGabionLayers = 10;
        testing_support::WallDice dice(5300u + static_cast<unsigned>(i));
        if (!testing_support::SetGeneratedWall(dice, shape) || WallData.GabionLayerCount == 0) continue;
        AnalysisSelection.factorsOfSafety = i % 3 != 0;  // some as working rates
        ClearPanelResults();
        RunAllAnalyses();
        PanelResults.serviceabilityWritten = i % 2 == 0;
        PanelResults.serviceabilityText = i % 4 == 0 ? "Ok" : "Failed";
        Fill();
        bool below = false;
        const int layers = WallData.GabionLayerCount;
        for (int row = 1; row <= layers; ++row) {
            for (int column : {8, 11}) {
                const ReportItem* cell = CellAt(row, column);
                ASSERT_NE(cell, nullptr) << i << " row " << row;
                if (cell->text == "N.A.") continue;
                const double v = StrToReal(cell->text);
                if (AnalysisSelection.factorsOfSafety ? v < 1.0 : v > 1.0) below = true;
            }
            const ReportItem* sigma = CellAt(row, 9);
            if (sigma->text.empty()) below = true;  // the resultant leaves the layer's bottom
        }
        const std::string verdict = report_->text("pp_SFInternal");
        EXPECT_EQ(verdict, below ? "Failed" : "Ok") << "wall " << i;
        (below ? failing : passing) += 1;
        EXPECT_EQ(report_->text("pp_SFServiceability"),
                  PanelResults.serviceabilityWritten ? PanelResults.serviceabilityText : std::string("N.A."));
        report_ = std::make_unique<PrintedReport>(*form_, PrintedReportSources{});
        report_->setProgramFolder(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/no_such_program_folder"));
    }
    EXPECT_GE(failing, 3);
    EXPECT_GE(passing, 3);
    AnalysisSelection.factorsOfSafety = true;
    SetGeometryRebuildHook(previous);
}

// Without the internal stability check there is no table and no verdict.
TEST_F(PrintedReportFillTest, InternalVerdictOfACheckNotRun) {
    InternalRecords(2);
    AnalysisSelection.internalStability = false;
    Fill();
    EXPECT_EQ(report_->text("pp_SFInternal"), "-");
    AnalysisSelection.internalStability = true;
}

// The verdicts in the language in force.
TEST_F(PrintedReportFillTest, VerdictsInSpanish) {
    InternalRecords(2);
    ResultRecords[1].r[15] = 30.0;  // 20 / 30 = 0.67: the bottom layer fails
    PanelResults.serviceabilityWritten = true;
    PanelResults.serviceabilityText = "Ok";
    BindSpanish();
    LanguageCode = 4;
    Fill();
    EXPECT_EQ(report_->text("pp_SFInternal"), "No cumple");
    EXPECT_EQ(report_->text("pp_SFServiceability"), "Cumple");
    EXPECT_EQ(report_->text("ppLabel572"), "Servicio (ZMT)");
    LanguageCode = 0;
}

// ---- The analysis choices on the input page ------------------------------------------------------

// The choices the analyses read that no project file keeps: the passive thrust reduction, the
// tension cracks, the backfill length, the results mode and the checks left out, in the
// language in force.
TEST_F(PrintedReportFillTest, InputPageStatesTheAnalysisChoices) {
    struct Case {
        const char* module;
        int languageCode;
        bool cracks;
        double passive;
        bool factors;
        bool overall;
        std::vector<std::pair<const char*, const char*>> expected;  // item, UTF-8 text
    };
    const Case cases[] = {
        {"txcat_en.so", 0, true, 0.0, true, true,
         {{"ppLabel573", "Analysis options"},
          {"ppLabel574", "Passive thrust reduction [%]"},
          {"pp_ao_passive", "0.00"},
          {"ppLabel575", "Tension cracks allowed"},
          {"pp_ao_cracks", "Yes"},
          {"ppLabel576", "Results as"},
          {"pp_ao_results", "factors of safety"},
          {"ppLabel577", "Backfill surface length (L/H)"},
          {"pp_ao_length", "50.00"},
          {"ppLabel578", "Checks not run"},
          {"pp_ao_checks", "none"}}},
        {"txcat_en.so", 0, false, 35.0, false, false,
         {{"pp_ao_passive", "35.00"},
          {"pp_ao_cracks", "No"},
          {"pp_ao_results", "working rates"},
          {"pp_ao_checks", "Global stability"}}},
        {"txcat_sp.so", 4, false, 12.5, true, false,
         {{"ppLabel573", "Opciones de cálculo"},
          {"ppLabel574", "Reducción del empuje pasivo [%]"},
          {"pp_ao_passive", "12.50"},
          {"ppLabel575", "Grietas de tracción permitidas"},
          {"pp_ao_cracks", "No"},
          {"pp_ao_results", "factores de seguridad"},
          {"ppLabel578", "Comprobaciones no realizadas"},
          {"pp_ao_checks", "Estabilidad global"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.module) + (c.cracks ? " cracks" : " no cracks"));
        BindModule(QString::fromLatin1(c.module));
        LanguageCode = c.languageCode;
        AnalysisOptions.allowTensionCracks = c.cracks;
        AnalysisOptions.passiveReduction = c.passive;
        AnalysisSelection.factorsOfSafety = c.factors;
        AnalysisSelection.overallStability = c.overall;
        Fill();
        for (const auto& [item, text] : c.expected) EXPECT_EQ(report_->text(item), text) << item;
        report_ = std::make_unique<PrintedReport>(*form_, PrintedReportSources{});
        report_->setProgramFolder(QStringLiteral(QUARN_TEST_OUTPUT_DIR "/no_such_program_folder"));
    }
    LanguageCode = 0;
    AnalysisOptions = AnalysisOptionsRecord{};
    AnalysisSelection = AnalysisSelectionRecord{};
}

}  // namespace
}  // namespace quarn
