// The state of the section view that outlives one redraw: the page scale, the mode shown and
// the zoom and pans each mode keeps while the other is active. Kept in one record so that the
// main window can own it and hand it to the view.
#pragma once

#include <functional>
#include <string>

namespace quarn {

struct SectionViewState {
    /// 0.5, 1.0, 1.5 or 2.0: scales the 600 x 400 picture when the window is not maximised,
    /// and the drawing inside the fitted picture when it is.
    double PageScale = 1.0;
    /// True while the textured picture is shown.
    bool RenderMode = false;
    /// Zoom and pans of the edit view, saved when the render view is entered. A zoom that is
    /// not above 0 means none was saved yet: returning to the edit view keeps the current Zoom.
    double EditViewZoom = 0.0;
    double EditViewXPan = 0.0;
    double EditViewYPan = 0.0;
    /// Zoom and pans of the render view.
    double RenderViewZoom = 0.0;
    double RenderViewXPan = 0.0;
    double RenderViewYPan = 0.0;
    /// Set by a resize of the main window and by the start page's project buttons: the next
    /// entry into the render view takes the current pans.
    bool RenderViewResetPending = false;
    /// Set when the main window starts closing; the mode switch then does nothing.
    bool MainWindowClosing = false;
    /// A mouse drag of the section editor is in progress: the drawing keeps its window.
    bool Dragging = false;
    /// Set by the first Run command and kept until the program ends: the render view then
    /// shows the critical circle and its factor of safety.
    bool RunCommandUsed = false;
    /// The program folder with its trailing separator; with CurrentFilePath it tells whether
    /// the open project is the blank template.
    std::string ProgramFolder;
};

/// The zoom the render view starts from when the edit view is closer than that.
inline constexpr double RenderViewStartZoom = 0.2963;
/// The blank template's file name.
inline constexpr const char* BlankTemplateFileName = "QX_00_Blank_Project.QXS";

/// Enabled state of the layer commands of the wall, backfill and foundation menus.
struct LayerMenuState {
    bool addWallLayer = false, modifyWallLayer = false, deleteWallLayer = false;
    bool addBackfillLayer = false, modifyBackfillLayer = false, deleteBackfillLayer = false;
    bool addFoundationLayer = false, modifyFoundationLayer = false,
         deleteFoundationLayer = false;
};

/// The pieces of the main window the section view drives. Every hook may be left empty.
struct SectionViewHooks {
    /// Export DXF, Print, the analysis menu and the all-analyses button: enabled after a
    /// drawing that succeeded, disabled after one that failed.
    std::function<void(bool enabled)> setSectionCommandsEnabled;
    /// The layer menu items' enabled state after each redraw.
    std::function<void(const LayerMenuState&)> setLayerMenus;
    /// Hides the section editor's four grips and its dimension label.
    std::function<void()> hideEditorGrips;
    /// Lists the recorded geometry in the main window's hidden memo.
    std::function<void()> listRecordedGeometry;
    /// Shows and paints the legend panel (true) or hides it (false).
    std::function<void(bool show)> showLegend;
    /// The main window's client size when it is maximised; false when it is not (the
    /// picture is then 600 x 400 times the page scale). Empty: the view asks its top-level
    /// window.
    std::function<bool(int& clientWidth, int& clientHeight)> maximisedClientSize;
    /// True while an analysis holds the main window: the view then puts off the redraw that
    /// fits its picture to a changed view until the analysis has ended.
    std::function<bool()> analysisRunning;
};

/// The layer menus' state for the current project.
LayerMenuState LayerMenusFor();

}  // namespace quarn
