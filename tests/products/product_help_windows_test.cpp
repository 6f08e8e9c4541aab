// The ambient setup window, the reduction factor window and its picture box, opened through
// the main window's commands offscreen, answered by the scripted dialog runner.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/layer_serviceability.h"
#include "model/numtext.h"
#include "model/project.h"
#include "products/ambient_setup.h"
#include "products/product_database.h"
#include "products/reduction_factor_windows.h"
#include "tests/support/program_folder.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/common/desktop_host.h"
#include "ui/common/dpi_rule.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/analysis_options_dialog.h"
#include "ui/dialogs/wall_setup_dialog.h"
#include "ui/main_window/language_commands.h"
#include "ui/main_window/main_window.h"

namespace quarn {
namespace {

// Text colours of the radio items: grey for those not chosen, the second for the chosen one. They
// are compared exactly with the palette of each button.
const QColor kGrey(204, 204, 204);
const QColor kChosen(0, 204, 204);

// Builds a fresh main window for each test and reaches the help windows through it. Dialogs do not
// block: the runner hands each one to answer_, which plays the user and returns the dialog's
// result. A test therefore sets answer_ before it triggers anything that opens a window.
class ProductHelpWindowsTest : public testing::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        InstallDesktopHostHooks();
        // Fixed at 96 pixels per inch before any window exists, because the tests compare window
        // sizes in exact pixels.
        SetPixelsPerInchSource([] { return 96; });
        // The language is a global that other tests change, so each test starts again from code 0.
        LanguageCode = 0;
        const QString folder = testing::MakeProgramFolder(QStringLiteral("product_help"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUARN_CATALOGUE_FIXTURE_DIR "/txcat_pt.so"),
                                folder + QStringLiteral("/txcat_pt.so")));
        form_ = std::make_unique<TForm1>();
        // Both bindings come before show, since showing the window already puts a language in
        // force, and before the lookups below, which find the help windows by object name.
        BindLanguageCommands(*form_);
        BindAmbientAndReductionFactorWindows(*form_);
        form_->show();  // binds the English catalogue
        Drain();
        ambient_ = form_->findChild<Tfrm_AmbientSetup*>(QStringLiteral("frm_AmbientSetup"));
        table_ = form_->findChild<Tfrm_Help_RF*>(QStringLiteral("frm_Help_RF"));
        picture_ = form_->findChild<Tfrm_HELP_RFAux*>(QStringLiteral("frm_HELP_RFAux"));
        // The tests use these pointers without checking them, so a window that was not found has
        // to end the set-up here.
        ASSERT_NE(ambient_, nullptr);
        ASSERT_NE(table_, nullptr);
        ASSERT_NE(picture_, nullptr);
        savedDatabase_ = ProductDatabase();
        // Five products with five different coatings, and X1 without a Revetment attribute, which
        // stands for an unreadable entry.
        ASSERT_TRUE(ProductDatabase().setContent(QByteArrayLiteral(
            "<Products><DATABASE><ProductList>"
            "<Product ID='Z1' Revetment='ZINC'/><Product ID='P1' Revetment='PVC'/>"
            "<Product ID='K1' Revetment='KOVRELA'/><Product ID='T4' Revetment='TIRSEN 4R'/>"
            "<Product ID='T9' Revetment='TIRSEN 95'/><Product ID='X1'/>"
            "</ProductList></DATABASE></Products>")));
        // The source reads list_ at the moment it is called, so SetList takes effect at the next
        // showing without registering the source again.
        table_->setProductListSource([this] { return list_; });
        // Dialogs recorded during the set-up are dropped, so that a test can count its own.
        shown_.clear();
    }
    void TearDown() override {
        ProductDatabase() = savedDatabase_;
        // Destroys the main window while the resolution source, the program folder and the dialog
        // runner are still in place. The three window pointers dangle from here on.
        form_.reset();
        SetPixelsPerInchSource({});
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }

    // Replaces the list: "Z1" becomes an entry with the name "Item Z1" and the ID "Z1". The order
    // given is kept, and the same ID may be given more than once.
    void SetList(std::vector<const char*> ids) {
        list_.clear();
        for (const char* id : ids) list_.push_back({QStringLiteral("Item ") + QLatin1String(id), QLatin1String(id)});
    }

    /// Opens the reduction factor window with its menu item; returns the 5 coating cells.
    std::vector<QString> ShowTable() {
        std::vector<QString> rows;
        // The handler refers to the local rows, so it is valid only during this call. A test that
        // opens another dialog afterwards has to set answer_ anew.
        answer_ = [&](QDialog& d) {
            // Message boxes pass through the same runner and may come before the table. They are
            // told apart by type, and their texts gather in messages_ over all calls within one
            // test.
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                messages_ << box->text();
                return int(QMessageBox::Ok);
            }
            EXPECT_EQ(&d, table_);
            // The runner stands in for exec, so the handler shows the window itself. The cells are
            // read while it is open, after it has been filled for this showing.
            d.show();
            for (int r = 0; r < 5; ++r) rows.push_back(table_->cell(r, 0)->text());
            table_->RzBitBtn7()->click();
            d.hide();
            return d.result();
        };
        // The trigger returns only after the handler has run, so rows is complete here. Had the
        // window not opened, rows would be empty and would not match the five cells a test
        // expects.
        form_->action(QStringLiteral("dxBarButton65"))->trigger();
        return rows;
    }

    static QColor TextColour(const QRadioButton* b) { return b->palette().color(QPalette::WindowText); }

    std::unique_ptr<TForm1> form_;
    // These three windows are children of form_, which owns and deletes them.
    Tfrm_AmbientSetup* ambient_ = nullptr;
    Tfrm_Help_RF* table_ = nullptr;
    Tfrm_HELP_RFAux* picture_ = nullptr;
    std::vector<ProductListEntry> list_;
    QStringList messages_;
    QDomDocument savedDatabase_;
};

