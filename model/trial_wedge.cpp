// The trial-wedge search for the active earth thrust on one back line.
//
// Planes through the heel are tried from near the back outwards until the next one would lie
// more than 60 degrees from the vertical. For each plane the wedge's weight (soil areas per
// material, uniform loads, a fifth of the water's weight), the line loads, the cohesion along
// the plane, the seismic force and the water forces are put into the force polygon; the largest
// thrust wins. A soil boundary cutting the plane gives a virtual back through the cut point
// (searched one level deeper); boundaries crossing the back line split it, from the top down
// in the order in which they meet this back, and the part above the lowest crossing is searched
// on its own. Every nested back is strictly inside its caller's, and the nesting is bounded by
// the number of soil layers plus one, so the search always ends. The result is split into
// seismic, line-load and soil shares, each with its point on the back line.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "model/earth_thrust.h"
#include "model/numtext.h"
#include "model/parallel_runs.h"
#include "model/partial_factors.h"
#include "model/project.h"
#include "model/results.h"
#include "model/search_events.h"
#include "model/thrust_reuse.h"
#include "model/wedge_chains.h"
#include "platform/host.h"

namespace quarn {

namespace {

constexpr double kTol = 1e-5;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr double kMaxPlaneAngle = 60.0 * kDegree;
/// The least sine of the angle between the thrust's line and the plane's reaction at which a
/// force polygon counts as closed: half a degree, below the 1° that the limit on θ + φ + δ + α
/// (179°) leaves.
const double kMinClosing = std::sin(0.5 * kDegree);

double OrZero(double v) { return v < EmptyValue ? v : 0.0; }

struct Material {
    double gamma = 0.0;  // unit weight
    double c = 0.0;      // cohesion
    double phi = 0.0;    // friction angle, radians
    double crack = 0.0;  // 2c/(γ·tan(45° − φ/2)): the depth cohesion holds unsupported
};

/// Material 0 is the backfill itself, 1..5 the soil layers; an empty value counts as 0.
Material MaterialOf(int layer) {
    Material m;
    if (layer >= 1 && layer <= MaxBackfillLayers) {
        const SoilLayer& s = BackfillData.SoilLayer[layer];
        m = {OrZero(s.unitWeight), OrZero(s.cohesion), OrZero(s.friction) * kDegree, 0.0};
    } else {
        m = {OrZero(BackfillData.unitWeight), OrZero(BackfillData.cohesion),
             OrZero(BackfillData.friction) * kDegree, 0.0};
    }
    if (m.c != 0.0) {
        const double t = 2.0 * m.c / (m.gamma * std::tan(kPi / 4.0 - m.phi / 2.0));
        if (std::isfinite(t)) m.crack = t;  // no unit weight: no crack term
    }
    return m;
}

/// The materials of one search, looked up once: [0] the backfill, [1..5] the soil layers.
struct Materials {
    std::array<Material, MaxBackfillLayers + 1> m;
    Materials() {
        for (int i = 0; i <= MaxBackfillLayers; ++i) m[i] = MaterialOf(i);
    }
    /// Anything but a soil layer (0, or the −1 that closes the layer order) is the backfill.
    const Material& operator()(int layer) const {
        return m[layer >= 1 && layer <= MaxBackfillLayers ? layer : 0];
    }
};

int Entry(int i) { return i >= 1 && i < static_cast<int>(WedgeLayerOrder.size()) ? WedgeLayerOrder[i] : -1; }

/// The first segment of a soil layer's upper boundary; nullptr for anything but a layer.
const Segment* Boundary(int layer) {
    return layer >= 1 && layer <= MaxBackfillLayers ? &BackfillLayerLines[layer] : nullptr;
}

/// Crossing of the lines through a and b (EmptyValue when there is none or no b).
Point LineCross(const Segment& a, const Segment* b) {
    Point p{EmptyValue, EmptyValue};
    if (b != nullptr) SegmentLineCross(a, *b, p);
    return p;
}

/// Depth below the top of a layer at which its cohesion holds the soil without support, less
/// the part that the load q on it takes up: 2c/(γ·tan(45° − φ/2)) − q/γ. Terms that cannot be
/// formed (no unit weight) count as 0.
double CrackDepth(const Material& m, double q) {
    return m.gamma != 0.0 ? m.crack - q / m.gamma : m.crack;
}

struct SurfacePoint {
    double y = 0.0;
    double q = 0.0;  // uniform load on that stretch
    int segment = 0;
};

/// The two stretches of the backfill surface as the search reads them from the records.
struct Stretches {
    double tan1 = std::tan(OrZero(BackfillData.slope1) * kDegree);
    double tan2 = std::tan(OrZero(BackfillData.slope2) * kDegree);
    double q1 = OrZero(LoadsData.backfillLoad1);
    double q2 = OrZero(LoadsData.backfillLoad2);
};

/// The backfill surface at x: on the first stretch from the back top (x1, y1), on the second
/// from the end of the first, beyond that level.
SurfacePoint SurfaceAt(double x, double x1, double y1, const Stretches& st) {
    const Segment& s0 = BackfillSurface[0];
    const Segment& s1 = BackfillSurface[1];
    if (x <= s0.x2) return {st.tan1 * (x - x1) + y1, st.q1, 0};
    if (x <= s1.x2) return {st.tan2 * (x - s0.x2) + s0.y2, st.q2, 1};
    return {s1.y2, 0.0, 2};
}

/// Height of a layer's boundary chain at the vertical v: the first segment that reaches x, or,
/// beyond the chain's last segment, the level where the chain ends.
double BoundaryHeightAt(int layer, const Segment& v) {
    const Segment* last = nullptr;
    int guard = 0;
    for (const Segment* s = Boundary(layer); s != nullptr && guard < wedge::MaxChainLength;
         s = s->next, ++guard) {
        last = s;
        if (s->x2 >= v.x1) {
            Point p;
            SegmentLineCross(*s, v, p);
            return p.y < EmptyValue ? p.y : s->y2;
        }
    }
    return last != nullptr ? last->y2 : v.y2;
}

bool AskAbort() {
    return HostAsk(AbortCalculationText, MessageIcon::Information, MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

/// At the entry of every search: a pending Cancel press is confirmed (Yes aborts the run) or
/// dropped (No clears the request). True when the run is aborted.
bool AbortedAtEntry() {
    if (WorkerStopRequested()) AnalysisAborted = true;
    if (AbortRequested) {
        if (AskAbort()) {
            AnalysisAborted = true;
        } else {
            AbortRequested = 0;
        }
    }
    return AnalysisAborted;
}

/// How deep searches may nest: the search on a real back is level 1; every upper part and every
/// virtual back opens one level more. Each nested back lies strictly inside its caller's (a
/// shorter back, or a virtual back whose heel lies above the caller's heel on a boundary the
/// plane cuts). Where the boundaries keep their order, each nested heel lies on a boundary above
/// the caller's, so n soil layers need at most n + 1 levels; the bound makes that hold for every
/// wall. A search at the bound opens no further level (see mayNest in the search).
int MaxSearchLevel() {
    return std::clamp(BackfillData.BackfillLayerCount, 0, MaxBackfillLayers) + 1;
}

/// Where each boundary crossing a back line meets it, for ordering them from the top down.
/// Boundaries through the heel sort after all others (they split no part off the back).
struct BackCrossing {
    int layer = 0;
    double y = 0.0;       // height of the crossing
    bool atHeel = false;  // within tolerance of the heel
};

/// Whether the crossings, taken in the order of their boundaries' starts, meet the back from the
/// top down. They do unless boundaries cross (or start level and part) between the wall and
/// this back; equal heights within tolerance count as in order.
/// The boundaries crossing one back: at most one per entry of the layer order. Kept on the stack,
/// as a search with several soil layers opens tens of thousands of nested ones.
struct BackCrossings {
    std::array<BackCrossing, std::tuple_size_v<decltype(WedgeLayerOrder)>> items;
    std::size_t count = 0;
    void push_back(const BackCrossing& c) { items[count++] = c; }
    std::size_t size() const { return count; }
    BackCrossing& operator[](std::size_t i) { return items[i]; }
    const BackCrossing& operator[](std::size_t i) const { return items[i]; }
    BackCrossing* begin() { return items.data(); }
    BackCrossing* end() { return items.data() + count; }
};

bool InCrossingOrder(const BackCrossings& list) {
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const BackCrossing& a = list[i];
        const BackCrossing& b = list[i + 1];
        if (a.atHeel && !b.atHeel) return false;
        if (!a.atHeel && !b.atHeel && b.y > a.y + kTol) return false;
    }
    return true;
}

/// What every search of one call reads from the records, looked up once: the records do not
/// change while a search runs (the run lock keeps the inputs closed), and the nested searches,
/// tens of thousands with several soil layers, would otherwise look them up again each time.
struct SearchInputs {
    Materials mat;
    Stretches stretches;
    double slope1 = OrZero(BackfillData.slope1) * kDegree;
    double slope2 = OrZero(BackfillData.slope2) * kDegree;
    double cosSlope1 = std::cos(slope1);
    double cosSlope2 = std::cos(slope2);
    double kh = OrZero(LoadsData.kh);
    double kv = OrZero(LoadsData.kv);
    double baseHeight = OrZero(WallData.baseHeight);
    bool cracks = AnalysisOptions.allowTensionCracks;
    double r = WallData.backfillGeotextile && WallData.backfillGeoReduction < 100.0
                   ? 1.0 - WallData.backfillGeoReduction / 100.0
                   : 1.0;
    int soilCount = std::min(BackfillData.BackfillLayerCount, MaxBackfillLayers);
    int maxLevel = MaxSearchLevel();
    /// The heaviest unit weight of the backfill and its soil layers.
    double heaviest = [this] {
        double g = 0.0;
        for (const Material& m : mat.m) g = std::max(g, m.gamma);
        return g;
    }();
};

/// The surface points that TrialWedgeThrustOnPlanes asks for, in place of the search's own
/// sequence on the back it is called for.
thread_local const std::vector<double>* GivenSurfacePoints = nullptr;

/// Searches opened up to this nesting level add the planes at the kinks of the thrust and
/// refine around its peaks; deeper ones (virtual backs inside the soil, upper parts of backs
/// crossed by boundaries) keep the plain sequence. On layered backfills every plane of the
/// search on the wall's back opens nested searches, and their thrusts only feed the polygon
/// of that plane: the largest wedge of the real back is what the wall carries.
constexpr int kRefinedLevels = 1;

/// Where the refinement around a peak stops: the planes bracketing it lie closer than this
/// (surface angle seen from the heel).
constexpr double kRefineStep = 0.01 * kDegree;

/// On a layered backfill, the plane nearest the back that a search tries: this much further
/// from the vertical than the back itself (seen from the heel).
constexpr double kNearestToBack = 0.05 * kDegree;

/// The most peaks refined in one search, the highest first.
constexpr std::size_t kMaxRefinedPeaks = 12;

/// The planes a search tries after its specified sequence, so that it finds the largest wedge
/// of the mechanism and not only the largest of the planes the sequence happened to reach: the
/// thrust jumps where a line load comes onto the wedge, where the surface (and its load)
/// breaks, and where a crack reaches the heel; the sequence starts 0.3 H behind the back and
/// stops at the last plane below 60°. First the planes at those kinks (each from both sides),
/// near the heel and at 60° itself; then, between neighbouring planes of which one pushes but
/// would have to pull on its plane and the other not, a bisection to that edge (the largest
/// thrust a plane can carry may lie right there); then, around every local peak of the thrust
/// over all planes tried, a golden-section bracket that shrinks until its planes lie closer
/// than kRefineStep. Everything follows from the planes tried, in their order, so a search
/// gives the same planes and the same result every time.
class ExtraPlanes {
public:
    ExtraPlanes(double x1, double y1, double x2, double y2, const Stretches& st)
        : x1_(x1), y1_(y1), x2_(x2), y2_(y2), st_(st) {}

    /// The thrust of one surface point (the largest of its planes; 0 when none pushes), and
    /// whether one of its planes pushed but was refused because its reaction would pull.
    void Record(double n, double e, bool pulls) { samples_.push_back({n, e, pulls}); }

    /// After the specified sequence: lastN is its last surface point, beyond the point after
    /// it when that one lay past 60° (else NaN); startN the first point of the sequence.
    void Begin(double lastN, double beyond, double startN, const Material& backfill, bool layered) {
        const double H = y1_ - y2_;
        double nMin = std::max(x1_, x2_);
        double nEnd = lastN;
        if (std::isfinite(beyond)) {
            // The plane at 60° itself, from below.
            double lo = lastN, hi = beyond;
            for (int i = 0; i < 200 && hi - lo > 1e-12 * (1.0 + std::fabs(hi)); ++i) {
                const double mid = 0.5 * (lo + hi);
                if (SurfaceAngle(mid) <= kMaxPlaneAngle) lo = mid; else hi = mid;
            }
            nEnd = lo;
            Candidate(lo, nMin, nEnd);
        }
        // Between the back and the start of the sequence.
        // Between the back and the start of the sequence; close to the back too, where a crack
        // full of water behind the wall pushes the thinnest wedges hardest. With soil layers
        // not closer than kNearestToBack: the boundary cuts of a wedge a few millimetres thin,
        // and the virtual backs through them, lie within the geometry's tolerances of the back.
        const double backAngle = SurfaceAngle(nMin);
        const double reach = std::max(nMin + H, startN);
        const double nNear = layered ? XAtAngle(backAngle + kNearestToBack, nMin, reach)
                                     : nMin + 1e-6 * H;
        Candidate(nNear, nMin, std::min(nEnd, startN));
        for (double a : {0.1 * kDegree, 0.5 * kDegree}) {
            Candidate(XAtAngle(backAngle + a, nMin, reach), nNear, std::min(nEnd, startN));
        }
        for (double f : {0.05, 0.1, 0.15, 0.2, 0.25}) {
            Candidate(nMin + f * H, nNear, std::min(nEnd, startN));
        }
        nMin = nNear;  // and no plane of the kinks below nearer the back
        const double eps = 1e-6 * std::max(H, 1.0);
        // The breaks of the surface, where its slope and its load change.
        for (const Segment* s : {&BackfillSurface[0], &BackfillSurface[1]}) {
            Candidate(s->x2, nMin, nEnd);
            Candidate(s->x2 + eps, nMin, nEnd);
        }
        // Line loads: a load counts on a wedge whose top passes it.
        for (int i = 1; i <= std::min(LoadsData.LineLoadCount, MaxLineLoads); ++i) {
            const LineLoad& l = LoadsData.LineLoad[i];
            if (!(l.value < EmptyValue) || !(l.distance < EmptyValue)) continue;
            const double x = BackfillSurface[0].x1 + l.distance;
            Candidate(x - eps, nMin, nEnd);
            Candidate(x + eps, nMin, nEnd);
        }
        // The crack of the surface material reaching the heel: the surface stands its depth
        // above the heel (on each stretch, with that stretch's load).
        if (backfill.crack > 0.0) {
            const Segment& s0 = BackfillSurface[0];
            const Segment& s1 = BackfillSurface[1];
            const double d1 = CrackDepth(backfill, st_.q1), d2 = CrackDepth(backfill, st_.q2);
            // Stretch 1: y = tan1·(x − x1) + y1; stretch 2: y = tan2·(x − s0.x2) + s0.y2.
            if (st_.tan1 != 0.0) {
                const double x = x1_ + (y2_ + d1 - y1_) / st_.tan1;
                if (x <= s0.x2) {
                    Candidate(x - eps, nMin, nEnd);
                    Candidate(x + eps, nMin, nEnd);
                }
            }
            if (st_.tan2 != 0.0) {
                const double x = s0.x2 + (y2_ + d2 - s0.y2) / st_.tan2;
                if (x > s0.x2 && x <= s1.x2) {
                    Candidate(x - eps, nMin, nEnd);
                    Candidate(x + eps, nMin, nEnd);
                }
            }
        }
    }

    /// The next surface point to try; false when there is none left.
    bool Next(double& n) {
        if (next_ < candidates_.size()) {
            n = candidates_[next_++];
            return true;
        }
        if (!edgesFound_) {
            edgesFound_ = true;
            FindEdges();
        } else if (edge_ < edges_.size()) {
            // The plane just tried moves the end of the bracket on its own side of the edge.
            Edge& g = edges_[edge_];
            if (samples_.back().pulls) g.pulling = probe_; else g.other = probe_;
        }
        // Where the planes begin (or cease) to pull while they push: the largest thrust of the
        // planes that can carry their wedge may lie right at that edge.
        while (edge_ < edges_.size()) {
            Edge& g = edges_[edge_];
            const double a = std::min(g.pulling, g.other), b = std::max(g.pulling, g.other);
            probe_ = 0.5 * (a + b);
            if (SurfaceAngle(b) - SurfaceAngle(a) < kRefineStep || probe_ == a || probe_ == b) {
                ++edge_;
                continue;
            }
            n = probe_;
            return true;
        }
        if (!refining_) {
            refining_ = true;
            FindPeaks();
        } else {
            Feed(samples_.back().e);
        }
        while (peak_ < peaks_.size()) {
            Peak& p = peaks_[peak_];
            if (SurfaceAngle(p.r) - SurfaceAngle(p.l) < kRefineStep) {
                ++peak_;
                continue;
            }
            // The golden point of the larger side.
            probe_ = p.r - p.m >= p.m - p.l ? p.m + 0.381966011250105 * (p.r - p.m)
                                             : p.m - 0.381966011250105 * (p.m - p.l);
            if (probe_ == p.m || probe_ == p.l || probe_ == p.r) {
                ++peak_;
                continue;
            }
            n = probe_;
            return true;
        }
        return false;
    }

private:
    struct Sample {
        double n;
        double e;
        bool pulls;
    };
    struct Edge {
        double pulling, other;  // the bracket's ends: a point that pulls, one that does not
    };

    /// The points tried so far in the order of x, each once (a point tried twice keeps its
    /// larger thrust).
    std::vector<Sample> Sorted() const {
        std::vector<Sample> s = samples_;
        std::stable_sort(s.begin(), s.end(), [](const Sample& a, const Sample& b) { return a.n < b.n; });
        std::vector<Sample> u;
        for (const Sample& x : s) {
            if (!u.empty() && u.back().n == x.n) {
                u.back().e = std::max(u.back().e, x.e);
                u.back().pulls = u.back().pulls || x.pulls;
            } else {
                u.push_back(x);
            }
        }
        return u;
    }

    void FindEdges() {
        const std::vector<Sample> u = Sorted();
        for (std::size_t i = 0; i + 1 < u.size(); ++i) {
            if (u[i].pulls != u[i + 1].pulls) {
                edges_.push_back(u[i].pulls ? Edge{u[i].n, u[i + 1].n} : Edge{u[i + 1].n, u[i].n});
            }
        }
    }
    struct Peak {
        double l, m, r, fm;
    };

    /// The surface point between lo and hi whose line from the heel lies at theta from the
    /// vertical (bisection; the angle grows with x over the surfaces a wall can have).
    double XAtAngle(double theta, double lo, double hi) const {
        if (!(SurfaceAngle(hi) >= theta)) return hi;
        for (int i = 0; i < 200 && hi - lo > 1e-12 * (1.0 + std::fabs(hi)); ++i) {
            const double mid = 0.5 * (lo + hi);
            if (SurfaceAngle(mid) < theta) lo = mid; else hi = mid;
        }
        return hi;
    }

    double SurfaceAngle(double n) const {
        return std::atan((n - x2_) / (SurfaceAt(n, x1_, y1_, st_).y - y2_));
    }

    void Candidate(double n, double lo, double hi) {
        if (!(n > lo && n <= hi)) return;
        if (!(SurfaceAt(n, x1_, y1_, st_).y - y2_ > kTol)) return;
        if (!(SurfaceAngle(n) <= kMaxPlaneAngle + kTol)) return;
        candidates_.push_back(n);
    }

    void FindPeaks() {
        const std::vector<Sample> u = Sorted();
        for (std::size_t i = 0; i < u.size(); ++i) {
            if (!(u[i].e > 0.0)) continue;
            const bool left = i == 0 || u[i].e > u[i - 1].e;
            const bool right = i + 1 == u.size() || u[i].e >= u[i + 1].e;
            if (!left || !right) continue;
            const double l = i == 0 ? u[i].n : u[i - 1].n;
            const double r = i + 1 == u.size() ? u[i].n : u[i + 1].n;
            peaks_.push_back({l, u[i].n, r, u[i].e});
        }
        std::stable_sort(peaks_.begin(), peaks_.end(), [](const Peak& a, const Peak& b) { return a.fm > b.fm; });
        if (peaks_.size() > kMaxRefinedPeaks) peaks_.resize(kMaxRefinedPeaks);
    }

    void Feed(double e) {
        Peak& p = peaks_[peak_];
        if (probe_ > p.m) {
            if (e > p.fm) {
                p.l = p.m;
                p.m = probe_;
                p.fm = e;
            } else {
                p.r = probe_;
            }
        } else {
            if (e > p.fm) {
                p.r = p.m;
                p.m = probe_;
                p.fm = e;
            } else {
                p.l = probe_;
            }
        }
    }

    double x1_, y1_, x2_, y2_;
    const Stretches& st_;
    std::vector<Sample> samples_;
    std::vector<double> candidates_;
    std::size_t next_ = 0;
    bool edgesFound_ = false;
    std::vector<Edge> edges_;
    std::size_t edge_ = 0;
    bool refining_ = false;
    std::vector<Peak> peaks_;
    std::size_t peak_ = 0;
    double probe_ = 0.0;
};

void Search(Canvas& canvas, const Segment& backLine, WedgeResult& result, bool draw, int level,
            const SearchInputs& in);

}  // namespace

void TrialWedgeThrust(Canvas& canvas, const Segment& backLine, WedgeResult& result, bool draw) {
    // A pending Cancel press is confirmed (or dropped) before a kept result is looked for.
    if (AbortedAtEntry()) return;
    // A drawn search is searched again, so that its wedges are seen.
    // The claim ends after the result is kept (or without one): a thread waiting for it then
    // finds it.
    ThrustClaim claim;
    if (!draw && FindOrClaimThrust(backLine, result, claim)) return;
    const SearchInputs inputs;
    Search(canvas, backLine, result, draw, 1, inputs);
    if (!draw && !AnalysisAborted) KeepThrust(backLine, result);
}

thread_local std::vector<TrialPlaneRecord>* TrialPlaneLog = nullptr;

void TrialWedgeThrustOnPlanes(Canvas& canvas, const Segment& backLine,
                              const std::vector<double>& surfaceXs, WedgeResult& result) {
    if (AbortedAtEntry()) return;
    const SearchInputs inputs;
    GivenSurfacePoints = &surfaceXs;
    Search(canvas, backLine, result, false, 1, inputs);
    GivenSurfacePoints = nullptr;
}

namespace {

/// The search on one back line at nesting level `level` (1 for a real back of the wall).
void Search(Canvas& canvas, const Segment& backLine, WedgeResult& result, bool draw, int level,
            const SearchInputs& in) {
    if (AbortedAtEntry()) return;

    const Segment back = backLine;
    const double x1 = back.x1, y1 = back.y1, x2 = back.x2, y2 = back.y2;
    const Point heel{x2, y2};
    const Point backTop{x1, y1};
    const double H = y1 - y2;
    double alpha = std::atan((x2 - x1) / H);
    if (!std::isfinite(alpha)) alpha = 0.0;
    const double tanAlpha = std::tan(alpha);
    const double cosAlpha = std::cos(alpha);
    const double gw = WaterUnitWeight;

    if (draw) XorDashedLine(canvas, backTop, heel);
    ++TrialWedgeDepth;

    const Materials& mat = in.mat;
    const Stretches& stretches = in.stretches;
    const Material& backfill = mat(0);
    double phi = backfill.phi;
    const double r = in.r;
    double delta = r * phi;
    const double delta0 = delta;

    // Boundaries crossing the back line below its top: those above the heel split the back;
    // one through the heel decides whether a plane can pass below it.
    int w = 1;
    double bb = kPi / 2.0;
    int heelBoundary = 0;  // the last boundary through the heel, the one that set bb
    BackCrossings crossings;
    for (int i = 2; Entry(i) != -1; ++i) {
        const Segment* line = Boundary(Entry(i));
        if (line == nullptr) continue;
        double cx = 0.0, cy = 0.0;
        if (wedge::Crosses(back, *line, cx, cy) && cy < y1 - kTol) {
            const bool atHeel = cy <= y2 + kTol;
            crossings.push_back({Entry(i), cy, atHeel});
            if (atHeel) {
                bb = (90.0 - OrZero(BackfillData.SoilLayer[Entry(i)].slope)) * kDegree;
                heelBoundary = Entry(i);
            } else {
                ++w;
            }
        }
    }
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        for (std::size_t j = i + 1; j < crossings.size(); ++j) {
            if (BackfillLayerLines[crossings[j].layer].y1 > BackfillLayerLines[crossings[i].layer].y1) {
                std::swap(crossings[i], crossings[j]);
            }
        }
    }
    // The order of the starts is the order down this back only while the boundaries do not
    // cross (or start level and part) between the wall and this back. Where they do, the back
    // is split where the boundaries really meet it, from the top down, so that each part of the
    // back lies under the soil whose boundary is at its top and the part above the lowest
    // crossing is strictly shorter than the back. Taken in the order of the starts, the lowest
    // split could fall at the heel, and the part above it would be the back itself.
    const bool boundariesCross = !InCrossingOrder(crossings);
    if (boundariesCross) {
        std::stable_sort(crossings.begin(), crossings.end(),
                         [](const BackCrossing& a, const BackCrossing& b) {
                             if (a.atHeel != b.atHeel) return b.atHeel;
                             return !a.atHeel && a.y > b.y;
                         });
    }
    auto crossingEntry = [&](int k) {  // entry k of the crossing list, 1-based
        return k >= 1 && k <= static_cast<int>(crossings.size()) ? crossings[k - 1].layer : -1;
    };

