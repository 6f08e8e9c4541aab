#include "products/serviceability_wall_view.h"

#include <QComboBox>
#include <QDomDocument>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableWidget>

#include <algorithm>

#include "model/layer_edits.h"
#include "model/layer_serviceability.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "model/units.h"
#include "products/serviceability_window.h"
#include "products/zmt_pictures.h"
#include "products/zmt_textures.h"
#include "ui/dialog_runner.h"
#include "ui/dpi_rule.h"
#include "ui/translate_form.h"
#include "ui/wall_setup_dialog.h"

namespace quarn {

LayerSizeTable LayerSizesCm{};
double PictureScale = 0.0;

namespace {

constexpr int kOptionWidth = 130;
constexpr int kOptionHeight = 30;
constexpr int kOptionLeft = 20;

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString TwoDigits(const char* stem, int k) {
    return QString::fromLatin1(stem) + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

void SetName(QObject* o, const QString& name) { o->setObjectName(name); }

void PaintPanel(QWidget* w, int windowsColour) { FillBackground(w, WindowsColour(windowsColour)); }

void SetFontColour(QWidget* w, int windowsColour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, WindowsColour(windowsColour));
    w->setPalette(pal);
}

QLabel* Label(QWidget* parent, const QString& name, const QString& text, int tag = 0) {
    auto* l = new QLabel(text, parent);
    SetName(l, name);
    if (tag != 0) SetComponentTag(l, tag);
    return l;
}

QWidget* Block(QWidget* parent, const QString& name, int windowsColour) {
    auto* w = new QWidget(parent);
    SetName(w, name);
    PaintPanel(w, windowsColour);
    return w;
}

void Place(QWidget* w, const PixelRect& r) { w->setGeometry(r.left, r.top, r.width, r.height); }

void Bold(QWidget* w, int pixelSize = 0) {
    QFont f = w->font();
    f.setBold(true);
    if (pixelSize > 0) f.setPixelSize(pixelSize);
    w->setFont(f);
}

constexpr int kDarkMark = 0x202020;

/// The outline around a rectangle: a 2-pixel frame over a clear inside.
class OutlineShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1, 1, width() - 2, height() - 2));
    }
};

/// A width dimension: a line with end ticks and its caption.
class DimensionLine : public QWidget {
public:
    using QWidget::QWidget;
    void setCaption(const QString& caption) {
        caption_ = caption;
        update();
    }
    const QString& caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QColor(40, 40, 40));
        const int y = height() - 4;
        p.drawLine(9, y, width() - 10, y);
        p.drawLine(9, y - 3, 9, y + 3);
        p.drawLine(width() - 10, y - 3, width() - 10, y + 3);
        QFont f = p.font();
        f.setPixelSize(10);
        p.setFont(f);
        p.drawText(QRect(0, 0, width(), y - 1), Qt::AlignHCenter | Qt::AlignBottom, caption_);
    }

private:
    QString caption_;
};

struct OptionRow {
    const char* name;
    const char* caption;
    int tag;
    bool strongFace;
    bool diaphragm;
    bool temporaryProduct;
};
constexpr OptionRow kOptions[4] = {
    {"RzPanel7", "User Defined", 201600, false, false, false},
    {"RzPanel8", "StrongFace", 201800, true, false, true},
    {"RzPanel9", "Horizontal Diaphragm", 0, false, true, false},
    {"RzPanel10", "StrongFace + Diaphragm", 0, true, true, true},
};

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

}  // namespace

Tfrm_ZMT_Wall::Tfrm_ZMT_Wall(Tfrm_ZMT* window) : QWidget(nullptr), window_(window) {
    setObjectName(QStringLiteral("frm_ZMT_Wall"));
    // A window of its own: translating the serviceability window leaves these texts alone.
    setProperty(kOwnWindowProperty, true);
    buildComponents();
    ApplyDpiRule(this);  // AfterConstruction
}

Tfrm_ZMT_Wall::~Tfrm_ZMT_Wall() = default;

