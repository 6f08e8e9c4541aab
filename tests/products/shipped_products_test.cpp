// The shipped product database: "Sysdata.txt" (written by the build) decodes to exactly the
// bytes of data/QUARNDEX.ovl, by our decoder and by coreutils' base64; Python's XML parser
// reads it; and the region the program uses holds what its users and our tests rely on.
#include <gtest/gtest.h>

#include <QDomElement>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "model/stored_data.h"
#include "platform/host.h"
#include "products/product_database.h"
#include "tests/support/file_bytes.h"

using namespace quarn;
namespace fs = std::filesystem;

namespace {

// The document as it lies in the source tree, the reference for both decoders; kStored is the
// encoded copy next to the built program.
const fs::path kPlain = fs::path(QUARN_SOURCE_DIR) / "data" / kPlainProductFile;
const fs::path kStored = fs::path(QUARN_BIN_DIR) / kProductDataFile;

// Emptying the folder first keeps a file of an earlier run from passing for this run's output. It
// also means that two tests must not share a name, as the second call would delete what the first
// one wrote.
fs::path OutputDir(const char* name) {
    const fs::path dir = fs::path(QUARN_TEST_OUTPUT_DIR) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(ShippedProducts, StoredFileDecodesToThePlainDocument) {
    const fs::path dir = OutputDir("shipped_products_decode");
    const DecodeResult decoded = DecodeProductDatabase(QUARN_BIN_DIR);
    ASSERT_TRUE(decoded.decoded);
    EXPECT_EQ(decoded.xml, testing_support::ReadBytes(kPlain));

    const fs::path byCoreutils = dir / "base64_d.xml";
    // The redirection needs the shell that std::system starts, and the single quotes let both
    // paths contain spaces.
    const std::string command = "base64 -d '" + kStored.string() + "' > '" + byCoreutils.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(testing_support::ReadBytes(byCoreutils), testing_support::ReadBytes(kPlain));

    // RFC 4648 lines of 76 characters (the last may be shorter).
    const std::string stored = testing_support::ReadBytes(kStored);
    // Walks from line feed to line feed; the last line needs one too, or find returns npos. Only a
    // line with more text behind it must be full: 100 bytes encode to 136 characters, so the first
    // line ends at 76 and the second, of 60, ends the file at 137, where end + 1 equals the size
    // and the exact check is left out.
    std::size_t start = 0;
    while (start < stored.size()) {
        const std::size_t end = stored.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - start, 76u);
        if (end + 1 < stored.size()) {
            EXPECT_EQ(end - start, 76u);
        }
        start = end + 1;
    }
}

TEST(ShippedProducts, PythonParsesThePlainDocument) {
    // The script exits with 0 when the list is found, with 3 when it is absent, and with Python's
    // own non-zero status when parsing throws. The test is "is not None" because an element
    // without children counts as false in Python.
    const std::string command = "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; "
                                "r = E.parse(sys.argv[1]).getroot(); "
                                "sys.exit(0 if r.find('DATABASE/ProductList') is not None else 3)\" '" +
                                kPlain.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(ShippedProducts, TheUsedRegionHoldsWhatThePartsRelyOn) {
    QFile file(QString::fromStdString(kPlain.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument db;
    ASSERT_TRUE(db.setContent(file.readAll()));

    const std::vector<ProductListEntry> regions = LoadRegions(db);
    // Fatal on failure, since the next line indexes the vector without a range check.
    ASSERT_GE(regions.size(), 7u);
    const QString used = regions[kUsedRegionIndex].id;

    // The product entries by ID.
    std::map<QString, QDomElement> products;
    const QDomElement list = db.documentElement().firstChildElement("DATABASE").firstChildElement("ProductList");
    // Should an ID occur twice, the later entry replaces the earlier one in the map.
    for (QDomElement p = list.firstChildElement(); !p.isNull(); p = p.nextSiblingElement())
        products[p.attribute("ID")] = p;

    // The built-in default product.
    ASSERT_TRUE(products.count(kDefaultProductId));
    EXPECT_EQ(products[kDefaultProductId].attribute("Revetment"), "KOVRELA");
    EXPECT_EQ(products[kDefaultProductId].attribute("ZMT_Calculated"), "883");

    // The coatings' reduction factors (their combined factors, to three decimals).
    const std::map<QString, QString> rf{{"KOVRELA", "1.266"}, {"PVC", "1.793"}, {"TIRSEN 4R", "2.220"},
                                         {"TIRSEN 95", "4.440"}, {"ZINC", "13.320"}};
    // Anchored at both ends, so the whole text must have the form of "8x10, ø 2.7 mm", with one
    // digit on each side of the point.
    const QRegularExpression meshStyle(QStringLiteral("^\\d+x\\d+, \u00f8 \\d\\.\\d mm$"));
    for (const auto& [id, p] : products) {
        SCOPED_TRACE(id.toStdString());
        // Must come before rf.at, which throws for a coating that is not in the table.
        ASSERT_TRUE(rf.count(p.attribute("Revetment")));
        EXPECT_EQ(p.attribute("Reduction_Factor"), rf.at(p.attribute("Revetment")));
        EXPECT_TRUE(meshStyle.match(p.attribute("Mesh")).hasMatch()) << p.attribute("Mesh").toStdString();
        // Internal shear: c* = 0.3 PU - 0.5 lies near the defaults 15.0 (PU10) and 22.5 (PU05).
        EXPECT_NEAR(0.3 * p.attribute("PU10").toDouble() - 0.5, 15.0, 1.5);
        // Solved for the attribute, PU05 must lie between about 71.7 and 81.7, and PU10 above
        // between 46.7 and 56.7. A text that is no number converts to 0 and fails.
        EXPECT_NEAR(0.3 * p.attribute("PU05").toDouble() - 0.5, 22.5, 1.5);
        // The two branches leave a gap: ordinary products lie between 763 and 1003, strong-face
        // ones above 1300. A missing value reads as 0 and fails either way.
        const double zmt = p.attribute("ZMT_Calculated").toDouble();
        if (p.attribute("StrongFace") == "True")
            EXPECT_GT(zmt, 1300.0);
        else
            EXPECT_NEAR(zmt, 883.0, 120.0);
    }

    // What the used region offers.
    const RegionLists low = BuildRegionProductLists(db, used, 0, ProductOrder::Revetment);
    const RegionLists high = BuildRegionProductLists(db, used, 1, ProductOrder::Revetment);
    EXPECT_GE(low.products.size(), static_cast<std::size_t>(kScrollBarEntryCount)) << "the scroll bar shows";
    EXPECT_GE(low.strongFace.size(), 2u);
    EXPECT_LE(low.strongFace.size(), 3u);
    // Together with the limits around it, this leaves one or two strong-face products in the
    // second list.
    EXPECT_LT(high.strongFace.size(), low.strongFace.size()) << "strong-face products of both Ambient values";
    EXPECT_FALSE(high.strongFace.empty());

    std::set<QString> coatings, ambients, inactive;
    std::map<QString, int> zmtCount;
    bool hasDefault = false;
    // Picks the region by its position among the child nodes, which must be the same one that
    // LoadRegions gave for this index.
    const QDomElement region = db.documentElement().firstChildElement("DATABASE").firstChildElement("Regions")
                                   .childNodes().at(kUsedRegionIndex).toElement();
    for (QDomElement r = region.firstChildElement("RegionProducts").firstChildElement(); !r.isNull();
         r = r.nextSiblingElement()) {
        // For an ID without a product entry, operator[] inserts a null element. Its "Active" reads
        // as empty, so the ID lands among the inactive ones and shows up in their count.
        const QDomElement& p = products[r.attribute("ID")];
        EXPECT_FALSE(r.attribute("Name").startsWith("Gabion", Qt::CaseInsensitive)) << "the report writes \"Gabion \" itself";
        // Noted before the check for inactive products, so it says only that the region lists the
        // default product.
        hasDefault = hasDefault || r.attribute("ID") == kDefaultProductId;
        if (p.attribute("Active") != "True") {
            inactive.insert(r.attribute("ID"));
            continue;
        }
        coatings.insert(p.attribute("Revetment"));
        ambients.insert(p.attribute("Ambient"));
        // Counted by the text of the value, so "883" and "883.0" would not be taken as equal.
        if (p.attribute("StrongFace") == "False") ++zmtCount[p.attribute("ZMT_Calculated")];
    }
    EXPECT_TRUE(hasDefault);
    EXPECT_EQ(coatings, (std::set<QString>{"KOVRELA", "PVC", "TIRSEN 4R", "TIRSEN 95", "ZINC"}));
    EXPECT_EQ(ambients, (std::set<QString>{"1", "2"}));
    EXPECT_EQ(inactive.size(), 1u);
    EXPECT_TRUE(std::any_of(zmtCount.begin(), zmtCount.end(), [](const auto& kv) { return kv.second >= 2; }))
        << "two equal ZMT values";
}

}  // namespace
