// The critical slip circle search: a Nelder-Mead-like simplex over (left offset, depth, right
// offset), run from a start circle and from start points suggested by the soil layers, the
// foundation layers and the line loads.
#include "model/critical_circle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/slip_circle.h"
#include "model/search_events.h"
#include "model/slip_circle_internal.h"

namespace quarn {

using namespace slip_detail;

thread_local SearchVertexRecord BestSearchVertex;

namespace {

constexpr int kSlices = 50;

struct Vertex {
    std::array<double, 3> p{};  // left offset, depth, right offset
    double f = NoValidCircleFactor;
    int age = 1;
};

struct SearchResult {
    double factor = NoValidCircleFactor;
    Circle circle;
    Point p1, p3;  // the ends of the best circle on the ground surfaces
    std::array<double, 3> at{};  // its left offset, depth and right offset
};

class Search {
public:
    Search(Canvas& canvas, bool draw) : canvas_(canvas), draw_(draw) {}

    void Evaluate(Vertex& v) {
        if (AnalysisAborted) {
            v.f = NoValidCircleFactor;
            return;
        }
        Point p1, p2, p3;
        SearchCirclePoints(v.p[0], v.p[1], v.p[2], p1, p2, p3);
        v.f = BishopFactorOfSafety(canvas_, p1, p2, draw_, kSlices, p3);
        ++evaluations_;
        // Lets events run now and then, so that Cancel is seen even when no arc is drawn.
        LetEventsRunAndCheckAbort();
    }

    bool Exhausted() const { return evaluations_ >= MaxSearchEvaluations; }

private:
    Canvas& canvas_;
    bool draw_;
    int evaluations_ = 0;
};

// Keeps the best valid vertex met in BestSearchVertex.
void Record(const Vertex& v) {
    if (!(v.f < NoValidCircleFactor)) return;
    if (BestSearchVertex.factor == 0.0 || BestSearchVertex.factor > v.f)
        BestSearchVertex = {v.p[2], v.p[1], v.f};
}

// Worst first, best last: three bubble passes. The best vertex met is recorded: at each
// exchange the vertex moved towards the better end, and the best one after sorting.
void Sort(std::array<Vertex, 4>& v) {
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < 3; ++i)
            if (v[i].f < v[i + 1].f) {
                std::swap(v[i], v[i + 1]);
                Record(v[i + 1]);
            }
    Record(v[3]);
}

double Variance(const std::array<Vertex, 4>& v) {
    double mean = 0.0;
    for (const Vertex& x : v) mean += x.f / 4.0;
    double var = 0.0;
    for (const Vertex& x : v) var += (x.f - mean) * (x.f - mean) / 4.0;
    return var;
}

SearchResult CircleOf(const Vertex& v) {
    SearchResult r;
    r.factor = v.f;
    r.at = v.p;
    Point p2, centre{};
    SearchCirclePoints(v.p[0], v.p[1], v.p[2], r.p1, p2, r.p3);
    r.circle.radius = CircleThrough3Points(r.p1, p2, r.p3, centre);
    r.circle.x = centre.x;
    r.circle.y = centre.y;
    return r;
}

SearchResult RunSimplex(Canvas& canvas, double L, double D, double Rt, bool draw) {
    Search search(canvas, draw);
    const double a = 5.0 * OrZero(WallData.baseHeight);
    const double big = 0.942809 * a, small = 0.2357022 * a;
    std::array<Vertex, 4> v;
    for (Vertex& x : v) x.p = {L, D, Rt};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) v[k + 1].p[i] += i == k ? big : small;
    for (Vertex& x : v) search.Evaluate(x);
    Sort(v);

    while (!AnalysisAborted && !search.Exhausted()) {
        if (v[1].age > 2 && v[0].age == 1) std::swap(v[0], v[1]);
        const double lambda = v[0].f >= NoValidCircleFactor ? 1.5 : 2.0;
        std::array<double, 3> c{};
        for (int k = 1; k < 4; ++k) {
            for (int i = 0; i < 3; ++i) c[i] += v[k].p[i] / 3.0;
            ++v[k].age;
        }
        for (int i = 0; i < 3; ++i) v[0].p[i] += lambda * (c[i] - v[0].p[i]);
        search.Evaluate(v[0]);
        v[0].age = 1;
        if (v[3].age > 8) {
            for (int k = 0; k < 3; ++k) {
                for (int i = 0; i < 3; ++i) v[k].p[i] = 0.5 * (v[k].p[i] + v[3].p[i]);
                search.Evaluate(v[k]);
                v[k].age = 1;
            }
            v[3].age = 1;
        }
        Sort(v);
        if (AnalysisAborted || Variance(v) <= 1e-4) break;
    }

