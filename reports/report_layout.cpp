#include "reports/report_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace quarn {

namespace {

int Px(double mm, double pixelsPerMm) { return static_cast<int>(std::lround(mm * pixelsPerMm)); }

/// The height a page body (between header and footer) offers a band, mm.
constexpr double kBodyHeightMm = kReportPageHeightMm - 2.0 * kReportMarginMm - kReportHeaderHeightMm - kReportFooterHeightMm;

/// The page (0-based part of its band) a place on the band falls on; a place on a page's top
/// edge belongs to that page whatever the rounding of the sums that led to it.
int PageOf(double at) { return static_cast<int>(std::floor(at / kBodyHeightMm + 1e-9)); }

/// The band's top on the paper, mm.
double BandTop(const std::string& band) {
    if (band == "header") return kReportMarginMm;
    if (band == "footer") return kReportPageHeightMm - kReportMarginMm - kReportFooterHeightMm;
    return kReportMarginMm + kReportHeaderHeightMm;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

/// Breaks a line into pieces no wider than `width` pixels, at blanks where possible.
std::vector<std::string> Wrap(Canvas& canvas, const std::string& line, int width) {
    std::vector<std::string> out;
    std::string current;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const std::string tried = current.empty() ? word : current + " " + word;
        if (!current.empty() && canvas.textExtent(tried).width > width) {
            out.push_back(current);
            current = word;
        } else {
            current = tried;
        }
    }
    out.push_back(current);
    return out;
}

std::string VariableText(const ReportItem& item, const ReportPageContext& context) {
    if (item.text == "date") return context.date;
    if (item.text == "page")
        return context.pageWord + " " + std::to_string(context.page) + " " + context.ofWord + " " +
               std::to_string(context.pageCount);
    return {};
}

/// The text cut, whole characters at a time, to what fits the width: a label that is not
/// sized to its text shows only what lies inside it.
std::string Fitted(Canvas& canvas, std::string text, int width) {
    while (!text.empty() && canvas.textExtent(text).width > width) {
        std::size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.erase(cut);
    }
    return text;
}

void DrawText(Canvas& canvas, const ReportItem& item, const std::string& whole, int x, int y, int w) {
    const std::string text = Fitted(canvas, whole, w);
    if (text.empty()) return;
    int at = x;
    if (item.align != ReportAlign::Left) {
        const int extent = canvas.textExtent(text).width;
        at = item.align == ReportAlign::Right ? x + w - extent : x + (w - extent) / 2;
    }
    canvas.textOut(at, y, text);
}

/// Breaks a text at blanks into at most `maxLines` lines no wider than `width`; false when a
/// word alone is too wide or more lines are needed.
bool BreakIntoLines(Canvas& canvas, const std::string& text, int width, int maxLines, std::vector<std::string>& lines) {
    lines.clear();
    for (const std::string& piece : Wrap(canvas, text, width)) {
        if (canvas.textExtent(piece).width > width) return false;
        lines.push_back(piece);
    }
    return static_cast<int>(lines.size()) <= maxLines;
}

/// A label or variable: its text set by FitReportText, each line aligned in the box.
void DrawLabel(Canvas& canvas, const ReportItem& item, const Font& font, const std::string& whole, int x, int y, int w, int h) {
    if (whole.empty()) return;
    const ReportTextFit fit = FitReportText(canvas, font, whole, w, h);
    const int lineHeight = std::max(1, canvas.textExtent("Mg").height);
    int line = y;
    for (const std::string& text : fit.lines) {
        DrawText(canvas, item, text, x, line, w);
        line += lineHeight;
    }
}

/// How far paging moves the items of this top (0 for a top it does not know).
double ShiftOf(const std::vector<std::pair<double, double>>& shifts, double top) {
    const auto at = std::lower_bound(shifts.begin(), shifts.end(), std::make_pair(top, -1e300));
    return at != shifts.end() && at->first == top ? at->second : 0.0;
}

}  // namespace

