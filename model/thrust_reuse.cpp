/*
 * Holds up to 64 finished search results in one list shared by all threads, each beside a key made
 * of the raw bits of its inputs. FindOrClaimThrust copies a kept result or, with none, registers
 * the key as claimed and leaves the searching to its caller. The caller then calls KeepThrust
 * before its ThrustClaim ends, so that threads woken by the release find the result. One mutex
 * guards both results and claims.
 */
#include "model/thrust_reuse.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "model/parallel_runs.h"
#include "model/partial_factors.h"
#include "model/project.h"
#include "model/results.h"

namespace quarn {

namespace {

constexpr std::size_t kKept = 64;

/// Every input the trial-wedge search reads, as bits. Links are kept as which segment they
/// lead to; a link to anything else makes the inputs unusable as a key.
class InputKey {
public:
    InputKey() { bits_.reserve(320); }  // one allocation: the key has about 250 entries
    // Bits are compared, not values: 0.0 and -0.0 count as different inputs, and a NaN matches a
    // NaN of the same bits, which == on doubles would refuse.
    void add(double v) { bits_.push_back(std::bit_cast<std::uint64_t>(v)); }
    void add(int v) { bits_.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void add(bool v) { bits_.push_back(v ? 1u : 0u); }
    void add(const Segment& s) {
        add(s.x1);
        add(s.y1);
        add(s.x2);
        add(s.y2);
        addLink(s.next);
    }
    // Records an index, not an address, so that keys made from different threads' records can
    // match: a link to BackfillLayerLines[3] gives 203. The ranges stay apart while no array
    // reaches 100 entries.
    void addLink(const Segment* p) {
        for (std::size_t i = 0; i < BackfillSurface.size(); ++i)
            if (p == &BackfillSurface[i]) return add(static_cast<int>(100 + i));
        for (std::size_t i = 0; i < BackfillLayerLines.size(); ++i)
            if (p == &BackfillLayerLines[i]) return add(static_cast<int>(200 + i));
        for (std::size_t i = 0; i < PhreaticLines.size(); ++i)
            if (p == &PhreaticLines[i]) return add(static_cast<int>(300 + i));
        if (p == nullptr) return add(-1);
        usable_ = false;
    }
    bool usable() const { return usable_; }
    const std::vector<std::uint64_t>& bits() const { return bits_; }

private:
    std::vector<std::uint64_t> bits_;
    bool usable_ = true;
};

// Entries are told apart by position alone, so every key must be built in this order. Anything
// more the search comes to read must be added here, or a result kept for other inputs would be
// returned.
InputKey KeyOf(const Segment& back) {
    InputKey k;
    k.add(back);
    k.add(TrialWedgeDepth);
    for (int v : WedgeLayerOrder) k.add(v);
    for (const Segment& s : BackfillSurface) k.add(s);
    for (const Segment& s : BackfillLayerLines) k.add(s);
    for (const Segment& s : PhreaticLines) k.add(s);

    const BackfillRecord& b = BackfillData;
    k.add(b.slope1);
    k.add(b.length1);
    k.add(b.slope2);
    k.add(b.unitWeight);
    k.add(b.friction);
    k.add(b.cohesion);
    k.add(b.BackfillLayerCount);
    for (const SoilLayer& l : b.SoilLayer) {
        k.add(l.initialHeight);
        k.add(l.slope);
        k.add(l.unitWeight);
        k.add(l.cohesion);
        k.add(l.friction);
    }
    k.add(WallData.baseHeight);
    k.add(WallData.backfillGeotextile);
    k.add(WallData.backfillGeoReduction);
    k.add(WaterData.initialHeight);
    k.add(FoundationData.waterHeight);
    const LoadsRecord& l = LoadsData;
    k.add(l.backfillLoad1);
    k.add(l.backfillLoad2);
    k.add(l.kh);
    k.add(l.kv);
    k.add(l.LineLoadCount);
    for (const LineLoad& ll : l.LineLoad) {
        k.add(ll.value);
        k.add(ll.distance);
    }
    k.add(AnalysisOptions.allowTensionCracks);
    k.add(WaterUnitWeight);
    k.add(WedgeWaterFactor());  // the factor the search applies, not the one loaded
    return k;
}

struct Kept {
    std::vector<std::uint64_t> key;
    WedgeResult result;
};

// One store for every thread: a pass on a worker finds what another pass kept. The key is
// made outside the lock (it reads the thread's own records); only the store is locked.
struct KeptStore {
    std::mutex mutex;
    std::condition_variable released;  // a claim ended
    std::deque<Kept> kept;
    std::vector<std::vector<std::uint64_t>> claimed;  // inputs of searches under way
};

// A waiting worker looks at its stop flag this often.
constexpr std::chrono::milliseconds kClaimWaitTick{5};

// The caller must hold the store's mutex until it has copied the result: afterwards another thread
// may drop the entry.
const Kept* KeptWith(const KeptStore& store, const std::vector<std::uint64_t>& key) {
    for (const Kept& k : store.kept)
        if (k.key == key) return &k;
    return nullptr;
}

KeptStore& Store() {
    static KeptStore store;
    return store;
}

}  // namespace

bool FindKeptThrust(const Segment& backLine, WedgeResult& result) {
    KeptStore& store = Store();
    {
        // With nothing kept, the cost of building the key is spared.
        const std::lock_guard lock(store.mutex);
        if (store.kept.empty()) return false;
    }
    const InputKey key = KeyOf(backLine);
    if (!key.usable()) return false;
    const std::lock_guard lock(store.mutex);
    for (const Kept& k : store.kept) {
        if (k.key == key.bits()) {
            result = k.result;
            return true;
        }
    }
    return false;
}

ThrustClaim::~ThrustClaim() {
    if (!held_) return;
    KeptStore& store = Store();
    {
        const std::lock_guard lock(store.mutex);
        auto it = std::find(store.claimed.begin(), store.claimed.end(), key_);
        if (it != store.claimed.end()) store.claimed.erase(it);
    }
    // One condition serves all keys, so every waiter must wake and look for its own.
    store.released.notify_all();
}

// The claim passed in must not be held yet, or its first key would stay claimed for good. A thread
// must not ask again for inputs it has claimed itself: it would wait for itself until stopped.
bool FindOrClaimThrust(const Segment& backLine, WedgeResult& result, ThrustClaim& claim) {
    InputKey key = KeyOf(backLine);
    if (!key.usable()) return false;
    KeptStore& store = Store();
    std::unique_lock lock(store.mutex);
    for (;;) {
        if (const Kept* k = KeptWith(store, key.bits())) {
            result = k->result;
            return true;
        }
        if (std::find(store.claimed.begin(), store.claimed.end(), key.bits()) == store.claimed.end())
            break;
        // Leaves without a claim; the search that follows checks for the stop at its entry and
        // aborts.
        if (WorkerStopRequested()) return false;
        store.released.wait_for(lock, kClaimWaitTick);
    }
    store.claimed.push_back(key.bits());
    claim.key_ = key.bits();
    claim.held_ = true;
    return false;
}

// The key is made anew, so the inputs must be as they were at the start; TrialWedgeDepth, raised
// during the search, must be back at its entry value.
void KeepThrust(const Segment& backLine, const WedgeResult& result) {
    InputKey key = KeyOf(backLine);
    if (!key.usable()) return;
    KeptStore& store = Store();
    const std::lock_guard lock(store.mutex);
    // The result stored first goes, however often it was used.
    if (store.kept.size() >= kKept) store.kept.pop_front();
    store.kept.push_back({key.bits(), result});
}

void ForgetKeptThrusts() {
    KeptStore& store = Store();
    const std::lock_guard lock(store.mutex);
    // Claims stay in place, so a search under way can still keep its result afterwards.
    store.kept.clear();
}

}  // namespace quarn
