/*
 * Paints the toolbar pictures with QPainter calls in a square of 24 by 24 units and packs them
 * into icons. ToolbarIcon asks Drawn for one pixmap per size; Drawn scales a painter to that size
 * and hands it to Draw, which selects the shapes by enum value and calls Page, TextLines and Label
 * for the parts that several pictures share. The painter's pen and brush are shared state: a
 * helper leaves its own settings behind, so code that follows one must set what it needs. Later
 * shapes cover earlier ones, so the order of the calls is part of the picture.
 */
#include "ui/main_window/toolbar_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace quarn {

namespace {

const QColor kOutline(60, 60, 60);
const QColor kPaper(255, 255, 255);
const QColor kTeal(0, 85, 100);  // the program's own colour (header band, "View Results")

/// A sheet of paper with its top-right corner folded, in the 24 × 24 drawing square.
void Page(QPainter& p, const QRectF& r) {
    // The fold is a fraction of the width, so it keeps its proportion on any sheet: a width of 14
    // gives 4.48, and with the right edge at 19 the cut starts at x = 14.52.
    const qreal fold = r.width() * 0.32;
    QPolygonF sheet;
    sheet << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
          << r.bottomRight() << r.bottomLeft();
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(kPaper);
    p.drawPolygon(sheet);
    // The flap shares its slanted edge with the cut of the sheet, and the outline pen set above
    // still applies to it.
    QPolygonF corner;
    corner << QPointF(r.right() - fold, r.top()) << QPointF(r.right() - fold, r.top() + fold)
           << QPointF(r.right(), r.top() + fold);
    p.setBrush(QColor(220, 220, 220));
    p.drawPolygon(corner);
}

// Rows lie 3 units apart, so a top of 8 with a count of 3 gives lines at 8, 11 and 14; the caller
// must leave that much room on the sheet.
void TextLines(QPainter& p, qreal left, qreal right, qreal top, int count) {
    p.setPen(QPen(QColor(150, 150, 150), 1.0));
    for (int i = 0; i < count; ++i) p.drawLine(QPointF(left, top + i * 3.0), QPointF(right, top + i * 3.0));
}

void Label(QPainter& p, const QRectF& band, const QColor& colour, const QString& text) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(band, 1.5, 1.5);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The size counts in drawing units because the painter is scaled: 6 comes out as 12 pixels in
    // the 48 pixel picture.
    font.setPixelSize(6);
    p.setFont(font);
    // Text is drawn with the pen, which was switched off for the borderless band, so it has to be
    // set again here.
    p.setPen(Qt::white);
    p.drawText(band, Qt::AlignCenter, text);
}

void Draw(QPainter& p, ToolbarPicture picture) {
    switch (picture) {
    case ToolbarPicture::NewProject:
        Page(p, QRectF(5, 2, 14, 20));
        p.setPen(QPen(QColor(30, 140, 60), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 11), QPointF(12, 19));
        p.drawLine(QPointF(8, 15), QPointF(16, 15));
        break;
    case ToolbarPicture::OpenProject: {
        p.setPen(QPen(QColor(150, 110, 20), 1.2));
        p.setBrush(QColor(230, 180, 60));
        p.drawRect(QRectF(2, 6, 18, 14));
        p.drawRect(QRectF(2, 4, 7, 3));
        QPolygonF front;
        // The front flap leans to the right and is painted after the back, hiding its lower part
        // so that the folder looks open.
        front << QPointF(5, 10) << QPointF(22, 10) << QPointF(19, 20) << QPointF(2, 20);
        p.setBrush(QColor(250, 210, 100));
        p.drawPolygon(front);
        break;
    }
    case ToolbarPicture::SaveProject:
        p.setPen(QPen(QColor(20, 50, 110), 1.2));
        p.setBrush(QColor(50, 90, 170));
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 1.5, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(6, 3, 12, 7));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(7, 14, 10, 7));
        p.setBrush(QColor(20, 50, 110));
        p.drawRect(QRectF(14, 4, 2, 5));
        break;
    case ToolbarPicture::PreviewPrint:
        Page(p, QRectF(3, 2, 14, 19));
        TextLines(p, 5.5, 12, 8, 3);
        // The handle starts about 4.24 units from the lens centre, just outside the radius of 4.2;
        // the lens is painted afterwards and covers the inner part of the round cap.
        p.setPen(QPen(kOutline, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 17), QPointF(21.5, 21.5));
        p.setPen(QPen(kOutline, 1.4));
        p.setBrush(QColor(190, 225, 245));
        p.drawEllipse(QPointF(14, 14), 4.2, 4.2);
        break;
    case ToolbarPicture::Print:
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(kPaper);
        p.drawRect(QRectF(7, 2, 10, 7));
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 1.5, 1.5);
        // This sheet starts at y = 15, inside the body that ends at 18, and is painted after it,
        // so the paper seems to come out of the front.
        p.setBrush(kPaper);
        p.drawRect(QRectF(7, 15, 10, 7));
        TextLines(p, 8.5, 15.5, 17.5, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 200, 80));
        p.drawEllipse(QPointF(18.5, 12), 1.1, 1.1);
        break;
    case ToolbarPicture::ExportPdf:
        Page(p, QRectF(4, 2, 15, 20));
        TextLines(p, 6.5, 13, 7, 2);
        Label(p, QRectF(2, 13, 17, 7), QColor(200, 30, 30), QStringLiteral("PDF"));
        break;
    case ToolbarPicture::ExportJpg: {
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(QColor(170, 215, 245));
        p.drawRect(QRectF(2, 3, 20, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(QPointF(17, 7), 2, 2);
        QPolygonF hills;
        // The outer points sit 0.6 inside the frame, half its pen width of 1.2, so the green does
        // not run over the outline.
        hills << QPointF(2.6, 16.4) << QPointF(9, 8) << QPointF(13, 13) << QPointF(15.5, 10.5)
              << QPointF(21.4, 16.4);
        p.setBrush(QColor(60, 150, 70));
        p.drawPolygon(hills);
        Label(p, QRectF(5, 16, 16, 7), kTeal, QStringLiteral("JPG"));
        break;
    }
    case ToolbarPicture::Info: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 100, 190));
        p.drawEllipse(QPointF(12, 12), 10, 10);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 7), 1.7, 1.7);
        p.drawRoundedRect(QRectF(10.4, 10, 3.2, 9), 1, 1);
        break;
    }
    case ToolbarPicture::Run: {
        p.setPen(QPen(QColor(20, 110, 40), 1.2));
        p.setBrush(QColor(40, 170, 70));
        QPolygonF arrow;
        arrow << QPointF(6, 3) << QPointF(21, 12) << QPointF(6, 21);
        p.drawPolygon(arrow);
        break;
    }
    }
}

QPixmap Drawn(ToolbarPicture picture, int side) {
    QPixmap pixmap(side, side);
    // A new pixmap has undefined content; without this fill the area around the shapes would not
    // be reliably transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(side / 24.0, side / 24.0);
    Draw(p, picture);
    return pixmap;
}

}  // namespace

QIcon ToolbarIcon(ToolbarPicture picture) {
    QIcon icon;
    // Each size is painted afresh instead of being resampled from one bitmap, which keeps edges
    // and letters smoother.
    for (int side : {16, 20, 24, 32, 48}) icon.addPixmap(Drawn(picture, side));
    return icon;
}

}  // namespace quarn
