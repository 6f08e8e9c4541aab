// The language commands: loading and binding a catalogue module from the program folder, the
// notice for a missing or unusable module, the re-translation of the registered windows, the
// texts set by code and the reduction-factor picture.
//
// The program folder holds the built English, Spanish and Australian modules, two small
// fixture modules (Portuguese, Russian) built from the catalogue source with tiny tables, and
// a module without getnmsg copied in as the French one.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <memory>

#include <dlfcn.h>

#include "dialog_test_support.h"
#include "model/catalogue.h"
#include "model/project.h"
#include "tests/support/program_folder.h"
#include "ui/common/desktop_host.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/translate_form.h"
#include "ui/common/translated_windows.h"
#include "ui/dialogs/load_dialogs.h"
#include "ui/dialogs/search_dialogs.h"
#include "ui/dialogs/unreached_windows.h"
#include "ui/main_window/analysis_commands.h"
#include "ui/main_window/language_commands.h"
#include "ui/main_window/main_window.h"

namespace quarn {
namespace {

using testing::DialogTest;

// Directory of the prebuilt fixture modules, fixed at compile time by a build definition. SetUp
// copies them from here into each test's program folder, some under another name.
const QString kFixtureModules = QStringLiteral(QUARN_CATALOGUE_FIXTURE_DIR);

// Decodes a narrow literal as UTF-8, so that accented and Cyrillic expectations compare as
// characters and not as bytes.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Whether the dynamic loader holds a module, without loading it.
bool IsLoaded(const QByteArray& path) {
    // RTLD_NOLOAD makes dlopen answer only for a module that is already resident: null means not
    // loaded. A successful call still takes a reference, which dlclose has to give back; otherwise
    // this probe would itself keep the module loaded and a later check for its release would fail.
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);
    return true;
}

// Fixture for a main window with the language commands bound and English in force. Each test
// starts from a fresh program folder, form and tutorial page. Tests switch language through Run,
// then read texts through Text and MenuTitle and message boxes through Notices. The help window
// exists only in tests that call HelpWindow.
class LanguageCommandsTest : public DialogTest {
protected:
    // The order matters: the desktop hooks and the program folder come first, because showing the
    // form already binds a module, and the extra modules have to be in the folder before a test
    // asks for them. No Italian module is copied here, which the absent-module test relies on.
    void SetUp() override {
        DialogTest::SetUp();
        InstallDesktopHostHooks();
        // A fixed 96 pixels per inch keeps the windows' scaling independent of the machine.
        // TearDown puts an empty source back.
        SetPixelsPerInchSource([] { return 96; });
        folder_ = testing::MakeProgramFolder(QStringLiteral("language"));
        const QString bin = QStringLiteral(QUARN_BIN_DIR) + QLatin1Char('/');
        // QFile::copy does not overwrite, so a name that is already in the folder fails here and
        // is reported by its target name.
        auto copy = [this](const QString& from, const char* to) {
            ASSERT_TRUE(QFile::copy(from, folder_ + QLatin1Char('/') + QLatin1String(to))) << to;
        };
        copy(bin + QStringLiteral("txcat_as.so"), "txcat_as.so");
        copy(kFixtureModules + QStringLiteral("/txcat_pt.so"), "txcat_pt.so");
        copy(kFixtureModules + QStringLiteral("/txcat_ru.so"), "txcat_ru.so");
        // The module that exports no getnmsg takes the French file name, so French1Click finds a
        // file that exists but cannot be bound.
        copy(kFixtureModules + QStringLiteral("/txcat_noexport.so"), "txcat_fr.so");

        form_ = std::make_unique<TForm1>();
        tutorial_ = std::make_unique<TutorialPage>();
        // The form gets a plain pointer; the page stays owned by tutorial_, which is destroyed
        // before the form.
        form_->setTutorial(tutorial_.get());
        BindLanguageCommands(*form_);
        form_->show();  // the first showing binds the English module
        Drain();
        // Boxes recorded during start-up are dropped, so that Notices() holds only what the test
        // itself caused.
        shown_.clear();
    }
    // Windows are destroyed first, while the program folder and the base fixture still stand; the
    // base fixture, set up first, is torn down last.
    void TearDown() override {
        helpWindow_.reset();
        tutorial_.reset();
        form_.reset();
        SetPixelsPerInchSource({});
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }

    /// Runs a command through the main window's hook, as its menu item does.
    void Run(const char* handler) {
        // Looks the command up by its handler name, so an unknown name fails with that name
        // instead of calling through null. An ASSERT leaves only Run itself, and the calling test
        // goes on to its own checks.
        const LanguageCommand* command = FindLanguageCommand(QLatin1String(handler));
        ASSERT_NE(command, nullptr) << handler;
        // The table stores the hook as a pointer to member, so one table entry serves whichever
        // form's commands it is applied to. The hook is empty until BindLanguageCommands has
        // filled it, hence the check before the call.
        const std::function<void()>& hook = form_->commands().*(command->hook);
        ASSERT_TRUE(hook) << handler;
        hook();
        Drain();
    }

    // An absent button yields a text such as "<missing RzCheckBox1>", so the failed comparison
    // names the widget and no null pointer is followed.
    QString Text(const char* name) const {
        auto* button = form_->findChild<QAbstractButton*>(QLatin1String(name));
        return button != nullptr ? button->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }
    // An absent menu gives an empty title, which differs from the titles such as "&Idioma" that
    // the tests expect.
    QString MenuTitle(const char* name) const {
        auto* menu = form_->findChild<QMenu*>(QLatin1String(name));
        return menu != nullptr ? menu->title() : QString();
    }
    // Messages of the boxes recorded since shown_ was last cleared, oldest first and with repeats
    // kept, so a test can check how often a notice came.
    QStringList Notices() const {
        QStringList out;
        for (const auto& d : shown_) out << d.message;
        return out;
    }

    /// A stand-in of the reduction-factor help window: Image1 shows, Image2..4 are the stored
    /// pictures (one colour each), and one tagged label.
    QWidget& HelpWindow() {
        // A second call replaces the earlier window. The labels are its children and go with it,
        // so the pointers registered below are good only while helpWindow_ lives.
        helpWindow_ = std::make_unique<QDialog>();
        // White belongs to none of the stored pictures. A red, green or blue Image1 therefore
        // shows that a stored picture was put into it: red is Image2, green Image3, blue Image4.
        const Qt::GlobalColor colours[] = {Qt::white, Qt::red, Qt::green, Qt::blue};
        std::array<QLabel*, 4> images{};
        for (int i = 0; i < 4; ++i) {
            auto* label = new QLabel(helpWindow_.get());
            label->setObjectName(QStringLiteral("Image%1").arg(i + 1));
            QPixmap picture(8, 8);
            picture.fill(colours[i]);
            label->setPixmap(picture);
            images[static_cast<size_t>(i)] = label;
        }
        // The first argument is the label that changes; the other three supply the pictures and
        // keep the order Image2, Image3, Image4.
        RegisterReductionFactorPictures(images[0], {images[1], images[2], images[3]});
        auto* tagged = new QLabel(QStringLiteral("Show Input"), helpWindow_.get());
        tagged->setObjectName(QStringLiteral("Tagged"));
        // The tag, not the text or object name, ties the label to its catalogue entry. In Spanish
        // the tests expect "Mostrar datos" for it.
        SetComponentTag(tagged, 152900);
        // Registration is what lets a language command reach this window. It succeeds only for
        // names on the window list, so the name has to be one of those.
        EXPECT_TRUE(RegisterTranslatedWindow(QStringLiteral("frm_HELP_RFAux"), helpWindow_.get()));
        return *helpWindow_;
    }
    // One pixel is enough because each picture is filled with a single colour. HelpWindow must
    // have been called before.
    QColor ShownPictureColour() const {
        auto* image = helpWindow_->findChild<QLabel*>(QStringLiteral("Image1"));
        return image->pixmap().toImage().pixelColor(0, 0);
    }

