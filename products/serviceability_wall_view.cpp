/*
 * Lays out and fills the picture of a layered gabion wall, with its result texts, pressure grids
 * and four strong-face and diaphragm options. FormShow is the central pass: it takes the layer
 * sizes from the setup dialog, or from WallData without one, derives a drawing scale, places the
 * row widgets and then writes the computed results into them. Choosing an option sets the global
 * overrides StrongFaceOverride and DiaphragmOverride and runs FormShow again, so the pass has to
 * be repeatable. Much of the state lies in globals such as LayerSizesCm, LayerRowCount and
 * PictureScale, which must be filled in that order before the rows are drawn.
 */
#include "products/serviceability_wall_view.h"

#include <QComboBox>
#include <QDomDocument>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableWidget>

#include <algorithm>

#include "model/catalogue.h"
#include "model/layer_edits.h"
#include "model/layer_serviceability.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "model/units.h"
#include "products/serviceability_wall_parts.h"
#include "products/serviceability_window.h"
#include "products/zmt_pictures.h"
#include "products/zmt_textures.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/translate_form.h"
#include "ui/dialogs/wall_setup_dialog.h"

namespace quarn {

// Row 1 is the base and row 2 the first gabion layer. Only entries 1 to LayerRowCount belong to
// the present wall; later ones can still hold sizes of a taller wall read before.
LayerSizeTable LayerSizesCm{};
// Copy of scales_.scale made by FormShow; applyServiceability multiplies nothing itself but hands
// this to ScaleZmtScore, so it must match the scale the rows were laid out with.
double PictureScale = 0.0;

namespace {

// Pairs the ULS results with the fields of the results panel. The return after the switch serves a
// value outside the enumerators and gives Overall.
PanelField FieldOf(UlsResult r) {
    switch (r) {
        case UlsResult::Overall: return PanelField::Overall;
        case UlsResult::Sliding: return PanelField::Sliding;
        case UlsResult::Overturning: return PanelField::Overturning;
        case UlsResult::BaseStressLeft: return PanelField::BaseStressLeft;
        case UlsResult::BaseStressRight: return PanelField::BaseStressRight;
    }
    return PanelField::Overall;
}

void Place(QWidget* w, const PixelRect& r) { w->setGeometry(r.left, r.top, r.width, r.height); }

}  // namespace

using namespace wall_view;

// The view is created without a Qt parent. The window may be null: the layout then falls back to
// the view's own size and the steps that need the window are skipped.
Tfrm_ZMT_Wall::Tfrm_ZMT_Wall(Tfrm_ZMT* window) : QWidget(nullptr), window_(window) {
    // The printed report finds the view by its class name.
    setObjectName(QStringLiteral("Tfrm_ZMT_Wall"));
    // A window of its own: translating the serviceability window leaves these texts alone.
    setProperty(kOwnWindowProperty, true);
    buildComponents();
    ApplyDpiRule(this);  // AfterConstruction
}

Tfrm_ZMT_Wall::~Tfrm_ZMT_Wall() = default;

/// The row number stands centred above the width caption painted along the gabion's foot. A
/// thin gabion (many rows on the page) leaves no room above the caption: the number then moves
/// to the gabion's left end and the caption to its right end, the line across the whole gabion;
/// a gabion too short for both keeps its number and shows its width as the line's tooltip.
static void PlaceRowTexts(QLabel* gab, wall_view::DimensionLine* line) {
    using Place = wall_view::DimensionLine::CaptionPlace;
    const QSize number = gab->fontMetrics().size(0, gab->text());
    // line->y() is the room above the dimension line, so the caller must set the line's geometry
    // first. With a gabion 60 high, the line at 43 and a number 16 high, 43 >= 16 holds and the
    // bottom margin becomes 17, which centres the number in the upper 43 pixels.
    if (line->y() >= number.height()) {
        gab->setContentsMargins(0, 0, 0, gab->height() - line->y());
        gab->setAlignment(Qt::AlignCenter);
        line->setCaptionPlace(Place::Centred);
        return;
    }
    constexpr int kMargin = 4;
    gab->setContentsMargins(kMargin, 0, 0, 0);
    gab->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The line now covers the whole gabion, which overwrites the y tested above; a second call
    // without fresh geometry would therefore start from y = 0.
    line->setGeometry(0, 0, gab->width(), gab->height());
    // Room for margin, number, double gap, caption and margin. A number 14 wide and a caption 40
    // wide need 4 + 14 + 8 + 40 + 4 = 70 pixels: a gabion of 70 shows both, one of 69 only the
    // number.
    const bool fits = kMargin + number.width() + 2 * kMargin + line->captionWidth() + kMargin <= gab->width();
    line->setCaptionPlace(fits ? Place::RightEnd : Place::None);
}

QLabel* Tfrm_ZMT_Wall::optionPanel(int number) const {
    // Panel numbers 7 to 10 map to indexes 0 to 3 of options_, the same order as kOptions; other
    // numbers give null.
    return number >= 7 && number <= 10 ? options_[static_cast<size_t>(number - 7)] : nullptr;
}

std::vector<QWidget*> Tfrm_ZMT_Wall::partsHiddenWhilePictured() const {
    return {RzLabel18_, RzLabel19_, RzBmpButton1_, optionPanel(7), optionPanel(8), btn_inf_};
}

void Tfrm_ZMT_Wall::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The form's showing: once, when the window places it; the options call FormShow again.
    if (!event->spontaneous() && !shownOnce_) {
        // Set before the call, so that a show event arriving during FormShow cannot start it a
        // second time. Spontaneous events, such as restoring a minimised window, do not count as
        // the first showing.
        shownOnce_ = true;
        FormShow();
    }
}

