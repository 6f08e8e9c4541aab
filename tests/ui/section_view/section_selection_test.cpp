// The section editor's selection, keys and layer commands: mouse presses on Image1 of a
// template, the grips and dimension text they leave, the dialogs a double click opens, and the
// Insert and Delete keys. Expected pixels come from the recorded pixel quads and the rules
// (truncated midpoints, grips 9 x 9 centred), expected texts from the model values.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "section_editor_fixture.h"
#include "ui/main_window/main_window.h"
#include "ui/common/desktop_host.h"
#include "ui/common/dpi_rule.h"
#include "tests/support/program_folder.h"

namespace quarn {
namespace {

using testing::SectionEditorTest;

constexpr const char* kStepped = "QX_01_Stepped_inside_with_sloped_uphill.qxs";
const std::string kDegree = "\xC2\xB0";

std::string Len(double v) { return RealToStr(v) + UnitNames[1]; }

TEST_F(SectionEditorTest, AClickOnALayerSelectsItWithGripsAndText) {
    Load(kStepped);
    ASSERT_GE(WallData.GabionLayerCount, 2);
    Press(QuadCentre(1));
    EXPECT_EQ(SelectedLayer, 1);
    EXPECT_EQ(editor_->rightgrip()->pos(), GripAtMidpoint(Corner(1, 2), Corner(1, 3)));
    EXPECT_EQ(editor_->topgrip()->pos(), GripAtMidpoint(Corner(1, 3), Corner(1, 4)));
    EXPECT_EQ(editor_->leftgrip()->pos(), GripAtMidpoint(Corner(1, 4), Corner(1, 1)));
    EXPECT_EQ(editor_->rightgrip()->size(), QSize(9, 9));
    EXPECT_TRUE(editor_->rightgrip()->isVisible() && editor_->topgrip()->isVisible() && editor_->leftgrip()->isVisible());
    EXPECT_FALSE(editor_->bottomgrip()->isVisible());
    const GabionLayer& l = WallData.GabionLayers[1];
    EXPECT_EQ(editor_->wdimensions()->text().toStdString(),
              "B = " + Len(l.width) + "    H = " + Len(l.height) + "    L = " + Len(l.offset));
    EXPECT_TRUE(editor_->wdimensions()->isVisible());
    // The selected quad is filled black on the picture.
    const QImage shown = Image()->pixmap().toImage();
    EXPECT_EQ(shown.pixel(QuadCentre(1)) | 0xFF000000u, 0xFF000000u);
    EXPECT_TRUE(state_.Dragging == false && SectionMouseDown == false);  // released
}

TEST_F(SectionEditorTest, WithoutLayersTheBaseBlockIsTheTopQuad) {
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
    WallData.GabionLayerCount = 0;
    ShowSection();
    Press(QuadCentre(0));
    EXPECT_EQ(SelectedLayer, 0);
    const PixelPoint c4 = Corner(0, 4);
    EXPECT_TRUE(editor_->bottomgrip()->isVisible());
    EXPECT_EQ(editor_->bottomgrip()->pos(), QPoint(c4.x - 4, c4.y - 4));
    EXPECT_EQ(editor_->wdimensions()->text().toStdString(),
              "B = " + Len(WallData.baseWidth) + "    H = " + Len(WallData.baseHeight) + "   D = " +
                  RealToStr(WallData.batter) + kDegree);
}

// A foundation layer boundary with the water level at the same height: one click reaches both.
class TwoGroupsTest : public SectionEditorTest {
protected:
    void SetUp() override {
        SectionEditorTest::SetUp();
        ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
        FoundationData.FoundationLayerCount = 1;
        FoundationData.FoundationLayer[1] = FoundationLayer{1.0, 1.8, 0.0, 30.0};
        FoundationData.waterHeight = -1.0;
        ShowSection();
        // In front of the wall, a quarter of the way from the left edge to the toe.
        at_ = Pixel({0.75 * ViewWindow.xMin, -1.0});
        ASSERT_LT(HitTestLayer(at_.x(), at_.y()), 0);
    }
    QPoint at_;
};

TEST_F(TwoGroupsTest, AClickSelectsBothAndOpensNothing) {
    Press(at_);
    EXPECT_EQ(SectionSelection.SelectedFoundationObject, 1);
    EXPECT_EQ(SectionSelection.SelectedWaterObject, 0);
    EXPECT_EQ(SelectedLayer, -1);
    EXPECT_TRUE(seen_.isEmpty());
}

TEST_F(TwoGroupsTest, ADoubleClickOpensTheFirstGroupsDialog) {
    DoubleClick(at_);
    // Foundation comes before water: the foundation layer's dialog, once.
    EXPECT_EQ(seen_, QStringList{QStringLiteral("SoilLayerForm")});
    EXPECT_FALSE(SectionSelection.DoubleClickPending);
}

TEST_F(SectionEditorTest, ADoubleClickOnALayerOpensTheWallSetupAtItsRow) {
    Load(kStepped);
    int row = -1;
    steps_[QStringLiteral("Formwsetup")] = [&row](QDialog& d) {
        row = static_cast<TFormwsetup&>(d).StringGridlayers()->currentRow();
        return static_cast<int>(QDialog::Rejected);
    };
    DoubleClick(QuadCentre(2));
    EXPECT_EQ(seen_, QStringList{QStringLiteral("Formwsetup")});
    EXPECT_EQ(row, 3);  // the base block is row 1
}

TEST_F(SectionEditorTest, TheWallSetupOpensWithoutTheGrabCursor) {
    Load(kStepped);
    // The press sets the grab cursor program-wide; the dialog must open with it gone, or its
    // text fields show a hand instead of the text cursor.
    bool overridden = true;
    steps_[QStringLiteral("Formwsetup")] = [&overridden](QDialog&) {
        overridden = QApplication::overrideCursor() != nullptr;
        return static_cast<int>(QDialog::Rejected);
    };
    DoubleClick(QuadCentre(2));
    ASSERT_EQ(seen_, QStringList{QStringLiteral("Formwsetup")});
    EXPECT_FALSE(overridden);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// ---- Layer commands ---------------------------------------------------------------------------

TEST_F(SectionEditorTest, DeletingTheBaseBlockMergesLayerOne) {
    Load(kStepped);
    const int count = WallData.GabionLayerCount;
    const GabionLayer first = WallData.GabionLayers[1];
    const GabionLayer second = WallData.GabionLayers[2];
    Press(QuadCentre(0));
    Key(Qt::Key_Delete);
    EXPECT_EQ(seen_, QStringList{QStringLiteral("TMessageForm")});
    EXPECT_EQ(shown_.back().message, QStringLiteral("Delete layer 1?"));
    EXPECT_DOUBLE_EQ(WallData.baseWidth, first.width);
    EXPECT_DOUBLE_EQ(WallData.baseHeight, first.height);
    EXPECT_EQ(WallData.GabionLayerCount, count - 1);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].width, second.width);
    EXPECT_FALSE(ProjectUnchanged);
    EXPECT_EQ(SelectedLayer, 0);  // the index stays
}

TEST_F(SectionEditorTest, InsertOnTheBaseBlockMakesTheEntryLayerOne) {
    Load(kStepped);
    const int count = WallData.GabionLayerCount;
    const GabionLayer first = WallData.GabionLayers[1];
    QStringList filled;
    steps_[QStringLiteral("Formwdim")] = testing::FillAndClose([&filled](QDialog& d) {
        auto& w = static_cast<TFormwdim&>(d);
        filled << d.windowTitle() << w.EditWidth()->text() << w.EditHeight()->text() << w.Editoffset()->text();
        w.EditWidth()->setText(QStringLiteral("1.75"));
        w.EditHeight()->setText(QStringLiteral("0.50"));
        w.Editoffset()->setText(QStringLiteral("0.25"));
    });
    Press(QuadCentre(0));
    Key(Qt::Key_Insert);
    EXPECT_EQ(filled, (QStringList{QStringLiteral("Insert wall layer "), QString::fromStdString(RealToStr(WallData.baseWidth)),
                                   QString::fromStdString(RealToStr(WallData.baseHeight)), QStringLiteral("0.00")}));
    ASSERT_EQ(WallData.GabionLayerCount, count + 1);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].width, 1.75);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].height, 0.5);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].offset, 0.25);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].width, first.width);
    EXPECT_FALSE(ProjectUnchanged);
}

