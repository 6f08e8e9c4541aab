// Translating windows by component tags, on small offscreen windows bound to the delivered
// Australian-standard English catalogue.
#include "ui/common/translate_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "model/catalogue.h"
#include "model/project.h"
#include "model/units.h"
#include "ui/common/catalogue_library.h"

using namespace quarn;

namespace {

// Builds one window with the kinds of component the tests look at, translates it with
// TranslateForm and reads captions, hints and titles back. A component's tag picks the catalogue
// message, and the remainder of a positive tag by 5 picks the entry of the global UnitNames that
// is added in brackets. Each test starts with no catalogue bound and has to bind one before it can
// expect translated text. The binding and UnitNames are global, so the fixture sets them afresh
// for each test, along with a new QApplication.
int gArgc = 1;
// QApplication keeps a reference to argc and uses argv for as long as it lives, so both stand at
// namespace scope and outlast the application of each test.
char gArg0[] = "ui_tests";
char* gArgv[] = {gArg0, nullptr};

// The SI unit names: the test sets them itself rather than running a unit switch.
void SetSiUnitNames() {
    // The position matters: a tag's remainder by 5 is the index, so entry 1 is the length, entry 4
    // the unit weight and entry 0 stands for no unit. Entries 5 and 6 cannot be reached by a
    // remainder.
    UnitNames = {"", "m", "kN/m", "kPa", "kN/m\xC2\xB3", "kPa", "kN/m x m"};
}

// The parent owns the label, so the returned pointer is good only while that parent lives.
QLabel* TaggedLabel(QWidget* parent, const char* text, int tag) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    SetComponentTag(label, tag);
    return label;
}

class TranslateFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt allows no widget before the application exists, so this comes first and BuildWindow
        // last. SetSiUnitNames follows the resets so that its names are the ones in force.
        app_ = std::make_unique<QApplication>(gArgc, gArgv);
        SetProgramDefaults();
        ResetProject();
        UnbindCatalogue();
        SetSiUnitNames();
        BuildWindow();
    }
    void TearDown() override {
        // The order matters: the binding uses the handle and lookup of catalogue_, so it is
        // dropped before the library goes, and the widgets must be gone before the QApplication.
        UnbindCatalogue();
        window_.reset();
        catalogue_.reset();
        app_.reset();
    }

    void BindEnglish() { Bind("txcat_as.so"); }
    void Bind(const char* file) {
        QString error;
        catalogue_ = CatalogueLibrary::LoadFrom(QStringLiteral(QUARN_BIN_DIR),
                                                QString::fromLatin1(file), &error);
        // A failed load stops here with the loader's own message, before the null pointer is used.
        // The assertion leaves Bind, not the test that called it.
        ASSERT_NE(catalogue_, nullptr) << error.toStdString();
        BindCatalogue(catalogue_->handle(), catalogue_->lookup());
    }

    // A foundation-setup-like window: labels directly on it and inside nested panels, a speed
    // button, a menu with items, a dialog of its own and an embedded view of another window.
    void BuildWindow() {
        // Everything below hangs on this window through Qt's parent links and is deleted with it;
        // the raw pointers kept in members only give the tests access.
        window_ = std::make_unique<QWidget>();
        window_->setWindowTitle(QStringLiteral("Foundation setup"));
        SetComponentTag(window_.get(), 12000);
        auto* layout = new QVBoxLayout(window_.get());

        // The built caption ends in "(m): " and the translated one in "[m]:", so the two can be
        // told apart although the words are the same.
        height_ = TaggedLabel(window_.get(), "Initial &height (m): ", 12006);
        layout->addWidget(height_);
        auto* frame = new QFrame(window_.get());
        layout->addWidget(frame);
        auto* group = new QGroupBox(QStringLiteral("Soil &properties"), frame);
        SetComponentTag(group, 11020);
        weight_ = TaggedLabel(group, "Specific &weight (tf/m\xC2\xB3): ", 11024);
        slope_ = TaggedLabel(group, "&Slope (deg.): ", 12015);
        ok_ = new QPushButton(QStringLiteral("Ok"), window_.get());
        // In C++ the remainder of -3 by 5 is -3, which is no index into UnitNames, so a negative
        // tag must be kept away from the unit step.
        SetComponentTag(ok_, -3);
        untagged_ = new QLabel(QStringLiteral("keep me"), window_.get());
        // Tag 0 has to behave like no tag at all, as in untagged_ above.
        zeroTagged_ = TaggedLabel(window_.get(), "zero", 0);
        check_ = new QCheckBox(QStringLiteral("Geo"), frame);
        SetComponentTag(check_, 10025);

        speed_ = new QToolButton(window_.get());
        speed_->setText(QStringLiteral("Open"));
        SetComponentTag(speed_, 5005);
        glyph_ = new QToolButton(window_.get());
        glyph_->setText(QStringLiteral("+"));
        SetComponentTag(glyph_, 5015);

        auto* bar = new QMenuBar(window_.get());
        menu_ = bar->addMenu(QStringLiteral("File"));
        SetComponentTag(menu_, 1005);
        newItem_ = menu_->addAction(QStringLiteral("New"));
        SetComponentTag(newItem_, 1010);

        auto* tabs = new QTabWidget(window_.get());
        auto* page = new QWidget();
        // The tab widget takes ownership of page and also holds the caption, while the tag sits on
        // page; translating has to go from one to the other.
        tabs->addTab(page, QStringLiteral("Project"));
        SetComponentTag(page, 100900);
        tabs_ = tabs;

        timer_ = new QTimer(window_.get());  // a non-visual component with a tag
        // 12011 leaves remainder 1, as a length caption would, but a timer has no caption to
        // receive text.
        SetComponentTag(timer_, 12011);
        timer_->setObjectName(QStringLiteral("kept"));

        // A separate window parented to this one, and the view of another window embedded in it.
        dialog_ = new QDialog(window_.get());
        // It has the same tag as height_, so a walk that strayed into the dialog would visibly
        // change this text.
        dialogLabel_ = TaggedLabel(dialog_, "dialog label", 12006);
        embedded_ = new QWidget(page);
        // To Qt this is an ordinary child of page; the property is what marks it as a window that
        // the outer translation must leave alone.
        embedded_->setProperty(kOwnWindowProperty, true);
        SetComponentTag(embedded_, 12000);
        embeddedLabel_ = TaggedLabel(embedded_, "embedded label", 12006);
    }

    // Members are destroyed in reverse order, so even without TearDown the window would go before
    // the library and the application last.
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<CatalogueLibrary> catalogue_;
    std::unique_ptr<QWidget> window_;
    // These point into the tree owned by window_ and are not valid after its reset in TearDown.
    QLabel *height_ = nullptr, *weight_ = nullptr, *slope_ = nullptr, *untagged_ = nullptr,
           *zeroTagged_ = nullptr, *dialogLabel_ = nullptr, *embeddedLabel_ = nullptr;
    QPushButton* ok_ = nullptr;
    QCheckBox* check_ = nullptr;
    QToolButton* speed_ = nullptr;
    QToolButton* glyph_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* newItem_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTimer* timer_ = nullptr;
    QDialog* dialog_ = nullptr;
    QWidget* embedded_ = nullptr;
};

}  // namespace