ReportTextFit FitReportText(Canvas& canvas, const Font& font, const std::string& text, int width, int height) {
    ReportTextFit fit;
    Font tried = font;
    const int smallest = std::min(font.size, kReportMinimumFontSize);
    for (int size = font.size; size >= smallest; --size) {
        tried.size = size;
        canvas.setFont(tried);
        fit.size = size;
        if (canvas.textExtent(text).width <= width) {
            fit.lines = {text};
            return fit;
        }
        // Never below one line: a box lower than its font still shows its first line.
        const int lineHeight = std::max(1, canvas.textExtent("Mg").height);
        const int maxLines = std::max(1, height / lineHeight);
        if (maxLines > 1 && text.find(' ') != std::string::npos &&
            BreakIntoLines(canvas, text, width, maxLines, fit.lines))
            return fit;
    }
    fit.fits = false;
    fit.lines = {Fitted(canvas, text, width)};
    return fit;
}

ReportLayout::PagePlan ReportLayout::pagePlan(const std::string& band) const {
    constexpr double kSlack = 1e-6;
    // The rows of the band: each top with the tallest item starting there and the tables its
    // items belong to (as heading or as rows).
    struct Row {
        double height = 0.0;
        std::set<std::string> headingOf, rowOf;
    };
    struct Table {
        double first = 1e300, last = -1e300;           // its extent
        double headTop = 1e300, headBottom = -1e300;   // its heading's
        double firstRowBottom = 1e300;                  // the bottom of its first row
        double firstRowTop = 1e300;
    };
    std::map<double, Row> rows;
    std::map<std::string, Table> tables;
    for (const ReportItem& item : items_) {
        if (!shown_(item, band)) continue;
        const double h = std::max(0.0, item.height);
        Row& row = rows[item.top];
        row.height = std::max(row.height, h);
        if (item.group.empty()) continue;
        Table& t = tables[item.group];
        t.first = std::min(t.first, item.top);
        t.last = std::max(t.last, item.top + h);
        if (item.heading) {
            row.headingOf.insert(item.group);
            t.headTop = std::min(t.headTop, item.top);
            t.headBottom = std::max(t.headBottom, item.top + h);
        } else {
            row.rowOf.insert(item.group);
            if (item.top < t.firstRowTop) {
                t.firstRowTop = item.top;
                t.firstRowBottom = item.top + h;
            } else if (item.top == t.firstRowTop) {
                t.firstRowBottom = std::max(t.firstRowBottom, item.top + h);
            }
        }
    }

    // How far down from each top the band must stay on one page: a table that fits a page, all
    // of it; a longer one, its heading with its first row.
    std::map<double, double> keepFrom;
    for (const auto& [name, t] : tables) {
        const bool fits = t.last - t.first <= kBodyHeightMm;
        const double keepTo = fits ? t.last : std::min(t.last, t.firstRowBottom);
        double& keep = keepFrom[t.first];
        keep = std::max(keep, keepTo - t.first);
    }

    // One pass, top to bottom: a row that would cross a page's foot, or that starts a table
    // the rest of the page cannot hold, goes to the next page; a table's row that starts a page
    // its heading is not on gets the heading repeated above it.
    PagePlan plan;
    std::map<std::string, int> headingPage;
    double shift = 0.0;
    for (const auto& [top, row] : rows) {
        double at = top + shift;
        const double page = PageOf(at);
        const double foot = (page + 1.0) * kBodyHeightMm;
        const bool atPageTop = at <= page * kBodyHeightMm + kSlack;
        const auto keep = keepFrom.find(top);
        const double extent = std::max(row.height, keep != keepFrom.end() ? keep->second : 0.0);
        // Something taller than a page cannot be helped, and what is already at a page's top
        // stays.
        if (!atPageTop && extent <= kBodyHeightMm && at + extent > foot + kSlack) {
            shift += foot - at;
            at = top + shift;
        }
        const int onPage = PageOf(at);
        for (const std::string& g : row.headingOf) headingPage[g] = onPage;
        for (const std::string& g : row.rowOf) {
            const Table& t = tables[g];
            const auto placed = headingPage.find(g);
            if (t.headBottom < t.headTop || placed == headingPage.end() || placed->second == onPage) continue;
            if (at > onPage * kBodyHeightMm + kSlack) continue;  // not the page's first row
            plan.repeatedHeadings.emplace_back(onPage, g);
            headingPage[g] = onPage;
            shift += t.headBottom - t.headTop;
        }
        plan.shifts.emplace_back(top, shift);
    }
    return plan;
}

