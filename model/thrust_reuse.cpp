#include "model/thrust_reuse.h"

#include <bit>
#include <cstdint>
#include <deque>
#include <vector>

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
    k.add(PartialFactors.gamaQwater);
    return k;
}

struct Kept {
    std::vector<std::uint64_t> key;
    WedgeResult result;
};

std::deque<Kept>& KeptThrusts() {
    static std::deque<Kept> kept;
    return kept;
}

}  // namespace

bool FindKeptThrust(const Segment& backLine, WedgeResult& result) {
    if (KeptThrusts().empty()) return false;
    const InputKey key = KeyOf(backLine);
    if (!key.usable()) return false;
    for (const Kept& k : KeptThrusts()) {
        if (k.key == key.bits()) {
            result = k.result;
            return true;
        }
    }
    return false;
}

void KeepThrust(const Segment& backLine, const WedgeResult& result) {
    InputKey key = KeyOf(backLine);
    if (!key.usable()) return;
    std::deque<Kept>& kept = KeptThrusts();
    if (kept.size() >= kKept) kept.pop_front();
    kept.push_back({key.bits(), result});
}

void ForgetKeptThrusts() { KeptThrusts().clear(); }

}  // namespace quarn
