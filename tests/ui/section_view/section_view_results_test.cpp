// The section view and the analyses: what the user does to the view (zoom, pans, page scale,
// window size, render mode) never changes the numbers the analyses compute, and the render
// view shows the critical circle and its factor of safety only for a valid search result.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "model/critical_circle.h"
#include "model/earth_thrust.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "model/slip_circle.h"
#include "platform/canvas.h"
#include "tests/ui/section_view_fixture.h"
#include "ui/section/section_drawing.h"
#include "ui/section_view/section_view.h"

using namespace quarn;
using namespace quarn::testing;

namespace {

// What the analyses compute from the geometry of the last redraw: the Bishop factor of one
// fixed circle and the active thrust on the whole wall (force, direction, point).
struct AnalysisNumbers {
    double factor = 0.0;
    double thrust = 0.0, direction = 0.0, x = 0.0, y = 0.0;
};

AnalysisNumbers Analyse() {
    AnalysisNumbers out;
    NullCanvas canvas;
    AnalysisAborted = false;
    // The circle is fixed by its search parameters, so its points come from the geometry too.
    Point p1, p2, p3;
    SearchCirclePoints(3.0, 0.5, 6.0, p1, p2, p3);
    out.factor = BishopFactorOfSafety(canvas, p1, p2, false, 50, p3);
    Segment back;
    PrepareWedgeBase(0, back);
    TrialWedgeDepth = 0;
    WedgeResult thrust;
    TrialWedgeThrust(canvas, back, thrust, false);
    out.thrust = thrust.total.force;
    out.direction = thrust.total.direction;
    out.x = thrust.total.x;
    out.y = thrust.total.y;
    return out;
}

// Bit for bit: not a tolerance, the same double.
void ExpectIdentical(double actual, double expected, const char* what) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << what << ": " << actual << " against " << expected;
}

bool SameWindow(const ViewWindowRecord& a, const ViewWindowRecord& b) {
    return a.xMin == b.xMin && a.xMax == b.xMax && a.yTop == b.yTop &&
           a.yBottom == b.yBottom && a.pixelWidth == b.pixelWidth &&
           a.pixelHeight == b.pixelHeight;
}

}  // namespace

// On two templates, every view change the user can make is compared with a fresh redraw at
// zoom 1: the screen's window differs, the analyses' numbers are the same doubles.
TEST_F(SectionViewTest, ViewChangesNeverChangeTheAnalyses) {
    const struct ViewChange {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"zoom in three times",
         [this] {
             for (int i = 0; i < 3; ++i) view_->Zoomin1Click();
         }},
        {"left and up",
         [this] {
             view_->Left1Click();
             view_->Up1Click();
         }},
        {"page scale 200 %", [this] { view_->N2001Click(); }},
        {"maximised 1286 x 909", [this] { RedrawMaximised(1286, 909); }},
        {"switch to render mode", [this] { EnterRenderMode(); }},
        // Far in, the drawn lengths that follow the zoom (the level ends of soil layer lines
        // and phreatic lines, the foundation surface) end inside the circle and the wedges:
        // an analysis that read the screen's geometry would differ here on both templates.
        {"zoom in fifty times",
         [this] {
             for (int i = 0; i < 50; ++i) view_->Zoomin1Click();
         }},
    };
    const char* templates[] = {
        "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs",
        "QX_07_Sloped_uphill_and_phreatic_surface.qxs",
    };
    for (const char* name : templates) {
        SCOPED_TRACE(name);
        // Each run starts from the file, so that what one analysis leaves in the geometry or
        // the model cannot reach the next.
        const auto fresh = [&] {
            Load(name);
            state_ = SectionViewState{};
            view_->setHooks(CountingHooks());
            view_->setModeItem(0);
            Zoom = 1.0;
            XPan = YPan = 0.0;
        };
        fresh();
        view_->RedrawSection();
        ASSERT_FALSE(view_->lastDrawingFailed());
        const ViewWindowRecord referenceWindow = ViewWindow;
        const AnalysisNumbers reference = Analyse();
        // A circle with a real factor and a real thrust, or the comparison proves nothing.
        ASSERT_GT(reference.factor, 0.0);
        ASSERT_LT(reference.factor, NoValidCircleFactor);
        ASSERT_GT(reference.thrust, 0.0);

        for (const ViewChange& change : changes) {
            SCOPED_TRACE(change.name);
            fresh();
            change.apply();
            ASSERT_FALSE(view_->lastDrawingFailed());
            EXPECT_FALSE(SameWindow(ViewWindow, referenceWindow));
            const AnalysisNumbers n = Analyse();
            ExpectIdentical(n.factor, reference.factor, "Bishop factor");
            ExpectIdentical(n.thrust, reference.thrust, "thrust");
            ExpectIdentical(n.direction, reference.direction, "thrust direction");
            ExpectIdentical(n.x, reference.x, "thrust point x");
            ExpectIdentical(n.y, reference.y, "thrust point y");
        }
    }
}

