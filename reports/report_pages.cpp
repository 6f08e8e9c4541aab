/*
 * Gives the page bodies their shared row, text and geometry helpers, and binds the five bodies
 * into the steps a report window runs for each page. The steps share one picture state: page 1
 * fixes its rectangle before the header, page 5 in its body, and the step after the footer paints
 * it. They must therefore run as header step, body, footer step. On page 1 the body also shrinks
 * the rectangle once it knows where the text below begins.
 */
#include "reports/report_pages.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "model/catalogue.h"
#include "model/mesh_name.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "reports/report_pages_internal.h"
#include "ui/section/slip_circle_hook.h"
#include "ui/section_view/section_view.h"

namespace quarn {

namespace report_pages {

std::string Tx(const char* defaultText, int number) { return TranslateText(defaultText, number); }

std::string Cell(double value) { return std::isfinite(value) ? RealToStr(value) : std::string(); }

// A NaN or infinite factor does not count as not applicable, so FactorText hands it to RealToStr
// instead of printing "OK*".
bool FactorNotApplicable(double factor) { return std::isfinite(factor) && !IsSet(factor); }

std::string FactorText(double factor) {
    return FactorNotApplicable(factor) ? std::string("OK*   ") : RealToStr(factor);
}

double BatterRadians() {
    return IsSet(WallData.batter) ? WallData.batter * kPi / 180.0 : 0.0;
}

void ValueAt(ReportWindow& w, int x, double value, ReportUnit unit, bool lineFeed) {
    const bool blank = !std::isfinite(value) || !IsSet(value);
    const std::string text = blank ? std::string(8, ' ') : RealToStr(value);
    if (unit == ReportUnit::None) {
        w.ReportTextOut(x, 1, text, lineFeed);
        return;
    }
    // The value holds its line feed back so that the unit lands on the same line. The unit's call
    // then carries the caller's feed even when its text is empty, so a blank row still ends.
    w.ReportTextOut(x, 1, text, false);
    // A unit stands only beside a number: alone it would read as a value gone missing.
    w.ReportTextOut(x, -1, blank ? std::string() : ReportUnitText(unit), lineFeed);
}

void Subscript(ReportWindow& w, int x, const std::string& subscript) {
    w.ReportSetFont("Arial", 8);
    w.ReportAdvance(0.4);
    // The two blanks are measured after the switch to 8 points, so the offset is that of the small
    // font.
    w.ReportTextOut(x + w.ReportTextWidth("  "), -1, subscript, false);
    w.ReportSetFont("Arial", 11);
    w.ReportAdvance(0.7);
}

// Callers use the result as the last 1-based index they read, so it must not pass the limit. With
// a limit of 3, a count of 7 gives 3 and a count of -1 gives 0.
int Counted(int count, int limit) { return std::clamp(count, 0, limit); }

// Leaves the font at 11 points; callers measure their colon columns right after it and rely on
// that.
void Heading(ReportWindow& w, const std::string& text) {
    w.ReportSetFont("Arial", 12, true);
    w.ReportTextOut(w.frame().Lm, -1, text, true);
    w.ReportSetFont("Arial", 11);
    w.ReportAdvance(0.5);
}

// Needs n of at least 1, since it divides by n. For left 100, right 500 and n 4 the centres are
// 150, 250, 350 and 450.
std::vector<int> ColumnCentres(int left, int right, int n) {
    std::vector<int> x(n + 1, 0);
    x[1] = left + (right - left) / (2 * n);
    // Multiplying before dividing keeps the truncation from adding up: a width of 403 in 4 columns
    // gives steps of 100, 201 and 302, not 100, 200 and 300.
    for (int k = 2; k <= n; ++k) x[k] = (k - 1) * (right - left) / n + x[1];
    return x;
}

void SoilRows(ReportWindow& w, int colonX, int valueX, double unitWeight, double friction,
              double cohesion) {
    w.ValueRow(Tx("Soil unit weight", 524), colonX, valueX, unitWeight, ReportUnit::UnitWeight);
    w.ValueRow(Tx("Soil friction angle", 525), colonX, valueX, friction, ReportUnit::Degrees);
    w.ValueRow(Tx("Soil cohesion", 526), colonX, valueX, cohesion, ReportUnit::Stress);
}

// Returns the value column; the caller subtracts the number's width itself to get the colon. Mid
// 1000 and Q 400 give 700.
int WallValueColumn(const ReportPageFrame& f) { return f.Mid - (3 * f.Q) / 4; }

double AllowablePressure() {
    return IsSet(FoundationData.maxPressure) ? FoundationData.maxPressure : WallAnalysisSummary[4];
}

bool OverallFactorShown() { return CriticalCircleIsValid(); }

// The first width test uses the font the caller has set; only a name too wide there steps down
// from 10 to 6 points. One still too wide at 6 is printed at 6.
void MeshRow(ReportWindow& w, int colonX, int right, bool bold) {
    const ReportPageFrame& f = w.frame();
    const std::string name = MeshTypeName(WallData.meshIndex);
    w.ReportTextOut(f.Lm, -1, Tx("Mesh type and wire diam.", 613), false);
    w.ReportTextOut(colonX, -1, ":", false);
    const int start = colonX + w.ReportTextWidth(": ");
    // A long name in a smaller font rather than over its colon or into the next column.
    for (int points = 10; points >= 6 && w.ReportTextWidth(name) > right - start; --points)
        w.ReportSetFont("Arial", points, bold);
    w.ReportTextOut(start, -1, name, false);
    w.ReportSetFont("Arial", 11, bold);
    // The empty text only ends the row, after the font is back at 11 points, so a shrunken name
    // does not change the row's height.
    w.ReportTextOut(start, -1, "", true);
}

// A rectangle from (50, 100) to (250, 200) with limit 150 keeps half its height, so its right edge
// moves to 150. A limit above the top leaves an empty rectangle.
ReportPictureRect FitAbove(const ReportPictureRect& rect, int limit) {
    if (rect.bottom <= limit) return rect;
    ReportPictureRect r = rect;
    const int height = rect.bottom - rect.top;
    const int fitted = std::max(0, limit - rect.top);
    r.bottom = rect.top + fitted;
    r.right = height > 0 ? rect.left + RoundPixel(static_cast<double>(rect.right - rect.left) * fitted / height)
                         : rect.left;
    return r;
}

ReportPictureRect InputPagePictureRect(ReportWindow& w, const ReportSectionPicture& picture) {
    const ReportPageFrame& f = w.frame();
    w.ReportSetFont("Arial", 11);
    // The advance of 20 lines is only a measurement; currenty is put back below so that the header
    // starts where it would have without it.
    const double start = w.currenty;
    w.ReportAdvance(20);
    ReportPictureRect r;
    r.left = f.Lm;
    r.right = f.Mid;
    r.top = RoundPixel(w.currenty);
    w.currenty = start;
    const double ratio =
        picture.width > 0 ? static_cast<double>(picture.height) / picture.width : 0.0;
    r.bottom = r.top + RoundPixel(ratio * (f.Mid - f.Lm));
    return r;
}

}  // namespace report_pages

using namespace report_pages;

namespace {

// What one page fixes before its header or in its body for the step after its footer.
struct PagePicture {
    ReportSectionPicture picture;
    ReportPictureRect rect;
    // True from fixing the rectangle until the picture is painted, so a page without a picture
    // paints nothing.
    bool pending = false;
};

void DrawPicture(ReportWindow& w, PagePicture& p) {
    if (!p.pending) return;
    p.pending = false;
    if (!p.picture.drawing || p.picture.width <= 0 || p.picture.height <= 0) return;
    w.ReportStretchDraw(*p.picture.drawing, p.picture.width, p.picture.height, p.picture.dpi,
                        p.rect.left, p.rect.top, p.rect.right, p.rect.bottom);
}

}  // namespace

ReportPageSteps DrawnReportPages(std::function<ReportSectionPicture()> picture) {
    // Shared, because each step is a separate function object; captured by value, every step would
    // get a state of its own and the rectangle would not reach the drawing.
    auto state = std::make_shared<PagePicture>();
    auto source = std::make_shared<std::function<ReportSectionPicture()>>(std::move(picture));
    const auto current = [source] {
        // Calling an empty std::function throws, so a missing source yields an empty picture,
        // which DrawPicture skips.
        return *source ? (*source)() : ReportSectionPicture{};
    };
    ReportPageSteps steps;
    steps.beforeHeader = [state, current](ReportWindow& w, int page) {
        state->pending = false;
        if (page != 1) return;
        state->picture = current();
        state->rect = InputPagePictureRect(w, state->picture);
        state->pending = true;
    };
    steps.body = [state, current](ReportWindow& w, int page) {
        switch (page) {
        case 1: {
            // The picture ends half a line above the backfill heading, however tall the view.
            const int heading = DrawInputWallPage(w);
            // FontHeight depends on the current font, so 11 points is set first. A heading at 900
            // and a height of 40 give a limit of 880.
            w.ReportSetFont("Arial", 11);
            state->rect = FitAbove(state->rect, heading - w.FontHeight() / 2);
            break;
        }
        case 2: DrawInputFoundationPage(w); break;
        case 3: DrawStabilityPage(w); break;
        case 4: DrawOverallInternalPage(w); break;
        case 5:
            state->picture = current();
            state->rect = DrawSummaryPage(w, state->picture);
            state->pending = true;
            break;
        default: break;
        }
    };
    steps.afterFooter = [state](ReportWindow& w, int) { DrawPicture(w, *state); };
    return steps;
}

ReportSectionPicture SectionPictureOf(const SectionView& view) {
    ReportSectionPicture p;
    // Borrowed, not copied: the picture is usable only while the view lives.
    p.drawing = &view.sectionMetafile();
    // The recording is as large as the view's picture was at the last redraw.
    p.width = ViewWindow.pixelWidth;
    p.height = ViewWindow.pixelHeight;
    const int dpi = view.editPicture().logicalDpiY();
    p.dpi = dpi > 0 ? dpi : 96;
    return p;
}

int ShowDrawnReport(ReportWindow& window, const SectionView& view) {
    const SectionView* shown = &view;
    // The source keeps a pointer to the view and asks it again at each drawing, so the view must
    // outlive the window's use of these steps.
    window.setPageSteps(DrawnReportPages([shown] { return SectionPictureOf(*shown); }));
    return window.ShowPages(QString::fromStdString(Tx("Analysis Report", 54)));
}

}  // namespace quarn
