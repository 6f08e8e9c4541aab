// The "Normative" panel over the model's selection logic: one table of small databases and
// actions, the shipped Eurocode 7 factors against values typed in from the standard's table,
// projects read back with their design approach, the loader's fallback, and pictures.
#include "ui/main_window/normative_panel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "model/normative_selection.h"
#include "model/project_file.h"
#include "model/project_info.h"
#include "model/results.h"
#include "model/standards_database.h"
#include "model/stored_data.h"
#include "tests/support/standards_fixture.h"
#include "ui/common/desktop_host.h"
#include "ui/common/standards_loader.h"

using namespace quarn;
using namespace quarn::testing_support;
namespace fs = std::filesystem;

namespace {

// The database, the selection lists and ReportRunning are program-wide, so the fixture clears them
// before and after a test; otherwise one test's standards or chosen approach would show up in the
// next panel. Dialogs raised during a test are collected in shown_ instead of being waited on, and
// the tests read their texts from there.
class NormativePanelTest : public quarn::testing::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Test mode moves the QStandardPaths locations to separate test folders. It has to be on
        // before a loader or UserDataFolder asks for a path, and TearDown turns it off again.
        QStandardPaths::setTestModeEnabled(true);
        InstallDesktopHostHooks();
        StandardsDatabase = StandardsDatabaseRecord{};
        ResetNormativeLists();
        ReportRunning = false;
    }
    void TearDown() override {
        StandardsDatabase = StandardsDatabaseRecord{};
        ResetNormativeLists();
        ReportRunning = false;
        QStandardPaths::setTestModeEnabled(false);
        DialogTest::TearDown();
    }

    // Keeps the order in which the messages were shown. Comparing the whole list with a one-item
    // list therefore also proves that no second notice appeared.
    QStringList Messages() const {
        QStringList out;
        for (const auto& d : shown_) out << d.message;
        return out;
    }

    // Walks the set by index, so the OV factors are covered along with the plain ones. Exact
    // comparison is sound here because 1.0 has an exact double representation.
    static bool AllFactorsOne() {
        for (int i = 0; i < PartialFactorSet::Count; ++i)
            if (PartialFactors.at(i) != 1.0) return false;
        return true;
    }

    // Compares the displayed text, not the number, so it also fixes the two-decimal format: "1.0"
    // would fail against "1.00".
    static bool AllEditsShow(const NormativePanel& p, const QString& text) {
        for (int i = 0; i < PartialFactorSet::Count; ++i)
            if (p.factorEdit(i)->text() != text) return false;
        return true;
    }

    static QStringList Items(const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }

    // A real click is used because setChecked would change the box without emitting clicked.
    // Calling this a second time on the same panel switches the selection off again.
    static void Tick(NormativePanel& p) {
        p.checkBox()->click();  // the box toggles, then its click handler runs
    }

    // Types one factor and presses Save. The edit is filled with setText, which bypasses any
    // validator, so text such as "abc" reaches the save handler. The other edits keep what they
    // showed, and Save takes those as well.
    static void SaveWithEdit(NormativePanel& p, const char* factor, const QString& text) {
        p.UnlockNormativeFactors();
        // QAbstractButton::click does nothing on a disabled button, so without this line a case
        // could pass its "nothing copied" checks without the save handler ever running.
        p.saveButton()->setEnabled(true);
        p.factorEdit(PartialFactorIndex(factor))->setText(text);
        p.saveButton()->click();
    }
};

// Takes the attributes by value and returns the reduced copy, so a case can build an element with
// one factor absent altogether, which the loader reports differently from an unreadable or zero
// one.
XmlAttributes WithoutFactor(XmlAttributes a, const char* factor) {
    a.erase(factor);
    return a;
}

// A user's own load classes, chosen to differ from the standard 3, 3, 4, 4, 4, 4, 4. A case can
// thus tell whether an action reset the classes or left them alone.
const std::array<int, 7> kPersonsLoadClasses{1, 2, 3, 4, 1, 2, 3};

// One row of the table: the loop installs the database, sets kh and kv, builds a panel, runs act
// on it and then check. The messages given to check include those raised while the database was
// being installed, not just those from act.
struct PanelCase {
    const char* name;
    std::vector<StandardElement> database;
    // Either coefficient above zero makes the case seismic: one row uses kh 0.1 with kv 0, another
    // kh 0 with kv 0.15.
    double kh;
    double kv;
    std::function<void(NormativePanel&)> act;
    std::function<void(const NormativePanel&, const QStringList& messages)> check;
};

}  // namespace