void Tfrm_ZMT_Wall::buildComponents() {
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    RzPanel2_ = new QWidget;
    SetName(RzPanel2_, QStringLiteral("RzPanel2"));
    PaintPanel(RzPanel2_, 0xFFFFFF);
    scroll_->setWidget(RzPanel2_);

    RzLabel18_ = Label(RzPanel2_, QStringLiteral("RzLabel18"), QStringLiteral("SLS  Serviceability Limit State"), 150400);
    Bold(RzLabel18_, 20);
    SetFontColour(RzLabel18_, kChosenColour);
    RzLabel18_->setGeometry(20, 12, 520, 28);
    RzLabel19_ = Label(RzPanel2_, QStringLiteral("RzLabel19"), QString());
    RzLabel19_->setGeometry(20, 42, 520, 20);
    lb_title_2_ = Label(RzPanel2_, QStringLiteral("lb_title_2"), QStringLiteral("ZMT FoS"));
    Bold(lb_title_2_, 14);
    lb_title_2_->resize(110, 22);

    for (int k = 1; k <= 20; ++k) {
        RowParts& p = parts_[static_cast<size_t>(k)];
        p.shape = new OutlineShape(RzPanel2_);
        SetName(p.shape, QStringLiteral("Shape%1").arg(k));
        p.shape->setAttribute(Qt::WA_TransparentForMouseEvents);
        p.gab = Label(RzPanel2_, TwoDigits("gab_", k), QString::number(k));
        p.gab->setAlignment(Qt::AlignCenter);
        PaintPanel(p.gab, Tfrm_ZMT::kGabionStartColour);
        p.img = Label(p.gab, QStringLiteral("Img%1").arg(k), QString());
        p.img->setScaledContents(true);
        if (k >= 5) p.img->setPixmap(QPixmap::fromImage(ColourCurvesPicture()));
        p.diaphragm = Label(p.gab, TwoDigits("Diaphragm_", k), QString());
        PaintPanel(p.diaphragm, kDarkMark);
        p.strong = Block(RzPanel2_, QStringLiteral("strong_%1").arg(k), kDarkMark);
        auto* line = new DimensionLine(p.gab);
        SetName(line, QStringLiteral("RzLine%1").arg(k));
        p.line = line;
        p.sf = Label(RzPanel2_, TwoDigits("SF_", k), QString());
        Bold(p.sf, 13);
        p.sf->resize(190, 20);
        SetFontColour(p.sf, 0);
        p.h = Label(RzPanel2_, TwoDigits("h_", k), QString());
        p.h->resize(50, 20);
        p.h->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p.shape->raise();
    }
    buildLegends();
    buildUlsColumn();
    buildOptions();
}