    // The material of each back segment: the layer whose boundary crosses the back line at
    // its top (the last of several crossing there).
    std::array<int, std::tuple_size_v<decltype(WedgeLayerOrder)> + 1> material{};  // [1..w]
    int cursor = 2;
    double t = y1;
    for (int k = 1; k <= w; ++k) {
        material[k] = k == 1 ? 0 : Entry(cursor);
        while (Entry(cursor) != -1) {
            const int layer = Entry(cursor);
            Point pc;
            const Segment* s = wedge::FirstCrossing(Boundary(layer), back, pc);
            if (s != nullptr && std::fabs(pc.y - t) <= kTol) {
                material[k] = layer;
                ++cursor;
                continue;
            }
            if (s != nullptr) t = pc.y;
            break;
        }
    }
    int heelLayer = 0;
    while (Entry(cursor) != -1 && wedge::ChainHolds(Boundary(Entry(cursor)), x2, y2, kTol)) {
        heelLayer = Entry(cursor);
        ++cursor;
    }
    if (boundariesCross) {
        // The walk above follows the order of the starts; here the parts of the back follow
        // the crossings instead: part k lies in the layer whose boundary is at its top, and
        // below the heel lies the layer of the boundary through it.
        for (int k = 2; k <= w; ++k) material[k] = crossingEntry(k - 1);
        heelLayer = heelBoundary;
    }