// ---- FormShow ------------------------------------------------------------------------------------

void Tfrm_ZMT_Wall::FormShow() {
    // The steps build on each other: the setup grid is refilled before the sizes are read back
    // from it, the sizes give the scale, the scale places the rows, and only then do the results
    // go into the placed widgets.
    Tfrm_ZMT* window = window_;
    scroll_->setGeometry(rect());
    // The height only grows here: a panel that applyRows stretched for a tall wall keeps its
    // height, while a taller view pulls it along.
    RzPanel2_->resize(width(), std::max(RzPanel2_->height(), height()));
    RzPanel3_->setGeometry(RzPanel2_->width() - kUlsColumnWidth, 0, kUlsColumnWidth, RzPanel2_->height());

    // 1. The option panels at the bottom of the page. Measured from the window's client
    // height (height - panel - 60) their lower 10 pixels would always lie below the page, which
    // ends 20 pixels above the window's edge under the 50-pixel header: they are kept inside.
    const int pageHeight = window ? window->PageC_ZMT()->height() : height();
    // On a page 600 high the band starts at 564 and the panels end at 594, 6 pixels above the
    // page's edge.
    const int top = pageHeight - kOptionHeight - 6;
    for (QLabel* panel : options_) panel->move(panel->x(), top);
    btn_inf_->move(btn_inf_->x(), top + 3);
    RzBmpButton1_->move(RzBmpButton1_->x(), top - 3);
    // The strong-face and diaphragm legends on the same band, right of the buttons.
    // On a page narrowed to a small screen the band may not hold both beside each other left
    // of the ULS column: the diaphragm's legend then stands above the strong face's, in the
    // free strip between the wall picture and the band.
    const int legendLeft = RzBmpButton1_->x() + RzBmpButton1_->width() + 24;
    // 236 is the 200 offset of the diaphragm's legend plus the 36 by which its label is indented;
    // 8 pixels stay free before the ULS column. With legendLeft 600 and a label 100 wide, the
    // column must start at 944 or later.
    const bool besides = legendLeft + 236 + RzLabel36_->width() + 8 <= RzPanel3_->x();
    const QPoint diaphragm = besides ? QPoint(legendLeft + 200, top) : QPoint(legendLeft, top - 40);
    strong_exemple_->move(legendLeft, top - 2);
    strong_title_->move(legendLeft + 12, top - 4);
    RzLabel35_->move(legendLeft + 12, top + 14);
    Diaphragm_example_->move(diaphragm + QPoint(0, 12));
    Diaphragm_Title_->move(diaphragm + QPoint(36, -4));
    RzLabel36_->move(diaphragm + QPoint(36, 14));
    // Without any strong-face product to lend, StrongFace would compute every row with
    // strength 0 and show failures the wall does not have.
    const TFormwsetup* setup = window ? window->links().wallSetup.data() : nullptr;
    // A missing setup dialog counts as no products, so both strong-face options are disabled then
    // too.
    const bool products = setup != nullptr && setup->cb_Strongface()->count() > 0;
    options_[1]->setEnabled(products);
    options_[3]->setEnabled(products);
    // Must follow the two setEnabled calls, because the looks depend on whether each panel is
    // enabled.
    setOptionLooks(chosenOption_);

    // 2.
    TranslateForm(this);

    // 3. Heads and legend by the results-as-factors option.
    const bool fos = AnalysisSelection.factorsOfSafety;
    for (QLabel* head : heads_) head->setText(Q(ResultHead(fos)));
    lb_title_2_->setText(Q(ZmtValueHeading(fos)));
    const auto marks = LegendMarks(fos);
    for (size_t i = 0; i < marks.size(); ++i) legendMarks_[i]->setText(Q(marks[i]));
    RzLabel19_->setText(Q(TranslateText("ZMT coefficient of the mesh: ", 5250) + GeneralText(ZmtValue)));

    // 4. The grids' unit.
    RzLabel16_->setText(Q(PressureUnitSuffix(UnitNames[5], RzLabel16_->text().toStdString())));
    // The label's current text is input as well as output, so each later FormShow hands in
    // whatever the label shows at that moment.
    RzLabel12_->setText(Q(PressureUnitSuffix(UnitNames[5], RzLabel12_->text().toStdString())));

    // 5.
    ResetWallPicture();
    FillExternalResults();

    // 6., 7.
    refillWallSetupGrid();
    // With a dialog this reads back the texts the line above has just written, so the drawing
    // follows the dialog's own cells.
    readLayerSizes();

    // 8. Scale.
    const int pageWidth = window ? window->PageC_ZMT()->width() : width();
    const int tabHeight = window ? window->TabSheet1()->height() : height();
    const bool narrowed = window != nullptr && window->width() < kZmtClientWidth;
    scales_ = ComputePictureScales(pageWidth, RzPanel3_->width(), tabHeight, LayerSizesCm, LayerRowCount, narrowed);
    PictureScale = scales_.scale;

    // 9.-12.
    ResetWallPicture();
    // applyRows shows only what the present wall and options need and relies on the reset just
    // before it to hide the rest, such as the rows of a taller wall or a legend no longer wanted.
    applyRows();

    // 13.
    applyServiceability();

    // 14.
    fillPressureGrids();
}

