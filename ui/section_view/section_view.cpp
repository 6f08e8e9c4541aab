#include "ui/section_view/section_view.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "platform/qt_canvas.h"
#include "ui/section/hot_spots.h"
#include "ui/section/section_drawing.h"
#include "ui/section/slip_circle_hook.h"
#include "ui/section/stone_brush.h"
#include "ui/section_view/render_section.h"

namespace quarn {

namespace {

// Sends every call to the metafile and to the picture; text is measured on the picture so
// the recorded label extents are the ones seen on screen.
class TeeCanvas : public Canvas {
public:
    TeeCanvas(RecordingCanvas& record, QtCanvas& picture) : record_(record), picture_(picture) {}
    void setPen(const Pen& pen) override {
        Canvas::setPen(pen);
        record_.setPen(pen);
        picture_.setPen(pen);
    }
    void setBrush(const Brush& brush) override {
        Canvas::setBrush(brush);
        record_.setBrush(brush);
        picture_.setBrush(brush);
    }
    void setFont(const Font& font) override {
        Canvas::setFont(font);
        record_.setFont(font);
        picture_.setFont(font);
    }
    void drawLine(PixelPoint from, PixelPoint to) override {
        record_.drawLine(from, to);
        picture_.drawLine(from, to);
    }
    void polygon(const std::vector<PixelPoint>& points) override {
        record_.polygon(points);
        picture_.polygon(points);
    }
    void ellipse(int x1, int y1, int x2, int y2) override {
        record_.ellipse(x1, y1, x2, y2);
        picture_.ellipse(x1, y1, x2, y2);
    }
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        record_.arc(x1, y1, x2, y2, x3, y3, x4, y4);
        picture_.arc(x1, y1, x2, y2, x3, y3, x4, y4);
    }
    void drawPicture(const RgbaImage& picture, int x, int y, int width, int height) override {
        record_.drawPicture(picture, x, y, width, height);
        picture_.drawPicture(picture, x, y, width, height);
    }
    void textOut(int x, int y, const std::string& utf8) override {
        record_.textOut(x, y, utf8);
        picture_.textOut(x, y, utf8);
    }
    TextExtent textExtent(const std::string& utf8) override {
        return picture_.textExtent(utf8);
    }

private:
    RecordingCanvas& record_;
    QtCanvas& picture_;
};

// A 16-bit pixel size as the view window keeps it, never 0.
int PixelExtent(long v) { return static_cast<int>(std::clamp<long>(v, 1, 65535)); }

QImage DefaultFallbackPicture() {
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

LayerMenuState LayerMenusFor() {
    LayerMenuState m;
    m.addWallLayer = WallData.baseWidth < EmptyValue && WallData.baseHeight < EmptyValue;
    m.modifyWallLayer = m.addWallLayer;
    m.deleteWallLayer = m.addWallLayer;
    if (WallData.GabionLayerCount == MaxGabionLayers) m.addWallLayer = false;
    m.deleteBackfillLayer = BackfillData.BackfillLayerCount > 0;
    m.modifyBackfillLayer = m.deleteBackfillLayer;
    m.addBackfillLayer = BackfillData.BackfillLayerCount < MaxBackfillLayers;
    m.deleteFoundationLayer = FoundationData.FoundationLayerCount > 0;
    m.modifyFoundationLayer = m.deleteFoundationLayer;
    m.addFoundationLayer = FoundationData.FoundationLayerCount < MaxFoundationLayers;
    return m;
}

SectionView::SectionView(SectionViewState* state, QWidget* parent)
    : QWidget(parent), state_(state ? state : &ownState_), fallback_(DefaultFallbackPicture()) {
    // The strip the floating panels take at the left (none wide until one is shown), and
    // right of it the button band over the pictures.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    overlayStrip_ = new QWidget(this);
    overlayStrip_->setObjectName("overlayStrip");
    overlayStrip_->setFixedWidth(0);
    outer->addWidget(overlayStrip_);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(layout, 1);

    auto* top = new QHBoxLayout;
    band_ = top;
    auto* editItem = new QRadioButton(tr("Edit mode"), this);
    auto* renderItem = new QRadioButton(tr("Render mode"), this);
    modeGroup_ = new QButtonGroup(this);
    modeGroup_->addButton(editItem, 0);
    modeGroup_->addButton(renderItem, 1);
    renderItem->setChecked(true);
    editItem->setObjectName("RzRadioGroup2_0");
    renderItem->setObjectName("RzRadioGroup2_1");
    connect(modeGroup_, &QButtonGroup::idClicked, this, [this](int) { RzRadioGroup2Click(); });
    top->addWidget(editItem);
    top->addWidget(renderItem);

    rzpnl1_ = new QWidget(this);
    rzpnl1_->setObjectName("rzpnl1");
    auto* nav = new QHBoxLayout(rzpnl1_);
    nav->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* text;
        void (SectionView::*slot)();
    } buttons[] = {{"+", &SectionView::Zoomin1Click},  {"-", &SectionView::Zoomout1Click},
                   {"<", &SectionView::Left1Click},    {">", &SectionView::Right1Click},
                   {"^", &SectionView::Up1Click},      {"v", &SectionView::Down1Click}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), rzpnl1_);
        button->setFixedWidth(28);
        connect(button, &QPushButton::clicked, this, b.slot);
        nav->addWidget(button);
    }
    top->addWidget(rzpnl1_);
    top->addStretch(1);

    zoomLabel_ = new QLabel(this);
    xpanLabel_ = new QLabel(this);
    ypanLabel_ = new QLabel(this);
    zoomLabel_->setObjectName("RzLabel25");
    xpanLabel_->setObjectName("RzLabel26");
    ypanLabel_->setObjectName("RzLabel27");
    for (QLabel* l : {zoomLabel_, xpanLabel_, ypanLabel_}) l->hide();
    layout->addLayout(top);

    image1_ = new QLabel;
    image1_->setObjectName("Image1");
    image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    editScroll_ = new QScrollArea(this);
    editScroll_->setWidget(image1_);
    layout->addWidget(editScroll_, 1);

    imgRender_ = new QLabel;
    imgRender_->setObjectName("img_render");
    imgRender_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgRender_->installEventFilter(this);
    renderScroll_ = new QScrollArea(this);
    renderScroll_->setWidget(imgRender_);
    layout->addWidget(renderScroll_, 1);
    // Paper behind the picture: where the picture ends (a small page scale, a project with no
    // wall yet) the view stays white instead of showing a white sheet on grey.
    for (QScrollArea* area : {editScroll_, renderScroll_}) {
        QPalette paper = area->viewport()->palette();
        paper.setColor(QPalette::Window, Qt::white);
        area->viewport()->setPalette(paper);
        area->viewport()->setAutoFillBackground(true);
    }

    editScroll_->installEventFilter(this);
    renderScroll_->installEventFilter(this);

    renderScroll_->setVisible(state_->RenderMode);
    editScroll_->setVisible(!state_->RenderMode);
    rzpnl1_->setVisible(!state_->RenderMode);
}

