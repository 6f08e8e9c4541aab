/*
 * Computes sizes, positions and texts for the serviceability check from plain values, without
 * touching a widget. For the wall picture, ComputePictureScales gives the left edge and the pixels
 * per centimetre, LayOutRows turns these and the row sizes into one RowLayout per drawn row, and
 * WallPanelHeight adds those rows up. The text functions pass number texts through ReadNumber, so
 * unreadable input leads to a fallback instead of an exception. Only CurrentRowMarks reads the
 * global project state; the layout works on the copy it returns.
 */
#include "products/serviceability_layout.h"

#include <algorithm>
#include <cmath>

#include "model/catalogue.h"
#include "model/numtext.h"
#include "model/run_all.h"

namespace quarn {

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Px(double v) { return static_cast<int>(RoundHalfEven(v)); }

// The wall may have more rows than the flag arrays have entries; a row outside 1 to 20 reads as
// unmarked instead of indexing past the end.
bool RowFlag(const std::array<bool, 21>& flags, int row) {
    return row >= 1 && row <= 20 && flags[static_cast<size_t>(row)];
}

std::string LengthCaption(int centimetres, double lengthFactor, const std::string& unit) {
    return FixedDecimals(centimetres / 100.0 * lengthFactor, 2) + " " + unit;
}

/// The text of a field read as a number; false when it is none.
bool ReadNumber(const std::string& text, double& value) {
    try {
        value = StrToReal(text);
    } catch (const NumberFormatError&) {
        return false;
    }
    // A text can parse and still give an unset or infinite value; both count as no number.
    return IsSet(value) && std::isfinite(value);
}

}  // namespace

// A main window 1000 high gives 860; one 700 high would give 620 and is raised to 700.
int ZmtClientHeight(int mainClientHeight) {
    const int h = Px(0.8 * mainClientHeight) + 60;
    return h < kZmtMinClientHeight ? kZmtMinClientHeight : h;
}

ZmtClientSize FitZmtClientSize(int mainClientHeight, int roomWidth, int roomHeight) {
    // The outer max wins over the room, so a room narrower than the minimum still gets the
    // minimum. With a main height of 1000, a room of 1280 by 720 gives exactly 1280 by 720.
    const int width = std::max(kZmtMinClientWidth, std::min(kZmtClientWidth, roomWidth));
    const int height = std::max(kZmtMinClientHeight, std::min(ZmtClientHeight(mainClientHeight), roomHeight));
    return {width, height};
}

ZmtButtonLefts LayoutZmtButtonLefts(int windowWidth) {
    return {windowWidth - 395, windowWidth - 260};
}

int CentimetresFromText(const std::string& text, double lengthFactor, int previous) {
    double value = 0.0;
    // A zero factor is refused before the division. A NaN factor passes this test but makes cm
    // NaN, which the next check catches.
    if (!ReadNumber(text, value) || !(lengthFactor != 0.0)) return previous;
    const double cm = value / lengthFactor * 100.0;
    // The limit keeps the value inside the range of a 32-bit int, since converting a larger double
    // would be undefined.
    if (!std::isfinite(cm) || std::fabs(cm) > 2.0e9) return previous;
    return Px(cm);
}

PictureScales ComputePictureScales(int pageClientWidth, int ulsColumnWidth, int tabHeight,
                                   const LayerSizeTable& sizes, int rows, bool narrowed) {
    rows = std::clamp(rows, 0, MaxLayerRows);
    PictureScales s;
    const double available = pageClientWidth - ulsColumnWidth;
    // With a page of 1329 and a column of 485, 844 pixels are free and the picture starts at 422 -
    // 220 = 202.
    s.x0 = available / 2.0 - 220.0;
    if (narrowed) s.x0 = std::max(s.x0, static_cast<double>(kWallLeastLeft));
    double heights = 0.0;
    int widest = 0;
    int reach = 0;  // the furthest right end of a row (offset + width)
    for (int r = 1; r <= rows; ++r) {
        const RowSizeCm& row = sizes[static_cast<size_t>(r)];
        // The gap is counted for the last row too, so four rows of 100 cm add up to 420.
        heights += row.height + kWallRowGap;
        if (r == 1 || row.width > widest) widest = row.width;
        reach = std::max(reach, row.offset + row.width);
    }
    // A tab height of 698 leaves 500 pixels, so the 420 above give a vertical scale of about 1.19.
    // The test keeps a wall without rows from dividing by zero.
    if (heights != 0.0) s.vertical = Px(tabHeight - 2.0 * kWallTopMargin) / heights;
    // Without any width (nothing set yet, or a run whose input was refused) only the vertical
    // scale means something: dividing by the width would give an infinite or undefined scale.
    if (widest > 0) s.horizontal = Px(pageClientWidth - (1.6 * s.x0 + ulsColumnWidth)) / static_cast<double>(widest);
    // On a narrowed page the rows give way, not the results beside them.
    if (narrowed && widest > 0 && reach > 0)
        s.horizontal = std::min(s.horizontal, std::max(0.0, available - kWallResultRoom - s.x0) / reach);
    // Height decides unless the width asks for a strictly smaller scale. In the running example a
    // widest row of 400 cm gives 521 / 400, about 1.30, so 1.19 stays.
    s.scale = s.vertical;
    if (widest > 0 && s.horizontal < s.vertical) s.scale = s.horizontal;
    if (!std::isfinite(s.scale)) s.scale = 0.0;
    return s;
}

