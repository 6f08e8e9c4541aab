#include "ui/common/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace quarn {

namespace {

// The program's main window when it is on the screen.
const QWidget* VisibleMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) != nullptr && w->isVisible()) return w;
    return nullptr;
}

const QWidget* OwnerOf(const QWidget* window) {
    if (window != nullptr && window->parentWidget() != nullptr) return window->parentWidget()->window();
    return VisibleMainWindow();
}

QScreen* ScreenFor(const QWidget* window) {
    if (const QWidget* owner = OwnerOf(window); owner != nullptr && owner != window)
        return owner->screen();
    if (window != nullptr) return window->screen();
    return QGuiApplication::primaryScreen();
}

bool Frameless(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return window->windowFlags().testFlag(Qt::FramelessWindowHint) || type == Qt::Popup ||
           type == Qt::ToolTip || type == Qt::SplashScreen;
}

QMargins MarginsOf(const QWidget* window) {
    if (window == nullptr || !window->isVisible() || window->windowHandle() == nullptr) return {};
    return window->windowHandle()->frameMargins();
}

constexpr char kScrollsProperty[] = "quarnContentScrolls";
constexpr char kScrollAreaName[] = "contentScrollArea";

// The window's content (its child widgets, its layout with them) moved into a scroll area
// that becomes the window's only child; the content keeps its size and places. Done once:
// later placings only cap the window again.
QScrollArea* ScrollAreaOf(QWidget* window) {
    if (auto* area = window->findChild<QScrollArea*>(QLatin1String(kScrollAreaName), Qt::FindDirectChildrenOnly))
        return area;
    const QSize full = window->size();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrolledContent"));
    const QObjectList children = window->children();
    if (QLayout* layout = window->layout()) content->setLayout(layout);  // takes its widgets along
    for (QObject* child : children) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w == nullptr || w->isWindow() || w->parentWidget() != window) continue;
        const bool hidden = w->isHidden();
        const QRect place = w->geometry();
        w->setParent(content);
        w->setGeometry(place);
        w->setVisible(!hidden);
    }
    content->setFixedSize(full);
    auto* area = new QScrollArea(window);
    area->setObjectName(QLatin1String(kScrollAreaName));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(area);
    return area;
}

// Caps a window that lets its content scroll to the room, with a scroll bar's width or
// height added where the other direction scrolls.
void CapWithScrolling(QWidget* window, const QSize& room) {
    QScrollArea* area = ScrollAreaOf(window);
    const QSize full = area->widget()->size();
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    bool wide = full.width() > room.width();
    bool tall = full.height() > room.height();
    for (int pass = 0; pass < 2; ++pass) {  // a bar for one direction can make the other scroll
        wide = wide || full.width() + (tall ? bar : 0) > room.width();
        tall = tall || full.height() + (wide ? bar : 0) > room.height();
    }
    const QSize capped(std::min(room.width(), full.width() + (tall ? bar : 0)),
                       std::min(room.height(), full.height() + (wide ? bar : 0)));
    window->setMinimumSize(0, 0);
    window->setFixedSize(capped);
}

// A window that cannot fit the area even at the area's size shrinks to it, as far as its
// minimum size (a fixed size included) lets it; one that lets its content scroll is capped to
// the area whatever its size.
void ShrinkInto(QWidget* window, const QRect& area, const QMargins& frame) {
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    const QSize size = window->size();
    if (window->property(kScrollsProperty).toBool()) {
        const QScrollArea* scrolling =
            window->findChild<QScrollArea*>(QLatin1String(kScrollAreaName), Qt::FindDirectChildrenOnly);
        const QSize full = scrolling != nullptr ? scrolling->widget()->size() : size;
        if (scrolling != nullptr || full.width() > room.width() || full.height() > room.height())
            CapWithScrolling(window, room);
        return;
    }
    if (size.width() <= room.width() && size.height() <= room.height()) return;
    const QSize wanted = size.boundedTo(room).expandedTo(window->minimumSize());
    if (wanted != size) window->resize(wanted);
}

// Moves the frame's top left corner to `frameTopLeft`. Between its creation and the window
// manager's framing, Qt takes a move of a created window as the client area's place; the
// frame the manager then adds would push the title bar up past the place asked for.
void MoveFrameTo(QWidget* window, QPoint frameTopLeft, const QMargins& frame) {
    const bool framed = !MarginsOf(window).isNull();
    if (window->testAttribute(Qt::WA_WState_Created) && !framed)
        window->move(frameTopLeft + QPoint(frame.left(), frame.top()));
    else
        window->move(frameTopLeft);
}

}  // namespace

QRect FitFrameInto(const QRect& frame, const QRect& area) {
    QRect fitted = frame;
    // Right and bottom first: when the frame is larger than the area, its left and top edges
    // are the ones kept in view.
    if (fitted.right() > area.right()) fitted.moveRight(area.right());
    if (fitted.bottom() > area.bottom()) fitted.moveBottom(area.bottom());
    if (fitted.left() < area.left()) fitted.moveLeft(area.left());
    if (fitted.top() < area.top()) fitted.moveTop(area.top());
    return fitted;
}

QRect PlacementArea(const QWidget* window) {
    if (const QScreen* screen = ScreenFor(window)) return screen->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

QMargins ExpectedFrameMargins(const QWidget* window) {
    if (window == nullptr || !window->isWindow() || Frameless(window)) return {};
    if (const QMargins own = MarginsOf(window); !own.isNull()) return own;
    for (const QWidget* other : {OwnerOf(window), VisibleMainWindow()})
        if (other != window)
            if (const QMargins m = MarginsOf(other); !m.isNull()) return m;
    return {};
}

void LetContentScroll(QWidget* window) {
    if (window != nullptr) window->setProperty(kScrollsProperty, true);
}

void PlaceWindowAt(QWidget* window, QPoint frameTopLeft) {
    if (window == nullptr) return;
    const QRect area = PlacementArea(window);
    const QMargins frame = ExpectedFrameMargins(window);
    ShrinkInto(window, area, frame);
    const QRect wanted(frameTopLeft, window->size().grownBy(frame));
    MoveFrameTo(window, FitFrameInto(wanted, area).topLeft(), frame);
}

void KeepWindowOnScreen(QWidget* window) {
    if (window == nullptr) return;
    // Where the frame stands, or will stand once the manager has framed a window that Qt so
    // far only knows by its client area.
    QPoint frameTopLeft = window->pos();
    if (window->testAttribute(Qt::WA_WState_Created) && MarginsOf(window).isNull()) {
        const QMargins frame = ExpectedFrameMargins(window);
        frameTopLeft -= QPoint(frame.left(), frame.top());
    }
    PlaceWindowAt(window, frameTopLeft);
}

void CentreWindowOn(QWidget* window, const QWidget* owner) {
    if (window == nullptr) return;
    QRect target;
    if (owner == nullptr) {
        target = PlacementArea(window);
    } else {
        owner = owner->window();
        if (owner->windowState() & Qt::WindowFullScreen)
            target = owner->screen()->geometry();
        else if (owner->windowState() & Qt::WindowMaximized)
            target = owner->screen()->availableGeometry();
        else
            target = owner->frameGeometry();
    }
    const QRect area = PlacementArea(window);
    const QMargins frame = ExpectedFrameMargins(window);
    ShrinkInto(window, area, frame);
    const QSize outer = window->size().grownBy(frame);
    const QPoint topLeft(target.x() + target.width() / 2 - outer.width() / 2,
                         target.y() + target.height() / 2 - outer.height() / 2);
    PlaceWindowAt(window, topLeft);
}

}  // namespace quarn
