// The wall setup dialog: batter, rock fill, porosity, the two geotextiles, the grid of the base
// block and the gabion layers with their strong-face marks, and the strong-face product. The
// wall set-up command fills it, shows it and applies WallSetupEdit, which OK writes.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <array>
#include <functional>

#include "ui/dialogs/numeric_fields.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDomDocument;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace quarn {

class Tfrm_layer_altura_fixa;
class Tfrm_wallsetup_inf;

/// The layers grid: Enter is the grid's own key (it never presses the dialog's OK).
class LayerGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit LayerGrid(QWidget* parent = nullptr);
    /// Ends an open cell edit, keeping the typed text.
    void commitOpenEditor();
    using QTableWidget::edit;

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// A click on a height cell opens the height chooser, never a text editor, also when the
    /// cell is already selected; typing still edits it.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
};

/// Paints the strong-face column: the marked or the unmarked picture, 25 pixels right of and 4
/// pixels below the cell's corner. Every painting keeps column 0 at width 0.
class StrongFaceMarkDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    StrongFaceMarkDelegate(const std::array<bool, 21>* marks, QTableWidget* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    /// The two pictures (drawn in code): 0 marked, 1 unmarked.
    static QPixmap markPicture(int image);

private:
    const std::array<bool, 21>* marks_;
    QTableWidget* grid_;
};

