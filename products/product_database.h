// The gabion product database: regions, the products each region offers, and the product
// entries with their coating, ZMT value and internal-stability values. Everything here reads
// the loaded document and returns plain lists and numbers; the product window only shows them.
//
// Format: the document element's child DATABASE holds Regions (one child per region with ID
// and Name, each holding RegionProducts: one child per offered product with ID and its display
// Name) and ProductList (one child per product: ID, Active, StrongFace, Ambient, ZMT_Calculated,
// Mesh, Revetment, PU05, PU10, Reduction_Factor). Every attribute value is text.
#pragma once

#include <QDomDocument>
#include <QString>

#include <optional>
#include <vector>

namespace quarn {

/// The product database of the run: loaded once by the product window at start and kept to
/// the end. Empty (no DATABASE element) while none is loaded; every function below then gives
/// empty lists. The wall setup reads its strong-face products' values from it too.
QDomDocument& ProductDatabase();

/// The region the program uses: the seventh region of the document.
inline constexpr int kUsedRegionIndex = 6;
/// Vertical distance of two product items in the list, and the list's extra height.
inline constexpr int kProductItemPitch = 21;
inline constexpr int kProductGroupMargin = 10;
/// The list shows its scroll bar from this many entries on (hidden ones included).
inline constexpr int kScrollBarEntryCount = 10;
/// The scroll bar's range is 0..kScrollRange.
inline constexpr int kScrollRange = 100;
/// The built-in default product, set when a showing ends without any product chosen.
inline constexpr char kDefaultProductId[] = "07";
inline constexpr double kDefaultZmtValue = 883.0;
inline constexpr char kDefaultProductText[] = "GABION KOVRELA\u2122 80/883";

/// Order of the product list.
enum class ProductOrder : int { Revetment = 0, Zmt = 1 };

/// One entry of a list: the display name (item) and the product ID (value).
struct ProductListEntry {
    QString name;
    QString id;
    bool operator==(const ProductListEntry&) const = default;
};

/// The regions in document order: item Name, value ID.
std::vector<ProductListEntry> LoadRegions(const QDomDocument& database);

/// The two lists built for one region. `regionFound` false: no region has that ID, and a
/// caller leaves its lists as they were.
struct RegionLists {
    bool regionFound = false;
    std::vector<ProductListEntry> products;    // ordinary products, in the chosen order
    std::vector<ProductListEntry> strongFace;  // strong-face products, region order
};

/// Builds the product list and the strong-face list of region `regionId` for an
/// aggressiveness (0 low, 1 high) and an order. A product qualifies when it is Active "True"
/// and, for the product list, StrongFace "False" and (under high) Ambient 2; for the
/// strong-face list StrongFace "True" and (under high) Ambient 2. The ZMT order lists the
/// qualifying products by descending ZMT value, equal values in ProductList order, values that
/// are not numbers last in ProductList order.
RegionLists BuildRegionProductLists(const QDomDocument& database, const QString& regionId,
                                    int aggressiveness, ProductOrder order);

/// Which list entries are shown under an aggressiveness: an entry is visible when its
/// product's Ambient is greater than the aggressiveness (the last ProductList entry with the
/// ID decides). Empty when the region is not found (nothing changes).
struct AmbientVisibility {
    bool regionFound = false;
    std::vector<bool> visible;  // one per list entry
    int visibleCount = 0;
};
AmbientVisibility ApplyAmbientVisibility(const QDomDocument& database, const QString& regionId,
                                         const std::vector<ProductListEntry>& list,
                                         int aggressiveness);

/// Height of the product group: visibleCount x 21 + 10, or `emptyHeight` with none visible.
int ProductGroupHeight(int visibleCount, int emptyHeight = 0);
/// Top of the product group in its panel for a scroll position (0..kScrollRange); 0 when the
/// group fits the panel.
int ProductGroupTop(int groupHeight, int panelHeight, int position);
/// The scroll position that keeps entry `index` in view while an arrow key walks the list;
/// none when no entry is visible (nothing to divide by).
std::optional<int> KeepInViewPosition(int index, int groupHeight, int visibleCount);

/// The values of one product entry, all converted.
struct ProductValues {
    QString id;
    QString revetment;
    double zmt = 0.0;
    double pu05 = 0.0;
    double pu10 = 0.0;
    double reductionFactor = 0.0;
};

/// What reading a product found: for each ProductList entry with the ID, in order, its ZMT and
/// Mesh texts (shown whatever happens) and its converted values, or none when one of its
/// numbers does not convert. A caller assigns the values of the last entry that converted.
struct ProductReading {
    QString zmtText;   // of the last matching entry
    QString meshText;  // of the last matching entry
    int matches = 0;
    int failures = 0;  // entries with a value that does not convert, or a ZMT value not above 0
    /// Why the last failing entry is refused, naming the product and the value (empty: none).
    QString refusal;
    std::optional<ProductValues> values;  // of the last matching entry, when it converted
};
/// Reads the product `id`; `name` is the name the list shows it by, for the refusal message
/// (empty: the ID names it). A ZMT value that is not above 0 refuses the entry like a value
/// that is no number: no product can be checked with it.
ProductReading ReadProduct(const QDomDocument& database, const QString& id, const QString& name = QString());

/// A number of the database, "." as separator; none for empty or malformed text.
std::optional<double> DatabaseNumber(const QString& text);

}  // namespace quarn