    for (int k = 0; k < 4; ++k) result[k] = ForceRecord{0.0, alpha + delta0, 0.0, 0.0};

    // Nested searches (the upper part, virtual backs) are opened only below the level bound.
    const bool mayNest = level < in.maxLevel;

    // The part of the back above the lowest crossing is a real back of its own. It is searched
    // only when it is strictly shorter than this back (its foot above the heel); otherwise, or
    // at the level bound, it adds nothing and the soil share's diagram spans the whole back.
    WedgeResult upper;
    double Hp = H;
    if (w > 1 && mayNest) {
        const Point pc = LineCross(back, Boundary(crossingEntry(w - 1)));
        if (pc.x < EmptyValue && pc.y > y2 + kTol && pc.y < y1) {
            Segment upperBack = back;
            upperBack.x2 = pc.x;
            upperBack.y2 = pc.y;
            Hp = pc.y - y2;
            --TrialWedgeDepth;
            Search(canvas, upperBack, upper, draw, level + 1, in);
            if (AnalysisAborted) return;
            ++TrialWedgeDepth;
        }
    }

    // Water pressure on the back.
    double Ub = 0.0;
    Point Pw = backTop;
    const Segment* ph = &PhreaticLines[0];
    if (TrialWedgeDepth == 1) {
        Point pc;
        SegmentLineCross(back, PhreaticLines[0], pc);
        if (pc.x < EmptyValue) Pw = pc;
        const double hw = FoundationData.waterHeight;
        if (hw < EmptyValue) {
            const double J = hw - y2;
            const double K = hw - y1;
            if (J > 0.0) {
                Ub = K > 0.0 ? (J + K) / 2.0 * (y1 - y2) / cosAlpha * gw
                             : gw * J * (J / 2.0) / cosAlpha;
            }
        }
    } else {
        const double J = WaterHeightAt(heel);
        if (J > kTol) {
            Point pc;
            const Segment* s = wedge::FirstCrossing(&PhreaticLines[0], back, pc);
            // A water surface that passes above the whole virtual back: full height.
            if (s != nullptr) {
                ph = s;
                Pw = pc;
            }
            Ub = (Pw.y - y2) * (J / 2.0) / cosAlpha * gw;
        }
    }

