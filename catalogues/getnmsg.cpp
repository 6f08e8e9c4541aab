// Message catalogue module: one language's user-interface texts keyed by message number.
//
// The same source builds every language module; the build picks the table with
// QUARN_CATALOGUE_TABLE. A module may also name QUARN_CATALOGUE_OVERLAY, a second table whose
// entries take the place of the first table's entries of the same number or add new numbers: a
// language that differs from another in a few texts only keeps just those. The module exports exactly one function, getnmsg, and keeps no state:
// loading and unloading it have no effect beyond the runtime's own start-up.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

struct Entry {
    std::int32_t number;
    const char16_t* text;
};

constexpr Entry kTable[] = {
#include QUARN_CATALOGUE_TABLE
};

#ifdef QUARN_CATALOGUE_OVERLAY
constexpr Entry kOverlay[] = {
#include QUARN_CATALOGUE_OVERLAY
};
#endif

template <std::size_t N>
constexpr bool StrictlyAscending(const Entry (&table)[N]) {
    for (std::size_t i = 1; i < N; ++i) {
        if (table[i - 1].number >= table[i].number) return false;
    }
    return true;
}
// The binary search below needs the order; a duplicate number would hide one of its texts.
static_assert(StrictlyAscending(kTable), "catalogue table must be in strictly ascending order");
#ifdef QUARN_CATALOGUE_OVERLAY
static_assert(StrictlyAscending(kOverlay), "overlay table must be in strictly ascending order");
#endif

template <std::size_t N>
const Entry* Find(const Entry (&table)[N], std::int32_t number) {
    const Entry* end = std::end(table);
    const Entry* it = std::lower_bound(std::begin(table), end, number,
                                       [](const Entry& e, std::int32_t n) { return e.number < n; });
    return it != end && it->number == number ? it : nullptr;
}

constexpr char16_t kNotFound[] = u"Error in getmsg";

}  // namespace

/// The text of a message number: constant UTF-16, NUL-terminated, owned by this module and
/// valid while it is loaded. Never null: an unknown number gives "Error in getmsg".
/// Pure lookup: no state, no allocation, safe from any thread.
extern "C" __attribute__((visibility("default"))) const char16_t* getnmsg(std::int32_t number) {
#ifdef QUARN_CATALOGUE_OVERLAY
    if (const Entry* e = Find(kOverlay, number)) return e->text;
#endif
    if (const Entry* e = Find(kTable, number)) return e->text;
    return kNotFound;
}
