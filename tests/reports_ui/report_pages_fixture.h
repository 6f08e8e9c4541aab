// Shared pieces of the drawn-page tests: a page drawn in the report window's preview and read
// back from its recording, and small lookups on the texts and rules it holds.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QString>

#include <cmath>
#include <string>
#include <vector>

#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "reports/report_canvas.h"
#include "reports/report_pages.h"
#include "reports/report_window.h"
#include "tests/ui/dialog_test_support.h"

namespace quarn::testing {

struct PageText {
    std::string text;
    int x = 0;
    int y = 0;
    int size = 0;
    bool bold = false;
    /// Width in the font it was drawn with, at the preview's 96 dpi.
    int width = 0;
    double centre() const { return x + width / 2.0; }
    int right() const { return x + width; }
};

struct DrawnPage {
    std::vector<DrawPrimitive> primitives;
    ReportPageFrame frame;
    bool handNumbers = false;  // 96 dpi and the fallback paper: the hand numbers hold

    /// Every text of the page in drawing order (filled by index()).
    std::vector<PageText> all;

    void index() {
        all.clear();
        MeasuredRecordingCanvas measure(96);
        for (const DrawPrimitive& p : primitives) {
            if (p.kind != DrawPrimitive::Kind::Text) continue;
            measure.setFont(p.font);
            all.push_back({p.text, p.points[0].x, p.points[0].y, p.font.size, p.font.bold,
                           measure.textExtent(p.text).width});
        }
    }
    const std::vector<PageText>& texts() const { return all; }
    /// The first text equal to `text`, or nullptr.
    const PageText* find(const std::string& text) const {
        for (const PageText& t : all)
            if (t.text == text) return &t;
        return nullptr;
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const PageText& t : texts()) n += t.text == text;
        return n;
    }
    /// The texts drawn at the same top as `y`.
    std::vector<std::string> line(int y) const {
        std::vector<std::string> out;
        for (const PageText& t : texts())
            if (t.y == y) out.push_back(t.text);
        return out;
    }
    /// The horizontal rules from x1 to x2, top to bottom.
    std::vector<int> rules(int x1, int x2) const {
        std::vector<int> out;
        for (const DrawPrimitive& p : primitives)
            if (p.kind == DrawPrimitive::Kind::Line && p.points[0].x == x1 && p.points[1].x == x2 &&
                p.points[0].y == p.points[1].y)
                out.push_back(p.points[0].y);
        return out;
    }
};

inline bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
        if (t == text) return true;
    return false;
}

/// Preview steps at 96 dpi: Arial 11 becomes 8 pt, 11 px high; one line 1.1 * 1.15 * 11.
inline constexpr double kLine11 = 1.265 * 11;

class ReportPagesTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ProjectName = "Quay wall";
        CurrentFileName = "quay.qxs";
        ResultRecords = {};
        WallAnalysisSummary = {};
        OverallSafetyFactor = 0.0;
        CriticalCircle = {};
        OverallSearchData.circleCount = 0;
    }

    /// Draws page `page` in the window's preview, with `picture` as the section picture.
    DrawnPage Draw(int page, ReportSectionPicture picture = {}) {
        DrawnPage out;
        ReportWindow w;
        w.setReportDate(QStringLiteral("17/12/2026"));
        w.setPageSteps(DrawnReportPages([picture] { return picture; }));
        answer_ = [&](QDialog&) {
            w.currentpage = page;
            w.RenderReportPage();
            out.primitives = w.pageMetafile()->primitives();
            out.frame = w.frame();
            out.handNumbers = w.logicalDpiX() == 96 && !w.printerFound();
            out.index();
            return 1;
        };
        w.ShowPages(QStringLiteral("Report"));
        return out;
    }
};

}  // namespace quarn::testing
