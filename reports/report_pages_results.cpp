// Pages 3, 4 and 5 of the drawn report: the stability results, the overall and internal
// stability, and the summary with the section picture.
//
// A result prints only when its analysis ran (the computed flags of the result records, the
// number of evaluated circles); otherwise its place stays blank. A factor of safety that the
// analysis left empty (nothing drives the failure) prints "OK*" with its note; a factor below
// zero is a failing wall and prints its number; the overall factor prints only for a search
// that found a valid circle.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/earth_thrust.h"
#include "model/mesh_name.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "model/wall_equilibrium.h"
#include "reports/report_pages_internal.h"

namespace quarn::report_pages {

namespace {

// The factor row of a wall check in bold, then its note when the factor is not applicable.
void FactorRow(ReportWindow& w, int cc, int vc, const std::string& label, bool computed,
               double factor, const std::string& note) {
    w.ReportSetFont("Arial", 11, true);
    w.TextRow(label, cc, vc, computed ? FactorText(factor) : std::string(8, ' '), "");
    w.ReportSetFont("Arial", 11);
    if (computed && FactorNotApplicable(factor))
        w.ReportTextOut(w.frame().Lm, -1, note, true);
    else
        w.ReportAdvance(1);
}

// The normal and shear force of a resultant R at direction delta on a base inclined by the
// batter: R sin(beta + delta) and R cos(beta + delta).
double NormalForce(const ResultRecord& r) { return r.r[9] * std::sin(BatterRadians() + r.r[10]); }
double ShearForce(const ResultRecord& r) { return r.r[9] * std::cos(BatterRadians() + r.r[10]); }

// The base width the resultant's position is measured on: the distance of the whole wall's
// heel (as the thrust search builds its back line) from the toe.
double BaseLength() {
    Segment back;
    PrepareWedgeBase(0, back);
    return std::hypot(back.x2, back.y2);
}

}  // namespace

void DrawStabilityPage(ReportWindow& w) {
    const ReportPageFrame& f = w.frame();
    const ResultRecord& r0 = ResultRecords[0];
    const bool sliding = r0.computed[1];
    const bool overturning = r0.computed[2];
    const bool foundation = r0.computed[3];
    const double toDeg = 180.0 / kPi;

    w.ReportAdvance(1);
    w.ReportSetFont("Arial", 12, true);
    w.ReportTextOut(f.Mid, 0, Tx("STABILITY ANALYSIS RESULTS", 560), true);
    w.ReportAdvance(0.5);
    w.ReportTextOut(f.Lm, -1, Tx("Active and Passive Thrust", 561), true);
    w.ReportSetFont("Arial", 11);
    w.ReportAdvance(0.5);
    const int vc = f.Mid + f.Q;
    const int cc = vc - w.ReportTextWidth(kValueWidth5);
    const std::string x = Tx("Point of application ref. to X axis", 563);
    const std::string y = Tx("Point of application ref. to Y axis", 564);
    const std::string dir = Tx("Direction of the thrust ref. to X axis", 565);
    w.ValueRow(Tx("Active thrust", 562), cc, vc, When(sliding, r0.r[1]), ReportUnit::ForcePerLength);
    w.ValueRow(x, cc, vc, When(sliding, r0.r[3]), ReportUnit::Length);
    w.ValueRow(y, cc, vc, When(sliding, r0.r[4]), ReportUnit::Length);
    w.ValueRow(dir, cc, vc, When(sliding, r0.r[2] * toDeg), ReportUnit::Degrees);
    w.ReportAdvance(0.5);
    w.ValueRow(Tx("Passive thrust", 566), cc, vc, When(sliding, r0.r[5]), ReportUnit::ForcePerLength);
    w.ValueRow(x, cc, vc, When(sliding, r0.r[7]), ReportUnit::Length);
    w.ValueRow(y, cc, vc, When(sliding, r0.r[8]), ReportUnit::Length);
    w.ValueRow(dir, cc, vc, When(sliding, r0.r[6] * toDeg), ReportUnit::Degrees);

    w.ReportAdvance(1);
    Heading(w, Tx("SLIDING", 567));
    w.ValueRow(Tx("Normal force on the base", 568), cc, vc, When(sliding, NormalForce(r0)),
               ReportUnit::ForcePerLength);
    w.ValueRow(x, cc, vc, When(sliding, r0.r[11]), ReportUnit::Length);
    w.ValueRow(y, cc, vc, When(sliding, r0.r[12]), ReportUnit::Length);
    // The two forces the factor below is the quotient of (resisting / driving).
    w.ValueRow(Tx("Shear force on the base", 569), cc, vc, When(sliding, SlidingDrivingForce),
               ReportUnit::ForcePerLength);
    // Without a factor (nothing drives the wall) the analysis keeps no resisting force: the
    // base's resistance of this run stands there.
    w.ValueRow(Tx("Resisting force on the base", 570), cc, vc,
               When(sliding, FactorNotApplicable(WallAnalysisSummary[1]) ? r0.r[17] : SlidingResistingForce),
               ReportUnit::ForcePerLength);
    w.ReportAdvance(0.5);
    FactorRow(w, cc, vc, Tx("Sliding Safety Coefficient", 571), sliding, WallAnalysisSummary[1],
              Tx("* Not applicable; active thrust too small", 572));
    w.ReportAdvance(1);

    Heading(w, Tx("OVERTURNING", 573));
    w.ValueRow(Tx("Overturning moment", 574), cc, vc, When(overturning, r0.r[13]), ReportUnit::Moment);
    // Under a standard the factor takes the restoring moment over its resistance factor: the
    // page gives that moment, so that the two moments divide to the factor printed below.
    w.ValueRow(Tx("Restoring moment", 575), cc, vc, When(overturning, DesignRestoringMoment(r0.r[14])),
               ReportUnit::Moment);
    w.ReportAdvance(0.5);
    FactorRow(w, cc, vc, Tx("Overturning Safety Coefficient", 576), overturning,
              WallAnalysisSummary[2], Tx("* Not applicable; overturning moment is negative", 577));
    w.ReportAdvance(1);

    Heading(w, Tx("Stresses Acting on Foundation", 578));
    // B / 2 - X / cos(beta): the resultant's distance from the middle of the base, measured
    // along the base.
    const double eccentricity =
        foundation ? BaseLength() / 2.0 - r0.r[11] / std::cos(BatterRadians()) : EmptyValue;
    w.ValueRow(Tx("Eccentricity", 612), cc, vc, eccentricity, ReportUnit::Length);
    w.ValueRow(Tx("Normal stress on outer base border", 579), cc, vc, When(foundation, r0.r[15]),
               ReportUnit::Stress);
    w.ValueRow(Tx("Normal stress on inner base border", 580), cc, vc, When(foundation, r0.r[16]),
               ReportUnit::Stress);
    w.ValueRow(Tx("Max. allowable stress on the foundation", 581), cc, vc,
               When(foundation, AllowablePressure()), ReportUnit::Stress);
    if (foundation && WallAnalysisSummary[3] == 0.0)
        w.ReportTextOut(f.Lm, -1, Tx("Warning: Not all base is used!", 582), true);
    else
        w.ReportAdvance(1);
}

void DrawOverallInternalPage(ReportWindow& w) {
    const ReportPageFrame& f = w.frame();
    w.ReportAdvance(1);
    Heading(w, Tx("Overall Stability", 583));
    const int vc = f.Mid + f.Q;
    const int cc = vc - w.ReportTextWidth(kValueWidth5);
    const OverallSearchRecord& s = OverallSearchData;
    const bool searched = s.circleCount >= 1;
    w.ValueRow(Tx("Initial distance at pivot leftside", 584), cc, vc, When(searched, s.leftOffset),
               ReportUnit::Length);
    w.ValueRow(Tx("Initial distance at pivot rightside", 585), cc, vc,
               When(searched, s.rightOffset), ReportUnit::Length);
    w.ValueRow(Tx("Initial depth referred to base", 586), cc, vc, When(searched, s.depthOffset),
               ReportUnit::Length);
    w.ValueRow(Tx("Max. depth allowed in calculation", 587), cc, vc, When(searched, s.maxDepth),
               ReportUnit::Length);
    w.ValueRow(Tx("Center of the arc referred to X axis", 588), cc, vc,
               When(searched, CriticalCircle.x), ReportUnit::Length);
    w.ValueRow(Tx("Center of the arc referred to y axis", 589), cc, vc,
               When(searched, CriticalCircle.y), ReportUnit::Length);
    w.ValueRow(Tx("Radius of the arc", 590), cc, vc, When(searched, CriticalCircle.radius),
               ReportUnit::Length);
    w.TextRow(Tx("Number of search surfaces", 591), cc, vc,
              searched ? std::to_string(s.circleCount) : std::string(8, ' '), "");
    w.ReportAdvance(0.5);
    w.ReportSetFont("Arial", 11, true);
    // A search that met only invalid circles ends on a placeholder, not on a factor.
    w.ValueRow(Tx("Overall Stability Safety Coefficient", 592), cc, vc,
               When(OverallFactorShown(), OverallSafetyFactor), ReportUnit::None);
    w.ReportSetFont("Arial", 11);
    w.ReportAdvance(1);

    Heading(w, Tx("Internal Stability", 593));
    w.ReportRule(f.Lm, f.Rm);
    const std::vector<int> c = ColumnCentres(f.Lm, f.Rm, 9);
    const char* letters[] = {"H", "N", "T", "M"};
    w.ReportTextOut(c[1], 0, Tx("Layer", 516), false);
    for (int k = 0; k < 4; ++k) w.ReportTextOut(c[k + 2], 0, letters[k], false);
    const char* symbols[] = {kTau, kTau, kSigma, kSigma};
    for (int k = 0; k < 4; ++k) w.ReportTextOut(c[k + 6], 0, symbols[k], false);
    w.ReportAdvance(0.4);
    w.ReportSetFont("Arial", 8);
    const int shift = w.ReportTextWidth("  ");
    const std::string maxAll[] = {Tx("Max", 594), Tx("All", 595), Tx("Max", 594), Tx("All", 595)};
    for (int k = 0; k < 4; ++k) w.ReportTextOut(c[k + 6] + shift, -1, maxAll[k], false);
    w.ReportSetFont("Arial", 11);
    w.ReportAdvance(0.7);
    const std::string length = UnitNames[1];
    const std::string force = UnitNames[2];
    const std::string units[] = {length, force, force, force + " x " + length, UnitNames[3],
                                 UnitNames[3], UnitNames[3], UnitNames[3]};
    for (int k = 0; k < 8; ++k) w.ReportTextOut(c[k + 2], 0, units[k], k == 7);
    w.ReportRule(f.Lm, f.Rm);

    const int layers = Counted(WallData.GabionLayerCount, MaxGabionLayers);
    const int rows = std::max(20, layers);
    const double top = BackfillSurface[0].y1;
    for (int h = 1; h <= rows; ++h) {
        const ResultRecord& r = ResultRecords[static_cast<size_t>(std::min(h, MaxGabionLayers))];
        if (h <= layers && r.computed[1]) {
            const double width = WallData.GabionLayers[static_cast<size_t>(h)].width;
            const double t = ShearForce(r);
            const std::string cells[] = {std::to_string(h),
                                         Cell(top - LayerQuads[static_cast<size_t>(h)][1].y),
                                         Cell(NormalForce(r)),
                                         Cell(t),
                                         Cell(r.r[14] - r.r[13]),
                                         Cell(width > 0.0 ? t / width : EmptyValue)};
            for (int k = 0; k < 6; ++k) w.ReportTextOut(c[k + 1], 0, cells[k], false);
            w.ReportSetFont("Arial", 11, true);
            w.ReportTextOut(c[7], 0, Cell(r.r[17]), false);
            w.ReportSetFont("Arial", 11);
            w.ReportTextOut(c[8], 0, Cell(r.r[15]), false);
            // The allowable normal stress, as the listing and the printed report give it.
            w.ReportTextOut(c[9], 0, Cell(r.r[16]), false);
        } else {
            w.ReportTextOut(c[1], 0, "  ", false);
            for (int k = 2; k <= 9; ++k) w.ReportTextOut(c[k], 0, std::string(8, ' '), false);
        }
        w.ReportAdvance(1);
        if (h == layers) break;
    }
    w.ReportRule(f.Lm, f.Rm);
}

ReportPictureRect DrawSummaryPage(ReportWindow& w, const ReportSectionPicture& picture) {
    const ReportPageFrame& f = w.frame();
    w.ReportAdvance(1);
    ReportPictureRect rect;
    rect.left = f.Lm + f.Q;
    rect.right = f.Rm - f.Q;
    rect.top = RoundPixel(w.currenty);
    const double height = picture.width > 0 ? static_cast<double>(picture.height) / picture.width *
                                                  (rect.right - rect.left)
                                            : 0.0;
    rect.bottom = rect.top + RoundPixel(height);
    w.currenty += height;

    const auto centredHeading = [&](const std::string& text) {
        w.ReportSetFont("Arial", 11, true);
        w.ReportTextOut(f.Mid, 0, text, true);
        w.ReportSetFont("Arial", 11);
        w.ReportAdvance(0.1);
        w.ReportRule(f.Lm, f.Rm);
    };
    const std::vector<int> c = ColumnCentres(f.Lm, f.Rm, 9);

    // Soil data: the backfill on the left, the foundation on the right.
    centredHeading(Tx("SOIL DATA", 600));
    for (int side = 0; side < 2; ++side) {
        const int o = side * 5;
        w.ReportTextOut(c[1 + o], 0, Tx("Soil", 601), false);
        w.ReportTextOut(c[2 + o], 0, kGamma, false);
        w.ReportTextOut(c[3 + o], 0, "c", false);
        w.ReportTextOut(c[4 + o], 0, kPhi, side == 1);
    }
    for (int side = 0; side < 2; ++side) {
        const int o = side * 5;
        w.ReportTextOut(c[2 + o], 0, UnitNames[4], false);
        w.ReportTextOut(c[3 + o], 0, UnitNames[3], false);
        w.ReportTextOut(c[4 + o], 0, Tx("Deg.", 508), side == 1);
    }
    w.ReportRule(f.Lm, f.Rm);
    const auto soilRow = [&](int first, const char* letter, const std::string& subscript,
                             double unitWeight, double cohesion, double friction) {
        w.ReportTextOut(c[first], 0, letter, false);
        w.ReportTextOut(c[first + 1], 0, Cell(unitWeight), false);
        w.ReportTextOut(c[first + 2], 0, Cell(cohesion), false);
        w.ReportTextOut(c[first + 3], 0, Cell(friction), false);
        Subscript(w, c[first], subscript);
    };
    const double start = w.currenty;
    soilRow(1, "B", "s", BackfillData.unitWeight, BackfillData.cohesion, BackfillData.friction);
    const int backfillLayers = Counted(BackfillData.BackfillLayerCount, MaxBackfillLayers);
    for (int i = 1; i <= backfillLayers; ++i) {
        const SoilLayer& s = BackfillData.SoilLayer[static_cast<size_t>(i)];
        soilRow(1, "B", std::to_string(i), s.unitWeight, s.cohesion, s.friction);
    }
    const double left = w.currenty;
    w.currenty = start;
    soilRow(6, "F", "s", FoundationData.unitWeight, FoundationData.cohesion,
            FoundationData.friction);
    const int foundationLayers =
        Counted(FoundationData.FoundationLayerCount, MaxFoundationLayers);
    for (int i = 1; i <= foundationLayers; ++i) {
        const FoundationLayer& l = FoundationData.FoundationLayer[static_cast<size_t>(i)];
        soilRow(6, "F", std::to_string(i), l.unitWeight, l.cohesion, l.friction);
    }
    w.currenty = std::max(left, w.currenty);
    w.ReportRule(f.Lm, f.Rm);
    w.ReportAdvance(0.1);

    // Loads: uniform loads on the left, line loads on the right, each only when it acts.
    centredHeading(Tx("LOADS", 602));
    w.ReportTextOut(c[2], 0, Tx("Load", 603), false);
    w.ReportTextOut(c[3], 0, Tx("Value", 604), false);
    w.ReportTextOut(c[7], 0, Tx("Load", 603), false);
    w.ReportTextOut(c[8], 0, Tx("Value", 604), true);
    w.ReportTextOut(c[3], 0, UnitNames[3], false);
    w.ReportTextOut(c[8], 0, UnitNames[2], true);
    w.ReportRule(f.Lm, f.Rm);
    const auto loadRow = [&](int first, const char* letter, const std::string& subscript,
                             double value) {
        if (!(value > 1e-5 && IsSet(value))) return;
        w.ReportTextOut(c[first], 0, letter, false);
        w.ReportTextOut(c[first + 1], 0, Cell(value), false);
        Subscript(w, c[first], subscript);
    };
    const LoadsRecord& loads = LoadsData;
    const double loadsStart = w.currenty;
    loadRow(2, "q", "g", loads.wallLoad);
    loadRow(2, "q", "1", loads.backfillLoad1);
    loadRow(2, "q", "2", loads.backfillLoad2);
    const double loadsLeft = w.currenty;
    w.currenty = loadsStart;
    loadRow(7, "Q", "g", loads.wallLineLoad);
    const int lineLoads = Counted(loads.LineLoadCount, MaxLineLoads);
    for (int i = 1; i <= lineLoads; ++i)
        loadRow(7, "Q", std::to_string(i), loads.LineLoad[static_cast<size_t>(i)].value);
    w.currenty = std::max(loadsLeft, w.currenty);
    w.ReportAdvance(0.1);

    // Stability checks: the factors on the left, the base pressures on the right.
    centredHeading(Tx("STABILITY CHECKS", 605));
    const ResultRecord& r0 = ResultRecords[0];
    const bool foundation = r0.computed[3];
    const int leftValue = f.Mid - f.Q / 2;
    const int rightValue = f.Rm - f.Q / 2;
    const auto checkLine = [&](const std::string& label, const std::string& value,
                               const std::string& label2, double value2) {
        w.ReportTextOut(f.Lm, -1, label, false);
        w.ReportTextOut(leftValue, 1, value, false);
        w.ReportTextOut(f.Mid, -1, label2, false);
        w.ReportTextOut(rightValue, 1, foundation ? Cell(value2) : std::string(), false);
        w.ReportTextOut(rightValue, -1, ReportUnitText(ReportUnit::Stress), true);
    };
    checkLine(Tx("Sliding Safety Coefficient", 609),
              r0.computed[1] ? FactorText(WallAnalysisSummary[1]) : std::string(),
              Tx("Base normal pressure (left)", 606), r0.r[15]);
    checkLine(Tx("Overturning Safety Coefficient", 610),
              r0.computed[2] ? FactorText(WallAnalysisSummary[2]) : std::string(),
              Tx("Base normal pressure (right)", 607), r0.r[16]);
    checkLine(Tx("Overall Stability Safety Coefficient", 611),
              OverallFactorShown() ? Cell(OverallSafetyFactor) : std::string(),
              Tx("Max. allowable pressure", 608), AllowablePressure());
    w.ReportAdvance(1);
    w.ReportRule(f.Lm, f.Rm);

    // The mesh, its colon where page 1's wall block has it (measured in the regular font).
    const int cc = WallValueColumn(f) - w.ReportTextWidth(kValueWidth4);
    w.ReportSetFont("Arial", 11, true);
    MeshRow(w, cc, f.Rm, true);
    w.ReportRule(f.Lm, f.Rm);
    return rect;
}

}  // namespace quarn::report_pages
