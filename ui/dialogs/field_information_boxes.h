// The picture information boxes of the backfill, water, foundation, loads and seismic dialogs.
// Each box holds hidden pictures (Image2, Image3, ...); an information button beside a field
// copies one of them into the box's main picture, writes the caption of the field's label into
// the box's text label and shows the box modally; the box's title label copies the dialog's
// title label when it shows.
#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

#include "ui/dialogs/field_pictures.h"
#include "ui/dialogs/wall_layer_dialogs.h"

class QLabel;

namespace quarn {

/// A label's caption as it reads on screen: mnemonic "&" marks removed, "&&" kept as "&".
QString PlainCaption(const QString& caption);

class FieldInformationBox : public InformationBox {
    Q_OBJECT
public:
    struct Layout {
        const char* objectName;  // e.g. "frm_bksetup_inf"
        const char* titleName;   // the title label's object name
        const char* textName;    // the text label's object name
        const char* note;        // a fixed note under the picture ("" for none)
        int noteTag;             // its message number (0: never translated)
    };
    FieldInformationBox(const Layout& layout,
                        std::initializer_list<std::pair<int, FieldPicture>> pictures,
                        QWidget* parent);

    /// Hidden picture n (2 and up), nullptr when the box has none of that number.
    QLabel* Image(int n) const;
    /// The label that receives the field's caption.
    QLabel* fieldTextLabel() const { return fieldText_; }
    /// The fixed note (hidden when the box has none).
    QLabel* noteLabel() const { return textLabel(); }

    /// The information button's step: picture n into Image1, the caption of `fieldLabel` into
    /// the text label, then the box modally through the dialog runner.
    void ShowField(int pictureNumber, const QLabel* fieldLabel);

private:
    QLabel* fieldText_ = nullptr;
};

/// The backfill setup's box (never translated).
class Tfrm_bksetup_inf : public FieldInformationBox {
    Q_OBJECT
public:
    explicit Tfrm_bksetup_inf(QWidget* parent = nullptr);
};

/// The soil layer dialog's box (never translated).
class Tfrm_bk2setup_inf : public FieldInformationBox {
    Q_OBJECT
public:
    explicit Tfrm_bk2setup_inf(QWidget* parent = nullptr);
};

/// The phreatic surface's box, with the note on endless stretches; the language switch
/// translates it.
class Tfrm_phsetup_inf : public FieldInformationBox {
    Q_OBJECT
public:
    explicit Tfrm_phsetup_inf(QWidget* parent = nullptr);
};

/// The foundation setup's box (never translated).
class Tfrm_fndsetup_inf : public FieldInformationBox {
    Q_OBJECT
public:
    explicit Tfrm_fndsetup_inf(QWidget* parent = nullptr);
};

/// The loads on backfill's box (never translated).
class Tfrm_bkloads_inf : public FieldInformationBox {
    Q_OBJECT
public:
    explicit Tfrm_bkloads_inf(QWidget* parent = nullptr);
};

/// The loads on wall's box (never translated).
class Tfrm_wloads_inf : public FieldInformationBox {
    Q_OBJECT
public:
    explicit Tfrm_wloads_inf(QWidget* parent = nullptr);
};

/// The seismic action's box, with its note on the coefficients; the language switch
/// translates it.
class Tfrm_seismic_inf : public FieldInformationBox {
    Q_OBJECT
public:
    explicit Tfrm_seismic_inf(QWidget* parent = nullptr);
};

}  // namespace quarn
