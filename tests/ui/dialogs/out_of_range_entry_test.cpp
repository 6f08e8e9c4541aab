// Values too large for the model, typed on every path by which a number enters it: dialog
// fields, the foundation's limited edit, the layer dialogs, the wall setup grid (a cell and its
// in-place editor) and the line load grid. A value of 1.7e38 or more in size reads as "not
// set" once stored, so a layer offset of 1e308 used to delete the layer and a line load of
// 1e308 to vanish, without a word. Each path now answers "Invalid numeric format", keeps the
// dialog open and stores nothing.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>

#include "input_commands_fixture.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/project_file.h"
#include "ui/common/dialog_runner.h"
#include "ui/dialogs/analysis_options_dialog.h"
#include "ui/dialogs/load_dialogs.h"
#include "ui/dialogs/wall_setup_dialog.h"

namespace quarn {
namespace {

using testing::Click;
using testing::InputCommandsTest;

/// Everything the project file stores, and the two analysis options a field sets.
std::string ModelText() {
    return FormatProjectFile() + "|" + RealToStr(AnalysisOptions.passiveReduction) + "|" +
           RealToStr(MaxBackfillLengthRatio);
}

/// Types the text into the named field.
std::function<void(QDialog&, const QString&)> Field(const char* name) {
    return [name](QDialog& d, const QString& text) {
        QLineEdit* edit = d.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        edit->setText(text);
    };
}

/// The wall setup grid: the top layer's offset cell (the small wall has two layers: row 3).
void WallGridOffset(QDialog& d, const QString& text) {
    static_cast<TFormwsetup&>(d).setCell(3, 3, text);
}

/// The same cell typed into its in-place editor, left open when OK is pressed.
void WallGridOffsetTyped(QDialog& d, const QString& text) {
    LayerGrid* grid = static_cast<TFormwsetup&>(d).StringGridlayers();
    QApplication::setActiveWindow(&d);
    grid->setFocus();
    grid->setCurrentCell(3, 3);
    QTest::keyClick(grid, text.at(0).toLatin1());  // the first key opens the editor
    ASSERT_NE(QApplication::focusWidget(), grid);
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
}

/// The first row of the line load grid, complete, with the text as its value.
void LineLoadValue(QDialog& d, const QString& text) {
    QTableWidget* grid = static_cast<Tbkloadsform&>(d).StringGrid1();
    grid->item(0, 1)->setText(text);
    grid->item(0, 2)->setText(QStringLiteral("1.00"));
}

struct EntryCase {
    const char* name;
    std::function<void(InputCommands&)> open;
    const char* dialog;
    std::function<void(QDialog&, const QString&)> type;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

void PassiveReductionDialog(InputCommands&) {
    Toptform d;
    RunModalDialog(d);
}

const EntryCase kEntryCases[] = {
    {"WallLayerOffset", [](InputCommands& c) { c.modifylayerClick(); }, "Formwdim", Field("Editoffset")},
    {"NewWallLayerWidth", [](InputCommands& c) { c.Addlayer1Click(); }, "Formwdim", Field("EditWidth")},
    {"WallBatter", [](InputCommands& c) { c.Setup1Click(); }, "Formwsetup", Field("Editbatter")},
    {"WallGridOffsetCell", [](InputCommands& c) { c.Setup1Click(); }, "Formwsetup", WallGridOffset},
    {"WallGridOffsetEditor", [](InputCommands& c) { c.Setup1Click(); }, "Formwsetup", WallGridOffsetTyped},
    {"BackfillFriction", [](InputCommands& c) { c.Topsurface1Click(); }, "bksetupform", Field("Edit5")},
    {"BackfillLayerInitialHeight", [](InputCommands& c) { c.Addlayer2Click(); }, "SoilLayerForm", Field("Edit1")},
    {"PhreaticHeight", [](InputCommands& c) { c.Phreaticsurface1Click(); }, "PhreaticForm", Field("Edit1")},
    {"FoundationInitialHeight", [](InputCommands& c) { c.Topsurface2Click(); }, "foundationform", Field("Edit1")},
    {"FoundationLength", [](InputCommands& c) { c.Topsurface2Click(); }, "foundationform", Field("Edit2")},
    {"FoundationLayerDepth", [](InputCommands& c) { c.Addlayer3Click(); }, "SoilLayerForm", Field("Edit1")},
    {"BackfillUniformLoad", [](InputCommands& c) { c.Backfdistr1Click(); }, "bkloadsform", Field("Edit1")},
    {"LineLoadInTheGrid", [](InputCommands& c) { c.Backfdistr1Click(); }, "bkloadsform", LineLoadValue},
    {"WallLineLoad", [](InputCommands& c) { c.Backfline1Click(); }, "wloadsform", Field("Edit2")},
    {"SeismicHorizontal", [](InputCommands& c) { c.Seismicaction1Click(); }, "seismicform", Field("Edit1")},
    {"PassiveThrustReduction", PassiveReductionDialog, "optform", Field("Edit1")},
};

class OutOfRangeEntryTest : public InputCommandsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(OutOfRangeEntryTest, AnswersInvalidNumericFormatAndStoresNothing) {
    const EntryCase& c = GetParam();
    typed_ = QStringLiteral("2");  // the layer number the modify command asks for
    for (const char* text : {"1e308", "-1e308", "1.7e38", "1e999"}) {
        SCOPED_TRACE(text);
        shown_.clear();
        ProjectUnchanged = true;
        const std::string before = ModelText();
        bool stillOpen = false;
        steps_[QString::fromLatin1(c.dialog)] = [&](QDialog& d) {
            d.show();
            Drain();
            c.type(d, QString::fromLatin1(text));
            Click(d, QStringLiteral("Button1"));
            Drain();
            stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
            const int result = Click(d, QStringLiteral("Button2"));
            d.hide();
            return result;
        };
        c.open(*commands_);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(Messages(), QStringList{QStringLiteral("Invalid numeric format")});
        EXPECT_EQ(ModelText(), before);
        EXPECT_TRUE(ProjectUnchanged);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, OutOfRangeEntryTest, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The largest value below the marker is still a value: it is stored as typed.
TEST_F(InputCommandsTest, AValueJustBelowTheMarkerIsStored) {
    steps_[QStringLiteral("wloadsform")] = Fill([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("1.69e38"));
    });
    commands_->Backfline1Click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(';').toStdString();
    EXPECT_EQ(LoadsData.wallLineLoad, 1.69e38);
}

}  // namespace
}  // namespace quarn
