// The product selection window: the user picks the aggressiveness of the environment, the
// order of the list and one gabion product of the used region; OK writes the product into the
// project model. The window is created once at start (it loads the product database then) and
// kept for the whole run; every showing rebuilds the lists from the database.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "products/product_database.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace quarn {

class Tfrm_gabion_ZMT : public QDialog {
    Q_OBJECT
public:
    /// Creates the window and runs FormCreate: the product database is decoded in memory from
    /// programFolder's "Sysdata.txt" and loaded, else "QUARNDEX.ovl" of programFolder is
    /// loaded; an empty folder means ProgramFolder().
    /// `strongFaceCombo` is the wall setup's strong-face list, refilled with every build of the
    /// lists (item = display name, item data = product ID); it may be given later.
    explicit Tfrm_gabion_ZMT(QWidget* parent = nullptr, QComboBox* strongFaceCombo = nullptr,
                             const QString& programFolder = {});
    ~Tfrm_gabion_ZMT() override;

    /// The wall setup's strong-face list; the lists are rebuilt at once to fill it.
    void setStrongFaceCombo(QComboBox* combo);
    /// Where OK and the default product show the chosen product's name (the main window's
    /// read-only product field).
    void setProductNameDisplay(std::function<void(const QString&)> display);

    /// Shows the window modally through the dialog runner; returns the modal result.
    int showModal();

    // The handlers, public so that the main window and tests can drive them as the user would.
    void FormShow();
    void FormClose();
    void RzBmpButton1Click();             // OK
    void RzRadioGroup1Click();            // aggressiveness chosen
    void RzRadioGroup3Click();            // product chosen
    void RzRadioGroup5Click();            // order chosen
    void cb_RegionChange();
    void cb_productChange();
    void ScrollBar1Change();
    void LoadRegions();
    void BuildRegionProductLists();
    void ApplyAmbientVisibility();
    void ReadSelectedProduct();
    /// True while the key (a Qt::Key) is held down, as this window's key events tell (Qt cannot
    /// ask the keyboard); a message box or a new showing forgets the keys.
    bool IsKeyDown(int key) const;

    // State read by other windows.
    bool databaseLoaded() const { return databaseLoaded_; }
    int aggressiveness() const;                 // index of RzRadioGroup1
    void setAggressiveness(int index);          // sets the group without running its click
    /// The chosen aggressiveness in the language in force (the item's text follows the
    /// language only once the window has shown again).
    QString aggressivenessText() const;
    int productIndex() const { return productIndex_; }
    void setProductIndex(int index);            // chooses an item without running its click
    QString productText() const;                // the chosen product item ("" when none)
    QStringList productItems() const { return productItems_; }
    /// The product list cb_product: display names and product IDs, in list order.
    std::vector<ProductListEntry> productList() const;
    std::vector<bool> productVisibility() const;
    int visibleProductCount() const { return visibleProductCount_; }
    int productGroupHeight() const;
    QString regionText() const;                 // the region combo's text
    /// The region as a reader of the report names it: the shipped database's generic area
    /// names in the language in force; any other name (a supplier's own) as the database has it.
    QString regionCaption() const;
    int orderIndex() const;                     // index of RzRadioGroup5
    void setOrderIndex(int index);              // sets the group without running its click
    /// The hidden coating group preset by the main window's "Product Setup " button: a position
    /// past its five items selects the last.
    void setCoatingPosition(int position);
    const QString& selectedProductId() const { return selectedProductId_; }
    bool productConfirmed() const { return productConfirmed_; }

    QScrollBar* scrollBar() const { return scrollBar_; }
    QWidget* productGroup() const { return productGroup_; }
    QRadioButton* productButton(int index) const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const QString& programFolder);
    void buildComponents();
    void setProductItems(const QStringList& items);
    void layoutProductItems();
    void setProductGroupHeight(int height);
    void applyOptionTexts();
    void adviseCoating();
    void showOnce(const QString& text);
    int firstVisibleIndex() const;
    QString regionValue() const;
    bool trackKey(QEvent* event);

    // One user action may run the same click several times (order click, region change and
    // aggressiveness click each choose the product again); each message is shown once.
    class ActionScope;
    int actionDepth_ = 0;
    std::set<QString> shownThisAction_;

    bool databaseLoaded_ = false;
    QString selectedProductId_;
    bool selectedRead_ = false;  // the chosen item's values were read and assigned
    int visibleProductCount_ = 0;
    int savedAggressiveness_ = 0;
    bool productConfirmed_ = false;
    int productIndex_ = -1;
    QStringList productItems_;
    std::vector<bool> productVisible_;
    std::set<int> keysDown_;
    // Values the product click writes, taken at each showing and put back when it ends
    // without OK.
    std::string savedCoating_;
    double savedPu05_ = 0.0;
    double savedPu10_ = 0.0;

    std::function<void(const QString&)> productNameDisplay_;
    QPointer<QComboBox> strongFaceCombo_;

    QButtonGroup* aggressivenessButtons_ = nullptr;  // items of RzRadioGroup1
    QButtonGroup* orderButtons_ = nullptr;           // items of RzRadioGroup5
    QGroupBox* coatingGroup_ = nullptr;         // RzRadioGroup4, hidden
    QButtonGroup* coatingButtons_ = nullptr;
    QFrame* productPanel_ = nullptr;            // RzPanel1
    QWidget* productGroup_ = nullptr;           // RzRadioGroup3
    QButtonGroup* productButtons_ = nullptr;
    std::vector<QRadioButton*> productRadios_;
    QScrollBar* scrollBar_ = nullptr;           // ScrollBar1
    QComboBox* productCombo_ = nullptr;         // cb_product
    QComboBox* regionCombo_ = nullptr;          // cb_Region
    QLabel* zmtPanel_ = nullptr;                // RzPanel3
    QLabel* meshPanel_ = nullptr;               // RzPanel13
    QLabel* description_ = nullptr;             // RzLabel7
    QLabel* countLabel_ = nullptr;              // RzLabel8
    QPushButton* okButton_ = nullptr;           // RzBmpButton1
};

/// The window of the run (frm_gabion_ZMT), null until CreateProductWindow.
extern Tfrm_gabion_ZMT* frm_gabion_ZMT;

/// Creates the window of the run (once; later calls return it). The program block calls this in
/// the windows' creation order, after the main window and the wall setup dialog.
Tfrm_gabion_ZMT* CreateProductWindow(QWidget* mainWindow, QComboBox* strongFaceCombo);

/// Shows the window of the run modally (does nothing before it exists). The main window's
/// product-window hook.
void ShowProductWindow();

}  // namespace quarn
