// What leaves a project unsaved in the main window: every value the project file keeps that
// the person alters (the standard box and lists, the project information texts) enables Save
// and makes New and Exit ask before it is lost. Reading a file, saving it and choosing what the
// project already holds change nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "file_commands_support.h"
#include "model/catalogue.h"
#include "model/project_info.h"
#include "ui/main_window/normative_panel.h"

namespace quarn {
namespace {

using testing::FileCommandsTest;

const char* kSmallWall = QUARN_SOURCE_DIR "/tests/fixtures/small_wall.qxs";

class ProjectChangesTest : public FileCommandsTest {
public:
    /// Opens a copy of the small wall; with `prepare`, that is applied, saved and the file
    /// opened again: the project then is exactly what its file holds.
    void OpenSaved(const std::function<void()>& prepare = {}) {
        const QString path = work_ + QStringLiteral("/changes.qxs");
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QString::fromLatin1(kSmallWall), path));
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ProjectUnchanged = true;
        Script({{path}});
        files_->Open1Click();
        ASSERT_EQ(CurrentFilePath, path.toStdString());
        if (prepare) {
            prepare();
            ASSERT_TRUE(files_->Save1Click());
            Script({{path}});
            files_->Open1Click();
        }
        ASSERT_TRUE(steps_.empty());
        ASSERT_TRUE(ProjectUnchanged) << "reading a file is no change";
        ASSERT_FALSE(SaveButton()->isEnabled());
        shown_.clear();
    }

    QToolButton* SaveButton() const { return form_->findChild<QToolButton*>(QStringLiteral("rzbtn_save")); }
    NormativePanel& Panel() const { return *form_->normativePanel(); }

    /// The person picks an item of a list (its popup sets the item, then reports the choice).
    static void Choose(QComboBox* list, int item) {
        list->setCurrentIndex(item);
        emit list->activated(item);
    }

    /// Types into a project information field as the person would.
    void Type(const char* field, const QString& text) {
        QWidget* w = form_->findChild<QWidget*>(QString::fromLatin1(field));
        ASSERT_NE(w, nullptr) << field;
        w->setFocus();
        QTest::keyClicks(w, text);
    }

    /// The question New and closing ask of a changed project; answered Cancel, nothing is lost.
    void ExpectNewAndExitAsk() {
        const QString newQuestion = QString::fromStdString(TranslateText("File not saved. Save it?", 11));
        const QString exitQuestion = QString::fromStdString(TranslateText("File not saved. Save before exit?", 11));
        EXPECT_FALSE(ProjectUnchanged);
        EXPECT_TRUE(SaveButton()->isEnabled());
        shown_.clear();
        Script({{QStringLiteral("Cancel")}, {QStringLiteral("Cancel")}});
        form_->New1Click();
        EXPECT_FALSE(form_->close());
        EXPECT_TRUE(steps_.empty());
        ASSERT_EQ(shown_.size(), 2u);
        EXPECT_EQ(shown_[0].message, newQuestion);
        EXPECT_EQ(shown_[1].message, exitQuestion);
        EXPECT_FALSE(ProjectUnchanged) << "Cancel keeps the change";
    }
};

struct ChangeCase {
    const char* name;
    std::function<void(ProjectChangesTest&)> prepare;  // stored in the file first
    std::function<void(ProjectChangesTest&)> act;       // the person's change
};

}  // namespace

TEST_F(ProjectChangesTest, EveryStoredValueThePersonAltersAsksBeforeItIsLost) {
    auto tick = [](ProjectChangesTest& t) { t.Panel().checkBox()->click(); };
    auto type = [](const char* field, const char* text) {
        return [field, text](ProjectChangesTest& t) { t.Type(field, QString::fromLatin1(text)); };
    };
    const ChangeCase cases[] = {
        {"the standard box ticked", {}, tick},
        {"the standard box unticked", tick, tick},
        {"another design approach", tick,
         [](ProjectChangesTest& t) {
             NormativePanel& p = t.Panel();
             ASSERT_GT(p.designCombo()->count(), 1);
             ProjectChangesTest::Choose(p.designCombo(), 1);
             EXPECT_EQ(StandardSelection.designIndex, 1);
         }},
        {"title", {}, type("ed_title", "Quay wall")},
        {"number", {}, type("ed_number", "17")},
        {"client", {}, type("ed_client", "Harbour board")},
        {"designer", {}, type("ed_designer", "R. Lee")},
        {"description", {}, type("m_description", "Gabions on rock")},
        {"comments", {}, type("m_comments", "Check the drain")},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSaved(c.prepare ? std::function<void()>([&] { c.prepare(*this); }) : std::function<void()>());
        c.act(*this);
        ExpectNewAndExitAsk();
    }
}

TEST_F(ProjectChangesTest, ReadingSavingAndChoosingWhatTheProjectHoldsChangeNothing) {
    // A description with the line breaks of the first platform, a standard with its approach.
    OpenSaved([this] {
        ProjectInfo[InfoField::Description] = "first line\r\nsecond line";
        Panel().checkBox()->click();
        Choose(Panel().designCombo(), 1);
    });
    EXPECT_EQ(ProjectInfo[InfoField::Description], "first line\r\nsecond line");
    EXPECT_EQ(form_->findChild<QPlainTextEdit*>(QStringLiteral("m_description"))->toPlainText(),
              QStringLiteral("first line\nsecond line"));
    EXPECT_TRUE(StandardSelection.selected);
    EXPECT_EQ(StandardSelection.designIndex, 1);

    // The approach the project already has, chosen again.
    Choose(Panel().designCombo(), 1);
    EXPECT_EQ(StandardSelection.designIndex, 1);
    EXPECT_TRUE(ProjectUnchanged);
    EXPECT_FALSE(SaveButton()->isEnabled());
    EXPECT_TRUE(shown_.empty());
}

}  // namespace quarn
