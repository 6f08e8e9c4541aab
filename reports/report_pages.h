// The five drawn pages of the analysis report that the report window shows in page mode: input
// data of the wall and backfill (1); foundation, water, loads and seismic action (2); the
// stability results (3); overall and internal stability (4); and a summary with the section
// picture (5). The Small report shows pages 1, 2 and 5 (the window's navigation and printing
// skip the others).
//
// The pages are drawn only through the window's primitives (texts, rules, fonts, advances, the
// row layout) and its stretch-drawing of the section picture. They read the project records,
// the results and the geometry of the last section drawing, and change nothing but what
// PrepareWedgeBase adjusts (page 3 runs it for the whole wall to find the heel; every thrust
// search runs it again itself). Texts are TranslateText's, so the English defaults show while
// no catalogue is bound.
#pragma once

#include <functional>

#include "platform/recording_canvas.h"
#include "reports/report_window.h"

namespace quarn {

class SectionView;

/// The section picture pages 1 and 5 show: the recording of the last section drawing, its
/// pixel size (the view's) and the resolution its fonts were drawn at.
struct ReportSectionPicture {
    const RecordingCanvas* drawing = nullptr;
    int width = 0;
    int height = 0;
    int dpi = 96;
};

/// A picture rectangle on the page, in device pixels.
struct ReportPictureRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// The steps of the five pages for the report window. `picture` is asked for the section
/// picture each time page 1 or 5 is drawn, so the pages always show the current drawing.
ReportPageSteps DrawnReportPages(std::function<ReportSectionPicture()> picture);

/// The section view's last drawing as the pages' picture.
ReportSectionPicture SectionPictureOf(const SectionView& view);

/// Opens the report window in page mode on the drawn pages with the section view's picture:
/// caption text 54 "Analysis Report", page 1, shown modally (the Small report when the
/// report-complete option is off). Returns the window's modal result. The report command runs
/// it after asking for the project name.
int ShowDrawnReport(ReportWindow& window, const SectionView& view);

}  // namespace quarn