RowMarks CurrentRowMarks() {
    RowMarks m;
    m.strongFace = StrongFaceSetup.flags;
    m.diaphragm = DiaphragmFlags.flags;
    m.strongFaceOverride = StrongFaceOverride;
    m.diaphragmOverride = DiaphragmOverride;
    return m;
}

std::string HeightCaption(int centimetres, double lengthFactor, const std::string& unit) {
    std::string text = LengthCaption(centimetres, lengthFactor, unit);
    // A layer of 0.91 m reads 2.99 ft; the gabion is sold as a 3 ft unit.
    if (text == "2.99 ft") text = "3.0 ft";
    return text;
}

std::string WidthCaption(int centimetres, double lengthFactor, const std::string& unit) {
    return LengthCaption(centimetres, lengthFactor, unit);
}

std::vector<RowLayout> LayOutRows(const LayerSizeTable& sizes, int rows, double s, double x0,
                                  const RowMarks& marks, double lengthFactor,
                                  const std::string& lengthUnit) {
    rows = std::clamp(rows, 0, MaxLayerRows);
    std::vector<RowLayout> out;
    int top = kWallTopMargin;
    for (int k = 1; k <= std::min(kWallShownRows, rows); ++k) {
        RowLayout l;
        l.position = k;
        // Rows are numbered from the base but drawn from the top: with 4 rows, position 1 is row
        // 4. With 26 rows the 20 positions show rows 26 to 7, and the lowest six are left out.
        l.row = rows - k + 1;
        const RowSizeCm& size = sizes[static_cast<size_t>(l.row)];
        const int w = size.width, h = size.height, o = size.offset;

        // Each top builds on the rounded rectangle above, so the gap between rows is exactly
        // kWallRowGap whatever the scale.
        if (k > 1) top = out.back().rectangle.top + out.back().rectangle.height + kWallRowGap;
        l.rectangle = {Px(x0) + Px(o * s), top, Px(w * s), Px(h * s)};
        const PixelRect& r = l.rectangle;
        l.outline = {r.left - 1, r.top - 1, r.width + 2, r.height + 2};

        // A half-height gabion gets no diaphragm.
        l.diaphragm = (RowFlag(marks.diaphragm, l.row) || marks.diaphragmOverride) && h != 50;
        // Two pixels above the middle, measured inside the rectangle.
        l.diaphragmTop = Px(r.height / 2.0 - 2.0);

        l.strongFace = RowFlag(marks.strongFace, l.row) || marks.strongFaceOverride;
        const int markWidth = Px(5 * s);
        // The mark is 5 cm wide at the current scale and ends where the outline begins, so the two
        // don't overlap.
        l.strongMark = {l.outline.left - markWidth, r.top - 1, markWidth, Px(h * s) + 2};

        l.pictureHeight = r.height;
        // A gabion above 50 cm gets a square picture, a lower one a picture twice as wide as high.
        l.pictureWidth = h > 50 ? r.height : 2 * r.height;

        // Ten pixels above the row's middle, which centres a label 20 pixels high.
        l.resultTop = Px(r.top + r.height / 2.0 - 10.0);
        l.resultLeft = r.left + r.width + 30;
        l.heightLeft = r.left - 60;
        l.heightCaption = HeightCaption(h, lengthFactor, lengthUnit);

        l.line = {0, r.height - 17, r.width, 0};
        l.widthCaption = WidthCaption(w, lengthFactor, lengthUnit);
        out.push_back(std::move(l));
    }
    return out;
}

