/*
 * Builds a small key of ground textures and places it over its parent widget. The constructor lays
 * out a title and three rows of swatch and label, then leaves the panel hidden. The swatches stay
 * blank until Paint hands them their textures, which also sizes and moves the panel.
 */
#include "ui/main_window/legend_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "ui/common/translate_form.h"
#include "ui/section_view/render_textures.h"

namespace quarn {

LegendSwatch::LegendSwatch(QWidget* parent) : QWidget(parent) { setFixedSize(30, 16); }

void LegendSwatch::setPattern(const QImage& pattern) {
    pattern_ = pattern;
    update();
}

// Draws nothing while the pattern is null, as it is before the first Paint.
void LegendSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (pattern_.isNull()) return;
    painter.fillRect(QRect(0, 0, width(), height()), QBrush(pattern_));
}

LegendPanel::LegendPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pn_leg"));
    // Without this the child widget would not fill itself with the white set below, and the view
    // would show through.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    auto* title = new QLabel(QStringLiteral("Legendas"), this);
    title->setObjectName(QStringLiteral("lb_leg"));
    SetComponentTag(title, kTitleTag);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 2);

    // The labels stand in the order "Aterro", "Solos", each beside the texture the picture
    // fills that ground with: the backfill basket weave (pn_leg2) and the orange soil layers
    // (pn_leg1).
    const struct {
        // Index into swatches_, not the grid row: the first entry puts swatches_[1], pn_leg2, in
        // grid row 1, under the title.
        int swatch;
        const char* label;
        const char* text;
        int tag;
    } rows[] = {{1, "lb_leg2", "Aterro", kBackfillTag},
                {0, "lb_leg1", "Solos", kSoilsTag},
                {2, "lb_leg3", "Solo 2", 0}};
    for (int i = 0; i < 3; ++i) {
        swatches_[i] = new LegendSwatch(this);
        swatches_[i]->setObjectName(QStringLiteral("pn_leg%1").arg(i + 1));
    }
    for (int row = 0; row < 3; ++row) {
        LegendSwatch* swatch = swatches_[rows[row].swatch];
        auto* label = new QLabel(QString::fromLatin1(rows[row].text), this);
        label->setObjectName(QString::fromLatin1(rows[row].label));
        if (rows[row].tag != 0) SetComponentTag(label, rows[row].tag);
        grid->addWidget(swatch, row + 1, 0);
        grid->addWidget(label, row + 1, 1);
        // The third swatch has no region of its own in the picture.
        if (rows[row].swatch == 2) {
            // Explicitly hidden children stay hidden when the panel is shown, and the layout
            // reserves no room for them.
            swatch->hide();
            label->hide();
        }
    }
    hide();
}

// Patterns go by swatch index, not by row. A height of 120 puts the top at 126.
void LegendPanel::Paint(int resultsPanelHeight) {
    const QImage patterns[3] = {SoilLayerTexture(), BackfillTexture(), DarkBasketTexture()};
    for (int i = 0; i < 3; ++i) swatches_[i]->setPattern(patterns[i]);
    adjustSize();
    move(kLeft, resultsPanelHeight + kGapBelowResults);
    raise();
}

}  // namespace quarn