void Tfrm_ZMT_Wall::ResetWallPicture() {
    // Covers all twenty row slots whatever the present row count. Slots start at 1, matching
    // RowLayout's position.
    for (int k = 1; k <= 20; ++k) {
        const RowParts& p = parts_[static_cast<size_t>(k)];
        // The casts give the braced list a single element type, since the parts are held under
        // different widget types.
        for (QWidget* w : {static_cast<QWidget*>(p.gab), p.shape, static_cast<QWidget*>(p.diaphragm), p.strong,
                           p.line, static_cast<QWidget*>(p.sf), static_cast<QWidget*>(p.h)})
            w->hide();
    }
    for (QWidget* w : {strong_exemple_, static_cast<QWidget*>(strong_title_), static_cast<QWidget*>(RzLabel35_),
                       Diaphragm_example_, static_cast<QWidget*>(Diaphragm_Title_),
                       static_cast<QWidget*>(RzLabel36_)})
        w->hide();
    // The window's own per-row widgets are hidden along with the view's; nothing in this view
    // shows them again, that is left to the window.
    if (Tfrm_ZMT* window = window_) {
        for (int k = 1; k <= 20; ++k) {
            window->Sig(k)->hide();
            window->Def(k)->hide();
        }
    }
}

void Tfrm_ZMT_Wall::FillExternalResults() {
    ExternalResultInput in;
    const ServiceabilityLinks* links = window_ ? &window_->links() : nullptr;
    for (int i = 0; i < UlsResultCount; ++i) {
        const PanelField field = FieldOf(static_cast<UlsResult>(i));
        // The window's panelText link takes precedence, so the texts match what it delivers;
        // without it the stored value is formatted with two decimals. The written flag comes from
        // PanelResults in both cases.
        in.texts[static_cast<size_t>(i)] = links && links->panelText
                                               ? links->panelText(field).toStdString()
                                               : FixedDecimals(PanelResults[field].value, 2);
        in.written[static_cast<size_t>(i)] = PanelResults[field].written;
    }
    in.thrust = ResultRecords[0].r[1];
    in.selection = AnalysisSelection;
    const auto texts = ExternalResultTexts(in);
    for (int i = 0; i < UlsResultCount; ++i) ulsValues_[static_cast<size_t>(i)]->setText(Q(texts[static_cast<size_t>(i)]));
}