    // The search.
    const double q1 = stretches.q1;
    const double q2 = stretches.q2;
    const double kh = in.kh;
    const double kv = in.kv;
    const double baseHeight = in.baseHeight;
    const bool cracks = in.cracks;
    const Segment& s0 = BackfillSurface[0];
    const Segment& s1 = BackfillSurface[1];

    double N = alpha >= 0.0 ? x2 + 0.3 * H : x1 + 0.3 * H;
    double theta = 1.0 * kDegree;
    double thetaNext = 1.0 * kDegree;
    double Eprev = 0.0;
    double E = 0.0;
    double dprev = -1.0;
    int P = 2;
    double thetaBest = theta, phiBest = phi, deltaBest = delta;
    Point bestTop = backTop;
    double ys = 0.0;
    int planes = 0;
    int steps = 0;
    const double waterAtHeel = WaterHeightAt(heel);

    // One surface point is visited once per entry of the layer order; what depends on the
    // point alone (the surface there, the vertical below it, the heights of the boundaries on
    // that vertical) is worked out on the first visit and kept for the others.
    bool newPoint = true;
    SurfacePoint surface;
    Segment V;
    double pointTheta = thetaNext;  // the angle of the plane to the surface point
    bool nextKnown = false;  // the step has found the next point's surface and angle already
    // The boundary heights on the vertical are found as the crack reaches each boundary.
    std::array<double, std::tuple_size_v<decltype(WedgeLayerOrder)>> boundaryY{};
    int boundariesKnown = 1;  // boundaryY[2..boundariesKnown] hold this point's heights
    double phiOfSines = std::numeric_limits<double>::quiet_NaN();
    double sinCfOfPhi = 0.0, sinOfPhi = 0.0;  // sin(90° + φ) and sin φ of phiOfSines

    // The specified sequence first; then, on the levels that refine, the planes of ExtraPlanes.
    // Asked for given surface points (TrialWedgeThrustOnPlanes), those points alone.
    enum class Stage { Specified, Extra, Given } stage = Stage::Specified;
    bool finished = false;
    std::vector<double> given;
    std::size_t givenNext = 0;
    if (level == 1 && GivenSurfacePoints != nullptr) {
        stage = Stage::Given;
        for (double n : *GivenSurfacePoints) {
            if (n > std::max(x1, x2) && SurfaceAt(n, x1, y1, stretches).y - y2 > kTol) given.push_back(n);
        }
        if (given.empty()) finished = true;  // nothing to try
        else N = given[givenNext++];
    }
    std::optional<ExtraPlanes> extra;
    if (stage == Stage::Specified && level <= kRefinedLevels) extra.emplace(x1, y1, x2, y2, stretches);
    const double startN = N;
    double stepE = 0.0;   // the thrust of the last plane evaluated, before any refusal
    double visitE = 0.0;  // the largest thrust of the surface point's planes so far
    bool visitPulls = false;  // one of them pushed but would have to pull on the plane
    double lastN = N;     // the surface point visited last
    // Where the specified sequence left off, for the points of application below.
    double specN = 0.0, specYs = 0.0, specTheta = 0.0;
    std::vector<TrialPlaneRecord>* log = level == 1 ? TrialPlaneLog : nullptr;