    Vertex centroid;
    for (const Vertex& x : v)
        for (int i = 0; i < 3; ++i) centroid.p[i] += x.p[i] / 4.0;
    search.Evaluate(centroid);
    if (centroid.f < v[3].f) {
        v[3] = centroid;
        Record(v[3]);
    }
    return CircleOf(v[3]);
}

// ---- Refinement from the best circle of the runs --------------------------------------------
//
// The runs stop when their four factors agree to a variance of 1e-4, that is when they still
// differ by about 0.01, and their simplex cannot settle where the lowest circle lies on the
// edge of the family (depth 0: the circle through the heel; the left point where the front
// ground meets the wall; the right point at the start of the backfill surface): every step
// across that edge gives an invalid circle. So the best circle of the runs is refined: local
// searches on the family with its edges held (a point beyond an edge is scored as the circle on
// the edge), restarted with a shrinking edge until a round lowers the factor by less than 1e-4.
// The refinement only ever keeps a lower circle than the runs found.

// The family's box edges in the search parameters: circles outside are invalid.
struct FamilyBox {
    std::array<double, 3> lo{};
    std::array<double, 3> hi{};

    std::array<double, 3> Clamp(std::array<double, 3> p) const {
        for (int i = 0; i < 3; ++i) p[i] = std::clamp(p[i], lo[i], hi[i]);
        return p;
    }
};

FamilyBox FamilyEdges() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    FamilyBox box;
    // The left point lies on the ground in front of the wall: not right of where that ground
    // meets the wall, not left of the start of the foundation surface.
    const double frontEnd = FrontSurface.x2 < EmptyValue ? FrontSurface.x2 : 0.0;
    box.lo[0] = -frontEnd;
    box.hi[0] = std::isfinite(FoundationSurface.x1) && std::abs(FoundationSurface.x1) < EmptyValue
                    ? std::max(box.lo[0], -FoundationSurface.x1)
                    : inf;
    // The middle point is the heel or below it; the right point on the backfill surface.
    box.lo[1] = 0.0;
    box.hi[1] = inf;
    box.lo[2] = 0.0;
    box.hi[2] = inf;
    return box;
}

// Evaluations of one local search of the refinement before it stops with what it has.
constexpr int kRefineEvaluations = 600;
// Rounds of the refinement (each with half the edge of the one before).
constexpr int kRefineRounds = 8;
constexpr bool kFullSimplex = true;
// A round that lowers the factor by less than this ends the refinement.
constexpr double kRefineSettled = 1e-4;

class Refinement {
public:
    Refinement(Canvas& canvas, bool draw, const FamilyBox& box, double tolerance)
        : canvas_(canvas), draw_(draw), box_(box), tol_(tolerance) {}

    // The factor of the circle at p held inside the family; p itself may lie beyond an edge.
    double Score(const std::array<double, 3>& p) {
        if (AnalysisAborted) return NoValidCircleFactor;
        const std::array<double, 3> q = box_.Clamp(p);
        Point p1, p2, p3;
        SearchCirclePoints(q[0], q[1], q[2], p1, p2, p3);
        const double f = BishopFactorOfSafety(canvas_, p1, p2, draw_, kSlices, p3);
        // The refinement evaluates in quick bursts of small steps: events every few of them
        // keep Cancel as quick as in the runs at a fraction of the calls.
        if (++evaluations_ % kEvaluationsPerEvents == 0) LetEventsRunAndCheckAbort();
        if (f < best_.f) {
            best_.p = q;
            best_.f = f;
        }
        return f;
    }

    void Start(const Vertex& v) { best_ = v; }
    const Vertex& Best() const { return best_; }

