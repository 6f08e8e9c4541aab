#include "reports/report_layout.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace quarn {

namespace {

int Px(double mm, double pixelsPerMm) { return static_cast<int>(std::lround(mm * pixelsPerMm)); }

/// The height a page body (between header and footer) offers a band, mm.
constexpr double kBodyHeightMm = kReportPageHeightMm - 2.0 * kReportMarginMm - kReportHeaderHeightMm - kReportFooterHeightMm;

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

std::vector<std::pair<double, double>> ReportLayout::pageShifts(const std::string& band) const {
    // The rows of the band: each top with the tallest item starting there.
    std::vector<std::pair<double, double>> rows;
    for (const ReportItem& item : items_) {
        if (!shown_(item, band)) continue;
        rows.emplace_back(item.top, std::max(0.0, item.height));
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::pair<double, double>> shifts;
    double shift = 0.0;
    constexpr double kSlack = 1e-6;
    for (size_t i = 0; i < rows.size();) {
        const double top = rows[i].first;
        double height = 0.0;
        for (; i < rows.size() && rows[i].first == top; ++i) height = std::max(height, rows[i].second);
        const double at = top + shift;
        const double page = std::floor(at / kBodyHeightMm);
        const double foot = (page + 1.0) * kBodyHeightMm;
        // A row that would cross the foot starts the next page (one taller than a page cannot
        // be helped, and one already at a page's top stays).
        if (height <= kBodyHeightMm && at + height > foot + kSlack && at > page * kBodyHeightMm + kSlack)
            shift += foot - at;
        shifts.emplace_back(top, shift);
    }
    return shifts;
}

double ReportLayout::placedTop(const ReportItem& item) const {
    const std::string band = bandOf(item);
    return item.top + ShiftOf(pageShifts(band), item.top);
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
        const auto shifts = pageShifts(band);
        double bottom = 0.0;
        for (const ReportItem& item : items_)
            if (shown_(item, band)) bottom = std::max(bottom, item.top + ShiftOf(shifts, item.top));
        const int pages = 1 + static_cast<int>(std::floor(bottom / kBodyHeightMm));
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
    const auto shifts = pageShifts(pageBand);
    for (const std::string& band : {std::string("header"), pageBand, std::string("footer")}) {
        const bool body = band == pageBand;
        const double top = BandTop(band) - (body ? part * kBodyHeightMm : 0.0);
        for (const ReportItem& item : items_) {
            if (!shown(item) || bandOf(item) != band) continue;
            const double placed = body ? item.top + ShiftOf(shifts, item.top) : item.top;
            if (body && static_cast<int>(std::floor(placed / kBodyHeightMm)) != part) continue;
            const int x = Px(kReportMarginMm + item.left, ppm);
            const int y = Px(top + placed, ppm);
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
}

}  // namespace quarn
