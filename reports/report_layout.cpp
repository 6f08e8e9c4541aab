#include "reports/report_layout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace quarn {

namespace {

int Px(double mm, double pixelsPerMm) { return static_cast<int>(std::lround(mm * pixelsPerMm)); }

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

void DrawText(Canvas& canvas, const ReportItem& item, const std::string& text, int x, int y, int w) {
    if (text.empty()) return;
    int at = x;
    if (item.align != ReportAlign::Left) {
        const int extent = canvas.textExtent(text).width;
        at = item.align == ReportAlign::Right ? x + w - extent : x + (w - extent) / 2;
    }
    canvas.textOut(at, y, text);
}

}  // namespace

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

std::vector<std::string> ReportLayout::pageBands() const {
    auto on = [this](const char* name) {
        const ReportItem* item = find(name);
        return item == nullptr || item->visible;
    };
    std::vector<std::string> bands{"ppDetailBand1"};
    if (on("ppSubReport1")) bands.emplace_back("ppSubReport1");
    if (on("ppSubReport1") && on("ppSubReport3")) bands.emplace_back("ppDetailBand5");
    if (on("ppSubReport2") && on("ppPageBreak2")) bands.emplace_back("ppSubReport2");
    return bands;
}

void ReportLayout::drawPage(Canvas& canvas, int index, double ppm, const ReportPageContext& context) const {
    const std::vector<std::string> bands = pageBands();
    if (index < 0 || index >= static_cast<int>(bands.size())) return;
    const std::string& pageBand = bands[static_cast<size_t>(index)];
    for (const std::string& band : {std::string("header"), pageBand, std::string("footer")}) {
        const double top = BandTop(band);
        for (const ReportItem& item : items_) {
            if (!shown(item) || bandOf(item) != band) continue;
            const int x = Px(kReportMarginMm + item.left, ppm);
            const int y = Px(top + item.top, ppm);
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
                    DrawText(canvas, item, item.text, x, y, w);
                } else if (item.kind == ReportItemKind::Variable) {
                    DrawText(canvas, item, VariableText(item, context), x, y, w);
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
