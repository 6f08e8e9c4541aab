// Does a window show what it holds? Walks a shown window's widgets and names every text that is
// wider or taller than the room its widget gives it (so the style clips or elides it), and every
// widget that lies partly outside the widgets that hold it (so the window cuts it off).
//
// What counts as the room of a text:
// - a label: its contents rectangle less its margin and indent; a word-wrapped label needs the
//   height of its text broken at its width;
// - a push button, check box or radio button: the style's contents rectangle of the button, less
//   the indicator and the icon;
// - a tool button: its size hint (text, icon and the style's frame);
// - a group box title: the box's own width;
// - a tab: its tab rectangle, which must also lie inside the tab bar.
// Widgets inside a scroll area's viewport are judged against the viewport's contents, not the
// viewport (they scroll into view). Internal widgets of Qt's composite widgets (the line edit of a
// combo box, a scroll area's bars) are left to Qt.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

namespace quarn::testing {

/// How the walker reports a widget: class, object name and the text it shows.
inline QString WidgetName(const QWidget* w) {
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) name += QLatin1Char(' ') + w->objectName();
    return name;
}

/// A caption as drawn: "&&" stays one "&", a single "&" marks the mnemonic and is not drawn.
inline QString DrawnText(QString text) {
    text.replace(QStringLiteral("&&"), QChar(0x1));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

/// The size a text takes in a font: the widest line and the height of all its lines.
inline QSize TextExtent(const QFontMetrics& fm, const QString& text) {
    const QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
    return QSize(r.width(), std::max(r.height(), fm.height()));
}

/// Picks widgets: those not walked (nor anything inside them), or the holders whose contents
/// scroll (what they cut off scrolls into view).
using FitSkip = std::function<bool(const QWidget*)>;

namespace fit_detail {

inline bool IsRich(const QLabel* l) {
    return l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

/// The label's text room: contents less margin and indent (Qt draws the text there).
inline QRect LabelRoom(const QLabel* l) {
    QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0) indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        if (a & Qt::AlignLeft) r.setLeft(r.left() + indent);
        if (a & Qt::AlignRight) r.setRight(r.right() - indent);
        if (a & Qt::AlignTop) r.setTop(r.top() + indent);
        if (a & Qt::AlignBottom) r.setBottom(r.bottom() - indent);
    }
    return r;
}

inline void CheckLabel(const QLabel* l, QStringList& out) {
    if (l->text().isEmpty()) return;
    const QRect room = LabelRoom(l);
    QSize need;
    if (IsRich(l)) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        if (l->wordWrap()) doc.setTextWidth(room.width());
        need = QSize(static_cast<int>(std::ceil(doc.idealWidth())), static_cast<int>(std::ceil(doc.size().height())));
        if (l->wordWrap()) need.setWidth(std::min(need.width(), room.width()));
    } else {
        const QString text = l->buddy() != nullptr ? DrawnText(l->text()) : l->text();
        const QFontMetrics fm = l->fontMetrics();
        if (l->wordWrap()) {
            const QRect r = fm.boundingRect(QRect(0, 0, room.width(), 100000),
                                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            need = QSize(r.width(), r.height());
        } else {
            need = TextExtent(fm, text);
        }
    }
    if (need.width() > room.width() || need.height() > room.height())
        out << QStringLiteral("%1 \"%2\": text needs %3 x %4, label shows %5 x %6")
                   .arg(WidgetName(l), l->text())
                   .arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height());
}

inline void CheckButton(QAbstractButton* b, QStringList& out) {
    const QString text = DrawnText(b->text());
    if (text.isEmpty()) return;
    const QFontMetrics fm = b->fontMetrics();
    const QSize textSize = TextExtent(fm, text);
    QStyle* style = b->style();
    QRect room;
    int reserved = 0;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (qobject_cast<QToolButton*>(b) != nullptr) {
        const QSize hint = b->sizeHint();
        if (hint.width() > b->width() || hint.height() > b->height())
            out << QStringLiteral("%1 \"%2\": needs %3 x %4, tool button is %5 x %6")
                       .arg(WidgetName(b), b->text())
                       .arg(hint.width()).arg(hint.height()).arg(b->width()).arg(b->height());
        return;
    }
    if (qobject_cast<QCheckBox*>(b) != nullptr) {
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    } else if (qobject_cast<QRadioButton*>(b) != nullptr) {
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    } else {
        auto* push = qobject_cast<QPushButton*>(b);
        if (push != nullptr && push->isFlat()) opt.features |= QStyleOptionButton::Flat;
        room = style->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    }
    if (!b->icon().isNull()) reserved += b->iconSize().width() + 4;
    if (textSize.width() + reserved > room.width() || textSize.height() > room.height())
        out << QStringLiteral("%1 \"%2\": text needs %3 x %4, button shows %5 x %6")
                   .arg(WidgetName(b), b->text())
                   .arg(textSize.width() + reserved).arg(textSize.height()).arg(room.width()).arg(room.height());
}

