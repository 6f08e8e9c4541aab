/*
 * Converts between dialog texts and model values; the functions keep no state and work only on
 * their arguments. Empty text reads successfully as EmptyValue, so the functions test for
 * emptiness separately wherever it must not act as a number. Line loads take two steps: the grid
 * rows are compacted while their source rows are noted, then those notes reorder the load classes
 * to match. The ground limit likewise is computed first and then applied to the typed height.
 */
#include "model/entry_rules.h"

#include <algorithm>
#include <cmath>

#include "model/numtext.h"

namespace quarn {

namespace {

/// Text to a number the model can hold; false for text that is not one or is out of range
/// (empty text is EmptyValue).
bool ReadNumber(const std::string& text, double& value) { return ReadTypedNumber(text, value); }

/// "0.00", the text the dialogs put into fields that must not stay empty.
std::string ZeroText() { return RealToStr(0.0); }

}  // namespace

bool SecondSlopeEnabled(const std::string& firstLengthText) { return !firstLengthText.empty(); }

bool NoPhreaticSurface(double firstField) { return firstField >= 1.0 && firstField < 2.0; }

PhreaticTexts PhreaticShownTexts(const WaterRecord& water) {
    PhreaticTexts texts{RealToStr(water.initialHeight), RealToStr(water.slope1),
                        RealToStr(water.length1), RealToStr(water.slope2),
                        RealToStr(water.length2)};
    for (size_t i = 0; i < 3; ++i)
        if (texts[i].empty()) texts[i] = ZeroText();
    return texts;
}

void ApplyNoPhreaticBox(bool checked, PhreaticTexts& texts) {
    for (std::string& t : texts) {
        if (checked) t.clear();
        else if (t.empty()) t = ZeroText();
    }
    // Must follow the loop, which has just cleared this slope with the other texts.
    if (checked) texts[1] = ZeroText();
}

double FoundationHeightLimit(const WallRecord& wall) {
    if (!IsSet(wall.baseHeight)) return EmptyValue;
    double height = wall.baseHeight;
    // Keeps the index inside GabionLayers even when the record holds a count out of range.
    const int count = std::clamp(wall.GabionLayerCount, 0, MaxGabionLayers);
    for (int n = 1; n <= count; ++n) {
        const double h = wall.GabionLayers[static_cast<size_t>(n)].height;
        if (!IsSet(h)) return EmptyValue;
        height += h;
    }
    const double batter = IsSet(wall.batter) ? wall.batter : 0.0;
    // With batter 6, base height 0.5 and two layers of 1.0, this gives 0.9945 · 2.5 − 0.05 ≈
    // 2.436.
    const double limit = std::cos(batter * M_PI / 180.0) * height - 0.05;
    return std::isfinite(limit) ? limit : EmptyValue;
}

double ClampFoundationHeight(double value, double limit) {
    // EmptyValue is larger than real entries, so without this test std::min would turn an empty
    // field into the limit.
    if (!IsSet(value) || !IsSet(limit)) return value;
    return std::min(value, limit);
}

bool CoatingAdviceDue(const std::string& waterHeightText, const std::string& initialHeightText,
                      const std::string& coating) {
    // Without this, an empty water height would read as EmptyValue and pass the comparison with
    // the ground.
    if (waterHeightText.empty() || initialHeightText.empty()) return false;
    double water = 0.0;
    double ground = 0.0;
    if (!ReadNumber(waterHeightText, water) || !ReadNumber(initialHeightText, ground)) return false;
    return water >= ground && coating != "KOVRELA" && coating != "PVC";
}

LineLoadRows ReadLineLoadRows(const std::array<LineLoadRow, MaxLineLoads>& rows) {
    LineLoadRows out;
    for (int r = 1; r <= MaxLineLoads; ++r) {
        const LineLoadRow& row = rows[static_cast<size_t>(r - 1)];
        // The filled cell of a half-empty row is not read, so bad text there goes unreported.
        if (row.value.empty() || row.offset.empty()) continue;
        LineLoad load;
        if (!ReadNumber(row.value, load.value)) {
            out.badRow = r;
            out.badColumn = 1;
            return out;
        }
        if (!ReadNumber(row.offset, load.distance)) {
            out.badRow = r;
            out.badColumn = 2;
            return out;
        }
        // Counting first makes the entries start at 1: rows 1 and 3 filled give count 2 and
        // fromRow 1, 3.
        ++out.count;
        out.loads[static_cast<size_t>(out.count)] = load;
        out.fromRow[static_cast<size_t>(out.count)] = r;
    }
    return out;
}

std::array<int, MaxLineLoads> CompactedLineLoadClasses(const LineLoadRows& read,
                                                       const std::array<int, MaxLineLoads>& classes) {
    std::array<int, MaxLineLoads> out{};
    std::array<bool, MaxLineLoads + 1> used{};
    size_t next = 0;
    for (int n = 1; n <= read.count; ++n) {
        const int row = read.fromRow[static_cast<size_t>(n)];
        used[static_cast<size_t>(row)] = true;
        out[next++] = classes[static_cast<size_t>(row - 1)];
    }
    // Appending the unused rows keeps every class exactly once: classes 5, 6, 7 with rows 1 and 3
    // read become 5, 7, 6.
    for (int row = 1; row <= MaxLineLoads; ++row)
        if (!used[static_cast<size_t>(row)]) out[next++] = classes[static_cast<size_t>(row - 1)];
    return out;
}

std::string WallLineOffsetText(const std::string& lineLoadText, const std::string& offsetText) {
    if (!offsetText.empty()) return offsetText;
    double load = 0.0;
    if (!ReadNumber(lineLoadText, load)) return offsetText;
    return load > 0.0 ? ZeroText() : offsetText;
}

double SeismicCoefficient(const std::string& text) {
    if (text.empty()) return 0.0;
    double v = 0.0;
    // Unreadable text also gives 0, so the result cannot tell it from a typed zero.
    return ReadNumber(text, v) ? v : 0.0;
}

std::string SeismicCoefficientText(double value) { return RealToStr(IsSet(value) ? value : 0.0); }

}  // namespace quarn