    // A simplex of the free parameters (all three, or left and right offsets on depth 0) from
    // the best circle with the given edge: reflection, expansion, contraction and shrinking
    // until the simplex is smaller than the tolerance or its factors agree.
    void Simplex(double edge, bool onDepthZero) {
        const std::array<int, 3> all{0, 1, 2};
        const std::array<int, 2> face{0, 2};
        const int n = onDepthZero ? 2 : 3;
        const auto axis = [&](int k) { return onDepthZero ? face[k] : all[k]; };
        std::array<double, 3> start = best_.p;
        if (onDepthZero) start[1] = 0.0;
        std::array<Vertex, 4> v;
        v[0].p = start;
        for (int k = 0; k < n; ++k) {
            v[k + 1].p = start;
            v[k + 1].p[axis(k)] += edge;
        }
        const int begin = evaluations_;
        for (int k = 0; k <= n; ++k) v[k].f = Score(v[k].p);
        const auto used = [&] { return evaluations_ - begin; };
        while (!AnalysisAborted && used() < kRefineEvaluations) {
            for (int a = 1; a <= n; ++a)
                for (int b = a; b > 0 && v[b].f < v[b - 1].f; --b) std::swap(v[b], v[b - 1]);
            double size = 0.0;
            for (int k = 1; k <= n; ++k)
                for (int i = 0; i < 3; ++i) size = std::max(size, std::abs(v[k].p[i] - v[0].p[i]));
            if (size <= tol_ || (v[n].f < NoValidCircleFactor && v[n].f - v[0].f <= 1e-7)) break;
            std::array<double, 3> c{};
            for (int k = 0; k < n; ++k)
                for (int i = 0; i < 3; ++i) c[i] += v[k].p[i] / n;
            const auto along = [&](double t) {
                Vertex x;
                for (int i = 0; i < 3; ++i) x.p[i] = c[i] + t * (v[n].p[i] - c[i]);
                x.f = Score(x.p);
                return x;
            };
            const Vertex r = along(-1.0);
            if (r.f < v[0].f) {
                const Vertex e = along(-2.0);
                v[n] = e.f < r.f ? e : r;
            } else if (r.f < v[n - 1].f) {
                v[n] = r;
            } else {
                const Vertex k = r.f < v[n].f ? along(-0.5) : along(0.5);
                if (k.f < std::min(r.f, v[n].f)) {
                    v[n] = k;
                } else {
                    for (int j = 1; j <= n; ++j) {
                        for (int i = 0; i < 3; ++i) v[j].p[i] = 0.5 * (v[j].p[i] + v[0].p[i]);
                        v[j].f = Score(v[j].p);
                    }
                }
            }
        }
    }

    // Steps along each parameter in turn from the best circle, halving the step when none of
    // them lowers the factor, down to the tolerance. On an edge of the family (the depth at 0,
    // an end point at its limit) it follows the edge.
    void Compass(double step) {
        const int begin = evaluations_;
        while (step > tol_ && !AnalysisAborted && evaluations_ - begin < kRefineEvaluations) {
            bool moved = false;
            for (int i = 0; i < 3; ++i)
                for (double sign : {1.0, -1.0}) {
                    const Vertex from = best_;
                    std::array<double, 3> p = from.p;
                    p[i] += sign * step;
                    if (!(Score(p) < NoValidCircleFactor) && from.f < NoValidCircleFactor)
                        ToEdge(from.p, p);
                    if (best_.f < from.f) moved = true;
                }
            if (!moved) step *= 0.5;
        }
    }

private:
    // From a valid circle at a towards an invalid one at b: halves the way until it lies
    // within a few hundredths of the step from the edge between them (an edge of the family
    // that is no box edge: the centre level with the right point, the toe on the circle), and
    // scores the circles on the way.
    void ToEdge(const std::array<double, 3>& a, const std::array<double, 3>& b) {
        double valid = 0.0, invalid = 1.0;
        for (int k = 0; k < kEdgeHalvings && !AnalysisAborted; ++k) {
            const double t = 0.5 * (valid + invalid);
            std::array<double, 3> p;
            for (int i = 0; i < 3; ++i) p[i] = a[i] + t * (b[i] - a[i]);
            if (Score(p) < NoValidCircleFactor) valid = t;
            else invalid = t;
        }
    }

    static constexpr int kEdgeHalvings = 6;
    static constexpr int kEvaluationsPerEvents = 8;
    Canvas& canvas_;
    bool draw_;
    FamilyBox box_;
    double tol_;
    Vertex best_;
    int evaluations_ = 0;
};

// The best circle of the runs refined (see above); the runs' own when nothing lower is found.
// Refines one start: rounds of a simplex over the three parameters, a simplex on depth 0 and
// steps along each parameter, the edge halved each round, until a round lowers the factor by
// less than kRefineSettled.
Vertex RefineFrom(Canvas& canvas, bool draw, const FamilyBox& box, double scale,
                  const Vertex& start) {
    Refinement refine(canvas, draw, box, 1e-3 * scale);
    refine.Start(start);
    double edge = scale;
    for (int round = 0; round < kRefineRounds && !AnalysisAborted; ++round) {
        const double before = refine.Best().f;
        if (kFullSimplex) refine.Simplex(edge, false);
        refine.Simplex(edge, true);
        refine.Compass(0.5 * edge);
        if (before - refine.Best().f < kRefineSettled) break;
        edge *= 0.5;
    }
    return refine.Best();
}

