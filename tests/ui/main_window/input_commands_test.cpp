// The input commands through the dialog runner: every dialog is shown offscreen (so its
// showing step runs), filled and closed by the script, as a person would.
#include "ui/main_window/input_commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>

#include "dialog_test_support.h"
#include "input_commands_fixture.h"
#include "model/layer_edits.h"
#include "model/results.h"
#include "tests/support/small_wall.h"
#include "ui/dialogs/load_dialogs.h"
#include "ui/dialogs/soil_dialogs.h"
#include "ui/dialogs/wall_layer_dialogs.h"
#include "ui/dialogs/wall_setup_dialog.h"

namespace quarn {
namespace {

using testing::Click;
using testing::DialogTest;
using testing::InputCommandsTest;
using testing::Step;

// ---- Wall layers by number -------------------------------------------------------------------------

struct WallNumberCase {
    // It becomes part of the test's name through the suite's name function, so it may hold only
    // letters, digits and underscores and has to be unique within the suite.
    const char* name;
    const char* typed;
    // This field chooses the branch of the test: with a text the command must stop at the notice,
    // with "" it must go on to the dialog or question.
    const char* notice;   // expected notice, or "" for a dialog
    const char* caption;  // the layer dialog's caption when it opens
};
// GoogleTest finds this function by the type of its argument, so it has to stay in the namespace
// of the struct. Without it a failure would print the raw bytes of the struct instead of the case
// name.
void PrintTo(const WallNumberCase& c, std::ostream* os) { *os << c.name; }

class WallModifyPromptTest : public InputCommandsTest,
                             public ::testing::WithParamInterface<WallNumberCase> {};

// The typed number counts the base block as 1, so number n above 1 means GabionLayers[n - 1]:
// typing 3 changes GabionLayers[2], typing 1 changes baseWidth. Each valid case also checks that
// the other of the two kept its width, which catches a shift by one.
TEST_P(WallModifyPromptTest, TypedNumbersReachTheRightQuad) {
    const WallNumberCase& c = GetParam();
    typed_ = QString::fromLatin1(c.typed);
    QString offsetShown;
    bool offsetEnabled = true;
    // The step reads the offset field before it changes the width, while the dialog is open. The
    // values go out through captured locals because the field is already back in its normal state
    // once the command returns.
    steps_[QStringLiteral("Formwdim")] = Fill([&](QDialog& d) {
        offsetShown = EditOf(d, "Editoffset")->text();
        offsetEnabled = EditOf(d, "Editoffset")->isEnabled();
        EditOf(d, "EditWidth")->setText(QStringLiteral("0.75"));
    });
    ProjectUnchanged = true;
    commands_->modifylayerClick();
    // No layer may stay selected after the command, whether it ended in a notice or in a change;
    // the check therefore stands before the two branches part.
    EXPECT_EQ(SelectedLayer, -1);
    // The dialog object is kept and used again. The offset field is disabled for the base block,
    // so it has to be enabled again afterwards, or the next layer's offset could not be edited.
    EXPECT_TRUE(commands_->Formwdim()->Editoffset()->isEnabled());
    if (*c.notice != '\0') {
        EXPECT_EQ(Messages(), QStringList{QString::fromLatin1(c.notice)});
        EXPECT_FALSE(seen_.contains(QStringLiteral("Formwdim")));
        EXPECT_TRUE(ProjectUnchanged);
        return;
    }
    ASSERT_TRUE(seen_.contains(QStringLiteral("Formwdim")));
    EXPECT_EQ(captions_.last(), QString::fromLatin1(c.caption));
    EXPECT_FALSE(ProjectUnchanged);
    if (QString::fromLatin1(c.typed) == QStringLiteral("1")) {
        // The base block: its offset shows "0" and cannot be edited.
        EXPECT_EQ(offsetShown, QStringLiteral("0"));
        EXPECT_FALSE(offsetEnabled);
        EXPECT_DOUBLE_EQ(WallData.baseWidth, 0.75);
        EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].width, 1.0);
    } else {
        EXPECT_TRUE(offsetEnabled);
        // Number 3 is the top layer, index 2. The base block keeps the 3.0 of the small wall.
        EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].width, 0.75);
        EXPECT_DOUBLE_EQ(WallData.baseWidth, 3.0);
    }
}

