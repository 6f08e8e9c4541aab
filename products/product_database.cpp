#include "products/product_database.h"

#include <QDomElement>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/numtext.h"
#include "model/product_numbers.h"

namespace quarn {

namespace {

QDomElement Database(const QDomDocument& document) {
    return document.documentElement().firstChildElement(QStringLiteral("DATABASE"));
}

QDomElement RegionsElement(const QDomDocument& document) {
    return Database(document).firstChildElement(QStringLiteral("Regions"));
}

std::vector<QDomElement> Children(const QDomElement& parent) {
    std::vector<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out.push_back(e);
    return out;
}

std::vector<QDomElement> ProductEntries(const QDomDocument& document) {
    return Children(Database(document).firstChildElement(QStringLiteral("ProductList")));
}

QDomElement FindRegion(const QDomDocument& document, const QString& regionId) {
    for (const QDomElement& r : Children(RegionsElement(document)))
        if (r.attribute(QStringLiteral("ID")) == regionId) return r;
    return {};
}

std::vector<ProductListEntry> RegionProducts(const QDomElement& region) {
    std::vector<ProductListEntry> out;
    for (const QDomElement& r : Children(region.firstChildElement(QStringLiteral("RegionProducts"))))
        out.push_back({r.attribute(QStringLiteral("Name")), r.attribute(QStringLiteral("ID"))});
    return out;
}

QString Attr(const QDomElement& e, const char* name) { return e.attribute(QString::fromLatin1(name)); }

// Ambient is an integer class; text that is no integer counts as 0, fit for no aggressiveness.
int Ambient(const QDomElement& p) {
    bool ok = false;
    const int value = Attr(p, "Ambient").trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool IsActive(const QDomElement& p) { return Attr(p, "Active") == QLatin1String("True"); }

bool FitsHigh(const QDomElement& p, int aggressiveness) { return aggressiveness != 1 || Ambient(p) == 2; }

}  // namespace

QDomDocument& ProductDatabase() {
    static QDomDocument document;
    return document;
}

std::optional<double> DatabaseNumber(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    try {
        const double v = StrToReal(text.toStdString());
        if (!std::isfinite(v) || !IsSet(v)) return std::nullopt;
        return v;
    } catch (const NumberFormatError&) {
        return std::nullopt;
    }
}

std::vector<ProductListEntry> LoadRegions(const QDomDocument& database) {
    std::vector<ProductListEntry> out;
    for (const QDomElement& r : Children(RegionsElement(database)))
        out.push_back({Attr(r, "Name"), Attr(r, "ID")});
    return out;
}

RegionLists BuildRegionProductLists(const QDomDocument& database, const QString& regionId,
                                    int aggressiveness, ProductOrder order) {
    RegionLists lists;
    const QDomElement region = FindRegion(database, regionId);
    if (region.isNull()) return lists;
    lists.regionFound = true;
    const std::vector<ProductListEntry> offered = RegionProducts(region);
    const std::vector<QDomElement> entries = ProductEntries(database);

    // One pass over the product list and one over the region's list, matched through a table of
    // ids, so a database of many products lists them in linear time. A region entry is listed
    // once for every qualifying product entry with its id, as a database with a repeated
    // product id always listed it.
    QHash<QString, std::vector<std::size_t>> offeredAt;  // id -> its places in the region's list
    for (std::size_t k = 0; k < offered.size(); ++k) offeredAt[offered[k].id].push_back(k);

    auto qualifies = [&](const QDomElement& p) {
        return IsActive(p) && Attr(p, "StrongFace") == QLatin1String("False") && FitsHigh(p, aggressiveness) &&
               offeredAt.contains(Attr(p, "ID"));
    };

    QHash<QString, int> strongFaceEntries, productEntries;  // id -> qualifying entries
    for (const QDomElement& p : entries) {
        if (IsActive(p) && Attr(p, "StrongFace") == QLatin1String("True") && FitsHigh(p, aggressiveness))
            ++strongFaceEntries[Attr(p, "ID")];
        if (order == ProductOrder::Revetment && qualifies(p)) ++productEntries[Attr(p, "ID")];
    }
    for (const ProductListEntry& r : offered)
        lists.strongFace.insert(lists.strongFace.end(), strongFaceEntries.value(r.id), r);

    if (order == ProductOrder::Revetment) {
        for (const ProductListEntry& r : offered)
            lists.products.insert(lists.products.end(), productEntries.value(r.id), r);
        return lists;
    }

    // By descending ZMT value. Each qualifying entry is listed once, whatever its value: a
    // value that is not a number sorts below every number, and a stable sort keeps equal values
    // in ProductList order.
    struct Pick {
        QString id;
        double key;
    };
    std::vector<Pick> picks;
    for (const QDomElement& p : entries)
        if (qualifies(p))
            picks.push_back({Attr(p, "ID"), DatabaseNumber(Attr(p, "ZMT_Calculated"))
                                                 .value_or(-std::numeric_limits<double>::infinity())});
    std::stable_sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) { return a.key > b.key; });
    for (const Pick& pick : picks)
        for (const std::size_t k : offeredAt.value(pick.id)) lists.products.push_back(offered[k]);
    return lists;
}

