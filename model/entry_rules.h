// The rules of the backfill, water, foundation, loads and seismic dialogs, kept apart from the
// widgets so that each can be checked on its own: which field is enabled, which empty field
// shows "0.00", the ground-in-front limit, when the coating advice is due, and how the line
// load rows become line loads. The dialogs only move texts between these rules and their fields.
#pragma once

#include <array>
#include <string>

#include "model/project.h"

namespace quarn {

/// The backfill's 2nd slope (and its label) is enabled only while the 1st length has text: a
/// first stretch without a length has no second stretch.
bool SecondSlopeEnabled(const std::string& firstLengthText);

/// The water record's first field says "no phreatic surface" when, truncated to an integer,
/// it is 1. The field is a reserved real that files carry unchanged, so the test is made on the
/// real (1 <= v < 2); no arbitrary real is ever cast to an integer.
bool NoPhreaticSurface(double firstField);

/// The five texts of the phreatic dialog (initial height, 1st slope, 1st length, 2nd slope,
/// 2nd length).
using PhreaticTexts = std::array<std::string, 5>;

/// The texts the phreatic dialog shows on opening: RealToStr of the five values, then "0.00"
/// for an empty initial height, 1st slope or 1st length.
PhreaticTexts PhreaticShownTexts(const WaterRecord& water);
/// The "No phreatic surface" box: checked empties every field but the 1st slope, which shows
/// "0.00"; unchecked fills every empty field with "0.00".
void ApplyNoPhreaticBox(bool checked, PhreaticTexts& texts);

/// The highest initial height of the ground in front of the wall:
/// cos(batter) · (base height + heights of gabion layers 1..count) − 0.05. An empty batter
/// counts as 0, as the section drawing does. While the base height or any of those layer
/// heights is empty there is no limit: EmptyValue.
double FoundationHeightLimit(const WallRecord& wall);
/// The value kept for a typed initial height: empty stays empty (EmptyValue), a value above
/// a set limit becomes the limit.
double ClampFoundationHeight(double value, double limit);

/// Whether leaving a foundation field shows the advice to use a polymer-coated gabion: both
/// the water table height and the initial height are numbers, the water is not below the
/// ground in front, and the chosen coating is neither "KOVRELA" nor "PVC". Text that is not a
/// number gives no advice (the field check reports it).
bool CoatingAdviceDue(const std::string& waterHeightText, const std::string& initialHeightText,
                      const std::string& coating);

/// One row of the line load grid: the value and offset texts.
struct LineLoadRow {
    std::string value;
    std::string offset;
};

/// The line loads read from the grid's rows.
struct LineLoadRows {
    int count = 0;                                  // complete rows
    std::array<LineLoad, MaxLineLoads + 1> loads{}; // [1..count] in row order, the rest empty
    std::array<int, MaxLineLoads + 1> fromRow{};    // [1..count]: the grid row (1..3) of each
    int badRow = 0;                                 // 1..3 when a cell is no number, else 0
    int badColumn = 0;                              // 1 value, 2 offset
};

/// Reads the rows in order: a row with both cells filled becomes the next line load (rows are
/// compacted, so the counted loads are always the first ones); a row with one cell empty is
/// not counted. The first cell of a complete row that is not a number (or out of range:
/// ReadTypedNumber) stops the reading and is reported in badRow and badColumn.
LineLoadRows ReadLineLoadRows(const std::array<LineLoadRow, MaxLineLoads>& rows);

/// The load classes moved with their compacted rows: classes[r] is the class of grid row
/// r + 1; the result holds the classes of line loads 1..count first, then those of the rows
/// left out, in row order.
std::array<int, MaxLineLoads> CompactedLineLoadClasses(const LineLoadRows& read,
                                                       const std::array<int, MaxLineLoads>& classes);

/// The wall's line load offset text at OK: "0.00" when the offset is empty and the line load
/// is above zero (an empty line load counts, its empty value being above zero); else as typed.
std::string WallLineOffsetText(const std::string& lineLoadText, const std::string& offsetText);

/// A seismic coefficient from its field: empty text is 0, not an empty value.
double SeismicCoefficient(const std::string& text);
/// A seismic coefficient as the dialog shows it: "0.00" for an empty value.
std::string SeismicCoefficientText(double value);

}  // namespace quarn