inline void CheckGroupBox(QGroupBox* g, QStringList& out) {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    if (g->isCheckable())
        title |= g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, g);
    const int need = g->fontMetrics().horizontalAdvance(DrawnText(g->title()));
    if (title.left() < 0 || title.right() >= g->width() || title.width() < need)
        out << QStringLiteral("%1 \"%2\": title spans x %3..%4, box is %5 wide")
                   .arg(WidgetName(g), g->title())
                   .arg(title.left()).arg(title.right()).arg(g->width());
}

inline void CheckTabs(QTabBar* bar, QStringList& out) {
    const int hspace = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        const QRect r = bar->tabRect(i);
        const int need = bar->fontMetrics().horizontalAdvance(DrawnText(bar->tabText(i))) + hspace;
        if (r.width() < need || r.right() >= bar->width() || r.left() < 0)
            out << QStringLiteral("%1 tab \"%2\": needs %3 px, tab spans x %4..%5 of %6")
                       .arg(WidgetName(bar), bar->tabText(i))
                       .arg(need).arg(r.left()).arg(r.right()).arg(bar->width());
    }
}

/// Qt's own parts of composite widgets: their layout is Qt's business.
inline bool InsideComposite(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QTabBar*>(p))
            return true;
    }
    return false;
}

/// Is `w` a scroll area's own part (its bars, corner, viewport)?
inline bool ScrollAreaPart(const QWidget* w) {
    auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    return area != nullptr;
}

/// Does a holder between the widget and the window cut part of it off? A widget wholly outside
/// a holder inside the window is one the holder hides on purpose (a folded group, a list scrolled
/// by hand); part in and part out is a cut. Against the window itself, any part out is a cut.
/// Clipping stops at a scroll area's viewport (its contents scroll into view).
inline bool ClippedByHolders(const QWidget* w, const QWidget* window, QString* holder, const FitSkip& scrolls) {
    const QRect own(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (scrolls && scrolls(p)) return false;  // a list the window scrolls by hand
        if (p->parentWidget() != nullptr && qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) != nullptr &&
            static_cast<const QAbstractScrollArea*>(p->parentWidget())->viewport() == p)
            return false;  // scrolled contents
        const QRect room(p->mapTo(window, QPoint(0, 0)), p->size());
        if (!room.contains(own) && (p == window || room.intersects(own))) {
            *holder = WidgetName(p);
            return true;
        }
        if (!room.intersects(own)) return false;  // hidden by its holder on purpose
        if (p == window) break;
    }
    return false;
}

/// Wholly outside one of its holders: not shown at all.
inline bool HiddenByHolder(const QWidget* w, const QWidget* window, const FitSkip& scrolls) {
    const QRect own(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget()) {
        if (scrolls && scrolls(p)) return false;
        if (p->parentWidget() != nullptr && qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) != nullptr)
            return false;
        if (!QRect(p->mapTo(window, QPoint(0, 0)), p->size()).intersects(own)) return true;
    }
    return false;
}

}  // namespace fit_detail

/// Every fault of the shown window `window`, one line each (empty: everything fits).
inline QStringList TextFitFaults(QWidget* window, const FitSkip& skip = {}, const FitSkip& scrolls = {}) {
    using namespace fit_detail;
    QStringList out;
    const auto all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        bool skipped = false;
        for (const QWidget* p = w; p != nullptr && p != window; p = p->parentWidget())
            if ((skip && skip(p)) || p->isWindow()) skipped = true;
        if (skipped || InsideComposite(w, window) || ScrollAreaPart(w)) continue;
        if (HiddenByHolder(w, window, scrolls)) continue;
        QString holder;
        if (ClippedByHolders(w, window, &holder, scrolls))
            out << QStringLiteral("%1 at (%2, %3) %4 x %5 lies outside %6")
                       .arg(WidgetName(w))
                       .arg(w->mapTo(window, QPoint(0, 0)).x()).arg(w->mapTo(window, QPoint(0, 0)).y())
                       .arg(w->width()).arg(w->height()).arg(holder);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->pixmap().isNull() && l->movie() == nullptr) CheckLabel(l, out);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            CheckButton(b, out);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            CheckGroupBox(g, out);
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            CheckTabs(bar, out);
        }
    }
    return out;
}

/// The caption of a top-level window must read whole in its title bar: the caption in the bold
/// title font plus the room the window manager's icon and buttons take (`chrome`).
inline QString TitleFault(const QWidget* window, int chrome) {
    QFont title = QApplication::font();
    title.setBold(true);
    const int need = QFontMetrics(title).horizontalAdvance(window->windowTitle()) + chrome;
    if (window->windowTitle().isEmpty() || need <= window->width()) return {};
    return QStringLiteral("window title \"%1\" needs %2 px, window is %3 wide")
        .arg(window->windowTitle()).arg(need).arg(window->width());
}

}  // namespace quarn::testing
