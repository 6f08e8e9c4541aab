// The preparation of the printed report: layout, the run of all analyses, the serviceability
// picture, the run-time tables, the product lines and the translation of the static labels.
#include "reports/printed_report.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "model/catalogue.h"
#include "model/internal_stability.h"
#include "model/layer_serviceability.h"
#include "model/mesh_name.h"
#include "model/project.h"
#include "model/results.h"
#include "model/run_all.h"
#include "model/section_geometry.h"
#include "model/serviceability_rows.h"
#include "platform/host.h"
#include "platform/qt_canvas.h"
#include "reports/report_template.h"
#include "ui/common/catalogue_library.h"
#include "ui/common/window_pictures.h"
#include "ui/dialogs/wall_setup_dialog.h"
#include "ui/main_window/main_window.h"

namespace quarn {

namespace {

constexpr Color kCellShade = 0xFFE5CC;      // 13428735: red 255, green 229, blue 204
constexpr Color kSoilCellColour = 0xA4A0A0; // 10789024 as a Windows colour is RGB 160, 160, 164

/// The six controls of the wall view hidden while it is pictured.
ReportItem Cell(const std::string& place, double left, double top, double width, int size,
                ReportAlign align, const std::string& text) {
    // A borderless label 3.0 high in Tahoma, starting neither bold nor italic. Callers adjust the
    // copy they get, for instance its colour, group or bold, before adding it to the layout.
    ReportItem cell;
    cell.kind = ReportItemKind::Label;
    cell.place = place;
    cell.left = left;
    cell.top = top;
    cell.width = width;
    cell.height = 3.0;
    cell.font = Font{"Tahoma", size, false, false, kBlack};
    cell.align = align;
    cell.transparent = true;
    cell.text = text;
    // Marks the item as made during preparation. AddReportCell relies on this flag to tell such
    // cells from the items of the template.
    cell.runtime = true;
    return cell;
}

// A check factor as the table prints it: "N.A." without one, else the factor of safety, or the
// working rate (1 / factor) when results are working rates.
std::string CheckFactorText(double factor) {
    // An exact zero stands for "no factor". Testing it first also keeps the division below away
    // from 1 / 0.
    if (factor == 0.0) return "N.A.";
    if (AnalysisSelection.factorsOfSafety) return RealToStr(factor);
    // A factor of 2.0 prints as a rate of 0.5, and 1.25 as 0.8.
    return GeneralText(RoundedToCents(1.0 / factor));
}

}  // namespace

// The last two digits of a tag of six or more digits select a unit from 1 to 6. Tag 160703 gives
// 3, while 160700 and 160742 give 0, meaning no unit. Shorter tags never carry one, so 99903 gives
// 0 as well.
int ReportLabelUnitTag(int tag) {
    if (tag < 100000) return 0;
    const int kind = tag % 100;
    return kind >= 1 && kind <= 6 ? kind : 0;
}

std::string ReportUnitText(int kind) {
    // Index 0 counts as "no unit", and an index past the end of UnitNames returns an empty string
    // too, so the lookup below stays inside the table.
    if (kind < 1 || kind >= static_cast<int>(UnitNames.size())) return {};
    // No-break blanks: a label set on two lines never breaks inside its unit ("kN/m x m").
    std::string unit;
    // C2 A0 is the UTF-8 form of the no-break blank. It takes two bytes, which is why each
    // character is appended as a string rather than as a char.
    for (const char c : UnitNames[static_cast<size_t>(kind)]) unit += c == ' ' ? std::string("\xC2\xA0") : std::string(1, c);
    return "[" + unit + "]";
}

std::string ReportLabelCaption(int tag) {
    std::string caption = TranslateText(" ", tag);
    // The unit is appended directly, without a blank of its own; any space before the bracket has
    // to come from the translated text.
    if (const int kind = ReportLabelUnitTag(tag)) caption += ReportUnitText(kind);
    return caption;
}

QImage CropBitmap(const QImage& source, const QRect& rect) {
    // A picture not taller than the cut's top would leave nothing: take it whole.
    if (source.isNull() || rect.top() >= source.height() || rect.width() <= 0) return source.copy();
    // The result has the size of the cut, not of the source. Where the cut reaches past the right
    // or bottom edge of the source, the white fill remains.
    QImage result(rect.width(), rect.height(), QImage::Format_RGB32);
    result.fill(Qt::white);
    const QImage whole = source.copy();
    QPainter painter(&result);
    painter.drawImage(QPoint(0, 0), whole, rect);
    return result;
}

// Renders the panel into a bitmap that the caller has already sized and filled; the bitmap's size
// decides how much of the panel is kept. The widgets in hide are switched off only while
// rendering, and null entries are allowed.
void PrintedReport::CapturePanelToBitmap(QWidget* panel, const std::vector<QWidget*>& hide, QImage& bitmap) {
    if (panel == nullptr || bitmap.isNull()) return;
    QWidget* view = panel->window();
    std::vector<QPointer<QWidget>> hidden;
    // isVisibleTo asks whether the widget would show if its window did, so this also works while
    // the window itself is hidden. Only widgets switched off here are remembered, so one that was
    // already hidden stays hidden afterwards.
    for (QWidget* w : hide)
        if (w != nullptr && w->isVisibleTo(view)) {
            w->setVisible(false);
            hidden.emplace_back(w);
        }
    // The negative offset moves the panel 130 pixels to the left, so its first 130 columns fall
    // outside the bitmap.
    panel->render(&bitmap, QPoint(-130, 0));
    // The guarded pointers turn null if a widget is destroyed in the meantime, so a deleted one is
    // skipped.
    for (const QPointer<QWidget>& w : hidden)
        if (w) w->setVisible(true);
}

ReportItem& PrintedReport::addCell(ReportItem cell, bool atBack) {
    return atBack ? layout_.addAtBack(std::move(cell)) : layout_.add(std::move(cell));
}

// Places one cell of the internal stability table and returns the inserted label. Rows and columns
// count from 1: row 3, column 8 lands at left 7 * 16.9 + 6.0 = 124.3 and top 3 * 3.0 + 173.5 =
// 182.5. The last argument has no effect on the result.
ReportItem& PrintedReport::AddReportCell(int row, int column, const std::string& text, const std::string&) {
    const double left = (column - 1) * 16.9 + 6.0;
    const double top = row * 3.0 + 173.5;
    // Odd rows are shaded behind the text: the shape goes to the back first, the label after
    // it (also at the back, but in front of its own shape).
    if (row % 2 == 1 && text != " ") {
        ReportItem shade;
        shade.kind = ReportItemKind::Rectangle;
        shade.place = "ppDetailBand5";
        shade.left = left;
        shade.top = top;
        // Slightly narrower than the column step of 16.9, which leaves a gap of 0.3 between
        // neighbouring shades.
        shade.width = 16.6;
        shade.height = 3.0;
        shade.background = kCellShade;
        shade.transparent = false;
        shade.pen = false;
        shade.runtime = true;
        shade.group = "internal";
        addCell(shade, true);
    }
    ReportItem cell = Cell("ppDetailBand5", left, top, 16.4, 7,
                           column == 1 ? ReportAlign::Center : ReportAlign::Right, text);
    // These two columns hold the check factors for shear and normal stress, so the verdict values
    // stand out.
    cell.font.bold = column == 8 || column == 11;
    cell.group = "internal";
    // In front of this row's shape, behind everything of the template.
    auto& items = layout_.items();
    // Stops at the first template item. The label therefore goes after the run-time items at the
    // front of the list, its own shade among them, and before that template item.
    auto at = std::find_if(items.begin(), items.end(), [](const ReportItem& i) { return !i.runtime; });
    return *items.insert(at, std::move(cell));
}

// Columns are 20.0 apart and rows 4.0 apart. Row 1 starts at 118.5 and column 4 at 67.0. The row
// number in column 1 is centred and the figures are right-aligned.
void PrintedReport::AddWallLayerCell(int row, int column, const std::string& text) {
    addCell(Cell("ppDetailBand1", 20.0 * (column - 1) + 7.0, 4.0 * row + 114.5, 13.0, 8,
                 column == 1 ? ReportAlign::Center : ReportAlign::Right, text), true);
}

// The grey soil cells: the additional layers on their regions, the "B" and "F" rows on page 1.
void PrintedReport::addSoilCell(const std::string& place, double left, double top, const std::string& text,
                                const std::string& table) {
    ReportItem cell = Cell(place, left, top, 13.0, 8, ReportAlign::Center, text);
    cell.font.color = kSoilCellColour;
    cell.group = table;
    addCell(cell, true);
}

void PrintedReport::AddBackfillLayerCell(int row, int column, const std::string& text) {
    // The top is taken from the region in the current layout, so the rows follow it if the
    // template moves it. Row 1 sits 1.0 below that top. Without the region, 0.0 is used as the
    // top.
    const ReportItem* region = layout_.find("ppRegion_BSD");
    addSoilCell("ppRegion_BSD", 16.0 * (column - 1) + 1.0, (region != nullptr ? region->top : 0.0) - 3.0 + 4.0 * row, text,
                "backfilllayers");
}

void PrintedReport::AddFoundationLayerCell(int row, int column, const std::string& text) {
    const ReportItem* region = layout_.find("ppRegion_FD");
    addSoilCell("ppRegion_FD", 20.0 * (column - 1) + 1.0, (region != nullptr ? region->top : 0.0) - 3.0 + 4.0 * row, text,
                "foundationlayers");
}

// These positions are fixed on the band, not tied to a region. Row 1 is at 122.534 and row 5 at
// 138.534, which ends above the first foundation row at 146.082.
void PrintedReport::AddBackfillSoilCell(int row, int column, const std::string& text) {
    addSoilCell("ppDetailBand1", 22.0 * (column - 1) + 106.0, 4.0 * row + 118.534, text, "backfillsoil");
}

void PrintedReport::AddFoundationSoilCell(int row, int column, const std::string& text) {
    addSoilCell("ppDetailBand1", 22.0 * (column - 1) + 106.0, 4.0 * row + 142.082, text, "foundationsoil");
}

void PrintedReport::loadLayout() {
    // Only a null folder falls back to the program's own; a folder set to an empty string is
    // passed on as it is.
    const QString folder = programFolder_.isNull() ? ProgramFolder() : programFolder_;
    // Replaces the whole layout, so item pointers obtained from find before this call must not be
    // used after it.
    layout_ = LoadReportLayout(folder, [this](const QString& message) {
        // Said once per run: every later preparation quietly uses the built-in layout.
        if (templateReported_) return;
        templateReported_ = true;
        HostNotify(message.toStdString(), MessageIcon::Warning);
    });
}

// Builds the complete report content in a fixed order. The layout must come first because the
// later steps write into its items, and the run must precede the picture and the tables because
// these show its results. With runAnalyses false, the report uses the results already held in the
// shared data.
void PrintedReport::PrepareContents(bool runAnalyses) {
    // 1. The layout: each preparation starts from the template, so no cell of an earlier one
    //    is left.
    loadLayout();

    // The header's logo: the program's picture, drawn in code.
    if (ReportItem* logo = layout_.find("ppImage1"); logo != nullptr && logo->picture.empty())
        logo->picture = ToRgbaImage(DrawSplashPicture(QSize(360, 180)).toImage());

    // 2. "Show Input".
    if (QCheckBox* box = form_.showInputBox()) {
        if (!box->isChecked()) {
            // setChecked does not emit clicked, so the click command is called by hand to bring
            // the form in line with the box. If the box is already checked, neither happens.
            box->setChecked(true);
            if (form_.commands().RzCheckBox1Click) form_.commands().RzCheckBox1Click();
        }
    }

    // 3. The run, with the report flag set only around it (cleared on every way out).
    if (runAnalyses) {
        // The flag is cleared by a destructor, so an exception thrown by the run cannot leave
        // ReportRunning set.
        struct Flag {
            Flag() { ReportRunning = true; }
            ~Flag() { ReportRunning = false; }
        } flag;
        // A run function given to the report takes precedence over the main window's calculate
        // command. If neither is set, no analysis is run here.
        if (run_) run_();
        else if (form_.commands().rzbtn_calculateClick) form_.commands().rzbtn_calculateClick();
    }

    // 4. The serviceability wall view's picture, of this run and in today's language.
    if (sources_.refreshWallView) sources_.refreshWallView();
    // Fetched after the refresh, so that the panel and captions belong to the refreshed view.
    // Without a source the panel is null and the captions are empty.
    const ReportWallView wallView = sources_.wallView ? sources_.wallView() : ReportWallView{};
    QWidget* wallPanel = wallView.panel;
    if (ReportItem* image5 = layout_.find("ppImage5")) {
        // Cleared before anything else, so a missing panel or a size of zero leaves no picture
        // instead of an old one.
        image5->picture = {};
        if (wallPanel != nullptr) {
            QWidget* view = wallPanel->window();
            int sheetWidth = 0;
            // Climbs from the panel to the nearest enclosing tab widget and takes the width of its
            // first page. Without tabs, or with a page of no width, the width of the window is
            // used below.
            for (QWidget* w = wallPanel; w != nullptr; w = w->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
                    if (tabs->count() > 0) sheetWidth = tabs->widget(0)->width();
                    break;
                }
            if (sheetWidth <= 0) sheetWidth = view->width();
            QWidget* right = wallView.rightPanel;
            // With a sheet 1000 wide and a right panel of 200, the bitmap is 640 wide. As the
            // capture starts at panel column 130, it shows columns 130 to 769 and ends 30 pixels
            // before the right panel's share.
            const int width = sheetWidth - (right != nullptr ? right->width() : 0) - 160;
            const int height = wallPanel->contentsRect().height();
            if (width > 0 && height > 0) {
                QImage bitmap(width, height, QImage::Format_RGB32);
                bitmap.fill(Qt::white);
                CapturePanelToBitmap(wallPanel, wallView.hiddenWhilePictured, bitmap);
                image5->picture = ToRgbaImage(bitmap);
            }
        }
    }

    // 5. The legend of page 3.
    fillLegend(wallView);

    // 6. Load classes.
    static const char* const loadItems[] = {"pp_Q1_1", "pp_Q1_2", "pp_Q2_1", "pp_Q2_2",
                                            "pp_Q2_3", "pp_Q2_4", "pp_Q2_5"};
    // Each item is paired by position with the load class code at the same index. Without a
    // normative all seven are hidden. A code outside 1 to 4 leaves the text of the item as the
    // layout supplied it.
    for (int i = 0; i < 7; ++i) {
        setVisible(loadItems[i], NormativeSelected);
        if (!NormativeSelected) continue;
        switch (LoadClassCodes[static_cast<size_t>(i)]) {
        case 1: setText(loadItems[i], TranslateText("Permanent Favorable", 160700)); break;
        case 2: setText(loadItems[i], TranslateText("Permanent Unfavorable", 160800)); break;
        case 3: setText(loadItems[i], TranslateText("Variable Favorable", 160900)); break;
        case 4: setText(loadItems[i], TranslateText("Variable Unfavorable", 161000)); break;
        default: break;
        }
    }

    // 7 to 11. The run-time tables and the project information.
    fillTables();

    // 12. The mesh name: the table's own entry for the index (mesh 21 is mesh 21).
    setText("pp_meshname_sum", MeshTypeName(WallData.meshIndex));

    // 13. Product lines.
    fillProductLines();

    // 14. The static labels.
    translateLabels();
}

void PrintedReport::fillLegend(const ReportWallView& wallView) {
    // Either the setup flag or the override is enough to show the strong face legend; the
    // diaphragm below follows the same rule. The captions are written only when shown, while the
    // titles are translated in both cases.
    const bool strong = StrongFaceSetup.flags[0] || StrongFaceOverride;
    for (const char* name : {"pp_strongface_example", "pp_strongface_title", "ppLabel564"}) setVisible(name, strong);
    setText("pp_strongface_title", TranslateText("Strong face", 114700));
    setText("pp_diaphragm_title", TranslateText("Diaphragm", 114800));
    if (strong) setText("ppLabel564", wallView.strongFaceCaption.toStdString());
    const bool diaphragm = DiaphragmFlags.flags[0] || DiaphragmOverride;
    for (const char* name : {"pp_diaphragm_example", "pp_diaphragm_title", "ppLabel120"}) setVisible(name, diaphragm);
    if (diaphragm) setText("ppLabel120", wallView.diaphragmCaption.toStdString());
}

void PrintedReport::fillTables() {
    // 7. The wall layers table.
    AddWallLayerCell(1, 1, "1");
    AddWallLayerCell(1, 2, RealToStr(WallData.baseWidth));
    AddWallLayerCell(1, 3, RealToStr(WallData.baseHeight));
    AddWallLayerCell(1, 4, "-");
    // GabionLayers is read from index 1, and the clamp keeps the loop within MaxGabionLayers even
    // if the stored count is negative or too large.
    const int layers = std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers);
    for (int h = 1; h <= layers; ++h) {
        const GabionLayer& g = WallData.GabionLayers[static_cast<size_t>(h)];
        AddWallLayerCell(h + 1, 1, std::to_string(h + 1));
        AddWallLayerCell(h + 1, 2, RealToStr(g.width));
        AddWallLayerCell(h + 1, 3, RealToStr(g.height));
        AddWallLayerCell(h + 1, 4, RealToStr(g.offset));
    }

