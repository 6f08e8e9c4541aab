// The main window's remaining commands and panels: documents, help, the side panel's buttons,
// the Eurocode 7 table, full screen, "Show Input", the header after a unit switch, the legend
// of the render view, the hidden geometry memo and the results overlay's collapse button.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

#include "dialog_test_support.h"
#include "model/project_file.h"
#include "tests/support/program_folder.h"
#include "ui/common/desktop_host.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/translate_form.h"
#include "ui/dialogs/eurocode_window.h"
#include "ui/main_window/legend_panel.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_commands.h"
#include "ui/main_window/results_panel.h"
#include "ui/section/hot_spots.h"
#include "ui/section_view/render_textures.h"
#include "ui/section_view/section_view.h"

namespace quarn {
namespace {

using testing::DialogTest;
using testing::MakeProgramFolder;

// Fixture for the main window with its remaining commands bound. SetUp makes no window: a test
// calls Open() first, since form_ and parts_ are empty until then. Message boxes land in shown_
// and requests to open a document in opened_, so no outside program is started.
class MainWindowCommandsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        InstallDesktopHostHooks();
        SetPixelsPerInchSource([] { return 96; });
    }
    void TearDown() override {
        // The window goes first, while the program folder and the desktop hooks it may use are
        // still in place.
        form_.reset();
        // LanguageCode is shared by all windows and the document test writes it directly, so it is
        // set to a fixed value for whatever runs next.
        LanguageCode = 1;
        SetPixelsPerInchSource({});
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }

    /// The main window on a fixture program folder with this binder's hooks, shown.
    TForm1& Open() {
        // The folder is made before the form, so the window finds the fixture folder from its
        // construction on.
        folder_ = MakeProgramFolder(QStringLiteral("commands"));
        form_ = std::make_unique<TForm1>();
        // The opener only records the URL and returns openerAccepts_. It reads that member at the
        // moment of the call, so a test can change the answer after Open(). It captures this, so
        // the window must not outlive the fixture.
        parts_ = BindMainWindowCommands(*form_, [this](const QUrl& url) {
            opened_ << url;
            return openerAccepts_;
        });
        form_->show();
        Drain();
        // A wall that draws (the first showing started a new project), so that the view has a
        // section to pan and to render.
        EXPECT_TRUE(ReadProjectFile(QUARN_SOURCE_DIR "/tests/fixtures/small_wall.qxs"));
        // Reading the file changes only the project data; the redraw brings the loaded wall into
        // the view.
        form_->sectionView()->RedrawSection();
        // Boxes from the first showing and from loading are not the test's concern.
        shown_.clear();
        return *form_;
    }