    QString folder_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TutorialPage> tutorial_;
    // Null until HelpWindow is called, and reset first in TearDown.
    std::unique_ptr<QDialog> helpWindow_;
};

// ---- The table ------------------------------------------------------------------------------

TEST_F(LanguageCommandsTest, EachCommandHasItsModuleCodeAndHelpFile) {
    // The codes are not consecutive, and the help file does not always match the language: Italian
    // and French use the English one, Russian and Chinese the Portuguese one. German has no code
    // of its own and carries kKeepLanguageCode instead.
    struct Case {
        const char* handler;
        const char* file;
        int code;
        const char* help;
    } cases[] = {
        {"English1Click", "txcat_en.so", 0, "quarn_en.hlp"},      {"Italian1Click", "txcat_it.so", 1, "quarn_en.hlp"},
        {"Portuguese1Click", "txcat_pt.so", 2, "quarn_pt.hlp"},   {"French1Click", "txcat_fr.so", 3, "quarn_en.hlp"},
        {"Spanish1Click", "txcat_sp.so", 4, "quarn_sp.hlp"},      {"russian1click", "txcat_ru.so", 7, "quarn_pt.hlp"},
        {"chinese1Click", "txcat_cn.so", 10, "quarn_pt.hlp"},     {"turkish1Click", "txcat_tr.so", 11, "quarn_tr.hlp"},
        {"Australian1Click", "txcat_as.so", 12, "quarn_as.hlp"},  {"German1Click", "txcat_ge.so", kKeepLanguageCode, "quarn_ge.hlp"},
    };
    // With equal sizes and each distinct handler found below, a command added to the table without
    // a row here fails the test.
    ASSERT_EQ(LanguageCommands().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        const LanguageCommand* command = FindLanguageCommand(QLatin1String(c.handler));
        ASSERT_NE(command, nullptr);
        EXPECT_STREQ(command->fileName, c.file);
        EXPECT_EQ(command->languageCode, c.code);
        EXPECT_STREQ(command->helpFile, c.help);
        // Only the German row carries kKeepLanguageCode, so it is the one command expected to be
        // limited to the main window.
        EXPECT_EQ(command->mainWindowOnly, c.code == kKeepLanguageCode);
        EXPECT_TRUE(form_->commands().*(command->hook));
    }
}

// Goes through the real menu actions instead of Run, which proves the wiring from item to hook.
// The last step uses the tutorial page's own item and must change the same LanguageCode, ending at
// 2.
TEST_F(LanguageCommandsTest, MenuItemsRunTheirCommands) {
    form_->action(QStringLiteral("dxBarButton63"))->trigger();  // "Español (Spanish) "
    Drain();
    EXPECT_EQ(LanguageCode, 4);
    form_->action(QStringLiteral("dxBarButton73"))->trigger();  // "Australian Standard (English)"
    Drain();
    EXPECT_EQ(LanguageCode, 12);
    tutorial_->portuguese1()->trigger();
    Drain();
    EXPECT_EQ(LanguageCode, 2);
    // A module that could not be used would leave a notice; the joined texts are printed if there
    // are any.
    EXPECT_TRUE(Notices().isEmpty()) << Notices().join(QLatin1Char('|')).toStdString();
}

// ---- Modules that cannot be used --------------------------------------------------------------

TEST_F(LanguageCommandsTest, AbsentModuleKeepsTheLanguageAndSaysSoEachTime) {
    ASSERT_EQ(LanguageCode, 0);
    // The handle bound at start, kept to prove that a failed switch leaves the same module bound
    // and does not merely load English again.
    const void* english = CatalogueModule;
    const QString language = MenuTitle("dxBarSubItemLanguage");
    Run("Italian1Click");
    Run("Italian1Click");
    // Two runs, two notices: the message is not suppressed on repetition.
    EXPECT_EQ(Notices(), QStringList({QStringLiteral("File not found: txcat_it.so"),
                                      QStringLiteral("File not found: txcat_it.so")}));
    EXPECT_EQ(LanguageCode, 0);
    EXPECT_EQ(CatalogueModule, english);
    EXPECT_EQ(form_->helpFile(), QStringLiteral("quarn_en.hlp"));
    EXPECT_EQ(MenuTitle("dxBarSubItemLanguage"), language);

    // The notice is the bound catalogue's message 14.
    Run("Spanish1Click");
    // Drops the two English notices, so the next check sees only the one issued while Spanish is
    // bound.
    shown_.clear();
    Run("Italian1Click");
    // The failed switch reports in the language still in force, and the state checked next is
    // Spanish (code 4), not the English the program started with.
    EXPECT_EQ(Notices(), QStringList({U("Archivo no encontrado: txcat_it.so")}));
    EXPECT_EQ(LanguageCode, 4);
    EXPECT_EQ(MenuTitle("dxBarSubItemLanguage"), QStringLiteral("&Idioma"));
}

TEST_F(LanguageCommandsTest, ModuleWithoutGetnmsgIsNotBound) {
    // The file exists here, so this covers the step after finding it: a module lacking the needed
    // export must leave the previous binding as it was, with the same notice as for an absent
    // file.
    const void* english = CatalogueModule;
    Run("French1Click");  // txcat_fr.so here exports no getnmsg
    EXPECT_EQ(Notices(), QStringList({QStringLiteral("File not found: txcat_fr.so")}));
    EXPECT_EQ(LanguageCode, 0);
    EXPECT_EQ(CatalogueModule, english);
    EXPECT_EQ(form_->catalogue()->fileName(), QStringLiteral("txcat_en.so"));
    // The text passed in is "x", so getting the English sentence back proves that it came from
    // message 13 of the bound catalogue.
    EXPECT_EQ(TranslateText("x", 13), "Invalid numeric format");
}

// ---- Switching back and forth ---------------------------------------------------------------

TEST_F(LanguageCommandsTest, SpanishEnglishSpanish) {
    // The dialog belongs to the analysis commands and lives through all the switches, so the test
    // sees one window being re-translated rather than new ones being built.
    Toverstdata* dialog = form_->analysisCommands()->overstdata();
    // Shows the dialog, reads one label and hides it again, so that the next call goes through a
    // new showing. The label is found by its tag because its text changes with the language;
    // without a match the result is an empty string.
    auto leftOffset = [&] {
        dialog->show();  // translates itself
        Drain();
        QString text;
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (ComponentTag(l) == 14106) text = l->text();
        dialog->hide();
        return text;
    };
    // SI is set first because the expected label texts carry the unit, "[m]".
    form_->SI1Click();

    Run("Spanish1Click");
    EXPECT_EQ(LanguageCode, 4);
    EXPECT_EQ(form_->helpFile(), QStringLiteral("quarn_sp.hlp"));
    EXPECT_EQ(Text("RzCheckBox1"), QStringLiteral("Mostrar datos"));
    EXPECT_EQ(leftOffset(), QStringLiteral("Distancia &izquierda [m]:"));
    // The full path in the local 8-bit encoding, as dlopen takes bytes; IsLoaded needs it to ask
    // about this very file.
    const QByteArray spanishPath = (folder_ + QStringLiteral("/txcat_sp.so")).toLocal8Bit();
    EXPECT_TRUE(IsLoaded(spanishPath));

    Run("English1Click");
    EXPECT_TRUE(Notices().isEmpty()) << Notices().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(LanguageCode, 0);
    EXPECT_EQ(form_->helpFile(), QStringLiteral("quarn_en.hlp"));
    EXPECT_EQ(form_->catalogue()->fileName(), QStringLiteral("txcat_en.so"));
    EXPECT_EQ(Text("RzCheckBox1"), QStringLiteral("Show Input"));
    EXPECT_EQ(MenuTitle("dxBarSubItemLanguage"), QStringLiteral("&Language"));
    EXPECT_EQ(leftOffset(), QStringLiteral("&Left offset [m]:"));
    EXPECT_FALSE(IsLoaded(spanishPath));  // released once English was bound
    // Unit suffixes follow the unit system at translation time.
    form_->Imp1Click();
    QDialog window;
    // Both labels start with Spanish texts, so the English results can come only from their tags.
    // Tag 11024 has a unit that follows the system, [kN/m³] becoming [lb/ft³]; tag 11045 has none
    // and keeps its trailing blank.
    auto* weight = new QLabel(QStringLiteral("Peso &específico [kN/m³]:"), &window);
    auto* slope = new QLabel(QStringLiteral("&Pendiente (grad.): "), &window);
    SetComponentTag(weight, 11024);
    SetComponentTag(slope, 11045);
    TranslateForm(&window);
    EXPECT_EQ(weight->text(), U("Specific &weight [lb/ft³]:"));
    EXPECT_EQ(slope->text(), QStringLiteral("&Slope (deg.): "));
    // Back to SI, so the second Spanish round runs under the same units as the first.
    form_->SI1Click();

    Run("Spanish1Click");
    EXPECT_TRUE(Notices().isEmpty());
    EXPECT_EQ(form_->catalogue()->fileName(), QStringLiteral("txcat_sp.so"));
    // The shared handle and the form's catalogue object must agree after the module was released
    // and loaded a second time.
    EXPECT_EQ(CatalogueModule, form_->catalogue()->handle());
    EXPECT_TRUE(IsLoaded(spanishPath));  // loaded again by name
    EXPECT_EQ(TranslateText("Invalid numeric format", 13), U("Formato numérico no válido").toStdString());
    EXPECT_EQ(Text("RzCheckBox1"), QStringLiteral("Mostrar datos"));
}

// Qt's own windows speak the language in force too: a file dialog made before the switch is
// re-translated by the switch, and a button box made afterwards starts in the language. The
// Australian catalogue is English, so Qt's own English comes back with it.
TEST_F(LanguageCommandsTest, QtOwnDialogTextsFollowTheLanguage) {
    // Made before the switch, as the program makes its open and save dialogs at start.
    auto* open = new QFileDialog(form_.get());
    // The widget version is needed because the test reads the dialog's child widgets, the button
    // box and lookInLabel, which a native dialog would not offer.
    open->setOption(QFileDialog::DontUseNativeDialog, true);
    // Each lookup may fail, and then a marker text is returned, so a changed dialog layout shows
    // up as a readable mismatch.
    auto cancelOf = [](QWidget* window) {
        auto* box = window->findChild<QDialogButtonBox*>();
        QPushButton* cancel = box != nullptr ? box->button(QDialogButtonBox::Cancel) : nullptr;
        return cancel != nullptr ? cancel->text() : QStringLiteral("<no Cancel button>");
    };
    // Builds a new box on each call. It covers widgets made after the switch, where cancelOf(open)
    // covers one made before it.
    auto freshCancel = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    };
    auto lookIn = [&] {
        auto* label = open->findChild<QLabel*>(QStringLiteral("lookInLabel"));
        return label != nullptr ? label->text() : QStringLiteral("<no label>");
    };
    struct Step {
        const char* command;
        QString cancel;
        QString lookIn;
    };
    // Spanish comes twice with English between, so Qt's translation has to be taken away and put
    // back. Australian follows Spanish directly, to show that leaving Spanish for another English
    // catalogue also restores Qt's own texts.
    const Step steps[] = {{"Spanish1Click", QStringLiteral("Cancelar"), QStringLiteral("Ver en:")},
                          {"English1Click", QStringLiteral("Cancel"), QStringLiteral("Look in:")},
                          {"Spanish1Click", QStringLiteral("Cancelar"), QStringLiteral("Ver en:")},
                          {"Australian1Click", QStringLiteral("Cancel"), QStringLiteral("Look in:")}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        Run(step.command);
        EXPECT_EQ(freshCancel(), step.cancel);
        EXPECT_EQ(cancelOf(open), step.cancel);
        EXPECT_EQ(lookIn(), step.lookIn);
    }
}

