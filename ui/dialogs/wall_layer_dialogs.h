// The small windows of the wall: the layer dimension dialog of the wall layer commands
// (TFormwdim), the height chooser of the wall setup grid (Tfrm_layer_altura_fixa) and the
// picture information box (InformationBox; the wall's one is Tfrm_wallsetup_inf).
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <optional>

#include "ui/dialogs/numeric_fields.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace quarn {

/// "Add / Insert / Modify wall layer": width, height (hidden; set through the combo "1.00" /
/// "0.50") and offset of one gabion layer. The caller sets the caption and the three texts.
class TFormwdim : public EntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 40;

    explicit TFormwdim(QWidget* parent = nullptr);

    /// Placed 10 pixels right of the mouse cursor at its height, translated, focus on the
    /// width; the combo shows "1.00" when the height text is exactly "1.00", else "0.50".
    void FormShow();
    /// OK: the numeric-field check, then all three texts must be non-empty (else the focus
    /// goes to the width and the dialog stays open).
    void Button1Click();
    /// A chosen combo item writes its text into the height field.
    void RzComboBox1Change();

    QLineEdit* EditWidth() const { return EditWidth_; }
    QLineEdit* EditHeight() const { return EditHeight_; }
    QLineEdit* Editoffset() const { return Editoffset_; }
    QComboBox* RzComboBox1() const { return RzComboBox1_; }
    QPushButton* Button1() const { return Button1_; }
    QPushButton* Button2() const { return Button2_; }
    int helpContext() const { return kHelpContext; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* EditWidth_ = nullptr;
    QLineEdit* EditHeight_ = nullptr;
    QLineEdit* Editoffset_ = nullptr;
    QComboBox* RzComboBox1_ = nullptr;
    QPushButton* Button1_ = nullptr;
    QPushButton* Button2_ = nullptr;
};

/// The height chooser: two buttons that write the gabion height into column 2 of one row of
/// the wall setup grid and close.
class Tfrm_layer_altura_fixa : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 98;

    explicit Tfrm_layer_altura_fixa(QWidget* parent = nullptr);

    /// The grid row the chooser acts on and the texts it was given.
    void setTarget(QTableWidget* grid, int row, const QString& width, const QString& offset);
    int rowNumber() const { return row_; }
    /// The hidden radio group's item (0: 1.00 m, 1: 0.50 m), read by the hidden Ok.
    void setRadioItem(int item);
    /// Where the chooser's next showing puts its top left corner (moved in as far as keeps it
    /// wholly on the screen).
    void setOpeningPoint(QPoint frameTopLeft);

    /// Caption and button texts for the language and unit system; focus on the first button.
    void FormShow();
    void RzButton2Click();  ///< "1.00 m" / "3.0 ft"
    void RzButton3Click();  ///< "0.50 m" / "1.5 ft"
    void RzButton1Click();  ///< the hidden "Ok": the radio group's height

    QPushButton* RzButton2() const { return RzButton2_; }
    QPushButton* RzButton3() const { return RzButton3_; }
    QPushButton* RzButton1() const { return RzButton1_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void writeHeight(const QString& text);

    QPointer<QTableWidget> grid_;
    std::optional<QPoint> openingPoint_;
    int row_ = 0;
    QString width_;
    QString offset_;
    QRadioButton* item0_ = nullptr;
    QRadioButton* item1_ = nullptr;
    QPushButton* RzButton2_ = nullptr;
    QPushButton* RzButton3_ = nullptr;
    QPushButton* RzButton1_ = nullptr;
};

/// A picture information box: a title label (RzLabel129), a picture (Image1), a text label
/// and "&Ok". The wall setup's box is one with the wall picture and its fixed text; the other
/// input dialogs reuse the class with their own pictures and texts.
class InformationBox : public QDialog {
    Q_OBJECT
public:
    /// titleTag and textTag are the message numbers of the title and the fixed text (0: none).
    InformationBox(const QString& title, int titleTag, const QString& text, int textTag,
                   QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    void setText(const QString& text);
    /// What the title label copies when the box shows: a label's text, or a window's caption
    /// (nullptr: keep).
    void setTitleSource(QWidget* source) { titleSource_ = source; }

    /// Copies the title source's text into the title label; translates.
    void FormShow();

    QLabel* RzLabel129() const { return RzLabel129_; }
    QLabel* Image1() const { return Image1_; }
    QLabel* textLabel() const { return text_; }
    QPushButton* RzBitBtn7() const { return RzBitBtn7_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QWidget> titleSource_;
    QLabel* RzLabel129_ = nullptr;
    QLabel* Image1_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* RzBitBtn7_ = nullptr;
};

/// The wall information box: the wall's picture and its explanation.
class Tfrm_wallsetup_inf : public InformationBox {
    Q_OBJECT
public:
    explicit Tfrm_wallsetup_inf(QWidget* parent = nullptr);
};

/// The wall information picture, drawn in code: a stepped gabion wall with its dimensions.
QPixmap DrawWallInformationPicture();

}  // namespace quarn