int WallPanelHeight(const std::vector<RowLayout>& rows, int currentHeight, int pageHeight) {
    int total = kWallTopMargin;
    for (size_t i = 0; i < rows.size(); ++i) {
        total += rows[i].rectangle.height;
        if (i > 0) total += kWallRowGap;
    }
    // Three rows of 119 pixels need 99 + 357 + 10 + 15 = 481. A need equal to the current height
    // counts as not fitting and is returned itself.
    return total + 15 < currentHeight ? pageHeight : total + 15;
}

std::array<std::string, 4> LegendMarks(bool factorsOfSafety) {
    // The program writes every number with a decimal point, these limits too.
    if (factorsOfSafety) return {"1.4", "1.2", "1.0", "0"};
    // The working rates of the same limits, one decimal in the shortest form.
    auto rate = [](double limit) { return GeneralText(RoundHalfAway(10.0 / limit) / 10.0); };
    // 10 / 1.4 is 7.14, rounded to 7 and shown as 0.7; 1.2 gives 0.8 in the same way.
    return {rate(1.4), rate(1.2), rate(1.0), "0"};
}

std::string ResultHead(bool factorsOfSafety) { return factorsOfSafety ? TranslateText("FoS", 5260) : "μ"; }

std::string ZmtValueHeading(bool factorsOfSafety) { return "ZMT " + ResultHead(factorsOfSafety); }

std::string PressureUnitSuffix(const std::string& pressureUnit, const std::string& current) {
    for (const char* unit : {"kPa", "tf/m²", "Psf"})
        if (pressureUnit == unit) return "[" + pressureUnit + "]";
    return current;
}

std::string PressureCellText(double pressure) {
    // NaN fails the first comparison, so it also reads "N.A".
    return pressure >= 0.0 && IsSet(pressure) ? RealToStr(pressure) : "N.A";
}

std::string InvertedResultText(const std::string& text) {
    double x = 0.0;
    // Zero is refused before the division and reads as a dash.
    if (!ReadNumber(text, x) || x == 0.0) return "-";
    return GeneralText(RoundedToCents(1.0 / x));
}

std::array<std::string, UlsResultCount> ExternalResultTexts(const ExternalResultInput& in) {
    const bool fos = in.selection.factorsOfSafety;
    auto shown = [&](UlsResult r) {
        const std::string& text = in.texts[static_cast<size_t>(r)];
        return fos ? text : InvertedResultText(text);
    };
    std::array<std::string, UlsResultCount> out;
    auto at = [&](UlsResult r) -> std::string& { return out[static_cast<size_t>(r)]; };

    const bool thrust = in.thrust > 0.0;
    at(UlsResult::Sliding) = thrust ? shown(UlsResult::Sliding) : "N.A.";
    at(UlsResult::Overturning) = thrust ? shown(UlsResult::Overturning) : "N.A.";
    for (UlsResult r : {UlsResult::BaseStressLeft, UlsResult::BaseStressRight}) {
        double v = 0.0;
        // Needed for factors of safety, where the text would be copied as a zero; the inverted
        // form already gives a dash.
        const bool zero = ReadNumber(in.texts[static_cast<size_t>(r)], v) && v == 0.0;
        at(r) = zero ? "-" : shown(r);
    }
    at(UlsResult::Overall) = shown(UlsResult::Overall);

    // A field the last run left as cleared holds a placeholder that would read as a safe
    // result: no result is shown for it.
    for (int i = 0; i < UlsResultCount; ++i)
        if (!in.written[static_cast<size_t>(i)]) out[static_cast<size_t>(i)] = "N.A.";

    // The selection is applied last so that it overrides everything above: an unselected check
    // reads "-" even when its field was not written or there is no thrust.
    if (!in.selection.overallStability) at(UlsResult::Overall) = "-";
    if (!in.selection.sliding) at(UlsResult::Sliding) = "-";
    if (!in.selection.overturning) at(UlsResult::Overturning) = "-";
    if (!in.selection.foundationStress) {
        at(UlsResult::BaseStressLeft) = "-";
        at(UlsResult::BaseStressRight) = "-";
    }
    return out;
}

}  // namespace quarn