    // 8. Project information, as the main window's fields show it.
    auto field = [this](InfoField f) { return form_.projectInfoText(f).toStdString(); };
    setText("pp_title", field(InfoField::Title));
    std::string number = field(InfoField::Number);
    // Both numbers share one item: "12" and "3" print as "12 | 3". An empty second number adds no
    // separator.
    if (const std::string second = field(InfoField::Number2); !second.empty()) number += " | " + second;
    setText("pp_number", number);
    setText("pp_Client", field(InfoField::Client));
    setText("pp_Designer", field(InfoField::Designer));
    setText("pp_description", field(InfoField::Description));
    setText("pp_comments", field(InfoField::Comments));

    // 9. Additional backfill and foundation layers. A table without rows prints no headings.
    for (const char* name : {"ppLabel226", "ppLabel227", "ppLabel228", "ppLabel229", "ppLabel230", "ppLabel231", "ppLabel232"})
        setVisible(name, BackfillData.BackfillLayerCount >= 1);
    for (const char* name : {"ppLabel233", "ppLabel234", "ppLabel235", "ppLabel236", "ppLabel237", "ppLabel238"})
        setVisible(name, FoundationData.FoundationLayerCount >= 1);
    // At most five layers are printed, whatever the count. The data counts from 1, and the five
    // values go to columns 2 to 6 because column 1 holds the layer number.
    for (int i = 1; i <= std::min(5, BackfillData.BackfillLayerCount); ++i) {
        const SoilLayer& s = BackfillData.SoilLayer[static_cast<size_t>(i)];
        const double values[] = {s.initialHeight, s.slope, s.unitWeight, s.cohesion, s.friction};
        AddBackfillLayerCell(i, 1, std::to_string(i));
        for (int c = 0; c < 5; ++c) AddBackfillLayerCell(i, c + 2, RealToStr(values[c]));
    }
    // The foundation table stops at four layers, and its four values fill columns 2 to 5.
    for (int i = 1; i <= std::min(4, FoundationData.FoundationLayerCount); ++i) {
        const FoundationLayer& f = FoundationData.FoundationLayer[static_cast<size_t>(i)];
        const double values[] = {f.depth, f.unitWeight, f.cohesion, f.friction};
        AddFoundationLayerCell(i, 1, std::to_string(i));
        for (int c = 0; c < 4; ++c) AddFoundationLayerCell(i, c + 2, RealToStr(values[c]));
    }