// The small wall has 2 gabion layers: numbers 1..3 are valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallModifyPromptTest,
    ::testing::Values(WallNumberCase{"BaseBlock", "1", "", "Modify wall layer 1"},
                      WallNumberCase{"TopLayer", "3", "", "Modify wall layer 3"},
                      WallNumberCase{"Zero", "0", "Invalid layer number", ""},
                      WallNumberCase{"CountPlusTwo", "4", "Invalid layer number", ""},
                      WallNumberCase{"Fraction", "1.5", "Invalid numeric format", ""},
                      WallNumberCase{"Letter", "x", "Invalid numeric format", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// It shares the case struct with the modify tests, but here the caption field holds the question
// asked before a deletion.
class WallDeletePromptTest : public InputCommandsTest,
                             public ::testing::WithParamInterface<WallNumberCase> {};

// Both valid numbers take the count from 2 to 1, so the count alone does not tell which layer
// went. The widths do: the wall is 3, 2 and 1 wide from the base up, and each deletion leaves a
// different pair.
TEST_P(WallDeletePromptTest, TypedNumbersReachTheRightQuad) {
    const WallNumberCase& c = GetParam();
    typed_ = QString::fromLatin1(c.typed);
    commands_->Deletelayer4Click();
    EXPECT_EQ(SelectedLayer, -1);
    if (*c.notice != '\0') {
        EXPECT_EQ(Messages(), QStringList{QString::fromLatin1(c.notice)});
        EXPECT_EQ(WallData.GabionLayerCount, 2);
        return;
    }
    ASSERT_EQ(Messages(), QStringList{QString::fromLatin1(c.caption)});
    EXPECT_EQ(WallData.GabionLayerCount, 1);
    if (QString::fromLatin1(c.typed) == QStringLiteral("1")) {
        // Layer 1 (2 x 1) became the base block; layer 2 moved down.
        EXPECT_DOUBLE_EQ(WallData.baseWidth, 2.0);
        EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].width, 1.0);
    } else {
        // Removing the top layer moves nothing: the base stays 3 wide and layer 1 stays 2 wide.
        EXPECT_DOUBLE_EQ(WallData.baseWidth, 3.0);
        EXPECT_DOUBLE_EQ(WallData.GabionLayers[1].width, 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallDeletePromptTest,
    ::testing::Values(WallNumberCase{"BaseBlock", "1", "", "Delete layer 1?"},
                      WallNumberCase{"TopLayer", "3", "", "Delete layer 3?"},
                      WallNumberCase{"Zero", "0", "Invalid layer number", ""},
                      WallNumberCase{"CountPlusTwo", "4", "Invalid layer number", ""},
                      WallNumberCase{"Fraction", "1.5", "Invalid numeric format", ""},
                      WallNumberCase{"Letter", "x", "Invalid numeric format", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With one layer in each list, 2 is the first number out of range. These layers are numbered
// without a base block, so the wall's rule, which allows one more than its layer count, would
// wrongly accept it.
TEST_F(InputCommandsTest, BackfillAndFoundationNumbersUseTheirOwnRangeMessage) {
    ASSERT_TRUE(AddBackfillLayer({1.0, 0.0, 1.8, 0.0, 30.0}));
    ASSERT_TRUE(AddFoundationLayer({0.5, 1.9, 0.0, 28.0}));
    // All four commands must have the same signature for this list of member pointers to compile.
    // The two delete and two modify commands are then put through the same pair of bad inputs.
    for (auto command : {&InputCommands::Deletelayer2Click, &InputCommands::Modifylayer1Click,
                         &InputCommands::Deletelayer3Click, &InputCommands::Modifylayer2Click}) {
        shown_.clear();
        typed_ = QStringLiteral("2");
        (commands_.get()->*command)();
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("Invalid layer number")});
        shown_.clear();
        typed_ = QStringLiteral("x");
        (commands_.get()->*command)();
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("Invalid numeric format")});
    }
    // Two of the four commands delete, so the counts show that neither bad input removed a layer.
    EXPECT_EQ(BackfillData.BackfillLayerCount, 1);
    EXPECT_EQ(FoundationData.FoundationLayerCount, 1);
}

// ---- Exchange commands ------------------------------------------------------------------------------

struct ExchangeCase {
    const char* name;
    void (InputCommands::*command)();
    // The dialog's object name. It is both the entry expected in seen_ and the key under which the
    // Cancel step is stored.
    const char* dialog;
    // Whether OK redraws the section. It is false only for the seismic dialog in the cases below.
    bool redraws;
};
void PrintTo(const ExchangeCase& c, std::ostream* os) { *os << c.name; }

class ExchangeTest : public InputCommandsTest, public ::testing::WithParamInterface<ExchangeCase> {
protected:
    /// A fingerprint of the records the exchange commands write.
    static std::string Records() {
        // The values are joined into one string, so a single comparison covers all the records.
        // The semicolon after each value keeps neighbours apart: 1 and 23 would otherwise read the
        // same as 12 and 3.
        std::string s;
        const auto add = [&s](double v) { s += RealToStr(v) + ";"; };
        for (double v : {BackfillData.slope1, BackfillData.length1, BackfillData.unitWeight,
                         WaterData.reserved, WaterData.initialHeight, FoundationData.height,
                         FoundationData.friction, LoadsData.backfillLoad1, LoadsData.wallLoad,
                         LoadsData.kh, LoadsData.kv})
            add(v);
        return s;
    }
};

// OK counts as a change even when no field was touched, so it marks the project as changed and
// drops the results. Both flags are set to true before each run, since a flag that was already
// false could not show that the command cleared it.
TEST_P(ExchangeTest, OkMarksChangedAndClearsResultsCancelChangesNothing) {
    const ExchangeCase& c = GetParam();
    // OK with nothing changed.
    ProjectUnchanged = true;
    ResultsValid = true;
    (commands_.get()->*c.command)();
    ASSERT_EQ(seen_, QStringList{QString::fromLatin1(c.dialog)});
    EXPECT_FALSE(ProjectUnchanged);
    EXPECT_FALSE(ResultsValid);
    EXPECT_EQ(commands_->redrawCount(), c.redraws ? 1 : 0);

    // Cancel after changing every field: nothing reaches the model.
    steps_[QString::fromLatin1(c.dialog)] = Fill(
        [](QDialog& d) {
            // Every edit field gets a new value before Cancel, so a dialog that writes any of the
            // recorded values while closing shows up in the comparison.
            for (QLineEdit* e : d.findChildren<QLineEdit*>()) e->setText(QStringLiteral("7"));
        },
        false);
    ProjectUnchanged = true;
    ResultsValid = true;
    // This is taken after the OK run, so anything OK itself wrote already belongs to the state
    // that Cancel has to keep.
    const std::string before = Records();
    (commands_.get()->*c.command)();
    EXPECT_TRUE(ProjectUnchanged);
    EXPECT_TRUE(ResultsValid);
    EXPECT_EQ(Records(), before);
    // The count runs on over both runs. It must still be what OK left, so Cancel adds no redraw.
    EXPECT_EQ(commands_->redrawCount(), c.redraws ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangeTest,
    ::testing::Values(ExchangeCase{"BackfillTop", &InputCommands::Topsurface1Click, "bksetupform", true},
                      ExchangeCase{"Phreatic", &InputCommands::Phreaticsurface1Click, "PhreaticForm", true},
                      ExchangeCase{"FoundationTop", &InputCommands::Topsurface2Click, "foundationform", true},
                      ExchangeCase{"LoadsOnBackfill", &InputCommands::Backfdistr1Click, "bkloadsform", true},
                      ExchangeCase{"LoadsOnWall", &InputCommands::Backfline1Click, "wloadsform", true},
                      ExchangeCase{"Seismic", &InputCommands::Seismicaction1Click, "seismicform", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Wall and backfill loads share one record with the seismic values. The other members are given
// values other than zero first, so a dialog that wrote the whole record back from empty fields
// would be caught.
TEST_F(InputCommandsTest, WallLoadsLeaveTheBackfillLoads) {
    LoadsData.backfillLoad1 = 2.0;
    LoadsData.backfillLoad2 = 1.5;
    LoadsData.kh = 0.1;
    steps_[QStringLiteral("wloadsform")] = Fill([](QDialog& d) {
        EditOf(d, "Edit1")->setText(QStringLiteral("3.00"));
    });
    commands_->Backfline1Click();
    EXPECT_DOUBLE_EQ(LoadsData.wallLoad, 3.0);
    EXPECT_DOUBLE_EQ(LoadsData.backfillLoad1, 2.0);
    EXPECT_DOUBLE_EQ(LoadsData.backfillLoad2, 1.5);
    EXPECT_DOUBLE_EQ(LoadsData.kh, 0.1);
}

// ---- Wall set-up ------------------------------------------------------------------------------------

struct SetupCase {
    const char* name;
    const char* porosity;
    int lastRowColumn;       // a cell of the last grid row emptied (0: none)
    // Typing 30 and typing 0.3 both store 0.3, so the field takes a percentage as well as a
    // fraction. An empty field stores EmptyValue, which means not set and is not the same as 0.
    double storedPorosity;
    int layerCount;
};
void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }

class WallSetupCommandTest : public InputCommandsTest,
                             public ::testing::WithParamInterface<SetupCase> {};

TEST_P(WallSetupCommandTest, OkAppliesTheDialog) {
    const SetupCase& c = GetParam();
    QString porosityShown;
    // The dialog is shown before anything is read, because showing it fills the fields from the
    // model. The porosity is read before it is overwritten, and the result of the button click is
    // handed back as the dialog's result.
    steps_[QStringLiteral("Formwsetup")] = [&](QDialog& dialog) {
        auto& d = static_cast<TFormwsetup&>(dialog);
        d.show();
        porosityShown = d.Editporosity()->text();
        d.Editporosity()->setText(QString::fromLatin1(c.porosity));
        // With two layers the grid has four rows: 0 is the heading, 1 the base block, 2 and 3 the
        // layers. The last row is thus the top layer, and its columns 1, 2 and 3 are width, height
        // and offset.
        if (c.lastRowColumn != 0) d.setCell(d.rowCount() - 1, c.lastRowColumn, QString());
        const int result = Click(d, QStringLiteral("Button1"));
        d.hide();
        return result;
    };
    ProjectUnchanged = true;
    commands_->Setup1Click();
    EXPECT_EQ(porosityShown, QStringLiteral("30.00"));  // the model's 0.3 shown in percent
    EXPECT_FALSE(ProjectUnchanged);
    EXPECT_EQ(WallData.GabionLayerCount, c.layerCount);
    // A stored number is compared with the usual tolerance for doubles, while the mark for an
    // empty field has to match exactly.
    if (IsSet(c.storedPorosity)) EXPECT_DOUBLE_EQ(WallData.porosity, c.storedPorosity);
    else EXPECT_EQ(WallData.porosity, EmptyValue);
    if (c.lastRowColumn == 3) {
        // An empty offset is written back as "0.00" and keeps the layer.
        EXPECT_EQ(commands_->Formwsetup()->cell(3, 3), QStringLiteral("0.00"));
        EXPECT_DOUBLE_EQ(WallData.GabionLayers[2].offset, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallSetupCommandTest,
    ::testing::Values(SetupCase{"Porosity30", "30", 0, 0.30, 2},
                      SetupCase{"Porosity03", "0.3", 0, 0.3, 2},
                      SetupCase{"PorosityEmpty", "", 0, EmptyValue, 2},
                      SetupCase{"EmptyWidthDropsTheLayer", "30", 1, 0.30, 1},
                      SetupCase{"EmptyHeightDropsTheLayer", "30", 2, 0.30, 1},
                      SetupCase{"EmptyOffsetKeepsTheLayer", "30", 3, 0.30, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Two rows are the heading and the base block. With no layer rows to read, OK must leave the count
// at 0 and still keep the base width.
TEST_F(InputCommandsTest, ASetupWithOnlyTheBaseRowKeepsNoLayers) {
    WallData.GabionLayerCount = 0;
    commands_->Setup1Click();
    EXPECT_EQ(commands_->Formwsetup()->rowCount(), 2);
    EXPECT_EQ(WallData.GabionLayerCount, 0);
    EXPECT_DOUBLE_EQ(WallData.baseWidth, 3.0);
}

// ---- Adding layers ----------------------------------------------------------------------------------

TEST_F(InputCommandsTest, AddWallLayerStartsFromTheTopLayerAndRefusesText) {
    // A new layer starts with the size of the current top layer, here 1.00 by 1.00 with offset
    // 0.00. Only the width is changed, and the layer is stored at index 3, since the layers are
    // counted from 1.
    QStringList filled;
    steps_[QStringLiteral("Formwdim")] = Fill([&](QDialog& d) {
        filled << EditOf(d, "EditWidth")->text() << EditOf(d, "EditHeight")->text()
               << EditOf(d, "Editoffset")->text();
        EditOf(d, "EditWidth")->setText(QStringLiteral("0.80"));
    });
    commands_->Addlayer1Click();
    EXPECT_EQ(filled, (QStringList{"1.00", "1.00", "0.00"}));
    // Unlike the modify caption, this one carries no number, and it ends in a space that belongs
    // to the expected text.
    EXPECT_EQ(captions_.last(), QStringLiteral("Add wall layer "));
    ASSERT_EQ(WallData.GabionLayerCount, 3);
    EXPECT_DOUBLE_EQ(WallData.GabionLayers[3].width, 0.8);

    // Text that is not a number, let through without the dialog's check: the notice, and the
    // model as it was (no counted layer with stale values).
    steps_[QStringLiteral("Formwdim")] = [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("EditWidth"))->setText(QStringLiteral("x"));
        return int(QDialog::Accepted);
    };
    // The first add cleared the mark, so it is set again here; only then does the last check show
    // that the refused layer did not count as a change.
    ProjectUnchanged = true;
    shown_.clear();
    commands_->Addlayer1Click();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Invalid numeric format")});
    EXPECT_EQ(WallData.GabionLayerCount, 3);
    EXPECT_TRUE(ProjectUnchanged);
}

// The lists are full at 25 wall, 5 backfill and 4 foundation layers. The counts are set directly,
// and the commands have to return before any dialog opens, so that nobody fills in a layer that
// cannot be stored.
TEST_F(InputCommandsTest, AddCommandsDoNothingAtTheLimits) {
    WallData.GabionLayerCount = 25;
    BackfillData.BackfillLayerCount = 5;
    FoundationData.FoundationLayerCount = 4;
    commands_->Addlayer1Click();
    commands_->Addlayer2Click();
    commands_->Addlayer3Click();
    EXPECT_TRUE(seen_.isEmpty());
    EXPECT_EQ(WallData.GabionLayerCount, 25);
    EXPECT_EQ(BackfillData.BackfillLayerCount, 5);
    EXPECT_EQ(FoundationData.FoundationLayerCount, 4);
}

TEST_F(InputCommandsTest, AddBackfillLayerShowsTheMarksAndMapsTheFields) {
    bool marksShown = false;
    steps_[QStringLiteral("SoilLayerForm")] = Fill([&](QDialog& dialog) {
        auto& d = static_cast<TSoilLayerForm&>(dialog);
        // isVisible is true only when the dialog itself is on screen, so this has to be read
        // inside the step.
        marksShown = d.RzLabel3()->isVisible() && d.RzLabel1()->isVisible() && d.btn_inf2()->isVisible();
        // Each field gets a different value, so two swapped fields would show: Edit4 goes to the
        // friction and Edit5 to the cohesion. Edit2, the slope, is left empty on purpose.
        d.Edit1()->setText(QStringLiteral("1.50"));
        d.Edit3()->setText(QStringLiteral("1.90"));
        d.Edit4()->setText(QStringLiteral("28"));
        d.Edit5()->setText(QStringLiteral("0.5"));
    });
    commands_->Addlayer2Click();
    EXPECT_TRUE(marksShown);
    EXPECT_EQ(captions_.last(), QStringLiteral("Add backfill layer 1"));
    // isVisibleTo asks whether the label would show if the dialog were open. A plain isVisible
    // would be false for any child of the closed dialog and prove nothing about the mark being
    // hidden again.
    EXPECT_FALSE(commands_->SoilLayerForm()->RzLabel3()->isVisibleTo(commands_->SoilLayerForm()));
    ASSERT_EQ(BackfillData.BackfillLayerCount, 1);
    const SoilLayer& l = BackfillData.SoilLayer[1];
    EXPECT_DOUBLE_EQ(l.initialHeight, 1.5);
    EXPECT_DOUBLE_EQ(l.slope, 0.0);  // an empty slope is stored as 0
    EXPECT_DOUBLE_EQ(l.unitWeight, 1.9);
    EXPECT_DOUBLE_EQ(l.friction, 28.0);
    EXPECT_DOUBLE_EQ(l.cohesion, 0.5);
}

// Backfill and foundation share one dialog. The command adapts it by hiding the slope, changing
// the first label and setting another help context, and must undo all of this after Cancel as well
// as OK, or the next backfill layer would open without its slope field.
TEST_F(InputCommandsTest, AddFoundationLayerRestoresTheDialogOkOrNot) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        bool slopeHidden = false;
        int helpDuring = 0;
        QString labelDuring;
        steps_[QStringLiteral("SoilLayerForm")] = Fill(
            [&](QDialog& dialog) {
                auto& d = static_cast<TSoilLayerForm&>(dialog);
                slopeHidden = d.Edit2()->isHidden() && d.Label2()->isHidden();
                helpDuring = d.helpContext();
                labelDuring = d.Label1()->text();
                d.Edit1()->setText(QStringLiteral("2.00"));
            },
            ok);
        const QString labelBefore = commands_->SoilLayerForm()->Label1()->text();
        commands_->Addlayer3Click();
        EXPECT_TRUE(slopeHidden);
        EXPECT_EQ(helpDuring, 200);
        EXPECT_EQ(labelDuring, QStringLiteral("&Depth (m): "));
        TSoilLayerForm* d = commands_->SoilLayerForm();
        // isHidden tells whether the field itself was hidden, so it gives the right answer even
        // though the dialog is closed by now.
        EXPECT_FALSE(d->Edit2()->isHidden());
        EXPECT_FALSE(d->Label2()->isHidden());
        EXPECT_EQ(d->helpContext(), 140);
        EXPECT_EQ(d->Label1()->text(), labelBefore);
    }
    // The loop ran the command twice. One layer is the one added with OK, so the cancelled run
    // stored nothing.
    ASSERT_EQ(FoundationData.FoundationLayerCount, 1);
    EXPECT_DOUBLE_EQ(FoundationData.FoundationLayer[1].depth, 2.0);
}

// Edit1 holds a good number and Edit4 a bad one, and the dialog is accepted without its own check.
// All fields have to be converted before the first is stored: written one by one, the 9 would
// already be in the model when abc is refused.
TEST_F(InputCommandsTest, ModifyCommandsWriteNothingWhenAFieldIsNoNumber) {
    ASSERT_TRUE(AddBackfillLayer({1.0, 5.0, 1.8, 0.0, 30.0}));
    ASSERT_TRUE(AddFoundationLayer({0.5, 1.9, 0.0, 28.0}));
    steps_[QStringLiteral("SoilLayerForm")] = [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("9"));
        d.findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(QStringLiteral("abc"));
        return int(QDialog::Accepted);
    };
    // These calls take the layer number directly, so no number prompt comes first and the two
    // notices are the only messages.
    commands_->ModifyBackfillLayer(1);
    commands_->ModifyFoundationLayer(1);
    EXPECT_EQ(Messages(), (QStringList{"Invalid numeric format", "Invalid numeric format"}));
    EXPECT_DOUBLE_EQ(BackfillData.SoilLayer[1].initialHeight, 1.0);
    EXPECT_DOUBLE_EQ(FoundationData.FoundationLayer[1].depth, 0.5);
}

// The layers have heights 1.0 and 2.0. After number 1 is deleted, the second moves to index 1,
// which is why a height of 2.0 is expected there.
TEST_F(InputCommandsTest, DeleteBackfillLayerAsksAndMovesDown) {
    ASSERT_TRUE(AddBackfillLayer({1.0, 0.0, 1.8, 0.0, 30.0}));
    ASSERT_TRUE(AddBackfillLayer({2.0, 0.0, 1.8, 0.0, 30.0}));
    typed_ = QStringLiteral("1");
    commands_->Deletelayer2Click();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Delete layer 1?")});
    ASSERT_EQ(BackfillData.BackfillLayerCount, 1);
    EXPECT_DOUBLE_EQ(BackfillData.SoilLayer[1].initialHeight, 2.0);
}

}  // namespace
}  // namespace quarn

namespace quarn {
namespace {

struct SeismicCase {
    const char* name;
    const char* kh;
    const char* kv;
    double storedKh, storedKv;
    // The state expected after OK. It is true as soon as either value differs from zero, so a
    // vertical value alone is enough.
    bool active;
};
void PrintTo(const SeismicCase& c, std::ostream* os) { *os << c.name; }

class SeismicCommandTest : public InputCommandsTest, public ::testing::WithParamInterface<SeismicCase> {};

TEST_P(SeismicCommandTest, EmptyFieldsStoreZeroAndSetTheSeismicState) {
    const SeismicCase& c = GetParam();
    // The flag starts as the opposite of what is expected, so the command has to set it in every
    // case, including switching it off when both values are zero.
    SeismicActive = !c.active;
    steps_[QStringLiteral("seismicform")] = Fill([&](QDialog& d) {
        EditOf(d, "Edit1")->setText(QString::fromLatin1(c.kh));
        EditOf(d, "Edit2")->setText(QString::fromLatin1(c.kv));
    });
    commands_->Seismicaction1Click();
    // An empty field is stored as 0, not as EmptyValue as the porosity is.
    EXPECT_DOUBLE_EQ(LoadsData.kh, c.storedKh);
    EXPECT_DOUBLE_EQ(LoadsData.kv, c.storedKv);
    // The stored numbers decide, not the text: the case with 0.00 and 0 typed in ends inactive,
    // just like the one with both fields empty.
    EXPECT_EQ(SeismicActive, c.active);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeismicCommandTest,
                         ::testing::Values(SeismicCase{"BothEmpty", "", "", 0.0, 0.0, false},
                                           SeismicCase{"Zeros", "0.00", "0", 0.0, 0.0, false},
                                           SeismicCase{"Horizontal", "0.1", "", 0.1, 0.0, true},
                                           SeismicCase{"Vertical", "", "0.05", 0.0, 0.05, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarn
