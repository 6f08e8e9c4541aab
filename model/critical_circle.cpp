// The critical slip circle search: a Nelder-Mead-like simplex over (left offset, depth, right
// offset), run from a start circle and from start points suggested by the soil layers, the
// foundation layers and the line loads.
#include "model/critical_circle.h"

#include <algorithm>
#include <array>
#include <cmath>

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