double ReportLayout::placedTop(const ReportItem& item) const {
    const std::string band = bandOf(item);
    return item.top + ShiftOf(pagePlan(band).shifts, item.top);
}

void ReportLayout::growLabelsToText(const std::vector<std::string>& names, Canvas& canvas, double ppm) {
    if (ppm <= 0.0) return;
    constexpr double kSlack = 0.01;
    struct Growth {
        std::string band;
        double top = 0.0, oldBottom = 0.0, delta = 0.0;
    };
    std::vector<Growth> rows;  // one per band and top
    for (const std::string& name : names) {
        ReportItem* label = find(name);
        if (label == nullptr || label->kind != ReportItemKind::Label || label->text.empty()) continue;
        Font font = label->font;
        font.name = ReportFontFamily(font.name);
        const int width = std::max(1, Px(label->width, ppm));
        const int height = std::max(1, Px(label->height, ppm));
        if (FitReportText(canvas, font, label->text, width, height).fits) continue;
        canvas.setFont(font);
        // Wrapped a little narrower than the box, so that no line wraps once more at the
        // coarser resolution of a preview or a JPEG page.
        const size_t lines = Wrap(canvas, label->text, std::max(1, static_cast<int>(std::floor(width * 0.95)))).size();
        const double lineMm = std::max(1, canvas.textExtent("Mg").height) / ppm * 1.15;
        const double needed = lineMm * static_cast<double>(lines);
        if (needed <= label->height) continue;
        const std::string band = bandOf(*label);
        const double oldBottom = label->top + label->height;
        const double delta = needed - label->height;
        label->height = needed;
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Growth& g) {
            return g.band == band && std::fabs(g.top - label->top) <= kSlack;
        });
        if (row == rows.end()) {
            rows.push_back({band, label->top, oldBottom, delta});
        } else {
            row->oldBottom = std::max(row->oldBottom, oldBottom);
            row->delta = std::max(row->delta, delta);
        }
    }
    // Everything below a grown row moves down by what the row grew; the regions around it grow.
    for (ReportItem& item : items_) {
        const std::string band = bandOf(item);
        double move = 0.0, grow = 0.0;
        for (const Growth& g : rows) {
            if (g.band != band) continue;
            if (item.top >= g.oldBottom - kSlack) {
                move += g.delta;
            } else if (item.kind == ReportItemKind::Region && item.top <= g.top + kSlack &&
                       item.top + item.height >= g.oldBottom - kSlack) {
                grow += g.delta;
            }
        }
        item.top += move;
        item.height += grow;
    }
}

void ReportLayout::growMemoToText(const std::string& name, Canvas& canvas, double ppm) {
    ReportItem* memo = find(name);
    if (memo == nullptr || memo->kind != ReportItemKind::Memo || ppm <= 0.0) return;
    Font font = memo->font;
    font.name = ReportFontFamily(font.name);
    canvas.setFont(font);
    // Wrapped a little narrower than the memo, so that no line wraps once more at the coarser
    // resolution of a preview or a JPEG page.
    const int width = std::max(1, static_cast<int>(std::floor(memo->width * ppm * 0.95)));
    std::vector<std::string> pieces;
    for (const std::string& line : SplitLines(memo->text))
        for (const std::string& piece : Wrap(canvas, line, width)) pieces.push_back(piece);
    const double lineMm = std::max(1, canvas.textExtent("Mg").height) / ppm;
    // Room for a line at any resolution (font sizes round to whole pixels).
    const double rowMm = lineMm * 1.15;
    if (static_cast<double>(pieces.size()) * rowMm <= memo->height) return;

    const double oldBottom = memo->top + memo->height;
    const double newHeight = std::max(memo->height, rowMm * static_cast<double>(pieces.size()));
    const double delta = newHeight - memo->height;
    const std::string band = bandOf(*memo);
    const double memoTop = memo->top;
    constexpr double kSlack = 0.01;
    for (ReportItem& item : items_) {
        if (&item == memo || bandOf(item) != band) continue;
        if (item.top >= oldBottom - kSlack) {
            item.top += delta;
        } else if (item.kind == ReportItemKind::Region && item.top <= memoTop + kSlack &&
                   item.top + item.height >= oldBottom - kSlack) {
            item.height += delta;
        }
    }
    // The first line stays in the memo; each further one becomes a memo of its own.
    ReportItem first = *memo;
    memo->text = pieces.front();
    memo->height = rowMm;
    std::vector<ReportItem> more;
    for (size_t k = 1; k < pieces.size(); ++k) {
        ReportItem line = first;
        line.name = name + "#" + std::to_string(k + 1);
        line.text = pieces[k];
        line.top = first.top + rowMm * static_cast<double>(k);
        line.height = rowMm;
        line.runtime = true;
        more.push_back(std::move(line));
    }
    for (ReportItem& line : more) items_.push_back(std::move(line));
}