void Tfrm_ZMT_Wall::refillWallSetupGrid() {
    TFormwsetup* setup = window_ ? window_->links().wallSetup.data() : nullptr;
    if (setup == nullptr) return;
    const int layers = std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers);
    // One row for the header, one for the base and one for each layer: 3 layers give 5 rows, with
    // the base in row 1 and the layers in rows 2 to 4.
    setup->setRowCount(layers + 2);
    for (int r = 1; r <= layers + 1; ++r) setup->setCell(r, 0, QString::number(r));
    setup->setCell(1, 1, Q(RealToStr(WallData.baseWidth)));
    setup->setCell(1, 2, Q(RealToStr(WallData.baseHeight)));
    for (int j = 1; j <= layers; ++j) {
        const GabionLayer& l = WallData.GabionLayers[static_cast<size_t>(j)];
        setup->setCell(j + 1, 1, Q(RealToStr(l.width)));
        // Layer j stands in row j + 1, because the base takes row 1. The base gets no offset cell,
        // as only layers have one.
        setup->setCell(j + 1, 2, Q(RealToStr(l.height)));
        setup->setCell(j + 1, 3, Q(RealToStr(l.offset)));
    }
}

void Tfrm_ZMT_Wall::readLayerSizes() {
    TFormwsetup* setup = window_ ? window_->links().wallSetup.data() : nullptr;
    int rows = 0;
    // Gives the same row and column numbering with or without the dialog, so the loop below need
    // not know the source. In the fallback, row r is layer r - 1.
    auto cell = [&](int r, int c) -> std::string {
        if (setup != nullptr) return setup->cell(r, c).toStdString();
        // Without the dialog, the texts it would hold.
        if (r == 1) return c == 1 ? RealToStr(WallData.baseWidth) : c == 2 ? RealToStr(WallData.baseHeight) : "";
        const GabionLayer& l = WallData.GabionLayers[static_cast<size_t>(r - 1)];
        return RealToStr(c == 1 ? l.width : c == 2 ? l.height : l.offset);
    };
    // Both branches count the base and the layers but not the header: for 3 layers, 5 - 1 and 3 +
    // 1 both give 4.
    rows = setup != nullptr ? setup->rowCount() - 1 : std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers) + 1;
    rows = std::clamp(rows, 0, MaxLayerRows);
    for (int r = 1; r <= rows; ++r) {
        RowSizeCm& s = LayerSizesCm[static_cast<size_t>(r)];
        // The size already stored goes in as the third argument, so the result can depend on the
        // previous reading as well as on the text.
        s.width = CentimetresFromText(cell(r, 1), CurrentLengthFactor, s.width);
        s.height = CentimetresFromText(cell(r, 2), CurrentLengthFactor, s.height);
        s.offset = CentimetresFromText(cell(r, 3), CurrentLengthFactor, s.offset);
    }
    LayerRowCount = rows;
}

