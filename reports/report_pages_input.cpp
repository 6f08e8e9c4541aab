// Pages 1 and 2 of the drawn report: the input data. Page 1 holds the wall (with its layer
// table beside it) and the backfill, with the section picture in the left half; page 2 the
// foundation, the water profile, the loads and the seismic coefficients.
//
// Headings carry a line feed, so that the half-line advance after each one separates the
// heading from the first row below it instead of writing the row over it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/mesh_name.h"
#include "model/project.h"
#include "reports/report_pages_internal.h"

namespace quarn::report_pages {

namespace {


// Texts centred on the columns from index `first` on, the last one with the line feed.
void CentredRow(ReportWindow& w, const std::vector<int>& x, int first, const std::string* texts,
                int count) {
    // The array x must reach index first + count - 1: a call with first 2 and count 4 uses x[2] to
    // x[5]. Only the last text ends the line, so the others stay level with it.
    for (int k = 0; k < count; ++k)
        w.ReportTextOut(x[first + k], 0, texts[k], k == count - 1);
}

// Page 1, right half: the layer table beside the wall block, starting at y0.
void LayerTable(ReportWindow& w, double y0) {
    const ReportPageFrame& f = w.frame();
    // Goes back up to where the wall rows began, so the table stands beside rows already printed.
    // From here currenty follows the table, and whatever comes next on the page starts below the
    // table's last rule.
    w.currenty = y0;
    w.ReportRule(f.Mid, f.Rm);
    const std::vector<int> x = ColumnCentres(f.Mid, f.Rm, 4);
    const std::string header[] = {Tx("Layer", 516), Tx("Length", 517), Tx("Height", 518),
                                  Tx("Init.", 519)};
    CentredRow(w, x, 1, header, 4);
    // None of the three units carries the line feed. The advance of 0.7 after them moves on
    // instead, which sets the rule closer than a full line would.
    for (int k = 2; k <= 4; ++k) w.ReportTextOut(x[k], 0, UnitNames[1], false);
    w.ReportAdvance(0.7);
    w.ReportRule(f.Mid, f.Rm);
    // The base course is layer 1 and comes from its own two fields, with no offset to show. Entry
    // h of GabionLayers is therefore numbered h + 1 in the rows below.
    const std::string base[] = {"1", Cell(WallData.baseWidth), Cell(WallData.baseHeight), "-"};
    CentredRow(w, x, 1, base, 4);
    const int layers = Counted(WallData.GabionLayerCount, MaxGabionLayers);
    // At least 20 rows keep the table's height, and with it the place of the backfill heading, the
    // same for walls of up to 20 layers. With 5 layers, the rows numbered 2 to 6 are filled and 15
    // empty lines follow. More than 20 would push the rest of the page down.
    const int rows = std::max(20, layers);
    for (int h = 1; h <= rows; ++h) {
        if (h <= layers) {
            const GabionLayer& g = WallData.GabionLayers[static_cast<size_t>(h)];
            const std::string row[] = {std::to_string(h + 1), Cell(g.width), Cell(g.height),
                                       Cell(g.offset)};
            CentredRow(w, x, 1, row, 4);
        } else {
            w.ReportAdvance(1);  // an empty line
        }
    }
    w.ReportRule(f.Mid, f.Rm);
}

std::string YesNo(bool yes) { return yes ? Tx("Yes", 511) : Tx("No", 512); }

// A value in per cent. Without a number to print (no geotextile for a friction reduction, or
// no value), a "%" standing alone would read as a value gone missing: the line then keeps its
// label and colon only.
void PercentRow(ReportWindow& w, const std::string& label, int colonX, int valueX, bool shown, double value) {
    // Expects the value already in per cent. The finite and IsSet tests come on top of the
    // caller's condition, so a geotextile that is present but has no reduction entered also prints
    // a blank.
    if (shown && std::isfinite(value) && IsSet(value))
        w.ValueRow(label, colonX, valueX, value, ReportUnit::Percent);
    else
        w.TextRow(label, colonX, valueX, std::string(8, ' '), "");
}

}  // namespace

// Prints the wall rows down the left half, goes back up for the layer table on the right, then
// continues across the full width with the backfill data. The order matters: the backfill block
// takes its starting height from the end of the layer table.
int DrawInputWallPage(ReportWindow& w) {
    const ReportPageFrame& f = w.frame();
    const WallRecord& wall = WallData;
    w.ReportAdvance(0.5);
    w.ReportSetFont("Arial", 12, true);
    w.ReportTextOut(f.Mid, 0, Tx("INPUT DATA", 505), true);
    w.ReportTextOut(f.Lm, -1, Tx("Wall data", 506), true);
    w.ReportSetFont("Arial", 11);
    w.ReportAdvance(0.5);
    // Taken after the heading's half-line advance, so that the table's top rule starts level with
    // the first wall row.
    const double y0 = w.currenty;

    int vc = WallValueColumn(f);
    // Measured in the 11 point font set above; the colon would shift if the font changed first.
    // With vc at 700 and a width of 90 it stands at 610.
    int cc = vc - w.ReportTextWidth(kValueWidth4);
    w.ValueRow(Tx("Wall batter", 507), cc, vc, wall.batter, ReportUnit::Degrees);
    w.ValueRow(Tx("Unit weight of rockfill", 509), cc, vc, wall.rockfillUnitWeight,
               ReportUnit::UnitWeight);
    // Porosity is held as a fraction, so 0.3 prints as 30. IsSet is asked about the stored value,
    // because the empty marker multiplied by 100 might no longer be recognised as empty.
    PercentRow(w, Tx("Porosity of gabions", 510), cc, vc, IsSet(wall.porosity), wall.porosity * 100.0);
    w.TextRow(Tx("Geotextile in backfill", 513), cc, vc, YesNo(wall.backfillGeotextile), "");
    PercentRow(w, Tx("Friction reduction", 514), cc, vc, wall.backfillGeotextile, wall.backfillGeoReduction);
    w.TextRow(Tx("Geotextile under the base", 515), cc, vc, YesNo(wall.baseGeotextile), "");
    PercentRow(w, Tx("Friction reduction", 514), cc, vc, wall.baseGeotextile, wall.baseGeoReduction);
    // The name runs from its colon towards the layer table, never over either.
    MeshRow(w, cc, f.Mid - w.ReportTextWidth(" "), false);
    // This extra line lengthens only the left block. LayerTable starts again from y0, so the table
    // and the backfill heading stay where they are.
    if (wall.plasticCoated)
        w.ReportTextOut(f.Lm, -1, Tx("Malha revestida de material pl\xC3\xA1stico", 614), true);

    LayerTable(w, y0);

    // Read before Heading prints and moves on, so it is the top edge of the heading. The page step
    // needs exactly this to keep the section picture clear of the text.
    const int heading = RoundPixel(w.currenty);
    Heading(w, Tx("Backfill soil data", 520));
    // The backfill labels may use the whole left half, so the value column moves right to Mid. The
    // colon is worked out anew from it.
    vc = f.Mid;
    cc = vc - w.ReportTextWidth(kValueWidth4);
    const BackfillRecord& b = BackfillData;
    w.ValueRow(Tx("Inclination of the 1st stretch", 521), cc, vc, b.slope1, ReportUnit::Degrees);
    w.ValueRow(Tx("Length of the 1st stretch", 522), cc, vc, b.length1, ReportUnit::Length);
    w.ValueRow(Tx("Inclination of the 2nd stretch", 523), cc, vc, b.slope2, ReportUnit::Degrees);
    SoilRows(w, cc, vc, b.unitWeight, b.friction, b.cohesion);
    w.ReportAdvance(0.5);
    w.ReportTextOut(f.Mid, 0, Tx("Additional Backfill Layers", 527), true);

    const std::vector<int> x = ColumnCentres(f.Lm, f.Rm, 6);
    w.ReportRule(f.Lm, f.Rm);
    const std::string header[] = {Tx("Layer", 528),      Tx("Initial height", 529),
                                  Tx("Incl. angle", 530), Tx("Unit weight", 531),
                                  Tx("Cohesion", 532),    Tx("Friction angle", 533)};
    CentredRow(w, x, 1, header, 6);
    // Must keep the order of the header and of the cells in each row: height, inclination, unit
    // weight, cohesion, friction angle. Cohesion comes before friction here, the reverse of
    // SoilRows above the table.
    const std::string units[] = {UnitNames[1], Tx("deg.", 508), UnitNames[4], UnitNames[3],
                                 Tx("deg.", 508)};
    // The layer number has no unit, so the five texts go to x[2] up to x[6]. Nothing here feeds
    // the line; the 0.9 advance does.
    for (int k = 0; k < 5; ++k) w.ReportTextOut(x[k + 2], 0, units[k], false);
    w.ReportAdvance(0.9);
    w.ReportRule(f.Lm, f.Rm);
    const int layers = Counted(b.BackfillLayerCount, MaxBackfillLayers);
    // Runs to the maximum, not to the count, so the table is equally tall for any number of
    // layers. Entries beyond the count are left as blank lines even if the record still holds
    // values.
    for (int i = 1; i <= MaxBackfillLayers; ++i) {
        if (i <= layers) {
            const SoilLayer& s = b.SoilLayer[static_cast<size_t>(i)];
            const std::string row[] = {std::to_string(i), Cell(s.initialHeight), Cell(s.slope),
                                       Cell(s.unitWeight), Cell(s.cohesion), Cell(s.friction)};
            CentredRow(w, x, 1, row, 6);
        } else {
            w.ReportAdvance(1);
        }
    }
    w.ReportRule(f.Lm, f.Rm);
    return heading;
}

// Works straight down the page, each block starting where the one before left currenty. The
// foundation and water rows share one pair of colon and value columns; the loads then move them
// into the right half.
void DrawInputFoundationPage(ReportWindow& w) {
    const ReportPageFrame& f = w.frame();
    w.ReportAdvance(1);
    Heading(w, Tx("Foundation data", 534));
    int vc = f.Mid;
    int cc = vc - w.ReportTextWidth(kValueWidth4);
    const FoundationRecord& fd = FoundationData;
    w.ValueRow(Tx("Top surface height", 535), cc, vc, fd.height, ReportUnit::Length);
    w.ValueRow(Tx("Top surface init. length", 536), cc, vc, fd.length, ReportUnit::Length);
    w.ValueRow(Tx("Top surface incl. angle", 537), cc, vc, fd.slope, ReportUnit::Degrees);
    SoilRows(w, cc, vc, fd.unitWeight, fd.friction, fd.cohesion);
    w.ValueRow(Tx("Foundation allowable pressure", 538), cc, vc, fd.maxPressure,
               ReportUnit::Stress);
    w.ValueRow(Tx("Water table height", 539), cc, vc, fd.waterHeight, ReportUnit::Length);
    w.ReportAdvance(0.5);
    w.ReportTextOut(f.Mid, 0, Tx("Additional Foundation Layers", 540), true);

    const std::vector<int> x = ColumnCentres(f.Lm, f.Rm, 5);
    w.ReportRule(f.Lm, f.Rm);
    const std::string header[] = {Tx("Layer", 528), Tx("Depth", 541), Tx("Unit weight", 531),
                                  Tx("Cohesion", 532), Tx("Friction angle", 533)};
    CentredRow(w, x, 1, header, 5);
    const std::string units[] = {UnitNames[1], UnitNames[4], UnitNames[3], Tx("deg.", 508)};
    // The last unit carries the line feed, so this table needs no advance before its rule, unlike
    // the backfill table on page 1.
    CentredRow(w, x, 2, units, 4);
    w.ReportRule(f.Lm, f.Rm);
    const int layers = Counted(fd.FoundationLayerCount, MaxFoundationLayers);
    // As on page 1, unused layers become blank lines, so the water, loads and seismic blocks below
    // keep their places.
    for (int i = 1; i <= MaxFoundationLayers; ++i) {
        if (i <= layers) {
            const FoundationLayer& l = fd.FoundationLayer[static_cast<size_t>(i)];
            const std::string row[] = {std::to_string(i), Cell(l.depth), Cell(l.unitWeight),
                                       Cell(l.cohesion), Cell(l.friction)};
            CentredRow(w, x, 1, row, 5);
        } else {
            w.ReportAdvance(1);
        }
    }
    w.ReportRule(f.Lm, f.Rm);
    w.ReportAdvance(1);

    // The rows below reuse vc and cc from the foundation block. That works because Heading returns
    // to the 11 point font in which cc was measured.
    Heading(w, Tx("Water profile data", 542));
    const WaterRecord& water = WaterData;
    w.ValueRow(Tx("Initial height", 543), cc, vc, water.initialHeight, ReportUnit::Length);
    w.ValueRow(Tx("Inclination of the 1st stretch", 544), cc, vc, water.slope1,
               ReportUnit::Degrees);
    w.ValueRow(Tx("Length of the 1st stretch", 545), cc, vc, water.length1, ReportUnit::Length);
    w.ValueRow(Tx("Inclination of the 2nd stretch", 546), cc, vc, water.slope2,
               ReportUnit::Degrees);
    w.ValueRow(Tx("Length of the 2st stretch", 547), cc, vc, water.length2, ReportUnit::Length);
    w.ReportAdvance(1);

    Heading(w, Tx("Loads data", 548));
    const LoadsRecord& loads = LoadsData;
    // The load labels start at Mid, so their values need a column in the right half, Q short of
    // the right margin.
    vc = f.Rm - f.Q;
    cc = vc - w.ReportTextWidth(kValueWidth4);
    // Fills only the right half and ends the line. A group title must already stand at the left
    // margin without a line feed to share the row; the second stretch has none and prints alone
    // below the first.
    const auto loadRow = [&](const std::string& label, double value) {
        w.ReportTextOut(f.Mid, -1, label, false);
        w.ReportTextOut(cc, -1, ":", false);
        ValueAt(w, vc, value, ReportUnit::Stress, true);
    };
    w.ReportTextOut(f.Lm, -1, Tx("Distributed loads on backfill", 549), false);
    loadRow(Tx("First stretch", 550), loads.backfillLoad1);
    loadRow(Tx("Second stretch", 551), loads.backfillLoad2);
    w.ReportAdvance(0.5);
    w.ReportTextOut(f.Lm, -1, Tx("Distributed loads on wall", 552), false);
    loadRow(Tx("Load", 553), loads.wallLoad);
    w.ReportAdvance(0.5);
    w.ReportTextOut(f.Lm, -1, Tx("Line loads on backfill", 554), true);

    // Two value pairs per line.
    const int v1 = f.Mid - f.Q;
    const int c1 = v1 - w.ReportTextWidth(kValueWidth4);
    const int v2 = f.Rm - f.Q;
    const int c2 = v2 - w.ReportTextWidth(kValueWidth4);
    // The first pair holds its line feed back and the second ends the line, so both stand on one
    // row. With Mid 1000, Rm 1900 and Q 400 the values end at 600 and 1500.
    const auto pairLine = [&](const std::string& label, double value, ReportUnit unit,
                              const std::string& label2, double value2, ReportUnit unit2) {
        w.ReportTextOut(f.Lm, -1, label, false);
        w.ReportTextOut(c1, -1, ":", false);
        ValueAt(w, v1, value, unit, false);
        w.ReportTextOut(f.Mid, -1, label2, false);
        w.ReportTextOut(c2, -1, ":", false);
        ValueAt(w, v2, value2, unit2, true);
    };
    // Always three lines; a load beyond the count acts on nothing and shows no numbers.
    const int lineLoads = Counted(loads.LineLoadCount, MaxLineLoads);
    for (int i = 1; i <= MaxLineLoads; ++i) {
        const LineLoad& l = loads.LineLoad[static_cast<size_t>(i)];
        // When swaps an uncounted load for the empty value, which ValueAt prints as blanks without
        // a unit. With a count of 1, the second and third lines keep just their labels and colons.
        const bool counted = i <= lineLoads;
        pairLine(Tx("Load", 553) + " " + std::to_string(i), When(counted, l.value),
                 ReportUnit::ForcePerLength, Tx("Distance from wall top", 555),
                 When(counted, l.distance), ReportUnit::Length);
    }
    w.ReportAdvance(0.5);
    w.ReportTextOut(f.Lm, -1, Tx("Line loads on wall", 556), true);
    // There is a single wall line load, so it has no number and no count to check. If it is not
    // set, ValueAt leaves the number and unit blank.
    pairLine(Tx("Load", 553), loads.wallLineLoad, ReportUnit::ForcePerLength,
             Tx("Distance from wall top", 555), loads.wallLineOffset, ReportUnit::Length);
    w.ReportAdvance(1);

    Heading(w, Tx("Seismic actions data", 557));
    // The coefficients have no unit, so ValueAt takes its short branch and the number itself
    // carries the line feed: none after the horizontal one, one after the vertical.
    pairLine(Tx("Horizontal coefficient", 558), loads.kh, ReportUnit::None,
             Tx("Vertical coefficient", 559), loads.kv, ReportUnit::None);
}

}  // namespace quarn::report_pages
