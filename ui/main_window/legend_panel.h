// The legend of the render view (pn_leg): a small panel over the section view's top-left
// corner, under the results overlay, naming the textures the render view fills its regions
// with. It is hidden in edit mode and shown by the render view.
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

namespace quarn {

/// One swatch (pn_leg1, pn_leg2, pn_leg3): fills its whole rectangle with its pattern picture,
/// tiled from its top-left corner.
class LegendSwatch : public QWidget {
    Q_OBJECT
public:
    explicit LegendSwatch(QWidget* parent = nullptr);
    void setPattern(const QImage& pattern);
    const QImage& pattern() const { return pattern_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage pattern_;
};

class LegendPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitleTag = 110800;     // "Legendas"
    static constexpr int kBackfillTag = 110900;  // "Aterro"
    static constexpr int kSoilsTag = 111000;     // "Solos"
    /// The panel's distance from the view's left edge and below the results overlay.
    static constexpr int kLeft = 5;
    static constexpr int kGapBelowResults = 6;

    explicit LegendPanel(QWidget* parent = nullptr);

    LegendSwatch* swatch(int i) const { return swatches_[i]; }  // 0..2: pn_leg1..pn_leg3

    /// PaintLegend: the swatches take the soil-layer, backfill and dark basket textures in
    /// that order and repaint; the panel goes to left 5 and top resultsPanelHeight + 6. Its
    /// visibility is left as it is.
    void Paint(int resultsPanelHeight);

private:
    LegendSwatch* swatches_[3] = {};
};

}  // namespace quarn