// Points of the scan around the runs' best circle, per parameter (the depth's first is 0).
constexpr std::array<int, 3> kScanSteps{10, 0, 10};
// Scan points, besides the runs' best circle, that the refinement starts from.
constexpr int kScanStarts = 4;

SearchResult Refine(Canvas& canvas, bool draw, const SearchResult& runs,
                    const std::array<double, 3>& startCircle) {
    if (AnalysisAborted) return runs;
    // Runs that met no valid circle leave the region around the start circle to scan.
    const bool found = runs.factor < NoValidCircleFactor;
    const std::array<double, 3> centre = found ? runs.at : startCircle;
    const double baseHeight = OrZero(WallData.baseHeight);
    const double scale = baseHeight > 0.0 ? baseHeight : 1.0;
    // A refinement stays near the circle it refines: within the runs' own simplex edge of it.
    // Beyond that lie circles the runs never weighed, far from the wall (the foundation surface
    // of the drawing runs on for a hundred metres and more), and no longer the wall's.
    FamilyBox box = FamilyEdges();
    const double reach = 5.0 * scale;
    for (int i = 0; i < 3; ++i) {
        box.lo[i] = std::max(box.lo[i], centre[i] - reach);
        box.hi[i] = std::max(box.lo[i], std::min(box.hi[i], centre[i] + reach));
    }

    // The factor often has several hollows on the edge of depth 0 (a short and a long arc
    // behind the wall, say), and the runs may have settled in the higher one: a scan of the
    // region, depth 0 included, gives the refinement further starts.
    std::vector<Vertex> scan;
    {
        Refinement scorer(canvas, draw, box, 1e-3 * scale);
        for (int i = 0; i <= kScanSteps[0] && !AnalysisAborted; ++i)
            for (int j = 0; j <= kScanSteps[1]; ++j)
                for (int k = 0; k <= kScanSteps[2]; ++k) {
                    Vertex v;
                    const std::array<int, 3> at{i, j, k};
                    for (int a = 0; a < 3; ++a)
                        v.p[a] = kScanSteps[a] == 0
                                     ? box.lo[a]
                                     : box.lo[a] + (box.hi[a] - box.lo[a]) * at[a] / kScanSteps[a];
                    v.f = scorer.Score(v.p);
                    if (v.f < NoValidCircleFactor) scan.push_back(v);
                }
    }
    // Stable, so that equal factors keep the scan's order and the search stays deterministic.
    std::stable_sort(scan.begin(), scan.end(),
                     [](const Vertex& a, const Vertex& b) { return a.f < b.f; });
    std::vector<Vertex> starts;
    Vertex first;
    first.p = centre;
    first.f = runs.factor;
    if (found) starts.push_back(first);
    // The lowest scan points, each at least two scan steps from the starts taken.
    for (const Vertex& v : scan) {
        if (static_cast<int>(starts.size()) >= kScanStarts + (found ? 1 : 0)) break;
        bool apart = true;
        for (const Vertex& s : starts) {
            bool near = true;
            for (int a = 0; a < 3; ++a) {
                const double step = (box.hi[a] - box.lo[a]) / std::max(kScanSteps[a], 1);
                if (std::abs(v.p[a] - s.p[a]) > 2.0 * step + 1e-12) near = false;
            }
            if (near) apart = false;
        }
        if (apart) starts.push_back(v);
    }

    Vertex best = first;
    for (const Vertex& s : starts) {
        if (AnalysisAborted) break;
        const Vertex v = RefineFrom(canvas, draw, box, scale, s);
        if (v.f < best.f) best = v;
    }
    if (!(best.f < runs.factor)) return runs;
    Record(best);
    return CircleOf(best);
}

// The left end on the ground in front, the right end on the backfill surface; the search's own
// points where the circle meets neither.
void ArcEnds(const SearchResult& r, Point& left, Point& right) {
    left = r.p1;
    right = r.p3;
    const Point c{r.circle.x, r.circle.y};
    const double R = r.circle.radius;
    if (!(R > 0.0)) return;
    const auto within = [](const Segment& s, double x) {
        return x >= std::min(s.x1, s.x2) - kTol && x <= std::max(s.x1, s.x2) + kTol;
    };
    Point l, rr;
    if (SegmentCircleIntersect(c, FrontSurface, l, rr, R) && within(FrontSurface, l.x))
        left = l;
    else if (SegmentCircleIntersect(c, FoundationSurface, l, rr, R) &&
             within(FoundationSurface, l.x))
        left = l;
    for (const Segment& s : BackfillSurface)
        if (SegmentCircleIntersect(c, s, l, rr, R) && within(s, rr.x)) {
            right = rr;
            break;
        }
}

}  // namespace