TEST_F(SectionEditorTest, ANonNumberInTheInsertDialogLeavesTheModel) {
    Load(kStepped);
    const WallRecord before = WallData;
    steps_[QStringLiteral("Formwdim")] = testing::FillAndClose(
        [](QDialog& d) { static_cast<TFormwdim&>(d).EditHeight()->setText(QStringLiteral("1,5")); });
    Press(QuadCentre(1));
    Key(Qt::Key_Insert);
    EXPECT_EQ(shown_.back().message, QStringLiteral("Invalid numeric format"));
    EXPECT_EQ(WallData.GabionLayerCount, before.GabionLayerCount);
    for (int n = 1; n <= before.GabionLayerCount; ++n)
        EXPECT_DOUBLE_EQ(WallData.GabionLayers[static_cast<size_t>(n)].width, before.GabionLayers[static_cast<size_t>(n)].width);
    EXPECT_TRUE(ProjectUnchanged);
}

TEST_F(SectionEditorTest, ASecondDeleteAfterTheTopLayerWentChangesNothing) {
    Load(kStepped);
    const int count = WallData.GabionLayerCount;
    Press(QuadCentre(count));
    Key(Qt::Key_Delete);
    ASSERT_EQ(WallData.GabionLayerCount, count - 1);
    seen_.clear();
    Key(Qt::Key_Delete);
    Key(Qt::Key_Insert);
    EXPECT_TRUE(seen_.isEmpty());
    EXPECT_EQ(WallData.GabionLayerCount, count - 1);
    EXPECT_EQ(SelectedLayer, count);
}

