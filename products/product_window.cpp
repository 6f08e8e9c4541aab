/*
 * Runs the modal window in which the user picks a gabion product and confirms it into the
 * project's global data. Every change of region, ambient or order rebuilds the lists, hides the
 * entries that do not fit the ambient, picks the first visible one and reads its database values.
 * Reading a product writes its coating and PU values to the globals at once, so showing the window
 * takes copies and closing it without OK puts them back. The ZMT value and the product's ID and
 * name reach the project only through OK, or through the built-in default when the project has no
 * product. One list position serves the radio buttons, their texts, their visibility flags and the
 * hidden combo box alike, so these must be refilled together.
 */
#include "products/product_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <array>

#include "model/analysis_drivers.h"
#include "model/catalogue.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/stored_data.h"
#include "platform/host.h"
#include "products/aggressiveness_texts.h"
#include "ui/common/catalogue_library.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/message_dialogs.h"
#include "ui/common/standards_loader.h"
#include "ui/common/translate_form.h"
#include "ui/common/translated_windows.h"

namespace quarn {

// Set by CreateProductWindow once the constructor has finished, so it is still null while
// FormCreate runs; the destructor sets it back to null.
Tfrm_gabion_ZMT* frm_gabion_ZMT = nullptr;

namespace {

// The panel spans x 20 to 492 and the scroll bar starts 2 px further right, at 494.
constexpr int kPanelWidth = 472;
// Tall enough for every list that shows no scroll bar (up to nine entries): a 170 px panel
// cut the eighth entry and hid the ninth, with nothing to scroll them into view.
constexpr int kPanelHeight = (kScrollBarEntryCount - 1) * kProductItemPitch + kProductGroupMargin;
// The position in this array is the button id in the coating group, and setCoatingPosition relies
// on 4 being the last one.
constexpr const char* kCoatings[] = {"KOVRELA", "PVC", "TIRSEN 4R", "TIRSEN 95", "ZINC"};

// Parses into a local document first, so bytes that are no valid XML leave the database in use
// untouched and only fill the error text.
bool LoadProductBytes(const QByteArray& bytes, QString* error) {
    QDomDocument document;
    if (!ReadXmlDocument(bytes, document, error)) return false;
    ProductDatabase() = document;
    return true;
}

// Tag 0 means the label gets no component tag; the value panels and the count use this, as their
// texts come from the code. The parent owns the returned label.
QLabel* Label(QWidget* parent, const char* name, const QString& text, QRect geometry, int tag = 0) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    if (tag != 0) SetComponentTag(label, tag);
    return label;
}

// Radio items keep their light caption on the dark ground and a dark dot in a light circle,
// so the chosen item stands out.
QRadioButton* Radio(const QString& text, QWidget* parent) {
    auto* radio = new QRadioButton(text, parent);
    QPalette colours = radio->palette();
    colours.setColor(QPalette::WindowText, QColor(0xe6, 0xed, 0xf2));
    colours.setColor(QPalette::Text, QColor(0x1e, 0x2a, 0x33));
    colours.setColor(QPalette::Base, QColor(0xff, 0xff, 0xff));
    radio->setPalette(colours);
    return radio;
}

// A framed group of two exclusive options, the first chosen; the items are named after the
// group ("RzRadioGroup1Item0") and lie one below the other, or side by side in two columns.
QButtonGroup* OptionGroup(QDialog* window, const char* name, QRect geometry, std::array<const char*, 2> texts,
                          bool columns) {
    auto* frame = new QGroupBox(window);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(geometry);
    // The button ids are the option positions 0 and 1. aggressiveness() and orderIndex() return
    // them directly, and orderIndex() is cast to ProductOrder, so the texts must be passed in the
    // order of those values.
    auto* buttons = new QButtonGroup(window);
    for (int i = 0; i < 2; ++i) {
        QRadioButton* radio = Radio(QString::fromLatin1(texts[i]), frame);
        radio->setObjectName(QStringLiteral("%1Item%2").arg(QLatin1String(name)).arg(i));
        // In columns the options start at x 10 and 160; stacked they start at y 8 and 34.
        radio->setGeometry(columns ? QRect(10 + 150 * i, 5, 140, 22) : QRect(10, 8 + 26 * i, 200, 22));
        buttons->addButton(radio, i);
    }
    // Checking a button from code does not emit idClicked, so neither this nor the later setters
    // run a click handler; code that changes an option must call the handler itself.
    buttons->button(0)->setChecked(true);
    return buttons;
}

QLabel* ValuePanel(QWidget* parent, const char* name, QRect geometry) {
    QLabel* panel = Label(parent, name, QString(), geometry);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

}  // namespace

// Marks one user action for as long as it lives. Handlers call each other and each opens its own
// scope, so the depth counts the nesting, and only the end of the outermost scope forgets the
// notices already shown. Without it a change of region, which reads the same product several
// times, would repeat the same message each time.
class Tfrm_gabion_ZMT::ActionScope {
public:
    explicit ActionScope(Tfrm_gabion_ZMT& window) : window_(window) { ++window_.actionDepth_; }
    ~ActionScope() {
        if (--window_.actionDepth_ == 0) window_.shownThisAction_.clear();
    }

private:
    Tfrm_gabion_ZMT& window_;
};

Tfrm_gabion_ZMT::Tfrm_gabion_ZMT(QWidget* parent, QComboBox* strongFaceCombo,
                                 const QString& programFolder)
    : QDialog(parent), strongFaceCombo_(strongFaceCombo) {
    // The widgets must exist before FormCreate fills them, and the scaling rule comes last so that
    // it meets the finished layout.
    buildComponents();
    RegisterTranslatedWindow(QStringLiteral("frm_gabion_ZMT"), this);
    FormCreate(programFolder.isEmpty() ? ProgramFolder() : programFolder);
    ApplyDpiRule(this);
}

Tfrm_gabion_ZMT::~Tfrm_gabion_ZMT() {
    // The comparison keeps a second window, if one is ever made directly, from clearing the
    // pointer to the shared one.
    if (frm_gabion_ZMT == this) frm_gabion_ZMT = nullptr;
}

void Tfrm_gabion_ZMT::buildComponents() {
    setObjectName(QStringLiteral("frm_gabion_ZMT"));
    setWindowTitle(QStringLiteral("Product"));
    SetComponentTag(this, 111700);  // the caption follows the language, as the label does
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(778, 569);  // the screen scaling rule rescales the limits with the window
    setStyleSheet(QStringLiteral(
        "QDialog { background: #1e2a33; }"
        "QLabel, QGroupBox { color: #e6edf2; }"
        "QGroupBox { border: 1px solid #46586a; margin-top: 0px; }"
        "QLabel#TitleLabel { color: #f2b134; font-size: 18px; font-weight: bold; }"
        "QLabel#RzPanel3, QLabel#RzPanel13 { background: #10181e; color: #f2b134; font-weight: bold; }"
        "QFrame#RzPanel1 { background: #25333e; border: 1px solid #46586a; }"
        "QWidget#RzRadioGroup3 { background: #25333e; }"
        "QPushButton#RzBmpButton1 { background: #f2b134; color: #1e2a33; font-weight: bold; }"
        "QPushButton#RzBmpButton1:disabled { background: #5b6670; color: #9aa5ae; }"));

    Label(this, "TitleLabel", QStringLiteral("|  Mesh Setup"), QRect(20, 12, 500, 30), 111900);

    Label(this, "AmbientLabel", QStringLiteral("Ambient"), QRect(20, 56, 200, 20), 111600);
    aggressivenessButtons_ = OptionGroup(this, "RzRadioGroup1", QRect(20, 78, 220, 64),
                                         {"Low Aggressive", "High Aggressive"}, false);
    connect(aggressivenessButtons_, &QButtonGroup::idClicked, this, [this] { RzRadioGroup1Click(); });

    // The first text is that of language 0 and low aggressiveness, matching the option checked at
    // the start; RzRadioGroup1Click replaces it with the one for the current language. The pointer
    // is used directly, so the table must have an entry for language 0.
    description_ = Label(this, "RzLabel7",
                         QString::fromUtf8(AggressivenessTextsFor(0)->lowDescription),
                         QRect(256, 78, 500, 64));
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label(this, "OrderLabel", QStringLiteral("Order by:"), QRect(20, 160, 90, 24), 150200);
    orderButtons_ = OptionGroup(this, "RzRadioGroup5", QRect(112, 156, 300, 32), {"Revetment", "ZMT"}, true);
    connect(orderButtons_, &QButtonGroup::idClicked, this, [this] { RzRadioGroup5Click(); });

    Label(this, "ProductLabel", QStringLiteral("Product"), QRect(20, 202, 80, 20), 111700);
    countLabel_ = Label(this, "RzLabel8", QStringLiteral("(0)"), QRect(100, 202, 80, 20));
    Label(this, "ZmtHeading", QStringLiteral("ZMT"), QRect(530, 202, 130, 20));

    productPanel_ = new QFrame(this);
    productPanel_->setObjectName(QStringLiteral("RzPanel1"));
    productPanel_->setGeometry(20, 226, kPanelWidth, kPanelHeight);
    // The group is a child of the panel and may be taller than it: the panel clips it, and
    // scrolling moves the group up inside the panel.
    productGroup_ = new QWidget(productPanel_);
    productGroup_->setObjectName(QStringLiteral("RzRadioGroup3"));
    // The height starts at 0 because there are no items yet; setProductGroupHeight sets it after
    // each count of the visible ones.
    productGroup_->setGeometry(0, 0, kPanelWidth, 0);
    productButtons_ = new QButtonGroup(this);
    connect(productButtons_, &QButtonGroup::idClicked, this, [this](int id) {
        // The index has to be stored before the handler runs, since the handler reads
        // productIndex_ and not the button group. The handler does not rebuild the list, which
        // could delete the very button whose click is being handled.
        productIndex_ = id;
        RzRadioGroup3Click();
    });

    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("ScrollBar1"));
    scrollBar_->setGeometry(20 + kPanelWidth + 2, 226, 18, kPanelHeight);
    scrollBar_->setRange(0, kScrollRange);
    scrollBar_->setVisible(false);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });

    zmtPanel_ = ValuePanel(this, "RzPanel3", QRect(530, 226, 130, 30));
    Label(this, "MeshLabel", QStringLiteral("Mesh"), QRect(530, 270, 200, 20), 150100);
    meshPanel_ = ValuePanel(this, "RzPanel13", QRect(530, 294, 228, 30));

    // This box is never shown. It pairs each list position with its product ID, while the radio
    // buttons hold only the names.
    productCombo_ = new QComboBox(this);
    productCombo_->setObjectName(QStringLiteral("cb_product"));
    productCombo_->setVisible(false);
    regionCombo_ = new QComboBox(this);
    regionCombo_->setObjectName(QStringLiteral("cb_Region"));
    regionCombo_->setVisible(false);

    coatingGroup_ = new QGroupBox(this);
    coatingGroup_->setObjectName(QStringLiteral("RzRadioGroup4"));
    coatingGroup_->setVisible(false);
    coatingButtons_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i)
        coatingButtons_->addButton(new QRadioButton(QString::fromLatin1(kCoatings[i]), coatingGroup_), i);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("RzBmpButton1"));
    okButton_->setGeometry(650, 516, 108, 34);
    // Without auto-default, Enter pressed on another control does not trigger OK merely because
    // this is a push button of the dialog.
    okButton_->setAutoDefault(false);
    SetComponentTag(okButton_, 111800);
    connect(okButton_, &QPushButton::clicked, this, [this] { RzBmpButton1Click(); });
}