    while (!AnalysisAborted && !finished &&
           (stage != Stage::Specified || thetaNext <= kMaxPlaneAngle + kTol) && theta > 0.0 &&
           H > kTol) {
        // Where the plane reaches the surface, and the vertical below that point.
        if (newPoint) {
            newPoint = false;
            if (!nextKnown) {
                surface = SurfaceAt(N, x1, y1, stretches);
                pointTheta = std::atan((N - x2) / (surface.y - y2));
            }
            nextKnown = false;
            V = Segment{N, surface.y, N, surface.y - 10.0 * H, &BackfillSurface[surface.segment]};
            double cx = 0.0, cy = 0.0;
            if (wedge::Crosses(V, back, cx, cy)) V.y2 = cy;
            boundariesKnown = 1;
        }
        ys = surface.y;
        double q = surface.q;

        // The bottom of a tension crack, down through the layers a crack may reach.
        double G = std::min(ys, ys - CrackDepth(backfill, q));
        double top = ys;
        double gammaC = backfill.gamma;
        for (int i = 2; Entry(i) != -1 && i <= P; ++i) {
            if (i > boundariesKnown) {
                boundaryY[i] = BoundaryHeightAt(Entry(i), V);
                boundariesKnown = i;
            }
            const double yb = boundaryY[i];
            if (G < yb || top - yb < kTol) {
                if (G < yb) G = yb;
                if (Entry(P) != -1) ++P;
            }
            q += (top - yb) * gammaC;
            top = yb;
            const Material& layer = mat(Entry(i));
            if (i < P) {
                const double J = yb - CrackDepth(layer, q);
                if (J > V.y2 && J < yb) G = J;
            }
            gammaC = layer.gamma;
        }
        G = std::max(G, y2);
        const double b = cracks ? G : ys;
        const double d = ys - b;

        if (d - dprev >= kTol) {
            dprev = d;
            ++planes;
            // θ is the angle of the plane itself, from the heel to its top (N, b): where cracks
            // are not allowed the plane runs up to the surface point, whose angle is found
            // already, however deep a crack would reach. (Taken to the crack's bottom, θ would
            // describe another plane than the one whose weight and cohesion enter the polygon,
            // and reach 90° once the crack reaches the heel.)
            theta = !cracks || G == ys     ? pointTheta
                    : std::fabs(G - y2) < kTol ? kPi / 2.0
                                               : std::atan((N - x2) / (G - y2));
            Segment plane{x2, y2, N, b, nullptr};
            WedgeResult EV;
            double Up = 0.0, Uv = 0.0, Ww = 0.0;

            // The lowest boundary that cuts the plane above the heel.
            bool cut = false;
            Point C{0.0, EmptyValue};
            for (int m = 1; m <= in.soilCount; ++m) {
                double cx = 0.0, cy = 0.0;
                if (wedge::Crosses(plane, BackfillLayerLines[m], cx, cy) && cy > y2 + kTol &&
                    cy < b && cy < C.y) {
                    C = {cx, cy};
                }
            }
            if (C.y < EmptyValue && b - kTol > C.y) cut = true;

            Segment cutLine = V;
            double Xtop = N;
            Point planeTop{N, b};
            if (cut) {
                plane.x2 = C.x;
                plane.y2 = C.y;
                planeTop = C;
                if (draw) XorDashedLine(canvas, heel, planeTop);
                // A virtual back through the cut point, parallel to the back line, up to the
                // surface.
                Segment vb{C.x - tanAlpha * 20.0 * H, C.y + 20.0 * H, C.x, C.y, nullptr};
                for (Segment& s : BackfillSurface) {
                    double cx = 0.0, cy = 0.0;
                    if (wedge::Crosses(vb, s, cx, cy)) {
                        vb.x1 = cx;
                        vb.y1 = cy;
                        vb.next = &s;
                        break;
                    }
                }
                // The virtual back's heel C lies above this heel (by more than the tolerance)
                // on the plane, so it is strictly inside the wedge. At the level bound it is
                // not searched and pushes nothing, as a virtual back too low to search.
                if (vb.y1 - vb.y2 > 0.1 * baseHeight && mayNest) {
                    Search(canvas, vb, EV, draw, level + 1, in);
                    if (AnalysisAborted) return;
                }
                cutLine = vb;
                Xtop = vb.x1;
            } else if (draw) {
                XorDashedLine(canvas, {N, ys}, {N, b});
                XorDashedLine(canvas, heel, planeTop);
            }

            // Water in the wedge and on the plane. The pressure on the plane acts over the
            // plane's own length, not its rise over cos θ: where a crack reaches the heel the
            // plane is horizontal, θ = 90°, and that quotient is 0/0 (no uplift at all, or an
            // unbounded one when the crack stops a rounding error above the heel).
            const double J = waterAtHeel;
            if (J > kTol) {
                const double K = WaterHeightAt(planeTop);
                if (K <= kTol) {
                    Point pc;
                    const Segment* s = wedge::FirstCrossing(&PhreaticLines[0], plane, pc);
                    if (s != nullptr) {
                        // The wetted part of the plane, from the heel up to the water surface.
                        Up = std::hypot(pc.x - x2, pc.y - y2) * (J / 2.0) * gw;
                        Ww = 0.2 * gw * WedgeArea(ph, &plane, *s, heel, Pw);
                        if (!cut) {
                            Ww *= WedgeWaterFactor();
                            if (!std::isfinite(Ww) || !std::isfinite(Up)) Ww = Up = 0.0;
                        }
                    }
                } else {
                    Up = (J + K) / 2.0 * gw * std::hypot(planeTop.x - x2, planeTop.y - y2);
                    if (cut) {
                        Point pc;
                        // Water above the whole virtual back presses on its full height.
                        const double Gv =
                            wedge::FirstCrossing(&PhreaticLines[0], cutLine, pc) != nullptr
                                ? pc.y
                                : cutLine.y1;
                        Uv = (Gv - C.y) * (K / 2.0) / cosAlpha * gw;
                        Ww = 0.2 * gw * WedgeArea(ph, &plane, cutLine, heel, Pw);
                    } else {
                        Ww = 0.2 * gw * WedgeArea(back.next, &plane, V, heel, backTop);
                    }
                }
            }

            if (draw) {
                XorDashedLine(canvas, heel, planeTop);
                if (!cut) XorDashedLine(canvas, {N, ys}, {N, b});
            }

            // Uniform loads on the surface over the wedge.
            double W = Ww;
            if (back.next == cutLine.next) {
                if (x1 > s0.x2) {
                    W += (Xtop - x1) * q2 / in.cosSlope2;
                } else {
                    W += (Xtop - x1) * q1 / in.cosSlope1;
                }
            } else if (x1 > s0.x2) {
                // A back whose top lies beyond the first stretch (a virtual back) has none of
                // the first stretch's load on its wedges: counting from the first stretch's end
                // would take that load off the wedge and put the second's on ground in front.
                if (s1.x1 < s1.x2) W += (Xtop - x1) * q2 / in.cosSlope2;
            } else {
                W += (s0.x2 - x1) * q1 / in.cosSlope1;
                if (s1.x1 < s1.x2) W += (Xtop - s0.x2) * q2 / in.cosSlope2;
            }

            // Line loads on the wedge.
            double Q = 0.0;
            for (int i = 1; i <= std::min(LoadsData.LineLoadCount, MaxLineLoads); ++i) {
                const LineLoad& l = LoadsData.LineLoad[i];
                if (!(l.value < EmptyValue) || !(l.distance < EmptyValue)) continue;
                const double x = s0.x1 + l.distance;
                if (x1 < x && x < Xtop) Q += l.value;
            }

            const double weightBeforeSoil = W;
            // Soil weight, material by material.
            double c = 0.0;
            if (w == 1) {
                const Material& m1 = material[1] != 0 ? mat(material[1]) : backfill;
                double gamma = m1.gamma;
                c = m1.c;
                phi = m1.phi;
                delta = r * phi;
                if (theta <= bb + kTol) {
                    W += gamma * WedgeArea(back.next, &plane, cutLine, heel, backTop);
                } else {
                    const Segment* lower = Boundary(crossingEntry(1));
                    W += gamma * WedgeArea(back.next, lower, cutLine, heel, backTop);
                    const Material& h = mat(heelLayer);
                    gamma = h.gamma;
                    c = h.c;
                    phi = Entry(2) != -1 ? mat(Entry(2)).phi : backfill.phi;
                    delta = r * phi;
                    W += gamma * WedgeArea(lower, &plane, cutLine, heel, heel);
                }
            } else {
                const Material& mw = mat(material[w]);
                c = mw.c;
                phi = mw.phi;
                delta = r * phi;
                Point A = LineCross(back, Boundary(crossingEntry(1)));
                W += backfill.gamma * WedgeArea(back.next, Boundary(crossingEntry(1)), cutLine, A,
                                                backTop);
                for (int k = 2; k <= w - 1; ++k) {
                    const Point B = LineCross(back, Boundary(crossingEntry(k)));
                    W += mat(material[k]).gamma *
                         WedgeArea(Boundary(crossingEntry(k - 1)), Boundary(crossingEntry(k)),
                                   cutLine, B, A);
                    A = B;
                }
                if (theta > bb) {
                    const Material& h = mat(heelLayer);
                    c = h.c;
                    phi = h.phi;
                    delta = r * phi;
                    W += mw.gamma * WedgeArea(Boundary(crossingEntry(w - 1)),
                                              Boundary(crossingEntry(w)), cutLine, heel, A);
                    W += h.gamma * WedgeArea(Boundary(crossingEntry(w)), &plane, cutLine, heel, heel);
                } else {
                    W += mw.gamma * WedgeArea(Boundary(crossingEntry(w - 1)), &plane, cutLine, heel, A);
                }
            }

            // The soil of the wedge lies between the back and the plane's (or virtual back's)
            // top, and between the heel and the highest surface point over that width: a soil
            // weight beyond that box's at the heaviest unit weight comes from areas whose chains
            // met the cut line where they should not (planes within centimetres of a back that
            // boundaries cross), and such a plane is no wedge of the mechanism.
            const double soilWeight = W - weightBeforeSoil;
            bool brokenArea = false;
            {
                const double xLeft = std::min(x1, x2);
                const double xRight = std::max({Xtop, N, x1, x2});
                double yTop = std::max(y1, ys);
                for (const Segment& seg : BackfillSurface) {
                    if (seg.x1 < xRight) yTop = std::max({yTop, seg.y1, seg.x2 <= xRight ? seg.y2 : yTop});
                }
                const double box = (xRight - xLeft) * (yTop - y2);
                brokenArea = soilWeight > in.heaviest * box * (1.0 + 1e-9) + kTol;
            }
            const double Cf = c * std::hypot(planeTop.x - x2, planeTop.y - y2);

            const double Fh = kh * W;
            const double Fv = kv * W;
            // Without a vertical coefficient the seismic force is horizontal: |Fh| and a
            // direction of 0 are what hypot and atan give then, without calling them.
            const double S = Fv == 0.0 ? std::fabs(Fh) : std::hypot(Fh, Fv);
            const double dS = Fh != 0.0 ? (Fv == 0.0 ? Fv / Fh : std::atan(Fv / Fh)) : 0.0;

            const double Uc = (ys - b) * (ys - b) / 2.0 * gw;
            if (theta + phi + delta + alpha > 179.0 * kDegree) {
                phi = 179.0 * kDegree - theta - delta - alpha;
            }

            // The force polygon; each share is found by leaving its term out.
            const double tp = theta + phi;
            const double dV = EV.total.direction;
            const double dU = upper.total.direction;
            // The polygon's sines and cosines, shared by the total and the two shares.
            const double cosTp = std::cos(tp);
            // Without a nested result (no cut, or none searched) its direction is 0 and the
            // sine is that of θ + φ; φ changes only with the material, so its sines are kept.
            const double sinTp = std::sin(tp);
            const double sinDvTp = dV == 0.0 ? sinTp : std::sin(dV + tp);
            const double sinDuTp = dU == 0.0 ? sinTp : std::sin(dU + tp);
            if (!(phi == phiOfSines)) {
                phiOfSines = phi;
                sinCfOfPhi = std::sin(kPi / 2.0 + phi);
                sinOfPhi = std::sin(phi);
            }
            const double sinCf = sinCfOfPhi;
            const double sinPhi = sinOfPhi;
            const double sinTpAlpha = std::sin(tp + alpha);
            const double sinDsTp = Fh != 0.0 ? std::sin(dS + tp) : 0.0;  // read only then
            const double sinDenominator = std::sin(tp + delta + alpha);
            auto thrust = [&](bool withSeismic, bool withQ, double ev, double eu) {
                double num = cosTp * (W + (withQ ? Q : 0.0)) + sinDvTp * ev -
                             sinDuTp * eu - sinCf * Cf +
                             sinTp * Uc + sinPhi * Up +
                             sinTpAlpha * (Uv - Ub);
                if (withSeismic && Fh != 0.0) num += sinDsTp * S;
                return num / sinDenominator;
            };
            // The polygon closes only where the thrust's line and the plane's reaction meet at a
            // real angle: below kMinClosing (a plane nearly along the thrust's line, or a sum of
            // angles past 180°) the division would make any small remainder of the other forces
            // an unbounded thrust, so such a plane gives none.
            E = theta <= 0.0 || !(sinDenominator >= kMinClosing) || brokenArea
                    ? 0.0
                    : thrust(true, true, EV.total.force, upper.total.force);
            if (!std::isfinite(E)) E = 0.0;

            // The plane's reaction from the same polygon: the wedge rests on the plane only while
            // it presses on it. A plane whose reaction would have to pull cannot carry the wedge
            // and gives no thrust.
            const double pushed = E;
            stepE = E;
            double reaction = 0.0;
            if (E != 0.0) {
                const double d = delta + alpha;
                const double sinT = std::sin(theta), cosT = std::cos(theta);
                const double ev = EV.total.force, eu = upper.total.force;
                double Fx = -ev * std::cos(dV) + eu * std::cos(dU) + Cf * sinT - Uc - Up * cosT -
                            (Uv - Ub) * cosAlpha;
                double Fy = -(W + Q) - ev * std::sin(dV) + eu * std::sin(dU) + Cf * cosT +
                            Up * sinT - (Uv - Ub) * std::sin(alpha);
                if (Fh != 0.0) {
                    Fx -= S * std::cos(dS);
                    Fy -= S * std::sin(dS);
                }
                reaction = (Fx * std::sin(d) - Fy * std::cos(d)) / sinDenominator;
                if (reaction < 0.0) E = 0.0;
            }
            if (log != nullptr) {
                log->push_back({N, theta, pushed, reaction, E != pushed, E > result.total.force});
            }
            if (E > visitE) visitE = E;
            if (pushed > 0.0 && E == 0.0) visitPulls = true;

            if (E > result.total.force) {
                const double E1 = thrust(false, true, EV.total.force - EV.seismic.force,
                                         upper.total.force - upper.seismic.force);
                const double E2 = thrust(true, false, EV.total.force - EV.lineLoad.force,
                                         upper.total.force - upper.lineLoad.force);
                result.total.force = E;
                result.seismic.force = E - E1;
                result.lineLoad.force = E - E2;
                result.soil.force = E - result.seismic.force - result.lineLoad.force;
                thetaBest = theta;
                phiBest = phi;
                deltaBest = delta;
                bestTop = cut ? Point{cutLine.x1, cutLine.y1} : Point{N, ys};
            }
        }

        // The next surface point, after the last entry of the layer order: larger steps where
        // the thrust changes fast. Until then the point, its surface height and the next
        // plane's angle stay as they are.
        const bool visitDone = Entry(P) == -1;  // every crack depth of this point is tried
        if (visitDone) {
            if (extra) extra->Record(N, visitE, visitPulls);
            visitE = 0.0;
            visitPulls = false;
            lastN = N;
        }
        if (visitDone && stage == Stage::Specified) {
            // The step follows the thrust of the last plane as the force polygon gives it, a
            // refused plane's included, so that the specified planes stay the same.
            double s = 0.05;
            if (stepE > 0.0 && theta < kMaxPlaneAngle) {
                s = (std::fabs((stepE - Eprev) / stepE) + 0.7) * 0.1 / std::cos(theta);
            }
            if (!(s <= 0.5)) s = 0.5;
            if (s < 0.05) s = 0.05;
            P = 2;
            N += (ys - y2) * s;
            dprev = -1.0;
            surface = SurfaceAt(N, x1, y1, stretches);
            ys = surface.y;
            thetaNext = std::atan((N - x2) / (ys - y2));
            pointTheta = thetaNext;
            nextKnown = true;
            newPoint = true;
            const bool specEnds = !(thetaNext <= kMaxPlaneAngle + kTol) || ys - y2 <= kTol ||
                                  planes >= MaxTrialPlanes || steps + 1 >= 8 * MaxTrialPlanes;
            if (specEnds && extra && !AnalysisAborted && theta > 0.0) {
                specN = N;
                specYs = ys;
                specTheta = theta;
                stage = Stage::Extra;
                extra->Begin(lastN, !(thetaNext <= kMaxPlaneAngle + kTol) && ys - y2 > kTol
                                        ? N
                                        : std::numeric_limits<double>::quiet_NaN(),
                             startN, backfill, in.soilCount > 0);
            }
        } else if (!visitDone) {
            ++P;
            thetaNext = pointTheta;
        }
        if (visitDone && stage != Stage::Specified) {
            // The next of the extra or given points, with its crack depths from the start.
            double n = 0.0;
            bool more = false;
            if (stage == Stage::Given) {
                more = givenNext < given.size();
                if (more) n = given[givenNext++];
            } else {
                more = extra->Next(n);
            }
            if (more) {
                P = 2;
                N = n;
                dprev = -1.0;
                surface = SurfaceAt(N, x1, y1, stretches);
                ys = surface.y;
                pointTheta = std::atan((N - x2) / (ys - y2));
                nextKnown = true;
                newPoint = true;
            } else {
                finished = true;
            }
        }
        Eprev = stepE;
        LetEventsRunAndCheckAbort();
        if (finished) break;
        // A surface that no longer rises above the heel gives no further planes, and a search
        // that somehow keeps going keeps the best found so far.
        if (ys - y2 <= kTol) break;
        if (planes >= MaxTrialPlanes || ++steps >= 8 * MaxTrialPlanes) break;
    }
    if (stage == Stage::Extra) {
        // The points of application follow the specified sequence's end.
        N = specN;
        ys = specYs;
        theta = specTheta;
    }

