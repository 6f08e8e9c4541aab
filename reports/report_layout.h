// The printed report's page layout: named items (labels, memos, lines, rectangles, pictures,
// date and page variables, regions, sub-reports and page breaks) placed in millimetres on the
// bands of an A4 page, and the drawing of one page through the Canvas.
//
// Pages: every page has the header band (21.96 mm) at the top margin and the footer band
// (12 mm) at the bottom margin. Page 1 shows the detail band `ppDetailBand1`; page 2 the
// sub-report `ppSubReport1`; page 3 the nested sub-report's band `ppDetailBand5`; page 4 the
// sub-report `ppSubReport2`, only while it and its page break `ppPageBreak2` are visible.
// Items placed in a region take the region's band and are shown only while the region is;
// their positions are band positions. Items are drawn in list order (later ones on top).
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/rgba_image.h"

namespace quarn {

inline constexpr double kReportPageWidthMm = 210.0;
inline constexpr double kReportPageHeightMm = 297.0;
inline constexpr double kReportMarginMm = 6.35;
inline constexpr double kReportHeaderHeightMm = 21.96;
inline constexpr double kReportDetailHeightMm = 247.65;
inline constexpr double kReportFooterHeightMm = 12.0;

enum class ReportItemKind { Label, Memo, Line, Rectangle, Picture, Variable, Region, SubReport, PageBreak };
enum class ReportAlign { Left, Center, Right };

struct ReportItem {
    std::string name;
    ReportItemKind kind = ReportItemKind::Label;
    /// A band ("header", "footer", "ppDetailBand1", "ppSubReport1", "ppDetailBand5",
    /// "ppSubReport2"), a region's name, or empty: attached to nothing (never drawn).
    std::string place;
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;  // mm, within the band
    Font font{"Arial", 8, false, false, kBlack};
    ReportAlign align = ReportAlign::Left;
    /// Labels: no background fill. Rectangles: no brush.
    bool transparent = true;
    /// Background of an opaque label; brush of a rectangle.
    Color background = kWhite;
    /// Lines and rectangle outlines; a rectangle without pen has no outline.
    bool pen = true;
    Color penColor = kBlack;
    double penWidthPt = 0.75;
    bool visible = true;
    int tag = 0;
    /// Label caption, memo lines (separated by '\n'), or a variable's kind ("date", "page":
    /// "Page n of m").
    std::string text;
    RgbaImage picture;  // pictures: drawn into the rectangle keeping their proportions
    bool runtime = false;  // made by a report preparation (the next one removes it)
    /// The table the item belongs to (empty: none). A table that fits a page is never split:
    /// it moves to the next page whole. A longer one is split between rows, and its heading
    /// starts each page it goes on over, with its first row at least.
    std::string group;
    /// Part of its table's heading (repeated at the top of each continuation page).
    bool heading = false;
};

/// What the variables of one page show.
struct ReportPageContext {
    int page = 1;
    int pageCount = 1;
    std::string date;
    std::string pageWord = "Page";  // "Page 2 of 3"
    std::string ofWord = "of";
};

class ReportLayout {
public:
    std::vector<ReportItem>& items() { return items_; }
    const std::vector<ReportItem>& items() const { return items_; }

    /// The item of that name (the first), or nullptr.
    ReportItem* find(const std::string& name);
    const ReportItem* find(const std::string& name) const;
    /// Adds an item on top of the others; returns it (valid until the next change of the list).
    ReportItem& add(ReportItem item);
    /// Adds an item behind every other item.
    ReportItem& addAtBack(ReportItem item);
    /// Removes the items a preparation made.
    void removeRuntimeItems();

    /// The band an item is drawn on (the band of its region), or empty for none.
    std::string bandOf(const ReportItem& item) const;
    /// Whether the item is shown: it, its region (if any) are visible.
    bool shown(const ReportItem& item) const;
    /// The band of each page the report prints, in order: 3 or 4 bands, a band repeated for
    /// each further page it needs when its items reach past the page body (its items then go
    /// on the page their top falls on).
    std::vector<std::string> pageBands() const;

    /// Draws page `index` (0-based into pageBands()) on a canvas whose pixel (0, 0) is the
    /// paper's corner, at `pixelsPerMm`.
    void drawPage(Canvas& canvas, int index, double pixelsPerMm, const ReportPageContext& context) const;

    /// Where paging puts the item on its band (mm from the band's first page top): its top,
    /// moved down past a page's foot when it, or a row above it, would cross that foot. Items
    /// of one top form a row and move together; everything below a moved row moves as far.
    double placedTop(const ReportItem& item) const;

    /// Lets a label whose text its box cannot hold, even at the smallest size, print all of
    /// it: the box grows downward to the lines the text needs at the label's own size, as
    /// measured on `canvas` at `pixelsPerMm`, and what lies below it on its band (with the
    /// regions around it) moves down. Labels of one row that grow move what lies below once,
    /// by the most any of them grew. Nothing for a label whose text fits.
    void growLabelsToText(const std::vector<std::string>& names, Canvas& canvas, double pixelsPerMm);

    /// Lets a memo print every line of its text: the lines, wrapped to its width as measured
    /// on `canvas` at `pixelsPerMm`, become one memo each below the first (so paging can carry
    /// them over to the next page), and what lies below the memo on its band, with the regions
    /// around it, moves down by the height they add. Nothing for a memo whose text fits.
    void growMemoToText(const std::string& name, Canvas& canvas, double pixelsPerMm);

private:
    /// How paging lays a band out: for each top of its shown items how far it moves down, and
    /// on which pages (0-based parts of the band) which table's heading is repeated at the top.
    struct PagePlan {
        std::vector<std::pair<double, double>> shifts;
        std::vector<std::pair<int, std::string>> repeatedHeadings;  // page, table
    };
    bool shown_(const ReportItem& item, const std::string& band) const;
    PagePlan pagePlan(const std::string& band) const;
    std::vector<ReportItem> items_;
};

/// How a label's text is set in its box.
struct ReportTextFit {
    int size = 8;                    // points
    std::vector<std::string> lines;  // top to bottom
    bool fits = true;                // false: not even the smallest size holds it (it is cut)
};

/// The smallest size a label is shrunk to before its text would be cut, points.
inline constexpr int kReportMinimumFontSize = 5;

/// Sets a label's text into a box `width` x `height` pixels with `font` (its family already the
/// installed one): on one line at the label's own size when it fits; else broken at blanks into
/// as many lines as the box is high (at least one); else the same one point smaller at a time,
/// down to kReportMinimumFontSize. A text that never fits is cut to the box at that size, and
/// `fits` says so. Leaves the canvas's font at the size found.
ReportTextFit FitReportText(Canvas& canvas, const Font& font, const std::string& text, int width, int height);

/// The installed family a report font name stands for ("Tahoma" is a sans font here).
std::string ReportFontFamily(const std::string& name);

}  // namespace quarn
