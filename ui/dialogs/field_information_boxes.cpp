/*
 * Builds small modal windows that explain one input field with a picture and the field's caption.
 * The shared constructor reworks the labels of InformationBox and stores each picture in a hidden
 * QLabel, while the derived constructors supply only names, an optional note and the numbered
 * pictures. ShowField then finds a picture by its number, copies it into the main picture, writes
 * the cleaned caption and runs the box. The numbers listed here must therefore match the ones the
 * dialogs pass to ShowField.
 */
#include "ui/dialogs/field_information_boxes.h"

#include <QBoxLayout>
#include <QLabel>

#include "ui/common/dialog_runner.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/translated_windows.h"

namespace quarn {

QString PlainCaption(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A mark counts only when a character follows it, so a lone "&" at the end is kept:
        // "&Slope" gives "Slope", "A&&B" gives "A&B" and "A&" stays "A&".
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;  // the marked letter (or the second "&" of "&&") follows
        }
        out += caption[i];
    }
    return out;
}

FieldInformationBox::FieldInformationBox(const Layout& layout,
                                         std::initializer_list<std::pair<int, FieldPicture>> pictures,
                                         QWidget* parent)
    : InformationBox(QString(), 0, QString::fromUtf8(layout.note), layout.noteTag, parent) {
    setObjectName(QString::fromLatin1(layout.objectName));
    setWindowTitle(QStringLiteral("Information"));
    RzLabel129()->setObjectName(QString::fromLatin1(layout.titleName));
    // The base class's heading line becomes the line that names the field.
    fieldText_ = findChild<QLabel*>(QStringLiteral("RzLabel1"), Qt::FindDirectChildrenOnly);
    fieldText_->setObjectName(QString::fromLatin1(layout.textName));
    fieldText_->clear();
    fieldText_->setWordWrap(true);
    if (layout.note[0] == '\0') textLabel()->hide();
    // These labels are only storage: ShowField copies their pixmap and leaves them hidden. The box
    // is their parent and deletes them.
    for (const auto& [number, picture] : pictures) {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image%1").arg(number));
        image->setPixmap(DrawFieldPicture(picture));
        image->hide();
    }
    // Reserves the room of the main picture before a field is shown. The list must hold at least
    // one entry, because begin() is dereferenced; the pictures share one size, so the first can
    // stand for the rest.
    Image1()->setMinimumSize(Image(pictures.begin()->first)->pixmap().size());
    ApplyDpiRule(this);
}

// The name searched for is the one the constructor built, such as "Image3" for 3.
QLabel* FieldInformationBox::Image(int n) const {
    return findChild<QLabel*>(QStringLiteral("Image%1").arg(n), Qt::FindDirectChildrenOnly);
}

// An unknown number leaves the picture of the previous call in place, and a null label empties the
// text. The caption is read anew at each call, so a label translated in the meantime shows its
// current text.
void FieldInformationBox::ShowField(int pictureNumber, const QLabel* fieldLabel) {
    if (const QLabel* image = Image(pictureNumber)) setPicture(image->pixmap());
    fieldText_->setText(fieldLabel != nullptr ? PlainCaption(fieldLabel->text()) : QString());
    RunModalDialog(*this);
}

Tfrm_bksetup_inf::Tfrm_bksetup_inf(QWidget* parent)
    : FieldInformationBox({"frm_bksetup_inf", "RzLabel129", "RzLabel1", "", 0},
                          {{2, FieldPicture::BackfillSlope1},
                           {3, FieldPicture::BackfillSlope2},
                           {4, FieldPicture::BackfillLength1}},
                          parent) {}

Tfrm_bk2setup_inf::Tfrm_bk2setup_inf(QWidget* parent)
    : FieldInformationBox({"frm_bk2setup_inf", "RzLabel129", "RzLabel1", "", 0},
                          {{2, FieldPicture::SoilLayerSlope},
                           {3, FieldPicture::SoilLayerHeight},
                           {4, FieldPicture::FoundationDepth}},
                          parent) {}

Tfrm_phsetup_inf::Tfrm_phsetup_inf(QWidget* parent)
    : FieldInformationBox(
          {"frm_phsetup_inf", "RzLabel4", "RzLabel5",
           "For infinite lengths, the input fields of D1 and/or D2 can be leave empty", 152600},
          {{2, FieldPicture::WaterSlope1},
           {3, FieldPicture::WaterSlope2},
           {4, FieldPicture::WaterLength1},
           {5, FieldPicture::WaterHeight},
           {6, FieldPicture::WaterLength2}},
          parent) {
    // Only the two boxes with a tagged note register themselves; the others pass tag 0 and an
    // empty note.
    RegisterTranslatedWindow(QStringLiteral("frm_phsetup_inf"), this);
}

// The numbers do not follow the order of the fields: the foundation dialog asks for 4 for the
// height, 3 for the length, 2 for the slope and 5 for the water table.
Tfrm_fndsetup_inf::Tfrm_fndsetup_inf(QWidget* parent)
    : FieldInformationBox({"frm_fndsetup_inf", "RzLabel129", "RzLabel5", "", 0},
                          {{2, FieldPicture::GroundSlope},
                           {3, FieldPicture::GroundLength},
                           {4, FieldPicture::GroundHeight},
                           {5, FieldPicture::FrontWaterHeight}},
                          parent) {}

Tfrm_bkloads_inf::Tfrm_bkloads_inf(QWidget* parent)
    : FieldInformationBox({"frm_bkloads_inf", "RzLabel129", "RzLabel5", "", 0},
                          {{2, FieldPicture::BackfillLoad1},
                           {3, FieldPicture::BackfillLoad2},
                           {4, FieldPicture::BackfillLineLoads}},
                          parent) {}

Tfrm_wloads_inf::Tfrm_wloads_inf(QWidget* parent)
    : FieldInformationBox({"frm_wloads_inf", "RzLabel129", "RzLabel5", "", 0},
                          {{2, FieldPicture::WallLineLoad}, {3, FieldPicture::WallUniformLoad}},
                          parent) {}

Tfrm_seismic_inf::Tfrm_seismic_inf(QWidget* parent)
    : FieldInformationBox({"frm_seismic_inf", "RzLabel129", "RzLabel5",
                           "The seismic action is given by the horizontal and vertical acceleration "
                           "coefficients, as fractions of the acceleration of gravity.",
                           151500},
                          {{2, FieldPicture::SeismicHorizontal}, {3, FieldPicture::SeismicVertical}},
                          parent) {
    RegisterTranslatedWindow(QStringLiteral("frm_seismic_inf"), this);
}

}  // namespace quarn