TEST_F(NormativePanelTest, TableOfSelections) {
    // Builds two static approaches with IDs derived from the standard's. With kh = kv = 0 both are
    // applicable, so only the Active flag can keep such a standard off the list; with a
    // coefficient above zero neither applies.
    const auto twoStatic = [](const std::string& id) {
        return std::vector<XmlAttributes>{DesignElement(id + "a", id + " static A", "False", "1.1"),
                                          DesignElement(id + "b", id + " static B", "False", "1.2")};
    };
    const std::vector<PanelCase> cases = {
        {"an inactive standard is not listed",
         {StandardWith("A", "Standard A", "False", twoStatic("A")),
          StandardWith("B", "Standard B", "True", twoStatic("B")),
          StandardWith("C", "Standard C", "true", twoStatic("C"))},
         0.0, 0.0, Tick,
         [](const NormativePanel& p, const QStringList& m) {
             // The flag is matched with its exact case: "true" on Standard C counts as inactive
             // just like "False" on A, which leaves B alone.
             EXPECT_EQ(Items(p.standardCombo()), QStringList{"Standard B"});
             EXPECT_TRUE(m.isEmpty());
         }},
        {"kh = kv = 0 offers only static approaches", CountedStandards(1), 0.0, 0.0, Tick,
         [](const NormativePanel& p, const QStringList&) {
             EXPECT_EQ(Items(p.designCombo()), (QStringList{"Design 0", "Design 1"}));
             EXPECT_FALSE(SeismicFlag);
             EXPECT_EQ(PartialFactors.gamaRh, 1.0);  // standard 0, design 0: 1 + 0 + 0
             EXPECT_EQ(p.captionLabel()->text(), "Standard 0 - Design 0");
             EXPECT_TRUE(NormativeSelected);
         }},
        {"kh 0.1 offers only seismic approaches", CountedStandards(1), 0.1, 0.0, Tick,
         [](const NormativePanel& p, const QStringList&) {
             EXPECT_EQ(Items(p.designCombo()), (QStringList{"Design 2", "Design 3"}));
             EXPECT_TRUE(SeismicFlag);
             // The counted factors follow 1 + standard/10 + design/100. The first approach on
             // offer is Design 2 of standard 0, giving 1 + 0 + 0.02 = 1.02, so the list position 0
             // must have been mapped back to design 2.
             EXPECT_DOUBLE_EQ(PartialFactors.gamaRh, 1.02);
             EXPECT_EQ(p.factorEdit(PartialFactorIndex("gamaQfavOV"))->text(), "1.02");
         }},
        {"switching off gives 1.0 everywhere and the standard load classes", CountedStandards(2),
         0.0, 0.0,
         [](NormativePanel& p) {
             Tick(p);
             // Setting the index from code does not emit activated as a user's choice would, so
             // the test calls the change handler itself.
             p.standardCombo()->setCurrentIndex(1);
             p.RzComboBox1Change();
             // Standard 1 with design 0 gives 1 + 0.1 + 0 = 1.1. Without this check, the later
             // test for 1.0 everywhere could pass on factors that had never been changed. ASSERT
             // leaves only this lambda; the check below still runs.
             ASSERT_DOUBLE_EQ(PartialFactors.gamaQfavOV, 1.1);
             // Set after the first tick, so the standard classes found afterwards can only come
             // from switching off.
             LoadClassCodes = kPersonsLoadClasses;
             Tick(p);
         },
         [](const NormativePanel& p, const QStringList&) {
             EXPECT_TRUE(AllFactorsOne());
             EXPECT_TRUE(AllEditsShow(p, "1.00"));  // the OV column too
             EXPECT_EQ(LoadClassCodes, (std::array<int, 7>{3, 3, 4, 4, 4, 4, 4}));
             EXPECT_FALSE(NormativeSelected);
             EXPECT_FALSE(p.checkBox()->isChecked());
             EXPECT_EQ(p.standardCombo()->currentIndex(), -1);
             EXPECT_FALSE(p.standardCombo()->isEnabled());
             // The loop has shown the panel, so a false result here means the caption itself is
             // hidden, not merely that its parent is.
             EXPECT_FALSE(p.captionLabel()->isVisible());
             EXPECT_EQ(p.height(), NormativeGroupFoldedHeight);
         }},
        {"of two approaches with one ID the later wins",
         {StandardWith("S", "S", "True",
                       {DesignElement("X", "X first", "False", "1.1"),
                        DesignElement("X", "X second", "False", "1.3")})},
         0.0, 0.0, Tick,
         [](const NormativePanel& p, const QStringList&) {
             // The list and the factors take different routes. The combo box shows the approach at
             // position 0, "X first" with 1.1, while the factors are looked up by the ID "X",
             // where the second entry replaces the first and yields 1.3.
             EXPECT_EQ(p.designCombo()->currentText(), "X first");
             EXPECT_DOUBLE_EQ(PartialFactors.gamaphi, 1.3);
         }},
        {"save copies the edits, writes no file and says so", CountedStandards(1), 0.0, 0.0,
         [](NormativePanel& p) {
             Tick(p);
             SaveWithEdit(p, "gamaRh", "1.7");
         },
         [](const NormativePanel&, const QStringList& m) {
             EXPECT_EQ(m, QStringList{"Normative factors saved!"});
             // Save takes over the whole set of edits: the typed 1.7 arrives in gamaRh, and
             // gamaphi comes back as 1.0 from its untouched edit.
             EXPECT_DOUBLE_EQ(PartialFactors.gamaRh, 1.7);
             EXPECT_DOUBLE_EQ(PartialFactors.gamaphi, 1.0);
         }},
        // ---- Mends -----------------------------------------------------------------------
        {"no active standard: the selection goes off and says why",
         {StandardWith("A", "Standard A", "False", twoStatic("A"))}, 0.0, 0.0,
         [](NormativePanel& p) {
             // Starts from a factor other than 1.0, so the check shows that a refused selection
             // resets the factors instead of just leaving them as they were.
             PartialFactors.gamaRh = 1.4;
             LoadClassCodes = kPersonsLoadClasses;
             Tick(p);
         },
         [](const NormativePanel& p, const QStringList& m) {
             EXPECT_EQ(m, QStringList{"No design standard is available."});
             EXPECT_FALSE(p.checkBox()->isChecked());
             EXPECT_FALSE(NormativeSelected);
             EXPECT_TRUE(AllFactorsOne());
             EXPECT_TRUE(AllEditsShow(p, "1.00"));
             EXPECT_EQ(p.standardCombo()->count(), 0);
             EXPECT_EQ(p.designCombo()->count(), 0);
             // A selection that never came about leaves the user's load classes alone, unlike
             // switching off one that was active, which restores the standard classes.
             EXPECT_EQ(LoadClassCodes, kPersonsLoadClasses);
         }},
        {"no seismic approach: the selection goes off and says why",
         {StandardWith("S", "Static only", "True", twoStatic("S"))}, 0.0, 0.15,
         [](NormativePanel& p) {
             LoadClassCodes = kPersonsLoadClasses;
             Tick(p);
         },
         [](const NormativePanel& p, const QStringList& m) {
             EXPECT_EQ(m, QStringList{"No design approach of this standard applies to this case."});
             EXPECT_FALSE(p.checkBox()->isChecked());
             EXPECT_FALSE(NormativeSelected);
             EXPECT_TRUE(AllFactorsOne());
             // The standard itself is active, yet its list is emptied too: with no applicable
             // approach the panel goes back to having no selection at all, not to a half-filled
             // one.
             EXPECT_EQ(p.standardCombo()->count(), 0);
             EXPECT_EQ(p.designCombo()->count(), 0);
             EXPECT_EQ(LoadClassCodes, kPersonsLoadClasses);
         }},
        {"no notice while a report runs",
         {StandardWith("A", "Standard A", "False", twoStatic("A"))}, 0.0, 0.0,
         [](NormativePanel& p) {
             // Only the message is suppressed while a report runs. The box must still be unticked,
             // as it would be with the notice.
             ReportRunning = true;
             Tick(p);
         },
         [](const NormativePanel& p, const QStringList& m) {
             EXPECT_TRUE(m.isEmpty());
             EXPECT_FALSE(p.checkBox()->isChecked());
         }},
        {"gamaRh missing, \"abc\" or 0: those approaches are left out in one notice",
         {StandardWith("S", "S", "True",
                       {WithoutFactor(DesignElement("M", "missing", "False", "1.2"), "gamaRh"),
                        DesignElement("T", "text", "False", "1.2", {{"gamaRh", "abc"}}),
                        DesignElement("Z", "zero", "False", "1.2", {{"gamaRh", "0"}}),
                        DesignElement("G", "good", "False", "1.2")})},
         0.0, 0.0, Tick,
         [](const NormativePanel& p, const QStringList& m) {
             // The three faulty approaches differ only in how gamaRh is wrong, and each is dropped
             // on its own: the standard stays listed and "good" supplies the 1.2.
             EXPECT_EQ(Items(p.designCombo()), QStringList{"good"});
             EXPECT_DOUBLE_EQ(PartialFactors.gamaRh, 1.2);
             ASSERT_EQ(m.size(), 1);  // at load, before the tick
             EXPECT_TRUE(m[0].contains("S - missing: gamaRh is missing")) << m[0].toStdString();
             EXPECT_TRUE(m[0].contains("S - text: gamaRh is not a number")) << m[0].toStdString();
             EXPECT_TRUE(m[0].contains("S - zero: gamaRh is 0")) << m[0].toStdString();
         }},
        {"\"abc\" in an edit at Save: that edit gets the focus and nothing is copied",
         CountedStandards(1), 0.0, 0.0,
         [](NormativePanel& p) {
             Tick(p);
             p.UnlockNormativeFactors();
             // A valid edit accompanies the bad one. Since gamaphi must still be 1.0 afterwards,
             // Save has to check all the edits before it copies the first; copying while checking
             // could leave a mixture of old and new factors.
             p.factorEdit(PartialFactorIndex("gamaphi"))->setText("1.9");
             SaveWithEdit(p, "gamaRhOV", "abc");
         },
         [](const NormativePanel& p, const QStringList& m) {
             EXPECT_EQ(m, QStringList{"Invalid numeric format"});
             EXPECT_EQ(PartialFactors.gamaphi, 1.0);
             EXPECT_EQ(PartialFactors.gamaRhOV, 1.0);
             // QWidget::focusWidget gives the child that last received the focus within this
             // panel, even if the window system never made the test window active.
             EXPECT_EQ(p.focusWidget(), p.factorEdit(PartialFactorIndex("gamaRhOV")));
         }},
        {"0 in a dividing factor at Save: refused the same way", CountedStandards(1), 0.0, 0.0,
         [](NormativePanel& p) {
             Tick(p);
             p.UnlockNormativeFactors();
             p.factorEdit(PartialFactorIndex("gamaphi"))->setText("1.9");
             // Zero is refused for factors that are divided by, not for factors in general: the
             // shipped data holds gamaQfav and gamaQfavOV at 0.
             SaveWithEdit(p, "gamaReovr", "0");
         },
         [](const NormativePanel& p, const QStringList& m) {
             ASSERT_EQ(m.size(), 1);
             EXPECT_TRUE(m[0].startsWith("The partial factor gamaReovr is 0")) << m[0].toStdString();
             EXPECT_EQ(PartialFactors.gamaphi, 1.0);
             EXPECT_EQ(p.focusWidget(), p.factorEdit(PartialFactorIndex("gamaReovr")));
         }},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters. Defaults and project are reset before kh and kv are set, so the reset
        // cannot overwrite them, and shown_ is cleared before the database is installed, so that
        // load notices are counted for this row.
        SetProgramDefaults();
        ResetProject();
        ResetNormativeLists();
        ReportRunning = false;
        shown_.clear();
        LoadsData.kh = c.kh;
        LoadsData.kv = c.kv;
        InstallStandardsDatabase(c.database);
        // Built anew for each row and only after the database is in place, so no row inherits
        // ticks, list entries or unlocked edits from the one before.
        NormativePanel panel;
        panel.show();
        panel.activateWindow();
        // Set after the panel has been built and shown, so that it is the action, and not the
        // construction, that has to clear it.
        ResultsValid = true;
        c.act(panel);
        c.check(panel, Messages());
        EXPECT_FALSE(ResultsValid);  // every change discards the results
    }
}

