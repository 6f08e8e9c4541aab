/*
 * Two modal dialogs that move data between widgets and global model records. In both, a
 * non-spontaneous show event runs FormShow. The first dialog then loads OverallSearchData into its
 * fields and remembers the texts it wrote; its OK step checks the fields, writes back what was
 * edited and accepts. The second is filled through FillLayers, not when it is shown, and turns its
 * row selection into ChosenStressLayers there and again in accept. Cancel goes straight to reject
 * and stores nothing.
 */
#include "ui/dialogs/search_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "model/analysis_drivers.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/section_geometry.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/translate_form.h"
#include "ui/dialogs/dialog_parts.h"

namespace quarn {

namespace {

// Counts an unset value as 0, so that the EmptyValue marker never enters the sum for the default
// left offset.
double OrZero(double v) { return IsSet(v) ? v : 0.0; }

}  // namespace

// ---- Toverstdata ------------------------------------------------------------------------------

Toverstdata::Toverstdata(QWidget* parent) : EntryDialog(parent) {
    setObjectName(QStringLiteral("overstdata"));
    setWindowTitle(QStringLiteral("Overall Stability"));
    SetComponentTag(this, kCaptionTag);
    // CustomizeWindowHint drops the default title bar buttons and WindowTitleHint brings back the
    // title alone, so the window is left through OK, Cancel or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* title = TaggedLabel(this, "RzLabel4", "Overall Stability", 14100);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    title->setFont(big);
    auto* subtitle = TaggedLabel(this, "RzLabel5", "Initial arc data", 14105);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);
    // Adds one row of label and edit to the grid. The buddy link makes the label's accelerator
    // work and is also where FieldName finds the name for a message; labelOut stays null for rows
    // whose label is not needed later.
    const auto field = [&](int row, const char* labelName, const char* text, int tag,
                           const char* editName, QLabel** labelOut) {
        auto* label = TaggedLabel(group, labelName, text, tag);
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(editName));
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (labelOut != nullptr) *labelOut = label;
        return edit;
    };
    leftoffedit_ = field(0, "Label1", "&Left offset (m): ", 14106, "leftoffedit", nullptr);
    dephoffedit_ = field(1, "Label2", "&Depth offset (m): ", 14111, "dephoffedit", nullptr);
    rightoffedit_ = field(2, "Label3", "&Right offset (m): ", 14116, "rightoffedit", nullptr);
    autosearchcheck_ = new QCheckBox(QStringLiteral("&Autosearch"), group);
    autosearchcheck_->setObjectName(QStringLiteral("autosearchcheck"));
    SetComponentTag(autosearchcheck_, 14120);
    grid->addWidget(autosearchcheck_, 3, 0, 1, 2);
    maxdephedit_ = field(4, "Label4", "&Max. arc depth (m): ", 14121, "maxdephedit", &Label4_);

    Button2_ = TaggedButton(this, "Button2", "OK", 11030);
    Button2_->setDefault(true);
    Button1_ = TaggedButton(this, "Button1", "Cancel", 11035);
    auto* help = TaggedButton(this, "Button3", "Help", 0);
    help->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button2_);
    buttons->addWidget(Button1_);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // The registration order is the order in which OK looks for the first bad text. No range is
    // set for these fields, so they are checked as numbers only.
    for (QLineEdit* e : {leftoffedit_, dephoffedit_, rightoffedit_, maxdephedit_})
        AddNumericField(e);
    SetCancelButton(Button1_);
    connect(Button2_, &QPushButton::clicked, this, &Toverstdata::Button2Click);
    connect(Button1_, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is emitted for the person's clicks and not for setChecked, so FormShow has to call
    // the handler itself.
    connect(autosearchcheck_, &QCheckBox::clicked, this, &Toverstdata::autosearchcheckClick);
    ApplyDpiRule(this);  // AfterConstruction
}

void Toverstdata::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; running FormShow then would overwrite what has been typed.
    if (!event->spontaneous()) FormShow();
    EntryDialog::showEvent(event);
}

void Toverstdata::FormShow() {
    const OverallSearchRecord& s = OverallSearchData;
    // Keeps the index into LayerQuads between 0 and MaxGabionLayers. With 0 layers both corners
    // below come from the base block.
    const int top = std::clamp(WallData.GabionLayerCount, 0, MaxGabionLayers);
    // H: the top layer's back top corner over the heel (corner 2 of the base block).
    const double H = LayerQuads[static_cast<size_t>(top)][2].y - LayerQuads[0][1].y;
    // With no stored offset, a base width of 3 and a y2 of 0.5 give 0.5 * 3 + 0.5 = 2, shown as
    // "2.00"; an unset base width leaves y2 alone.
    leftoffedit_->setText(FieldText(IsSet(s.leftOffset)
                                   ? s.leftOffset
                                   : 0.5 * OrZero(WallData.baseWidth) + FoundationSurface.y2));
    dephoffedit_->setText(FieldText(IsSet(s.depthOffset) ? s.depthOffset : 0.0));
    rightoffedit_->setText(FieldText(IsSet(s.rightOffset) ? s.rightOffset : 1.5 * H));
    autosearchcheck_->setChecked(s.autosearch);
    autosearchcheckClick();
    maxdephedit_->setText(FieldText(s.maxDepth));
    // Read back after all four fields are filled, in the order Button2Click indexes them. A field
    // filled later than this would look edited at OK.
    shownTexts_ = {leftoffedit_->text(), dephoffedit_->text(), rightoffedit_->text(),
                   maxdephedit_->text()};
    TranslateForm(this);
    leftoffedit_->setFocus();
}