double SimplexCircleSearch(Canvas& canvas, Circle& circle, double leftOffset, double depth,
                           double rightOffset, bool draw) {
    const SearchResult r = RunSimplex(canvas, leftOffset, depth, rightOffset, draw);
    circle = r.circle;
    return r.factor;
}

double OverallStability(Canvas& canvas, Circle& circle, bool draw) {
    const int top = std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers);
    const Point heel = Heel();
    const double H = LayerQuads[top][2].y - heel.y;
    const double baseHeight = OrZero(WallData.baseHeight);
    OverallSearchData.circleCount = 0;

    const OverallSearchRecord& in = OverallSearchData;
    double L = in.leftOffset < EmptyValue
                   ? in.leftOffset
                   : 0.5 * OrZero(WallData.baseWidth) + FoundationSurface.y2;
    double D = in.depthOffset < EmptyValue ? in.depthOffset : 0.0;
    double Rt = in.rightOffset < EmptyValue ? in.rightOffset : 1.5 * H;

    // Widen the start circle until its centre lies above the right point.
    Point p1, p2, p3, centre{};
    SearchCirclePoints(L, D, Rt, p1, p2, p3);
    double radius = CircleThrough3Points(p1, p2, p3, centre);
    for (int step = 0; step < MaxStartWidening && p3.y >= centre.y; ++step) {
        L += 0.3 * baseHeight;
        Rt += baseHeight;
        SearchCirclePoints(L, D, Rt, p1, p2, p3);
        radius = CircleThrough3Points(p1, p2, p3, centre);
    }

    SearchResult best;
    if (OverallSearchData.autosearch) {
        bool first = true;
        const auto run = [&](double l, double d, double r) {
            if (!first && AnalysisAborted) return;
            const SearchResult s = RunSimplex(canvas, l, d, r, draw);
            if (first || s.factor < best.factor) best = s;
            first = false;
        };
        run(L, D, Rt);
        if (D > baseHeight) run(L / 1.5, 0.0, Rt / 1.2);
        else run(1.5 * L, baseHeight, 1.2 * Rt);

        double T = H;
        BuildLayerOrders();
        const std::array<int, 6> order = BackfillLayerOrder;
        for (int n : order) {
            if (n == 0) break;
            const Segment& line = BackfillLayerLines[n];
            if (line.next == nullptr) continue;
            const double d = line.x2 - BackfillSurface[0].x1;
            if (d > Rt) {
                run(L, D, d);
                T = d;
            }
        }
        const int nf = std::clamp(FoundationData.FoundationLayerCount, 0, MaxFoundationLayers);
        for (int i = 1; i <= nf; ++i) {
            const double di = FoundationData.FoundationLayer[i].depth;
            if (!(di < EmptyValue) || baseHeight <= 0.0) continue;
            if (di > baseHeight - heel.y && di > D - heel.y) {
                const double Dn = heel.y + 1.2 * di;
                const double s = Dn / baseHeight;
                run(s * L, Dn, s * Rt);
                T = Dn;
            }
        }
        const int nl = std::clamp(LoadsData.LineLoadCount, 0, MaxLineLoads);
        for (int i = 1; i <= nl; ++i) {
            const double e = LoadsData.LineLoad[i].distance;
            if (e < EmptyValue && e > T) {
                T = e + baseHeight;
                run(L, D, T);
            }
        }
        best = Refine(canvas, draw, best, {L, D, Rt});
    } else {
        best.factor = BishopFactorOfSafety(canvas, p1, p2, draw, kSlices, p3);
        LetEventsRunAndCheckAbort();
        best.circle = {centre.x, centre.y, radius};
        best.p1 = p1;
        best.p3 = p3;
    }

    Point left, right;
    ArcEnds(best, left, right);
    if (draw && best.circle.radius > 0.0)
        XorSlipCircle(canvas, {best.circle.x, best.circle.y}, left, right, best.circle.radius);
    OverallSearchData.found[0] = left.x;
    OverallSearchData.found[1] = left.y;
    OverallSearchData.found[2] = right.x;
    OverallSearchData.found[3] = right.y;
    circle = best.circle;
    return best.factor;
}

}  // namespace quarn