SectionView::~SectionView() = default;

bool SectionView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgRender_ && event->type() == QEvent::MouseButtonPress) {
        setModeItem(0);
        RzRadioGroup2Click();
        return true;
    }
    if ((watched == editScroll_ || watched == renderScroll_) && event->type() == QEvent::Resize) {
        postFitToView();
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        for (const QPointer<QWidget>& panel : overlays_)
            if (panel == watched) {
                updateOverlayStrip();
                break;
            }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SectionView::postFitToView() {
    if (fitPosted_) return;
    fitPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            fitPosted_ = false;
            fitToView();
        },
        Qt::QueuedConnection);
}

void SectionView::fitToView() {
    if (hooks_.maximisedClientSize || state_->Dragging || state_->MainWindowClosing) return;
    // An analysis ends with its own redraw; one in between would redraw the section under it.
    if (hooks_.analysisRunning && hooks_.analysisRunning()) {
        QTimer::singleShot(100, this, [this] { postFitToView(); });
        return;
    }
    int width = 0;
    int height = 0;
    if (pixelSize(width, height) && image1_->size() != QSize(width, height)) RedrawSection();
}

void SectionView::addOverlayPanel(QWidget* panel) {
    if (panel == nullptr || overlays_.contains(panel)) return;
    if (panel->parentWidget() != this) panel->setParent(this);
    overlays_.append(panel);
    panel->installEventFilter(this);
    updateOverlayStrip();
}

int SectionView::overlayStripWidth() const { return overlayStrip_->width(); }

void SectionView::updateOverlayStrip() {
    // As far right as a shown panel reaches, and one pixel of air.
    int reach = 0;
    for (const QPointer<QWidget>& panel : overlays_)
        if (panel && !panel->isHidden()) reach = std::max(reach, panel->geometry().right() + 2);
    if (overlayStrip_->minimumWidth() != reach) overlayStrip_->setFixedWidth(reach);
}