    // 10. The internal stability table: from the top gabion layer down, every layer listed
    //     whatever the count; the verdict beside it comes from these same rows.
    if (AnalysisSelection.internalStability) {
        int r = 0;
        for (const LayerStabilityCheck& check : InternalStabilityChecks(LayerRowCount)) {
            ++r;
            // Index 0 is unused so that the index equals the report column.
            std::string cells[12];
            // A layer that was not computed keeps these zeros in its value columns, so it still
            // takes up a full row.
            for (std::string& s : cells) s = "0.00";
            cells[1] = std::to_string(r);
            if (check.computed) {
                cells[2] = RealToStr(check.height);
                cells[3] = RealToStr(check.normalForce);
                cells[4] = RealToStr(check.shearForce);
                cells[5] = RealToStr(check.moment);
                cells[6] = RealToStr(check.shearStress);
                cells[7] = RealToStr(check.shearAllowed);
                cells[9] = RealToStr(check.normalStress);
                cells[10] = RealToStr(check.normalAllowed);
            }
            // The factor columns are filled outside the computed branch: a factor of 0 prints
            // "N.A." there, not "0.00".
            cells[8] = CheckFactorText(check.shearFactor);
            cells[11] = CheckFactorText(check.normalFactor);
            for (int k = 1; k <= 11; ++k) AddReportCell(r, k, cells[k], "cell");
        }
    }