    // Runs a menu or bar item by its object name. An unknown name fails with that name instead of
    // following a null action.
    void Trigger(const char* item) {
        QAction* action = form_->action(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    QString folder_;
    std::unique_ptr<TForm1> form_;
    // What the binder returned: the tests reach the Eurocode window, the legend and the collapse
    // button through it.
    MainWindowCommandParts parts_;
    QList<QUrl> opened_;
    // The answer the opener gives. False plays a system with no program for the document.
    bool openerAccepts_ = true;
};

// ---- Documents -------------------------------------------------------------------------------

struct DocumentCase {
    const char* name;
    const char* item;        // the Help menu's bar item
    int languageCode;
    const char* present;     // file put into the program folder ("" none)
    bool openerAccepts;
    // The pair present and opened tells the cases apart: both empty means that the file is absent
    // and the opener must not be asked, both filled that it is asked exactly once.
    const char* opened;      // file name the opener is asked for ("" not asked)
    const char* message;     // the box shown ("" none)
};

TEST_F(MainWindowCommandsTest, DocumentsOpenFromTheProgramFolderOrSayWhy) {
    // The manual depends on the language: code 2 takes the Portuguese file, 4 the Spanish one,
    // while 7 and 1 take the English one. A refusing opener brings up a box for the manual and the
    // privacy policy, but none for the terms.
    const DocumentCase cases[] = {
        {"portuguese manual", "dxBarButton66", 2, "Quarn_Manual do Usu\u00e1rio_R9-PT.pdf", true,
         "Quarn_Manual do Usu\u00e1rio_R9-PT.pdf", ""},
        {"spanish manual", "dxBarButton66", 4, "Quarn_Guia de Utilizaci\u00f3n_R9-SP.pdf", true,
         "Quarn_Guia de Utilizaci\u00f3n_R9-SP.pdf", ""},
        {"russian gets english", "dxBarButton66", 7, "Quarn_User Guide Manual_R9.pdf", true,
         "Quarn_User Guide Manual_R9.pdf", ""},
        {"manual missing", "dxBarButton66", 1, "", true, "", "File QUARN User Guide Manual.pdf not found"},
        {"manual, no program", "dxBarButton66", 1, "Quarn_User Guide Manual_R9.pdf", false,
         "Quarn_User Guide Manual_R9.pdf", "Acrobat Reader not found!"},
        {"terms, no program", "dxBarButton68", 1, "Software Terms and Conditions.pdf", false,
         "Software Terms and Conditions.pdf", ""},
        {"terms missing", "dxBarButton68", 1, "", true, "", "File Software Terms and Conditions.pdf not found"},
        {"privacy, no program", "dxBarButton70", 1, "Privacy Policy Vendraloni Software Suite.pdf", false,
         "Privacy Policy Vendraloni Software Suite.pdf", "Acrobat Reader not found!"},
        {"reference missing", "dxBarButton67", 1, "", true, "", "File Quarn_Reference Manual.pdf not found"},
        {"zmt manual", "dxBarButton69", 1, "QUARN_ZMT_Manual.pdf", true, "QUARN_ZMT_Manual.pdf", ""},
    };
    Open();
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left, since all cases share one folder. Without it a
        // "missing" case could find a file from an earlier row.
        for (const QString& f : QDir(folder_).entryList({QStringLiteral("*.pdf")})) QFile::remove(folder_ + QLatin1Char('/') + f);
        if (*c.present != '\0') {
            QFile file(folder_ + QLatin1Char('/') + QString::fromUtf8(c.present));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // A short header is enough, because the recording opener never reads the file.
            file.write("%PDF-1.4\n");
        }
        // Set directly rather than by a language command, so no catalogue module is needed and the
        // messages stay the same for each case.
        LanguageCode = c.languageCode;
        openerAccepts_ = c.openerAccepts;
        opened_.clear();
        shown_.clear();
        Trigger(c.item);
        if (*c.opened == '\0') {
            EXPECT_TRUE(opened_.isEmpty());
        } else {
            // Stops the test before indexing if the opener was not asked, or was asked more than
            // once.
            ASSERT_EQ(opened_.size(), 1);
            EXPECT_TRUE(opened_[0].isLocalFile());
            // The full path is compared, which shows that the document is taken from the program
            // folder and that accented names survive the way through the URL.
            EXPECT_EQ(opened_[0].toLocalFile(), QDir(folder_).filePath(QString::fromUtf8(c.opened)));
        }
        if (*c.message == '\0') {
            EXPECT_TRUE(shown_.empty());
        } else {
            ASSERT_EQ(shown_.size(), 1u);
            EXPECT_EQ(shown_[0].message, QString::fromLatin1(c.message));
        }
    }
}

TEST_F(MainWindowCommandsTest, ContentsSaysHelpIsNotAvailable) {
    Open();
    Trigger("Contents1");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].message, QStringLiteral("Help files are not available on this platform."));
}

// ---- Side panel buttons ------------------------------------------------------------------------

TEST_F(MainWindowCommandsTest, SidePanelRunAndOlderAllButtonRunTheirCommands) {
    TForm1& form = Open();
    int runs = 0, alls = 0;
    // Counters replace the bound hooks after Open(), so no analysis runs. The test also shows that
    // the buttons look up the hook when clicked and do not keep a copy from binding time.
    form.commands().rzbtn_calculateClick = [&] { ++runs; };
    form.commands().All1Click = [&] { ++alls; };
    form.findChild<QPushButton*>(QStringLiteral("RzBitBtn27"))->click();
    form.findChild<QToolButton*>(QStringLiteral("SpeedButton9"))->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(alls, 1);
}

TEST_F(MainWindowCommandsTest, SidePanelButtonsCarryTheirNames) {
    TForm1& form = Open();
    int products = 0, ambients = 0;
    // Both set-up hooks are replaced by counters, so the clicks open no dialog. Three clicks must
    // give one product call and two ambient calls, 1 + 2 = 3.
    form.commands().ProductSetupClick = [&] { ++products; };
    form.commands().AmbientSetupClick = [&] { ++ambients; };
    form.findChild<QPushButton*>(QStringLiteral("RzBitBtn15"))->click();
    form.findChild<QPushButton*>(QStringLiteral("RzBitBtn1"))->click();
    form.findChild<QPushButton*>(QStringLiteral("RzBitBtn4"))->click();
    EXPECT_EQ(products, 1);
    EXPECT_EQ(ambients, 2);
}

// ---- Eurocode 7 table ------------------------------------------------------------------------

