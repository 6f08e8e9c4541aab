// The components of the serviceability wall view: built once per view, placed by FormShow.
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>

#include <algorithm>

#include "model/layer_serviceability.h"
#include "products/serviceability_wall_parts.h"
#include "products/serviceability_wall_view.h"
#include "products/serviceability_window.h"
#include "products/zmt_pictures.h"
#include "ui/common/translate_form.h"

namespace quarn {

namespace wall_view {

// Pads the number to two digits, so "gab_" with 3 gives "gab_03" and with 12 gives "gab_12".
QString TwoDigits(const char* stem, int k) {
    return QString::fromLatin1(stem) + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

void PaintPanel(QWidget* w, int windowsColour) { FillBackground(w, WindowsColour(windowsColour)); }

// Works on a copy of the widget's palette and changes only the text role, so a background set
// earlier through the palette stays.
void SetFontColour(QWidget* w, int windowsColour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, WindowsColour(windowsColour));
    w->setPalette(pal);
}

// The parent owns the label, so callers may drop the returned pointer. A tag of 0 means that none
// is attached.
QLabel* Label(QWidget* parent, const QString& name, const QString& text, int tag) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (tag != 0) SetComponentTag(l, tag);
    return l;
}

QWidget* Block(QWidget* parent, const QString& name, int windowsColour) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    PaintPanel(w, windowsColour);
    return w;
}

// A size of 0 or less keeps the font's present size and changes only the weight.
void Bold(QWidget* w, int pixelSize) {
    QFont f = w->font();
    f.setBold(true);
    if (pixelSize > 0) f.setPixelSize(pixelSize);
    w->setFont(f);
}

/// The small face of the width captions.
static QFont CaptionFont(QFont f) {
    f.setPixelSize(10);
    return f;
}

void DimensionLine::setCaption(const QString& caption) {
    caption_ = caption;
    // The tooltip carries the caption only while it is not drawn. Both setters work this out
    // again, so they can be called in either order.
    setToolTip(place_ == CaptionPlace::None ? caption_ : QString());
    update();
}

void DimensionLine::setCaptionPlace(CaptionPlace place) {
    place_ = place;
    setToolTip(place_ == CaptionPlace::None ? caption_ : QString());
    update();
}

// Measures with the same small font that paintEvent draws with; if the two differed, a caption
// judged to fit could be cut off.
int DimensionLine::captionWidth() const {
    return QFontMetrics(CaptionFont(font())).horizontalAdvance(caption_);
}

void DimensionLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QColor(40, 40, 40));
    // Four pixels up leaves room for the lower half of the ticks: at a height of 17 the line lies
    // at 13 and the ticks run from 10 to 16, the last pixel row.
    const int y = height() - 4;
    // From edge to edge of the gabion, with a tick at each end.
    p.drawLine(0, y, width() - 1, y);
    p.drawLine(0, y - 3, 0, y + 3);
    p.drawLine(width() - 1, y - 3, width() - 1, y + 3);
    if (place_ == CaptionPlace::None) return;
    p.setFont(CaptionFont(font()));
    p.drawText(captionRect(), Qt::AlignHCenter | Qt::AlignBottom, caption_);
}

QRect DimensionLine::captionRect() const {
    const QFontMetrics fm(CaptionFont(font()));
    const int w = fm.horizontalAdvance(caption_);
    // The text box ends one clear pixel row above the dimension line. The clamp, used for the
    // right end placement, keeps the box from starting above the widget when the line is low.
    const int top = std::max(0, height() - 5 - fm.height());
    switch (place_) {
    case CaptionPlace::Centred: return QRect((width() - w) / 2, height() - 5 - fm.height(), w, fm.height());
    // Four pixels stay free at the right tick, so the same caption starts at 56.
    case CaptionPlace::RightEnd: return QRect(width() - 4 - w, top, w, fm.height());
    case CaptionPlace::None: break;
    }
    return {};
}

namespace {

/// The outline around a rectangle: a 2-pixel frame over a clear inside.
class OutlineShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(Qt::NoBrush);
        // A 2-pixel pen reaches one pixel to either side of its path, so insetting the path by one
        // keeps the whole frame inside the widget.
        p.drawRect(QRectF(1, 1, width() - 2, height() - 2));
    }
};

}  // namespace

}  // namespace wall_view

