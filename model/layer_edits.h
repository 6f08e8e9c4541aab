// The model side of the input commands: the wall setup record and how it is applied, the
// layer moves of the wall, backfill and foundation lists, and the check of a layer number the
// person typed. Plain functions over the project records; the dialogs convert their texts
// first and call these only with values that are all numbers, so a refused input never leaves
// a half-written layer behind.
#pragma once

#include <array>
#include <string_view>

#include "model/project.h"

namespace quarn {

/// What the wall setup dialog's OK writes and the wall set-up command applies.
struct WallSetupRecord {
    double rockfillUnitWeight = EmptyValue;
    double batter = EmptyValue;       // deg
    double porosity = EmptyValue;     // as typed: 30 or 0.3
    double baseWidth = EmptyValue;
    double baseHeight = EmptyValue;
    double spareStrength = EmptyValue;
    double reduction1 = EmptyValue;   // % friction reduction of the backfill geotextile
    double reduction2 = EmptyValue;   // % friction reduction of the base geotextile
    bool geotextile1 = false;         // in the backfill
    bool geotextile2 = false;         // under the base
    bool plasticCoated = false;       // never set by the dialog
    int layerCount = 0;
    std::array<GabionLayer, MaxGabionLayers + 1> layers{};  // [1..25]
};

extern thread_local WallSetupRecord WallSetupEdit;

/// The wall quad the section editor has selected: 0 the base block, n gabion layer n, -1 none.
extern thread_local int SelectedLayer;
/// Set by the seismic dialog's OK: a seismic coefficient is positive.
extern thread_local bool SeismicActive;
/// Set while the wall setup dialog is open from the serviceability view; its Cancel clears it.
extern thread_local bool ZmtWallSetupPending;

/// The porosity as a fraction: a set value of 1 or more is taken as percent; values below 1
/// and the empty marker stay as they are.
double PorosityFraction(double typed);

/// Writes the record into WallData: general values, porosity as a fraction, the geotextiles,
/// the layers (at most 25), plastic-coated mesh off. meshChoiceItem is the chosen item of the
/// dialog's mesh list (-1: none, the mesh index is kept). The mesh strength is read from the
/// mesh table only for an index 1..21, otherwise it becomes empty. A last layer with an empty
/// width, height or offset is dropped; with no layers nothing is dropped.
void ApplyWallSetup(const WallSetupRecord& edit, int meshChoiceItem);

/// Outcome of checking a typed layer number.
enum class LayerNumberCheck { Valid, NotInteger, OutOfRange };

/// A whole number (blanks around it and a sign allowed) between 1 and highest.
LayerNumberCheck CheckLayerNumber(std::string_view text, int highest, int& number);

/// Strict number text: empty text, malformed text and values out of range fail (the layer
/// dimension fields).
bool ParseRequiredNumber(std::string_view text, double& value);
/// Lenient number text: empty text gives EmptyValue; malformed text and values out of range
/// ("1e308": ReadTypedNumber) fail.
bool ParseOptionalNumber(std::string_view text, double& value);

/// Appends a gabion layer on top; false (nothing changed) at 25 layers.
bool AddGabionLayer(const GabionLayer& layer);
/// Deletes wall quad i: 0 the base block (layer 1 becomes the base block; without layers the
/// base size becomes empty), n gabion layer n. Out of range: nothing.
void DeleteWallQuad(int i);

/// Appends a soil layer below the others; false (nothing changed) at 5 layers.
bool AddBackfillLayer(const SoilLayer& layer);
/// Deletes backfill layer n (1..count); those above move down one place.
void DeleteBackfillLayerAt(int n);

/// Appends a foundation layer; false (nothing changed) at 4 layers.
bool AddFoundationLayer(const FoundationLayer& layer);
/// Deletes foundation layer n (1..count); those above move down one place.
void DeleteFoundationLayerAt(int n);

}  // namespace quarn