// ---- The shipped data --------------------------------------------------------------------

namespace {

// The path is joined at compile time from adjacent literals, so QUARN_SOURCE_DIR must expand to a
// string literal.
QString ShippedPlainDocument() { return QStringLiteral(QUARN_SOURCE_DIR "/data/QUARNDEX_.ovl"); }

// Values typed in from the partial factor table of EN 1997-1 Annex A as the standard's window
// shows them (sets A1, A2, M1, M2, R1, R2, R3 and EQU); "-" taken as 1.00, favourable
// variable actions as 0; the wall weight takes the favourable and the water the unfavourable
// permanent factor; seismic cases leave the actions unfactored.
struct ApproachCase {
    const char* name;
    // Kept as the text "True" or "False", because the database stores the attribute in that form
    // and the test compares it unconverted.
    const char* seismic;
    double m[3];  // gamaphi, gamaC, gamaCU
    double a[4];  // gamaGunfav, gamaGfav, gamaQunfav, gamaQfav
    double r[5];  // gamaRv, gamaRh, gamaReintShear, gamaReintComp, gamaReovr
};
}  // namespace

TEST_F(NormativePanelTest, ShippedEurocode7FactorsMatchTheStandardsTable) {
    QString error;
    ASSERT_TRUE(LoadStandardsFile(ShippedPlainDocument(), &error)) << error.toStdString();
    // An approach with a missing or unusable factor would be left out with a notice, so silence
    // means the shipped file was taken over whole.
    EXPECT_TRUE(shown_.empty());
    ASSERT_EQ(StandardsDatabase.standards.size(), 1u);
    const DesignStandard& ec7 = StandardsDatabase.standards[0];
    EXPECT_EQ(ec7.id, "EC7");
    EXPECT_EQ(ec7.name, "EN 1997-1 (Eurocode 7)");
    EXPECT_EQ(ec7.active, "True");

    // Rows are compared by position with the file's approaches, so their order is part of the
    // test: the four static ones first, then the same four for the seismic case. For DA2 the
    // action factors drop from 1.35 and 1.50 to 1.00, while the resistances stay at 1.40 and 1.10.
    const ApproachCase cases[] = {
        {"DA1-C1 (A1+M1+R1)", "False", {1.00, 1.00, 1.00}, {1.35, 1.00, 1.50, 0}, {1, 1, 1, 1, 1}},
        {"DA1-C2 (A2+M2+R1)", "False", {1.25, 1.25, 1.40}, {1.00, 1.00, 1.30, 0}, {1, 1, 1, 1, 1}},
        {"DA2 (A1+M1+R2)", "False", {1.00, 1.00, 1.00}, {1.35, 1.00, 1.50, 0}, {1.40, 1.10, 1.40, 1.40, 1.10}},
        {"DA3 (A2+M2+R3)", "False", {1.25, 1.25, 1.40}, {1.00, 1.00, 1.30, 0}, {1, 1, 1, 1, 1}},
        {"DA1-C1 (M1+R1)", "True", {1.00, 1.00, 1.00}, {1.00, 1.00, 1.00, 0}, {1, 1, 1, 1, 1}},
        {"DA1-C2 (M2+R1)", "True", {1.25, 1.25, 1.40}, {1.00, 1.00, 1.00, 0}, {1, 1, 1, 1, 1}},
        {"DA2 (M1+R2)", "True", {1.00, 1.00, 1.00}, {1.00, 1.00, 1.00, 0}, {1.40, 1.10, 1.40, 1.40, 1.10}},
        {"DA3 (M2+R3)", "True", {1.25, 1.25, 1.40}, {1.00, 1.00, 1.00, 0}, {1, 1, 1, 1, 1}},
    };
    // Must stop the test on a mismatch, since the loop below indexes both sequences with the same
    // k.
    ASSERT_EQ(ec7.designs.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        const ApproachCase& c = cases[k];
        const DesignApproach& d = ec7.designs[k];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(d.name, c.name);
        EXPECT_EQ(d.seismic, c.seismic);
        const PartialFactorSet& f = d.factors;
        // Keyed by name, so the test does not depend on the order of the factors in the set. In
        // the static DA2 row, for example, gamaGwall takes a[1] = 1.00 and gamaQwater a[0] = 1.35.
        const std::map<std::string, double> want = {
            {"gamaphi", c.m[0]}, {"gamaC", c.m[1]}, {"gamaCU", c.m[2]},
            {"gamaGunfav", c.a[0]}, {"gamaGfav", c.a[1]}, {"gamaQunfav", c.a[2]}, {"gamaQfav", c.a[3]},
            {"gamaRv", c.r[0]}, {"gamaRh", c.r[1]}, {"gamaReintShear", c.r[2]},
            {"gamaReintComp", c.r[3]}, {"gamaReovr", c.r[4]}, {"gamaRm", 1.00},
            {"gamaGwall", c.a[1]}, {"gamaQwater", c.a[0]},
            // EQU, the same in every approach.
            {"gamaphiOV", 1.25}, {"gamaCOV", 1.25}, {"gamaCUOV", 1.40},
            {"gamaGunfavOV", 1.10}, {"gamaGfavOV", 0.90}, {"gamaQunfavOV", 1.50}, {"gamaQfavOV", 0},
            {"gamaGwallOV", 0.90}, {"gamaQwaterOV", 1.10}, {"gamaRmOV", 1.00}, {"gamaRvOV", 1.00},
            {"gamaRhOV", 1.00}, {"gamaReintShearOV", 1.00}, {"gamaReintCompOV", 1.00},
            {"gamaReovrOV", 1.00},
        };
        // Fifteen factors and their fifteen OV counterparts. A name typed twice would collapse
        // into one map entry and be noticed here as a count below 30.
        ASSERT_EQ(want.size(), 30u);
        // Exact equality is intended: a decimal such as 1.35 read from the file and the same
        // literal in the source round to the same double, so a difference means a different value
        // in the file.
        for (const auto& [name, value] : want)
            EXPECT_EQ(f.at(PartialFactorIndex(name)), value) << name;
    }
    // Every design ID is unique: a factor look-up matches the ID alone.
    for (size_t i = 0; i < ec7.designs.size(); ++i)
        for (size_t j = i + 1; j < ec7.designs.size(); ++j) EXPECT_NE(ec7.designs[i].id, ec7.designs[j].id);
}

