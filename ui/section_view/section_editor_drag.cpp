// The drags of the section editor: the selected wall quad moved sideways, the grips, and Shift
// with the mouse panning the view. Each applied step changes the model at once, redraws,
// selects the object again so that its grips follow, marks the project changed and discards
// the results; the pixel remainder of a step stays in the drag's reference point.
#include <QApplication>
#include <QCursor>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "model/analysis_drivers.h"
#include "model/layer_edits.h"
#include "model/project.h"
#include "model/results.h"
#include "model/units.h"
#include "ui/section/drag_rules.h"
#include "ui/section/hot_spots.h"
#include "ui/section/section_editing.h"
#include "ui/section_view/section_editor.h"
#include "ui/section_view/section_view.h"

namespace quarn {

namespace {

// Quad 0 is the wall base, so valid layer indexes run from 0 to this count inclusive. The clamp
// keeps a bad stored count from carrying an index past the layer arrays.
int GabionCount() { return std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers); }

// The corner number k counts from 1 and each quad takes four points: Corner(0, 1) reads element 0
// and Corner(2, 4) element 11. Nothing is range checked here, so callers test the layer index
// first.
PixelPoint Corner(int quad, int k) { return LayerScreenQuads[static_cast<size_t>(4 * quad + k - 1)]; }

// An empty slope is drawn level.
double SlopeOrLevel(double slope) { return IsSet(slope) ? slope : 0.0; }

}  // namespace

PixelPoint SectionEditor::gripCorner(const QWidget* grip) const { return {grip->x(), grip->y()}; }

void SectionEditor::changed() {
    ProjectUnchanged = false;
    InvalidateResults();
}

// A redraw hides the grips, so each drag step must select its object again afterwards, or the user
// would lose the grip being held.
void SectionEditor::redraw() {
    if (view_ != nullptr) view_->RedrawSection();
}

// Call it after redraw(), so that the selection is built from the line as now drawn. Object 0 is
// the backfill surface and 1 upwards are layers; a negative or too large number selects nothing.
void SectionEditor::reselectBackfill() {
    const int n = SectionSelection.SelectedBackfillObject;
    if (n == 0) SelectBackfillObject(BackfillSurface[1], 0);
    else if (n >= 1 && n <= MaxBackfillLayers) SelectBackfillObject(BackfillLayerLines[static_cast<size_t>(n)], n);
}

// ---- Moving over the section -----------------------------------------------------------------

void SectionEditor::Image1MouseMove(Qt::KeyboardModifiers modifiers, int X, int Y, QPoint global) {
    if (view_ == nullptr) return;
    SectionSelectionRecord& s = SectionSelection;
    // With no wall quad selected, movement over the picture can only pan, even while a soil or
    // water line is selected.
    if (SelectedLayer < 0) {
        if (!(modifiers & Qt::ShiftModifier)) {
            setScreenCursor(false);
            return;
        }
        setScreenCursor(true);
        // One fixed step per axis and event, whatever the distance moved.
        if (global.x() > s.PanCursor.x) {
            // Dividing by Zoom makes the step smaller in a magnified view: at Zoom 2 it is half of
            // PanStepX.
            XPan += PanStepX / Zoom;
            redraw();
        }
        if (global.x() < s.PanCursor.x) {
            XPan -= PanStepX / Zoom;
            redraw();
        }
        if (global.y() < s.PanCursor.y) {
            // Screen y grows downward, so a smaller y means the mouse went up; that is why the
            // signs are the reverse of those for x.
            YPan += PanStepY / Zoom;
            redraw();
        }
        if (global.y() > s.PanCursor.y) {
            YPan -= PanStepY / Zoom;
            redraw();
        }
        s.PanCursor = {global.x(), global.y()};
        label1_->setText(QString::number(global.x()));
        label2_->setText(QString::number(global.y()));
        return;
    }
    // Without a drag the model stays untouched; the cursor merely shows whether a press here would
    // land on the selected quad.
    if (!view_->state().Dragging) {
        view_->image1()->setCursor(HitTestLayer(X, Y) == SelectedLayer ? Qt::CrossCursor : Qt::ArrowCursor);
        return;
    }
    if (SelectedLayer > GabionCount()) return;
    s.DragPoint = {X, Y};
    const double f2 = LayerMoveMultiplier(imperialChecked());
    // Only whole steps are applied. While n is 0 DragStart stays where it is, so small movements
    // add up until they make a step.
    const int n = LayerMoveSteps(X - s.DragStart.x, ViewWindow, BatterCos, f2);
    if (n == 0) return;
    ApplyLayerMove(SelectedLayer, n, f2, BatterCos, BatterSin, ViewWindow);
    redraw();
    SelectWallLayer(SelectedLayer);
    s.DragStart = s.DragPoint;
    changed();
}