void Tfrm_gabion_ZMT::FormCreate(const QString& programFolder) {
    // The decoded database is offered first and the plain file in the program folder serves as the
    // fallback. The load reports a problem text for each of the two, which the messages below
    // combine.
    const DecodeResult decoded = DecodeProductDatabase(programFolder.toStdString());
    const DatabaseLoad load = LoadDecodedOrPlain(
        decoded, QDir(programFolder).filePath(QString::fromLatin1(kPlainProductFile)), LoadProductBytes);
    databaseLoaded_ = load.loaded;
    const std::string stored = load.storedProblem.toStdString();
    if (!databaseLoaded_) {
        // An empty document gives no regions, so no region is selected, the product list stays
        // empty and OK stays disabled.
        ProductDatabase() = QDomDocument();
        std::string why = std::string(kPlainProductFile) + ": " + load.plainProblem.toStdString();
        if (!stored.empty()) why = std::string(kProductDataFile) + ": " + stored + "; " + why;
        HostNotify("The product database could not be loaded (" + why + "). No gabion product can be chosen.",
                   MessageIcon::Warning);
    } else if (!stored.empty()) {
        // Another database than the program's own is in use: the person must know.
        HostNotify("The product database of " + std::string(kProductDataFile) + " could not be read (" + stored +
                       "); the one of " + kPlainProductFile + " is used.",
                   MessageIcon::Warning);
    }
    setProductItems({});
    productCombo_->clear();
    LoadRegions();
    // With fewer than seven regions the index is -1, meaning no region, and the list functions
    // then return early. No signal of this box is connected here, so the region handler has to be
    // called explicitly.
    regionCombo_->setCurrentIndex(regionCombo_->count() > kUsedRegionIndex ? kUsedRegionIndex : -1);
    cb_RegionChange();
}