TEST_F(NormativePanelTest, StartUpLoadsTheStoredFileAndFallsBackOnThePlainOne) {
    // Beside the program: the stored file decodes in memory and loads.
    ASSERT_TRUE(LoadStandardsAtStart(QStringLiteral(QUARN_BIN_DIR)));
    EXPECT_EQ(StandardsDatabase.standards.size(), 1u);
    EXPECT_TRUE(shown_.empty());

    // A program folder with only the plain file: the missing data file is reported, the plain
    // file is loaded.
    const QString program = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/normative_start_program");
    // Clears what an earlier run left behind; QFile::copy does not overwrite, so a leftover plain
    // file would make the copy below fail.
    QDir(program).removeRecursively();
    QDir().mkpath(program);
    ASSERT_TRUE(QFile::copy(ShippedPlainDocument(), program + "/QUARNDEX_.ovl"));
    // Emptied first, so that the one standard found afterwards must come from the fallback and not
    // from the load above.
    StandardsDatabase = StandardsDatabaseRecord{};
    ASSERT_TRUE(LoadStandardsAtStart(program));
    EXPECT_EQ(StandardsDatabase.standards.size(), 1u);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].message, "Sysdata_.dll not found, error =2");

    // Neither: said once more, and the program goes on without standards.
    QFile::remove(program + "/QUARNDEX_.ovl");
    shown_.clear();
    EXPECT_FALSE(LoadStandardsAtStart(program));
    // The previous start had left one standard in the database and the test did not clear it, so
    // this also shows that a failed start removes what was loaded before.
    EXPECT_TRUE(StandardsDatabase.standards.empty());
    // Two notices this time: the last one reports that no standards could be loaded at all, which
    // the fallback had spared the user in the previous step.
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_TRUE(shown_[1].message.startsWith("The design standards could not be loaded"));

    // The user data folder exists once asked for.
    EXPECT_TRUE(QDir(UserDataFolder()).exists());
}