// ---- Ambient setup --------------------------------------------------------------------------

TEST_F(ProductHelpWindowsTest, AmbientSetupShowsTheFirstItemsAndTheC2Description) {
    EXPECT_EQ(ambient_->size(), QSize(839, 542));
    EXPECT_TRUE(ambient_->windowFlags() & Qt::FramelessWindowHint);
    // Stays -1 if the window never opens, so the comparison with Accepted below fails instead of
    // passing by chance.
    int result = -1;
    answer_ = [&](QDialog& d) {
        EXPECT_EQ(&d, ambient_);
        d.show();
        for (int g = 1; g <= 3; ++g) {
            SCOPED_TRACE(g);
            EXPECT_EQ(ambient_->RzRadioGroup(g)->checkedId(), 0);
            // The groups differ in length, so the number of items is read from each group.
            const int count = static_cast<int>(ambient_->RzRadioGroup(g)->buttons().size());
            for (int i = 0; i < count; ++i) {
                const QRadioButton* item = ambient_->item(g, i);
                // Exactly the first item of a group is bold and in the chosen colour; checking the
                // others as well catches a highlight left on a second item.
                EXPECT_EQ(item->font().bold(), i == 0) << i;
                EXPECT_EQ(TextColour(item), i == 0 ? kChosen : kGrey) << i;
            }
        }
        EXPECT_EQ(ambient_->RzLabel7()->text(), Tfrm_AmbientSetup::CorrosivityDescription(0));
        EXPECT_TRUE(ambient_->RzLabel7()->text().startsWith(QStringLiteral("Temperate zone, atmospheric environment with low")));
        // Groups 3, 1, 2 were clicked in that order: the working life group has the focus.
        EXPECT_EQ(d.focusWidget(), ambient_->item(2, 0));
        ambient_->RzBmpButton1()->click();
        // Read straight after the click, this shows that the button itself accepted the dialog.
        result = d.result();
        d.hide();
        return result;
    };
    // The side panel's "Ambient Setup" (RzBitBtn1): other windows have buttons of that name too.
    QPushButton* ambientButton = nullptr;
    // findChildren also descends into the child windows of the main window. Comparing window()
    // keeps only the button that sits on the main window itself.
    for (QPushButton* b : form_->findChildren<QPushButton*>(QStringLiteral("RzBitBtn1")))
        if (b->window() == form_.get()) ambientButton = b;
    ASSERT_NE(ambientButton, nullptr);
    ambientButton->click();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(ProductHelpWindowsTest, ClickOnC4JoinsItsTwoParts) {
    answer_ = [&](QDialog& d) {
        d.show();
        // Item 2 of group 3 is its third entry. The click has to move the highlight, the focus and
        // the description together, and the text is compared in full because a missing blank at
        // the join would otherwise go unnoticed.
        ambient_->item(3, 2)->click();
        EXPECT_EQ(ambient_->RzLabel7()->text(),
                  QStringLiteral("Temperate zone, atmospheric environment with high pollution or substantial effect of "
                                 "chlorides, e.g. polluted urban areas, industrial areas, coastal areas without spray of "
                                 "salt water, e.g. subtropical and tropical zone, atmosphere with medium pollution "
                                 "industrial areas, coastal areas, shelter positions at coastline."));
        for (int i = 0; i < 4; ++i) {
            const QRadioButton* item = ambient_->item(3, i);
            EXPECT_EQ(item->font().bold(), i == 2) << i;
            EXPECT_EQ(TextColour(item), i == 2 ? kChosen : kGrey) << i;
        }
        EXPECT_EQ(d.focusWidget(), ambient_->item(3, 2));
        // The other groups are left as they were.
        EXPECT_EQ(TextColour(ambient_->item(1, 0)), kChosen);
        ambient_->RzBmpButton1()->click();
        d.hide();
        return d.result();
    };
    form_->commands().AmbientSetupClick();
    // Every showing starts again from the first items.
    answer_ = [&](QDialog& d) {
        d.show();
        EXPECT_EQ(ambient_->RzRadioGroup(3)->checkedId(), 0);
        EXPECT_EQ(ambient_->RzLabel7()->text(), Tfrm_AmbientSetup::CorrosivityDescription(0));
        d.hide();
        return 1;
    };
    form_->commands().AmbientSetupClick();
}

// ---- Reduction factors ----------------------------------------------------------------------

TEST_F(ProductHelpWindowsTest, TheTableListsTheCoatingsOfTheProductList) {
    EXPECT_EQ(table_->size(), QSize(748, 373));
    SetList({"Z1", "P1"});
    // The rows do not follow the product list: Z1 comes before P1, yet PVC stands above ZINC. Rows
    // without a coating read as empty strings.
    EXPECT_EQ(ShowTable(), (std::vector<QString>{"PVC", "ZINC", "", "", ""}));
    EXPECT_EQ(table_->cell(0, 5)->text(), QStringLiteral("1.793"));
    SetList({"Z1", "P1", "K1", "T4", "T9"});
    EXPECT_EQ(ShowTable(), (std::vector<QString>{"KOVRELA", "PVC", "TIRSEN 4R", "TIRSEN 95", "ZINC"}));
    // A second showing with the same list must give the same rows; if they were appended to the
    // old ones, the table would overflow its five rows.
    EXPECT_EQ(ShowTable(), (std::vector<QString>{"KOVRELA", "PVC", "TIRSEN 4R", "TIRSEN 95", "ZINC"}));
    // Another region with only zinc products: no row of the last list is left behind.
    SetList({"Z1"});
    EXPECT_EQ(ShowTable(), (std::vector<QString>{"ZINC", "", "", "", ""}));
    // Checks all six columns, since clearing only the coating name would leave the factors of the
    // last list standing.
    for (int r = 1; r < 5; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_TRUE(table_->cell(r, c)->text().isEmpty()) << r << ' ' << c;
    SetList({});
    EXPECT_EQ(ShowTable(), (std::vector<QString>{"", "", "", "", ""}));
    // An empty list is a valid state and raises no message.
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(ProductHelpWindowsTest, AnUnreadableEntryShowsFloatVazioOnce) {
    // The unreadable product stands before and after a readable one. K1 still gets the first row,
    // so reading goes on after the failure, and two failures give a single message.
    SetList({"X1", "K1", "X1"});
    EXPECT_EQ(ShowTable(), (std::vector<QString>{"KOVRELA", "", "", "", ""}));
    EXPECT_EQ(messages_, QStringList{QStringLiteral("float vazio")});
}

TEST_F(ProductHelpWindowsTest, TheMaterialFactorIsTheOneTheServiceabilityUses) {
    QLineEdit* field = table_->ned_RF_Aux_2();
    EXPECT_EQ(field->text(), QString::fromStdString(FixedDecimals(ZmtReductionFactor, 2)));
    // The comparison above ties the field to the constant used in the calculation. This one pins
    // the number itself, so a change of the constant is noticed too.
    EXPECT_EQ(field->text(), QStringLiteral("1.44"));
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_FALSE(field->isEnabled());
    // The window is not open here, so isVisible would be false for any child. isVisibleTo asks
    // whether the box would appear if its window were shown.
    EXPECT_FALSE(table_->RzComboBox1()->isVisibleTo(table_));
}

TEST_F(ProductHelpWindowsTest, BothHelpButtonsOpenThePictureBox) {
    EXPECT_EQ(picture_->size(), QSize(628, 483));
    std::vector<QDialog*> opened;
    // Records the dialog without showing it; the test only asks which window was opened and how
    // often.
    answer_ = [&](QDialog& d) {
        opened.push_back(&d);
        return 1;
    };
    table_->btn_Help_RFAux()->click();
    // The main window's own (hidden) help button of the side panel.
    for (QPushButton* b : form_->findChildren<QPushButton*>(QStringLiteral("btn_Help_RFAux")))
        if (b->window() == form_.get()) b->click();
    EXPECT_EQ(opened, (std::vector<QDialog*>{picture_, picture_}));
}

TEST_F(ProductHelpWindowsTest, TheTableIsTranslatedWithACatalogue) {
    form_->commands().Spanish1Click();
    Drain();
    ASSERT_EQ(LanguageCode, 4);
    EXPECT_EQ(table_->findChild<QLabel*>(QStringLiteral("RzLabel1"))->text(), QStringLiteral("Factores de reducción"));
    EXPECT_EQ(table_->windowTitle(), QStringLiteral("Factores de reducción"));  // the caption too
    EXPECT_EQ(table_->findChild<QLabel*>(QStringLiteral("lbl_Head0"))->text(), QStringLiteral("Revestimiento"));
    EXPECT_EQ(table_->findChild<QLabel*>(QStringLiteral("lbl_Head5"))->text(), QStringLiteral("FR"));
    EXPECT_EQ(table_->findChild<QLabel*>(QStringLiteral("RzLabel3"))->text(),
              QStringLiteral("Factor de reducción (material de relleno + propiedades de la malla) "));
    EXPECT_EQ(picture_->findChild<QLabel*>(QStringLiteral("RzLabel2"))->text(),
              QStringLiteral("Factor de reducción (material de relleno + propiedades de la malla) "));
    // The picture of the Spanish command.
    EXPECT_EQ(picture_->Image1()->pixmap().toImage(), picture_->storedPicture(4)->pixmap().toImage());
}

// Every text of these windows follows the language in force, the side panel's button that opens
// the ambient setup and the captions of the windows beside it included; English spells
// "aggressive" right.
TEST_F(ProductHelpWindowsTest, TextsFollowTheLanguage) {
    // These three windows exist before the language is switched, so the test covers texts that
    // change in a window already built. They must outlive cases, whose functions refer to them.
    TFormwsetup wallSetup;
    Toptform options;
    AboutBox about;
    // A label that is not found gives a marker text, so the case fails with a readable message
    // instead of a null pointer.
    auto label = [](QWidget* w, const char* name) {
        auto* l = w->findChild<QLabel*>(QLatin1String(name));
        return l != nullptr ? l->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    };
    // Several widgets may carry the name of the group, so the first one that contains a "Heading"
    // label is taken.
    auto heading = [this](const char* group) {
        for (QWidget* panel : ambient_->findChildren<QWidget*>(QLatin1String(group)))
            if (auto* l = panel->findChild<QLabel*>(QStringLiteral("Heading"))) return l->text();
        return QStringLiteral("<missing>");
    };
    struct Case {
        const char* name;
        // A function and not a stored text, because each case is read twice, once under each
        // language.
        std::function<QString()> shown;
        const char* english;
        const char* spanish;  // UTF-8
    };
    // The description is cut to its first 31 characters, which is enough to tell the languages
    // apart. The count is in characters after decoding, so the accented letter at the end of the
    // Spanish text counts as one.
    const Case cases[] = {
        {"side panel button", [this] { return form_->findChild<QPushButton*>(QStringLiteral("RzBitBtn1"))->text(); },
         "Ambient Setup", "Configuración ambiental"},
        {"ambient caption", [this] { return ambient_->windowTitle(); }, "Ambient Setup", "Configuración ambiental"},
        {"ambient heading", [&] { return label(ambient_, "RzLabelHeading"); }, "|  Ambient Setup",
         "|  Configuración ambiental"},
        {"condition", [&] { return heading("RzRadioGroup1"); }, "Condition", "Condición"},
        {"wet", [this] { return ambient_->item(1, 1)->text(); }, "Wet Condition", "Condición húmeda"},
        {"working life", [&] { return heading("RzRadioGroup2"); }, "Working life", "Vida útil"},
        {"years", [this] { return ambient_->item(2, 4)->text(); }, "120 Years", "120 años"},
        {"ambient level", [&] { return heading("RzRadioGroup3"); }, "Ambient Level", "Nivel de agresividad"},
        {"C2", [this] { return ambient_->item(3, 0)->text(); }, "C2 Low aggressive", "C2 Agresividad baja"},
        {"C5", [this] { return ambient_->item(3, 3)->text(); }, "C5 Very high aggressive", "C5 Agresividad muy alta"},
        {"description", [this] { return ambient_->RzLabel7()->text().left(31); }, "Temperate zone, atmospheric env",
         "Zona templada, ambiente atmosfé"},
        {"corrosion second line", [&] { return label(table_, "lbl_Head1b"); }, "Environmental effects",
         "efectos ambientales"},
        {"indetermination second line", [&] { return label(table_, "lbl_Head4b"); }, "Man./extrap. of data",
         "manip./extrap. datos"},
        {"strong face", [&] { return label(wallSetup.findChild<QWidget*>(QStringLiteral("RzPanel3")), "RzLabel1"); },
         "Strong face", "Paramento reforzado"},
        {"strong face column", [&] { return wallSetup.cell(0, 4); }, "Strong face", "Paramento reforzado"},
        {"edit normatives", [&] { return options.findChild<QCheckBox*>(QStringLiteral("rzcb_editnormatives"))->text(); },
         "Edit Normatives", "Editar normativas"},
        {"about tab", [&] { return about.tabs()->tabText(0); }, "About", "Acerca de"},
    };
    // FormShow is called directly, so these windows take up the language without being opened. The
    // table of reduction factors gets no such call: its texts must already have changed with the
    // language command.
    auto check = [&](bool spanish) {
        ambient_->FormShow();
        wallSetup.FormShow();
        options.FormShow();
        about.FormShow();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(c.shown(), QString::fromUtf8(spanish ? c.spanish : c.english));
        }
    };
    form_->commands().Spanish1Click();
    Drain();
    ASSERT_EQ(LanguageCode, 4);
    check(true);
    // English is checked after Spanish, so it also has to be restored and not merely be what the
    // windows were built with.
    form_->commands().English1Click();
    Drain();
    check(false);
}

TEST_F(ProductHelpWindowsTest, ThePortugueseCommandShowsImage3) {
    EXPECT_EQ(picture_->Image1()->pixmap().toImage(), picture_->storedPicture(2)->pixmap().toImage());
    form_->commands().Portuguese1Click();
    Drain();
    ASSERT_EQ(LanguageCode, 2);
    EXPECT_EQ(picture_->Image1()->pixmap().toImage(), picture_->storedPicture(3)->pixmap().toImage());
    // If the two stored pictures were equal, the comparisons around this line would hold even when
    // the command changed nothing.
    EXPECT_NE(picture_->storedPicture(3)->pixmap().toImage(), picture_->storedPicture(2)->pixmap().toImage());
    form_->commands().English1Click();
    Drain();
    EXPECT_EQ(picture_->Image1()->pixmap().toImage(), picture_->storedPicture(2)->pixmap().toImage());
}

}  // namespace
}  // namespace quarn
