/*
 * Cleans and checks the wall, backfill and foundation records in place. Each record's check fills
 * optional empty values with 0 and, at the first unusable one, shows a message and returns false.
 * The checks run as a chain, so a rejected record leaves the later ones unread and uncleaned.
 * Cleaning overwrites the empty marker, so an EmptyEntries object must be made before the check;
 * it keeps pointers into the records for writing the marker back.
 */
#include "model/input_validation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/catalogue.h"
#include "model/project.h"
#include "platform/host.h"

namespace quarn {

namespace {

// Absolute tolerance: rounding in a sum of width and offset must not reject a layer that just
// fits. It also decides when two heights or depths count as repeated.
constexpr double kTol = 1e-5;

bool Reject(const std::string& text) {
    HostNotify(text, MessageIcon::None);
    return false;
}

// "Wall layer " + n + " data wrong": the two halves are separate catalogue texts.
bool RejectNumbered(const char* head, int headNumber, int n, const char* tail, int tailNumber) {
    return Reject(TranslateText(head, headNumber) + std::to_string(n) +
                  TranslateText(tail, tailNumber));
}

void EmptyToZero(double& v) {
    if (!IsSet(v)) v = 0.0;
}

// A slope of 90° or more (an empty one included) stands for no slope.
void SteepToLevel(double& slope) {
    if (slope >= 90.0) slope = 0.0;
}

// A dimension a section can be built from: set and positive.
bool Positive(double v) { return IsSet(v) && v > 0.0; }

bool UnitWeightKnown(double v) { return IsSet(v) && v > 0.0; }

bool ValidateWall() {
    WallRecord& w = WallData;
    if (w.batter >= 90.0) w.batter = 0.0;
    if (w.batter < 0.0) return Reject(TranslateText("Wall batter must be greater than or equal to zero", 100));
    EmptyToZero(w.rockfillUnitWeight);
    // Porosity must already be a fraction here: 0.3 stays, while 1.0 or more, the empty marker
    // included, becomes 0. A stored 30 would end as 0, not 0.3.
    if (w.porosity >= 1.0) w.porosity = 0.0;
    if (!Positive(w.baseWidth) || !Positive(w.baseHeight))
        return Reject(TranslateText("Wall base data incomplete", 101));

    const int count = std::clamp(w.GabionLayerCount, 0, MaxGabionLayers);
    for (int n = 1; n <= count; ++n) {
        GabionLayer& g = w.GabionLayers[static_cast<size_t>(n)];
        // Named as the wall setup grid and the layer commands number it: the base block is 1.
        const int shown = n + 1;
        if (!Positive(g.width) || !Positive(g.height))
            return RejectNumbered("Wall layer ", 102, shown, " data incomplete", 103);
        // Must precede the fit test, which adds and compares offsets; the layer below was cleaned
        // one pass earlier.
        EmptyToZero(g.offset);
        bool fits;
        if (n == 1) {
            // Layer 1 may reach past the base by half its own height. On a base 2.0 wide, a layer
            // 1.0 high may end at 2.5: width 1.5 passes with offset 1.0, but not with 1.1.
            fits = g.width + g.offset <= w.baseWidth + g.height / 2.0 + kTol;
        } else {
            const GabionLayer& below = w.GabionLayers[static_cast<size_t>(n - 1)];
            // Higher layers may not start before the layer below, and their overhang is measured
            // from its far edge, width plus offset.
            fits = g.offset + kTol >= below.offset &&
                   g.width + g.offset <= below.width + below.offset + g.height / 2.0 + kTol;
        }
        if (!fits) return RejectNumbered("Wall layer ", 104, shown, " data wrong", 105);
    }
    return true;
}

bool ValidateBackfill() {
    BackfillRecord& b = BackfillData;
    SteepToLevel(b.slope1);
    EmptyToZero(b.length1);
    if (!UnitWeightKnown(b.unitWeight))
        return Reject(TranslateText("Backfill specific weight value wrong or not known", 106));
    EmptyToZero(b.friction);
    EmptyToZero(b.cohesion);

    const int count = std::clamp(b.BackfillLayerCount, 0, MaxBackfillLayers);
    for (int n = 1; n <= count; ++n) {
        SoilLayer& s = b.SoilLayer[static_cast<size_t>(n)];
        // Looks back at earlier layers only, so no pair is tested twice. Heights 1.5 and 1.500004
        // count as repeated.
        for (int k = 1; k < n; ++k)
            if (std::fabs(s.initialHeight - b.SoilLayer[static_cast<size_t>(k)].initialHeight) <= kTol)
                return RejectNumbered("Backf. layer ", 107, n, ": repeated init. height", 108);
        SteepToLevel(s.slope);
        if (!UnitWeightKnown(s.unitWeight))
            return RejectNumbered("Backfill layer ", 109, n, " data wrong or not known", 110);
        EmptyToZero(s.cohesion);
        EmptyToZero(s.friction);
    }
    return true;
}

bool ValidateFoundation() {
    FoundationRecord& f = FoundationData;
    if (!IsSet(f.height) || f.height < 0.0) f.height = 0.0;
    SteepToLevel(f.slope);
    if (!UnitWeightKnown(f.unitWeight))
        return Reject(TranslateText("Foundation specific weight value wrong or not known", 111));
    EmptyToZero(f.cohesion);
    EmptyToZero(f.friction);

    const int count = std::clamp(f.FoundationLayerCount, 0, MaxFoundationLayers);
    for (int n = 1; n <= count; ++n) {
        FoundationLayer& l = f.FoundationLayer[static_cast<size_t>(n)];
        // Unlike the foundation height, a missing depth is rejected, not zeroed; 0 passes. Testing
        // it first keeps empty values out of the repeat test.
        if (!IsSet(l.depth) || l.depth < 0.0)
            return RejectNumbered("Foundation layer ", 112, n, " depth wrong or not known", 113);
        for (int k = 1; k < n; ++k)
            if (std::fabs(l.depth - f.FoundationLayer[static_cast<size_t>(k)].depth) <= kTol)
                return RejectNumbered("Found. layer ", 114, n, ": repeated depth", 115);
        if (!UnitWeightKnown(l.unitWeight))
            return RejectNumbered("Foundation layer ", 116, n, " data wrong or not known", 117);
        EmptyToZero(l.cohesion);
        EmptyToZero(l.friction);
    }
    return true;
}

}  // namespace

bool ValidateInput() { return ValidateWall() && ValidateBackfill() && ValidateFoundation(); }

// Every entry the checks above can turn from empty into 0, whole lists included: a layer
// beyond the count is never cleaned, so putting its empty value back changes nothing.
EmptyEntries::EmptyEntries() {
    auto note = [this](double& v) {
        // Only entries empty at this moment are noted. A slope entered as 95 and levelled to 0
        // stays 0 after PutBack.
        if (!IsSet(v)) empty_.push_back(&v);
    };
    WallRecord& w = WallData;
    for (double* v : {&w.batter, &w.rockfillUnitWeight, &w.porosity}) note(*v);
    for (GabionLayer& g : w.GabionLayers) note(g.offset);
    BackfillRecord& b = BackfillData;
    for (double* v : {&b.slope1, &b.length1, &b.friction, &b.cohesion}) note(*v);
    for (SoilLayer& s : b.SoilLayer)
        for (double* v : {&s.slope, &s.cohesion, &s.friction}) note(*v);
    FoundationRecord& f = FoundationData;
    for (double* v : {&f.height, &f.slope, &f.cohesion, &f.friction}) note(*v);
    for (FoundationLayer& l : f.FoundationLayer)
        for (double* v : {&l.cohesion, &l.friction}) note(*v);
}

// Overwrites whatever the noted places hold now. They are positions in the lists, so it must run
// before a deletion moves layers to other positions.
void EmptyEntries::PutBack() const {
    for (double* v : empty_) *v = EmptyValue;
}

}  // namespace quarn