// Every visible text follows the language: the toolbar's captions and hints, the start page's
// the loads dialog's caption; a glyph caption stays.
TEST_F(LanguageCommandsTest, ToolbarStartPageAndCaptionsFollowTheLanguage) {
    // One expected text per language serves both the caption and the hint, since check() compares
    // the two with the same string.
    struct Case {
        const char* name;
        const char* english;
        const char* spanish;  // UTF-8
    };
    const Case cases[] = {
        {"rzbtn_new", "New Project", "Nuevo proyecto"},
        {"rzbtn_open", "Open Project", "Abrir proyecto"},
        {"rzbtn_save", "Save Project", "Guardar proyecto"},
        {"rzbtn_preview", "Preview Print", "Vista previa"},
        {"rzbtn_print", "Print", "Imprimir"},
        {"rzbtn_pdf", "Export to PDF", "Exportar a PDF"},
        {"rzbtn_jpg", "Export to JPG", "Exportar a JPG"},
        {"rzbtn_about", "Info", "Informaci\xC3\xB3n"},
        {"rzbtn_calculate", "Run", "Calcular"},
        {"RzToolbarButton1", "Run", "Calcular"},
    };
    // Made here and not registered by the test, so check() translates it by a direct call to
    // TranslateForm.
    Tbkloadsform loads;
    // Compares everything with one language's column and is run after each switch. The English
    // pass comes second, so texts left over from Spanish would be caught.
    auto check = [&](bool spanish) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const QString expected = QString::fromUtf8(spanish ? c.spanish : c.english);
            EXPECT_EQ(Text(c.name), expected);
            EXPECT_EQ(form_->findChild<QAbstractButton*>(QLatin1String(c.name))->toolTip(), expected);
        }
        // This button's caption is a glyph, not a word, and has to survive both directions
        // unchanged.
        EXPECT_EQ(Text("SpeedButton4"), QStringLiteral("-"));
        TranslateForm(&loads);
        EXPECT_EQ(loads.windowTitle(), spanish ? QStringLiteral("Cargas sobre el relleno")
                                               : QStringLiteral("Loads on backfill"));
    };
    Run("Spanish1Click");
    check(true);
    Run("English1Click");
    check(false);
}