using namespace wall_view;

// Siblings created later lie above earlier ones, so the order of creation here is also the
// stacking order: legends, results column and options come after the rows and cover them where
// they overlap.
void Tfrm_ZMT_Wall::buildComponents() {
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The panel keeps the size given to it instead of following the viewport, so a tall wall can
    // scroll.
    scroll_->setWidgetResizable(false);
    RzPanel2_ = new QWidget;
    SetName(RzPanel2_, QStringLiteral("RzPanel2"));
    PaintPanel(RzPanel2_, 0xFFFFFF);
    // The panel was created without a parent; the scroll area takes ownership of it here.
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

    // The index is the display position, 1 at the top, as in RowLayout; entry 0 of parts_ is not
    // filled. Only sizes that don't depend on the scale are set here, the rest waits for the
    // layout.
    for (int k = 1; k <= 20; ++k) {
        RowParts& p = parts_[static_cast<size_t>(k)];
        p.shape = new OutlineShape(RzPanel2_);
        SetName(p.shape, QStringLiteral("Shape%1").arg(k));
        // The outline is raised above the gabion and covers it. Without this attribute it would
        // take the mouse events, and the tooltip of the dimension line below would not appear.
        p.shape->setAttribute(Qt::WA_TransparentForMouseEvents);
        p.gab = Label(RzPanel2_, TwoDigits("gab_", k), QString::number(k));
        p.gab->setAlignment(Qt::AlignCenter);
        PaintPanel(p.gab, Tfrm_ZMT::kGabionStartColour);
        // Picture, diaphragm bar and dimension line are children of the gabion label, so they move
        // and hide with it and take positions relative to it, as LayOutRows gives them.
        p.img = Label(p.gab, QStringLiteral("Img%1").arg(k), QString());
        // The pixmap is stretched to the label, so the label's size alone sets the size of the
        // picture.
        p.img->setScaledContents(true);
        if (k >= 5) p.img->setPixmap(QPixmap::fromImage(ColourCurvesPicture()));
        p.diaphragm = Label(p.gab, TwoDigits("Diaphragm_", k), QString());
        PaintPanel(p.diaphragm, kDarkMark);
        // Unlike the diaphragm bar, this mark lies outside the gabion, left of its outline. It is
        // therefore a child of the panel and needs panel coordinates.
        p.strong = Block(RzPanel2_, QStringLiteral("strong_%1").arg(k), kDarkMark);
        auto* line = new DimensionLine(p.gab);
        SetName(line, QStringLiteral("RzLine%1").arg(k));
        p.line = line;
        p.sf = Label(RzPanel2_, TwoDigits("SF_", k), QString());
        Bold(p.sf, 13);
        // The height of 20 goes with resultTop, which lies 10 pixels above the row's middle.
        p.sf->resize(190, 20);
        SetFontColour(p.sf, 0);
        p.h = Label(RzPanel2_, TwoDigits("h_", k), QString());
        // The layout puts this label 60 pixels left of the row; at 50 wide and right-aligned, its
        // text ends 10 pixels before the gabion.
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
    // Starts at the same top margin as the first row, so bar and wall line up.
    legendBar_->setGeometry(24, kWallTopMargin, 70, 262);
    const QPixmap bar = QPixmap::fromImage(LegendBarPicture());
    Image1_ = Label(legendBar_, QStringLiteral("Image1"), QString());
    Image1_->setPixmap(bar);
    Image1_->setGeometry(0, 6, 24, 250);
    const char* markNames[4] = {"RzLabel5", "RzLabel1", "RzLabel3", "RzLabel2"};
    const int markTops[4] = {100, 150, 200, 250};  // the cell borders of 1.4, 1.2, 1.0 and 0
    for (int i = 0; i < 4; ++i) {
        legendMarks_[static_cast<size_t>(i)] = Label(legendBar_, QString::fromLatin1(markNames[i]), QString());
        // The picture starts 6 pixels down and a label is 16 high, so a top 2 above the border
        // value centres the text on the border: for 100, 98 + 8 = 106 = 6 + 100.
        legendMarks_[static_cast<size_t>(i)]->setGeometry(30, markTops[i] - 2, 40, 16);
    }
    // Hidden but still created, so the array keeps four entries like the texts of LegendMarks.
    legendMarks_[3]->hide();
    for (const char* name : {"Image1_Normal", "Image1_Sismic"}) {
        QLabel* holder = Label(RzPanel2_, QString::fromLatin1(name), QString());
        // Both holders get the same bar picture and stay hidden; they carry a pixmap and take no
        // part in the layout.
        holder->setPixmap(bar);
        holder->hide();
    }
    QLabel* neutral = Label(RzPanel2_, QStringLiteral("img_gab_neutro"), QString());
    neutral->setPixmap(QPixmap::fromImage(NeutralGabionPicture()));
    neutral->hide();
    // No pointer is kept: the panel owns these labels, and they can be reached by object name.
    for (int i = 1; i <= 7; ++i) Label(RzPanel2_, QStringLiteral("img_gab_%1").arg(i), QString())->hide();

    Seismic_symbol_ = Label(RzPanel2_, QStringLiteral("Seismic_symbol"), QString());
    Seismic_symbol_->setPixmap(QPixmap::fromImage(SeismicSymbolPicture()));
    Seismic_symbol_->setGeometry(24, 380, 32, 32);
    Seismic_H_ = Label(RzPanel2_, QStringLiteral("Seismic_H"), QString());
    // The two texts, at 378 and 396, stand beside the symbol, which spans 380 to 412.
    Seismic_H_->setGeometry(62, 378, 100, 16);
    Seismic_V_ = Label(RzPanel2_, QStringLiteral("Seismic_V"), QString());
    Seismic_V_->setGeometry(62, 396, 100, 16);

    strong_exemple_ = Block(RzPanel2_, QStringLiteral("strong_exemple"), kDarkMark);
    // An upright sample for the mark beside a row; the diaphragm sample further down lies flat,
    // like the bar inside a gabion. Both use the colour of the real marks, so a change of that
    // colour has to reach both.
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
    // The width has to agree with the column width given to ComputePictureScales, or the wall
    // would be scaled for the wrong free space.
    RzPanel3_->resize(kUlsColumnWidth, 600);
    QLabel* title = Label(RzPanel3_, QStringLiteral("RzLabel20"), QStringLiteral("ULS  Ultimate Limit State"), 5230);
    Bold(title, 18);
    SetFontColour(title, kChosenColour);
    title->setGeometry(16, 12, 440, 26);

    // These captions and the three arrays below are parallel and follow the order of UlsResult, so
    // index i means the same check here and in the texts from ExternalResultTexts. Reordering one
    // means reordering all.
    const char* captions[5] = {"Global Stability", "Sliding", "Overturning", "Base Normal Stress Left",
                               "Base Normal Stress Right"};
    const int captionTags[5] = {5235, 112100, 112200, 5240, 5245};
    const char* headNames[5] = {"RzLabel22", "RzLabel25", "RzLabel27", "RzLabel29", "RzLabel31"};
    const char* valueNames[5] = {"ned_SFOverall", "ned_SFSliding", "ned_SFOverturning",
                                 "ned_SFBaseStressLeft", "ned_SFBaseStressRight"};
    for (int i = 0; i < 5; ++i) {
        // Lines are 28 pixels apart: the fifth starts at 164 and ends at 186, clear of the grid
        // titles at 200.
        const int y = 52 + 28 * i;
        Label(RzPanel3_, QStringLiteral("ulsCaption%1").arg(i + 1), QString::fromLatin1(captions[i]), captionTags[i])
            ->setGeometry(16, y, 250, 22);
        heads_[static_cast<size_t>(i)] = Label(RzPanel3_, QString::fromLatin1(headNames[i]), QStringLiteral("FoS"));
        heads_[static_cast<size_t>(i)]->setGeometry(280, y, 50, 22);
        ulsValues_[static_cast<size_t>(i)] = Label(RzPanel3_, QString::fromLatin1(valueNames[i]), QString());
        Bold(ulsValues_[static_cast<size_t>(i)]);
        ulsValues_[static_cast<size_t>(i)]->setGeometry(340, y, 120, 22);
    }

    // The two grids, each under a title panel that covers its row 0.
    auto grid = [this](const char* name, const char* title, int titleTag, const char* suffixName, int left,
                       QLabel** suffix) {
        QLabel* t = Label(RzPanel3_, QStringLiteral("%1_title").arg(QString::fromLatin1(name)), QString::fromLatin1(title),
                          titleTag);
        Bold(t);
        t->setGeometry(left, 200, 220, 20);
        // The table's own header is hidden, so this label and the two after it act as the column
        // heads: this one over the first column, sigma and the unit over the second, which begins
        // 90 pixels in.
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
        // The columns take 190 of the 220 pixels, which leaves 30 for the frame and a vertical
        // scroll bar.
        g->setColumnWidth(0, 90);
        g->setColumnWidth(1, 100);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The grid only displays results, so both editing and selecting are switched off.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::NoSelection);
        g->setGeometry(left, 244, 220, 300);
        return g;
    };
    // The first grid spans 16 to 236 and the second 248 to 468, which fits in the column's 485.
    // Each call also stores the unit label through its last argument, so the unit text can be
    // changed later.
    rz_sgrid_results_ = grid("rz_sgrid_results", "SLS", 114400, "RzLabel16", 16, &RzLabel16_);
    rz_sgrid_results2_ = grid("rz_sgrid_results2", "ULS", 114300, "RzLabel12", 248, &RzLabel12_);
}