// ---- Keys that do nothing -----------------------------------------------------------------------

struct QuietKeyCase {
    const char* name;
    int wallLayers, backfillLayers, foundationLayers;
    int layer, backfill, foundation;  // selection
    int key;
};
void PrintTo(const QuietKeyCase& c, std::ostream* os) { *os << c.name; }

class QuietKeyTest : public SectionEditorTest, public ::testing::WithParamInterface<QuietKeyCase> {};

TEST_P(QuietKeyTest, OpensNothingAndChangesNothing) {
    const QuietKeyCase& c = GetParam();
    Load(kStepped);
    WallData.GabionLayerCount = c.wallLayers;
    for (int n = 1; n <= c.wallLayers; ++n) WallData.GabionLayers[static_cast<size_t>(n)] = GabionLayer{1.0, 0.5, 0.0};
    BackfillData.BackfillLayerCount = c.backfillLayers;
    FoundationData.FoundationLayerCount = c.foundationLayers;
    SelectedLayer = c.layer;
    SectionSelection.SelectedBackfillObject = c.backfill;
    SectionSelection.SelectedFoundationObject = c.foundation;
    Key(c.key);
    Key(c.key, Qt::ControlModifier);
    EXPECT_TRUE(seen_.isEmpty()) << seen_.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(WallData.GabionLayerCount, c.wallLayers);
    EXPECT_EQ(BackfillData.BackfillLayerCount, c.backfillLayers);
    EXPECT_EQ(FoundationData.FoundationLayerCount, c.foundationLayers);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuietKeyTest,
    ::testing::Values(QuietKeyCase{"InsertAtTwentyFiveWallLayers", 25, 0, 0, 3, -1, -1, Qt::Key_Insert},
                      QuietKeyCase{"InsertAtFiveBackfillLayers", 2, 5, 0, -1, 2, -1, Qt::Key_Insert},
                      QuietKeyCase{"InsertAtFourFoundationLayers", 2, 0, 4, -1, -1, 1, Qt::Key_Insert},
                      QuietKeyCase{"DeleteOnTheBackfillSurface", 2, 1, 0, -1, 0, -1, Qt::Key_Delete},
                      QuietKeyCase{"DeleteOnTheFoundationSurface", 2, 0, 1, -1, -1, 0, Qt::Key_Delete},
                      QuietKeyCase{"DeleteOnAStaleBackfillLayer", 2, 1, 0, -1, 3, -1, Qt::Key_Delete},
                      QuietKeyCase{"InsertOnAStaleFoundationLayer", 2, 0, 1, -1, -1, 2, Qt::Key_Insert},
                      QuietKeyCase{"OtherKeysOnALayer", 2, 0, 0, 1, -1, -1, Qt::Key_A}),
    [](const auto& info) { return std::string(info.param.name); });

