// The section picture as an editor: a left click selects a wall quad, a soil or water line or a
// load block and shows its grips and dimension text; a double click opens the object's dialog;
// the right button opens the wall layer context menu; Insert and Delete add and remove layers;
// the grips and the selected wall quad are dragged to change the model, and Shift with the
// mouse pans the view. The plain rules live in ui/section/section_editing.h and
// ui/section/drag_rules.h; this class applies them to the widgets.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

#include "ui/section/section_editing.h"

class QLabel;
class QMenu;
class QWidget;

namespace quarn {

class SectionView;

/// The three texts of the wall layer dialog.
struct WallLayerTexts {
    QString width;
    QString height;
    QString offset;
};

/// The data-entry commands the editor's double click, keys and context menu run: the main
/// window's input commands implement them (each opens the same dialog as its menu item). An
/// implementer that is a QObject is watched, and the editor leaves it alone once it is gone.
class SectionEditorCommands {
public:

    /// The wall setup, with row `row` of its layer grid current.
    virtual void OpenWallSetup(int row) = 0;
    /// The wall layer dialog titled `title`, showing `texts`; on OK the texts typed, and true.
    virtual bool AskWallLayer(const QString& title, WallLayerTexts& texts) = 0;
    /// Wall: add a layer on top; delete the layer the editor selected.
    virtual void Addlayer1Click() = 0;
    virtual void Deletelayer1Click() = 0;
    /// Backfill: its top surface, add a layer, modify or delete layer n.
    virtual void Topsurface1Click() = 0;
    virtual void Addlayer2Click() = 0;
    virtual void ModifyBackfillLayer(int n) = 0;
    virtual void DeleteBackfillLayer(int n) = 0;
    /// Foundation: its top surface (with the water table), add a layer, modify or delete layer n.
    virtual void Topsurface2Click() = 0;
    virtual void Addlayer3Click() = 0;
    virtual void ModifyFoundationLayer(int n) = 0;
    virtual void DeleteFoundationLayer(int n) = 0;
    /// The phreatic surface, the line loads and the distributed loads.
    virtual void Phreaticsurface1Click() = 0;
    virtual void Backfline1Click() = 0;
    virtual void Backfdistr1Click() = 0;

protected:
    ~SectionEditorCommands() = default;
};

class SectionEditor : public QObject {
    Q_OBJECT
public:
    /// view: the section view whose Image1 becomes the editor; commands: what the double click,
    /// the keys and the context menu run (null: they open nothing); popup: the context menu
    /// (may be null).
    SectionEditor(SectionView* view, SectionEditorCommands* commands, QMenu* popup, QObject* parent = nullptr);
    ~SectionEditor() override;

    QWidget* leftgrip() const { return left_; }
    QWidget* rightgrip() const { return right_; }
    QWidget* topgrip() const { return top_; }
    QWidget* bottomgrip() const { return bottom_; }
    QLabel* wdimensions() const { return wdimensions_; }
    /// The hidden labels of the panning position.
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }

    /// Whether the main menu's imperial item carries its check mark (the wall steps' multiplier).
    void setImperialItemCheck(std::function<bool()> check) { imperialChecked_ = std::move(check); }

    /// Hides the four grips and the dimension text (every redraw does); the top grip gets the
    /// vertical sizing cursor again.
    void HideGrips();

    void SelectWallLayer(int i);
    void SelectBackfillObject(const Segment& segment, int n);
    void SelectFoundationObject(int n);
    void SelectWaterObject(int i);

    // Handlers of the section picture, in image pixels.
    void Image1MouseDown(Qt::MouseButton button, int X, int Y);
    void Image1MouseUp(Qt::MouseButton button, int X, int Y);
    void Image1Click();
    void Image1DblClick();
    /// The mouse moved over the picture; global: the screen cursor position.
    void Image1MouseMove(Qt::KeyboardModifiers modifiers, int X, int Y, QPoint global);
    /// The main window's key preview: Insert, Ctrl+Insert and Delete on the selection.
    void FormKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void PopupMenu1Popup();
    void Insertlayer1Click();
    void Editlayers1Click();

    // Handlers of the grips; global: the screen cursor position.
    void topgripMouseDown(QPoint global);
    void topgripMouseUp();
    void topgripMouseMove(QWidget* grip, QPoint global);
    void bottomgripMouseMove(QPoint global);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool printEnabled() const;
    /// The commands while they exist, else null.
    SectionEditorCommands* commands() const;
    bool imperialChecked() const { return imperialChecked_ && imperialChecked_(); }
    void applyGrips(const GripLayout& layout);
    void showText(const std::string& text);
    void fillQuad(int i);
    void openWallSetup(int row);
    void deleteWater(bool level);
    void setScreenCursor(bool hand);
    /// Redraw, select the dragged objects again, mark the project changed, discard results.
    void redraw();
    void changed();
    void reselectBackfill();
    void wallGripMove(QWidget* grip, QPoint c);
    void backfillGripMove(QPoint c);
    void foundationGripMove(QPoint c);
    void waterGripMove(QWidget* grip, QPoint c);
    PixelPoint gripCorner(const QWidget* grip) const;

    QPointer<SectionView> view_;
    SectionEditorCommands* commands_ = nullptr;
    QPointer<QObject> commandsObject_;
    bool commandsWatched_ = false;
    QPointer<QMenu> popup_;
    QWidget* left_ = nullptr;
    QWidget* right_ = nullptr;
    QWidget* top_ = nullptr;
    QWidget* bottom_ = nullptr;
    QWidget* activeGrip_ = nullptr;
    QLabel* wdimensions_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    std::function<bool()> imperialChecked_;
    bool clickPending_ = false;
    bool screenCursorSet_ = false;
};

}  // namespace quarn