void Tfrm_ZMT_Wall::buildLegends() {
    // The legend bar with its marks.
    legendBar_ = new QWidget(RzPanel2_);
    SetName(legendBar_, QStringLiteral("RzPanel1"));
    legendBar_->setGeometry(24, kWallTopMargin, 70, 262);
    const QPixmap bar = QPixmap::fromImage(LegendBarPicture());
    Image1_ = Label(legendBar_, QStringLiteral("Image1"), QString());
    Image1_->setPixmap(bar);
    Image1_->setGeometry(0, 6, 24, 250);
    const char* markNames[4] = {"RzLabel5", "RzLabel1", "RzLabel3", "RzLabel2"};
    const int markTops[4] = {100, 150, 200, 250};  // the cell borders of 1.4, 1.2, 1.0 and 0
    for (int i = 0; i < 4; ++i) {
        legendMarks_[static_cast<size_t>(i)] = Label(legendBar_, QString::fromLatin1(markNames[i]), QString());
        legendMarks_[static_cast<size_t>(i)]->setGeometry(30, markTops[i] - 2, 40, 16);
    }
    legendMarks_[3]->hide();
    for (const char* name : {"Image1_Normal", "Image1_Sismic"}) {
        QLabel* holder = Label(RzPanel2_, QString::fromLatin1(name), QString());
        holder->setPixmap(bar);
        holder->hide();
    }
    QLabel* neutral = Label(RzPanel2_, QStringLiteral("img_gab_neutro"), QString());
    neutral->setPixmap(QPixmap::fromImage(NeutralGabionPicture()));
    neutral->hide();
    for (int i = 1; i <= 7; ++i) Label(RzPanel2_, QStringLiteral("img_gab_%1").arg(i), QString())->hide();

    Seismic_symbol_ = Label(RzPanel2_, QStringLiteral("Seismic_symbol"), QString());
    Seismic_symbol_->setPixmap(QPixmap::fromImage(SeismicSymbolPicture()));
    Seismic_symbol_->setGeometry(24, 380, 32, 32);
    Seismic_H_ = Label(RzPanel2_, QStringLiteral("Seismic_H"), QString());
    Seismic_H_->setGeometry(62, 378, 100, 16);
    Seismic_V_ = Label(RzPanel2_, QStringLiteral("Seismic_V"), QString());
    Seismic_V_->setGeometry(62, 396, 100, 16);

    strong_exemple_ = Block(RzPanel2_, QStringLiteral("strong_exemple"), kDarkMark);
    strong_exemple_->setGeometry(24, 430, 6, 30);
    strong_title_ = Label(RzPanel2_, QStringLiteral("strong_title"), QStringLiteral("StrongFace"));
    Bold(strong_title_);
    strong_title_->setGeometry(38, 428, 150, 16);
    RzLabel35_ = Label(RzPanel2_, QStringLiteral("RzLabel35"), QString());
    RzLabel35_->setGeometry(38, 446, 190, 16);
    Diaphragm_example_ = Block(RzPanel2_, QStringLiteral("Diaphragm_example"), kDarkMark);
    Diaphragm_example_->setGeometry(24, 490, 30, 4);
    Diaphragm_Title_ = Label(RzPanel2_, QStringLiteral("Diaphragm_Title"), QStringLiteral("Diaphragm"));
    Bold(Diaphragm_Title_);
    Diaphragm_Title_->setGeometry(60, 476, 150, 16);
    RzLabel36_ = Label(RzPanel2_, QStringLiteral("RzLabel36"), QString());
    RzLabel36_->setGeometry(60, 494, 190, 16);
    for (QLabel* name : {RzLabel35_, RzLabel36_}) {
        QFont f = name->font();
        f.setPixelSize(10);  // product names are long
        name->setFont(f);
    }
}

void Tfrm_ZMT_Wall::buildUlsColumn() {
    RzPanel3_ = new QWidget(RzPanel2_);
    SetName(RzPanel3_, QStringLiteral("RzPanel3"));
    PaintPanel(RzPanel3_, kOtherColour);
    RzPanel3_->resize(kUlsColumnWidth, 600);
    QLabel* title = Label(RzPanel3_, QStringLiteral("RzLabel20"), QStringLiteral("ULS  Ultimate Limit State"));
    Bold(title, 18);
    SetFontColour(title, kChosenColour);
    title->setGeometry(16, 12, 440, 26);

    const char* captions[5] = {"Global Stability", "Sliding", "Overturning", "Base Normal Stress Left",
                               "Base Normal Stress Right"};
    const char* headNames[5] = {"RzLabel22", "RzLabel25", "RzLabel27", "RzLabel29", "RzLabel31"};
    const char* valueNames[5] = {"ned_SFOverall", "ned_SFSliding", "ned_SFOverturning",
                                 "ned_SFBaseStressLeft", "ned_SFBaseStressRight"};
    for (int i = 0; i < 5; ++i) {
        const int y = 52 + 28 * i;
        Label(RzPanel3_, QStringLiteral("ulsCaption%1").arg(i + 1), QString::fromLatin1(captions[i]))
            ->setGeometry(16, y, 250, 22);
        heads_[static_cast<size_t>(i)] = Label(RzPanel3_, QString::fromLatin1(headNames[i]), QStringLiteral("FoS"));
        heads_[static_cast<size_t>(i)]->setGeometry(280, y, 50, 22);
        ulsValues_[static_cast<size_t>(i)] = Label(RzPanel3_, QString::fromLatin1(valueNames[i]), QString());
        Bold(ulsValues_[static_cast<size_t>(i)]);
        ulsValues_[static_cast<size_t>(i)]->setGeometry(340, y, 120, 22);
    }

    // The two grids, each under a title panel that covers its row 0.
    auto grid = [this](const char* name, const char* title, const char* suffixName, int left,
                       QLabel** suffix) {
        QLabel* t = Label(RzPanel3_, QStringLiteral("%1_title").arg(QString::fromLatin1(name)), QString::fromLatin1(title));
        Bold(t);
        t->setGeometry(left, 200, 220, 20);
        QLabel* layer = Label(RzPanel3_, QStringLiteral("%1_layer").arg(QString::fromLatin1(name)), QStringLiteral("Layer"), 113000);
        layer->setGeometry(left + 4, 222, 90, 20);
        QLabel* sigma = Label(RzPanel3_, QStringLiteral("%1_sigma").arg(QString::fromLatin1(name)), QString::fromUtf8("σ"));
        sigma->setGeometry(left + 100, 222, 14, 20);
        *suffix = Label(RzPanel3_, QString::fromLatin1(suffixName), QStringLiteral("[kPa]"));
        (*suffix)->setGeometry(left + 116, 222, 90, 20);
        auto* g = new QTableWidget(RzPanel3_);
        SetName(g, QString::fromLatin1(name));
        g->setColumnCount(2);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setColumnWidth(0, 90);
        g->setColumnWidth(1, 100);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::NoSelection);
        g->setGeometry(left, 244, 220, 300);
        return g;
    };
    rz_sgrid_results_ = grid("rz_sgrid_results", "SLS", "RzLabel16", 16, &RzLabel16_);
    rz_sgrid_results2_ = grid("rz_sgrid_results2", "ULS", "RzLabel12", 248, &RzLabel12_);
}

void Tfrm_ZMT_Wall::buildOptions() {
    for (int i = 0; i < 4; ++i) {
        const OptionRow& o = kOptions[i];
        QLabel* panel = Label(RzPanel2_, QString::fromLatin1(o.name), QString::fromLatin1(o.caption), o.tag);
        panel->setAlignment(Qt::AlignCenter);
        panel->setGeometry(kOptionLeft + i * (kOptionWidth + 6), 0, kOptionWidth, kOptionHeight);
        Bold(panel);
        panel->installEventFilter(this);
        panel->setCursor(Qt::PointingHandCursor);
        options_[static_cast<size_t>(i)] = panel;
    }
    options_[2]->hide();  // never shown
    options_[3]->hide();
    setOptionLooks(0);    // a new view starts on User Defined

    btn_inf_ = new QPushButton(RzPanel2_);
    SetName(btn_inf_, QStringLiteral("btn_inf"));
    btn_inf_->setIcon(InformationGlyph());
    btn_inf_->setFlat(true);
    btn_inf_->setGeometry(kOptionLeft + 2 * (kOptionWidth + 6), 0, 26, 26);
    connect(btn_inf_, &QPushButton::clicked, this, &Tfrm_ZMT_Wall::btn_infClick);

    RzBmpButton1_ = new QPushButton(RzPanel2_);
    SetName(RzBmpButton1_, QStringLiteral("RzBmpButton1"));
    RzBmpButton1_->setIcon(WallSetupGlyph());
    RzBmpButton1_->setIconSize(QSize(30, 30));
    RzBmpButton1_->setToolTip(QStringLiteral("Wall Setup"));
    RzBmpButton1_->setGeometry(kOptionLeft + 2 * (kOptionWidth + 6) + 36, 0, 36, 36);
    connect(RzBmpButton1_, &QPushButton::clicked, this, &Tfrm_ZMT_Wall::RzBmpButton1Click);

    RzBitBtn1_ = new QPushButton(RzPanel2_);
    SetName(RzBitBtn1_, QStringLiteral("RzBitBtn1"));
    RzBitBtn1_->setIcon(InformationGlyph());
    RzBitBtn1_->setFlat(true);
    RzBitBtn1_->resize(26, 26);
    connect(RzBitBtn1_, &QPushButton::clicked, this, &Tfrm_ZMT_Wall::RzBitBtn1Click);
}

