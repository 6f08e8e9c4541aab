// The pictures of the information boxes of the backfill, water, foundation, loads and seismic
// dialogs: one small section through a gabion wall per field, with the quantity the field
// holds drawn in red and named by the mark the dialog shows beside the field.
#pragma once

#include <QPixmap>

namespace quarn {

enum class FieldPicture {
    BackfillSlope1,     // β1: slope of the 1st stretch of the backfill surface
    BackfillLength1,    // D: length of that stretch
    BackfillSlope2,     // β2: slope of the 2nd stretch
    SoilLayerHeight,    // h: where a backfill layer's top meets the back of the wall
    SoilLayerSlope,     // β: slope of that layer's top
    FoundationDepth,    // depth of a foundation layer's top below the base
    WaterHeight,        // h: phreatic surface at the back of the wall
    WaterSlope1,        // β1
    WaterLength1,       // D1
    WaterSlope2,        // β2
    WaterLength2,       // D2
    GroundHeight,       // h: ground in front of the wall above the base
    GroundLength,       // D: its horizontal extent in front of the toe
    GroundSlope,        // β1: slope of the ground beyond it
    FrontWaterHeight,   // water table in front of the wall above the base
    BackfillLoad1,      // uniform load on the 1st backfill stretch
    BackfillLoad2,      // uniform load on the 2nd stretch
    BackfillLineLoads,  // line loads and their offsets
    WallUniformLoad,    // uniform load on the wall top
    WallLineLoad,       // line load on the wall top and its offset
    SeismicHorizontal,  // kh
    SeismicVertical,    // kv
};

/// Draws the picture of one field (about 340 × 210 pixels, white background).
QPixmap DrawFieldPicture(FieldPicture picture);

}  // namespace quarn