    // 11. Soil rows. A table without rows prints no headings; the title goes with the last one.
    const bool backfillRows = BackfillData.BackfillLayerCount >= 1;
    const bool foundationRows = FoundationData.FoundationLayerCount >= 1;
    for (const char* name : {"ppLabel256", "ppLabel257", "ppLabel258", "ppLabel259"}) setVisible(name, backfillRows);
    for (const char* name : {"ppLabel260", "ppLabel261", "ppLabel262", "ppLabel263"}) setVisible(name, foundationRows);
    // The title is shared by both soil tables, so it stays as long as one of them has rows.
    setVisible("ppLabel255", backfillRows || foundationRows);
    // The limits of five and four rows match the layer tables above, so B1 or F1 here is the layer
    // numbered 1 there.
    for (int i = 1; i <= std::min(5, BackfillData.BackfillLayerCount); ++i) {
        const SoilLayer& s = BackfillData.SoilLayer[static_cast<size_t>(i)];
        AddBackfillSoilCell(i, 1, "B" + std::to_string(i));
        AddBackfillSoilCell(i, 2, RealToStr(s.unitWeight));
        AddBackfillSoilCell(i, 3, RealToStr(s.cohesion));
        AddBackfillSoilCell(i, 4, RealToStr(s.friction));
    }
    for (int i = 1; i <= std::min(4, FoundationData.FoundationLayerCount); ++i) {
        const FoundationLayer& f = FoundationData.FoundationLayer[static_cast<size_t>(i)];
        AddFoundationSoilCell(i, 1, "F" + std::to_string(i));
        AddFoundationSoilCell(i, 2, RealToStr(f.unitWeight));
        AddFoundationSoilCell(i, 3, RealToStr(f.cohesion));
        AddFoundationSoilCell(i, 4, RealToStr(f.friction));
    }
}

