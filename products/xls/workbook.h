// A one-sheet workbook held in memory: cells addressed by column and row from 0, each holding
// text, a number or nothing, with its font (size, bold, colour), its background and its
// alignment; the column widths in pixels; the sheet's name. Colours are positions in the
// spreadsheet programs' standard 56-colour palette (0 black, 1 white, ...).
//
// Plain C++: the results of the run over all standards are written here and saved by the
// BIFF8 writer (biff8_writer.h); the workbook window shows the same cells.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace quarn::xls {

/// The grid a BIFF8 sheet can hold.
inline constexpr int MaxRows = 65536;
inline constexpr int MaxColumns = 256;
/// The palette: 56 colours, positions 0..55.
inline constexpr int PaletteSize = 56;
/// No background colour.
inline constexpr int NoFill = -1;

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

/// The standard palette's colour at `position` (0..55); black outside it.
Rgb PaletteColour(int position);

struct CellStyle {
    int fontSize = 10;       // points
    bool bold = false;
    int fontColour = 0;      // palette position
    int background = NoFill;  // palette position or NoFill
    bool centred = false;     // else the general alignment (text left, numbers right)
    bool operator==(const CellStyle&) const = default;
};

enum class CellKind { Blank, Text, Number };

struct Cell {
    CellKind kind = CellKind::Blank;
    std::string text;   // UTF-8, for Text
    double number = 0;  // for Number
    CellStyle style;
};

class Sheet {
public:
    /// The sheet's name as spreadsheet programs show it on its tab (at most 31 characters are
    /// kept: the format allows no more).
    void setName(const std::string& name);
    const std::string& name() const { return name_; }

    /// The cell at column `col`, row `row`, made blank when it does not exist yet. Throws
    /// std::out_of_range outside the grid.
    Cell& at(int col, int row);
    /// The cell or nullptr when it was never made.
    const Cell* find(int col, int row) const;

    /// Text (empty text: a blank cell that keeps its style) and numbers; the style stays.
    void setText(int col, int row, const std::string& text);
    void setNumber(int col, int row, double value);

    /// Removes every cell; the name and the column widths stay.
    void clearCells() { cells_.clear(); }

    /// Width of a column in pixels; 0 or less: the default width.
    void setColumnWidth(int col, int pixels);
    /// The width set, or 0 for the default.
    int columnWidth(int col) const;
    const std::map<int, int>& columnWidths() const { return widths_; }

    /// Cells in row order, then column order (keys are row, column).
    const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }
    /// One past the last row and column holding a cell (0 when there are none).
    int rowCount() const;
    int columnCount() const;

private:
    std::string name_ = "Sheet1";
    std::map<std::pair<int, int>, Cell> cells_;
    std::map<int, int> widths_;
};

}  // namespace quarn::xls