TEST_F(TranslateFormTest, WithoutCatalogueNothingChanges) {
    // With nothing bound, the text passed in comes back whatever the message number is.
    EXPECT_EQ(TranslateText("Abort", 7), "Abort");
    TranslateForm(window_.get());
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Foundation setup"));
    EXPECT_EQ(height_->text(), QStringLiteral("Initial &height (m): "));  // no unit suffix either
    EXPECT_EQ(weight_->text(), QString::fromUtf8("Specific &weight (tf/m\xC2\xB3): "));
    EXPECT_EQ(ok_->text(), QStringLiteral("Ok"));
    EXPECT_EQ(speed_->toolTip(), QString());
    EXPECT_EQ(newItem_->text(), QStringLiteral("New"));
}

TEST_F(TranslateFormTest, CatalogueTextsWithUnitSuffixes) {
    BindEnglish();
    TranslateForm(window_.get());
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Foundation setup"));  // own tag, no suffix
    // 12006 mod 5 = 1: length; 11024 mod 5 = 4: unit weight; 12015 mod 5 = 0: none.
    EXPECT_EQ(height_->text(), QStringLiteral("Initial &height [m]:"));
    EXPECT_EQ(weight_->text(), QString::fromUtf8("Specific &weight [kN/m\xC2\xB3]:"));
    // The same text as built, so this shows that remainder 0 adds no unit and leaves the "(deg.)"
    // in place.
    EXPECT_EQ(slope_->text(), QStringLiteral("&Slope (deg.): "));
    EXPECT_EQ(ok_->text(), QStringLiteral("OK"));  // -3: message -3, never a suffix
    EXPECT_EQ(check_->text(), QStringLiteral("&Geotextile in backfill"));
    EXPECT_EQ(untagged_->text(), QStringLiteral("keep me"));
    EXPECT_EQ(zeroTagged_->text(), QStringLiteral("zero"));
    EXPECT_EQ(timer_->objectName(), QStringLiteral("kept"));
}

// The English module the program binds at start-up: the unit-weight caption gets the unit of the
// active system, so nobody types a unit weight in tonnes-force while working in SI.
TEST_F(TranslateFormTest, EnglishModuleGivesTheUnitOfEachSystem) {
    Bind("txcat_en.so");
    struct Case {
        const char* name;
        int system;
        const char* weight;
    };
    const Case cases[] = {
        {"SI", UnitSI, "Specific &weight [kN/m\xC2\xB3]:"},
        {"imperial", UnitImperial, "Specific &weight [lb/ft\xC2\xB3]:"},
    };
    for (const Case& c : cases) {
        UnitNames = UnitNamesOf(c.system);
        // The second round starts from captions already translated in the first. It can turn kN/m³
        // into lb/ft³ only because the caption is made anew from the catalogue text, not by adding
        // to what is shown.
        TranslateForm(window_.get());
        EXPECT_EQ(weight_->text(), QString::fromUtf8(c.weight)) << c.name;
        EXPECT_TRUE(height_->text().endsWith(QString::fromUtf8(c.system == UnitSI ? "[m]:" : "[ft]:")))
            << c.name;
    }
}