std::string ReportFontFamily(const std::string& name) {
    if (name == "Tahoma" || name == "Verdana" || name == "MS Sans Serif") return "DejaVu Sans";
    if (name == "Arial") return "Liberation Sans";
    if (name == "Times New Roman") return "Liberation Serif";
    return name;
}

ReportItem* ReportLayout::find(const std::string& name) {
    for (ReportItem& item : items_)
        if (item.name == name) return &item;
    return nullptr;
}

const ReportItem* ReportLayout::find(const std::string& name) const {
    for (const ReportItem& item : items_)
        if (item.name == name) return &item;
    return nullptr;
}

ReportItem& ReportLayout::add(ReportItem item) {
    items_.push_back(std::move(item));
    return items_.back();
}

ReportItem& ReportLayout::addAtBack(ReportItem item) {
    items_.insert(items_.begin(), std::move(item));
    return items_.front();
}

void ReportLayout::removeRuntimeItems() {
    std::erase_if(items_, [](const ReportItem& item) { return item.runtime; });
}

std::string ReportLayout::bandOf(const ReportItem& item) const {
    // A region's items take its band; regions are not nested more than a few levels.
    std::string place = item.place;
    for (int depth = 0; depth < 8 && !place.empty(); ++depth) {
        const ReportItem* region = find(place);
        if (region == nullptr || region->kind != ReportItemKind::Region) return place;
        place = region->place;
    }
    return place;
}

bool ReportLayout::shown(const ReportItem& item) const {
    if (!item.visible) return false;
    std::string place = item.place;
    for (int depth = 0; depth < 8 && !place.empty(); ++depth) {
        const ReportItem* region = find(place);
        if (region == nullptr || region->kind != ReportItemKind::Region) return true;
        if (!region->visible) return false;
        place = region->place;
    }
    return true;
}

bool ReportLayout::shown_(const ReportItem& item, const std::string& band) const {
    return item.kind != ReportItemKind::Region && shown(item) && bandOf(item) == band;
}

std::vector<std::string> ReportLayout::pageBands() const {
    auto on = [this](const char* name) {
        const ReportItem* item = find(name);
        return item == nullptr || item->visible;
    };
    std::vector<std::string> shown{"ppDetailBand1"};
    if (on("ppSubReport1")) shown.emplace_back("ppSubReport1");
    if (on("ppSubReport1") && on("ppSubReport3")) shown.emplace_back("ppDetailBand5");
    if (on("ppSubReport2") && on("ppPageBreak2")) shown.emplace_back("ppSubReport2");
    // A band whose items reach past the page body goes on over as many pages as it needs.
    std::vector<std::string> bands;
    for (const std::string& band : shown) {
        const auto shifts = pagePlan(band).shifts;
        double bottom = 0.0;
        for (const ReportItem& item : items_)
            if (shown_(item, band)) bottom = std::max(bottom, item.top + ShiftOf(shifts, item.top));
        const int pages = 1 + PageOf(bottom);
        for (int p = 0; p < pages; ++p) bands.push_back(band);
    }
    return bands;
}