// ---- Grips ---------------------------------------------------------------------------------------

void SectionEditor::topgripMouseDown(QPoint global) {
    if (view_ != nullptr) view_->state().Dragging = true;
    SectionMouseDown = true;
    // Grip drags measure in screen coordinates, because the grip itself moves under the mouse. The
    // drag of the quad in Image1MouseMove uses the same field in image pixels.
    SectionSelection.DragStart = {global.x(), global.y()};
}

void SectionEditor::topgripMouseUp() {
    if (view_ != nullptr) view_->state().Dragging = false;
    SectionMouseDown = false;
}

void SectionEditor::topgripMouseMove(QWidget* grip, QPoint global) {
    // Dragging is the flag that lets grip movement through; the handlers below clear
    // SectionMouseDown at once, and the drag still goes on.
    if (view_ == nullptr || !view_->state().Dragging) return;
    // Each group with a selection acts, in this order; each reads the reference point afresh.
    if (SelectedLayer >= 0) wallGripMove(grip, global);
    if (SectionSelection.SelectedBackfillObject >= 0) backfillGripMove(global);
    if (SectionSelection.SelectedFoundationObject >= 0) foundationGripMove(global);
    if (SectionSelection.SelectedWaterObject >= 0) waterGripMove(grip, global);
}

void SectionEditor::wallGripMove(QWidget* grip, QPoint c) {
    const int i = SelectedLayer;
    if (i > GabionCount()) return;
    SectionSelectionRecord& s = SectionSelection;
    WallRecord& w = WallData;
    // These are references into the model, so assigning to width or height below changes the wall
    // directly. The base has its own fields, while layers 1 upwards are in GabionLayers.
    double& width = i == 0 ? w.baseWidth : w.GabionLayers[static_cast<size_t>(i)].width;
    double& height = i == 0 ? w.baseHeight : w.GabionLayers[static_cast<size_t>(i)].height;
    const double f = WallMultiplier(imperialChecked());
    const int dx = c.x() - s.DragStart.x;
    const int dy = c.y() - s.DragStart.y;
    // The order matters: the model is already changed when this runs, the redraw uses the new
    // values, and the selection then puts the grips on the new quad.
    const auto finish = [this, i] {
        redraw();
        SelectWallLayer(i);
        changed();
    };
    if (grip == top_) {
        const int n = WallHeightSteps(dy, ViewWindow, BatterCos, f);
        if (n == 0) return;
        height = TopGripHeight(height, n, f, WallHeightLimit(UnitSystem == UnitImperial));
        finish();
        // The reference advances only by the pixels the steps account for. If the mouse moved 11
        // pixels and the steps cover 8, the other 3 count towards the next step.
        s.DragStart.y += WallHeightStepPixels(n, ViewWindow, BatterCos, f);
        s.DragStart.x = c.x();
        return;
    }
    if (grip != left_ && grip != right_) return;
    const int n = WallWidthSteps(dx, ViewWindow, BatterCos, f);
    if (n == 0) return;
    if (grip == right_) {
        width = RightGripWidth(width, n, f);
    } else {
        // The base has no offset, so a zero stands in for it and the last argument tells
        // LeftGripChange whether an offset applies. The result is stored for layers only.
        double offset = i == 0 ? 0.0 : w.GabionLayers[static_cast<size_t>(i)].offset;
        LeftGripChange(width, offset, n, f, i > 0);
        if (i > 0) w.GabionLayers[static_cast<size_t>(i)].offset = offset;
    }
    finish();
    s.DragStart.x += WallWidthStepPixels(n, ViewWindow, BatterCos, f);
    s.DragStart.y = c.y();
}

