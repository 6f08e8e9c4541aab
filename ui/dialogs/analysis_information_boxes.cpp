/*
 * Provides two information boxes on design options, each with a title, a text and a picture drawn
 * in code. OptionInformationBox does the shared work: it names and registers the window and, on
 * showing, copies the title into a second label. The two subclasses supply the texts with their
 * tags and attach their picture. Both pictures are painted back to front with DrawGround() and
 * then DrawWall(), on a common ground line at y 180, so later shapes cover earlier ones.
 */
#include "ui/dialogs/analysis_information_boxes.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>

#include <cmath>

#include "ui/common/dpi_rule.h"
#include "ui/common/translated_windows.h"

namespace quarn {

namespace {

constexpr int kWidth = 360;
// The foundation strip in DrawGround() runs from y 180 for 40 pixels and so ends exactly here; a
// new height needs a new strip.
constexpr int kHeight = 220;
const QColor kSoil(214, 190, 140);
const QColor kFoundation(170, 150, 110);
const QColor kStone(150, 150, 150);

// The gabion wall of both pictures: a base block and two stepped layers.
void DrawWall(QPainter& p, int left, int base) {
    struct Block {
        int x, w, h;
    };
    // Listed from the bottom up. On a base at y 180 the tops come to 144, 114 and 84. Each layer
    // starts 15 pixels further right than the one below but ends only 5 pixels short of it, so the
    // wall steps mainly at its front.
    const Block blocks[] = {{left, 120, 36}, {left + 15, 100, 30}, {left + 30, 80, 30}};
    int top = base;
    for (const Block& b : blocks) {
        top -= b.h;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kStone);
        p.drawRect(b.x, top, b.w, b.h);
        p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
        // The strict comparison keeps a line off the right edge: a block 120 wide gets lines at 15
        // to 105.
        for (int gx = b.x + 15; gx < b.x + b.w; gx += 15) p.drawLine(gx, top, gx, top + b.h);
    }
}

// The backfill and the foundation strip along the bottom; leaves the foundation brush set.
void DrawGround(QPainter& p, const QPolygon& backfill) {
    p.setPen(Qt::NoPen);
    p.setBrush(kSoil);
    p.drawPolygon(backfill);
    p.setBrush(kFoundation);
    p.drawRect(0, 180, kWidth, 40);
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    // The unit vector along the arrow; the two ends must differ, or this divides by zero. From
    // (70, 170) to (126, 170) it is (1, 0) and n is (0, 1), which puts the back corners of the
    // head at (119, 173.5) and (119, 166.5). The painter's current pen and brush colour it.
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.drawPolygon(QPolygonF({to, to - 7 * d + 3.5 * n, to - 7 * d - 3.5 * n}));
}

}  // namespace

OptionInformationBox::OptionInformationBox(const char* name, const QString& title, int titleTag,
                                           const QString& text, int textTag, QWidget* parent)
    : InformationBox(title, titleTag, text, textTag, parent) {
    // The name has to be set before the registration below, which uses it as the key.
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    RegisterTranslatedWindow(objectName(), this);
}

void OptionInformationBox::showEvent(QShowEvent* event) {
    InformationBox::showEvent(event);
    // Runs after the base class has handled the event, so the second label takes over whatever
    // title stands there by then.
    if (!event->spontaneous() && titleLabel_ != nullptr) RzLabel129()->setText(titleLabel_->text());
}

Tfrm_pasthrust_inf::Tfrm_pasthrust_inf(QWidget* parent)
    : OptionInformationBox("frm_pasthrust_inf", QStringLiteral("Passive thrust reduction information"), 152100,
                           QStringLiteral("The passive thrust of the ground in front of the wall is reduced by this "
                                          "percentage before the checks use it: 0 counts it in full, 100 leaves it "
                                          "out. The ground in front may be dug away or loosened during the life of "
                                          "the wall, so a reduction keeps the design on the safe side."),
                           151600, parent) {
    setPicture(DrawPassiveThrustPicture());
    ApplyDpiRule(this);
}

