// The analysis options dialog, its information boxes and the administrator lock of the
// partial factors, offscreen through the scripted dialog runner.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "model/analysis_drivers.h"
#include "model/numtext.h"
#include "model/project.h"
#include "model/results.h"
#include "tests/support/program_folder.h"
#include "ui/common/settings_file.h"
#include "ui/common/translated_windows.h"
#include "ui/dialogs/admin_password.h"
#include "ui/dialogs/analysis_information_boxes.h"
#include "ui/dialogs/analysis_options_dialog.h"
#include "ui/main_window/analysis_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/normative_panel.h"

using namespace quarn;
using quarn::testing::Click;
using quarn::testing::DialogTest;

namespace {

// ---- The key derivation ---------------------------------------------------------------------

struct Pbkdf2Case {
    const char* name;
    const char* password;
    const char* salt;
    int iterations;
    const char* hex;  // 64 bytes
};

TEST(AdminPasswordDigest, ReproducesThePublishedVectors) {
    // RFC 7914, section 11: the PBKDF2-HMAC-SHA256 test vectors.
    const std::vector<Pbkdf2Case> cases = {
        {"one iteration", "passwd", "salt", 1,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"80 000 iterations", "Password", "NaCl", 80000,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
    };
    // Asking for 64 bytes, twice the 32 bytes of one SHA-256 output, forces the derivation to
    // compute a second block and join it to the first. The expected text therefore has 128
    // hexadecimal digits.
    for (const Pbkdf2Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pbkdf2HmacSha256(c.password, c.salt, c.iterations, 64).toHex(), QByteArray(c.hex));
    }
}

// A common prefix is no match: "abc" and "abcd" agree in three bytes but differ in length. Two
// empty arrays compare equal, so a caller for whom an empty digest is invalid has to rule that out
// before comparing.
TEST(AdminPasswordDigest, ConstantTimeEqualComparesLengthAndBytes) {
    EXPECT_TRUE(ConstantTimeEqual("abc", "abc"));
    EXPECT_FALSE(ConstantTimeEqual("abc", "abd"));
    EXPECT_FALSE(ConstantTimeEqual("abc", "abcd"));
    EXPECT_TRUE(ConstantTimeEqual(QByteArray(), QByteArray()));
}

// A per-test folder for files the tests write.
QString TestFolder(const char* what) {
    // Needs a running test, because current_test_info() is null outside one. The suite and test
    // names go into the path, giving for example
    // "setting_AdminPasswordSetting_DamagedSettingsRefuseEveryPassword", so two tests do not share
    // files.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString folder = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/analysis_options/%1_%2_%3")
                               .arg(QLatin1String(what), QLatin1String(test->test_suite_name()),
                                    QLatin1String(test->name()));
    // Files left by an earlier run are removed first; otherwise a stale one could satisfy a test
    // that failed to write its own.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// The setting is first shown to match, then damaged in one place at a time, so a refusal can be
// put down to that one change and not to a bad starting file.
TEST(AdminPasswordSetting, DamagedSettingsRefuseEveryPassword) {
    const QString folder = TestFolder("setting");
    const QString file = folder + QStringLiteral("/QUARNDEX_ADMIN.ini");
    // The iteration count is also the text the damage table looks for ("iterations=1000"); change
    // both together.
    ASSERT_TRUE(WriteAdminPassword(file, "Gabion-Admin7", 1000));
    ASSERT_TRUE(AdminPasswordMatches(QStringLiteral("Gabion-Admin7"), file));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    // Every case starts from these intact bytes, since the file on disk holds the damage of the
    // case before.
    const QByteArray good = read.readAll();
    read.close();
    struct Damage {
        const char* name;
        QByteArray from, to;
    };
    // The pairs are plain byte replacements, so `from` has to occur in the written file. Renaming
    // "digest=" takes the entry away, while "salt=zz" puts two non-hexadecimal characters in front
    // of the salt's digits and leaves the rest as it was.
    const std::vector<Damage> damages = {
        {"no digest", "digest=", "digext="},
        {"iterations not a number", "iterations=1000", "iterations=many"},
        {"iterations beyond the cap", "iterations=1000", "iterations=999999999"},
        {"salt not hexadecimal", "salt=", "salt=zz"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        QByteArray bytes = good;
        bytes.replace(d.from, d.to);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        // Closing flushes QFile's buffer. The checks below open the file again by its path and
        // could otherwise read it without the new bytes.
        out.close();
        EXPECT_FALSE(ReadAdminPasswordSetting(file).has_value());
        EXPECT_FALSE(AdminPasswordMatches(QStringLiteral("Gabion-Admin7"), file));
    }
    // A file that does not exist is refused in the same way as a damaged one: no setting means no
    // password matches.
    EXPECT_FALSE(AdminPasswordMatches(QStringLiteral("Gabion-Admin7"), folder + QStringLiteral("/missing.ini")));
    QString error;
    // An empty password is turned down when it is written, with a reason in `error`, so it cannot
    // become a valid setting.
    EXPECT_FALSE(WriteAdminPassword(file, QByteArray(), 1000, &error));
    EXPECT_FALSE(error.isEmpty());
}

// ---- The dialog -----------------------------------------------------------------------------

class AnalysisOptionsTest : public DialogTest {
protected:
    // The base step comes first because it creates the QApplication, without which no widget may
    // be constructed, and resets the records before the dialog exists.
    void SetUp() override {
        DialogTest::SetUp();
        InvalidateResultFlags();
        dialog_ = std::make_unique<Toptform>();
    }
    // Reverse order of SetUp: the dialog is a widget and must be gone before the base class
    // destroys the application.
    void TearDown() override {
        dialog_.reset();
        DialogTest::TearDown();
    }

    /// Shows the dialog through the runner, lets `act` work on it and returns the result.
    int Run(std::function<void(Toptform&)> act) {
        // The runner hook calls this for every dialog run, including a notice opened while `act`
        // is still at work, so the two are told apart by address. The function stays in answer_
        // after Run returns, which is why `act` is held by value.
        answer_ = [this, act](QDialog& d) {
            if (&d != dialog_.get()) return Click(d, QStringLiteral("OK"));  // a notice
            // Shown before `act` runs, so that the showing step has filled the fields and checks
            // of visibility and focus mean something.
            d.show();
            act(*dialog_);
            const int result = d.result();
            d.hide();
            return result;
        };
        return RunModalDialog(*dialog_);
    }

    std::unique_ptr<Toptform> dialog_;
};

TEST_F(AnalysisOptionsTest, OpeningAfterStartUpShowsTheStartValues) {
    Run([](Toptform& d) {
        EXPECT_FALSE(d.CheckBox1()->isChecked());  // show rupture surfaces
        EXPECT_TRUE(d.CheckBox2()->isChecked());   // allow tension cracks
        EXPECT_EQ(d.Edit1()->text(), QStringLiteral("0.00"));
        EXPECT_EQ(d.Edit2()->text(), QStringLiteral("50.00"));
        // isVisibleTo() asks whether the field would appear if the dialog were visible, so this
        // finds the field itself hidden, although it already holds its text.
        EXPECT_FALSE(d.Edit2()->isVisibleTo(&d));
        EXPECT_TRUE(d.RadioButton1()->isChecked());  // complete report
        for (int n = 1; n <= 5; ++n) EXPECT_TRUE(d.RzCheckBox(n)->isChecked()) << n;
        EXPECT_EQ(d.RzRadioGroup1ItemIndex(), 0);
        EXPECT_FALSE(d.rzcb_editnormatives()->isChecked());
        d.Button2()->click();
    });
}

// The settings file sets the two flags without knowing the dialog; the dialog, once it exists,
// shows them at once.
TEST_F(AnalysisOptionsTest, FlagsSetElsewhereShowInTheDialog) {
    // The global pointer is set by hand because no main window exists here to register the dialog.
    optform = dialog_.get();
    // The first flag drives run box 1 and the second the results mode, where true selects item 0
    // and false item 1.
    SetAnalysisSelectionFlags(false, false);
    EXPECT_FALSE(dialog_->RzCheckBox(1)->isChecked());
    EXPECT_EQ(dialog_->RzRadioGroup1ItemIndex(), 1);
    SetAnalysisSelectionFlags(true, true);
    EXPECT_TRUE(dialog_->RzCheckBox(1)->isChecked());
    EXPECT_EQ(dialog_->RzRadioGroup1ItemIndex(), 0);
    // Cleared before TearDown deletes the dialog, so that the global is not left pointing at a
    // destroyed object.
    optform = nullptr;
}

// The run boxes and the results mode are not among the values that wait for OK: what was clicked
// stays in AnalysisSelection although the dialog ends with Cancel. Box 2 maps to sliding, box 5 to
// internal stability, and item 1 turns factorsOfSafety off; the three untouched checks stay on.
TEST_F(AnalysisOptionsTest, RunBoxesAndResultsModeHoldThroughCancel) {
    const int result = Run([](Toptform& d) {
        d.RzCheckBox(2)->click();  // "Run Sliding Check" off
        d.RzCheckBox(5)->click();  // "Run Internal Stability Check" off
        d.RzRadioGroup1Item(1)->click();
        d.Button2()->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(AnalysisSelection.sliding);
    EXPECT_FALSE(AnalysisSelection.internalStability);
    EXPECT_TRUE(AnalysisSelection.overallStability);
    EXPECT_TRUE(AnalysisSelection.overturning);
    EXPECT_TRUE(AnalysisSelection.foundationStress);
    EXPECT_FALSE(AnalysisSelection.factorsOfSafety);
    // The boxes keep their state: the next showing does not reload them.
    Run([](Toptform& d) {
        EXPECT_FALSE(d.RzCheckBox(2)->isChecked());
        EXPECT_EQ(d.RzRadioGroup1ItemIndex(), 1);
        d.Button2()->click();
    });
}

// Four values go into AnalysisOptions, but the "40" of Edit2 goes to the separate global
// MaxBackfillLengthRatio. Both numbers are exact in binary, so they can be compared without a
// tolerance.
TEST_F(AnalysisOptionsTest, OkWritesTheFiveOptions) {
    const int result = Run([](Toptform& d) {
        d.CheckBox1()->setChecked(true);
        d.CheckBox2()->setChecked(false);
        d.Edit1()->setText(QStringLiteral("25"));
        d.Edit2()->setText(QStringLiteral("40"));
        // Selecting the second radio button deselects the first, which is what stores
        // completeReport as false.
        d.RadioButton2()->setChecked(true);
        d.Button1()->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(AnalysisOptions.showRuptureSurfaces);
    EXPECT_FALSE(AnalysisOptions.allowTensionCracks);
    EXPECT_EQ(AnalysisOptions.passiveReduction, 25.0);
    EXPECT_EQ(MaxBackfillLengthRatio, 40.0);
    EXPECT_FALSE(AnalysisOptions.completeReport);
}

// Changes a check box, a number and the report choice, one of each kind of field, and expects the
// start values in the records after Cancel.
TEST_F(AnalysisOptionsTest, CancelWritesNoneOfTheFiveOptions) {
    Run([](Toptform& d) {
        d.CheckBox1()->setChecked(true);
        d.Edit1()->setText(QStringLiteral("25"));
        d.RadioButton2()->setChecked(true);
        d.Button2()->click();
    });
    EXPECT_FALSE(AnalysisOptions.showRuptureSurfaces);
    EXPECT_EQ(AnalysisOptions.passiveReduction, 0.0);
    EXPECT_TRUE(AnalysisOptions.completeReport);
}

// A comma is not accepted as the decimal mark. The check box is changed as well, to show that OK
// converts the texts before it writes anything: if it stored field by field, showRuptureSurfaces
// would already be true when "12,5" is refused.
TEST_F(AnalysisOptionsTest, OkWithTextThatIsNotANumberKeepsTheDialogOpen) {
    bool stillOpen = false;
    bool focused = false;
    Run([&](Toptform& d) {
        d.CheckBox1()->setChecked(true);
        d.Edit1()->setText(QStringLiteral("12,5"));
        d.Button1()->click();
        // Sampled inside the callback, because Cancel and the hiding that follows would change
        // both the visibility and the result.
        stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
        focused = d.focusWidget() == d.Edit1();
        d.Button2()->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(focused);
    ASSERT_EQ(shown_.size(), 2u);  // the dialog, then the notice
    EXPECT_EQ(shown_[1].message, QStringLiteral("Invalid numeric format"));
    EXPECT_FALSE(AnalysisOptions.showRuptureSurfaces);  // nothing written
    EXPECT_EQ(AnalysisOptions.passiveReduction, 0.0);
}

// Empty is a value of its own here: OK accepts the blank field without a notice and stores a
// number for which IsSet() is false, not 0.0.
TEST_F(AnalysisOptionsTest, AnEmptyReductionIsStoredEmpty) {
    Run([](Toptform& d) {
        d.Edit1()->clear();
        d.Button1()->click();
    });
    EXPECT_FALSE(IsSet(AnalysisOptions.passiveReduction));
}

TEST_F(AnalysisOptionsTest, SettingsFileFlagsShowInTheDialog) {
    const QString folder = TestFolder("settings");
    // Points LoadSettings() at the test's own folder. The variable belongs to the whole process,
    // so it is removed straight after loading and later tests do not read this file.
    qputenv("QUARN_SETTINGS_DIR", folder.toLocal8Bit());
    QFile ini(folder + QStringLiteral("/QUARNDEX_DATA.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The last two entries matter: active=0 switches the overall stability check off and type=0
    // switches factorsOfSafety off, which the dialog shows as results item 1.
    ini.write("[language]\r\nid=0\r\n[unit]\r\nsystem=0\r\n[global]\r\nactive=0\r\n[safety]\r\ntype=0\r\n");
    ini.close();
    optform = dialog_.get();
    LoadSettings();
    qunsetenv("QUARN_SETTINGS_DIR");
    EXPECT_FALSE(AnalysisSelection.overallStability);
    EXPECT_FALSE(AnalysisSelection.factorsOfSafety);
    Run([](Toptform& d) {
        EXPECT_FALSE(d.RzCheckBox(1)->isChecked());
        EXPECT_EQ(d.RzRadioGroup1ItemIndex(), 1);
        EXPECT_EQ(d.RzRadioGroup1Item(1)->text(), QStringLiteral("Working Rate"));
        d.Button2()->click();
    });
    optform = nullptr;
}

TEST_F(AnalysisOptionsTest, InformationBoxesCopyTheTitleAndTranslate) {
    Tfrm_pasthrust_inf passive;
    Tfrm_tensioncrack_inf crack;
    passive.setTitleLabel(dialog_->RzLabel4());
    crack.setTitleLabel(dialog_->RzLabel4());
    dialog_->setInformationBoxes(&passive, &crack);
    // The catalogue has to be bound before extra_translate() runs, and the boxes have to exist by
    // then, since that call puts the catalogue's texts into them.
    BindSpanish();
    extra_translate();
    std::vector<QString> titles, headings;
    // The options dialog is not run here; its buttons are clicked while it is hidden, so the
    // dialogs that arrive are the two information boxes, in click order.
    answer_ = [&](QDialog& d) {
        d.show();
        titles.push_back(d.findChild<QLabel*>(QStringLiteral("RzLabel129"))->text());
        headings.push_back(d.findChild<QLabel*>(QStringLiteral("RzLabel1"))->text());
        d.hide();
        return int(QDialog::Accepted);
    };
    // Changed after the label was handed over and after the translation. Finding "Opciones" in
    // both boxes shows that the title is read when a box opens and not copied earlier.
    dialog_->RzLabel4()->setText(QStringLiteral("Opciones"));
    dialog_->btn_inf()->click();
    dialog_->btn_inf2()->click();
    // Stops the test here if a box did not open, because the lines below index both lists.
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], QStringLiteral("Opciones"));
    EXPECT_EQ(titles[1], QStringLiteral("Opciones"));
    EXPECT_EQ(headings[0], QStringLiteral("Información sobre la reducción del empuje pasivo"));
    EXPECT_EQ(headings[1], QStringLiteral("Información sobre grietas de tracción"));
    EXPECT_FALSE(passive.Image1()->pixmap().isNull());
    EXPECT_FALSE(crack.Image1()->pixmap().isNull());
    // The results mode's items take their texts from the language switch too.
    EXPECT_EQ(dialog_->RzRadioGroup1Item(0)->text(), QStringLiteral("R*/S* : Resistente/Actuante"));
    EXPECT_EQ(dialog_->RzRadioGroup1Item(1)->text(), QStringLiteral("Grado de utilización"));
}

// ---- The administrator lock -----------------------------------------------------------------

struct LockCase {
    const char* name;
    bool provisioned;      // a setting exists
    const char* typed;     // nullptr: Cancel (or Esc)
    bool unlocks;
    bool escape = false;   // closed with Esc instead of Cancel
};

constexpr char kPassword[] = "Gabion-Admin7";

TEST_F(AnalysisOptionsTest, TheLockUnlocksOnlyForTheRightPassword) {
    const std::vector<LockCase> cases = {
        {"no setting", false, kPassword, false},
        {"a wrong password", true, "Gabion-Admin8", false},
        {"the right one in another letter case", true, "gabion-admin7", false},
        {"Cancel", true, nullptr, false},
        {"Esc", true, nullptr, false, true},
        {"the right one", true, kPassword, true},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own with none of the optional contents,
        // "lock_a_wrong_password" for instance, so a setting written for one case cannot unlock
        // the "no setting" case.
        quarn::testing::ProgramFolderContents empty;
        empty.english = empty.storedStandards = empty.plainStandards = empty.products = false;
        quarn::testing::MakeProgramFolder(QStringLiteral("lock_") + QString::fromLatin1(c.name).replace(' ', '_'), empty);
        if (c.provisioned) {
            ASSERT_TRUE(WriteAdminPassword(AdminPasswordFile(), kPassword, 1000));
        }
        NormativePanel panel;
        // The lock is given both things it changes: the panel whose factors become editable and
        // the check box that has to go back when the lock is not opened.
        Tfrm_optadm lock(&panel, dialog_->rzcb_editnormatives());
        dialog_->setAdminLock(&lock);
        std::vector<QString> messages;
        QString leftInField = QStringLiteral("(not shown)");
        answer_ = [&](QDialog& d) {
            // A refusal opens a message box while the lock is still running, and it passes through
            // this same function. It is recorded and answered without being shown.
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                messages.push_back(box->text());
                return int(QMessageBox::Ok);
            }
            EXPECT_EQ(&d, &lock);
            d.show();
            EXPECT_EQ(lock.edt1()->echoMode(), QLineEdit::Password);
            if (c.typed != nullptr) {
                lock.edt1()->setText(QString::fromLatin1(c.typed));
                lock.btn1()->click();
            } else {
                // The right password is typed even when the dialog is then cancelled, so the case
                // shows that a matching text alone unlocks nothing without OK.
                lock.edt1()->setText(QString::fromLatin1(kPassword));
                if (c.escape) {
                    QTest::keyClick(&lock, Qt::Key_Escape);
                } else {
                    lock.btn2()->click();
                }
            }
            // Read after the dialog has closed: the typed password must not remain in the field,
            // whichever way it was left.
            leftInField = lock.edt1()->text();
            d.hide();
            return d.result();
        };
        dialog_->rzcb_editnormatives()->setChecked(false);
        // The click runs the lock to its end before it returns, so the outcome can be checked
        // directly below.
        dialog_->rzcb_editnormatives()->click();  // checked: the lock shows

        // The starting text "(not shown)" is not empty, so this also fails when the lock did not
        // open at all.
        EXPECT_TRUE(leftInField.isEmpty());
        EXPECT_EQ(panel.saveButton()->isEnabled(), c.unlocks);
        EXPECT_EQ(dialog_->rzcb_editnormatives()->isChecked(), c.unlocks);
        for (int i = 0; i < PartialFactorSet::Count; ++i) {
            EXPECT_EQ(panel.factorEdit(i)->isEnabled(), c.unlocks) << i;
            EXPECT_EQ(panel.factorEdit(i)->isReadOnly(), !c.unlocks) << i;
        }
        // Cancel and Esc pass silently. A wrong password and a missing setting give the same
        // message, so the user is not told which of the two it was.
        const bool refusedOk = c.typed != nullptr && !c.unlocks;
        ASSERT_EQ(messages.size(), refusedOk ? 1u : 0u);
        if (refusedOk) {
            EXPECT_EQ(messages[0], QStringLiteral("Invalid Password!"));
        }
        // The lock is local to this round, so the dialog has to drop its pointer before the lock
        // is destroyed.
        dialog_->setAdminLock(nullptr);
        quarn::testing::ForgetProgramFolder();
    }
}

// No answer is scripted, but the runner records a dialog before it answers, so an unexpected lock
// would still turn up in shown_. That covers the setChecked() call as well as the click.
TEST_F(AnalysisOptionsTest, UncheckingEditNormativesShowsNothing) {
    dialog_->rzcb_editnormatives()->setChecked(true);
    dialog_->rzcb_editnormatives()->click();
    EXPECT_FALSE(dialog_->rzcb_editnormatives()->isChecked());
    EXPECT_TRUE(shown_.empty());
}

// ---- The main window's command --------------------------------------------------------------

class AnalysisOptionsCommandTest : public DialogTest {
protected:
    // The form goes first, while its program folder and the application still exist; the base
    // class destroys the application last.
    void TearDown() override {
        form_.reset();
        quarn::testing::ForgetProgramFolder();
        DialogTest::TearDown();
    }
    std::unique_ptr<TForm1> form_;
};

TEST_F(AnalysisOptionsCommandTest, OkDiscardsTheResultsAndCancelKeepsThem) {
    quarn::testing::MakeProgramFolder(QStringLiteral("options_command"));
    form_ = std::make_unique<TForm1>();
    Toptform* dialog = BindAnalysisOptions(*form_);
    ASSERT_EQ(optform, dialog);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // Set again in each round, so the OK round does not depend on what Cancel left behind.
        ResultsValid = true;
        answer_ = [&](QDialog& d) {
            EXPECT_EQ(&d, dialog);
            d.show();
            Click(d, ok ? QStringLiteral("Button1") : QStringLiteral("Button2"));
            d.hide();
            return d.result();
        };
        form_->action(QStringLiteral("Analysesoptions1"))->trigger();
        EXPECT_EQ(ResultsValid, !ok);
    }
    // The boxes and the lock are the main window's.
    EXPECT_NE(form_->findChild<Tfrm_pasthrust_inf*>(QStringLiteral("frm_pasthrust_inf")), nullptr);
    // findChild() searches the form's own object tree, so a hit also shows that the form owns the
    // window and deletes it with itself.
    EXPECT_NE(form_->findChild<Tfrm_tensioncrack_inf*>(QStringLiteral("frm_tensioncrack_inf")), nullptr);
    EXPECT_NE(form_->findChild<Tfrm_optadm*>(QStringLiteral("frm_optadm")), nullptr);
}

}  // namespace