void Toverstdata::Button2Click() {
    if (!CheckNumericFields()) return;
    OverallSearchRecord& s = OverallSearchData;
    // The fields show two decimals: storing an untouched field's text would move the search's
    // start (and so its result) to the rounded value, or turn a default into a fixed number.
    const auto store = [](const QLineEdit* edit, const QString& shown, double& value) {
        // A stored 12.3456 is shown as "12.35": left alone it stays 12.3456, changed to "12.4" it
        // becomes 12.4. The comparison is by text, so typing the shown text again also counts as
        // untouched.
        if (edit->text() != shown) value = StrToReal(edit->text().toStdString());
    };
    store(leftoffedit_, shownTexts_[0], s.leftOffset);
    store(dephoffedit_, shownTexts_[1], s.depthOffset);
    store(rightoffedit_, shownTexts_[2], s.rightOffset);
    const QString maxText = maxdephedit_->text();
    // Tested before the comparison with the shown text, so a "0.00" that was already on show
    // clears the limit as well.
    if (maxText == QStringLiteral("0.00")) s.maxDepth = EmptyValue;
    else if (maxText != shownTexts_[3]) s.maxDepth = StrToReal(maxText.toStdString());
    // The maximum depth above is stored whatever the state of this box; the box only decides
    // whether the field can be edited.
    s.autosearch = autosearchcheck_->isChecked();
    accept();
}

// Disabling leaves the text in the field, so ticking the box again brings the same depth back.
void Toverstdata::autosearchcheckClick() {
    Label4_->setEnabled(autosearchcheck_->isChecked());
    maxdephedit_->setEnabled(Label4_->isEnabled());
}

// ---- Tsectionq --------------------------------------------------------------------------------

Tsectionq::Tsectionq(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sectionq"));
    setWindowTitle(QStringLiteral("Section"));
    SetComponentTag(this, kCaptionTag);
    setModal(true);

    ListBox1_ = new QListWidget(this);
    ListBox1_->setObjectName(QStringLiteral("ListBox1"));
    // Several rows can be selected together, which "All" and storeSelection rely on.
    ListBox1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Button3_ = TaggedButton(this, "Button3", "All", 14005);
    Button2_ = TaggedButton(this, "Button2", "OK", 11030);
    Button2_->setDefault(true);
    Button1_ = TaggedButton(this, "Button1", "Cancel", 11035);
    auto* help = TaggedButton(this, "Button4", "Help", 10055);
    help->hide();

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button3_);
    buttons->addWidget(Button2_);
    buttons->addWidget(Button1_);
    buttons->addWidget(help);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ListBox1_, 1);
    layout->addLayout(buttons);
    resize(260, 220);

    connect(Button3_, &QPushButton::clicked, this, &Tsectionq::Button3Click);
    // accept is virtual, so this connection reaches the override below, which stores the selection
    // before closing.
    connect(Button2_, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1_, &QPushButton::clicked, this, &QDialog::reject);
}

// Row 0 shows "1", so a count of 3 with selectAll gives ChosenStressLayers 1, 2, 3. A count of 0
// empties both the list and the stored selection.
void Tsectionq::FillLayers(int count, bool selectAll) {
    ListBox1_->clear();
    for (int n = 1; n <= count; ++n) ListBox1_->addItem(QString::number(n));
    if (selectAll) ListBox1_->selectAll();
    storeSelection();
}

void Tsectionq::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

// Leaves the list and its selection alone, so FillLayers must have run for the current number of
// layers before the dialog is shown.
void Tsectionq::FormShow() {
    TranslateForm(this);
    Button3_->setFocus();
}

void Tsectionq::Button3Click() { ListBox1_->selectAll(); }

// The selection is stored before the base call, because that call closes the dialog and the code
// waiting for it may read ChosenStressLayers at once.
void Tsectionq::accept() {
    storeSelection();
    QDialog::accept();
}

// Rebuilds the stored selection from nothing. Walking the rows gives the layers in ascending
// order, however they were clicked: rows 0 and 2 selected give 1 and 3. This holds only while row
// r shows layer r + 1.
void Tsectionq::storeSelection() {
    ChosenStressLayers.clear();
    for (int row = 0; row < ListBox1_->count(); ++row)
        if (ListBox1_->item(row)->isSelected()) ChosenStressLayers.push_back(row + 1);
}

}  // namespace quarn
