/*
 * Turns mouse and key events on the section picture into a selection, grips, a size text and edit
 * commands. An event filter on the picture and its four grips routes mouse events to the handlers;
 * a left press redraws the section, clears the old selection, hit-tests and selects what lies
 * under the pointer. The selection lives in the shared SelectedLayer and SectionSelection, which
 * the release, key and menu handlers read later. A double click only sets a flag, and the release
 * after it opens the dialog. Model changes made here also clear ProjectUnchanged, invalidate the
 * results and redraw the view.
 */
#include "ui/section_view/section_editor.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>

#include "model/analysis_drivers.h"
#include "model/catalogue.h"
#include "model/layer_edits.h"
#include "model/project.h"
#include "ui/common/message_dialogs.h"
#include "ui/section/hot_spots.h"
#include "ui/section_view/section_view.h"

namespace quarn {

namespace {

QString Tr(const char* text, int number) { return QString::fromStdString(TranslateText(text, number)); }

// A 9 x 9 handle: a dark square with a light rim, visible on the stone pattern and on white.
class EditorGrip : public QWidget {
public:
    EditorGrip(const char* name, QWidget* parent) : QWidget(parent) {
        setObjectName(QString::fromLatin1(name));
        setFixedSize(9, 9);
        // Hidden explicitly, so that showing the parent does not show the grip with it; applyGrips
        // shows it once a selection places it.
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // White fills the whole 9 x 9 square and the blue is inset by one pixel on each side,
        // which leaves a one-pixel rim round a 7 x 7 core.
        p.fillRect(rect(), Qt::white);
        p.fillRect(rect().adjusted(1, 1, -1, -1), QColor(0, 0, 160));
    }
};

// The grab cursor of the editor ("hand2"): a hand pointing up, drawn here so that it looks the
// same on every desktop; its hot spot is the finger tip.
QCursor HandCursor() {
    // Built on the first call and then kept. A QPixmap needs the application object, so the cursor
    // cannot be made during static initialisation.
    static const QCursor cursor = [] {
        QPixmap picture(32, 32);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath hand;
        hand.addRoundedRect(QRectF(10, 2, 5, 16), 2.5, 2.5);    // index finger
        hand.addRoundedRect(QRectF(15, 10, 4.5, 9), 2.2, 2.2);  // middle finger
        hand.addRoundedRect(QRectF(19.5, 11, 4.5, 8), 2.2, 2.2);
        hand.addRoundedRect(QRectF(24, 12, 4, 8), 2, 2);
        hand.addRoundedRect(QRectF(10, 15, 18, 12), 4, 4);      // palm
        hand.addRoundedRect(QRectF(5, 14, 6, 4), 2, 2);         // thumb
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::white);
        // simplified() merges the overlapping rounded rectangles into one outline; without it the
        // pen would also draw their edges inside the hand.
        p.drawPath(hand.simplified());
        p.end();
        return QCursor(picture, 12, 2);
    }();
    return cursor;
}

Qt::CursorShape ShapeOf(GripCursor c) {
    switch (c) {
        case GripCursor::SizeHorizontal: return Qt::SizeHorCursor;
        case GripCursor::SizeVertical: return Qt::SizeVerCursor;
        case GripCursor::Cross: return Qt::CrossCursor;
        case GripCursor::Default: break;
    }
    return Qt::ArrowCursor;
}

// The selection's size text. It keeps one line of room while it is empty or hidden: the band
// above the picture growing and shrinking with it would move the section under the pointer,
// so that the second click of a double click misses the line the first one selected.
class DimensionLabel : public QLabel {
public:
    explicit DimensionLabel(QWidget* parent) : QLabel(parent) {
        QSizePolicy keep = sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        setSizePolicy(keep);
    }
    QSize sizeHint() const override { return withOneLine(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return withOneLine(QLabel::minimumSizeHint()); }

private:
    // Only the height is raised, to one line of the current font plus margins. Both size hints go
    // through here, so a layout cannot squeeze the label below that line either.
    QSize withOneLine(QSize size) const {
        const QMargins m = contentsMargins();
        const int line = fontMetrics().height() + m.top() + m.bottom() + 2 * margin();
        return {size.width(), std::max(size.height(), line)};
    }
};

// While a text field has the focus, Insert and Delete edit its text.
bool TextFieldHasFocus() {
    QWidget* w = QApplication::focusWidget();
    if (w == nullptr) return false;
    // A combo box that only picks from a list has no text to edit, so Insert and Delete stay with
    // the editor there.
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->isEditable();
    return qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QTextEdit*>(w) != nullptr ||
           qobject_cast<QPlainTextEdit*>(w) != nullptr || qobject_cast<QAbstractSpinBox*>(w) != nullptr;
}

// The stored count is brought into 0 to MaxGabionLayers. Blocks are numbered from the base, block
// 0, so a count of 3 means that blocks 0 to 3 exist.
int GabionCount() { return std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers); }

}  // namespace