namespace {

// A search on the phreatic-surface template as the analysis command runs it, headless.
void SearchPhreaticTemplate() {
    ASSERT_FALSE(BuildAnalysisGeometry());
    NullCanvas nothing;
    Circle circle;
    BestSearchVertex = {};
    AnalysisAborted = false;
    OverallSafetyFactor = OverallStability(nothing, circle, false);
    CriticalCircle = circle;
}

constexpr QRgb PureRed = qRgb(255, 0, 0);

}  // namespace

// The critical circle and the factor label are pure red: after a real search, a result that is
// not valid leaves no pure red pixel, while the valid one shows plenty.
TEST_F(SectionViewTest, RenderShowsNoCircleOrLabelForAnInvalidResult) {
    Load("QX_04_Phreatic_Surface.qxs");
    SearchPhreaticTemplate();
    ASSERT_GE(OverallSearchData.circleCount, 1);
    ASSERT_GT(OverallSafetyFactor, 0.0);
    ASSERT_LT(OverallSafetyFactor, NoValidCircleFactor);
    state_.RunCommandUsed = true;
    EnterRenderMode();
    ASSERT_GT(CountPixels(view_->renderPicture(), PureRed), 100);

    const int count = OverallSearchData.circleCount;
    const double factor = OverallSafetyFactor;
    const struct Case {
        const char* name;
        int count;
        double factor;
        bool asFactors;  // false: results as working rates ("μ = 0.02" for 50)
    } cases[] = {
        {"no circle evaluated", 0, factor, true},
        {"circles evaluated, search ended on 50", count, NoValidCircleFactor, true},
        {"circles evaluated, search ended on 50, working rates", count, NoValidCircleFactor,
         false},
        {"factor 0", count, 0.0, true},
        {"factor 0, working rates", count, 0.0, false},
    };
    const std::string folder = std::string(QUARN_TEST_OUTPUT_DIR) + "/section_view";
    QDir().mkpath(QString::fromStdString(folder));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverallSearchData.circleCount = c.count;
        OverallSafetyFactor = c.factor;
        AnalysisSelection.factorsOfSafety = c.asFactors;
        view_->RedrawSection();
        EXPECT_EQ(CountPixels(view_->renderPicture(), PureRed), 0);
    }
    // One of them kept for a person to look at.
    OverallSearchData.circleCount = count;
    OverallSafetyFactor = NoValidCircleFactor;
    AnalysisSelection.factorsOfSafety = true;
    view_->RedrawSection();
    EXPECT_TRUE(view_->renderPicture().save(
        QString::fromStdString(folder + "/QX_04_ended_on_50_render.png")));
}

// A real search that met no valid circle (every circle deeper than the maximum arc depth):
// the render view shows the section and its textures, no circle, no markers and no factor.
TEST_F(SectionViewTest, RenderAfterASearchWithNoValidCircle) {
    Load("QX_04_Phreatic_Surface.qxs");
    OverallSearchData.maxDepth = 1e-3;
    SearchPhreaticTemplate();
    EXPECT_EQ(OverallSafetyFactor, NoValidCircleFactor);
    state_.RunCommandUsed = true;
    EnterRenderMode();
    ASSERT_FALSE(view_->lastDrawingFailed());
    EXPECT_EQ(CountPixels(view_->renderPicture(), PureRed), 0);
    const std::string folder = std::string(QUARN_TEST_OUTPUT_DIR) + "/section_view";
    QDir().mkpath(QString::fromStdString(folder));
    EXPECT_TRUE(view_->renderPicture().save(
        QString::fromStdString(folder + "/QX_04_no_valid_circle_render.png")));
}