Tfrm_tensioncrack_inf::Tfrm_tensioncrack_inf(QWidget* parent)
    : OptionInformationBox("frm_tensioncrack_inf", QStringLiteral("Tension crack information"), 151800,
                           QStringLiteral("In a cohesive backfill the upper part of the active zone is in tension "
                                          "and cracks open. With tension cracks allowed, the tension is left out "
                                          "of the active thrust and a crack filled with water may push on the "
                                          "wedge; this is the recommended setting."),
                           151700, parent) {
    setPicture(DrawTensionCrackPicture());
    ApplyDpiRule(this);
}

QPixmap DrawPassiveThrustPicture() {
    QPixmap picture(kWidth, kHeight);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Backfill behind, foundation below, and the ground in front up to the depth h.
    DrawGround(p, QPolygon({QPoint(230, 80), QPoint(360, 70), QPoint(360, 180), QPoint(250, 180)}));
    // Relies on the foundation brush and the missing outline that DrawGround() leaves set.
    p.drawRect(0, 150, 130, 30);
    DrawWall(p, 130, 180);
    // The passive pressure on the front of the base block: full (dashed) and reduced (solid).
    p.setPen(QPen(Qt::darkRed, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygon({QPoint(130, 150), QPoint(130, 180), QPoint(70, 180)}));
    p.setPen(QPen(Qt::darkRed, 2));
    p.setBrush(QColor(200, 60, 60, 90));
    // The base is 33 pixels wide against 60 for the full triangle, which is 55 % and so
    // illustrates a reduction p of 45.
    p.drawPolygon(QPolygon({QPoint(130, 150), QPoint(130, 180), QPoint(97, 180)}));
    p.setBrush(Qt::darkRed);
    // At y 170 the arrow lies two thirds of the way down from 150 to 180, the height at which the
    // resultant of a triangular pressure acts.
    Arrow(p, QPointF(70, 170), QPointF(126, 170));
    p.setPen(Qt::black);
    p.drawText(QRect(8, 120, 120, 16), Qt::AlignLeft, QStringLiteral("Ep \u00d7 (1 \u2212 p/100)"));
    p.drawText(QRect(8, 198, 140, 16), Qt::AlignLeft, QStringLiteral("ground in front"));
    p.setPen(QPen(Qt::darkBlue, 1));
    p.drawLine(20, 150, 20, 180);
    p.drawText(QRect(24, 157, 14, 16), Qt::AlignCenter, QStringLiteral("h"));
    return picture;
}

QPixmap DrawTensionCrackPicture() {
    QPixmap picture(kWidth, kHeight);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Starts at x 140, left of the wall's back edges at 160, 155 and 150, so that no white shows
    // behind the stepped layers once the wall is painted over it.
    DrawGround(p, QPolygon(QRect(140, 84, 220, 96)));
    DrawWall(p, 40, 180);
    // The failure wedge and the crack at its top.
    p.setPen(QPen(Qt::darkRed, 1, Qt::DashLine));
    p.drawLine(160, 180, 290, 84);
    p.setPen(QPen(Qt::black, 2));
    QPainterPath crack;
    crack.moveTo(270, 84);
    crack.lineTo(274, 96);
    crack.lineTo(268, 108);
    crack.lineTo(273, 122);
    p.setBrush(Qt::NoBrush);
    p.drawPath(crack);
    p.setPen(QPen(Qt::darkBlue, 1));
    // Marks the crack's depth, so its ends at y 84 and 122 must follow the first and last points
    // of the crack path.
    p.drawLine(300, 84, 300, 122);
    p.drawText(QRect(304, 96, 50, 16), Qt::AlignLeft, QStringLiteral("zc"));
    p.setPen(Qt::black);
    p.drawText(QRect(150, 40, 200, 16), Qt::AlignLeft, QStringLiteral("tension crack"));
    // The brush is still off from the crack, so this arrow's head is only an outline, unlike the
    // filled one in the other picture.
    Arrow(p, QPointF(250, 56), QPointF(268, 86));
    p.drawText(QRect(236, 156, 120, 16), Qt::AlignLeft, QStringLiteral("cohesive backfill"));
    return picture;
}

}  // namespace quarn