SectionEditor::SectionEditor(SectionView* view, SectionEditorCommands* commands, QMenu* popup, QObject* parent)
    : QObject(parent),
      view_(view),
      commands_(commands),
      commandsObject_(dynamic_cast<QObject*>(commands)),
      commandsWatched_(commandsObject_ != nullptr),
      popup_(popup) {
    // The grips are children of the picture label: their positions are picture pixels, like the
    // corners in LayerScreenQuads, and Qt deletes them together with the label.
    QLabel* image = view->image1();
    left_ = new EditorGrip("leftgrip", image);
    right_ = new EditorGrip("rightgrip", image);
    top_ = new EditorGrip("topgrip", image);
    bottom_ = new EditorGrip("bottomgrip", image);
    for (QWidget* grip : {left_, right_, top_, bottom_}) grip->installEventFilter(this);
    top_->setCursor(Qt::SizeVerCursor);

    wdimensions_ = new DimensionLabel(view);
    wdimensions_->setObjectName(QStringLiteral("wdimensions"));
    wdimensions_->hide();
    label1_ = new QLabel(view);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->hide();
    label2_ = new QLabel(view);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->hide();

    // The editor decides when the context menu opens; the picture's own request is off.
    image->setContextMenuPolicy(Qt::PreventContextMenu);
    // Without tracking, Qt sends move events only while a button is held, and Image1MouseMove
    // would miss plain hovering.
    image->setMouseTracking(true);
    image->installEventFilter(this);
}

SectionEditor::~SectionEditor() {
    // The override cursor belongs to the whole application, so an editor destroyed in the middle
    // of a press would otherwise leave the hand over every window.
    if (screenCursorSet_) QApplication::restoreOverrideCursor();
}

// Besides printing, this gates picture presses and the dialog of a double click: after a failed
// drawing, neither selects or opens anything.
bool SectionEditor::printEnabled() const { return view_ != nullptr && !view_->lastDrawingFailed(); }

// Use this instead of commands_ and test it for null. Commands that are not a QObject cannot be
// watched (commandsWatched_ is false), so they are returned as they are and must outlive the
// editor.
SectionEditorCommands* SectionEditor::commands() const {
    // The input commands may be freed before the editor: then nothing is opened.
    return commandsWatched_ && commandsObject_ == nullptr ? nullptr : commands_;
}

// Qt stacks override cursors, so each one set needs exactly one restore. The flag keeps at most
// one of ours on the stack and makes repeated calls with the same value harmless.
void SectionEditor::setScreenCursor(bool hand) {
    if (hand && !screenCursorSet_) {
        QApplication::setOverrideCursor(HandCursor());
        screenCursorSet_ = true;
    } else if (!hand && screenCursorSet_) {
        QApplication::restoreOverrideCursor();
        screenCursorSet_ = false;
    }
}

// ---- Events ----------------------------------------------------------------------------------