void SectionView::addBandControl(QWidget* control) {
    if (control != nullptr) band_->insertWidget(0, control);
}

int SectionView::modeItem() const { return modeGroup_->checkedId() == 0 ? 0 : 1; }

void SectionView::setModeItem(int item) {
    if (QAbstractButton* b = modeGroup_->button(item == 0 ? 0 : 1)) b->setChecked(true);
}

QSize SectionView::pictureArea() {
    QScrollArea* area = state_->RenderMode ? renderScroll_ : editScroll_;
    if (!isVisible() || area->isHidden()) return {};
    // A scroll area just shown, or a strip just widened, has its place only once the layout
    // has run: run it now so the picture is cut to the place it will have.
    if (layout() != nullptr) layout()->activate();
    return area->maximumViewportSize();
}

bool SectionView::pixelSize(int& width, int& height) {
    int clientWidth = 0;
    int clientHeight = 0;
    bool maximised = false;
    if (hooks_.maximisedClientSize) {
        // A view that stands for the main window's (no window of its own to measure): the
        // client area less the frame, menu, toolbars and status bar of the first design.
        maximised = hooks_.maximisedClientSize(clientWidth, clientHeight);
    } else if (const QWidget* w = window(); w && w != this && w->isMaximized()) {
        // The picture fills the part of the view it is drawn in: right of the panels' strip,
        // below the button band, inside the scroll bars. Sized from the whole window it ran
        // under the scroll bar and past the strip, and the wall had to be scrolled into view.
        const QSize area = pictureArea();
        if (!area.isEmpty()) {
            width = PixelExtent(area.width());
            height = PixelExtent(area.height());
            return true;
        }
        maximised = true;
        clientWidth = w->width();
        clientHeight = w->height();
    }
    if (maximised) {
        width = PixelExtent(std::labs(clientWidth) - 6);
        height = PixelExtent(std::labs(clientHeight) - 109);
    } else {
        width = PixelExtent(RoundHalfEven(600.0 * state_->PageScale));
        height = PixelExtent(RoundHalfEven(400.0 * state_->PageScale));
    }
    return maximised;
}

void SectionView::RedrawSection() {
    zoomLabel_->setText(QString::fromStdString("ZOOM = " + GeneralText(Zoom)));
    xpanLabel_->setText(QString::fromStdString("XPAN = " + GeneralText(XPan)));
    ypanLabel_->setText(QString::fromStdString("YPAN = " + GeneralText(YPan)));

    HotSpotSegmentCount = HotSpotCircleCount = HotSpotLabelCount = 0;
    ClearHotSpots();

    int width = 0;
    int height = 0;
    // A maximised window's picture is the client area whatever the page scale; the 50 % to
    // 200 % items then scale the drawing inside it, or they would change nothing a person sees
    // in the way most people work.
    const double pageZoom = pixelSize(width, height) ? state_->PageScale : 1.0;
    ViewWindow.pixelWidth = static_cast<std::uint16_t>(width);
    ViewWindow.pixelHeight = static_cast<std::uint16_t>(height);

    QImage bitmap(width, height, QImage::Format_RGB32);
    metafile_.clear();
    {
        QtCanvas picture(bitmap);
        TeeCanvas canvas(metafile_, picture);
        picture.fillRect(0, 0, width, height, kWhite);
        canvas.setPen(Pen{kWhite, 1, PenStyle::Clear, PenMode::Normal});
        canvas.setBrush(Brush{kWhite, BrushStyle::Solid, std::nullopt});
        metafile_.polygon({{0, 0}, {width, 0}, {width, height}, {0, height}});
        canvas.setPen(Pen{});
        Brush stones{kWhite, BrushStyle::Solid, StoneBrushBitmap()};
        canvas.setBrush(stones);
        // While the editor drags, zoom 0 keeps the window the drag started in.
        lastFailed_ = DrawSectionAsView(&canvas, state_->Dragging ? 0.0 : Zoom * pageZoom, YPan, XPan);
        picture.finish();
    }
    editPicture_ = lastFailed_ ? fallback_ : bitmap;
    searchResultShown_ = !lastFailed_ && CriticalCircleIsValid();
    image1_->setPixmap(QPixmap::fromImage(editPicture_));
    image1_->resize(width, height);
    if (hooks_.setSectionCommandsEnabled) hooks_.setSectionCommandsEnabled(!lastFailed_);

    UpdateLayerMenus();
    if (hooks_.hideEditorGrips) hooks_.hideEditorGrips();

    renderPicture_ =
        RenderSection(bitmap, state_->RunCommandUsed, modeItem() == 1, hooks_);
    imgRender_->setPixmap(QPixmap::fromImage(renderPicture_));
    imgRender_->resize(renderPicture_.size());
}

