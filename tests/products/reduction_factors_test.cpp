// The reduction factor table: which coatings a product list has, the rows written for them,
// and the fixed rows against their own arithmetic. No window.
#include <gtest/gtest.h>

#include <QDomDocument>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "products/reduction_factors.h"

using namespace quarn;

namespace {

// A product list of seven entries: each coating once, a second ZINC product, a coating in the
// wrong letter case and an entry that cannot be read (no Revetment).
QDomDocument Database() {
    QDomDocument db;
    const bool read = db.setContent(QByteArrayLiteral(
        "<Products><DATABASE><ProductList>"
        "<Product ID='Z1' Revetment='ZINC'/>"
        "<Product ID='P1' Revetment='PVC'/>"
        "<Product ID='K1' Revetment='KOVRELA'/>"
        "<Product ID='T4' Revetment='TIRSEN 4R'/>"
        "<Product ID='T9' Revetment='TIRSEN 95'/>"
        "<Product ID='Z2' Revetment='ZINC'/>"
        "<Product ID='z3' Revetment='zinc'/>"
        "<Product ID='X1' Coating='ZINC'/>"
        "</ProductList></DATABASE></Products>"));
    EXPECT_TRUE(read);
    return db;
}

std::vector<ProductListEntry> List(std::vector<const char*> ids) {
    std::vector<ProductListEntry> list;
    for (const char* id : ids) list.push_back({QStringLiteral("Item ") + QLatin1String(id), QLatin1String(id)});
    return list;
}

// Rows 0..4 as "name" or "" (empty row), after a scan and, when anything was found, a fill.
std::vector<std::string> Show(const QDomDocument& db, const std::vector<const char*>& ids,
                              ReductionFactorTable& table, int* failures = nullptr) {
    CoatingScan scan;
    ScanRegionCoatings(db, List(ids), scan);
    if (failures != nullptr) *failures = scan.failures;
    if (scan.count > 0) FillReductionFactorRows(scan, table);
    for (bool mark : scan.found) EXPECT_FALSE(mark);  // clear again after every filling
    std::vector<std::string> rows;
    for (const auto& row : table) rows.push_back(row[0].toStdString());
    return rows;
}

struct ScanCase {
    const char* name;
    std::vector<const char*> ids;
    std::vector<std::string> rows;
};

TEST(ReductionFactorTable, ScanAndFill) {
    const QDomDocument db = Database();
    const std::vector<ScanCase> cases = {
        {"ZINC and PVC only", {"Z1", "P1", "Z2"}, {"PVC", "ZINC", "", "", ""}},
        {"all five", {"Z1", "P1", "K1", "T4", "T9"}, {"KOVRELA", "PVC", "TIRSEN 4R", "TIRSEN 95", "ZINC"}},
        {"no product", {}, {"", "", "", "", ""}},
        {"zinc in lower case", {"z3"}, {"", "", "", "", ""}},
        {"a product the list does not hold", {"Q9"}, {"", "", "", "", ""}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReductionFactorTable table;  // a fresh, empty table
        EXPECT_EQ(Show(db, c.ids, table), c.rows);
    }
}

TEST(ReductionFactorTable, TheSameListTwiceGivesTheSameTable) {
    const QDomDocument db = Database();
    ReductionFactorTable table;
    const auto first = Show(db, {"Z1", "T9", "P1"}, table);
    const ReductionFactorTable once = table;
    const auto second = Show(db, {"Z1", "T9", "P1"}, table);
    EXPECT_EQ(first, second);
    EXPECT_EQ(table, once);
    EXPECT_EQ(first, (std::vector<std::string>{"PVC", "TIRSEN 95", "ZINC", "", ""}));
}

TEST(ReductionFactorTable, AnUnreadableEntryIsCountedAndTheScanGoesOn) {
    const QDomDocument db = Database();
    ReductionFactorTable table;
    int failures = 0;
    EXPECT_EQ(Show(db, {"X1", "K1"}, table, &failures), (std::vector<std::string>{"KOVRELA", "", "", "", ""}));
    EXPECT_EQ(failures, 1);
}

TEST(ReductionFactorTable, RowsCarryTheirFiveFactorTexts) {
    const QDomDocument db = Database();
    ReductionFactorTable table;
    Show(db, {"P1"}, table);
    const std::array<QString, kReductionFactorColumns> pvc = {
        QStringLiteral("PVC"),   QStringLiteral("1.050"), QStringLiteral("1.140"),
        QStringLiteral("1.350"), QStringLiteral("1.110"), QStringLiteral("1.793")};
    EXPECT_EQ(table[0], pvc);
}

// ---- The fixed rows against independent arithmetic -------------------------------------------

struct RowCase {
    const char* revetment;
    double product;  // of the four factors, by hand
    const char* rf;  // the text shown
    bool cut;        // cut off to three decimals instead of rounded
};

TEST(ReductionFactorTable, EachRfIsTheProductOfItsFourFactors) {
    const std::vector<RowCase> cases = {
        // 1.050 × 1.086 × 1.000 × 1.110 = 1.265733, rounded → 1.266
        {"KOVRELA", 1.265733, "1.266", false},
        // 1.050 × 1.140 × 1.350 × 1.110 = 1.7937045, cut off → 1.793 (rounded would be 1.794)
        {"PVC", 1.7937045, "1.793", true},
        // 2 × 1.11 = 2.22; 4 × 1.11 = 4.44; 12 × 1.11 = 13.32: exact
        {"TIRSEN 4R", 2.22, "2.220", false},
        {"TIRSEN 95", 4.44, "4.440", false},
        {"ZINC", 13.32, "13.320", false},
    };
    ASSERT_EQ(kReductionFactorRows.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const RowCase& c = cases[i];
        const ReductionFactorRow& row = kReductionFactorRows[i];
        SCOPED_TRACE(c.revetment);
        EXPECT_STREQ(row.revetment, c.revetment);  // the table's order
        double product = 1.0;
        for (int k = 0; k < 4; ++k) product *= std::stod(row.values[static_cast<size_t>(k)]);
        EXPECT_NEAR(product, c.product, 1e-12);
        const double shown = c.cut ? std::floor(c.product * 1000.0) / 1000.0 : std::round(c.product * 1000.0) / 1000.0;
        EXPECT_NEAR(std::stod(row.values[4]), shown, 1e-12);
        EXPECT_STREQ(row.values[4], c.rf);
    }
}

}  // namespace