void SectionEditor::backfillGripMove(QPoint c) {
    SectionMouseDown = false;
    SectionSelectionRecord& s = SectionSelection;
    const int n = s.SelectedBackfillObject;
    if (n > std::clamp(BackfillData.BackfillLayerCount, 0, MaxBackfillLayers)) return;
    const int dx = c.x() - s.DragStart.x;
    const int dy = c.y() - s.DragStart.y;
    const int nx = SoilStepsX(dx, ViewWindow);
    const int ny = SoilStepsY(dy, ViewWindow);
    if (n > 0) {
        if (ny == 0) return;
        double& h = BackfillData.SoilLayer[static_cast<size_t>(n)].initialHeight;
        // A positive ny raises the line. Sideways movement has no effect on a layer, which is why
        // ny alone decides whether anything happens.
        h += ny * SoilStep;
        // Not above the upper back corner of the top gabion quad.
        const double highest = LayerQuads[static_cast<size_t>(GabionCount())][2].y;
        if (h > highest) h = highest;
    } else {
        if (nx == 0 && ny == 0) return;
        double& length = BackfillData.length1;
        length += nx * SoilStep;
        // A length dragged below zero becomes 0.01 and not 0, so the slope below is still
        // computed: 0.3 less 0.5 gives -0.2, then 0.01.
        if (length < 0) length = 0.01;
        if (length > 0) {
            const PixelPoint top = gripCorner(top_);
            const PixelPoint left = gripCorner(left_);
            // The grips still stand where the last selection put them, so the mouse movement is
            // added to their distance. The y part is negated to point upward: with top 10 right of
            // and 10 above left, dx 0 and dy -5, the arguments are 10 and 15.
            BackfillData.slope1 = PixelLineAngle(top.x - left.x + dx, -(top.y - left.y + dy));
        }
    }
    s.DragStart = {c.x(), c.y()};
    redraw();
    reselectBackfill();
    changed();
}

void SectionEditor::foundationGripMove(QPoint c) {
    SectionMouseDown = false;
    SectionSelectionRecord& s = SectionSelection;
    const int n = s.SelectedFoundationObject;
    if (n > std::clamp(FoundationData.FoundationLayerCount, 0, MaxFoundationLayers)) return;
    const int nx = SoilStepsX(c.x() - s.DragStart.x, ViewWindow);
    const int ny = SoilStepsY(c.y() - s.DragStart.y, ViewWindow);
    FoundationRecord& f = FoundationData;
    if (n > 0) {
        if (ny == 0) return;
        double& depth = f.FoundationLayer[static_cast<size_t>(n)].depth;
        // Depth counts downward, so raising the line reduces it. With a foundation height of 1.5
        // the smallest depth allowed is -1.5.
        depth -= ny * SoilStep;
        // Not above the foundation surface.
        if (depth < -f.height) depth = -f.height;
    } else {
        if (nx == 0 && ny == 0) return;
        f.height += ny * SoilStep;
        if (f.height < 0) f.height = 0;
        // An empty length starts from 0, so that steps are not taken from the empty marker. Moving
        // left lengthens: from empty, nx of -3 gives three steps, while nx of 3 ends at 0.
        if (f.length >= EmptyValue) f.length = 0;
        f.length -= nx * SoilStep;
        if (f.length < 0) f.length = 0;
    }
    s.DragStart = {c.x(), c.y()};
    redraw();
    SelectFoundationObject(n);
    changed();
}

