// The section editor's plain rules: its selection state, the mapping between world points and
// the pixels of the last screen drawing, the objects near a clicked pixel, where the grips of a
// selected object go, the one-line dimension texts, and the model change of inserting a wall
// layer. No widgets here: the desktop editor (ui/section_view/section_editor.h) applies these.
#pragma once

#include <string>
#include <vector>

#include "model/project.h"
#include "model/section_geometry.h"
#include "platform/canvas.h"

namespace quarn {

/// What the editor has selected besides the wall quad, and the state of a press or drag. The
/// selected wall quad is the model's SelectedLayer (model/layer_edits.h), which the wall layer
/// commands read; the view's Dragging flag lives in SectionViewState.
struct SectionSelectionRecord {
    int SelectedBackfillObject = -1;    ///< 0 top surface, n soil layer n; -1 none
    int SelectedFoundationObject = -1;  ///< 0 foundation surface, n layer n; -1 none
    int SelectedWaterObject = -1;       ///< 0 water table level, 1 or 2 phreatic stretch; -1 none
    int SelectedLoad = -1;              ///< load block k of LoadScreenQuads; -1 none
    bool DoubleClickPending = false;    ///< the next mouse release opens a dialog
    PixelPoint DragStart;  ///< image pixels for a layer drag, screen pixels for a grip drag
    PixelPoint DragPoint;  ///< latest point of a layer drag
    PixelPoint PanCursor;  ///< screen cursor at the previous panning event
};

extern SectionSelectionRecord SectionSelection;
/// True from a press on the section or a grip until its release (soil and water grip drags
/// clear it at every move); the selection functions then move a placed bottom grip vertically
/// instead of placing it anew.
extern bool SectionMouseDown;

/// All five selection indices (SelectedLayer included) to -1.
void ClearSectionSelection();
/// The state of a new project: no selection, no pending double click, no press, points 0.
void ResetSectionSelection();

/// World point to pixel of the view window (halves to even).
PixelPoint WorldToScreen(const Point& p, const ViewWindowRecord& view);
/// Pixel of the view window to world point.
Point ScreenToWorld(int px, int py, const ViewWindowRecord& view);
/// 5 pixels in world units.
double HitTolerance(const ViewWindowRecord& view);

/// A segment hit by a click and the object number it selects.
struct SegmentHit {
    const Segment* segment = nullptr;
    int object = 0;
};

/// The objects of the soil and water groups within 5 pixels of a pixel, each group in the
/// order its selection function is called (so the last one stays selected).
struct SectionHits {
    std::vector<SegmentHit> backfill;  ///< (second surface segment, 0) or (layer line n, n)
    std::vector<int> foundation;       ///< 0 the surface, n layer n
    std::vector<int> water;            ///< 0 the level, 1..3 phreatic segments
};
SectionHits FindSoilAndWaterHits(int px, int py, const ViewWindowRecord& view);

/// The cursor a grip shows.
enum class GripCursor { Default, SizeHorizontal, SizeVertical, Cross };

/// One grip of a selection: placed at a pixel centre, shown or not, with its cursor.
struct GripPlacement {
    bool placed = false;
    bool shown = false;
    PixelPoint centre;
    GripCursor cursor = GripCursor::Default;
    /// For the bottom grip only: keep the placed grip and move it vertically instead.
    bool moveOnly = false;
};

/// Where the four grips of one selection go.
struct GripLayout {
    GripPlacement left, right, top, bottom;
};

/// The grip's upper left corner for a grip centred on a pixel (the grips are 9 x 9).
inline PixelPoint GripCorner(PixelPoint centre) { return {centre.x - 4, centre.y - 4}; }
/// The pixel centre of a grip whose upper left corner is given.
inline PixelPoint GripCentre(PixelPoint corner) { return {corner.x + 4, corner.y + 4}; }

/// Grips of wall quad i (0 the base block) from LayerScreenQuads; the bottom grip only on the
/// top quad.
GripLayout WallQuadGrips(int i);
/// Grips of a backfill object on its segment (n 0: the top surface, a second-stretch
/// segment). Nothing is placed for the surface when the segment's two x are equal.
GripLayout BackfillObjectGrips(const Segment& segment, int n, const ViewWindowRecord& view);
/// Grips of the foundation surface (0) or foundation layer n.
GripLayout FoundationObjectGrips(int n, const ViewWindowRecord& view);
/// Grips of the water table level (0) or phreatic stretch 1 or 2 (3 counts as 2).
GripLayout WaterObjectGrips(int i, const ViewWindowRecord& view);

/// The dimension texts (UTF-8) with the length unit right after each length.
std::string WallQuadText(int i);
std::string BackfillObjectText(int n);
std::string FoundationObjectText(int n);
std::string WaterObjectText(int i);

/// Inserts a gabion layer above wall quad i (0 the base block): the count grows by one, the
/// layers above i move up one place and the new one becomes layer i + 1. False, with nothing
/// changed, at 25 layers or when i is not a quad of the wall.
bool InsertGabionLayerAbove(int i, const GabionLayer& layer);

}  // namespace quarn
