// Values the analyses refuse are refused in the dialog where they are typed, with a message that
// names the field and the values it takes; a required field left empty says so. The dialog stays
// open and nothing reaches the project.
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <ostream>
#include <string>

#include "input_commands_fixture.h"
#include "model/project_file.h"
#include "ui/common/dialog_runner.h"
#include "ui/dialogs/analysis_options_dialog.h"
#include "ui/dialogs/wall_setup_dialog.h"

namespace quarn {
namespace {

using testing::Click;
using testing::InputCommandsTest;

// The comparison text for a refused entry. passiveReduction is appended on its own because the
// optform case types into it, so a stored 500 shows up whatever the project text holds.
std::string ModelText() { return FormatProjectFile() + "|" + RealToStr(AnalysisOptions.passiveReduction); }

/// Sets the named fields of the dialog.
using Fill = std::function<void(QDialog&)>;
Fill Fields(std::initializer_list<std::pair<const char*, const char*>> texts) {
    // The list's backing array dies when the call that builds the case ends, while the returned
    // function runs much later, with the dialog open. The texts are therefore copied into strings
    // that the function owns.
    std::vector<std::pair<std::string, std::string>> copy;
    for (const auto& [name, text] : texts) copy.emplace_back(name, text);
    return [copy](QDialog& d) {
        for (const auto& [name, text] : copy) {
            QLineEdit* edit = d.findChild<QLineEdit*>(QString::fromStdString(name));
            // A failed assertion leaves only this function. The test is marked as failed, but the
            // calling step still goes on to press the buttons.
            ASSERT_NE(edit, nullptr) << name;
            // setText moves no focus and does not emit editingFinished, so filling the field is
            // not in itself an act of leaving it.
            edit->setText(QString::fromStdString(text));
        }
    };
}

Fill BaseWidthCell(const char* text) {
    // The cast is unchecked, so this fill belongs only in cases whose dialog is "Formwsetup".
    return [text](QDialog& d) { static_cast<TFormwsetup&>(d).setCell(1, 1, QString::fromLatin1(text)); };
}

// Builds and runs the options dialog directly; the unused parameter is there to fit the signature
// of RefusalCase::open.
void Options(InputCommands&) {
    Toptform d;
    RunModalDialog(d);
}

struct RefusalCase {
    const char* name;
    std::function<void(InputCommands&)> open;
    const char* dialog;
    Fill fill;
    const char* message;  // the notice, exactly
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The bounds differ by field: a depth may be 0.00 and is refused at -1, while a width must exceed
// 0.00, so both 0 and -1 are refused. Where Edit1 is left empty, Edit3 gets 1.80 so that the
// single expected notice concerns Edit1.
const RefusalCase kRefusals[] = {
    {"EmptyBackfillLayerHeight", [](InputCommands& c) { c.Addlayer2Click(); }, "SoilLayerForm",
     Fields({{"Edit1", ""}, {"Edit3", "1.80"}}), "Initial height (m): a value is required."},
    {"EmptyFoundationLayerDepth", [](InputCommands& c) { c.Addlayer3Click(); }, "SoilLayerForm",
     Fields({{"Edit1", ""}, {"Edit3", "1.80"}}), "Depth (m): a value is required."},
    {"NegativeFoundationLayerDepth", [](InputCommands& c) { c.Addlayer3Click(); }, "SoilLayerForm",
     Fields({{"Edit1", "-1"}, {"Edit3", "1.80"}}), "Depth (m): the value must be at least 0.00."},
    {"EmptyWallLayerWidth", [](InputCommands& c) { c.Addlayer1Click(); }, "Formwdim",
     Fields({{"EditWidth", ""}}), "Width (m): a value is required."},
    {"ZeroWallLayerWidth", [](InputCommands& c) { c.Addlayer1Click(); }, "Formwdim",
     Fields({{"EditWidth", "0"}}), "Width (m): the value must be greater than 0.00."},
    {"NegativeWallLayerWidth", [](InputCommands& c) { c.Addlayer1Click(); }, "Formwdim",
     Fields({{"EditWidth", "-1"}}), "Width (m): the value must be greater than 0.00."},
    {"ZeroBaseWidthInTheGrid", [](InputCommands& c) { c.Setup1Click(); }, "Formwsetup", BaseWidthCell("0"),
     "Width (m), Base: the value must be greater than 0.00."},
    {"NegativeBatter", [](InputCommands& c) { c.Setup1Click(); }, "Formwsetup", Fields({{"Editbatter", "-2"}}),
     "Wall batter (deg.): the value must be at least 0.00 and less than 90.00."},
    {"PassiveReduction500", Options, "optform", Fields({{"Edit1", "500"}}),
     "Passive thrust reduction (%): the value must be at least 0.00 and at most 100.00."},
    {"SeismicKh5", [](InputCommands& c) { c.Seismicaction1Click(); }, "seismicform", Fields({{"Edit1", "5"}}),
     "Horizontal: the value must be at least 0.00 and at most 1.00."},
    {"BackfillUnitWeightZero", [](InputCommands& c) { c.Topsurface1Click(); }, "bksetupform",
     Fields({{"Edit4", "0"}}), "Specific weight (tf/m³): the value must be greater than 0.00."},
};

class RefusedEntryTest : public InputCommandsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedEntryTest, NamesTheFieldAndItsRangeAndKeepsTheDialogOpen) {
    const RefusalCase& c = GetParam();
    ProjectUnchanged = true;
    const std::string before = ModelText();
    bool stillOpen = false;
    // The step captures locals by reference, which holds because it runs inside c.open below,
    // before they go out of scope.
    steps_[QString::fromLatin1(c.dialog)] = [&](QDialog& d) {
        d.show();
        Drain();
        c.fill(d);
        Click(d, QStringLiteral("Button1"));
        Drain();
        // Read before Button2 is pressed, since that press ends the dialog and would hide whether
        // OK had been refused.
        stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
        const int result = Click(d, QStringLiteral("Button2"));
        d.hide();
        return result;
    };
    c.open(*commands_);
    EXPECT_TRUE(stillOpen);
    // Comparing the whole list also rules out a second or repeated notice. The text is read as
    // UTF-8 because of the "m³" in one case.
    EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(ModelText(), before);
    EXPECT_TRUE(ProjectUnchanged);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Fields, RefusedEntryTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving a field with a refused value says so at once, before OK.
TEST_F(InputCommandsTest, LeavingAFieldWithARefusedValueSaysSo) {
    steps_[QStringLiteral("seismicform")] = [&](QDialog& d) {
        d.show();
        // Qt gives keyboard focus only within the active window; without this the move to Edit2
        // would send no focus-out to Edit1.
        QApplication::setActiveWindow(&d);
        Drain();
        QLineEdit* kh = d.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        kh->setFocus();
        kh->setText(QStringLiteral("5"));
        // The value 5 lies above the limit of 1.00, and this move is the only thing that can
        // report it: Button1 is never pressed.
        d.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setFocus();
        Drain();
        const int result = Click(d, QStringLiteral("Button2"));
        d.hide();
        return result;
    };
    commands_->Seismicaction1Click();
    // One notice in all, so closing with Button2 must not repeat the one given on leaving the
    // field.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Horizontal: the value must be at least 0.00 and at most 1.00.")});
}

}  // namespace
}  // namespace quarn