void Tfrm_ZMT_Wall::applyRows() {
    // rows_ is kept as a member and replaced as a whole on each pass. Its positions serve as
    // indexes into parts_.
    rows_ = LayOutRows(LayerSizesCm, LayerRowCount, scales_.scale, scales_.x0, CurrentRowMarks(),
                       CurrentLengthFactor, UnitNames[1]);
    bool strongLegend = false;
    for (const RowLayout& l : rows_) {
        const RowParts& p = parts_[static_cast<size_t>(l.position)];
        // The legends and the results heading exist once for the wall, so they are set with the
        // first position only, the heading aligned to that row's result column.
        if (l.position == 1) {
            // The legend appears when the model has a strong face or when the chosen option forces
            // one; the diaphragm test below works the same way.
            if (StrongFaceSetup.flags[0] || StrongFaceOverride) {
                strongLegend = true;
                for (QWidget* w : {strong_exemple_, static_cast<QWidget*>(strong_title_), static_cast<QWidget*>(RzLabel35_)})
                    w->show();
                const TFormwsetup* setup = window_ ? window_->links().wallSetup.data() : nullptr;
                // The product the rows are computed with, not whatever the list stands on.
                RzLabel35_->setText(setup ? setup->strongFaceProductName() : QString());
            }
            if (DiaphragmFlags.flags[0] || DiaphragmOverride) {
                for (QWidget* w : {Diaphragm_example_, static_cast<QWidget*>(Diaphragm_Title_), static_cast<QWidget*>(RzLabel36_)})
                    w->show();
                // With both legends showing, the diaphragm's repeats the strong face's product
                // name; on its own it names ChosenProductName. This is why the strong-face branch
                // has to run first.
                RzLabel36_->setText(strongLegend ? RzLabel35_->text() : Q(ChosenProductName));
            }
            lb_title_2_->move(l.resultLeft, 70);
            RzBitBtn1_->move(l.resultLeft + 84, 67);
        }
        Place(p.gab, l.rectangle);
        p.gab->show();
        Place(p.shape, l.outline);
        p.shape->show();
        p.shape->raise();
        // Left is 0 because the strip is placed in the gabion's own coordinates and spans its full
        // width.
        p.diaphragm->setGeometry(0, l.diaphragmTop, l.rectangle.width, 4);
        p.diaphragm->setText(p.gab->text());
        p.diaphragm->setVisible(l.diaphragm);
        Place(p.strong, l.strongMark);
        p.strong->setVisible(l.strongFace);
        p.img->resize(l.pictureWidth, l.pictureHeight);
        p.sf->move(l.resultLeft, l.resultTop);
        p.sf->show();
        p.h->move(l.heightLeft, l.resultTop);
        p.h->setText(Q(l.heightCaption));
        p.h->show();
        // 11. The width dimension inside the rectangle.
        p.line->setGeometry(l.line.left, l.line.top, l.line.width, 17);
        static_cast<DimensionLine*>(p.line)->setCaption(Q(l.widthCaption));
        // Needs the gabion's geometry, the line's geometry and the caption in place, since it
        // measures all three and may then move the line.
        PlaceRowTexts(p.gab, static_cast<DimensionLine*>(p.line));
        p.line->show();
    }
    // 12.
    const int pageHeight = window_ ? window_->PageC_ZMT()->height() : height();
    // Follows the row placement because the height is derived from rows_; the ULS column is then
    // stretched to match.
    RzPanel2_->resize(RzPanel2_->width(), WallPanelHeight(rows_, RzPanel2_->height(), pageHeight));
    RzPanel3_->resize(kUlsColumnWidth, RzPanel2_->height());
}

void Tfrm_ZMT_Wall::applyServiceability() {
    const LayerServiceability& result = ComputeLayerServiceability();
    const QImage neutral = NeutralGabionPicture();
    for (const ZmtRowLabel& label : result.labels) {
        // Label rows run opposite to the positions in parts_: with 5 rows, row 5 goes to position
        // 1 and row 1 to position 5.
        const int k = LayerRowCount - label.row + 1;
        // Skips labels that fall outside the twenty slots, for instance when the labels were
        // computed for more rows than LayerRowCount holds.
        if (k < 1 || k > 20) continue;
        const RowParts& p = parts_[static_cast<size_t>(k)];
        p.sf->setText(QString::fromStdString(label.text));
        SetFontColour(p.sf, label.colour);
        // The score is shown by sliding the picture to the left, so the part seen through its
        // parent depends on the score and on PictureScale.
        p.img->move(-ScaleZmtScore(label.score, PictureScale), 0);
        // The textures go into two shared labels rather than into the row's own picture, and are
        // drawn from the neutral picture each time, so tints do not build up over repeated passes.
        if (label.redTexture)
            part<QLabel>("img_gab_3")->setPixmap(QPixmap::fromImage(RedTexture(neutral)));
        if (label.greenTexture)
            part<QLabel>("img_gab_5")->setPixmap(QPixmap::fromImage(GreenTexture(neutral)));
    }
    const SeismicMarks& s = result.seismic;
    Seismic_symbol_->setVisible(s.visible);
    Seismic_H_->setVisible(s.visible);
    Seismic_V_->setVisible(s.visible);
    if (s.visible) {
        Seismic_H_->setText(Q(s.horizontal));
        Seismic_V_->setText(Q(s.vertical));
    } else {
        // Puts the normal picture back when there are no seismic marks; the other branch leaves
        // Image1 as it is.
        Image1_->setPixmap(part<QLabel>("Image1_Normal")->pixmap());
    }
}

void Tfrm_ZMT_Wall::fillPressureGrids() {
    const int rows = std::clamp(LayerRowCount, 0, MaxLayerRows);
    for (QTableWidget* g : {rz_sgrid_results_, rz_sgrid_results2_}) {
        // Deletes the items of the previous pass; the new ones created below pass into the table's
        // ownership through setItem.
        g->clearContents();
        g->setRowCount(rows + 1);
        g->setRowHidden(0, true);  // behind the title panel
    }
    int n = 1;
    // The grid runs against the pressure arrays: with 3 rows, grid row 1 shows entry 3 and grid
    // row 3 shows entry 1. The number in the first column is the grid row, not the array index.
    for (int r = rows; r >= 1; --r, ++n) {
        const size_t i = static_cast<size_t>(r);
        const double values[2] = {SlsLayerPressures[i], UlsLayerPressures[i]};
        QTableWidget* grids[2] = {rz_sgrid_results_, rz_sgrid_results2_};
        for (int g = 0; g < 2; ++g) {
            grids[g]->setItem(n, 0, new QTableWidgetItem(QString::number(n)));
            grids[g]->setItem(n, 1, new QTableWidgetItem(Q(PressureCellText(values[g]))));
            grids[g]->setRowHeight(n, 20);
        }
    }
}

// ---- Options -----------------------------------------------------------------------------------

void Tfrm_ZMT_Wall::setOptionLooks(int chosen) {
    // Remembered so that FormShow can repaint the panels after their enabled state may have
    // changed.
    chosenOption_ = chosen;
    for (int i = 0; i < 4; ++i) {
        QLabel* panel = options_[static_cast<size_t>(i)];
        // Tested before the choice, so a disabled panel looks disabled even if it is the chosen
        // one.
        if (!panel->isEnabled()) {
            PaintPanel(panel, kDisabledColour);
            SetFontColour(panel, kDisabledTextColour);
            panel->setCursor(Qt::ArrowCursor);
            continue;
        }
        const bool isChosen = i == chosen;
        PaintPanel(panel, isChosen ? kChosenColour : kOtherColour);
        SetFontColour(panel, isChosen ? 0xFFFFFF : kChosenColour);
        panel->setCursor(Qt::PointingHandCursor);
    }
}

bool Tfrm_ZMT_Wall::optionMatchesOverrides(int option) const {
    const OptionRow& o = kOptions[option];
    // The four rows of kOptions cover each combination of the two flags once, so exactly one
    // option matches at a time.
    return o.strongFace == StrongFaceOverride && o.diaphragm == DiaphragmOverride;
}

