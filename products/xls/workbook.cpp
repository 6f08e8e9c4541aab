/*
 * Stores one sheet's cells and column widths in two ordered maps and looks up colours in a fixed
 * palette. The text and number setters go through at(), which checks the grid limits and creates a
 * missing cell, so they change its content and leave its style alone. Cells are keyed by row, then
 * column, and the row and column counts are worked out from those keys on each call.
 */
#include "products/xls/workbook.h"

#include <algorithm>
#include <stdexcept>

namespace quarn::xls {

namespace {

// The standard palette as spreadsheet programs define it when a file has no palette of its
// own (red, green, blue), positions 0..55.
constexpr std::array<std::uint32_t, PaletteSize> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

void CheckCell(int col, int row) {
    if (col < 0 || col >= MaxColumns || row < 0 || row >= MaxRows)
        throw std::out_of_range("cell outside the sheet: column " + std::to_string(col) + ", row " +
                                std::to_string(row));
}

// Cuts UTF-8 text after `limit` characters (counted as UTF-16 units, as the file counts them).
std::string CutUtf8(const std::string& text, size_t limit) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const size_t need = length == 4 ? 2 : 1;
        // Tested before the character is counted, so the cut falls in front of it and not inside
        // it: after 30 ASCII letters with a limit of 31, a four-byte character needs two units, 30
        // + 2 > 31, and 30 bytes are returned.
        if (units + need > limit) return text.substr(0, i);
        units += need;
        i += length;
    }
    return text;
}

}  // namespace

Rgb PaletteColour(int position) {
    if (position < 0 || position >= PaletteSize) return {};
    const std::uint32_t v = kPalette[static_cast<size_t>(position)];
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

void Sheet::setName(const std::string& name) { name_ = CutUtf8(name, 31); }

Cell& Sheet::at(int col, int row) {
    CheckCell(col, row);
    return cells_[{row, col}];
}

const Cell* Sheet::find(int col, int row) const {
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? nullptr : &it->second;
}

void Sheet::setText(int col, int row, const std::string& text) {
    Cell& c = at(col, row);
    c.kind = text.empty() ? CellKind::Blank : CellKind::Text;
    c.text = text;
    c.number = 0;
}

void Sheet::setNumber(int col, int row, double value) {
    Cell& c = at(col, row);
    c.kind = CellKind::Number;
    c.text.clear();
    c.number = value;
}

void Sheet::setColumnWidth(int col, int pixels) {
    // Row 0 is inside the grid, so only the column can fail here.
    CheckCell(col, 0);
    if (pixels <= 0)
        widths_.erase(col);
    else
        widths_[col] = pixels;
}

int Sheet::columnWidth(int col) const {
    const auto it = widths_.find(col);
    return it == widths_.end() ? 0 : it->second;
}

int Sheet::rowCount() const { return cells_.empty() ? 0 : cells_.rbegin()->first.first + 1; }

// The last key holds the highest row but not necessarily the highest column, so the cells are all
// visited: keys {0, 5} and {2, 1} give 6 here and 3 in rowCount().
int Sheet::columnCount() const {
    int n = 0;
    for (const auto& [key, cell] : cells_) n = std::max(n, key.second + 1);
    return n;
}

}  // namespace quarn::xls