TEST_F(NormativePanelTest, StartUpWritesNoFileAndFollowsNoLinkInTheDataFolders) {
    // A link planted under the name the decoded document once had, in the shared data folder
    // and in the program's own, must stay a link and its target unchanged: the document is
    // decoded in memory.
    // (The test's data folders are the toolkit's test-mode ones, never the user's.)
    const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Asking for the folder also creates it, which the links below need: a link cannot be made in
    // a directory that does not exist.
    const QString own = UserDataFolder();
    ASSERT_FALSE(own.isEmpty());
    EXPECT_EQ(own, shared + QStringLiteral("/Quarn"));
    const QString target = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/normative_link_target.txt");
    QFile::remove(target);
    {
        // The inner scope closes the file, so its content is on disk before the loader runs and
        // before it is read back.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    const QStringList links = {shared + "/QUARNDEX_TEMP.xml", own + "/QUARNDEX_TEMP.xml"};
    for (const QString& link : links) {
        // QFile::link does not replace an existing entry, so a link left by an interrupted run has
        // to go first. Removing a link leaves its target untouched.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
    }
    ASSERT_TRUE(LoadStandardsAtStart(QStringLiteral(QUARN_BIN_DIR)));
    ASSERT_TRUE(LoadStandardsAtStart(QStringLiteral(QUARN_BIN_DIR)));  // a second start meets nothing
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(StandardsDatabase.standards.size(), 1u);
    for (const QString& link : links) {
        // Had the loader replaced the link with a file of its own, there would be no link target
        // left to compare. Had it written through the link, the content check at the end would
        // fail.
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
        QFile::remove(link);
    }
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("precious"));
}

