// The input commands as the program binds them: the Wall, Backfill, Foundation and Loads menu
// items and the section's context menu open their dialogs through the real menu actions, and
// an OK changes the project, marks it changed and redraws the section.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QLineEdit>

#include <map>

#include "app/input_binding.h"
#include "app/program.h"
#include "model/layer_edits.h"
#include "model/project.h"
#include "support/program_folder.h"
#include "ui/dialog_test_support.h"
#include "ui/dialogs/wall_setup_dialog.h"
#include "ui/main_window/input_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/section_view/section_view.h"

namespace quarn {
namespace {

using testing::Click;
using testing::DialogTest;
using testing::MakeProgramFolder;

/// Base 3.50 x 1.00, gabion layers 3.00, 2.50 and 2.00 wide, one backfill and one foundation layer.
constexpr char kTemplate[] =
    QUARN_SOURCE_DIR "/data/templates/QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs";

using Step = std::function<int(QDialog&)>;

class InputBindingTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        MakeProgramFolder(QStringLiteral("input_binding"));
        SelectedLayer = -1;
        // Every dialog is recorded; a scripted step answers it, otherwise it is cancelled.
        answer_ = [this](QDialog& d) {
            seen_ << d.objectName();
            captions_ << d.windowTitle();
            const auto step = steps_.find(d.objectName());
            if (step != steps_.end()) return step->second(d);
            return static_cast<int>(QDialog::Rejected);
        };
        ProgramOptions options;
        options.pause = [](int) {};
        options.splashTimerMilliseconds = 0;
        program_ = std::make_unique<Program>(QStringList{QString::fromLatin1(kTemplate)}, options);
        Drain();
        form_ = program_->Form1();
        seen_.clear();
        captions_.clear();
        shown_.clear();
    }
    void TearDown() override {
        program_.reset();
        SelectedLayer = -1;
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }

    /// Shows the dialog, lets `fill` change it, then presses OK (Button1) or Cancel (Button2).
    static Step Fill(std::function<void(QDialog&)> fill, bool ok = true) {
        return testing::FillAndClose(std::move(fill), ok);
    }
    /// Runs a menu or context menu item as a click on it would.
    void Trigger(const char* item) {
        QAction* action = form_->action(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        Drain();
    }
    bool SaveEnabled() const {
        auto* save = form_->findChild<QAbstractButton*>(QStringLiteral("rzbtn_save"));
        return save != nullptr && save->isEnabled();
    }

    std::unique_ptr<Program> program_;
    TForm1* form_ = nullptr;
    std::map<QString, Step> steps_;
    QStringList seen_;
    QStringList captions_;
};

TEST_F(InputBindingTest, ProgramBindsTheCommandsToTheMainWindow) {
    InputCommands* ic = InputCommandsOf(*form_);
    ASSERT_NE(ic, nullptr);
    // The data-entry dialogs are the main window's, created once.
    ASSERT_NE(ic->Formwsetup(), nullptr);
    EXPECT_EQ(ic->Formwsetup()->parent(), form_);
    EXPECT_EQ(form_->findChildren<TFormwsetup*>().size(), 1);
    // The list the product window fills is the one the wall setup shows.
    EXPECT_EQ(WallSetupStrongFaceCombo(*form_), ic->Formwsetup()->cb_Strongface());
    EXPECT_NE(WallSetupStrongFaceCombo(*form_), nullptr);
    EXPECT_TRUE(ProjectUnchanged);
    EXPECT_DOUBLE_EQ(WallData.baseWidth, 3.5);
    EXPECT_EQ(WallData.GabionLayerCount, 3);
}

struct ItemCase {
    const char* name;
    const char* item;
    const char* dialog;  // the first window the command opens
    int selected = -1;   // SelectedLayer as the section editor leaves it (context menu items)
    // The wall layer items of the menu bar are hidden: only their hook is reachable (by the
    // section editor's keys), so the test runs the hook.
    std::function<void()> MainWindowCommands::*hidden = nullptr;
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class InputItemTest : public InputBindingTest, public ::testing::WithParamInterface<ItemCase> {};

// Every item opens its own window; cancelling it leaves the project as it was.
TEST_P(InputItemTest, ItemOpensItsDialogAndCancelChangesNothing) {
    const ItemCase& c = GetParam();
    const WallRecord wall = WallData;
    SelectedLayer = c.selected;
    if (c.hidden != nullptr) {
        EXPECT_FALSE(form_->action(QString::fromLatin1(c.item))->isVisible());
        (form_->commands().*c.hidden)();
        Drain();
    } else {
        Trigger(c.item);
    }
    ASSERT_FALSE(seen_.isEmpty()) << c.item << " opened nothing";
    EXPECT_EQ(seen_.first(), QString::fromLatin1(c.dialog));
    EXPECT_TRUE(ProjectUnchanged);
    EXPECT_FALSE(SaveEnabled());
    EXPECT_EQ(WallData.GabionLayerCount, wall.GabionLayerCount);
    EXPECT_DOUBLE_EQ(WallData.baseWidth, wall.baseWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Items, InputItemTest,
    ::testing::Values(ItemCase{"wall_setup", "Setup1", "Formwsetup"},
                      ItemCase{"wall_add", "Addlayer1", "Formwdim", -1, &MainWindowCommands::Addlayer1Click},
                      ItemCase{"wall_modify", "modifylayer", "AskTextForm", -1, &MainWindowCommands::modifylayerClick},
                      ItemCase{"wall_delete", "Deletelayer4", "AskTextForm", -1, &MainWindowCommands::Deletelayer4Click},
                      ItemCase{"backfill_top", "Topsurface1", "bksetupform"},
                      ItemCase{"backfill_add", "Addlayer2", "SoilLayerForm"},
                      ItemCase{"backfill_delete", "Deletelayer2", "AskTextForm"},
                      ItemCase{"backfill_modify", "Modifylayer1", "AskTextForm"},
                      ItemCase{"phreatic", "Phreaticsurface1", "PhreaticForm"},
                      ItemCase{"foundation_top", "Topsurface2", "foundationform"},
                      ItemCase{"foundation_add", "Addlayer3", "SoilLayerForm"},
                      ItemCase{"foundation_delete", "Deletelayer3", "AskTextForm"},
                      ItemCase{"foundation_modify", "Modifylayer2", "AskTextForm"},
                      ItemCase{"loads_backfill", "Backfdistr1", "bkloadsform"},
                      ItemCase{"loads_wall", "Backfline1", "wloadsform"},
                      ItemCase{"seismic", "Seismicaction1", "seismicform"},
                      ItemCase{"context_add", "PopupAddlayer1", "Formwdim"},
                      ItemCase{"context_modify", "Modifylayer3", "Formwdim", 2},
                      ItemCase{"context_delete", "Deletelayer1", "TMessageForm", 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct SetupCase {
    const char* name;
    bool ok;
    double baseWidth;  // afterwards
};
void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }

class WallSetupItemTest : public InputBindingTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(WallSetupItemTest, OkWithANewBaseWidthChangesTheWallAndRedraws) {
    const SetupCase& c = GetParam();
    auto* run = form_->findChild<QAbstractButton*>(QStringLiteral("rzbtn_calculate"));
    ASSERT_NE(run, nullptr);
    run->setEnabled(false);
    const QImage before = form_->sectionView()->editPicture();
    const int redraws = InputCommandsOf(*form_)->redrawCount();
    QString shownWidth;
    steps_[QStringLiteral("Formwsetup")] = Fill(
        [&](QDialog& d) {
            auto& setup = static_cast<TFormwsetup&>(d);
            shownWidth = setup.cell(1, 1);
            setup.setCell(1, 1, QStringLiteral("4.00"));
        },
        c.ok);
    Trigger("Setup1");
    ASSERT_EQ(seen_, QStringList{QStringLiteral("Formwsetup")});
    EXPECT_EQ(shownWidth, QStringLiteral("3.50"));
    EXPECT_DOUBLE_EQ(WallData.baseWidth, c.baseWidth);
    EXPECT_EQ(WallData.GabionLayerCount, 3);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].width, 3.0);
    EXPECT_EQ(ProjectUnchanged, !c.ok);
    EXPECT_EQ(SaveEnabled(), c.ok);
    EXPECT_EQ(run->isEnabled(), c.ok);
    EXPECT_EQ(InputCommandsOf(*form_)->redrawCount(), redraws + (c.ok ? 1 : 0));
    // A wider base block is drawn wider: the picture changes only after OK.
    EXPECT_EQ(form_->sectionView()->editPicture() != before, c.ok);
}

INSTANTIATE_TEST_SUITE_P(Answers, WallSetupItemTest,
                         ::testing::Values(SetupCase{"ok", true, 4.0}, SetupCase{"cancel", false, 3.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputBindingTest, BackfillTopSurfaceOkMarksTheProjectChangedEvenUnedited) {
    const BackfillRecord backfill = BackfillData;
    const int redraws = InputCommandsOf(*form_)->redrawCount();
    steps_[QStringLiteral("bksetupform")] = Fill([](QDialog&) {});
    Trigger("Topsurface1");
    ASSERT_EQ(seen_, QStringList{QStringLiteral("bksetupform")});
    EXPECT_FALSE(ProjectUnchanged);
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(InputCommandsOf(*form_)->redrawCount(), redraws + 1);
    EXPECT_EQ(BackfillData.BackfillLayerCount, backfill.BackfillLayerCount);
}

TEST_F(InputBindingTest, ContextMenuModifyActsOnTheSelectedLayer) {
    SelectedLayer = 2;  // gabion layer 2 (wall layer number 3), as a click on it leaves it
    QString widthShown;
    steps_[QStringLiteral("Formwdim")] = Fill([&](QDialog& d) {
        auto* width = d.findChild<QLineEdit*>(QStringLiteral("EditWidth"));
        widthShown = width->text();
        width->setText(QStringLiteral("1.75"));
    });
    Trigger("Modifylayer3");
    ASSERT_EQ(seen_, QStringList{QStringLiteral("Formwdim")});
    EXPECT_EQ(captions_.first(), QStringLiteral("Modify wall layer 3"));
    EXPECT_EQ(widthShown, QStringLiteral("2.50"));
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].width, 1.75);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].width, 3.0);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[3].width, 2.0);
    EXPECT_DOUBLE_EQ(WallData.baseWidth, 3.5);
    EXPECT_FALSE(ProjectUnchanged);
    EXPECT_TRUE(SaveEnabled());
}

}  // namespace
}  // namespace quarn
