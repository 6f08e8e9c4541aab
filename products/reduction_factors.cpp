/*
 * Finds which of five coatings occur among the listed products and lays out one row of fixed texts
 * for each. The scan records marks and a count in a CoatingScan, and the fill uses up those marks,
 * so a scan has to come before each fill. Neither function resets the scan: marks and counts left
 * in it carry over into the next pass.
 */
#include "products/reduction_factors.h"

#include <QDomElement>

namespace quarn {

const std::array<ReductionFactorRow, kCoatingCount> kReductionFactorRows = {{
    {"KOVRELA", {"1.050", "1.086", "1.000", "1.110", "1.266"}},
    {"PVC", {"1.050", "1.140", "1.350", "1.110", "1.793"}},
    {"TIRSEN 4R", {"2.000", "1.000", "1.000", "1.110", "2.220"}},
    {"TIRSEN 95", {"4.000", "1.000", "1.000", "1.110", "4.440"}},
    {"ZINC", {"12.000", "1.000", "1.000", "1.110", "13.320"}},
}};

void ScanRegionCoatings(const QDomDocument& database, const std::vector<ProductListEntry>& products,
                        CoatingScan& scan) {
    const QDomElement list = database.documentElement()
                                 .firstChildElement(QStringLiteral("DATABASE"))
                                 .firstChildElement(QStringLiteral("ProductList"));
    for (const ProductListEntry& product : products) {
        for (QDomElement entry = list.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
            // The loop goes on after a match, so several entries with the same ID are all read.
            if (entry.attribute(QStringLiteral("ID")) != product.id) continue;
            if (!entry.hasAttribute(QStringLiteral("Revetment"))) {
                ++scan.failures;
                continue;
            }
            const QString revetment = entry.attribute(QStringLiteral("Revetment"));
            for (int k = 0; k < kCoatingCount; ++k) {
                const size_t i = static_cast<size_t>(k);
                // Testing the mark first keeps the count equal to the number of marks: two ZINC
                // products give a count of 1.
                if (!scan.found[i] && revetment == QLatin1String(kReductionFactorRows[i].revetment)) {
                    scan.found[i] = true;
                    ++scan.count;
                }
            }
        }
    }
}

void FillReductionFactorRows(CoatingScan& scan, ReductionFactorTable& table) {
    for (int r = 0; r < scan.count && r < kCoatingCount; ++r) {
        for (size_t k = 0; k < kReductionFactorRows.size(); ++k) {
            if (!scan.found[k]) continue;
            const ReductionFactorRow& row = kReductionFactorRows[k];
            auto& cells = table[static_cast<size_t>(r)];
            cells[0] = QString::fromLatin1(row.revetment);
            for (size_t c = 0; c < row.values.size(); ++c) cells[c + 1] = QString::fromLatin1(row.values[c]);
            // Clearing the mark moves the next row on to the next coating: with PVC and ZINC
            // marked, row 0 takes PVC and row 1 takes ZINC.
            scan.found[k] = false;
            break;
        }
    }
}

}  // namespace quarn