QLabel* Tfrm_ZMT_Wall::optionPanel(int number) const {
    return number >= 7 && number <= 10 ? options_[static_cast<size_t>(number - 7)] : nullptr;
}

void Tfrm_ZMT_Wall::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The form's showing: once, when the window places it; the options call FormShow again.
    if (!event->spontaneous() && !shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

// ---- FormShow ------------------------------------------------------------------------------------

void Tfrm_ZMT_Wall::FormShow() {
    Tfrm_ZMT* window = window_;
    scroll_->setGeometry(rect());
    RzPanel2_->resize(width(), std::max(RzPanel2_->height(), height()));
    RzPanel3_->setGeometry(RzPanel2_->width() - kUlsColumnWidth, 0, kUlsColumnWidth, RzPanel2_->height());

    // 1. The option panels at the bottom of the page. Measured from the window's client
    // height (height - panel - 60) their lower 10 pixels would always lie below the page, which
    // ends 20 pixels above the window's edge under the 50-pixel header: they are kept inside.
    const int pageHeight = window ? window->PageC_ZMT()->height() : height();
    const int top = pageHeight - kOptionHeight - 6;
    for (QLabel* panel : options_) panel->move(panel->x(), top);
    btn_inf_->move(btn_inf_->x(), top + 3);
    RzBmpButton1_->move(RzBmpButton1_->x(), top - 3);
    // The strong-face and diaphragm legends on the same band, right of the buttons.
    const int legendLeft = RzBmpButton1_->x() + RzBmpButton1_->width() + 24;
    strong_exemple_->move(legendLeft, top - 2);
    strong_title_->move(legendLeft + 12, top - 4);
    RzLabel35_->move(legendLeft + 12, top + 14);
    Diaphragm_example_->move(legendLeft + 200, top + 12);
    Diaphragm_Title_->move(legendLeft + 236, top - 4);
    RzLabel36_->move(legendLeft + 236, top + 14);
    // Without any strong-face product to lend, StrongFace would compute every row with
    // strength 0 and show failures the wall does not have.
    const TFormwsetup* setup = window ? window->links().wallSetup.data() : nullptr;
    const bool products = setup != nullptr && setup->cb_Strongface()->count() > 0;
    options_[1]->setEnabled(products);
    options_[3]->setEnabled(products);
    setOptionLooks(chosenOption_);

    // 2.
    TranslateForm(this);

    // 3. Heads and legend by the results-as-factors option.
    const bool fos = AnalysisSelection.factorsOfSafety;
    for (QLabel* head : heads_) head->setText(Q(ResultHead(fos)));
    lb_title_2_->setText(Q(ZmtValueHeading(fos)));
    const auto marks = LegendMarks(fos);
    for (size_t i = 0; i < marks.size(); ++i) legendMarks_[i]->setText(Q(marks[i]));
    RzLabel19_->setText(QStringLiteral("ZMT coefficient of the mesh: %1").arg(Q(GeneralText(ZmtValue))));

    // 4. The grids' unit.
    RzLabel16_->setText(Q(PressureUnitSuffix(UnitNames[5], RzLabel16_->text().toStdString())));
    RzLabel12_->setText(Q(PressureUnitSuffix(UnitNames[5], RzLabel12_->text().toStdString())));

    // 5.
    ResetWallPicture();
    FillExternalResults();

    // 6., 7.
    refillWallSetupGrid();
    readLayerSizes();

    // 8. Scale.
    const int pageWidth = window ? window->PageC_ZMT()->width() : width();
    const int tabHeight = window ? window->TabSheet1()->height() : height();
    scales_ = ComputePictureScales(pageWidth, RzPanel3_->width(), tabHeight, LayerSizesCm, LayerRowCount);
    PictureScale = scales_.scale;

    // 9.-12.
    ResetWallPicture();
    applyRows();

    // 13.
    applyServiceability();

    // 14.
    fillPressureGrids();
}

void Tfrm_ZMT_Wall::ResetWallPicture() {
    for (int k = 1; k <= 20; ++k) {
        const RowParts& p = parts_[static_cast<size_t>(k)];
        for (QWidget* w : {static_cast<QWidget*>(p.gab), p.shape, static_cast<QWidget*>(p.diaphragm), p.strong,
                           p.line, static_cast<QWidget*>(p.sf), static_cast<QWidget*>(p.h)})
            w->hide();
    }
    for (QWidget* w : {strong_exemple_, static_cast<QWidget*>(strong_title_), static_cast<QWidget*>(RzLabel35_),
                       Diaphragm_example_, static_cast<QWidget*>(Diaphragm_Title_),
                       static_cast<QWidget*>(RzLabel36_)})
        w->hide();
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
    setup->setRowCount(layers + 2);
    for (int r = 1; r <= layers + 1; ++r) setup->setCell(r, 0, QString::number(r));
    setup->setCell(1, 1, Q(RealToStr(WallData.baseWidth)));
    setup->setCell(1, 2, Q(RealToStr(WallData.baseHeight)));
    for (int j = 1; j <= layers; ++j) {
        const GabionLayer& l = WallData.GabionLayers[static_cast<size_t>(j)];
        setup->setCell(j + 1, 1, Q(RealToStr(l.width)));
        setup->setCell(j + 1, 2, Q(RealToStr(l.height)));
        setup->setCell(j + 1, 3, Q(RealToStr(l.offset)));
    }
}

void Tfrm_ZMT_Wall::readLayerSizes() {
    TFormwsetup* setup = window_ ? window_->links().wallSetup.data() : nullptr;
    int rows = 0;
    auto cell = [&](int r, int c) -> std::string {
        if (setup != nullptr) return setup->cell(r, c).toStdString();
        // Without the dialog, the texts it would hold.
        if (r == 1) return c == 1 ? RealToStr(WallData.baseWidth) : c == 2 ? RealToStr(WallData.baseHeight) : "";
        const GabionLayer& l = WallData.GabionLayers[static_cast<size_t>(r - 1)];
        return RealToStr(c == 1 ? l.width : c == 2 ? l.height : l.offset);
    };
    rows = setup != nullptr ? setup->rowCount() - 1 : std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers) + 1;
    rows = std::clamp(rows, 0, MaxLayerRows);
    for (int r = 1; r <= rows; ++r) {
        RowSizeCm& s = LayerSizesCm[static_cast<size_t>(r)];
        s.width = CentimetresFromText(cell(r, 1), CurrentLengthFactor, s.width);
        s.height = CentimetresFromText(cell(r, 2), CurrentLengthFactor, s.height);
        s.offset = CentimetresFromText(cell(r, 3), CurrentLengthFactor, s.offset);
    }
    LayerRowCount = rows;
}

