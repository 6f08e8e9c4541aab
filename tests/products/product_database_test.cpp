// The product database read without any window: the two lists of a region under both
// aggressiveness classes and both orders, visibility and count, the product group's height and
// scroll arithmetic, and product reading. The edge cases live in
// tests/fixtures/products_edges (one region per case).
#include "products/product_database.h"

#include <gtest/gtest.h>

#include <QDomElement>
#include <QFile>
#include <QString>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/generated_products.h"

using namespace quarn;

namespace {

// Reads and parses one fixture database. The checks are EXPECT and not ASSERT because ASSERT needs
// a function that returns void. After a failed open or parse the caller still gets a document, and
// the folder name in the message tells which fixture was at fault.
QDomDocument LoadFixture(const char* folder) {
    QFile file(QStringLiteral(QUARN_SOURCE_DIR "/tests/fixtures/%1/QUARNDEX.ovl").arg(QString::fromLatin1(folder)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << folder;
    QDomDocument document;
    EXPECT_TRUE(document.setContent(file.readAll())) << folder;
    return document;
}

// Keeps order and duplicates, so comparing the result checks the sequence of a list and not only
// its members. The ids become std::string, which gtest prints readably when a comparison fails.
std::vector<std::string> Ids(const std::vector<ProductListEntry>& list) {
    std::vector<std::string> out;
    for (const ProductListEntry& e : list) out.push_back(e.id.toStdString());
    return out;
}

using Strings = std::vector<std::string>;

TEST(ProductLists, EdgeCasesOfTheFixture) {
    const QDomDocument db = LoadFixture("products_edges");
    struct Case {
        const char* name;
        const char* region;
        int aggressiveness;
        ProductOrder order;
        Strings products;
        std::vector<bool> visible;
        int visibleCount;
        int groupHeight;  // visible x 21 + 10, or 0 with none visible
        Strings strongFace;
    };
    // The flags in visible run parallel to products. AMB0 under low aggressiveness lists three
    // products and hides A0, which leaves 2 x 21 + 10 = 52. Under high only A2 is listed at all,
    // which gives 21 + 10 = 31.
    const Case cases[] = {
        {"all strong face, low: empty list, both in the strong-face list", "ALLSF", 0,
         ProductOrder::Revetment, {}, {}, 0, 0, {"S1", "S2"}},
        {"all strong face, high: the strong-face list keeps Ambient 2 only", "ALLSF", 1,
         ProductOrder::Revetment, {}, {}, 0, 0, {"S2"}},
        {"Ambient 0 under low: listed, hidden, not counted", "AMB0", 0, ProductOrder::Revetment,
         {"A0", "A1", "A2"}, {false, true, true}, 2, 2 * 21 + 10, {}},
        {"high aggressiveness lists only Ambient 2", "AMB0", 1, ProductOrder::Revetment,
         {"A2"}, {true}, 1, 21 + 10, {}},
        {"high, both lists Ambient 2 only, inactive never", "MIXED", 1, ProductOrder::Revetment,
         {"M2"}, {true}, 1, 31, {"MS2"}},
        {"low, both lists, inactive never", "MIXED", 0, ProductOrder::Revetment,
         {"M1", "M2"}, {true, true}, 2, 52, {"MS1", "MS2"}},
        {"region order", "TIES", 0, ProductOrder::Revetment,
         {"T300", "T400b", "T500", "T400a"}, {true, true, true, true}, 4, 94, {}},
        {"ZMT order 500, 400, 400, 300: of the equal values the first in ProductList first",
         "TIES", 0, ProductOrder::Zmt, {"T500", "T400a", "T400b", "T300"}, {true, true, true, true}, 4, 94, {}},
        {"ZMT that is not a number: the sort ends, that product last", "NAN", 0, ProductOrder::Zmt,
         {"N2", "N3", "N1"}, {true, true, true}, 3, 73, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegionLists lists = BuildRegionProductLists(db, QString::fromLatin1(c.region), c.aggressiveness, c.order);
        // ASSERT leaves the whole test, so the cases after a region that is not found do not run.
        // The trace above names the case that stopped it.
        ASSERT_TRUE(lists.regionFound);
        EXPECT_EQ(Ids(lists.products), c.products);
        EXPECT_EQ(Ids(lists.strongFace), c.strongFace);
        // Visibility is worked out for the list just built, so it depends on the order chosen
        // there: flag i belongs to products[i].
        const AmbientVisibility shown =
            ApplyAmbientVisibility(db, QString::fromLatin1(c.region), lists.products, c.aggressiveness);
        EXPECT_EQ(shown.visible, c.visible);
        EXPECT_EQ(shown.visibleCount, c.visibleCount);
        // The height is taken from the visible count and not from the length of the list, because
        // a hidden product takes up no row.
        EXPECT_EQ(ProductGroupHeight(shown.visibleCount), c.groupHeight);
    }
}

// The lists by their definition, one product entry against every region item: a region item is
// listed once per qualifying product entry with its id; the ZMT order takes qualifying entries
// by descending value (no number last, ties in product-list order), each followed by every
// region item with its id; the last product entry with an id decides its visibility.
struct ListsByDefinition {
    Strings products, strongFace;
    std::vector<bool> visible;
};

// Compares every region item with every product entry, which is slow but simple enough to serve as
// a yardstick. It reads the first region of the document, whatever its ID, so the caller must
// compare it with the lists of that same region.
ListsByDefinition ByDefinition(const QDomDocument& db, int aggressiveness, ProductOrder order) {
    const QDomElement data = db.documentElement().firstChildElement(QStringLiteral("DATABASE"));
    // A missing element yields a null QDomElement whose children are null too. The loops below
    // then do not run and the vectors stay empty, with no check at each level.
    std::vector<QDomElement> offered, entries;
    for (QDomElement e = data.firstChildElement(QStringLiteral("Regions"))
                             .firstChildElement()
                             .firstChildElement(QStringLiteral("RegionProducts"))
                             .firstChildElement();
         !e.isNull(); e = e.nextSiblingElement())
        offered.push_back(e);
    for (QDomElement e = data.firstChildElement(QStringLiteral("ProductList")).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        entries.push_back(e);
    // An absent attribute reads as an empty string, and toInt turns text that is no integer into
    // 0, so a product without a readable Ambient counts as Ambient 0.
    auto a = [](const QDomElement& e, const char* name) { return e.attribute(QString::fromLatin1(name)); };
    auto ambient = [&](const QDomElement& p) { return a(p, "Ambient").toInt(); };
    // The comparison with "True" is exact and case-sensitive. Aggressiveness 1 demands Ambient 2,
    // while under 0 any Ambient qualifies, even 0: such a product is listed here and hidden only
    // by the visibility step below.
    auto fits = [&](const QDomElement& p, const char* strongFace) {
        return a(p, "Active") == QLatin1String("True") && a(p, "StrongFace") == QLatin1String(strongFace) &&
               (aggressiveness != 1 || ambient(p) == 2);
    };
    ListsByDefinition out;
    // The region items form the outer loop, so the strong-face list stays in region order
    // whichever order is asked for; only the other list is sorted.
    for (const QDomElement& r : offered)
        for (const QDomElement& p : entries)
            if (a(p, "ID") == a(r, "ID") && fits(p, "True")) out.strongFace.push_back(a(r, "ID").toStdString());
    if (order == ProductOrder::Revetment) {
        for (const QDomElement& r : offered)
            for (const QDomElement& p : entries)
                if (a(p, "ID") == a(r, "ID") && fits(p, "False")) out.products.push_back(a(r, "ID").toStdString());
    } else {
        // One pick for each qualifying product entry, not for each region item. An ID that stands
        // twice in both lists therefore gives 2 picks x 2 region items = 4 rows, the same number
        // as in region order.
        std::vector<std::pair<double, QString>> picks;
        for (const QDomElement& p : entries) {
            bool isOffered = false;
            // Entries that the region does not offer are left out before the sort. The flag also
            // keeps an entry from being picked twice when the region names its ID twice.
            for (const QDomElement& r : offered) isOffered = isOffered || a(r, "ID") == a(p, "ID");
            bool ok = false;
            const double zmt = a(p, "ZMT_Calculated").toDouble(&ok);
            // Minus infinity puts a value that is no number behind the finite ones in the
            // descending sort. Several such entries compare equal to each other and so keep their
            // product-list order.
            if (isOffered && fits(p, "False"))
                picks.push_back({ok ? zmt : -std::numeric_limits<double>::infinity(), a(p, "ID")});
        }
        // The sort has to be stable: with 500, 400, 400, 300 a plain std::sort might swap the two
        // entries of 400, and the rule that ties stay in product-list order would be lost.
        std::stable_sort(picks.begin(), picks.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        for (const auto& pick : picks)
            for (const QDomElement& r : offered)
                if (a(r, "ID") == pick.second) out.products.push_back(pick.second.toStdString());
    }
    for (const std::string& id : out.products) {
        // Each matching entry overwrites the flag, so the last one wins, even if it is inactive or
        // a strong-face product. Ambient must exceed the aggressiveness: 1 and 2 show under 0, but
        // only 2 shows under 1.
        bool visible = false;
        for (const QDomElement& p : entries)
            if (a(p, "ID").toStdString() == id) visible = ambient(p) > aggressiveness;
        out.visible.push_back(visible);
    }
    return out;
}

// A generated database of many products (product lists are built in one pass over each list,
// their speed measured in bench/product_lists.cpp): the lists are those of the definition.
TEST(ProductLists, ManyProductsGiveTheListsOfTheDefinition) {
    // ByDefinition takes the first region of the document while the calls below ask for "R", so
    // the comparison holds only as long as the generator puts R first.
    const QDomDocument db = testing_support::GeneratedProductDatabase(600);
    for (const ProductOrder order : {ProductOrder::Revetment, ProductOrder::Zmt})
        for (const int aggressiveness : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "order " << static_cast<int>(order) << ", aggressiveness "
                                            << aggressiveness);
            const ListsByDefinition expected = ByDefinition(db, aggressiveness, order);
            // Without these lower bounds two empty lists would compare equal and the test would
            // pass without checking anything.
            ASSERT_GT(expected.products.size(), 50u);  // the generated file exercises the lists
            ASSERT_GT(expected.strongFace.size(), 20u);
            const RegionLists lists = BuildRegionProductLists(db, QStringLiteral("R"), aggressiveness, order);
            EXPECT_EQ(Ids(lists.products), expected.products);
            EXPECT_EQ(Ids(lists.strongFace), expected.strongFace);
            const AmbientVisibility shown =
                ApplyAmbientVisibility(db, QStringLiteral("R"), lists.products, aggressiveness);
            EXPECT_EQ(shown.visible, expected.visible);
            EXPECT_EQ(shown.visibleCount, std::count(expected.visible.begin(), expected.visible.end(), true));
        }
}

TEST(ProductLists, DisplayNamesComeFromTheRegion) {
    const QDomDocument db = LoadFixture("products_edges");
    const RegionLists lists = BuildRegionProductLists(db, QStringLiteral("AMB0"), 0, ProductOrder::Revetment);
    // Guards the index below. A0 is hidden under low aggressiveness but still listed, so A1 stands
    // at index 1 and not at 0.
    ASSERT_EQ(lists.products.size(), 3u);
    EXPECT_EQ(lists.products[1].name, QStringLiteral("Item A1"));
}

TEST(ProductLists, UnknownRegionChangesNothing) {
    const QDomDocument db = LoadFixture("products_edges");
    EXPECT_FALSE(BuildRegionProductLists(db, QStringLiteral("NONE"), 0, ProductOrder::Zmt).regionFound);
    // A1 is a product of this fixture, so the answer can only come from the unknown region and not
    // from an unknown product.
    EXPECT_FALSE(ApplyAmbientVisibility(db, QStringLiteral("NONE"), {{"x", "A1"}}, 0).regionFound);
}

TEST(ProductLists, NoDatabaseGivesEmptyLists) {
    // A default-constructed QDomDocument is null and has no root element. Each reader has to
    // report nothing found instead of relying on a root.
    const QDomDocument none;
    EXPECT_TRUE(LoadRegions(none).empty());
    EXPECT_FALSE(BuildRegionProductLists(none, QStringLiteral("7"), 0, ProductOrder::Revetment).regionFound);
    EXPECT_EQ(ReadProduct(none, QStringLiteral("07")).matches, 0);
}

TEST(ProductLists, FewerThanSevenRegions) {
    const QDomDocument db = LoadFixture("products_six_regions");
    EXPECT_EQ(LoadRegions(db).size(), 6u);
}

TEST(ProductGroupArithmetic, HeightTopAndKeepInView) {
    EXPECT_EQ(ProductGroupHeight(12), 262);  // 12 x 21 + 10
    EXPECT_EQ(ProductGroupHeight(0), 0);
    // With no visible product the height is 0 unless the second argument gives another one, here
    // 10.
    EXPECT_EQ(ProductGroupHeight(0, 10), 10);

    // 170 is the height of the visible area. The 2.5 row tells halves to even from rounding up,
    // which would give 3. For a group of 150 the bare formula would give -round(-20 / 100 x 80) =
    // +16 and push the group down, so the result is held at 0.
    struct Top { const char* name; int group; int position; int top; };
    // top = -round((group - 170) / 100 x position), halves to even
    const Top tops[] = {
        {"at the top", 262, 0, 0},
        {"half way: 92 / 100 x 50 = 46", 262, 50, -46},
        {"at the bottom: the last 92 px", 262, 100, -92},
        {"5 / 100 x 50 = 2.5 rounds to 2", 175, 50, -2},
        {"5 / 100 x 30 = 1.5 rounds to 2", 175, 30, -2},
        {"a group that fits stays at the top", 150, 80, 0},
    };
    for (const Top& t : tops) EXPECT_EQ(ProductGroupTop(t.group, 170, t.position), t.top) << t.name;

    // pitch = (262 + 20) / 12 = 23.5; index 3: 3 x 23.5 x 100 / 262 = 26.9 -> 27
    EXPECT_EQ(KeepInViewPosition(3, 262, 12), 27);
    // index 11: 11 x 23.5 x 100 / 262 = 98.7 -> 99
    EXPECT_EQ(KeepInViewPosition(11, 262, 12), 99);
    EXPECT_EQ(KeepInViewPosition(0, 0, 0), std::nullopt) << "no visible product: nothing to divide by";
}

TEST(ProductReading, AllValuesOrNone) {
    const QDomDocument db = LoadFixture("products_edges");
    // One unreadable number withholds the whole set of values, so a caller cannot work with a
    // half-read product. The texts are filled all the same and can still be displayed.
    const ProductReading bad = ReadProduct(db, QStringLiteral("B1"));
    EXPECT_EQ(bad.matches, 1);
    EXPECT_EQ(bad.failures, 1);
    EXPECT_FALSE(bad.values.has_value()) << "PU05 \"1,5\" is no number: nothing is taken";
    EXPECT_EQ(bad.zmtText, QStringLiteral("910"));
    EXPECT_EQ(bad.meshText, QStringLiteral("8x10, \u00f8 2.7 mm"));

    const ProductReading good = ReadProduct(db, QStringLiteral("B2"));
    ASSERT_TRUE(good.values.has_value());
    EXPECT_EQ(good.values->revetment, QStringLiteral("ZINC"));
    EXPECT_DOUBLE_EQ(good.values->zmt, 905.0);
    EXPECT_DOUBLE_EQ(good.values->pu05, 77.5);
    EXPECT_DOUBLE_EQ(good.values->pu10, 52.5);
    EXPECT_DOUBLE_EQ(good.values->reductionFactor, 13.32);

    EXPECT_EQ(ReadProduct(db, QStringLiteral("none")).matches, 0);
}

// The refusal is worded from the name the caller passes in. With a name it gives both name and ID;
// with an empty one, as for ZZERO, the ID takes the place of the name. Text that is no number gets
// another reason than a number that is 0 or below.
TEST(ProductReading, AZmtValueNotAboveZeroRefusesTheProduct) {
    const QDomDocument db = LoadFixture("products_zmt");
    const struct {
        const char* id;
        const char* name;
        const char* refusal;
    } cases[] = {
        {"ZNEG", "Item negative",
         "The product \"Item negative\" (ID ZNEG) cannot be used: its value ZMT_Calculated must be above 0 (it "
         "reads \"-883\")."},
        {"ZZERO", "", "The product \"ZZERO\" cannot be used: its value ZMT_Calculated must be above 0 (it reads \"0\")."},
        {"ZTEXT", "Item unreadable",
         "The product \"Item unreadable\" (ID ZTEXT) cannot be used: its value ZMT_Calculated is not a number (it "
         "reads \"eight\")."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const ProductReading r = ReadProduct(db, QString::fromLatin1(c.id), QString::fromLatin1(c.name));
        EXPECT_EQ(r.matches, 1);
        EXPECT_EQ(r.failures, 1);
        EXPECT_FALSE(r.values.has_value());
        EXPECT_EQ(r.refusal, QString::fromUtf8(c.refusal));
    }
    const ProductReading ok = ReadProduct(db, QStringLiteral("OK"), QStringLiteral("Item OK"));
    ASSERT_TRUE(ok.values.has_value());
    EXPECT_DOUBLE_EQ(ok.values->zmt, 883.0);
    // An accepted product leaves the refusal empty, so a caller can tell the two outcomes apart by
    // either field.
    EXPECT_TRUE(ok.refusal.isEmpty());
}

TEST(ProductReading, DatabaseNumbers) {
    struct Case { const char* text; std::optional<double> value; };
    // Only the decimal point is accepted, and blanks around the number are allowed. 1e999 lies
    // beyond the range of a double (about 1.8e308) and gives no value instead of infinity.
    const Case cases[] = {{"883", 883.0}, {"1.266", 1.266}, {" 52.5 ", 52.5}, {"", std::nullopt},
                          {"1,5", std::nullopt}, {"abc", std::nullopt}, {"1e999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(DatabaseNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

}  // namespace
