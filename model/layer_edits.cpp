/*
 * Applies the wall setup and adds or deletes layers directly in the project records, and checks
 * typed numbers. Layers occupy places 1 to count of fixed arrays: adding raises the count and
 * fills the new place, deleting closes the gap and lowers the count. Places beyond the count are
 * not cleared, so readers must go by the count.
 */
#include "model/layer_edits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace quarn {

thread_local WallSetupRecord WallSetupEdit;
thread_local int SelectedLayer = -1;
thread_local bool SeismicActive = false;
thread_local bool ZmtWallSetupPending = false;

double PorosityFraction(double typed) {
    // The dialog shows percent; a value typed as a fraction (below 1) is kept as it is.
    if (IsSet(typed) && typed >= 1.0) return typed / 100.0;
    return typed;
}

void ApplyWallSetup(const WallSetupRecord& edit, int meshChoiceItem) {
    WallRecord& w = WallData;
    w.batter = edit.batter;
    w.rockfillUnitWeight = edit.rockfillUnitWeight;
    w.altCohesion = edit.spareStrength;
    w.porosity = PorosityFraction(edit.porosity);
    w.baseWidth = edit.baseWidth;
    w.baseHeight = edit.baseHeight;
    w.backfillGeotextile = edit.geotextile1;
    w.baseGeotextile = edit.geotextile2;
    w.backfillGeoReduction = edit.reduction1;
    w.baseGeoReduction = edit.reduction2;
    w.plasticCoated = false;
    if (meshChoiceItem >= 0 && meshChoiceItem < MeshChoices.count)
        w.meshIndex = MeshChoices.index[static_cast<size_t>(meshChoiceItem)];
    // Looked up after the index is settled, and also when no item was chosen, so strength and
    // index agree.
    w.meshStrength = (w.meshIndex >= 1 && w.meshIndex <= MeshCount)
                         ? MeshTable[static_cast<size_t>(w.meshIndex)].strength
                         : EmptyValue;
    const int count = std::clamp(edit.layerCount, 0, MaxGabionLayers);
    w.GabionLayerCount = count;
    for (int n = 1; n <= count; ++n)
        w.GabionLayers[static_cast<size_t>(n)] = edit.layers[static_cast<size_t>(n)];
    // An incomplete last grid row is dropped; without layer rows there is nothing to drop.
    if (count >= 1) {
        // Only the last row is examined, and once: if rows 2 and 3 of 3 are incomplete, the count
        // becomes 2 and row 2 stays for ValidateWall to judge.
        const GabionLayer& top = w.GabionLayers[static_cast<size_t>(count)];
        if (!IsSet(top.width) || !IsSet(top.height) || !IsSet(top.offset))
            w.GabionLayerCount = count - 1;
    }
}

namespace {

std::string_view Trimmed(std::string_view text) {
    // The cast is needed because isspace is undefined for negative char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

LayerNumberCheck CheckLayerNumber(std::string_view text, int highest, int& number) {
    text = Trimmed(text);
    // from_chars accepts a minus sign but no plus, so a leading plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return LayerNumberCheck::NotInteger;
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the range error: from_chars consumes all the digits even on overflow, so a
    // 30-digit number reaches the next test, while 3.5 or 12a stops early and is no integer.
    if (end != text.data() + text.size()) return LayerNumberCheck::NotInteger;
    // A whole number too long for the type is still a whole number, and out of range.
    if (ec == std::errc::result_out_of_range) return LayerNumberCheck::OutOfRange;
    if (ec != std::errc()) return LayerNumberCheck::NotInteger;
    if (value < 1 || value > highest) return LayerNumberCheck::OutOfRange;
    number = static_cast<int>(value);
    return LayerNumberCheck::Valid;
}

bool ParseOptionalNumber(std::string_view text, double& value) {
    return ReadTypedNumber(text, value);
}

bool ParseRequiredNumber(std::string_view text, double& value) {
    // Blank text is refused here because the optional form accepts it as an empty value.
    if (Trimmed(text).empty()) return false;
    return ParseOptionalNumber(text, value);
}

bool AddGabionLayer(const GabionLayer& layer) {
    WallRecord& w = WallData;
    // Accepting only 0 to MaxGabionLayers - 1 keeps the new place inside the array, even if the
    // stored count is wrong.
    if (w.GabionLayerCount < 0 || w.GabionLayerCount >= MaxGabionLayers) return false;
    w.GabionLayerCount += 1;
    w.GabionLayers[static_cast<size_t>(w.GabionLayerCount)] = layer;
    return true;
}

void DeleteWallQuad(int i) {
    WallRecord& w = WallData;
    const int count = std::clamp(w.GabionLayerCount, 0, MaxGabionLayers);
    if (i < 0 || i > count) return;
    if (i == 0) {
        // Returns before the count is lowered, which would make it -1.
        if (count == 0) {
            w.baseWidth = EmptyValue;
            w.baseHeight = EmptyValue;
            return;
        }
        // Layer 1 gives its size to the base block, while its offset is dropped. Setting i to 1
        // then lets the shift below remove it from the list.
        w.baseWidth = w.GabionLayers[1].width;
        w.baseHeight = w.GabionLayers[1].height;
        i = 1;
    }
    // Stops at count - 1, as each step reads the next place. Deleting the top layer moves nothing
    // and only lowers the count.
    for (int n = i; n < count; ++n)
        w.GabionLayers[static_cast<size_t>(n)] = w.GabionLayers[static_cast<size_t>(n + 1)];
    w.GabionLayerCount = count - 1;
}

bool AddBackfillLayer(const SoilLayer& layer) {
    BackfillRecord& b = BackfillData;
    if (b.BackfillLayerCount < 0 || b.BackfillLayerCount >= MaxBackfillLayers) return false;
    b.BackfillLayerCount += 1;
    b.SoilLayer[static_cast<size_t>(b.BackfillLayerCount)] = layer;
    return true;
}

void DeleteBackfillLayerAt(int n) {
    BackfillRecord& b = BackfillData;
    const int count = std::clamp(b.BackfillLayerCount, 0, MaxBackfillLayers);
    if (n < 1 || n > count) return;
    for (int k = n; k < count; ++k)
        b.SoilLayer[static_cast<size_t>(k)] = b.SoilLayer[static_cast<size_t>(k + 1)];
    b.BackfillLayerCount = count - 1;
}

bool AddFoundationLayer(const FoundationLayer& layer) {
    FoundationRecord& f = FoundationData;
    if (f.FoundationLayerCount < 0 || f.FoundationLayerCount >= MaxFoundationLayers) return false;
    f.FoundationLayerCount += 1;
    f.FoundationLayer[static_cast<size_t>(f.FoundationLayerCount)] = layer;
    return true;
}

void DeleteFoundationLayerAt(int n) {
    FoundationRecord& f = FoundationData;
    const int count = std::clamp(f.FoundationLayerCount, 0, MaxFoundationLayers);
    if (n < 1 || n > count) return;
    // Copying upward from n reads each layer before it is overwritten. Deleting 2 of 4 moves 3 to
    // 2 and 4 to 3; place 4 keeps its old copy until the next addition.
    for (int k = n; k < count; ++k)
        f.FoundationLayer[static_cast<size_t>(k)] = f.FoundationLayer[static_cast<size_t>(k + 1)];
    f.FoundationLayerCount = count - 1;
}

}  // namespace quarn