// Rebuilding is what fills the new box with strong-face products. It also resets the chosen
// product to -1 and makes all entries visible, so the choice is kept aside and the ambient filter
// applied again. Passing null detaches the box.
void Tfrm_gabion_ZMT::setStrongFaceCombo(QComboBox* combo) {
    strongFaceCombo_ = combo;
    const int chosen = productIndex_;
    BuildRegionProductLists();
    ApplyAmbientVisibility();
    setProductIndex(chosen);
}

void Tfrm_gabion_ZMT::setProductNameDisplay(std::function<void(const QString&)> display) {
    productNameDisplay_ = std::move(display);
}

int Tfrm_gabion_ZMT::showModal() { return RunModalDialog(*this); }

// Gives an empty string when no region is selected, which is why callers test the combo's index
// first instead of looking for an empty ID.
QString Tfrm_gabion_ZMT::regionValue() const { return regionCombo_->currentData().toString(); }

void Tfrm_gabion_ZMT::LoadRegions() {
    regionCombo_->clear();
    for (const ProductListEntry& region : quarn::LoadRegions(ProductDatabase()))
        regionCombo_->addItem(region.name, region.id);
}

// The first build and selection only give a defined start. RzRadioGroup1Click then builds the list
// again for the checked ambient and moves the choice to the first visible entry.
void Tfrm_gabion_ZMT::cb_RegionChange() {
    ActionScope scope(*this);
    BuildRegionProductLists();
    setProductIndex(0);
    productCombo_->setCurrentIndex(productCombo_->count() > 0 ? 0 : -1);
    RzRadioGroup1Click();
    RzRadioGroup3Click();
}