class TFormwsetup : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kCaptionTag = 10000;
    static constexpr int kHelpContext = 70;
    static constexpr int kMaxRows = 27;  // header, base block and 25 layers
    static constexpr int kGridWidth = 325;

    explicit TFormwsetup(QWidget* parent = nullptr);
    ~TFormwsetup() override;

    /// The product database the strong-face product is looked up in (owned elsewhere; may be
    /// nullptr: no product is found).
    void setProductDocument(const QDomDocument* document) { productDocument_ = document; }
    /// Enables the main window's Run button when OK has converted everything.
    void setEnableRunHook(std::function<void()> hook) { enableRun_ = std::move(hook); }

    void FormShow();
    /// OK: everything is converted first; only then are the marks, the strong-face product
    /// and WallSetupEdit written, Run enabled and the dialog closed.
    void Button1Click();
    /// Cancel: clears ZmtWallSetupPending and closes.
    void Button2Click();
    /// Esc and the close box cancel like Cancel.
    void reject() override;
    void Checkgeot1Click();
    void Checkgeot2Click();
    void StringGridlayersClick(int row, int column);
    void StringGridlayersEnterKey();
    void StringGridlayersEnter();
    /// Adds an empty layer row at the top of the grid (nothing at 27 rows).
    void Addlayer1Click();
    void cb_StrongfaceChange();
    void btn_infClick();
    /// Maps a chosen mesh to its strength in Editres; the mesh list is never filled.
    void ComboBox1Change();

    /// The strong-face product of cb_Strongface in the product database: its ZMT value (and
    /// twice it), PU10 and PU05 into StrongFaceSetup; no selection gives four zeros. An entry
    /// whose values are not numbers, or whose ZMT value is not above 0, is refused with a
    /// message naming the product and the value, and the next entry with the ID is tried; when
    /// none is usable the four values are zeros, as without a selection.
    void ReadStrongFaceProduct(const QDomDocument& document);
    /// The name of the strong-face product the serviceability rows are computed with, for the
    /// wall view's legend and the printed report. While a row has a strong face it is the
    /// project's own product: the item StrongFaceSetup's product index names (the list's
    /// current item may stand elsewhere: a rebuild of the product lists refills the list, a
    /// cancelled dialog leaves its choice). Otherwise it is the item chosen for the time being
    /// (the wall view's StrongFace option lends one), or "" when none is.
    QString strongFaceProductName() const;
    /// Puts the chosen strong-face product's mesh text into ed_strong_mesh.
    void ShowStrongFaceMesh(const QDomDocument& document);

    /// The grid: rows from 1 (row 0 is the header), RowCount = layer count + 2.
    void setRowCount(int rows);
    int rowCount() const;
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    /// A model value into a cell (FieldText of it), remembered: while the cell shows that text,
    /// OK takes the value itself, not the two decimals shown.
    void setCellValue(int row, int column, double value);
    /// The per-row marks kept by the dialog (rows 1..20).
    const std::array<bool, 21>& strongFaceMarks() const { return strongMarks_; }
    const std::array<bool, 21>& diaphragmMarks() const { return diaphragmMarks_; }
    void setDiaphragmMark(int row, bool mark);

    QLineEdit* Editbatter() const { return Editbatter_; }
    QLineEdit* Editwspweight() const { return Editwspweight_; }
    QLineEdit* Editporosity() const { return Editporosity_; }
    QLineEdit* Editres() const { return Editres_; }
    QCheckBox* Checkgeot1() const { return Checkgeot1_; }
    QCheckBox* Checkgeot2() const { return Checkgeot2_; }
    QLineEdit* Editfreduc1() const { return Editfreduc1_; }
    QLineEdit* Editfreduc2() const { return Editfreduc2_; }
    QLabel* Labelfreduc1() const { return Labelfreduc1_; }
    QLabel* Labelfreduc2() const { return Labelfreduc2_; }
    LayerGrid* StringGridlayers() const { return grid_; }
    QGroupBox* gridGroup() const { return gridGroup_; }
    QWidget* RzPanel3() const { return RzPanel3_; }
    QComboBox* cb_Strongface() const { return cb_Strongface_; }
    QLineEdit* ed_strong_mesh() const { return ed_strong_mesh_; }
    QComboBox* ComboBox1() const { return ComboBox1_; }
    QAction* Addlayer1() const { return Addlayer1_; }
    QAction* Insertlayer1() const { return Insertlayer1_; }
    QPushButton* Button1() const { return Button1_; }
    QPushButton* Button2() const { return Button2_; }
    QPushButton* btn_inf() const { return btn_inf_; }
    Tfrm_layer_altura_fixa* heightChooser() const { return heightChooser_; }
    Tfrm_wallsetup_inf* informationBox() const { return information_; }
    int helpContext() const { return kHelpContext; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The application-wide focus watch; cut in the destructor, before the grid goes.
    QMetaObject::Connection focusWatch_;
    /// The strong-face selection as FormShow sets it, from the panel's enabled state.
    void setStrongFaceSelection();
    void updateStrongFacePanel();
    void labelRows();
    /// Shows the height chooser for the row at the given screen position.
    void chooseHeight(int row, QPoint position);
    QPoint enterChooserPosition(int row, int column) const;
    void selectCell(int row, int column);
    bool convertCell(int row, int column, double& value);
    const QDomDocument* document() const;

    QLineEdit* Editbatter_ = nullptr;
    QLineEdit* Editwspweight_ = nullptr;
    QLineEdit* Editporosity_ = nullptr;
    QLineEdit* Editres_ = nullptr;
    QCheckBox* Checkgeot1_ = nullptr;
    QCheckBox* Checkgeot2_ = nullptr;
    QLineEdit* Editfreduc1_ = nullptr;
    QLineEdit* Editfreduc2_ = nullptr;
    QLabel* Labelfreduc1_ = nullptr;
    QLabel* Labelfreduc2_ = nullptr;
    QGroupBox* gridGroup_ = nullptr;
    LayerGrid* grid_ = nullptr;
    QWidget* RzPanel3_ = nullptr;
    QComboBox* cb_Strongface_ = nullptr;
    QLineEdit* ed_strong_mesh_ = nullptr;
    QGroupBox* RzGroupBox1_ = nullptr;
    QComboBox* ComboBox1_ = nullptr;
    QMenu* PopupMenu1_ = nullptr;
    QAction* Addlayer1_ = nullptr;
    QAction* Insertlayer1_ = nullptr;
    QPushButton* Button1_ = nullptr;
    QPushButton* Button2_ = nullptr;
    QPushButton* btn_inf_ = nullptr;
    QPushButton* RzBitBtn1_ = nullptr;
    Tfrm_layer_altura_fixa* heightChooser_ = nullptr;
    Tfrm_wallsetup_inf* information_ = nullptr;
    std::array<bool, 21> strongMarks_{};
    std::array<bool, 21> diaphragmMarks_{};
    int gridWidth_ = kGridWidth;
    const QDomDocument* productDocument_ = nullptr;
    std::function<void()> enableRun_;
};

}  // namespace quarn
