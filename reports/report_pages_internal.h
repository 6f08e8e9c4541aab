// Shared pieces of the drawn report pages (report_pages*.cpp); not for other callers.
#pragma once

#include <string>
#include <vector>

#include "model/numtext.h"

#include "reports/report_pages.h"
#include "reports/report_window.h"

namespace quarn::report_pages {

inline constexpr double kPi = 3.14159265358979323846;
/// The width the value columns leave for a number: label, ":", then this before the value's
/// right edge.
inline constexpr const char* kValueWidth4 = "0000.00 ";
inline constexpr const char* kValueWidth5 = "00000.00 ";

/// Greek letters the first pages wrote in a symbol font, as Unicode in the page font.
inline constexpr const char* kTau = "\xCF\x84";
inline constexpr const char* kSigma = "\xCF\x83";
inline constexpr const char* kGamma = "\xCE\xB3";
inline constexpr const char* kPhi = "\xCF\x86";

/// TranslateText: the catalogue's text of the number, the default while none is bound.
std::string Tx(const char* defaultText, int number);

/// A model value in a table cell: two decimals, empty text when it is not set.
std::string Cell(double value);

/// A value that is shown only when `shown` holds; otherwise the blank result.
inline double When(bool shown, double value) { return shown ? value : EmptyValue; }

/// A factor of safety that is "not applicable": the analysis found nothing driving the failure
/// and left the factor empty. A factor below zero is a real (failing) result, never this.
bool FactorNotApplicable(double factor);
/// The factor as a page prints it: "OK*" and three blanks when not applicable, else its number.
std::string FactorText(double factor);

/// The wall batter in radians (0 when not set).
double BatterRadians();

/// A value right-aligned at x with its unit left-aligned at x (the tail of a value row); the
/// blank result is eight blanks. Without a unit the value carries the line feed.
void ValueAt(ReportWindow& w, int x, double value, ReportUnit unit, bool lineFeed);

/// One subscripted letter (the soil and load tables of the summary): the letter centred at x,
/// then "Arial" 8, advance 0.4, the subscript left-aligned at x plus two blanks, "Arial" 11,
/// advance 0.7.
void Subscript(ReportWindow& w, int x, const std::string& subscript);

/// A count as far as the records hold entries: a file may carry a larger count than the
/// dialogs allow.
int Counted(int count, int limit);

/// A section heading: "Arial" 12 bold at Lm with a line feed, then "Arial" 11 and half a line.
void Heading(ReportWindow& w, const std::string& text);

/// The centres of n equal columns between left and right, index 1..n: X1 = left +
/// (right - left) / (2 n), Xk = (k - 1)(right - left) / n + X1 (integer divisions truncate).
/// Index 0 is unused.
std::vector<int> ColumnCentres(int left, int right, int n);

/// The three soil rows of pages 1 and 2: unit weight, friction angle and cohesion.
void SoilRows(ReportWindow& w, int colonX, int valueX, double unitWeight, double friction,
              double cohesion);

/// The wall block's colon column of page 1: value column Mid - (3 Q) / 4 minus the width of
/// "0000.00 " in the current font.
int WallValueColumn(const ReportPageFrame& f);

/// The allowable foundation pressure the pages print: the project's when set, else the one the
/// analysis computed.
double AllowablePressure();

/// Whether the overall stability search left a factor of safety to print (CriticalCircleIsValid:
/// at least one circle, and not the value a search ends on when no circle was valid).
bool OverallFactorShown();

/// The mesh row of pages 1 and 5: the label at Lm, ":" at colonX, the mesh's name left-aligned
/// after the colon and its blank, in a smaller font when it would reach past `right`; the line
/// feed of the row's font.
void MeshRow(ReportWindow& w, int colonX, int right, bool bold);

/// Shrinks a picture rectangle, keeping its proportions and its top left corner, so that its
/// bottom stays above `limit` (a rectangle left without height keeps none).
ReportPictureRect FitAbove(const ReportPictureRect& rect, int limit);

// The page bodies.
/// Page 1; returns the top of the backfill heading, which the section picture stays above.
int DrawInputWallPage(ReportWindow& w);
void DrawInputFoundationPage(ReportWindow& w);  // page 2
void DrawStabilityPage(ReportWindow& w);        // page 3
void DrawOverallInternalPage(ReportWindow& w);  // page 4
/// Page 5; returns the picture rectangle it fixed (empty size without a picture).
ReportPictureRect DrawSummaryPage(ReportWindow& w, const ReportSectionPicture& picture);

/// Page 1's picture rectangle, fixed before the header from the page's first currenty.
ReportPictureRect InputPagePictureRect(ReportWindow& w, const ReportSectionPicture& picture);

}  // namespace quarn::report_pages