void Tfrm_gabion_ZMT::RzRadioGroup5Click() {
    ActionScope scope(*this);
    cb_RegionChange();
    RzRadioGroup1Click();
}

// Refills the product box, the strong-face box and the radio buttons for the selected region. When
// the region is missing, all of them keep their contents. A successful rebuild leaves no product
// chosen, so a caller must set the index afterwards.
void Tfrm_gabion_ZMT::BuildRegionProductLists() {
    // No chosen region (fewer regions than the used one) is no region, not one without an ID.
    if (regionCombo_->currentIndex() < 0) return;
    const RegionLists lists = quarn::BuildRegionProductLists(
        ProductDatabase(), regionValue(), AggressivenessIndex, static_cast<ProductOrder>(orderIndex()));
    if (!lists.regionFound) return;
    productCombo_->clear();
    QStringList names;
    for (const ProductListEntry& p : lists.products) {
        productCombo_->addItem(p.name, p.id);
        names << p.name;
    }
    if (strongFaceCombo_) {
        // The box keeps the product it stood on (or none): refilled, it would stand on its
        // first item, a product the project never chose.
        const bool chosen = strongFaceCombo_->currentIndex() >= 0;
        // The ID is remembered, not the position, because the new list may order or omit products
        // differently. findData gives -1 when the product is no longer offered, which leaves the
        // box without a choice.
        const QVariant id = strongFaceCombo_->currentData();
        strongFaceCombo_->clear();
        for (const ProductListEntry& p : lists.strongFace) strongFaceCombo_->addItem(p.name, p.id);
        strongFaceCombo_->setCurrentIndex(chosen ? strongFaceCombo_->findData(id) : -1);
    }
    setProductItems(names);
}

// Read back from the hidden box, so that entry k here is entry k of the radio buttons and of
// productVisible_.
std::vector<ProductListEntry> Tfrm_gabion_ZMT::productList() const {
    std::vector<ProductListEntry> list;
    for (int k = 0; k < productCombo_->count(); ++k)
        list.push_back({productCombo_->itemText(k), productCombo_->itemData(k).toString()});
    return list;
}

// Hides entries without removing them. Under low aggressiveness (0) a product with Ambient 0 stays
// in the list but is hidden, while 1 and 2 are shown; under high (1) only values above 1 are
// shown. The count is reset first, so a missing region counts as nothing visible.
void Tfrm_gabion_ZMT::ApplyAmbientVisibility() {
    visibleProductCount_ = 0;
    if (regionCombo_->currentIndex() < 0) return;
    const AmbientVisibility shown =
        quarn::ApplyAmbientVisibility(ProductDatabase(), regionValue(), productList(), AggressivenessIndex);
    if (!shown.regionFound) return;
    for (std::size_t k = 0; k < shown.visible.size() && k < productVisible_.size(); ++k)
        productVisible_[k] = shown.visible[k];
    visibleProductCount_ = shown.visibleCount;
    layoutProductItems();
}

// The steps depend on each other: the global index must be set before the lists are built from it,
// the visibility needs the new list, and the group height needs the visible count.
void Tfrm_gabion_ZMT::RzRadioGroup1Click() {
    ActionScope scope(*this);
    AggressivenessIndex = aggressiveness();
    BuildRegionProductLists();
    ApplyAmbientVisibility();
    setProductGroupHeight(ProductGroupHeight(visibleProductCount_));
    // Also whenever the shown entries do not fit the panel (a rescaled window, a long list).
    scrollBar_->setVisible(productItems_.size() >= kScrollBarEntryCount ||
                           productGroupHeight() > productPanel_->height());
    // valueChanged is not emitted when the bar already stands at 0, so the group is also placed by
    // a direct call; its height may have changed in the meantime.
    scrollBar_->setValue(0);
    ScrollBar1Change();
    if (const AggressivenessTexts* texts = AggressivenessTextsFor(LanguageCode))
        description_->setText(QString::fromUtf8(AggressivenessIndex == 1 ? texts->highDescription
                                                                          : texts->lowDescription));
    countLabel_->setText(QStringLiteral("(%1)").arg(visibleProductCount_));
    // The automatic choice is the first entry the user can see, never a hidden one.
    setProductIndex(firstVisibleIndex());
    RzRadioGroup3Click();
}

// Follows the chosen index, whether a click, an arrow key or the program set it, and passes it on
// to the hidden box, the value reading and the coating advice.
void Tfrm_gabion_ZMT::RzRadioGroup3Click() {
    ActionScope scope(*this);
    // Only a held arrow key scrolls the list. A mouse click lands on an entry already in view, and
    // moving the list then would shift it under the pointer.
    if (IsKeyDown(Qt::Key_Down) || IsKeyDown(Qt::Key_Up)) {
        if (const auto position = KeepInViewPosition(productIndex_, productGroupHeight(), visibleProductCount_))
            scrollBar_->setValue(*position);
    }
    // Having no choice (-1) leaves the stored position as it was.
    if (productIndex_ >= 0) ProductListPosition = productIndex_;
    productCombo_->setCurrentIndex(productIndex_ < productCombo_->count() ? productIndex_ : -1);
    cb_productChange();
    adviseCoating();
}

void Tfrm_gabion_ZMT::cb_productChange() { ReadSelectedProduct(); }

// Loads the values of the product the hidden box stands on and decides whether OK is available.
// After a refused entry the globals still hold the values of the product read before, and
// selectedRead_ stays false, so that OK cannot confirm this mixture.
void Tfrm_gabion_ZMT::ReadSelectedProduct() {
    selectedRead_ = false;
    if (productCombo_->currentIndex() >= 0) {
        const QString id = productCombo_->currentData().toString();
        const ProductReading reading = ReadProduct(ProductDatabase(), id, productCombo_->currentText());
        if (reading.matches > 0) {
            // The texts are shown even when a number is refused, so the user sees what the
            // database holds next to the message.
            zmtPanel_->setText(reading.zmtText);
            meshPanel_->setText(reading.meshText);
        }
        if (reading.failures > 0) showOnce(reading.refusal);
        // All values of an entry or none: a product is never half read.
        if (reading.values) {
            CurrentCoating = reading.values->revetment.toStdString();
            SelectedZmtValue = reading.values->zmt;
            // Twice the single value; a product with 883 gives 1766.
            SelectedZmtValueDouble = 2.0 * reading.values->zmt;
            ProductPU05 = reading.values->pu05;
            ProductPU10 = reading.values->pu10;
            selectedProductId_ = reading.values->id;
            selectedRead_ = true;
        }
    }
    const bool visible = productIndex_ >= 0 && productIndex_ < static_cast<int>(productVisible_.size()) &&
                         productVisible_[productIndex_];
    // An entry can be selected and yet hidden, because setProductIndex does not look at the
    // visibility.
    okButton_->setEnabled(selectedRead_ && visible);
}

void Tfrm_gabion_ZMT::adviseCoating() {
    const FoundationRecord& f = FoundationData;
    // Advice is due only when both heights are set and the water reaches the full height: with a
    // height of 3, water at 3 brings the notice and water at 2.9 does not.
    if (!IsSet(f.waterHeight) || !IsSet(f.height) || f.waterHeight < f.height) return;
    // The coating is the one ReadSelectedProduct has just written, so the advice must come after
    // the reading. The names are compared exactly, including case.
    if (CurrentCoating == "KOVRELA" || CurrentCoating == "PVC") return;
    showOnce(QString::fromStdString(TranslateText(
        "Attention! Recommended to use gabion with polymer coating due to the presence of water in "
        "contact with the face of the wall.",
        19000)));
}

// Within one action the same text is shown once. Outside any action the depth is 0 and every call
// shows its text.
void Tfrm_gabion_ZMT::showOnce(const QString& text) {
    if (actionDepth_ > 0 && !shownThisAction_.insert(text).second) return;
    ShowNotice(text);
    // The message box took the keyboard: a key let go there never reaches this window.
    keysDown_.clear();
}

void Tfrm_gabion_ZMT::ScrollBar1Change() {
    // With 20 visible entries the group is 430 px high; in an unscaled panel of 199 px, position
    // 100 moves it to -231, which aligns its lower edge with the panel's. A group that fits stays
    // at 0.
    productGroup_->move(0, ProductGroupTop(productGroupHeight(), productPanel_->height(), scrollBar_->value()));
}

// Prepares each showing. An ambient tried out but not confirmed last time is undone first, in the
// global and in the buttons, because RzRadioGroup1Click takes it from the buttons.
void Tfrm_gabion_ZMT::FormShow() {
    ActionScope scope(*this);
    if (!productConfirmed_) {
        AggressivenessIndex = savedAggressiveness_;
        setAggressiveness(savedAggressiveness_);
    }
    productConfirmed_ = false;
    savedAggressiveness_ = AggressivenessIndex;
    keysDown_.clear();
    // These copies must be taken before the click handlers below run, since those read the first
    // visible product and overwrite all three globals. FormClose restores them and OK compares
    // against them.
    savedCoating_ = CurrentCoating;
    savedPu05_ = ProductPU05;
    savedPu10_ = ProductPU10;
    applyOptionTexts();
    RzRadioGroup1Click();
    RzRadioGroup3Click();
    // The handler above used height 0 for an empty list; here an empty list gets the 10 px margin.
    // The group is then placed again for its new height.
    setProductGroupHeight(ProductGroupHeight(visibleProductCount_, kProductGroupMargin));
    scrollBar_->setValue(0);
    ScrollBar1Change();
}

void Tfrm_gabion_ZMT::applyOptionTexts() {
    const AggressivenessTexts* texts = AggressivenessTextsFor(LanguageCode);
    // Without texts for the language, the captions stay as they are.
    if (texts == nullptr) return;
    aggressivenessButtons_->button(0)->setText(QString::fromUtf8(texts->low));
    aggressivenessButtons_->button(1)->setText(QString::fromUtf8(texts->high));
    orderButtons_->button(0)->setText(QString::fromUtf8(texts->firstOrder));
    orderButtons_->button(1)->setText(QStringLiteral("ZMT"));
}

void Tfrm_gabion_ZMT::RzBmpButton1Click() {
    // Only a product the user can see and whose values were all read may be confirmed.
    if (!okButton_->isEnabled()) return;
    // What the project file keeps of the product, as it stood when the window showed (the
    // product clicks have already written the PU values).
    const std::string storedId = ChosenProductText, storedName = MeshZmtText, storedZmt = ZmtValueText;
    const double storedPu05 = savedPu05_, storedPu10 = savedPu10_;
    // From here on the values of the browsed product become those of the project. The old ones had
    // to be copied above, because the comparison below needs both.
    ChosenProductName = productText().toStdString();
    if (productNameDisplay_) productNameDisplay_(productText());
    ZmtValue = SelectedZmtValue;
    ZmtValueDouble = SelectedZmtValueDouble;
    // Must be set before accept(), which leads through done() to FormClose; otherwise the coating
    // and PU values just confirmed would be rolled back there. FormShow also reads it to keep the
    // confirmed ambient.
    productConfirmed_ = true;
    ChosenProductText = selectedProductId_.toStdString();
    MeshZmtText = productText().toStdString();
    ZmtValueText = GeneralText(ZmtValue);
    // Another product is a change to save; OK on the product the project has is none.
    if (ChosenProductText != storedId || MeshZmtText != storedName || ZmtValueText != storedZmt ||
        ProductPU05 != storedPu05 || ProductPU10 != storedPu10)
        ProjectUnchanged = false;
    InvalidateResults();  // the desktop's hook also enables Save for a changed project
    accept();
}

// Settles the globals at the end of a showing, by OK or by cancelling. The restore comes first, so
// that the default product below can still replace the restored values.
void Tfrm_gabion_ZMT::FormClose() {
    if (!productConfirmed_) {
        // The product clicks of this showing wrote these; the confirmed product keeps its own.
        CurrentCoating = savedCoating_;
        ProductPU05 = savedPu05_;
        ProductPU10 = savedPu10_;
    }
    // A product confirmed now or already held by the project stays; the default only serves a
    // project without one.
    if (!ChosenProductText.empty()) return;
    ZmtValue = kDefaultZmtValue;
    ZmtValueDouble = 2.0 * kDefaultZmtValue;
    ChosenProductText = kDefaultProductId;
    // The default is a product of the list: it goes by the name the list gives it, as it would
    // had it been chosen with OK, so the side panel, the serviceability title and the report
    // never show one product under two names. The built-in name serves a list without it.
    const int listed = productCombo_->findData(QString::fromLatin1(kDefaultProductId));
    // The list searched is the one currently built, so a default product left out by the chosen
    // region, ambient or order setting takes the built-in name.
    MeshZmtText = listed >= 0 ? productCombo_->itemText(listed).toStdString() : std::string(kDefaultProductText);
    ZmtValueText = GeneralText(kDefaultZmtValue);
    // If the database lacks the default product or its numbers do not convert, the coating and PU
    // values stay as restored above, while the built-in ZMT value still holds.
    const ProductReading reading = ReadProduct(ProductDatabase(), QString::fromLatin1(kDefaultProductId));
    if (reading.values) {
        CurrentCoating = reading.values->revetment.toStdString();
        ProductPU05 = reading.values->pu05;
        ProductPU10 = reading.values->pu10;
    }
    if (productNameDisplay_) productNameDisplay_(QString::fromStdString(MeshZmtText));
}