bool SectionEditor::eventFilter(QObject* watched, QEvent* event) {
    // The event type first: while the view is being destroyed its grips still send events
    // here, and the view must not be touched then (it is no longer a SectionView).
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    if (!mouse || view_ == nullptr) return QObject::eventFilter(watched, event);
    auto* e = static_cast<QMouseEvent*>(event);
    const QPoint at = e->position().toPoint();
    // Grip drags use the global position, because the grip itself moves during the drag and
    // positions relative to it would shift along.
    const QPoint global = e->globalPosition().toPoint();

    if (watched == view_->image1()) {
        switch (type) {
            case QEvent::MouseButtonPress:
                clickPending_ = e->button() == Qt::LeftButton;
                Image1MouseDown(e->button(), at.x(), at.y());
                return true;
            case QEvent::MouseButtonDblClick:
                // Qt sends this in place of the second press.
                clickPending_ = false;
                // The flag is set first, then the second press selects like any other. The whole
                // sequence is press, release, double click, release, and the last release opens
                // the dialog for what this press selected.
                Image1DblClick();
                Image1MouseDown(e->button(), at.x(), at.y());
                return true;
            case QEvent::MouseButtonRelease:
                // A click needs the left button to go down and up inside the picture. Qt still
                // delivers the release here when the pointer has left, hence the test of the
                // position.
                if (e->button() == Qt::LeftButton && clickPending_ && view_->image1()->rect().contains(at))
                    Image1Click();
                clickPending_ = false;
                Image1MouseUp(e->button(), at.x(), at.y());
                return true;
            default:
                Image1MouseMove(e->modifiers(), at.x(), at.y(), global);
                return true;
        }
    }
    auto* grip = qobject_cast<QWidget*>(watched);
    if (grip == left_ || grip == right_ || grip == top_ || grip == bottom_) {
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // Set before the handler runs, so that a HideGrips during the drag spares this
                // grip.
                activeGrip_ = grip;
                topgripMouseDown(global);
                return true;
            case QEvent::MouseButtonRelease:
                // Cleared before the handler, so that any HideGrips from here on hides this grip
                // like the others.
                activeGrip_ = nullptr;
                topgripMouseUp();
                return true;
            default:
                // The bottom grip has a move handler of its own; the other three share one, which
                // is told which grip is moving.
                if (grip == bottom_) bottomgripMouseMove(global);
                else topgripMouseMove(grip, global);
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- Grips and the dimension text ---------------------------------------------------------

void SectionEditor::HideGrips() {
    for (QWidget* grip : {left_, right_, top_, bottom_})
        // The grip being dragged keeps the mouse: it is placed again right after the redraw.
        if (grip != activeGrip_) grip->hide();
    wdimensions_->hide();
    // applyGrips may have given the top grip another shape, so the vertical one is restored for
    // the next selection.
    top_->setCursor(Qt::SizeVerCursor);
}

// Puts the grips where a layout wants them. A grip that is not placed is left untouched, and one
// that is placed but not shown keeps its present visibility: hiding is the work of HideGrips
// alone.
void SectionEditor::applyGrips(const GripLayout& layout) {
    const std::pair<QWidget*, const GripPlacement*> grips[] = {
        {left_, &layout.left}, {right_, &layout.right}, {top_, &layout.top}, {bottom_, &layout.bottom}};
    for (const auto& [grip, g] : grips) {
        if (!g->placed) continue;
        if (g->moveOnly) {
            // A move-only grip follows the drag vertically and keeps its x. With DragStart.y at
            // 200 and DragPoint.y at 215 it goes down 15 pixels from where it stands now.
            const int dy = SectionSelection.DragPoint.y - SectionSelection.DragStart.y;
            grip->move(grip->x(), grip->y() + dy);
        } else {
            const PixelPoint corner = GripCorner(g->centre);
            grip->move(corner.x, corner.y);
        }
        // Default means no change: the grip keeps the cursor it already has, not an arrow.
        if (g->cursor != GripCursor::Default) grip->setCursor(ShapeOf(g->cursor));
        if (g->shown) {
            grip->show();
            grip->raise();
        }
    }
}

void SectionEditor::showText(const std::string& text) {
    wdimensions_->setText(QString::fromStdString(text));
    wdimensions_->adjustSize();
    wdimensions_->show();
}

// Blackens one wall block in the picture itself, on a copy of the pixmap that is then set back.
// Four corners are stored per block, so block 2 uses entries 8 to 11. Nothing here undoes the
// fill; that takes a redraw.
void SectionEditor::fillQuad(int i) {
    QLabel* image = view_->image1();
    QPixmap picture = image->pixmap();
    if (picture.isNull()) return;
    QPolygon quad;
    for (int k = 0; k < 4; ++k) {
        const PixelPoint c = LayerScreenQuads[static_cast<size_t>(4 * i + k)];
        quad << QPoint(c.x, c.y);
    }
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(quad);
    p.end();
    image->setPixmap(picture);
}

// Block 0 is the base and block i above it is GabionLayers[i]. The black fill goes into the
// current picture, so a redraw has to come before this call, not after it.
void SectionEditor::SelectWallLayer(int i) {
    fillQuad(i);
    applyGrips(WallQuadGrips(i));
    SelectedLayer = i;
    showText(WallQuadText(i));
}

// Object 0 is the backfill surface and higher numbers are its layers. The selection is recorded
// before the layout is checked, so an object without a top grip still answers to keys and double
// clicks, only without grips or text.
void SectionEditor::SelectBackfillObject(const Segment& segment, int n) {
    SectionSelection.SelectedBackfillObject = n;
    const GripLayout layout = BackfillObjectGrips(segment, n, ViewWindow);
    if (!layout.top.placed) return;
    applyGrips(layout);
    showText(BackfillObjectText(n));
}

void SectionEditor::SelectFoundationObject(int n) {
    SectionSelection.SelectedFoundationObject = n;
    applyGrips(FoundationObjectGrips(n, ViewWindow));
    showText(FoundationObjectText(n));
}

void SectionEditor::SelectWaterObject(int i) {
    // Hits 2 and 3 count as one object from here on, so the selection, the grips and the text all
    // use 2. Object 0 is the water table.
    if (i == 3) i = 2;
    SectionSelection.SelectedWaterObject = i;
    applyGrips(WaterObjectGrips(i, ViewWindow));
    showText(WaterObjectText(i));
}

// ---- Mouse ------------------------------------------------------------------------------------

void SectionEditor::Image1MouseDown(Qt::MouseButton button, int X, int Y) {
    // A press on the picture ends any grip drag, so a HideGrips from now on covers all four grips.
    activeGrip_ = nullptr;
    if (!printEnabled()) return;
    if (button == Qt::LeftButton) {
        // The redraw comes first because SelectWallLayer paints into the picture, and a redraw
        // after it would wipe the black block out again.
        view_->RedrawSection();
        ClearSectionSelection();
        const int d = HitTestLayer(X, Y);
        if (d < 0) {
            // One press may hit several objects. Within a group the last hit stays selected, so
            // backfill hits 1 and 2 leave 2; different groups can be selected together, and the
            // release and key handlers then take the first group in their own order.
            const SectionHits hits = FindSoilAndWaterHits(X, Y, ViewWindow);
            for (const SegmentHit& h : hits.backfill) SelectBackfillObject(*h.segment, h.object);
            for (int n : hits.foundation) SelectFoundationObject(n);
            for (int i : hits.water) SelectWaterObject(i);
        } else if (d >= 100) {
            // Hit codes from 100 up are loads: 100 gives load 0 and 101 gives load 1. Loads get no
            // grips and no size text.
            SectionSelection.SelectedLoad = d - 100;
        } else {
            SelectWallLayer(d);
            setScreenCursor(true);
            view_->image1()->setCursor(HandCursor());
            SectionSelection.DragStart = {X, Y};
        }
        view_->state().Dragging = true;
        SectionMouseDown = true;
    }
    // A right press selects nothing: the menu opens for the wall block that an earlier left press
    // selected, and not at all when there is none.
    if (SelectedLayer >= 0 && button == Qt::RightButton && popup_ != nullptr)
        popup_->popup(view_->image1()->mapToGlobal(QPoint(X, Y)));
}

// Rows of the wall dialog count from 1 and blocks from 0, so callers pass the block plus one: the
// base opens at row 1.
void SectionEditor::openWallSetup(int row) {
    if (commands() != nullptr) commands()->OpenWallSetup(row);
}

void SectionEditor::Image1MouseUp(Qt::MouseButton, int X, int Y) {
    SectionSelectionRecord& s = SectionSelection;
    // Worked out before the flag is cleared below, since the press state is reset first and the
    // dialog opened last.
    const bool openDialog = s.DoubleClickPending && printEnabled() && commands() != nullptr;
    // The press is over before any dialog opens: the grab cursor belongs to the press and must
    // not stay over the dialog (its text fields included), and the view no longer drags.
    if (view_ != nullptr && SelectedLayer >= 0 && HitTestLayer(X, Y) == SelectedLayer)
        view_->image1()->setCursor(Qt::CrossCursor);
    setScreenCursor(false);
    s.DoubleClickPending = false;
    if (view_ != nullptr) view_->state().Dragging = false;
    SectionMouseDown = false;
    if (openDialog) {
        // The first selected group opens its dialog: wall, backfill, foundation, water, load.
        if (SelectedLayer >= 0) {
            openWallSetup(SelectedLayer + 1);
        } else if (s.SelectedBackfillObject >= 0) {
            if (s.SelectedBackfillObject == 0) commands()->Topsurface1Click();
            else commands()->ModifyBackfillLayer(s.SelectedBackfillObject);
        } else if (s.SelectedFoundationObject >= 0) {
            if (s.SelectedFoundationObject == 0) commands()->Topsurface2Click();
            else commands()->ModifyFoundationLayer(s.SelectedFoundationObject);
        } else if (s.SelectedWaterObject >= 0) {
            // The water table height is a field of the foundation dialog.
            if (s.SelectedWaterObject == 0) commands()->Topsurface2Click();
            else commands()->Phreaticsurface1Click();
        } else if (s.SelectedLoad >= 0) {
            if (s.SelectedLoad == 0) commands()->Backfline1Click();
            else commands()->Backfdistr1Click();
        }
    }
}

void SectionEditor::Image1Click() {
    // Taking the focus away from a text field also lets Insert and Delete reach the selection
    // again, see TextFieldHasFocus.
    if (view_ != nullptr) view_->navigationPanel()->setFocus();
}

void SectionEditor::Image1DblClick() { SectionSelection.DoubleClickPending = true; }

// ---- Keys and the context menu ---------------------------------------------------------------

void SectionEditor::FormKeyDown(int& key, Qt::KeyboardModifiers modifiers) {
    // The first selected group takes the key, in the order wall, backfill, foundation, water.
    // Selected loads do not react to either key.
    if (key != Qt::Key_Insert && key != Qt::Key_Delete) return;
    if (TextFieldHasFocus() || commands() == nullptr) return;
    const bool insert = key == Qt::Key_Insert;
    const SectionSelectionRecord& s = SectionSelection;
    // A selection left beyond the current count by a deletion takes the key and does nothing.
    if (SelectedLayer >= 0) {
        // The count itself is still a valid block because the base is block 0: with 3 layers, 3 is
        // the top block and 4 is stale.
        if (SelectedLayer > GabionCount()) return;
        if (!insert) commands()->Deletelayer1Click();
        else if (GabionCount() < MaxGabionLayers) {
            if (modifiers & Qt::ControlModifier) commands()->Addlayer1Click();
            else Insertlayer1Click();
        }
        return;
    }
    if (s.SelectedBackfillObject >= 0) {
        // Object 0, the surface, cannot be deleted with the key, but Insert works on it as on a
        // layer. At MaxBackfillLayers, Insert is taken and does nothing.
        if (s.SelectedBackfillObject > BackfillData.BackfillLayerCount) return;
        if (insert) {
            if (BackfillData.BackfillLayerCount < MaxBackfillLayers) commands()->Addlayer2Click();
        } else if (s.SelectedBackfillObject > 0) {
            commands()->DeleteBackfillLayer(s.SelectedBackfillObject);
        }
        return;
    }
    if (s.SelectedFoundationObject >= 0) {
        if (s.SelectedFoundationObject > FoundationData.FoundationLayerCount) return;
        if (insert) {
            if (FoundationData.FoundationLayerCount < MaxFoundationLayers) commands()->Addlayer3Click();
        } else if (s.SelectedFoundationObject > 0) {
            commands()->DeleteFoundationLayer(s.SelectedFoundationObject);
        }
        return;
    }
    // Water can only be deleted, so Insert is ignored here. The flag tells the water table, object
    // 0, from the phreatic surface.
    if (s.SelectedWaterObject >= 0 && !insert) deleteWater(s.SelectedWaterObject == 0);
}

void SectionEditor::deleteWater(bool level) {
    const QString question = level ? Tr("Delete water table?", 52) : Tr("Delete phreatic surface?", 53);
    // Any answer other than Yes leaves the model, the results and the picture as they are.
    if (ShowMessageBox(question, MessageType::Confirmation, kButtonsYesNo) != kResultYes) return;
    // Deleting means storing EmptyValue, the mark for a height that is not set; 0 would be a real
    // height.
    if (level) FoundationData.waterHeight = EmptyValue;
    else WaterData.initialHeight = EmptyValue;
    if (view_ != nullptr) view_->RedrawSection();
    ProjectUnchanged = false;
    InvalidateResults();
}

void SectionEditor::PopupMenu1Popup() {
    if (SelectedLayer < 0 || popup_ == nullptr) return;
    const bool room = LayerMenusFor().addWallLayer;
    // The two items that add a wall layer are found by object name, so renaming either action
    // would leave it enabled when the wall is full. Other items keep their state.
    for (QAction* item : popup_->actions())
        if (item->objectName() == QStringLiteral("PopupAddlayer1") ||
            item->objectName() == QStringLiteral("Insertlayer1"))
            item->setEnabled(room);
}

void SectionEditor::Insertlayer1Click() {
    const int i = SelectedLayer;
    const int count = GabionCount();
    // The top block is allowed here (i equal to count), since a layer can be put above it; a full
    // wall is refused before the dialog opens.
    if (i < 0 || i > count || count >= MaxGabionLayers || commands() == nullptr) return;
    const auto text = [](double value) { return QString::fromStdString(RealToStr(value)); };
    const WallRecord& w = WallData;
    WallLayerTexts texts;
    // The dialog starts with the measures of the selected block. The base has no offset of its
    // own, so 0 is offered.
    if (i == 0) {
        texts = {text(w.baseWidth), text(w.baseHeight), text(0.0)};
    } else {
        const GabionLayer& layer = w.GabionLayers[static_cast<size_t>(i)];
        texts = {text(layer.width), text(layer.height), text(layer.offset)};
    }
    if (!commands()->AskWallLayer(Tr("Insert wall layer ", 25), texts)) return;
    // All three texts are converted before the model changes: a rejected text changes nothing.
    GabionLayer layer;
    if (!ParseRequiredNumber(texts.width.toStdString(), layer.width) ||
        !ParseRequiredNumber(texts.height.toStdString(), layer.height) ||
        !ParseRequiredNumber(texts.offset.toStdString(), layer.offset)) {
        ShowNotice(Tr("Invalid numeric format", 13));
        return;
    }
    // A refused insertion leaves ProjectUnchanged and the results alone. After a successful one
    // the old results no longer fit the wall, so they are invalidated before the redraw.
    if (!InsertGabionLayerAbove(i, layer)) return;
    ProjectUnchanged = false;
    InvalidateResults();
    if (view_ != nullptr) view_->RedrawSection();
}

void SectionEditor::Editlayers1Click() {
    // A selection beyond the current layers opens nothing. Otherwise this leads to the same dialog
    // row as a double click on the block: block 2 opens row 3.
    const int i = SelectedLayer;
    if (i < 0 || i > GabionCount()) return;
    openWallSetup(i + 1);
}

}  // namespace quarn