void SectionEditor::waterGripMove(QWidget* grip, QPoint c) {
    SectionMouseDown = false;
    SectionSelectionRecord& s = SectionSelection;
    const int i = s.SelectedWaterObject;
    const int dx = c.x() - s.DragStart.x;
    const int dy = c.y() - s.DragStart.y;
    const int nx = SoilStepsX(dx, ViewWindow);
    const int ny = SoilStepsY(dy, ViewWindow);
    WaterRecord& w = WaterData;
    if (i == 0) {
        // An unset water height has no level to move, so the drag leaves it unset.
        if (ny == 0 || !IsSet(FoundationData.waterHeight)) return;
        // No lower bound: a level below the base is valid and drawn there.
        FoundationData.waterHeight += ny * SoilStep;
        s.DragStart.y += WaterLevelStepPixels(ny, ViewWindow);
        s.DragStart.x = c.x();
        redraw();
        SelectWaterObject(0);
        changed();
        return;
    }
    const PixelPoint top = gripCorner(top_);
    const PixelPoint left = gripCorner(left_);
    // A length stops at 0, and the callers then leave the slope alone, so the line keeps its last
    // angle.
    auto lengthStep = [nx](double& length) {
        length += nx * SoilStep;
        if (length < 0) length = 0;
    };
    if (i == 1 && grip == left_) {
        if (ny == 0) return;
        w.initialHeight += ny * SoilStep;
        if (w.initialHeight < 0) w.initialHeight = 0;
    } else if (i == 1 && grip == top_) {
        if (nx == 0 && ny == 0) return;
        lengthStep(w.length1);
        if (w.length1 > 0) w.slope1 = PixelLineAngle(top.x - left.x + dx, -(top.y - left.y + dy));
    } else if (i == 2 && grip == left_) {
        // The left grip of the second line is the end of the first one, so dragging it changes the
        // first line's length and slope.
        if (nx == 0 && ny == 0) return;
        lengthStep(w.length1);
        if (w.length1 > 0) {
            const Segment& first = PhreaticLines[0];
            // The start of the first line has no grip while the second is selected. Its position
            // is worked out from the drawn line and turned into a grip corner, so that it can be
            // compared with left.
            const PixelPoint start = GripCorner(WorldToScreen({first.x1, first.y1}, ViewWindow));
            w.slope1 = PixelLineAngle(left.x - start.x + dx, -(left.y - start.y + dy));
        }
    } else if (i == 2 && grip == top_) {
        if (nx == 0 && ny == 0) return;
        lengthStep(w.length2);
        if (w.length2 > 0) w.slope2 = PixelLineAngle(top.x - left.x + dx, -(top.y - left.y + dy));
    } else {
        return;
    }
    s.DragStart = {c.x(), c.y()};
    redraw();
    SelectWaterObject(i);
    changed();
}

void SectionEditor::bottomgripMouseMove(QPoint c) {
    if (view_ == nullptr || !view_->state().Dragging) return;
    SectionSelectionRecord& s = SectionSelection;
    // The latest point of this drag: a reselection moves the held bottom grip with the mouse.
    s.DragPoint = {c.x(), c.y()};
    const int dy = c.y() - s.DragStart.y;
    if (SelectedLayer >= 0) {
        const int i = SelectedLayer;
        if (i > GabionCount()) return;
        // Screen y grows downward, so this is the pixel height of the quad's corner above the base
        // corner, over which the sideways drag is turned into degrees.
        const double h = Corner(0, 1).y - Corner(i, 4).y;
        int g = 0;
        if (!BatterDragDegrees(s.DragStart.x - c.x(), h, SlopeOrLevel(WallData.batter), BatterCos, BatterSin, g))
            return;
        WallData.batter = NewBatter(SlopeOrLevel(WallData.batter), g);
        const int before = Corner(i, 4).x;
        redraw();
        SelectWallLayer(i);
        // The reference follows the distance the corner really moved. With the mouse 7 pixels left
        // and the corner going from 200 to 195, 2 pixels remain for the next step.
        s.DragStart.x += Corner(i, 4).x - before;
        s.DragStart.y = c.y();
        changed();
        return;
    }
    const int n = s.SelectedBackfillObject;
    // A backfill selection takes precedence. Of the foundation only its surface, object 0, has a
    // slope to drag here; a foundation layer is left alone.
    const bool foundation = n < 0 && s.SelectedFoundationObject == 0;
    if (n < 0 && !foundation) return;
    if (n > std::clamp(BackfillData.BackfillLayerCount, 0, MaxBackfillLayers)) return;
    double& slope = foundation ? FoundationData.slope
                    : n == 0   ? BackfillData.slope2
                               : BackfillData.SoilLayer[static_cast<size_t>(n)].slope;
    const PixelPoint top = gripCorner(top_);
    const PixelPoint bottom = gripCorner(bottom_);
    double theta = 0.0;
    // Both grips are read before the redraw moves them, and dy is added to the rise by hand. When
    // SlopeDrag returns false, the slope and the reference point stay as they were.
    if (!SlopeDrag(SlopeOrLevel(slope), s.DragStart.y - c.y(), bottom.x - top.x, top.y - bottom.y - dy, theta))
        return;
    slope = theta;
    redraw();
    if (foundation) SelectFoundationObject(0);
    else reselectBackfill();
    s.DragStart = {c.x(), c.y()};
    changed();
}

}  // namespace quarn