void Tfrm_ZMT_Wall::buildOptions() {
    for (int i = 0; i < 4; ++i) {
        const OptionRow& o = kOptions[i];
        QLabel* panel = Label(RzPanel2_, QString::fromLatin1(o.name), QString::fromLatin1(o.caption), o.tag);
        panel->setAlignment(Qt::AlignCenter);
        panel->setWordWrap(true);  // a long translated caption takes two lines
        panel->setGeometry(kOptionLeft + i * (kOptionWidth + 6), 0, kOptionWidth, kOptionHeight);
        Bold(panel);
        // A QLabel has no clicked signal, so the view watches the mouse events of its option
        // labels through its event filter.
        panel->installEventFilter(this);
        panel->setCursor(Qt::PointingHandCursor);
        options_[static_cast<size_t>(i)] = panel;
    }
    // The last two options keep their entries in options_, so indices still match kOptions, but
    // the space they would fill is used by the buttons below.
    options_[2]->hide();  // never shown
    options_[3]->hide();
    setOptionLooks(0);    // a new view starts on User Defined

    btn_inf_ = new QPushButton(RzPanel2_);
    SetName(btn_inf_, QStringLiteral("btn_inf"));
    btn_inf_->setIcon(InformationGlyph());
    btn_inf_->setFlat(true);
    // Takes the place of the hidden third option, at two option widths with their gaps.
    btn_inf_->setGeometry(kOptionLeft + 2 * (kOptionWidth + 6), 0, 26, 26);
    connect(btn_inf_, &QPushButton::clicked, this, &Tfrm_ZMT_Wall::btn_infClick);

    RzBmpButton1_ = new QPushButton(RzPanel2_);
    SetName(RzBmpButton1_, QStringLiteral("RzBmpButton1"));
    RzBmpButton1_->setIcon(WallSetupGlyph());
    RzBmpButton1_->setIconSize(QSize(30, 30));
    RzBmpButton1_->setToolTip(QStringLiteral("Wall Setup"));
    // 36 pixels further right: the information button's 26 and a gap of 10.
    RzBmpButton1_->setGeometry(kOptionLeft + 2 * (kOptionWidth + 6) + 36, 0, 36, 36);
    connect(RzBmpButton1_, &QPushButton::clicked, this, &Tfrm_ZMT_Wall::RzBmpButton1Click);

    RzBitBtn1_ = new QPushButton(RzPanel2_);
    SetName(RzBitBtn1_, QStringLiteral("RzBitBtn1"));
    RzBitBtn1_->setIcon(InformationGlyph());
    RzBitBtn1_->setFlat(true);
    // Gets only a size here, because its place depends on the scaled wall, which is not known yet.
    RzBitBtn1_->resize(26, 26);
    connect(RzBitBtn1_, &QPushButton::clicked, this, &Tfrm_ZMT_Wall::RzBitBtn1Click);
}


}  // namespace quarn
