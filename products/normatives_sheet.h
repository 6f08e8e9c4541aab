// The sheet of the run over all standards: its header row, the "No Normative" row and one row
// per standard and design approach, each taken from the model as the last Run left it.
//
// Plain C++ over the workbook model (xls/workbook.h). A value that the last Run did not compute
// is an empty cell: a cleared factor field's 99.99 or an old record must never pass for a
// result.
#pragma once

#include <array>
#include <string>

#include "model/project.h"
#include "products/xls/workbook.h"

namespace quarn {

/// The sheet's name, given by the main window on its first showing.
inline constexpr char kNormativesSheetName[] = "Normatives - Results";

/// Rows of the sheet (from 0): the header, the "No Normative" block, the first result row.
inline constexpr int NormativesHeaderRow = 1;
inline constexpr int NoNormativeRow = 2;
inline constexpr int FirstNormativesRow = 3;
inline constexpr int NormativesColumnCount = 41;

/// Palette positions the sheet uses.
inline constexpr int SheetBlack = 0, SheetWhite = 1, SheetTeal = 13, SheetSilver = 14,
                     SheetLightBlue = 40, SheetLightOrange = 44;

/// The values of columns 3 to 14 of one row, as text; empty: not computed by the last Run.
struct NormativeRowValues {
    /// Columns 3..7: overall stability, sliding, overturning, toe and heel stress factors, as
    /// the results panel's fields show them.
    std::array<std::string, 5> factors;
    /// Columns 8..14: active thrust, passive thrust, its point of application, the normal force
    /// on the base, the horizontal active force, the overturning moment, the eccentricity.
    std::array<std::string, 7> wall;
};

/// The values as the model holds them now: factor fields the last Run wrote, record 0's values
/// only after a completed Run and only where its computed flags say they belong to it.
NormativeRowValues CurrentNormativeRowValues();

/// Whether the model holds characteristic results of the current input: no standard selected,
/// the last Run completed, and record 0 computed.
bool CharacteristicResultsAvailable();

/// Header text of column `col` (1..40) with the unit names of the current system (length,
/// force per length, moment per length: `units` as UnitNames); column 0 has none.
std::string NormativesHeaderText(int col, const std::array<std::string, 7>& units);
/// Width of column `col` in pixels (0: the default width).
int NormativesColumnWidth(int col);

/// The partial factors in columns 15..40 in the general number format (1.35 -> "1.35",
/// 1.0 -> "1").
std::array<std::string, 26> PartialFactorCells(const PartialFactorSet& factors);

/// Writes the header row (texts, widths, fonts, fills) with `units` (as UnitNames).
void WriteNormativesHeader(xls::Sheet& sheet, const std::array<std::string, 7>& units);

/// Writes the "No Normative" block of row 2.
void WriteNoNormativeRow(xls::Sheet& sheet, const NormativeRowValues& values);

/// One result row: the running number, the names, the values and the partial factors on the
/// row's background (a palette position).
struct NormativeRow {
    int row = FirstNormativesRow;
    int number = 1;
    int background = SheetSilver;
    std::string standard;
    std::string design;
    NormativeRowValues values;
    std::array<std::string, 26> factors;
};
void WriteNormativeRow(xls::Sheet& sheet, const NormativeRow& row);

}  // namespace quarn