// Fills the four product lines in two passes: first from the strong face and diaphragm flags, then
// the overrides rewrite the lines they affect. The order matters, because the second pass must
// win.
void PrintedReport::fillProductLines() {
    // The confirmed product, not whatever the selection window shows last.
    const std::string product = MeshZmtText;
    const std::string G = TranslateText("Gabion ", 162000) + product;
    if (sources_.aggressiveness) setText("ppLabel169", sources_.aggressiveness().toStdString());
    auto line = [this](int n, const std::string& name, const std::string* v05, const std::string* v10) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "pp_line%02d", n);
        const std::string p(prefix);
        setText(p + "name", name);
        setVisible(p + "_05", v05 != nullptr);
        setVisible(p + "_10", v10 != nullptr);
        setText(p + "_05", v05 != nullptr ? *v05 : std::string());
        setText(p + "_10", v10 != nullptr ? *v10 : std::string());
    };
    auto empty = [&line](int n) { line(n, "", nullptr, nullptr); };
    const std::string diaphragmLine = TranslateText("  +DIAPHRAGM", 162100);
    const std::string zmt05 = GeneralText(ZmtValueDouble);
    const std::string zmt10 = GeneralText(ZmtValue);
    line(1, G, &zmt05, &zmt10);

    const bool strong = StrongFaceSetup.flags[0];
    const bool diaphragm = DiaphragmFlags.flags[0];
    const std::string strongName = sources_.strongFaceName ? sources_.strongFaceName().toStdString() : std::string();
    const std::string strong05 = GeneralText(StrongFaceSetup.zmtDouble);
    const std::string strong10 = GeneralText(StrongFaceSetup.zmtCalculated);
    if (strong || diaphragm) {
        if (diaphragm) {
            // Diaphragm lines carry only the _10 value, which is the value of the product they
            // belong to times DiaphragmFactor, rounded to a whole number.
            const std::string d10 = GeneralText(static_cast<double>(RoundHalfAway(ZmtValue * DiaphragmFactor)));
            line(2, diaphragmLine, nullptr, &d10);
            if (strong) {
                line(3, strongName, &strong05, &strong10);
                const std::string s10 = GeneralText(static_cast<double>(RoundHalfAway(StrongFaceSetup.zmtCalculated * DiaphragmFactor)));
                line(4, diaphragmLine, nullptr, &s10);
            } else {
                empty(3);
                empty(4);
            }
        } else {
            line(2, strongName, &strong05, &strong10);
            empty(3);
            empty(4);
        }
    } else {
        empty(2);
        empty(3);
        empty(4);
    }

    const ReportWallView wallView = sources_.wallView ? sources_.wallView() : ReportWallView{};
    const std::string rzLabel35 = wallView.panel != nullptr ? wallView.strongFaceCaption.toStdString() : std::string();
    // Here the _05 value is derived rather than stored: a StrongFaceZmt of 25 gives 50 for _05 and
    // 25 for _10.
    const std::string sf05 = GeneralText(2.0 * StrongFaceZmt);
    const std::string sf10 = GeneralText(StrongFaceZmt);
    const std::string dz10 = GeneralText(DiaphragmZmt);
    if (StrongFaceOverride) line(1, "  " + rzLabel35, &sf05, &sf10);
    if (DiaphragmOverride && !StrongFaceOverride) line(1, "  " + G, &zmt05, &zmt10);
    if (DiaphragmOverride) line(2, diaphragmLine, nullptr, &dz10);
    if (StrongFaceOverride && !DiaphragmOverride) empty(2);
    if (StrongFaceOverride || DiaphragmOverride) {
        empty(3);
        empty(4);
    }
}

// Sets the captions of labels named ppLabel plus a number from 1 to 1500 that have a positive tag.
// It overwrites whatever text such a label has, including text from an earlier step; labels with
// another name or no tag keep theirs.
void PrintedReport::translateLabels() {
    for (ReportItem& item : layout_.items()) {
        if (item.kind != ReportItemKind::Label || item.tag <= 0 || item.name.rfind("ppLabel", 0) != 0) continue;
        const std::string digits = item.name.substr(7);
        // The limit of four digits keeps std::stoi from overflowing, and the digit test keeps it
        // from throwing on an empty or non-numeric rest. ppLabel564 passes, ppLabel12a does not.
        // The unsigned char parameter matters because isdigit is undefined for negative values.
        if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; })) continue;
        const int j = std::stoi(digits);
        if (j < 1 || j > 1500) continue;
        item.text = ReportLabelCaption(item.tag);
    }
}

}  // namespace quarn