    if (AnalysisAborted) return;

    if (bestTop.x == x1) bestTop = {N, ys};

    if (theta > 0.0) {
        // Seismic share: at 0.667 of the back's height.
        result.seismic.y = y2 + 0.667 * H;
        result.seismic.x = x2 - tanAlpha * 0.667 * H;

        // Line-load share: a third of the way from where a line at φ from the loads' centre
        // meets the back to where a line parallel to the critical plane does.
        double sumV = 0.0, sumDV = 0.0;
        for (int i = 1; i <= std::min(LoadsData.LineLoadCount, MaxLineLoads); ++i) {
            const LineLoad& l = LoadsData.LineLoad[i];
            if (!(l.value < EmptyValue) || !(l.distance < EmptyValue)) continue;
            if (s0.x1 + l.distance >= x1 + kTol) {
                sumV += l.value;
                sumDV += l.distance * l.value;
            }
        }
        Point lp = heel;
        if (std::fabs(sumV) > kTol) {
            const double xQ = s0.x1 + sumDV / sumV;
            const double yQ = SurfaceAt(xQ, x1, y1, stretches).y;
            Point A;
            SegmentLineCross(back, Segment{xQ - 1.0, yQ - std::tan(backfill.phi), xQ, yQ, nullptr}, A);
            if (!(A.x < EmptyValue)) A = heel;
            Point B = heel;
            const Segment parallel{0.0, yQ - std::tan(kPi / 2.0 - thetaBest) * xQ, xQ, yQ, nullptr};
            double bx = 0.0, by = 0.0;
            if (SegmentIntersection(back, parallel, bx, by)) B = {bx, by};
            lp = {A.x + (B.x - A.x) / 3.0, A.y + (B.y - A.y) / 3.0};
        }
        result.lineLoad.x = lp.x;
        result.lineLoad.y = lp.y;

        // Soil share: the resultant of a trapezoidal pressure diagram whose triangular part
        // is Ka·γ over the height of the back below the lowest crossing.
        const double gammaS =
            (w != 1 || material[1] != 0) ? mat(material[w]).gamma : backfill.gamma;
        double betaP = std::atan((bestTop.y - y1) / (bestTop.x - x1));
        if (!std::isfinite(betaP)) betaP = 0.0;
        if (betaP > phiBest) betaP = phiBest;
        const double root = std::sqrt(std::sin(phiBest + deltaBest) * std::sin(phiBest - betaP) /
                                      (std::cos(alpha + deltaBest) * std::cos(alpha - betaP)));
        const double Ka = std::pow(std::cos(alpha - phiBest), 2) /
                          (cosAlpha * cosAlpha * std::cos(alpha + deltaBest) * (1.0 + root) * (1.0 + root));
        const double E3 = result.soil.force;
        double y = 0.0;
        if (E3 > kTol) {
            y = y2 + Hp / 2.0 - Hp * Hp * Hp * Ka * gammaS / (12.0 * E3);
            if (!std::isfinite(y) || y < y2 + Hp / 3.0) y = y2 + Hp / 3.0;
        }
        result.soil.y = y;
        result.soil.x = x2 - tanAlpha * (y - y2);
    }

