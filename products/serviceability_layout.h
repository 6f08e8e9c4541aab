// The arithmetic of the serviceability check window and its wall view, without any widget:
// the window's size and header buttons, the scale of the wall picture, the place of every
// rectangle, mark and label of a row, the captions, the legend marks, the ULS column's texts
// and the pressure grids' cells. The windows only apply what these return, so each rule is
// tested here as a table.
//
// Pixel positions round halves to the even neighbour; shown results round halves away from
// zero; numbers are written with "." whatever the locale.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/project.h"
#include "model/serviceability_rows.h"

namespace quarn {

// ---- The window ------------------------------------------------------------------------------

inline constexpr int kZmtClientWidth = 1366;
inline constexpr int kZmtMinClientHeight = 700;
inline constexpr int kZmtHeaderHeight = 50;
/// The page area is narrower than the window by this and ends this far above its bottom.
inline constexpr int kZmtPageWidthMargin = 37;
inline constexpr int kZmtPageBottomMargin = 20;

/// The window's client height for the main window's client height: 0.8 of it plus 60, at
/// least 700.
int ZmtClientHeight(int mainClientHeight);

/// The narrowest client the window gives way to: the ULS column, the option band with its
/// legends stacked and a wall picture clear of the legend bar still fit beside each other.
inline constexpr int kZmtMinClientWidth = 1150;

struct ZmtClientSize {
    int width = 0;
    int height = 0;
    bool operator==(const ZmtClientSize&) const = default;
};
/// The window's client size: kZmtClientWidth by ZmtClientHeight(mainClientHeight) where the
/// room the screen leaves (its work area less the frame the window manager adds) holds it;
/// otherwise as wide and as high as the room, down to kZmtMinClientWidth by
/// kZmtMinClientHeight, the least height whose page holds the ULS column's grids whole (a
/// smaller screen keeps the title bar in reach).
ZmtClientSize FitZmtClientSize(int mainClientHeight, int roomWidth, int roomHeight);

/// Left edges of the header buttons at the window's right edge.
struct ZmtButtonLefts {
    int printReport = 0;  // "Print report": width - 395
    int runAll = 0;       // "Run ALL NORMATIVES ": width - 260
};
ZmtButtonLefts LayoutZmtButtonLefts(int windowWidth);

// ---- The wall picture ------------------------------------------------------------------------

inline constexpr int kWallTopMargin = 99;
inline constexpr int kWallRowGap = 5;
inline constexpr int kUlsColumnWidth = 485;
inline constexpr int kWallShownRows = 20;
/// Room right of a row for its result (30 pixels off the row) and, beside the top row's
/// heading, the information button (84 + 26 further), with 4 pixels for rounding.
inline constexpr int kWallResultRoom = 144;
/// The picture's least left edge: its height captions (60 pixels left of a row) clear the
/// legend bar (24 + 70).
inline constexpr int kWallLeastLeft = 156;

/// One row of the wall in whole centimetres, as the wall setup grid gives it.
struct RowSizeCm {
    int width = 0;
    int height = 0;
    int offset = 0;
};
/// Rows 1..26 (row 1 the base block); entry 0 unused.
using LayerSizeTable = std::array<RowSizeCm, MaxLayerRows + 1>;

/// A grid cell's length text in whole centimetres: text / lengthFactor * 100, halves to even.
/// Empty text (or text that is no number) keeps `previous`.
int CentimetresFromText(const std::string& text, double lengthFactor, int previous);

/// The two candidate scales (pixels per centimetre) and the one taken.
struct PictureScales {
    double x0 = 0.0;          // left of the picture before the offsets: W / 2 - 220
    double vertical = 0.0;    // (tab height - 2 * 99) / sum of (height + 5)
    double horizontal = 0.0;  // free width / largest row width; 0 without a width
    double scale = 0.0;       // the smaller; the vertical one when equal or without a width
};
/// pageClientWidth: the page area's client width; ulsColumnWidth: the ULS column's width;
/// tabHeight: the first page's height. All `rows` rows count, also those not drawn. A wall
/// without any row width keeps the vertical scale; one without rows gets 0.
/// `narrowed`: the window gave way to a small screen. The picture then starts no further left
/// than kWallLeastLeft and is drawn no wider than leaves kWallResultRoom between every row's
/// right end and the ULS column, so that results and buttons beside the rows stay clear of it.
PictureScales ComputePictureScales(int pageClientWidth, int ulsColumnWidth, int tabHeight,
                                   const LayerSizeTable& sizes, int rows, bool narrowed = false);

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

/// The marks asked for: per row flags (rows 1..20) and the view's two options.
struct RowMarks {
    std::array<bool, 21> strongFace{};  // [0] "some row": not consulted for the rows
    std::array<bool, 21> diaphragm{};
    bool strongFaceOverride = false;
    bool diaphragmOverride = false;
};
/// The marks of the project model as they are now.
RowMarks CurrentRowMarks();

/// Everything of one display position (1 = top row). Positions inside a rectangle (the
/// diaphragm bar's top, the dimension line) are relative to the rectangle.
struct RowLayout {
    int position = 0;
    int row = 0;             // LayerRowCount - position + 1
    PixelRect rectangle;     // gab_xx
    PixelRect outline;       // ShapeN: one pixel larger on every side
    bool diaphragm = false;  // Diaphragm_xx shown
    int diaphragmTop = 0;
    bool strongFace = false; // strong_N shown
    PixelRect strongMark;
    int pictureWidth = 0;    // ImgN
    int pictureHeight = 0;
    int resultTop = 0;       // SF_xx
    int resultLeft = 0;
    int heightLeft = 0;      // h_xx, at resultTop
    std::string heightCaption;
    PixelRect line;          // RzLineN, inside the rectangle
    std::string widthCaption;
};

/// The shown rows, top first: min(20, rows) entries.
std::vector<RowLayout> LayOutRows(const LayerSizeTable& sizes, int rows, double scale, double x0,
                                  const RowMarks& marks, double lengthFactor,
                                  const std::string& lengthUnit);

/// A length in centimetres as its label reads: metres times the length factor with 2
/// decimals, a blank and the unit; "2.99 ft" reads "3.0 ft".
std::string HeightCaption(int centimetres, double lengthFactor, const std::string& unit);
std::string WidthCaption(int centimetres, double lengthFactor, const std::string& unit);

/// The picture panel's height after the rows: the page height while the rows (with 15 pixels
/// to spare) fit in the current height, else what the rows need.
int WallPanelHeight(const std::vector<RowLayout>& rows, int currentHeight, int pageHeight);

// ---- Texts -------------------------------------------------------------------------------

/// The legend bar's marks, top first (1.4, 1.2, 1.0 and the hidden 0).
std::array<std::string, 4> LegendMarks(bool factorsOfSafety);
/// The heads of the ULS column's results: "FoS" or "μ" (UTF-8).
std::string ResultHead(bool factorsOfSafety);
/// The heading of the row results: "ZMT FoS" or "ZMT μ".
std::string ZmtValueHeading(bool factorsOfSafety);

/// The grids' unit suffix for the pressure unit name; any other name keeps `current`.
std::string PressureUnitSuffix(const std::string& pressureUnit, const std::string& current);

/// A pressure grid cell: the value with 2 decimals, "N.A" when it is negative or has no value.
std::string PressureCellText(double pressure);

/// The results of the ULS column, in the order of these indices.
enum class UlsResult : int { Overall, Sliding, Overturning, BaseStressLeft, BaseStressRight };
inline constexpr int UlsResultCount = 5;

struct ExternalResultInput {
    std::array<std::string, UlsResultCount> texts;  // the main window's result fields
    std::array<bool, UlsResultCount> written{};     // the last run set the field
    double thrust = 0.0;                            // on the whole wall (result record 0)
    AnalysisSelectionRecord selection;
};
/// The ULS column: a field the last run did not set reads "N.A." (its text is a cleared
/// placeholder); sliding and overturning read "N.A." without a thrust above 0; a base stress
/// of 0 reads "-"; the rest is copied, or inverted with working rates; an unselected check
/// reads "-".
std::array<std::string, UlsResultCount> ExternalResultTexts(const ExternalResultInput& in);

/// A result as a working rate: 1 / x with 2 decimals (halves away from zero) in the shortest
/// form ("2.00" reads "0.5"); "-" when the text is no number or 0.
std::string InvertedResultText(const std::string& text);

}  // namespace quarn