void ReportLayout::drawPage(Canvas& canvas, int index, double ppm, const ReportPageContext& context) const {
    const std::vector<std::string> bands = pageBands();
    if (index < 0 || index >= static_cast<int>(bands.size())) return;
    const std::string& pageBand = bands[static_cast<size_t>(index)];
    // The continuation of the band this page shows (0: its first page).
    const int part = static_cast<int>(std::count(bands.begin(), bands.begin() + index, pageBand));
    const PagePlan plan = pagePlan(pageBand);
    // The items of the page: header, the band's part for this page (with the headings of the
    // tables it continues), footer; each with its top on the paper.
    std::vector<std::pair<const ReportItem*, double>> drawn;
    for (const std::string& band : {std::string("header"), pageBand, std::string("footer")}) {
        const bool body = band == pageBand;
        const double top = BandTop(band) - (body ? part * kBodyHeightMm : 0.0);
        for (const ReportItem& item : items_) {
            if (!shown(item) || bandOf(item) != band) continue;
            const double placed = body ? item.top + ShiftOf(plan.shifts, item.top) : item.top;
            if (body && PageOf(placed) != part) continue;
            drawn.emplace_back(&item, top + placed);
        }
        if (!body) continue;
        for (const auto& [page, table] : plan.repeatedHeadings) {
            if (page != part) continue;
            double headTop = 1e300;
            for (const ReportItem& item : items_)
                if (item.group == table && item.heading && shown(item) && bandOf(item) == band)
                    headTop = std::min(headTop, item.top);
            for (const ReportItem& item : items_)
                if (item.group == table && item.heading && shown(item) && bandOf(item) == band)
                    drawn.emplace_back(&item, top + part * kBodyHeightMm + (item.top - headTop));
        }
    }
    for (const auto& [itemAt, paperTop] : drawn) {
        const ReportItem& item = *itemAt;
        const int x = Px(kReportMarginMm + item.left, ppm);
        const int y = Px(paperTop, ppm);
        const int w = Px(item.width, ppm);
        const int h = Px(item.height, ppm);
        Pen pen;
        pen.color = item.penColor;
        pen.width = std::max(1, Px(item.penWidthPt * 25.4 / 72.0, ppm));
        canvas.setPen(pen);
        Font font = item.font;
        font.name = ReportFontFamily(font.name);
        canvas.setFont(font);
        switch (item.kind) {
        case ReportItemKind::Label:
        case ReportItemKind::Variable:
        case ReportItemKind::Memo: {
            if (!item.transparent) {
                Brush fill{item.background, BrushStyle::Solid, {}};
                canvas.setBrush(fill);
                Pen none = pen;
                none.style = PenStyle::Clear;
                canvas.setPen(none);
                canvas.polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
            }
            canvas.setBrush(Brush{kWhite, BrushStyle::Clear, {}});
            if (item.kind == ReportItemKind::Label) {
                DrawLabel(canvas, item, font, item.text, x, y, w, h);
            } else if (item.kind == ReportItemKind::Variable) {
                DrawLabel(canvas, item, font, VariableText(item, context), x, y, w, h);
            } else {
                int line = y;
                for (const std::string& text : SplitLines(item.text)) {
                    for (const std::string& piece : Wrap(canvas, text, w)) {
                        const int lineHeight = std::max(1, canvas.textExtent("Mg").height);
                        if (line + lineHeight > y + h) break;
                        DrawText(canvas, item, piece, x, line, w);
                        line += lineHeight;
                    }
                }
            }
            break;
        }
        case ReportItemKind::Line:
            if (item.width >= item.height) canvas.drawLine({x, y}, {x + w, y});
            else canvas.drawLine({x, y}, {x, y + h});
            break;
        case ReportItemKind::Rectangle: {
            canvas.setBrush(Brush{item.background, item.transparent ? BrushStyle::Clear : BrushStyle::Solid, {}});
            if (!item.pen) {
                Pen none = pen;
                none.style = PenStyle::Clear;
                canvas.setPen(none);
            }
            canvas.polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
            break;
        }
        case ReportItemKind::Picture: {
            if (item.picture.empty() || w <= 0 || h <= 0) break;
            // Fit inside the rectangle with the picture's proportions, centred across.
            const double scale = std::min(static_cast<double>(w) / item.picture.width,
                                          static_cast<double>(h) / item.picture.height);
            const int pw = std::max(1, static_cast<int>(std::lround(item.picture.width * scale)));
            const int ph = std::max(1, static_cast<int>(std::lround(item.picture.height * scale)));
            canvas.drawPicture(item.picture, x + (w - pw) / 2, y, pw, ph);
            break;
        }
        case ReportItemKind::Region:
        case ReportItemKind::SubReport:
        case ReportItemKind::PageBreak:
            break;
        }
    }
}

}  // namespace quarn
