// The table of partial reduction factors per coating: which coatings occur among the products
// of the product list, and the fixed rows the reduction factor window shows for them. Plain
// data over the product database, so it needs no window.
#pragma once

#include <QDomDocument>
#include <QString>

#include <array>
#include <vector>

#include "products/product_database.h"

namespace quarn {

inline constexpr int kCoatingCount = 5;
/// Columns of a table row: the coating, then its four factors and their product.
inline constexpr int kReductionFactorColumns = 6;

/// One fixed row: the coating as the database's Revetment names it, then the corrosion and
/// environmental effects, installation damage, UV degradation and indetermination factors and
/// the reduction factor RF, the product of the four to three decimals. The texts are shown as
/// they stand; nothing computes them.
struct ReductionFactorRow {
    const char* revetment;
    std::array<const char*, kReductionFactorColumns - 1> values;
};

/// The five rows in table order: KOVRELA, PVC, TIRSEN 4R, TIRSEN 95, ZINC.
extern const std::array<ReductionFactorRow, kCoatingCount> kReductionFactorRows;

/// What a scan of the product list found: a mark per coating (row order), how many are marked,
/// and how many product entries could not be read (an entry without a Revetment).
struct CoatingScan {
    std::array<bool, kCoatingCount> found{};
    int count = 0;
    int failures = 0;
};

/// For each product of the list, in order, and each ProductList entry with its ID: marks the
/// coating whose name equals the entry's Revetment exactly (letter case included), counting
/// each coating once. An entry that cannot be read counts a failure and the scan goes on.
void ScanRegionCoatings(const QDomDocument& database, const std::vector<ProductListEntry>& products,
                        CoatingScan& scan);

/// The table's texts, row by row; an empty text is an empty label.
using ReductionFactorTable = std::array<std::array<QString, kReductionFactorColumns>, kCoatingCount>;

/// Writes rows 0 to count - 1: each takes the first marked coating in table order, whose mark
/// is then cleared. Rows from count on are left as they are.
void FillReductionFactorRows(CoatingScan& scan, ReductionFactorTable& table);

}  // namespace quarn