void Tfrm_ZMT_Wall::applyRows() {
    rows_ = LayOutRows(LayerSizesCm, LayerRowCount, scales_.scale, scales_.x0, CurrentRowMarks(),
                       CurrentLengthFactor, UnitNames[1]);
    bool strongLegend = false;
    for (const RowLayout& l : rows_) {
        const RowParts& p = parts_[static_cast<size_t>(l.position)];
        if (l.position == 1) {
            if (StrongFaceSetup.flags[0] || StrongFaceOverride) {
                strongLegend = true;
                for (QWidget* w : {strong_exemple_, static_cast<QWidget*>(strong_title_), static_cast<QWidget*>(RzLabel35_)})
                    w->show();
                const TFormwsetup* setup = window_ ? window_->links().wallSetup.data() : nullptr;
                RzLabel35_->setText(setup ? setup->cb_Strongface()->currentText() : QString());
            }
            if (DiaphragmFlags.flags[0] || DiaphragmOverride) {
                for (QWidget* w : {Diaphragm_example_, static_cast<QWidget*>(Diaphragm_Title_), static_cast<QWidget*>(RzLabel36_)})
                    w->show();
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
        p.line->show();
    }
    // 12.
    const int pageHeight = window_ ? window_->PageC_ZMT()->height() : height();
    RzPanel2_->resize(RzPanel2_->width(), WallPanelHeight(rows_, RzPanel2_->height(), pageHeight));
    RzPanel3_->resize(kUlsColumnWidth, RzPanel2_->height());
}

void Tfrm_ZMT_Wall::applyServiceability() {
    const LayerServiceability& result = ComputeLayerServiceability();
    const QImage neutral = NeutralGabionPicture();
    for (const ZmtRowLabel& label : result.labels) {
        const int k = LayerRowCount - label.row + 1;
        if (k < 1 || k > 20) continue;
        const RowParts& p = parts_[static_cast<size_t>(k)];
        p.sf->setText(QString::fromStdString(label.text));
        SetFontColour(p.sf, label.colour);
        p.img->move(-ScaleZmtScore(label.score, PictureScale), 0);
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
        Image1_->setPixmap(part<QLabel>("Image1_Normal")->pixmap());
    }
}

void Tfrm_ZMT_Wall::fillPressureGrids() {
    const int rows = std::clamp(LayerRowCount, 0, MaxLayerRows);
    for (QTableWidget* g : {rz_sgrid_results_, rz_sgrid_results2_}) {
        g->clearContents();
        g->setRowCount(rows + 1);
        g->setRowHidden(0, true);  // behind the title panel
    }
    int n = 1;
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
    chosenOption_ = chosen;
    for (int i = 0; i < 4; ++i) {
        QLabel* panel = options_[static_cast<size_t>(i)];
        const bool isChosen = i == chosen;
        PaintPanel(panel, isChosen ? kChosenColour : kOtherColour);
        SetFontColour(panel, isChosen ? 0xFFFFFF : kChosenColour);
    }
}

bool Tfrm_ZMT_Wall::optionMatchesOverrides(int option) const {
    const OptionRow& o = kOptions[option];
    return o.strongFace == StrongFaceOverride && o.diaphragm == DiaphragmOverride;
}

bool Tfrm_ZMT_Wall::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 4; ++i) {
        QLabel* panel = options_[static_cast<size_t>(i)];
        if (watched != panel || !panel->isEnabled()) continue;
        switch (event->type()) {
            case QEvent::Enter:
                PaintPanel(panel, kHoverColour);
                SetFontColour(panel, 0xFFFFFF);
                break;
            case QEvent::Leave: {
                const bool chosen = optionMatchesOverrides(i);
                PaintPanel(panel, chosen ? kChosenColour : kOtherColour);
                SetFontColour(panel, chosen ? 0xFFFFFF : kChosenColour);
                break;
            }
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                    panel->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                    applyOption(i);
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
    box->setCurrentIndex(item >= 0 && item < box->count() ? item : -1);
    setup->cb_StrongfaceChange();
    const QDomDocument* products = window_->links().products;
    setup->ReadStrongFaceProduct(products != nullptr ? *products : QDomDocument());
}

void Tfrm_ZMT_Wall::applyOption(int option) {
    const OptionRow& o = kOptions[option];
    QPointer<Tfrm_ZMT_Wall> self(this);
    setOptionLooks(option);
    StrongFaceOverride = o.strongFace;
    DiaphragmOverride = o.diaphragm;
    if (Tfrm_ZMT* window = window_) {
        const QString base = window->ZmtWindowTitle();
        window->lb_title()->setText(option == 0 ? base : base + QStringLiteral(" | ") + options_[static_cast<size_t>(option)]->text());
    }
    // The strong-face product of the model, or the first of the list for the time of the layout.
    const bool lend = o.temporaryProduct && !StrongFaceSetup.flags[0];
    if (lend) chooseStrongFaceProduct(0);
    FormShow();
    if (Tfrm_ZMT* window = window_) window->rg_colorClick();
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
    ZmtWallSetupPending = true;
    if (links.wallSetupCommand) links.wallSetupCommand();
    if (!ZmtWallSetupPending) return;  // Cancel cleared it
    // The window is showing: the run does not show it again.
    if (links.runAll) links.runAll();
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