// ---- Texts set by code and the picture --------------------------------------------------------

TEST_F(LanguageCommandsTest, ViewModeItemsAndLoadClassBoxesFollowEachCommand) {
    QComboBox box;
    // Plain digits at the start, so a class name found later must have been written by a language
    // command. The count of four must stay the same.
    box.addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    RegisterLoadClassBox(&box);
    struct Case {
        const char* handler;
        const char* edit;    // 160500 of the language's table
        const char* render;  // 160600
        QStringList classes; // 160700..161000; empty where the table has none
    } cases[] = {
        {"Spanish1Click", "Modo edición", "Modo representación",
         {U("Permanente favorable"), U("Permanente desfavorable"), U("Variable favorable"), U("Variable desfavorable")}},
        {"Portuguese1Click", "Modo de edição", "Modo de renderização",
         {U("Permanente favorável"), U("Permanente desfavorável"), U("Variável favorável"), U("Variável desfavorável")}},
        {"Australian1Click", "Edit mode", "Render mode",
         {U("Dead load Resisting"), U("Dead load Acting"), U("Live load Resisting"), U("Live load Acting")}},
        {"russian1click", "Режим правки", "Режим отображения", {}},
        {"English1Click", "Edit mode", "Render mode",
         {U("Permanent Favorable"), U("Permanent Unfavorable"), U("Variable Favorable"), U("Variable Unfavorable")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        Run(c.handler);
        EXPECT_EQ(Text("RzRadioGroup2_0"), U(c.edit));
        EXPECT_EQ(Text("RzRadioGroup2_1"), U(c.render));
        // The Russian fixture table has no class names, so only the two mode items are checked for
        // it and nothing is claimed about the box.
        if (c.classes.isEmpty()) continue;
        ASSERT_EQ(box.count(), 4);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(box.itemText(i), c.classes[i]) << i;
    }
    EXPECT_TRUE(Notices().isEmpty()) << Notices().join(QLatin1Char('|')).toStdString();
}

// Checks the mapping first as a plain function, then through the commands. Code 2 selects Image3,
// code 4 Image4 and the other listed codes Image2.
TEST_F(LanguageCommandsTest, ReductionFactorPictureByLanguageCode) {
    const struct {
        int code;
        const char* picture;
    } names[] = {{0, "Image2"}, {1, "Image2"}, {2, "Image3"}, {3, "Image2"}, {4, "Image4"},
                 {7, "Image2"}, {10, "Image2"}, {11, "Image2"}, {12, "Image2"}};
    for (const auto& n : names) EXPECT_EQ(ReductionFactorPictureName(n.code), QLatin1String(n.picture)) << n.code;

    // The window has to be registered before the switches. Portuguese, Russian and Spanish are run
    // in that order so that the expected picture differs each time: green, red, blue.
    HelpWindow();
    Run("Portuguese1Click");
    EXPECT_EQ(ShownPictureColour(), QColor(Qt::green));  // Image3
    Run("russian1click");
    EXPECT_EQ(ShownPictureColour(), QColor(Qt::red));  // Image2
    Run("Spanish1Click");
    EXPECT_EQ(ShownPictureColour(), QColor(Qt::blue));  // Image4
    EXPECT_EQ(helpWindow_->findChild<QLabel*>(QStringLiteral("Tagged"))->text(), QStringLiteral("Mostrar datos"));
}

// ---- German: the main window only -----------------------------------------------------------

TEST_F(LanguageCommandsTest, GermanTranslatesTheMainWindowOnly) {
    // No German module is delivered; the Spanish one stands in for it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUARN_BIN_DIR "/txcat_sp.so"), folder_ + QStringLiteral("/txcat_ge.so")));
    // Opened and registered before the command, so it would be translated if the command reached
    // beyond the main window.
    QWidget& help = HelpWindow();
    auto* tagged = help.findChild<QLabel*>(QStringLiteral("Tagged"));
    const QColor picture = ShownPictureColour();
    Run("German1Click");
    EXPECT_TRUE(Notices().isEmpty());
    // kKeepLanguageCode leaves the code at the English 0 although the main window's texts and the
    // help file have changed.
    EXPECT_EQ(LanguageCode, 0);
    EXPECT_EQ(form_->helpFile(), QStringLiteral("quarn_ge.hlp"));
    EXPECT_TRUE(form_->action(QStringLiteral("German1"))->isChecked());
    EXPECT_EQ(Text("RzCheckBox1"), QStringLiteral("Mostrar datos"));
    // Other windows, the picture and the texts set by code are left as they were.
    EXPECT_EQ(tagged->text(), QStringLiteral("Show Input"));
    EXPECT_EQ(ShownPictureColour(), picture);
    EXPECT_EQ(Text("RzRadioGroup2_0"), QStringLiteral("Edit mode"));
}

// ---- The window list --------------------------------------------------------------------------

TEST_F(LanguageCommandsTest, WindowListTakesListedNamesAndForgetsDestroyedWindows) {
    // "optform" is not a name the list accepts: registration returns false and a lookup of that
    // name still gives null.
    QDialog stray;
    EXPECT_FALSE(RegisterTranslatedWindow(QStringLiteral("optform"), &stray));
    EXPECT_EQ(TranslatedWindow(QStringLiteral("optform")), nullptr);
    EXPECT_EQ(TranslatedWindow(QStringLiteral("Form1")), form_.get());
    EXPECT_EQ(TranslatedWindow(QStringLiteral("frm_Tutorial")), tutorial_.get());
    {
        // The inner block ends the window's life while its name is still registered. The lookup
        // afterwards must give null, because the next language command goes through the same list.
        QDialog begin;
        ASSERT_TRUE(RegisterTranslatedWindow(QStringLiteral("frm_Begin"), &begin));
        EXPECT_EQ(TranslatedWindow(QStringLiteral("frm_Begin")), &begin);
    }
    EXPECT_EQ(TranslatedWindow(QStringLiteral("frm_Begin")), nullptr);
    Run("Spanish1Click");  // skips the destroyed and the never-registered windows
    EXPECT_EQ(Text("RzCheckBox1"), QStringLiteral("Mostrar datos"));
}

// ---- Pictures to look at ----------------------------------------------------------------------

// Under a real X server (xvfb-run with QT_QPA_PLATFORM=xcb) the whole screen is saved as well.
TEST_F(LanguageCommandsTest, Pictures) {
    // The offscreen platform has no screen worth saving, so only the widget pictures are written
    // there.
    const bool realScreen = QGuiApplication::platformName() != QLatin1String("offscreen");
    auto save = [&](QWidget& w, const char* name) {
        // A real X server needs time to map and paint the window; offscreen, a wait of 0 is
        // enough.
        QTest::qWait(realScreen ? 400 : 0);
        Drain();
        const QString out = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/language_%1.png").arg(QLatin1String(name));
        // grab() renders the widget itself. The second picture below takes the whole screen
        // instead, with window 0 standing for the desktop.
        EXPECT_TRUE(w.grab().save(out));
        if (realScreen) {
            EXPECT_TRUE(w.screen()->grabWindow(0).save(
                QStringLiteral(QUARN_TEST_OUTPUT_DIR "/language_screen_%1.png").arg(QLatin1String(name))));
        }
    };
    form_->SI1Click();
    form_->resize(1200, 800);
    Run("Spanish1Click");
    save(*form_, "main_spanish");
    Run("Australian1Click");
    save(*form_, "main_australian");

    Run("Spanish1Click");
    Toverstdata* dialog = form_->analysisCommands()->overstdata();
    // The dialog is shown once in Spanish and hidden before the switch to English. The picture
    // saved after the next showing lets a reader see whether Spanish texts or widths remain.
    dialog->show();
    Drain();
    dialog->hide();
    Run("English1Click");
    dialog->show();
    save(*dialog, "dialog_english_after_spanish");
    dialog->hide();
}

}  // namespace
}  // namespace quarn