TEST_F(NormativePanelTest, DocumentsBeyondTheDatabasesDepthOrWidthAreRefusedWithTheirLine) {
    // A hostile document must be refused before the DOM spends minutes on it.
    QByteArray deep = "<a>\n";
    for (int i = 0; i < 100000; ++i) deep += "<b>";
    QByteArray wide = "<a>\n<b";
    // The attributes are numbered because a repeated name would make the document ill-formed, and
    // it would then be refused for that instead of for its width.
    for (int i = 0; i < 40000; ++i) wide += " x" + QByteArray::number(i) + "=\"1\"";
    wide += "/></a>";
    struct Case {
        const char* name;
        QByteArray bytes;
        // Only the beginning of the message, ending before the limit itself, so the limits can be
        // changed without touching this test.
        const char* why;
    } cases[] = {{"deep", deep, "line 2: elements nested deeper than"},
                 {"wide", wide, "line 2: an element with more than"}};
    for (const Case& c : cases) {
        QDomDocument document;
        QString error;
        EXPECT_FALSE(ReadXmlDocument(c.bytes, document, &error)) << c.name;
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.why))) << c.name << ": " << error.toStdString();
    }
}

TEST_F(NormativePanelTest, DocumentsWithEntitiesOrWithoutTheirElementsAreRefused) {
    struct Case {
        const char* name;
        const char* xml;
    };
    // The internal entity is declared but never used, so the declaration alone must be enough for
    // refusal. In the "no DATABASE" row the list sits directly under the root, where it must not
    // be accepted.
    const Case cases[] = {
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<r><DATABASE><StandardsList><S ID=\"&x;\" Name=\"n\" Active=\"True\"/></StandardsList>"
         "</DATABASE></r>"},
        {"internal entity", "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r><DATABASE><StandardsList/></DATABASE></r>"},
        {"no DATABASE", "<r><StandardsList/></r>"},
        {"no StandardsList", "<r><DATABASE/></r>"},
        {"not XML", "<r><DATABASE>"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        std::vector<StandardElement> elements;
        QString error;
        EXPECT_FALSE(ReadStandardsXml(QByteArray(c.xml), elements, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    std::vector<StandardElement> elements;
    // The counterpart to the refusals, without which a reader that rejects everything would pass.
    // The root, the standard and the design have arbitrary names here; DATABASE, StandardsList and
    // DESIGNsList are what leads the reader to them.
    ASSERT_TRUE(ReadStandardsXml("<any><DATABASE><StandardsList><x ID=\"A\"><DESIGNsList><d ID=\"1\"/>"
                                 "</DESIGNsList></x></StandardsList></DATABASE></any>",
                                 elements));
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].attributes.at("ID"), "A");
    ASSERT_EQ(elements[0].designs.size(), 1u);
    EXPECT_EQ(elements[0].designs[0].at("ID"), "1");
}

TEST_F(NormativePanelTest, ProjectsReadBackWithTheirDesignApproach) {
    ASSERT_TRUE(LoadStandardsFile(ShippedPlainDocument()));
    const fs::path dir = fs::path(QUARN_TEST_OUTPUT_DIR) / "normative_projects";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Copies, not references: the cases keep pointers to these two sets while the project is reset
    // and read again, so they must not depend on the database staying as it is.
    const PartialFactorSet da1c1 = StandardsDatabase.standards[0].designs[0].factors;
    const PartialFactorSet da1c2 = StandardsDatabase.standards[0].designs[1].factors;

    // Saved with DA1-C2 chosen in the panel.
    LoadsData.kh = 0.0;
    LoadsData.kv = 0.0;
    {
        // The panel lives only in this block. The selection has to survive it in the program-wide
        // state, because that is what the project file is written from.
        NormativePanel panel;
        panel.checkBox()->click();
        panel.designCombo()->setCurrentIndex(1);
        panel.RzComboBox2Change();
        ASSERT_EQ(panel.captionLabel()->text(), "EN 1997-1 (Eurocode 7) - DA1-C2 (A2+M2+R1)");
    }
    int cancelled = 0;
    const fs::path saved = dir / "da1c2.qxs";
    ASSERT_TRUE(WriteProjectFile(saved.string(), cancelled));

    struct Case {
        const char* name;
        int designIndex;  // as stored; -1 keeps the saved file
        const PartialFactorSet* want;
        int wantItem;
    };
    const Case cases[] = {
        {"saved with DA1-C2", -1, &da1c2, 1},
        {"static project with design index 9", 9, &da1c1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = saved;
        if (c.designIndex >= 0) {
            // Only the selection is altered. The factors in memory are still those of DA1-C2 from
            // the first row, so reading back DA1-C1 shows that they follow the approach settled
            // on.
            StandardSelection = {true, 0, c.designIndex};
            file = dir / "index.qxs";
            ASSERT_TRUE(WriteProjectFile(file.string(), cancelled));
        }
        // Wipes the selection and the lists before reading, so what the panel shows afterwards
        // comes from the file and not from what was just saved.
        SetProgramDefaults();
        ResetProject();
        ResetNormativeLists();
        ASSERT_TRUE(ReadProjectFile(file.string()));
        NormativePanel panel;  // shows what the read left
        for (int i = 0; i < PartialFactorSet::Count; ++i)
            EXPECT_EQ(PartialFactors.at(i), c.want->at(i)) << PartialFactorSet::name(i);
        EXPECT_TRUE(NormativeSelected);
        EXPECT_EQ(panel.designCombo()->currentIndex(), c.wantItem);
        // The stored index is corrected as well, 9 becoming 0, so that the selection and the list
        // agree when the project is next saved.
        EXPECT_EQ(StandardSelection.designIndex, c.wantItem);
        EXPECT_EQ(panel.factorEdit(PartialFactorIndex("gamaphi"))->text(),
                  QString::fromStdString(PartialFactorText(c.want->gamaphi)));
    }
    EXPECT_TRUE(shown_.empty());
}

TEST_F(NormativePanelTest, PicturesWithDa2SelectedAndSwitchedOff) {
    ASSERT_TRUE(LoadStandardsFile(ShippedPlainDocument()));
    LoadsData.kh = 0.0;
    LoadsData.kv = 0.0;
    NormativePanel panel;
    panel.show();
    panel.checkBox()->click();
    // The list holds only the static approaches, which come first in the file, so position 2 is
    // DA2 in both. The text check below guards that assumption.
    panel.designCombo()->setCurrentIndex(2);
    panel.RzComboBox2Change();
    ASSERT_EQ(panel.designCombo()->currentText(), "DA2 (A1+M1+R2)");
    EXPECT_EQ(panel.height(), NormativeGroupOpenHeight);
    const QString dir = QStringLiteral(QUARN_TEST_OUTPUT_DIR);
    const QImage on = panel.grab().toImage();
    // The picture is measured in device pixels and the panel in logical ones, so this equality
    // holds at a device pixel ratio of 1.
    EXPECT_EQ(on.height(), NormativeGroupOpenHeight);
    // The pictures are saved for looking at and are not compared with a reference; the test checks
    // only their height and that they could be written.
    EXPECT_TRUE(on.save(dir + "/normative_panel_da2.png"));
    panel.checkBox()->click();
    const QImage off = panel.grab().toImage();
    EXPECT_EQ(off.height(), NormativeGroupFoldedHeight);
    EXPECT_TRUE(off.save(dir + "/normative_panel_off.png"));
}
