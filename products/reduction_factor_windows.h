// The reduction factor window (Tfrm_Help_RF): the partial reduction factors of every coating
// that occurs among the products of the current product list, and the reduction factor of the
// filling material and mesh the serviceability computation uses; and its picture box
// (Tfrm_HELP_RFAux), whose picture follows the language.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>

#include <array>
#include <functional>
#include <vector>

#include "products/reduction_factors.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quarn {

class TForm1;

class Tfrm_HELP_RFAux : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 628;
    static constexpr int kHeight = 483;

    explicit Tfrm_HELP_RFAux(QWidget* parent = nullptr);

    /// The shown picture and the three stored ones (English and others, Portuguese, Spanish).
    QLabel* Image1() const { return Image1_; }
    QLabel* storedPicture(int n) const;  // n = 2, 3, 4
    QPushButton* RzBitBtn7() const { return RzBitBtn7_; }

    /// The picture of the filling-material and mesh reduction, its captions in one language:
    /// "en", "pt" or "es".
    static QPixmap DrawPicture(const char* language);

private:
    QLabel* Image1_ = nullptr;
    std::array<QLabel*, 3> stored_{};
    QPushButton* RzBitBtn7_ = nullptr;
};

class Tfrm_Help_RF : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 748;
    static constexpr int kHeight = 373;

    /// Where the product list comes from: display names and product IDs of the product
    /// selection window's list. The default reads the window of the run.
    using ProductListSource = std::function<std::vector<ProductListEntry>()>;

    explicit Tfrm_Help_RF(QWidget* parent = nullptr);

    void setProductListSource(ProductListSource source) { productList_ = std::move(source); }
    void setPictureBox(QDialog* box) { pictureBox_ = box; }

    /// Empties the 30 table labels and clears the marks.
    void FormCreate();
    /// Empties the table, copies the product list into the hidden combo, scans its coatings
    /// and fills one row per coating found.
    void FormShow();
    /// The scan over the hidden combo's products (shows "float vazio" when an entry could not
    /// be read).
    void ScanRegionCoatings();
    void FillReductionFactorRows();
    void btn_Help_RFAuxClick();
    void RzBitBtn7Click();

    /// Table label at row r (0..4), column c (0 the coating, 1..5 the factors).
    QLabel* cell(int r, int c) const { return cells_[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
    QLineEdit* ned_RF_Aux_2() const { return ned_RF_Aux_2_; }
    QPushButton* btn_Help_RFAux() const { return btn_Help_RFAux_; }
    QComboBox* RzComboBox1() const { return RzComboBox1_; }
    QPushButton* RzBitBtn7() const { return RzBitBtn7_; }
    int coatingsFound() const { return scan_.count; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<std::array<QLabel*, kReductionFactorColumns>, kCoatingCount> cells_{};
    CoatingScan scan_;
    ProductListSource productList_;
    QPointer<QDialog> pictureBox_;
    QLineEdit* ned_RF_Aux_2_ = nullptr;
    QPushButton* btn_Help_RFAux_ = nullptr;
    QComboBox* RzComboBox1_ = nullptr;
    QPushButton* RzBitBtn7_ = nullptr;
};

/// Creates the ambient setup window, the reduction factor window and its picture box (children
/// of the main window, kept for the run) and binds the main window's commands that open them:
/// the side panel's "Ambient Setup" buttons, the "Reduction Factor" item and the side panel's
/// reduction-factor help button.
void BindAmbientAndReductionFactorWindows(TForm1& form);

}  // namespace quarn