bool Tfrm_ZMT_Wall::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 4; ++i) {
        QLabel* panel = options_[static_cast<size_t>(i)];
        // Events of disabled panels and of other objects fall through to the base class. Enter and
        // Leave only repaint and are passed on as well; a completed click is consumed.
        if (watched != panel || !panel->isEnabled()) continue;
        switch (event->type()) {
            case QEvent::Enter:
                PaintPanel(panel, kHoverColour);
                SetFontColour(panel, 0xFFFFFF);
                break;
            case QEvent::Leave: {
                // Judged by the overrides in force rather than by chosenOption_, so the colour
                // returns to what the layout is really computed with.
                const bool chosen = optionMatchesOverrides(i);
                PaintPanel(panel, chosen ? kChosenColour : kOtherColour);
                SetFontColour(panel, chosen ? 0xFFFFFF : kChosenColour);
                break;
            }
            case QEvent::MouseButtonRelease:
                // Acts on the release inside the panel, so pressing and dragging off cancels the
                // click.
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                    panel->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                    applyOption(i);
                    // Leaves at once without touching a member, as applyOption allows for the view
                    // being destroyed while it runs.
                    return true;
                }
                break;
            default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_ZMT_Wall::chooseStrongFaceProduct(int item) {
    TFormwsetup* setup = window_ ? window_->links().wallSetup.data() : nullptr;
    if (setup == nullptr) return;
    QComboBox* box = setup->cb_Strongface();
    // An item outside the list becomes -1, which clears the selection; so does item 0 on an empty
    // list.
    box->setCurrentIndex(item >= 0 && item < box->count() ? item : -1);
    // Called directly, so it runs even when setCurrentIndex finds the index unchanged. The product
    // is read afterwards, from an empty document if the window has none.
    setup->cb_StrongfaceChange();
    const QDomDocument* products = window_->links().products;
    setup->ReadStrongFaceProduct(products != nullptr ? *products : QDomDocument());
}

void Tfrm_ZMT_Wall::applyOption(int option) {
    const OptionRow& o = kOptions[option];
    // Becomes null if the view is destroyed during the calls below; it is tested before the last
    // step uses members again.
    QPointer<Tfrm_ZMT_Wall> self(this);
    setOptionLooks(option);
    // Both overrides must be set before FormShow, which reads them for the legends and the rows.
    // They stay in force until another option is applied.
    StrongFaceOverride = o.strongFace;
    DiaphragmOverride = o.diaphragm;
    if (Tfrm_ZMT* window = window_) {
        const QString base = window->ZmtWindowTitle();
        // Option 0 shows the plain title; the others append the panel's displayed text, as in
        // "title | StrongFace".
        window->lb_title()->setText(option == 0 ? base : base + QStringLiteral(" | ") + options_[static_cast<size_t>(option)]->text());
    }
    // The strong-face product of the model, or the first of the list for the time of the layout.
    const bool lend = o.temporaryProduct && !StrongFaceSetup.flags[0];
    if (lend) chooseStrongFaceProduct(0);
    FormShow();
    if (Tfrm_ZMT* window = window_) window->rg_colorClick();
    // The lent product must stay selected through both FormShow and rg_colorClick; only then is
    // the selection cleared.
    if (lend && self) chooseStrongFaceProduct(-1);
}

void Tfrm_ZMT_Wall::RzPanel7Click() { applyOption(0); }
void Tfrm_ZMT_Wall::RzPanel8Click() { applyOption(1); }
void Tfrm_ZMT_Wall::RzPanel9Click() { applyOption(2); }
void Tfrm_ZMT_Wall::RzPanel10Click() { applyOption(3); }

void Tfrm_ZMT_Wall::RzBmpButton1Click() {
    Tfrm_ZMT* window = window_;
    if (window == nullptr) return;
    const ServiceabilityLinks& links = window->links();
    // Raised before the command so that a cancelled dialog can be told from a confirmed one: still
    // true afterwards means go on. It stays true through the run and the relayout and is lowered
    // last.
    ZmtWallSetupPending = true;
    if (links.wallSetupCommand) links.wallSetupCommand();
    if (!ZmtWallSetupPending) return;  // Cancel cleared it
    // The window is showing: the run does not show it again.
    if (links.runAll) links.runAll();
    // The view is asked of the window again after the run instead of using this object, and it
    // goes back to option 0, which clears both overrides and lays the wall out anew.
    if (Tfrm_ZMT_Wall* view = window->wallView()) view->RzPanel7Click();
    ZmtWallSetupPending = false;
}

void Tfrm_ZMT_Wall::btn_infClick() {
    if (window_ && window_->alternativeDesignInformation()) RunModalDialog(*window_->alternativeDesignInformation());
}

void Tfrm_ZMT_Wall::RzBitBtn1Click() {
    if (window_ && window_->resultsInformation()) RunModalDialog(*window_->resultsInformation());
}

}  // namespace quarn
