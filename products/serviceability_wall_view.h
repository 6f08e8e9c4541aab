// The wall view of the serviceability check window (frm_ZMT_Wall): the wall drawn to scale as
// a stack of rectangles, one per row (top row first), with heights, widths, strong-face and
// diaphragm marks and each row's serviceability result; a legend bar; the ULS column with the
// external-stability results of the last run and the SLS and ULS pressure grids; and the
// options "User Defined" and "StrongFace" with the wall setup from the view.
//
// The window makes a new view for every showing and every change of size. All the work is in
// FormShow, which the options run again on the same view; everything is rebuilt from the model
// each time. The arithmetic lives in products/serviceability_layout.h.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

#include "products/serviceability_layout.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace quarn {

class Tfrm_ZMT;

/// Row sizes in whole centimetres as the last layout read them from the wall setup grid; an
/// empty cell keeps the value before it (0 at program start).
extern LayerSizeTable LayerSizesCm;
/// Pixels per centimetre of the last layout (also scales the rows' colour scores).
extern double PictureScale;

class Tfrm_ZMT_Wall : public QWidget {
    Q_OBJECT
public:
    // Looks of the option panels (Windows colour values).
    static constexpr int kChosenColour = 6841856;    // RGB 0, 102, 104
    static constexpr int kOtherColour = 15921384;    // RGB 232, 240, 242
    static constexpr int kHoverColour = 12039513;    // RGB 89, 181, 183
    // An option that cannot be chosen: grey on grey, so that it does not invite a click.
    static constexpr int kDisabledColour = 14737632;      // RGB 224, 224, 224
    static constexpr int kDisabledTextColour = 9474192;   // RGB 144, 144, 144

    /// A view of `window` (which places it in its first page and shows it).
    explicit Tfrm_ZMT_Wall(Tfrm_ZMT* window);
    ~Tfrm_ZMT_Wall() override;

    /// Lays the view out from the model and computes the rows.
    void FormShow();
    void ResetWallPicture();
    void FillExternalResults();

    /// The options: User Defined, StrongFace, and the two never shown.
    void RzPanel7Click();
    void RzPanel8Click();
    void RzPanel9Click();
    void RzPanel10Click();
    /// The wall setup from the view: on OK all analyses run again and User Defined applies.
    void RzBmpButton1Click();
    void btn_infClick();
    void RzBitBtn1Click();

    /// The picture panel the report captures (RzPanel2).
    QWidget* RzPanel2() const { return RzPanel2_; }
    QWidget* RzPanel3() const { return RzPanel3_; }
    /// The captions of the strong-face and diaphragm legend lines.
    QLabel* RzLabel35() const { return RzLabel35_; }
    QLabel* RzLabel36() const { return RzLabel36_; }
    /// The titles, buttons and option panels a picture of RzPanel2 leaves out: RzLabel18,
    /// RzLabel19, RzBmpButton1, the options 7 and 8, btn_inf.
    std::vector<QWidget*> partsHiddenWhilePictured() const;
    /// The rows of the last layout, top first, and its scales.
    const std::vector<RowLayout>& rowLayouts() const { return rows_; }
    const PictureScales& scales() const { return scales_; }
    /// The panels of the options, 7..10.
    QLabel* optionPanel(int number) const;
    QTableWidget* slsGrid() const { return rz_sgrid_results_; }
    QTableWidget* ulsGrid() const { return rz_sgrid_results2_; }

    /// A child by its name, typed (the names are the ones other windows use).
    template <class T>
    T* part(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowParts {
        QLabel* gab = nullptr;
        QWidget* shape = nullptr;
        QLabel* img = nullptr;
        QLabel* diaphragm = nullptr;
        QWidget* strong = nullptr;
        QWidget* line = nullptr;
        QLabel* sf = nullptr;
        QLabel* h = nullptr;
    };

    void buildComponents();
    void buildUlsColumn();
    void buildLegends();
    void buildOptions();
    void refillWallSetupGrid();
    void readLayerSizes();
    void applyRows();
    void applyServiceability();
    void fillPressureGrids();
    /// The option of one row of the table (0 User Defined .. 3 StrongFace + Diaphragm).
    void applyOption(int option);
    void setOptionLooks(int chosen);
    bool optionMatchesOverrides(int option) const;
    /// Chooses a strong-face product in the wall setup (-1: none) and reads its values.
    void chooseStrongFaceProduct(int item);

    QPointer<Tfrm_ZMT> window_;
    bool shownOnce_ = false;
    std::vector<RowLayout> rows_;
    PictureScales scales_;

    QScrollArea* scroll_ = nullptr;
    QWidget* RzPanel2_ = nullptr;
    QWidget* RzPanel3_ = nullptr;
    std::array<RowParts, 21> parts_{};
    QLabel* RzLabel18_ = nullptr;
    QLabel* RzLabel19_ = nullptr;
    QLabel* lb_title_2_ = nullptr;
    std::array<QLabel*, 4> legendMarks_{};
    QWidget* legendBar_ = nullptr;
    QLabel* Image1_ = nullptr;
    std::array<QLabel*, 5> heads_{};
    std::array<QLabel*, 5> ulsValues_{};
    QLabel* RzLabel16_ = nullptr;
    QLabel* RzLabel12_ = nullptr;
    QTableWidget* rz_sgrid_results_ = nullptr;
    QTableWidget* rz_sgrid_results2_ = nullptr;
    QLabel* Seismic_symbol_ = nullptr;
    QLabel* Seismic_H_ = nullptr;
    QLabel* Seismic_V_ = nullptr;
    QWidget* strong_exemple_ = nullptr;
    QLabel* strong_title_ = nullptr;
    QLabel* RzLabel35_ = nullptr;
    QWidget* Diaphragm_example_ = nullptr;
    QLabel* Diaphragm_Title_ = nullptr;
    QLabel* RzLabel36_ = nullptr;
    std::array<QLabel*, 4> options_{};
    QPushButton* RzBmpButton1_ = nullptr;
    QPushButton* btn_inf_ = nullptr;
    QPushButton* RzBitBtn1_ = nullptr;
    int chosenOption_ = 0;
};

}  // namespace quarn