struct WaterDeleteCase {
    const char* name;
    int object;
    const char* question;
    bool level;
};
void PrintTo(const WaterDeleteCase& c, std::ostream* os) { *os << c.name; }

class WaterDeleteTest : public SectionEditorTest, public ::testing::WithParamInterface<WaterDeleteCase> {};

TEST_P(WaterDeleteTest, AsksAndEmptiesTheHeight) {
    const WaterDeleteCase& c = GetParam();
    Load("QX_04_Phreatic_Surface.qxs");
    FoundationData.waterHeight = 0.5;
    ASSERT_TRUE(IsSet(WaterData.initialHeight));
    SectionSelection.SelectedWaterObject = c.object;
    Key(Qt::Key_Delete);
    ASSERT_EQ(seen_, QStringList{QStringLiteral("TMessageForm")});
    EXPECT_EQ(shown_.back().message, QString::fromLatin1(c.question));
    EXPECT_EQ(IsSet(FoundationData.waterHeight), !c.level);
    EXPECT_EQ(IsSet(WaterData.initialHeight), c.level);
    EXPECT_FALSE(ProjectUnchanged);
}

INSTANTIATE_TEST_SUITE_P(Table, WaterDeleteTest,
                         ::testing::Values(WaterDeleteCase{"WaterLevel", 0, "Delete water table?", true},
                                           WaterDeleteCase{"PhreaticStretch", 1, "Delete phreatic surface?", false},
                                           WaterDeleteCase{"SecondStretch", 2, "Delete phreatic surface?", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The editor's limits ------------------------------------------------------------------------

TEST_F(SectionEditorTest, AFailedDrawingLeavesTheEditorIdle) {
    Load(kStepped);
    const QPoint centre = QuadCentre(1);
    WallData.baseWidth = EmptyValue;
    view_->RedrawSection();
    ASSERT_TRUE(view_->lastDrawingFailed());
    Press(centre);
    DoubleClick(centre);
    EXPECT_EQ(SelectedLayer, -1);
    EXPECT_TRUE(seen_.isEmpty());
    EXPECT_FALSE(editor_->topgrip()->isVisible());
}

TEST_F(SectionEditorTest, TheRightButtonOpensTheMenuOnlyOverASelectedQuad) {
    Load(kStepped);
    Press(QuadCentre(1), Qt::RightButton);
    EXPECT_FALSE(popup_->isVisible());
    Press(QuadCentre(1));
    Press(QuadCentre(1), Qt::RightButton);
    EXPECT_TRUE(popup_->isVisible());
    EXPECT_EQ(popup_->pos(), Image()->mapToGlobal(QuadCentre(1)));
    popup_->hide();
}

TEST_F(SectionEditorTest, TheMenusAddAndInsertAreOffAtTwentyFiveLayers) {
    Load(kStepped);
    Press(QuadCentre(1));
    editor_->PopupMenu1Popup();
    EXPECT_TRUE(PopupItem("PopupAddlayer1")->isEnabled());
    WallData.GabionLayerCount = 25;
    for (int n = 1; n <= 25; ++n) WallData.GabionLayers[static_cast<size_t>(n)] = GabionLayer{1.0, 0.5, 0.0};
    editor_->PopupMenu1Popup();
    EXPECT_FALSE(PopupItem("PopupAddlayer1")->isEnabled());
    EXPECT_FALSE(PopupItem("Insertlayer1")->isEnabled());
    EXPECT_TRUE(PopupItem("Deletelayer1")->isEnabled());
}

TEST_F(SectionEditorTest, APressOnTheRenderPictureReturnsToEditMode) {
    Load(kStepped);
    view_->setModeItem(1);
    view_->RzRadioGroup2Click();
    ASSERT_TRUE(state_.RenderMode);
    QTest::mouseClick(view_->imgRender(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(state_.RenderMode);
    EXPECT_EQ(view_->modeItem(), 0);
}

TEST_F(SectionEditorTest, AClickGivesTheFocusToTheNavigationPanel) {
    Load(kStepped);
    QApplication::setActiveWindow(view_.get());
    Press(QuadCentre(1));
    EXPECT_EQ(QApplication::focusWidget(), view_->navigationPanel());
}

// ---- In the main window ---------------------------------------------------------------------------

class EditorInMainWindowTest : public testing::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        InstallDesktopHostHooks();
        SetPixelsPerInchSource([] { return 96; });
        answer_ = [this](QDialog& d) {
            seen_ << d.objectName();
            return d.findChild<QPushButton*>(QStringLiteral("Yes")) ? testing::Click(d, QStringLiteral("Yes"))
                                                                     : static_cast<int>(QDialog::Rejected);
        };
    }
    void TearDown() override {
        form_.reset();
        ResetSectionSelection();
        SetPixelsPerInchSource({});
        testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }
    QStringList seen_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(EditorInMainWindowTest, DeleteInAProjectFieldEditsTextNotTheWall) {
    testing::MakeProgramFolder(QStringLiteral("editor_keys"));
    form_ = std::make_unique<TForm1>();
    auto* commands = new InputCommands(form_.get(), form_->sectionView(), form_.get());
    SectionEditor* editor = BindSectionEditor(*form_, commands);
    form_->show();
    form_->activateWindow();
    ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
    SectionView* view = form_->sectionView();
    view->setModeItem(0);
    view->RzRadioGroup2Click();
    ASSERT_FALSE(view->lastDrawingFailed());
    const int count = WallData.GabionLayerCount;
    int x = 0, y = 0;
    for (int k = 0; k < 4; ++k) {
        x += LayerScreenQuads[static_cast<size_t>(4 + k)].x;
        y += LayerScreenQuads[static_cast<size_t>(4 + k)].y;
    }
    QTest::mouseClick(view->image1(), Qt::LeftButton, Qt::NoModifier, QPoint(x / 4, y / 4));
    ASSERT_EQ(SelectedLayer, 1);
    EXPECT_TRUE(editor->topgrip()->isVisible());

    auto* title = form_->findChild<QLineEdit*>(QStringLiteral("ed_title"));
    title->setFocus();
    title->setText(QStringLiteral("ab"));
    title->setCursorPosition(0);
    QTest::keyClick(title, Qt::Key_Delete);
    EXPECT_EQ(title->text(), QStringLiteral("b"));
    EXPECT_TRUE(seen_.isEmpty());
    EXPECT_EQ(WallData.GabionLayerCount, count);

    // Outside a text field the key deletes the layer, asking once.
    view->navigationPanel()->setFocus();
    QTest::keyClick(view->navigationPanel(), Qt::Key_Delete);
    EXPECT_EQ(seen_, QStringList{QStringLiteral("TMessageForm")});
    EXPECT_EQ(WallData.GabionLayerCount, count - 1);

    // New clears the selection.
    ProjectUnchanged = true;
    form_->New1Click();
    EXPECT_EQ(SelectedLayer, -1);
    EXPECT_FALSE(form_->viewState().Dragging);
}


// ---- The picture stays put while the size text comes and goes -----------------------------------

/// The editor in the main window, in edit mode on the stepped template. Mouse events go where the
/// window system sends them: to the widget under a fixed point of the window, so that a picture
/// that moves between two clicks shows as it does to a person.
class StillPictureTest : public EditorInMainWindowTest {
protected:
    void SetUp() override {
        EditorInMainWindowTest::SetUp();
        testing::MakeProgramFolder(QStringLiteral("editor_still"));
        form_ = std::make_unique<TForm1>();
        auto* commands = new InputCommands(form_.get(), form_->sectionView(), form_.get());
        editor_ = BindSectionEditor(*form_, commands);
        form_->resize(1200, 800);
        form_->show();
        Settle();
        ASSERT_TRUE(testing_support::LoadTemplateProject(kStepped));
        view_ = form_->sectionView();
        view_->setModeItem(0);
        view_->RzRadioGroup2Click();
        ASSERT_FALSE(view_->lastDrawingFailed());
        Settle();
    }
    static void Settle() { QApplication::processEvents(); }
    /// Where a pixel of the section picture lies in the main window.
    QPoint InWindow(PixelPoint p) const { return view_->image1()->mapTo(form_.get(), QPoint(p.x, p.y)); }
    /// The pixel a third of the way along the first recorded segment of a material.
    static PixelPoint OnFirst(const char* material) {
        for (int i = 1; i <= HotSpotSegmentCount; ++i) {
            const HotSpotRecord& r = HotSpotList[static_cast<std::size_t>(i)];
            if (r.material == material)
                return {r.segX1 + (r.segX2 - r.segX1) / 3, r.segY1 + (r.segY2 - r.segY1) / 3};
        }
        ADD_FAILURE() << "no " << material << " segment";
        return {};
    }
    void Send(QEvent::Type type, QPoint inWindow) {
        QWidget* target = form_->childAt(inWindow);
        ASSERT_NE(target, nullptr);
        const QPoint local = target->mapFrom(form_.get(), inWindow);
        QMouseEvent e(type, local, target->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
        Settle();  // the layout runs between the clicks, as it does between a person's clicks
    }
    /// Press, release, double click, release: what Qt delivers for a double click.
    void DoubleClickAt(QPoint inWindow) {
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                               QEvent::MouseButtonRelease})
            Send(t, inWindow);
    }
    SectionEditor* editor_ = nullptr;
    SectionView* view_ = nullptr;
};

TEST_F(StillPictureTest, TheSizeTextDoesNotMoveThePicture) {
    const QPoint toe = InWindow(LayerScreenQuads[0]);  // the base block's lower face-side corner
    const QPoint block = InWindow({(LayerScreenQuads[0].x + LayerScreenQuads[2].x) / 2,
                                   (LayerScreenQuads[0].y + LayerScreenQuads[2].y) / 2});
    Send(QEvent::MouseButtonPress, block);
    Send(QEvent::MouseButtonRelease, block);
    ASSERT_EQ(SelectedLayer, 0);
    ASSERT_TRUE(editor_->wdimensions()->isVisible());
    ASSERT_FALSE(editor_->wdimensions()->text().isEmpty());
    EXPECT_EQ(InWindow(LayerScreenQuads[0]), toe) << "with the size text shown";
    view_->RedrawSection();  // the selection ends and its text goes
    Settle();
    ASSERT_FALSE(editor_->wdimensions()->isVisible());
    EXPECT_EQ(InWindow(LayerScreenQuads[0]), toe) << "with the size text gone";
}

TEST_F(StillPictureTest, ADoubleClickOnTheBackfillSurfaceOpensItsDialog) {
    // A third of the way along (the middle takes the grip the first click places).
    DoubleClickAt(InWindow(OnFirst("aterro")));
    EXPECT_EQ(seen_, QStringList{QStringLiteral("bksetupform")});
}

TEST_F(StillPictureTest, ADoubleClickHighOnABlockOpensTheWallSetup) {
    const int top = WallData.GabionLayerCount;
    // Six pixels below the top block's upper edge, a third of the way from its face (clear of
    // the grip the first click puts on the middle of that edge).
    const PixelPoint c3 = LayerScreenQuads[static_cast<size_t>(4 * top + 2)];
    const PixelPoint c4 = LayerScreenQuads[static_cast<size_t>(4 * top + 3)];
    DoubleClickAt(InWindow({c4.x + (c3.x - c4.x) / 3, c4.y + (c3.y - c4.y) / 3 + 6}));
    EXPECT_EQ(SelectedLayer, top);
    EXPECT_EQ(seen_, QStringList{QStringLiteral("Formwsetup")});
}

// ---- One key, one command, with real modal dialogs -------------------------------------------------

/// Answers the real modal dialogs of the running program as a user would: while a dialog's own
/// event loop runs, it presses the first of `buttons` the dialog has. Records each dialog.
class ModalAnswerer : public QObject {
public:
    explicit ModalAnswerer(QStringList buttons) : buttons_(std::move(buttons)) {
        connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
        timer_.start(5);
    }
    QStringList seen;
    QStringList messages;

private:
    void answer() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        seen << dialog->objectName();
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("Message"))) messages << label->text();
        for (const QString& name : buttons_)
            if (auto* button = dialog->findChild<QPushButton*>(name)) {
                button->click();
                return;
            }
        dialog->reject();
    }
    QStringList buttons_;
    QTimer timer_;
};