TEST_F(MainWindowCommandsTest, EurocodeWindowShowsTheFixedTable) {
    Open();
    Tfrm_EUROCODE* shownWindow = nullptr;
    // Called with the dialog in place of a user. It keeps the pointer for the checks below and
    // hands back the dialog's present result, which ends the showing.
    answer_ = [&](QDialog& d) {
        shownWindow = qobject_cast<Tfrm_EUROCODE*>(&d);
        return d.result();
    };
    Trigger("dxBarButton33");
    ASSERT_NE(shownWindow, nullptr);
    // It is the binder's own window, not one made for each showing, which is why it can still be
    // inspected after it has closed.
    EXPECT_EQ(shownWindow, parts_.eurocode);
    const Tfrm_EUROCODE& w = *shownWindow;
    EXPECT_EQ(w.size(), QSize(892, 553));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);

    // Samples of each kind of cell: symbol with value, a dash in both places (row 3), a symbol
    // whose value is blank (row 6 under A1) and a value beside a dash (row 15).
    const struct {
        int row;
        const char* column;
        const char* symbol;
        const char* value;
    } cells[] = {
        {0, "A1", "\u03b3G;dst / \u03b3G;unfav", "1.35"},
        {11, "R2", "\u03b3Rv", "1.40"},
        {6, "EQU", "\u03b3\u03c6\u00b4", "1.25"},
        {3, "A1", "-", "-"},
        {6, "A1", "\u03b3\u03c6\u00b4", ""},
        {15, "EQU", "-", "1.00"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.column);
        EXPECT_EQ(w.cell(c.row, 1)->text(), QString::fromUtf8(c.symbol));
        // The symbol sits in column 1 for each row, while the value's column is looked up by its
        // heading. Row 6 therefore has the same symbol in both samples but 1.25 under EQU and
        // nothing under A1.
        EXPECT_EQ(w.cell(c.row, Tfrm_EUROCODE::ColumnOf(QString::fromLatin1(c.column)))->text(),
                  QString::fromUtf8(c.value));
    }
    EXPECT_EQ(w.cell(6, 0)->text(), QString::fromUtf8("Coefficient of shearing resistance (tan \u03c6')"));
    EXPECT_EQ(w.approaches(0).value(3), QStringLiteral("DESIGN APPROACH 3: A2+M2+R3"));
    EXPECT_EQ(w.approaches(1).value(3), QStringLiteral("DESIGN APPROACH 3: M2+R3"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lb_static"))->text(), QStringLiteral("STATIC CONDITION"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lb_dynamic"))->text(), QStringLiteral("DYNAMIC CONDITION"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lb_band_GEO"))->text(), QStringLiteral("GEO - Partial factor sets"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lb_title"))->text(), QStringLiteral("Eurocode 7 EN 1997-1"));
}

// ---- Full screen, Show Input, header -------------------------------------------------------------

TEST_F(MainWindowCommandsTest, FullScreenMaximisesAndTheViewTakesTheMaximisedSize) {
    TForm1& form = Open();
    // Leaves any maximised state from the first showing and takes a size well below the screen, so
    // that the command has something to change.
    form.showNormal();
    form.resize(900, 700);
    Drain();
    ASSERT_FALSE(form.isMaximized());
    Trigger("Fullscreen1");
    Drain();
    EXPECT_TRUE(form.isMaximized());
    const QImage& picture = form.sectionView()->editPicture();
    EXPECT_FALSE(form.sectionView()->lastDrawingFailed());
    // The picture fills the part of the view it is drawn in (the scroll area of the mode
    // shown), without scroll bars.
    SectionView* view = form.sectionView();
    // Each mode draws in its own widget, and only the one shown has the size to compare.
    const QWidget* shown = view->state().RenderMode ? view->imgRender() : view->image1();
    // Two steps up: the widget's parent is the scroll area's viewport, and the viewport's parent
    // is the scroll area. With any other nesting the cast gives null and the test stops there.
    const auto* scroll = qobject_cast<const QAbstractScrollArea*>(shown->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    // maximumViewportSize is the size the viewport has with no scroll bars, so equality proves
    // that the picture both fills the area and needs none.
    EXPECT_EQ(picture.size(), scroll->maximumViewportSize());
    EXPECT_LT(picture.width(), form.width() - 400);  // right of the side panel
}

TEST_F(MainWindowCommandsTest, ShowInputHidesAndRestoresTheSidePanelAndThePan) {
    TForm1& form = Open();
    auto* showInput = form.findChild<QCheckBox*>(QStringLiteral("RzCheckBox1"));
    auto* splitter = form.findChild<QSplitter*>(QStringLiteral("RzSplitter1"));
    ASSERT_NE(showInput, nullptr);
    ASSERT_NE(splitter, nullptr);
    SectionView* view = form.sectionView();

    // setModeItem selects the item and RzRadioGroup2Click applies it, as a user's click would.
    // Item 0 is the edit mode, the one in which the pan follows the side panel.
    view->setModeItem(0);
    view->RzRadioGroup2Click();
    ASSERT_TRUE(showInput->isChecked());
    // The sizes and the pan are noted before the first click, because the second click has to
    // bring both back.
    const QList<int> sizes = splitter->sizes();
    const double xpan = XPan;
    showInput->click();
    EXPECT_EQ(splitter->sizes().value(0), 0);
    EXPECT_NE(XPan, xpan) << "the view pans right three times";
    showInput->click();
    EXPECT_EQ(splitter->sizes(), sizes);
    // Compared with a tolerance, since panning out and back again is floating-point arithmetic and
    // need not return to the identical value.
    EXPECT_NEAR(XPan, xpan, 1e-9);

    // In the render mode the same button must leave the pan alone, so here the comparison is exact
    // after both clicks.
    view->setModeItem(1);
    view->RzRadioGroup2Click();
    const double renderPan = XPan;
    showInput->click();
    EXPECT_EQ(XPan, renderPan);
    showInput->click();
    EXPECT_EQ(XPan, renderPan);
}

TEST_F(MainWindowCommandsTest, HeaderAfterTheImperialSwitch) {
    TForm1& form = Open();
    form.Imp1Click();
    Drain();
    auto* unit = form.findChild<QLabel*>(QStringLiteral("RzLabel244"));
    auto* caption = form.findChild<QLabel*>(QStringLiteral("RzLabel245"));
    auto* logo = form.findChild<QLabel*>(QStringLiteral("img_LogoVENDRALONI_Head"));
    ASSERT_EQ(unit->text(), QStringLiteral("Imperial"));
    // Positions are mapped to the form because the labels may sit in nested panels, where x()
    // would count from the panel's edge.
    const int unitLeft = unit->mapTo(&form, QPoint(0, 0)).x();
    // The header is laid out from the right edge. In a form 1200 wide with a unit label 50 wide,
    // the label starts at 1200 - 13 - 50 = 1137, the caption at 1137 - 65 = 1072 and the logo at
    // 1200 - 166 = 1034.
    EXPECT_EQ(unitLeft + unit->width(), form.width() - 13);
    EXPECT_EQ(caption->mapTo(&form, QPoint(0, 0)).x(), unitLeft - 65);
    EXPECT_EQ(logo->mapTo(&form, QPoint(0, 0)).x(), form.width() - 166);
    EXPECT_TRUE(unit->isVisible());
    EXPECT_TRUE(caption->isVisible());
}

// ---- Results overlay, legend, memo -------------------------------------------------------------

TEST_F(MainWindowCommandsTest, CollapseButtonHidesAndShowsBothOverlaysBeforeAnyAnalysis) {
    TForm1& form = Open();
    QToolButton* collapse = parts_.collapse;
    ASSERT_NE(collapse, nullptr);
    EXPECT_EQ(collapse->objectName(), QStringLiteral("spb_colapse"));
    EXPECT_TRUE(collapse->isVisible());
    EXPECT_EQ(collapse->parentWidget(), form.sectionView());
    // No run yet: the overlay is hidden and the button down.
    EXPECT_TRUE(collapse->isChecked());
    // Checked means hidden. From here the clicks alternate: visible, hidden, visible, and both
    // overlays have to change together each time.
    collapse->click();  // up
    EXPECT_TRUE(form.rzpanel_SF()->isVisible());
    EXPECT_TRUE(form.rzpanel_AT()->isVisible());
    // It stands in the view's button band, right of the overlay and clear of it.
    EXPECT_GT(collapse->x(), form.rzpanel_SF()->geometry().right());
    collapse->click();  // down
    EXPECT_FALSE(form.rzpanel_SF()->isVisible());
    EXPECT_FALSE(form.rzpanel_AT()->isVisible());
    collapse->click();
    EXPECT_TRUE(form.rzpanel_SF()->isVisible());
    EXPECT_TRUE(form.rzpanel_AT()->isVisible());
    // A resize (full screen, for one) keeps the results in view.
    form.FormResize();
    EXPECT_TRUE(form.rzpanel_SF()->isVisible());
    EXPECT_FALSE(collapse->isChecked());
    // A new project hides the overlay; the button follows it down.
    form.ResetToNewProject();
    // The button was up before the reset, so finding it down shows that it follows the overlay
    // even when nobody clicks it.
    EXPECT_TRUE(collapse->isChecked());
}

TEST_F(MainWindowCommandsTest, RenderModeShowsTheLegendWithTheRenderTextures) {
    TForm1& form = Open();
    SectionView* view = form.sectionView();
    LegendPanel* legend = parts_.legend;
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->objectName(), QStringLiteral("pn_leg"));

    // Item 1 is the render mode; the legend appears only once the click handler has applied the
    // selection.
    view->setModeItem(1);
    view->RzRadioGroup2Click();
    Drain();
    ASSERT_TRUE(legend->isVisible());
    // The legend stands 5 pixels from the left and 6 below the height of the results overlay: with
    // an overlay 120 high, at (5, 126).
    EXPECT_EQ(legend->pos(), QPoint(5, form.rzpanel_SF()->height() + 6));
    // pn_leg1 takes the soil-layer texture (Image6), pn_leg2 the backfill one (Image8): the
    // pictures the render view fills its regions with.
    const QImage soil = SoilLayerTexture();
    const QImage backfill = BackfillTexture();
    EXPECT_EQ(legend->swatch(0)->pattern(), soil);
    EXPECT_EQ(legend->swatch(1)->pattern(), backfill);
    EXPECT_EQ(legend->swatch(2)->pattern(), DarkBasketTexture());
    // The swatches are also compared as painted. Equal pixels at the same coordinates mean that
    // the texture is drawn from the top left corner and unscaled; the points must lie inside both
    // the swatch and the texture.
    const QImage painted0 = legend->swatch(0)->grab().toImage();
    const QImage painted1 = legend->swatch(1)->grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(7, 3), QPoint(20, 10)}) {
        EXPECT_EQ(painted0.pixel(p), soil.pixel(p));
        EXPECT_EQ(painted1.pixel(p), backfill.pixel(p));
    }
    // The third swatch has its pattern set, as checked above, but is hidden together with its
    // label for this wall.
    EXPECT_FALSE(legend->swatch(2)->isVisible());
    EXPECT_FALSE(legend->findChild<QLabel*>(QStringLiteral("lb_leg3"))->isVisible());
    EXPECT_EQ(legend->findChild<QLabel*>(QStringLiteral("lb_leg2"))->text(), QStringLiteral("Aterro"));
    EXPECT_EQ(legend->findChild<QLabel*>(QStringLiteral("lb_leg1"))->text(), QStringLiteral("Solos"));

    // Returning to the edit mode must take the legend away again.
    view->setModeItem(0);
    view->RzRadioGroup2Click();
    EXPECT_FALSE(legend->isVisible());
}

