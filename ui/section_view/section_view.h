// The section view of the main window: the edit picture (Image1) in a scroll area, the
// textured render picture (img_render), the zoom, pan and page-scale commands and the switch
// between edit mode and render mode. RedrawSection is the one redraw every input change,
// file command and analysis ends with.
#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "platform/recording_canvas.h"
#include "ui/section_view/section_view_state.h"

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QScrollArea;

namespace quarn {

class SectionView : public QWidget {
    Q_OBJECT

public:
    /// state: the view state the main window owns; nullptr makes the view keep its own.
    explicit SectionView(SectionViewState* state = nullptr, QWidget* parent = nullptr);
    ~SectionView() override;

    SectionViewState& state() { return *state_; }
    void setHooks(SectionViewHooks hooks) { hooks_ = std::move(hooks); }
    SectionViewHooks& hooks() { return hooks_; }
    /// The picture shown when the section cannot be drawn.
    void setFallbackPicture(const QImage& picture) { fallback_ = picture; }

    /// The picture of the last drawing (Image1) and of the render view (img_render).
    const QImage& editPicture() const { return editPicture_; }
    const QImage& renderPicture() const { return renderPicture_; }
    /// Whether the last drawing succeeded.
    bool lastDrawingFailed() const { return lastFailed_; }
    /// Whether the last drawing showed a critical slip circle and its factor (both pictures
    /// draw them): results discarded since then are still on screen until the next redraw.
    bool showsSearchResult() const { return searchResultShown_; }
    /// The primitives of the last drawing, for printing and the metafile export.
    const RecordingCanvas& sectionMetafile() const { return metafile_; }

    /// The radio group's item: 0 edit mode, 1 render mode. Setting it does not switch.
    int modeItem() const;
    void setModeItem(int item);

    QLabel* image1() const { return image1_; }
    QLabel* imgRender() const { return imgRender_; }
    QWidget* navigationPanel() const { return rzpnl1_; }

    /// A panel that floats over the view's left edge (results, thrust, legend: children of the
    /// view, placed by coordinates). While any of them is shown, the view keeps a strip at its
    /// left as wide as they reach, and the button band and the pictures start right of it: a
    /// panel never covers a button or the section.
    void addOverlayPanel(QWidget* panel);
    /// The strip's width now (0 while no panel is shown).
    int overlayStripWidth() const;
    /// A control of the band above the picture, placed before the zoom and pan buttons.
    void addBandControl(QWidget* control);
    /// The mode items: 0 "Edit mode", 1 "Render mode".
    QAbstractButton* modeItem(int id) const;

public slots:
    void RedrawSection();
    void UpdateLayerMenus();

    void Zoomin1Click();
    void Zoomout1Click();
    void Left1Click();
    void Right1Click();
    void Up1Click();
    void Down1Click();
    void N501Click();
    void N1001Click();
    void N1501Click();
    void N2001Click();
    /// The mode switch, run by the radio group and called directly by the Run command and the
    /// other places that change the mode: acts on the radio group's item.
    void RzRadioGroup2Click();

protected:
    /// A press on the render picture returns to edit mode through the mode switch.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setPageScale(double scale);
    /// The picture's pixel size; true when it fills a maximised window (the part of the view
    /// it is drawn in), false when it is 600 x 400 times the page scale.
    bool pixelSize(int& width, int& height);
    /// The room the shown scroll area gives the picture without scroll bars, the view's layout
    /// brought up to date first; empty while the view is not shown.
    QSize pictureArea();
    /// Redraws once events have run when the fitted picture no longer matches the view (the
    /// panels' strip, the splitter or the window changed it).
    void postFitToView();
    void fitToView();
    /// The base width and height when both are set, for the pan steps.
    bool baseSize(double& width, double& height) const;

    SectionViewState ownState_;
    SectionViewState* state_;
    SectionViewHooks hooks_;
    QImage fallback_;
    QImage editPicture_;
    QImage renderPicture_;
    RecordingCanvas metafile_;
    bool lastFailed_ = false;
    bool searchResultShown_ = false;

    QScrollArea* editScroll_ = nullptr;
    QScrollArea* renderScroll_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* imgRender_ = nullptr;
    QLabel* zoomLabel_ = nullptr;  // RzLabel25
    QLabel* xpanLabel_ = nullptr;  // RzLabel26
    QLabel* ypanLabel_ = nullptr;  // RzLabel27
    QWidget* rzpnl1_ = nullptr;
    QButtonGroup* modeGroup_ = nullptr;
    void updateOverlayStrip();
    QHBoxLayout* band_ = nullptr;
    QWidget* overlayStrip_ = nullptr;
    QList<QPointer<QWidget>> overlays_;
    bool fitPosted_ = false;
};

}  // namespace quarn