void Tfrm_gabion_ZMT::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window
    // returns. Preparing again then would reset the user's choice and replace the saved values
    // with browsed ones.
    if (!event->spontaneous()) FormShow();
}

void Tfrm_gabion_ZMT::done(int result) {
    // OK, cancelling and the close button all end in done(), so the globals are settled here
    // before the dialog hides and its modal loop returns.
    FormClose();
    QDialog::done(result);
}

// Keeps the set of keys held down and returns false in all cases, so that the event goes on to its
// normal handling.
bool Tfrm_gabion_ZMT::trackKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A held key sends repeated press and release events; counting those releases would make the
    // key appear let go while it is still down.
    if (key->isAutoRepeat()) return false;
    if (event->type() == QEvent::KeyPress)
        keysDown_.insert(key->key());
    else
        keysDown_.erase(key->key());
    return false;
}

// The product radio buttons have the keyboard focus while arrow keys walk the list, so their key
// events are watched here. The key is recorded before the button acts on it, and so
// RzRadioGroup3Click already finds it down.
bool Tfrm_gabion_ZMT::eventFilter(QObject* watched, QEvent* event) {
    trackKey(event);
    return QDialog::eventFilter(watched, event);
}

void Tfrm_gabion_ZMT::keyPressEvent(QKeyEvent* event) {
    trackKey(event);
    QDialog::keyPressEvent(event);
}

void Tfrm_gabion_ZMT::keyReleaseEvent(QKeyEvent* event) {
    trackKey(event);
    QDialog::keyReleaseEvent(event);
}

bool Tfrm_gabion_ZMT::IsKeyDown(int key) const { return keysDown_.count(key) > 0; }

// ---- Items of the product group ----------------------------------------------------------

void Tfrm_gabion_ZMT::setProductItems(const QStringList& items) {
    // The items already there take the new texts: every showing and every click on the options
    // rebuilds the list, and a region of thousands of products must not cost thousands of new
    // buttons each time.
    const qsizetype keep = std::min<qsizetype>(items.size(), static_cast<qsizetype>(productRadios_.size()));
    // Only surplus buttons at the end are deleted, so the ids of the others still equal their
    // positions. Going from 5 items to 3 deletes buttons 3 and 4; going on to 6 creates 3, 4 and
    // 5.
    for (std::size_t k = static_cast<std::size_t>(keep); k < productRadios_.size(); ++k) {
        productButtons_->removeButton(productRadios_[k]);
        delete productRadios_[k];
    }
    // Drops the pointers to the buttons just deleted before anything walks the vector again.
    productRadios_.resize(static_cast<std::size_t>(keep));
    productButtons_->setExclusive(false);  // new items start unchosen, as new buttons do
    for (qsizetype k = 0; k < keep; ++k) {
        productRadios_[static_cast<std::size_t>(k)]->setText(items[k]);
        productRadios_[static_cast<std::size_t>(k)]->setChecked(false);
    }
    productButtons_->setExclusive(true);
    for (qsizetype k = keep; k < items.size(); ++k) {
        auto* radio = Radio(items[k], productGroup_);
        radio->setObjectName(QStringLiteral("RzRadioGroup3Item%1").arg(k));
        // Without the filter on each new button, the window would miss the arrow keys that the
        // button handles itself.
        radio->installEventFilter(this);
        productButtons_->addButton(radio, static_cast<int>(k));
        productRadios_.push_back(radio);
    }
    productItems_ = items;
    // All entries count as visible until ApplyAmbientVisibility runs, and the flags always get the
    // length of the new list, which layoutProductItems relies on when it indexes them by button.
    productVisible_.assign(items.size(), true);
    productIndex_ = -1;
    layoutProductItems();
}

// Hidden entries take no space: with the middle one of three hidden, the other two lie at y 5 and
// 26. The 5 px above the first entry and as much below the last make up the group's margin of 10.
void Tfrm_gabion_ZMT::layoutProductItems() {
    int y = 5;
    for (std::size_t k = 0; k < productRadios_.size(); ++k) {
        productRadios_[k]->setVisible(productVisible_[k]);
        if (!productVisible_[k]) continue;
        productRadios_[k]->setGeometry(10, y, productPanel_->width() - 20, kProductItemPitch);
        y += kProductItemPitch;
    }
}

void Tfrm_gabion_ZMT::setProductGroupHeight(int height) { productGroup_->resize(productPanel_->width(), height); }