// A tool button's caption in words follows the catalogue like its hint; a glyph caption stays.
TEST_F(TranslateFormTest, ToolButtonCaptionInWordsAndHintFollowTheCatalogue) {
    BindEnglish();
    TranslateForm(window_.get());
    EXPECT_EQ(speed_->text(), QStringLiteral("Open file"));
    EXPECT_EQ(speed_->toolTip(), QStringLiteral("Open file"));
    // The plus sign stays although its tag has a message; that message goes to the hint alone.
    EXPECT_EQ(glyph_->text(), QStringLiteral("+"));
    EXPECT_EQ(glyph_->toolTip(), QStringLiteral("Zoom in"));
}

TEST_F(TranslateFormTest, MenusActionsAndTabPages) {
    BindEnglish();
    TranslateForm(window_.get());
    EXPECT_EQ(menu_->title(), QStringLiteral("&File"));
    EXPECT_EQ(newItem_->text(), QStringLiteral("&New"));
    EXPECT_EQ(tabs_->tabText(0), QStringLiteral("Description"));
}

TEST_F(TranslateFormTest, OnlyComponentsTheWindowOwns) {
    BindEnglish();
    TranslateForm(window_.get());
    EXPECT_EQ(dialogLabel_->text(), QStringLiteral("dialog label"));
    EXPECT_EQ(embeddedLabel_->text(), QStringLiteral("embedded label"));
    EXPECT_EQ(embedded_->windowTitle(), QString());
    // The embedded window translates itself.
    TranslateForm(embedded_);
    // The mark counts only when the walk comes from outside: with embedded_ itself as the starting
    // window, its label and its title both follow their tags.
    EXPECT_EQ(embeddedLabel_->text(), QStringLiteral("Initial &height [m]:"));
    EXPECT_EQ(embedded_->windowTitle(), QStringLiteral("Foundation setup"));
}

TEST_F(TranslateFormTest, UnitNamesAreReadAtTheTimeOfTheCall) {
    BindEnglish();
    TranslateForm(window_.get());
    // Entry 1 is the one that tag 12006 selects. Changing the table touches no caption by itself,
    // so a unit switch has to be followed by a new translation.
    UnitNames[1] = "ft";
    EXPECT_EQ(height_->text(), QStringLiteral("Initial &height [m]:"));  // until translated again
    TranslateForm(window_.get());
    EXPECT_EQ(height_->text(), QStringLiteral("Initial &height [ft]:"));
}

TEST_F(TranslateFormTest, NonNumericTagCountsAsNone) {
    BindEnglish();
    // A text that is no number has to read as 0, which puts the label in the same class as an
    // untagged one.
    untagged_->setProperty(kTagProperty, QStringLiteral("abc"));
    EXPECT_EQ(ComponentTag(untagged_), 0);
    TranslateForm(window_.get());
    EXPECT_EQ(untagged_->text(), QStringLiteral("keep me"));
}

TEST_F(TranslateFormTest, SpanishCatalogueThroughTheSameWindow) {
    Bind("txcat_sp.so");
    EXPECT_EQ(TranslateText("Invalid numeric format", 13), "Formato num\xC3\xA9rico no v\xC3\xA1lido");
    // Once a catalogue is bound, the text passed in is no longer what comes back for this number,
    // unlike in the test without a catalogue.
    EXPECT_EQ(TranslateText("anything", 26), "Error in getmsg");
    TranslateForm(window_.get());
    // The English title equals the built one, so it is this comparison that shows the title being
    // replaced through tag 12000.
    EXPECT_EQ(window_->windowTitle(), QString::fromUtf8("Configuraci\xC3\xB3n de la cimentaci\xC3\xB3n"));
    // The literal is split after \xAD because a hex escape takes in every hex digit that follows,
    // and the "f" of "fico" is one.
    EXPECT_EQ(weight_->text(), QString::fromUtf8("Peso &espec\xC3\xAD" "fico [kN/m\xC2\xB3]:"));
    EXPECT_EQ(ok_->text(), QStringLiteral("Aceptar"));
    EXPECT_EQ(speed_->text(), QStringLiteral("Abrir archivo"));
    EXPECT_EQ(speed_->toolTip(), QStringLiteral("Abrir archivo"));
    EXPECT_EQ(glyph_->text(), QStringLiteral("+"));
    EXPECT_EQ(glyph_->toolTip(), QStringLiteral("Acercar"));
}