TEST_F(MainWindowCommandsTest, LegendTextsFollowTheCatalogue) {
    TForm1& form = Open();
    // The catalogue has to be bound before TranslateForm, which takes its texts from the one in
    // force.
    BindSpanish();
    TranslateForm(&form);
    // The legend need not be visible: findChild also finds the labels of a hidden panel.
    const LegendPanel* legend = parts_.legend;
    EXPECT_EQ(legend->findChild<QLabel*>(QStringLiteral("lb_leg"))->text(), QStringLiteral("Leyenda"));
    EXPECT_EQ(legend->findChild<QLabel*>(QStringLiteral("lb_leg2"))->text(), QStringLiteral("Relleno"));
    EXPECT_EQ(legend->findChild<QLabel*>(QStringLiteral("lb_leg1"))->text(), QStringLiteral("Suelos"));
    EXPECT_EQ(legend->findChild<QLabel*>(QStringLiteral("lb_leg3"))->text(), QStringLiteral("Solo 2"));
}

TEST_F(MainWindowCommandsTest, EveryRenderingListsTheRecordedGeometryInTheHiddenMemo) {
    TForm1& form = Open();
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    form.sectionView()->RedrawSection();
    // Guards the checks below: splitting an empty memo would still give one empty line, and with
    // no segments the first line would not be a segment's.
    ASSERT_GT(HotSpotSegmentCount, 0);
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    // The memo has one line per stored item. The counts are capped because they can exceed the
    // storage: if the capacity were 100, then 130 segments and 4 circles would give 100 + 4 = 104
    // lines.
    EXPECT_EQ(lines.size(), std::min(HotSpotSegmentCount, HotSpotCapacity) + std::min(HotSpotCircleCount, HotSpotCapacity));
    // The lines are numbered from 1, not from 0.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1 ")));
    EXPECT_FALSE(memo->isVisible());
}

}  // namespace
}  // namespace quarn