int Tfrm_gabion_ZMT::productGroupHeight() const { return productGroup_->height(); }

// Gives -1 for an empty list and for one whose entries are all hidden; the selection is then
// cleared and OK disabled.
int Tfrm_gabion_ZMT::firstVisibleIndex() const {
    const auto it = std::find(productVisible_.begin(), productVisible_.end(), true);
    return it == productVisible_.end() ? -1 : static_cast<int>(it - productVisible_.begin());
}

// An index outside the list becomes -1, no choice. Qt does not let the checked button of an
// exclusive group be unchecked, so exclusivity is lifted while the marks are set. No click handler
// runs; the caller starts the reading.
void Tfrm_gabion_ZMT::setProductIndex(int index) {
    productIndex_ = index >= 0 && index < static_cast<int>(productRadios_.size()) ? index : -1;
    productButtons_->setExclusive(false);
    for (std::size_t k = 0; k < productRadios_.size(); ++k)
        productRadios_[k]->setChecked(static_cast<int>(k) == productIndex_);
    productButtons_->setExclusive(true);
}

QRadioButton* Tfrm_gabion_ZMT::productButton(int index) const {
    return index >= 0 && index < static_cast<int>(productRadios_.size()) ? productRadios_[index] : nullptr;
}

QString Tfrm_gabion_ZMT::productText() const {
    return productIndex_ >= 0 && productIndex_ < productItems_.size() ? productItems_[productIndex_] : QString();
}

std::vector<bool> Tfrm_gabion_ZMT::productVisibility() const { return productVisible_; }

// checkedId() is -1 when nothing is checked, and that counts as low.
int Tfrm_gabion_ZMT::aggressiveness() const { return std::max(0, aggressivenessButtons_->checkedId()); }

void Tfrm_gabion_ZMT::setAggressiveness(int index) {
    // Any index other than 1 selects the low option. The global index and the lists change only
    // when RzRadioGroup1Click runs next.
    if (QAbstractButton* b = aggressivenessButtons_->button(index == 1 ? 1 : 0)) b->setChecked(true);
}

QString Tfrm_gabion_ZMT::aggressivenessText() const {
    if (const AggressivenessTexts* texts = AggressivenessTextsFor(LanguageCode))
        return QString::fromUtf8(aggressiveness() == 1 ? texts->high : texts->low);
    // Falls back to the caption on the button when the language has no texts.
    return aggressivenessButtons_->button(aggressiveness())->text();
}

int Tfrm_gabion_ZMT::orderIndex() const { return std::max(0, orderButtons_->checkedId()); }

void Tfrm_gabion_ZMT::setOrderIndex(int index) {
    if (QAbstractButton* b = orderButtons_->button(index == 1 ? 1 : 0)) b->setChecked(true);
}

QString Tfrm_gabion_ZMT::regionText() const { return regionCombo_->currentText(); }

QString Tfrm_gabion_ZMT::regionCaption() const {
    // The generic names of the shipped database, by name: a database with other regions keeps
    // their names, never another region's translation.
    static const struct { const char* name; int number; } kShippedRegions[] = {
        {"Northern Area", 162600}, {"Southern Area", 162700}, {"Eastern Area", 162800},
        {"Western Area", 162900},  {"Central Area", 163000},  {"Coastal Area", 163100},
        {"General Area", 163200},  {"Mountain Area", 163300},
    };
    // The match is exact: "Coastal Area" gives text 163100, while a name not in the table is
    // returned unchanged.
    const QString name = regionText();
    for (const auto& region : kShippedRegions)
        if (name == QLatin1String(region.name)) return QString::fromStdString(TranslateText(region.name, region.number));
    return name;
}

void Tfrm_gabion_ZMT::setCoatingPosition(int position) {
    // A negative position clears the choice, which again needs exclusivity lifted for the moment.
    if (position < 0) {
        coatingButtons_->setExclusive(false);
        for (QAbstractButton* b : coatingButtons_->buttons()) b->setChecked(false);
        coatingButtons_->setExclusive(true);
        return;
    }
    // Positions beyond the last coating are held at it, so 7 selects button 4.
    coatingButtons_->button(std::min(position, 4))->setChecked(true);
}

Tfrm_gabion_ZMT* CreateProductWindow(QWidget* mainWindow, QComboBox* strongFaceCombo) {
    // The arguments count only for the call that creates the window; later calls return the
    // existing one unchanged, and setStrongFaceCombo is the way to give it another box.
    if (frm_gabion_ZMT == nullptr) frm_gabion_ZMT = new Tfrm_gabion_ZMT(mainWindow, strongFaceCombo);
    return frm_gabion_ZMT;
}

void ShowProductWindow() {
    if (frm_gabion_ZMT != nullptr) frm_gabion_ZMT->showModal();
}

}  // namespace quarn
