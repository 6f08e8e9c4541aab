// Message catalogue module: one language's user-interface texts keyed by message number.
//
// The same source builds every language module; the build picks the table with
// QUARN_CATALOGUE_TABLE. The module exports exactly one function, getnmsg, and keeps no state:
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

constexpr bool StrictlyAscending() {
    for (std::size_t i = 1; i < std::size(kTable); ++i) {
        if (kTable[i - 1].number >= kTable[i].number) return false;
    }
    return true;
}
// The binary search below needs the order; a duplicate number would hide one of its texts.
static_assert(StrictlyAscending(), "catalogue table must be in strictly ascending order");

constexpr char16_t kNotFound[] = u"Error in getmsg";

}  // namespace

/// The text of a message number: constant UTF-16, NUL-terminated, owned by this module and
/// valid while it is loaded. Never null: an unknown number gives "Error in getmsg".
/// Pure lookup: no state, no allocation, safe from any thread.
extern "C" __attribute__((visibility("default"))) const char16_t* getnmsg(std::int32_t number) {
    const Entry* end = std::end(kTable);
    const Entry* it = std::lower_bound(std::begin(kTable), end, number,
                                       [](const Entry& e, std::int32_t n) { return e.number < n; });
    if (it != end && it->number == number) return it->text;
    return kNotFound;
}