void SectionView::UpdateLayerMenus() {
    if (hooks_.setLayerMenus) hooks_.setLayerMenus(LayerMenusFor());
}

void SectionView::Zoomin1Click() {
    Zoom *= state_->RenderMode ? 1.05 : 1.1;
    RedrawSection();
}

void SectionView::Zoomout1Click() {
    if (!state_->RenderMode) {
        Zoom /= 1.1;
        RedrawSection();
        return;
    }
    if (Zoom > RenderViewStartZoom) {
        Zoom = RenderViewStartZoom;
        RedrawSection();
    }
    if (Zoom < 0.2964) {
        Zoom /= 1.1;
        state_->RenderViewZoom = Zoom;
        RedrawSection();
    }
}

bool SectionView::baseSize(double& width, double& height) const {
    width = WallData.baseWidth;
    height = WallData.baseHeight;
    return width < EmptyValue && height < EmptyValue && Zoom != 0.0 && std::isfinite(Zoom);
}

void SectionView::Left1Click() {
    double w = 0, h = 0;
    if (state_->RenderMode || !baseSize(w, h)) return;
    XPan -= (w / 3.0) / Zoom;
    RedrawSection();
}

void SectionView::Right1Click() {
    double w = 0, h = 0;
    if (state_->RenderMode || !baseSize(w, h)) return;
    XPan += (w / 3.0) / Zoom;
    RedrawSection();
}

void SectionView::Up1Click() {
    double w = 0, h = 0;
    if (state_->RenderMode || !baseSize(w, h)) return;
    YPan += h / Zoom;
    RedrawSection();
}

void SectionView::Down1Click() {
    double w = 0, h = 0;
    if (state_->RenderMode || !baseSize(w, h)) return;
    YPan -= h / Zoom;
    RedrawSection();
}

void SectionView::setPageScale(double scale) {
    state_->PageScale = scale;
    RedrawSection();
}

void SectionView::N501Click() { setPageScale(0.5); }
void SectionView::N1001Click() { setPageScale(1.0); }
void SectionView::N1501Click() { setPageScale(1.5); }
void SectionView::N2001Click() { setPageScale(2.0); }

QAbstractButton* SectionView::modeItem(int id) const { return modeGroup_->button(id); }

void SectionView::RzRadioGroup2Click() {
    SectionViewState& s = *state_;
    // The full path, compared exactly: a copy of the template elsewhere, or the same name in
    // another letter case, is an ordinary project.
    if (CurrentFilePath == s.ProgramFolder + BlankTemplateFileName && s.RenderViewResetPending)
        setModeItem(0);
    if (s.MainWindowClosing) return;

    if (modeItem() == 0) {
        renderScroll_->hide();
        editScroll_->show();
        s.RenderMode = false;
        rzpnl1_->show();
        // Before the first entry into the render view no edit zoom was saved (0): taking it
        // would leave a zoom of 0 that no zoom step can leave again.
        if (s.EditViewZoom == 1.0)
            Zoom = RenderViewStartZoom;
        else if (s.EditViewZoom > 0.0)
            Zoom = s.EditViewZoom;
        XPan = s.EditViewXPan;
        YPan = s.EditViewYPan;
        RedrawSection();
        return;
    }

    s.RenderViewZoom = Zoom > 0.2964 ? RenderViewStartZoom : Zoom;
    if (s.RenderViewResetPending) {
        s.RenderViewResetPending = false;
        s.RenderViewXPan = XPan;
        s.RenderViewYPan = YPan;
    }
    rzpnl1_->hide();
    editScroll_->hide();
    renderScroll_->show();
    s.RenderMode = true;
    RedrawSection();
    s.EditViewZoom = Zoom;
    s.EditViewXPan = XPan;
    s.EditViewYPan = YPan;
    XPan = s.RenderViewXPan;
    YPan = s.RenderViewYPan;
    Zoom = s.RenderViewZoom;
    RedrawSection();
}

}  // namespace quarn