    // Combination with the part above the lowest crossing.
    if (w > 1) {
        ForceRecord& soil = result.soil;
        const ForceRecord& us = upper.soil;
        const double denom = std::cos(us.direction) * us.force + std::cos(soil.direction) * soil.force;
        const double y = (std::cos(soil.direction) * soil.y * soil.force +
                          std::cos(us.direction) * us.y * us.force) / denom;
        if (denom != 0.0 && std::isfinite(y)) {
            soil.y = y;
            soil.x = x2 - tanAlpha * (y - y2);
        } else {
            soil.x = x1;
            soil.y = y1;
        }
        for (int k = 0; k < 4; ++k) {
            ForceRecord& f = result[k];
            const ForceRecord& u = upper[k];
            const double Hk = std::cos(f.direction) * f.force + std::cos(u.direction) * u.force;
            const double Vk = std::sin(f.direction) * f.force + std::sin(u.direction) * u.force;
            f.force = std::hypot(Hk, Vk);
            f.direction = Hk == 0.0 ? kPi / 2.0 : std::atan(Vk / Hk);
        }
    }

    // The total acts where the moments of its shares put it.
    ForceRecord& total = result.total;
    if (total.force <= kTol) {
        total.x = 0.0;
        total.y = 0.0;
    } else {
        double m = 0.0;
        for (int k = 1; k <= 3; ++k) m += std::cos(result[k].direction) * result[k].force * result[k].y;
        const double y = m / (total.force * std::cos(total.direction));
        if (std::isfinite(y)) {
            total.y = y;
            total.x = x2 - tanAlpha * (y - y2);
        } else {
            total.x = x1;
            total.y = y1;
        }
    }

    if (draw) XorDashedLine(canvas, backTop, heel);
    --TrialWedgeDepth;
}

}  // namespace

}  // namespace quarn