AmbientVisibility ApplyAmbientVisibility(const QDomDocument& database, const QString& regionId,
                                         const std::vector<ProductListEntry>& list,
                                         int aggressiveness) {
    AmbientVisibility out;
    if (FindRegion(database, regionId).isNull()) return out;
    out.regionFound = true;
    out.visible.assign(list.size(), false);
    // The last product entry with an item's id decides its visibility, as before; one pass
    // over the product list keeps many products linear.
    QHash<QString, bool> fits;
    for (const QDomElement& p : ProductEntries(database)) fits.insert(Attr(p, "ID"), Ambient(p) > aggressiveness);
    for (std::size_t k = 0; k < list.size(); ++k) {
        out.visible[k] = fits.value(list[k].id, false);
        if (out.visible[k]) ++out.visibleCount;
    }
    return out;
}

int ProductGroupHeight(int visibleCount, int emptyHeight) {
    return visibleCount > 0 ? visibleCount * kProductItemPitch + kProductGroupMargin : emptyHeight;
}

int ProductGroupTop(int groupHeight, int panelHeight, int position) {
    if (groupHeight <= panelHeight) return 0;
    return -static_cast<int>(RoundHalfEven(static_cast<double>(groupHeight - panelHeight) / kScrollRange * position));
}

std::optional<int> KeepInViewPosition(int index, int groupHeight, int visibleCount) {
    if (visibleCount <= 0 || groupHeight <= 0) return std::nullopt;
    const double pitch = static_cast<double>(groupHeight + 20) / visibleCount;
    const long position = RoundHalfEven(index * pitch * kScrollRange / groupHeight);
    return static_cast<int>(std::clamp<long>(position, 0, kScrollRange));
}

ProductReading ReadProduct(const QDomDocument& database, const QString& id, const QString& name) {
    ProductReading reading;
    for (const QDomElement& p : ProductEntries(database)) {
        if (Attr(p, "ID") != id) continue;
        ++reading.matches;
        reading.zmtText = Attr(p, "ZMT_Calculated");
        reading.meshText = Attr(p, "Mesh");
        // The values in the order they are checked; the first that cannot be used refuses.
        const char* const fields[] = {kZmtField, "PU05", "PU10", "Reduction_Factor"};
        double numbers[4] = {};
        bool usable = true;
        for (int k = 0; k < 4 && usable; ++k) {
            const QString text = Attr(p, fields[k]);
            const ProductNumberFault fault = ReadProductNumber(text.toStdString(), k == 0, numbers[k]);
            if (fault == ProductNumberFault::None) continue;
            usable = false;
            reading.refusal = QString::fromStdString(ProductRefusedText(
                name.toStdString(), id.toStdString(), fields[k], text.toStdString(), fault));
        }
        if (!usable) {
            ++reading.failures;
            continue;
        }
        reading.values = ProductValues{Attr(p, "ID"), Attr(p, "Revetment"), numbers[0], numbers[1], numbers[2], numbers[3]};
    }
    return reading;
}

}  // namespace quarn