struct OneKeyCase {
    const char* name;
    const char* project;
    int layer;          // wall quad clicked before the key (-1: none)
    int waterObject;    // water object selected before the key (-1: none)
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* answer;  // the button pressed in each dialog
    const char* dialog;  // the one dialog the key must open
    int layerChange;     // GabionLayerCount after minus before
    const char* emptied; // "level", "phreatic" or ""
};
void PrintTo(const OneKeyCase& c, std::ostream* os) { *os << c.name; }

class OneKeyOneCommandTest : public EditorInMainWindowTest, public ::testing::WithParamInterface<OneKeyCase> {};

// The key reaches the program as the window system delivers it (to the focus widget, then up
// its parents while nobody takes it), and each dialog runs its own event loop, after which the
// main window has no focus widget until the window system activates it again. A command must
// run once all the same: one question, one layer.
TEST_P(OneKeyOneCommandTest, RunsItsCommandOnce) {
    const OneKeyCase& c = GetParam();
    testing::MakeProgramFolder(QStringLiteral("editor_one_key"));
    form_ = std::make_unique<TForm1>();
    auto* commands = new InputCommands(form_.get(), form_->sectionView(), form_.get());
    SectionEditor* editor = BindSectionEditor(*form_, commands);
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    ASSERT_TRUE(testing_support::LoadTemplateProject(c.project));
    const std::string emptied = c.emptied;
    if (!emptied.empty()) {
        FoundationData.waterHeight = 0.5;
        ASSERT_TRUE(IsSet(WaterData.initialHeight));
    }
    SectionView* view = form_->sectionView();
    view->setModeItem(0);
    view->RzRadioGroup2Click();
    ASSERT_FALSE(view->lastDrawingFailed());
    ProjectUnchanged = true;

    if (c.layer >= 0) {
        int x = 0, y = 0;
        for (int k = 0; k < 4; ++k) {
            x += LayerScreenQuads[static_cast<size_t>(4 * c.layer + k)].x;
            y += LayerScreenQuads[static_cast<size_t>(4 * c.layer + k)].y;
        }
        QTest::mouseClick(view->image1(), Qt::LeftButton, Qt::NoModifier, QPoint(x / 4, y / 4));
        ASSERT_EQ(SelectedLayer, c.layer);
    } else {
        view->navigationPanel()->setFocus();
        editor->SelectWaterObject(c.waterObject);
    }
    // The click leaves the focus on the panel around the section, as in the program.
    ASSERT_EQ(QApplication::focusWidget(), view->navigationPanel());
    const int layers = WallData.GabionLayerCount;

    ResetDialogRunnerHook();  // real QDialog::exec from here on
    ModalAnswerer user(QStringList{QString::fromLatin1(c.answer)});
    QTest::keyClick(form_->windowHandle(), static_cast<Qt::Key>(c.key), c.modifiers);

    EXPECT_EQ(user.seen.join(QStringLiteral(", ")).toStdString(), c.dialog)
        << user.messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(WallData.GabionLayerCount, layers + c.layerChange);
    if (!emptied.empty()) {
        EXPECT_EQ(IsSet(FoundationData.waterHeight), emptied != "level");
        EXPECT_EQ(IsSet(WaterData.initialHeight), emptied != "phreatic");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OneKeyOneCommandTest,
    ::testing::Values(
        OneKeyCase{"DeleteYes", "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs", 1, -1, Qt::Key_Delete,
                   Qt::NoModifier, "Yes", "TMessageForm", -1, ""},
        OneKeyCase{"DeleteNo", "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs", 1, -1, Qt::Key_Delete,
                   Qt::NoModifier, "No", "TMessageForm", 0, ""},
        OneKeyCase{"InsertOk", "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs", 1, -1, Qt::Key_Insert,
                   Qt::NoModifier, "Button1", "Formwdim", 1, ""},
        OneKeyCase{"CtrlInsertOk", "QX_03_Additional_Layer_Foundation_and_Load_on_Backfill.qxs", 1, -1, Qt::Key_Insert,
                   Qt::ControlModifier, "Button1", "Formwdim", 1, ""},
        OneKeyCase{"DeleteWaterTable", "QX_04_Phreatic_Surface.qxs", -1, 0, Qt::Key_Delete, Qt::NoModifier, "Yes",
                   "TMessageForm", 0, "level"},
        OneKeyCase{"DeletePhreaticSurface", "QX_04_Phreatic_Surface.qxs", -1, 1, Qt::Key_Delete, Qt::NoModifier, "Yes",
                   "TMessageForm", 0, "phreatic"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarn
