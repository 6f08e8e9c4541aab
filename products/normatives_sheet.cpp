/*
 * Turns the model's current results and partial factors into the cells of the results sheet.
 * CurrentNormativeRowValues reads the globals the last Run left, so a caller takes its copy before
 * another Run or a reset changes them, then hands it to one of the row writers. The writers
 * themselves touch only the sheet they are given. The layout rests on two tables in column order,
 * one of headers and widths, one of factor members; entry i of the second belongs to column 15 +
 * i, so the two must change together.
 */
#include "products/normatives_sheet.h"

#include <cmath>

#include "model/numtext.h"
#include "model/results.h"
#include "model/run_all.h"

namespace quarn {

namespace {

constexpr double Pi = 3.14159265358979323846;

struct ColumnSpec {
    const char* header;  // "{L}", "{F}", "{M}": length, force and moment unit names
    int width;
};

// Columns 0..40.
constexpr ColumnSpec kColumns[NormativesColumnCount] = {
    {"", 0},
    {"NORMATIVES", 300},
    {"DESIGN", 300},
    {"Global Stability", 150},
    {"Sliding check", 150},
    {"Overturning check", 150},
    {"Stress on foundation (Toe)", 150},
    {"Stress on foundation (Heel)", 150},
    {"Active Thrust [{F}]", 150},
    {"Passive Thrust [{F}]", 150},
    {"Point of application ref . to Y axis [{L}]", 220},
    {"Normal force on the base [{F}]", 220},
    {"Horizontal active force [{F}]", 180},
    {"Overturning Moment [{M}]", 200},
    {"Eccentricity", 150},
    {"gama_phi", 150},
    {"gama_coh", 150},
    {"gama_G,unfav", 150},
    {"gama_G,fav", 150},
    {"gama_Q,unfav", 150},
    {"gama_Q,fav", 150},
    {"gama_Rv", 150},
    {"gama_Rh", 150},
    {"gama_Rm", 150},
    {"gama_Re,intShear", 150},
    {"gama_Re,intComp", 150},
    {"gama_Re,ovr", 150},
    {"gama_phiOV", 150},
    {"gama_cohOV", 150},
    {"gama_G,unfavOV", 150},
    {"gama_G,favOV", 150},
    {"gama_Q,unfavOV", 150},
    {"gama_Q,favOV", 150},
    {"gama_RvOV", 150},
    {"gama_RhOV", 150},
    {"gama_RmOV", 150},
    {"gama_Re,intOV", 150},
    {"gama_Re,intOV", 150},
    {"gama_Re,ovrOV", 150},
    {"gama_CU", 150},
    {"gama_CUOV", 150},
};

// Members of the partial factors behind columns 15..40.
constexpr double PartialFactorSet::*kFactorColumns[26] = {
    &PartialFactorSet::gamaphi,          &PartialFactorSet::gamaC,
    &PartialFactorSet::gamaGunfav,       &PartialFactorSet::gamaGfav,
    &PartialFactorSet::gamaQunfav,       &PartialFactorSet::gamaQfav,
    &PartialFactorSet::gamaRv,           &PartialFactorSet::gamaRh,
    &PartialFactorSet::gamaRm,           &PartialFactorSet::gamaReintShear,
    &PartialFactorSet::gamaReintComp,    &PartialFactorSet::gamaReovr,
    &PartialFactorSet::gamaphiOV,        &PartialFactorSet::gamaCOV,
    &PartialFactorSet::gamaGunfavOV,     &PartialFactorSet::gamaGfavOV,
    &PartialFactorSet::gamaQunfavOV,     &PartialFactorSet::gamaQfavOV,
    &PartialFactorSet::gamaRvOV,         &PartialFactorSet::gamaRhOV,
    &PartialFactorSet::gamaRmOV,         &PartialFactorSet::gamaReintShearOV,
    &PartialFactorSet::gamaReintCompOV,  &PartialFactorSet::gamaReovrOV,
    &PartialFactorSet::gamaCU,           &PartialFactorSet::gamaCUOV,
};

// Replaces the first occurrence only. Text without the key comes back unchanged, which lets every
// header pass through all three unit replacements.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    const size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

// The written flag decides, not the value: a written zero still gives text, and an unwritten field
// gives an empty string whatever number it holds.
std::string FieldText(PanelField field) {
    const PanelFieldValue& v = PanelResults[field];
    return v.written ? FixedDecimals(v.value, 2) : std::string();
}

// Styles of the sheet.
xls::CellStyle HeaderStyle(int col) {
    // The bounds are those of the two blocks PutValues fills; the name and partial factor columns
    // fall through to teal.
    const int fill = col >= 3 && col <= 7 ? SheetLightBlue : col >= 8 && col <= 14 ? SheetLightOrange : SheetTeal;
    return {8, true, SheetWhite, fill, false};
}
xls::CellStyle NameStyle(int background) { return {8, true, SheetBlack, background, false}; }
xls::CellStyle ValueStyle(int background) { return {9, false, SheetBlack, background, true}; }

void Put(xls::Sheet& sheet, int col, int row, const std::string& text, const xls::CellStyle& style) {
    sheet.setText(col, row, text);
    sheet.at(col, row).style = style;
}

// Empty values are put as well, so a cell without a result still carries the row's background.
// factors[4] lands in column 7 and wall[0] in column 8, with wall[6] closing the block at column
// 14.
void PutValues(xls::Sheet& sheet, int row, const NormativeRowValues& values, int background) {
    for (int i = 0; i < 5; ++i) Put(sheet, 3 + i, row, values.factors[static_cast<size_t>(i)], ValueStyle(background));
    for (int i = 0; i < 7; ++i) Put(sheet, 8 + i, row, values.wall[static_cast<size_t>(i)], ValueStyle(background));
}

}  // namespace

NormativeRowValues CurrentNormativeRowValues() {
    NormativeRowValues v;
    // Taken before the check on how the Run ended, so fields written by a Run that did not
    // complete still appear while the wall values stay empty.
    v.factors = {FieldText(PanelField::Overall), FieldText(PanelField::Sliding),
                 FieldText(PanelField::Overturning), FieldText(PanelField::BaseStressLeft),
                 FieldText(PanelField::BaseStressRight)};
    if (LastRunEnd != RunEnd::Completed) return v;
    const ResultRecord& wall = ResultRecords[0];
    const bool sliding = wall.computed[1], overturning = wall.computed[2], pressures = wall.computed[3];
    // Every whole-wall check writes the forces on the wall; sliding alone writes the driving
    // force and overturning alone the moment.
    if (sliding || overturning || pressures) {
        v.wall[0] = RealToStr(wall.r[1]);
        v.wall[1] = RealToStr(wall.r[5]);
        v.wall[2] = RealToStr(wall.r[8]);
        // All three inputs must be set, or the cell stays empty. The batter is in degrees and is
        // converted, while r[10] is added as radians: with r[9] = 200, a batter of 10 and r[10] =
        // 0.35 the angle is 0.5245 and the cell shows about 100.2.
        if (IsSet(wall.r[9]) && IsSet(wall.r[10]) && IsSet(WallData.batter))
            v.wall[3] = RealToStr(wall.r[9] * std::sin(Pi * WallData.batter / 180.0 + wall.r[10]));
        v.wall[6] = RealToStr(BaseEccentricity);
    }
    // This force is a global outside the record, so only the sliding flag tells whether it belongs
    // to this Run.
    if (sliding) v.wall[4] = RealToStr(SlidingDrivingForce);
    if (overturning) v.wall[5] = RealToStr(wall.r[13]);
    return v;
}

// The flags are tested too because a completed Run alone does not show that a whole-wall check was
// computed.
bool CharacteristicResultsAvailable() {
    const ResultRecord& wall = ResultRecords[0];
    return !NormativeSelected && LastRunEnd == RunEnd::Completed &&
           (wall.computed[1] || wall.computed[2] || wall.computed[3]);
}

// A column outside the table gives an empty text. With units[2] = "kN/m", column 8 becomes "Active
// Thrust [kN/m]".
std::string NormativesHeaderText(int col, const std::array<std::string, 7>& units) {
    if (col < 0 || col >= NormativesColumnCount) return {};
    std::string text = kColumns[col].header;
    text = Replace(text, "{L}", units[1]);
    text = Replace(text, "{F}", units[2]);
    return Replace(text, "{M}", units[6]);
}

int NormativesColumnWidth(int col) {
    return col >= 0 && col < NormativesColumnCount ? kColumns[col].width : 0;
}

std::array<std::string, 26> PartialFactorCells(const PartialFactorSet& factors) {
    std::array<std::string, 26> out;
    // Each table entry is a pointer to a member, so its position alone picks the factor: out[0] is
    // gamaphi for column 15, out[25] gamaCUOV for column 40.
    for (size_t i = 0; i < out.size(); ++i) out[i] = GeneralText(factors.*kFactorColumns[i]);
    return out;
}

void WriteNormativesHeader(xls::Sheet& sheet, const std::array<std::string, 7>& units) {
    // Starts at 1, so column 0, which holds the running numbers, gets neither header nor width
    // here.
    for (int col = 1; col < NormativesColumnCount; ++col) {
        Put(sheet, col, NormativesHeaderRow, NormativesHeaderText(col, units), HeaderStyle(col));
        sheet.setColumnWidth(col, NormativesColumnWidth(col));
    }
}

// Leaves column 0 and the factor columns untouched, as this row has no running number and no
// partial factors.
void WriteNoNormativeRow(xls::Sheet& sheet, const NormativeRowValues& values) {
    Put(sheet, 1, NoNormativeRow, "No Normative", {8, false, SheetBlack, SheetWhite, false});
    Put(sheet, 2, NoNormativeRow, "-", {8, false, SheetBlack, SheetWhite, false});
    PutValues(sheet, NoNormativeRow, values, SheetWhite);
}

void WriteNormativeRow(xls::Sheet& sheet, const NormativeRow& r) {
    // The running number is stored as a number; the row's other cells are all text.
    sheet.setNumber(0, r.row, r.number);
    sheet.at(0, r.row).style = ValueStyle(r.background);
    Put(sheet, 1, r.row, r.standard, NameStyle(r.background));
    Put(sheet, 2, r.row, r.design, NameStyle(r.background));
    PutValues(sheet, r.row, r.values, r.background);
    for (size_t i = 0; i < r.factors.size(); ++i)
        Put(sheet, 15 + static_cast<int>(i), r.row, r.factors[i], ValueStyle(r.background));
}

}  // namespace quarn
