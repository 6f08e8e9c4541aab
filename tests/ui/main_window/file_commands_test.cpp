// The File commands of the main window: Save and its guard, Save as and its extension rule,
// the overwrite question, New's question reached from New, Open and the start page, failed
// reads, a bad product value, and printing the section into a PDF.
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSplitter>
#include <QTemporaryDir>

#include "file_commands_support.h"
#include "model/catalogue.h"
#include "model/project_file.h"
#include "model/project_info.h"
#include "ui/section_view/section_view.h"

namespace quarn {
namespace {

using testing::FileCommandsTest;

// The macro must be a string literal, since the compiler joins it with the text after it into one
// path. The fixture lives in the source tree, so a test that may save over it works on a copy in
// work_, and the others only read it.
const char* kSmallWall = QUARN_SOURCE_DIR "/tests/fixtures/small_wall.qxs";

// A project without a file name sends Save on to the Save as dialog. The one scripted answer is an
// empty file name, which stands for a cancelled dialog, so Save has to return false and the
// project has to stay marked as changed.
TEST_F(FileCommandsTest, SaveOnANewProjectAsksForAName) {
    ProjectUnchanged = false;
    Script({{QString()}});
    EXPECT_FALSE(files_->Save1Click());
    EXPECT_EQ(names_, QStringList{QStringLiteral("SaveDialog1")});
    EXPECT_FALSE(ProjectUnchanged);
}

// An opened example has a file name, yet Save must still ask for another one. The copy differs
// from its template only in the upper-case extension, so the guard has to hold for that spelling
// too.
TEST_F(FileCommandsTest, SaveAsksForANameAfterOpeningAGuardedExample) {
    const QString example = folder_ + QStringLiteral("/QX_04_Phreatic_Surface.QXS");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUARN_SOURCE_DIR "/data/templates/QX_04_Phreatic_Surface.qxs"), example));
    Script({{example}});
    files_->Open1Click();
    EXPECT_EQ(CurrentFilePath, example.toStdString());
    EXPECT_EQ(caption(), QStringLiteral("Quarndex: QX_04_Phreatic_Surface.QXS"));
    // The lambda is called on the spot, and its QFile closes when it returns. The bytes are taken
    // before Save1Click, so the comparison at the end shows whether the example was written at
    // all, not only whether it still reads.
    const QByteArray before = [&] { QFile f(example); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    ProjectUnchanged = false;
    // names_ still holds the dialog that Open showed. Without this the list compared below would
    // have more than the save dialog in it.
    names_.clear();
    Script({{QString()}});
    EXPECT_FALSE(files_->Save1Click());
    EXPECT_EQ(names_, QStringList{QStringLiteral("SaveDialog1")});
    QFile after(example);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// The same guard, reached through the start page instead of Open. The step's second member acts on
// the page itself: button 2 opens the QX_02 example, as the path check confirms before Save is
// tried.
TEST_F(FileCommandsTest, SaveAsksForANameAfterAStartPageTemplate) {
    Script({{QString(), [](Tfrm_Begin& page) { page.RzBmpButtonClick(2); }}});
    files_->frm_Begin()->ShowModal();
    EXPECT_EQ(CurrentFilePath, (folder_ + QStringLiteral("/QX_02_Load_on_the_wall.qxs")).toStdString());
    ProjectUnchanged = false;
    names_.clear();
    Script({{QString()}});
    EXPECT_FALSE(files_->Save1Click());
    EXPECT_EQ(names_, QStringList{QStringLiteral("SaveDialog1")});
}

// The counterpart of the guard tests: a named file that is no example is written at once. No
// script is set, since no dialog may come, and a successful save both marks the project unchanged
// and disables the save button.
TEST_F(FileCommandsTest, SaveWritesAnOrdinaryProjectWithoutAsking) {
    const QString path = work_ + QStringLiteral("/plain.qxs");
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(kSmallWall), path));
    // Only the name is set and the file is not opened: Save takes its target from this global, so
    // the model's current values go to that path.
    CurrentFilePath = path.toStdString();
    ProjectUnchanged = false;
    EXPECT_TRUE(files_->Save1Click());
    EXPECT_TRUE(names_.isEmpty());
    EXPECT_TRUE(ProjectUnchanged);
    EXPECT_FALSE(form_->findChild<QWidget*>(QStringLiteral("rzbtn_save"))->isEnabled());
}

// The extension .qxs is added only when the file name itself has none. The last case is the trap:
// in my.projects/wall the only dot belongs to the folder, so a search for a dot in the whole path
// would take .projects/wall for an extension and write a file without .qxs.
TEST_F(FileCommandsTest, SaveAsNames) {
    QDir().mkpath(work_ + QStringLiteral("/my.projects"));
    const struct {
        const char* name;
        const char* typed;
        const char* written;
    } cases[] = {
        {"no extension", "wall", "wall.qxs"},
        {"project extension", "wall.qxs", "wall.qxs"},
        {"other extension", "wall.old", "wall.old"},
        {"dotted folder", "my.projects/wall", "my.projects/wall.qxs"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty folder. Otherwise the wall.qxs of the first case would
        // still be there in the second and bring up the overwrite question, for which the one-step
        // script has no answer, and the file count below would add up over the cases.
        QDir(work_).removeRecursively();
        QDir().mkpath(work_ + QStringLiteral("/my.projects"));
        ProjectUnchanged = false;
        Script({{work_ + QLatin1Char('/') + QString::fromLatin1(c.typed)}});
        EXPECT_TRUE(files_->Saveas1Click()) << c.name;
        const QString written = work_ + QLatin1Char('/') + QString::fromLatin1(c.written);
        EXPECT_TRUE(QFile::exists(written)) << c.name;
        // Both folders are counted together and must hold exactly one file. This catches a save
        // that writes wall next to wall.qxs, or one that puts the file into the wrong folder,
        // which the exists check alone would miss.
        EXPECT_EQ(QDir(work_).entryList(QDir::Files).size() + QDir(work_ + QStringLiteral("/my.projects")).entryList(QDir::Files).size(), 1) << c.name;
        EXPECT_EQ(CurrentFilePath, written.toStdString()) << c.name;
        EXPECT_EQ(caption(), QStringLiteral("Quarndex: ") + QFileInfo(written).fileName()) << c.name;
        EXPECT_TRUE(ProjectUnchanged) << c.name;
    }
}

TEST_F(FileCommandsTest, DecliningTheOverwriteKeepsNameAndChanges) {
    const QString existing = work_ + QStringLiteral("/existing.qxs");
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(kSmallWall), existing));
    form_->setWindowTitle(QStringLiteral("Quarndex: before.qxs"));
    CurrentFilePath = (work_ + QStringLiteral("/before.qxs")).toStdString();
    ProjectUnchanged = false;
    // The first step picks a file that already exists, the second answers the question this
    // raises. The name, the caption and the changed mark may move to the new file only after a
    // write, so a No has to leave all three as they were.
    Script({{existing}, {QStringLiteral("No")}});
    EXPECT_FALSE(files_->Saveas1Click());
    // shown_ lists the dialogs in the order they came: 0 is the file dialog, 1 the question. The
    // size is asserted first because the next line indexes the second entry.
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].message, QStringLiteral("Overwrite file existing.qxs?"));
    EXPECT_EQ(caption(), QStringLiteral("Quarndex: before.qxs"));
    EXPECT_EQ(CurrentFilePath, (work_ + QStringLiteral("/before.qxs")).toStdString());
    EXPECT_FALSE(ProjectUnchanged);
}

// ---- New's question, reached from New, Open and a template ---------------------------------

TEST_F(FileCommandsTest, CancelInNewsQuestionChangesNothing) {
    const QString other = work_ + QStringLiteral("/other.qxs");
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(kSmallWall), other));
    const struct {
        const char* name;
        // The answers in the order the dialogs come. For Open the file is picked before the
        // question is asked, and for the template the page's button is pressed first, so Cancel is
        // the last step in all three rows.
        std::initializer_list<testing::FileCommandsTest::Step> script;
        std::function<void()> run;
    } cases[] = {
        {"New", {{QStringLiteral("Cancel")}}, [this] { form_->New1Click(); }},
        {"Open", {{other}, {QStringLiteral("Cancel")}}, [this] { files_->Open1Click(); }},
        {"template",
         {{QString(), [](Tfrm_Begin& page) { page.RzBmpButtonClick(1); }}, {QStringLiteral("Cancel")}},
         [this] { files_->frm_Begin()->ShowModal(); }},
    };
    for (const auto& c : cases) {
        form_->setWindowTitle(QStringLiteral("Quarndex: mine.qxs"));
        // The marked base width is the witness for the model: reading the other file or resetting
        // to a new project would replace it, so finding it again after the command shows that the
        // project was left alone.
        MakeChangedProject((work_ + QStringLiteral("/mine.qxs")).toStdString());
        productWindows_ = 0;
        Script(c.script);
        c.run();
        // An empty list means that every scripted dialog really appeared. Without this check a
        // command that did nothing and never asked would pass all the checks that follow.
        EXPECT_TRUE(steps_.empty()) << c.name;
        EXPECT_EQ(WallData.baseWidth, kMarkedWidth) << c.name;
        EXPECT_EQ(CurrentFilePath, (work_ + QStringLiteral("/mine.qxs")).toStdString()) << c.name;
        EXPECT_EQ(caption(), QStringLiteral("Quarndex: mine.qxs")) << c.name;
        EXPECT_FALSE(ProjectUnchanged) << c.name;
        EXPECT_EQ(productWindows_, 0) << c.name;  // the page closed as by its close box
    }
}

// Answering Yes allows New to go on only if the save succeeds. With an empty current path Save
// turns into Save as, which fails in two ways here: the dialog is cancelled, or the chosen folder
// does not exist and the write fails.
TEST_F(FileCommandsTest, YesWithoutASaveKeepsTheProject) {
    const struct {
        const char* name;
        QString saveAs;  // empty: cancelled
    } cases[] = {
        {"Save as cancelled", QString()},
        {"missing folder", QStringLiteral("/no/such/folder/wall.qxs")},
    };
    for (const auto& c : cases) {
        MakeChangedProject(std::string());
        shown_.clear();
        Script({{QStringLiteral("Yes")}, {c.saveAs}, {QStringLiteral("OK")}});
        // The closing OK answers the message about the failed write. A cancelled dialog brings no
        // such message, so that step is taken off again; left in, it would make the check for an
        // empty list fail.
        if (c.saveAs.isEmpty()) steps_.pop_back();
        form_->New1Click();
        EXPECT_TRUE(steps_.empty()) << c.name;
        EXPECT_EQ(WallData.baseWidth, kMarkedWidth) << c.name;
        EXPECT_FALSE(ProjectUnchanged) << c.name;
    }
}

TEST_F(FileCommandsTest, AMalformedFileLeavesTheOpenProjectAndItsName) {
    const QString bad = work_ + QStringLiteral("/bad.qxs");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line is a proper header, so the read gets past it and fails on the second line,
    // where a number has to be. The OK in the script closes the message that reports this.
    file.write("QUARN 2.1\r\nnot a number\r\n");
    file.close();
    const QString before = caption();
    Script({{bad}, {QStringLiteral("OK")}});
    files_->Open1Click();
    EXPECT_TRUE(steps_.empty());
    // The new project that was open stays, with its name: the next Save never writes over the
    // file that did not read.
    EXPECT_EQ(caption(), before);
    EXPECT_TRUE(CurrentFilePath.empty());
    ProjectUnchanged = false;
    names_.clear();
    Script({{QString()}});
    files_->Save1Click();
    EXPECT_EQ(names_, QStringList{QStringLiteral("SaveDialog1")});
}

// A file that does not read replaces nothing: the changed project stays open, unchanged and
// still unsaved, and no save question comes (nothing would replace the project).
TEST_F(FileCommandsTest, AFailedOpenKeepsTheChangedProject) {
    const QString mine = work_ + QStringLiteral("/mine.qxs");
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(kSmallWall), mine));
    // 50 x 1024 x 1024 = 52,428,800 spaces, well over the 16 MB limit. The text has no header
    // either, yet the expected message speaks of the size, so the size has to be checked before
    // the content.
    std::string fifty(50u * 1024u * 1024u, ' ');
    const struct {
        const char* name;
        // The binary row gives its length, 10, because the zero bytes would otherwise end the
        // string early. Its literal is split after \x7f since the E that follows is a hex digit
        // and would be read as part of the escape.
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"truncated", QByteArray("QUARN 2.1\r\n 0.0"),
         QStringLiteral("File other.qxs, line 2: the line ends before the rockfill unit weight. The project was not opened.")},
        {"binary", QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00", 10),
         QString()},  // the reason: its first "number"
        {"50 MB", QByteArray::fromStdString(fifty),
         QStringLiteral("File other.qxs is larger than 16 MB, far larger than any project file, and was not opened.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString other = work_ + QStringLiteral("/other.qxs");
        QFile out(other);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        // The project is first really read from its file, then given a text and the marked width.
        // The order matters, as a read after those changes would overwrite them.
        ASSERT_TRUE(ReadProjectFile(mine.toStdString()));
        CurrentFilePath = mine.toStdString();
        form_->setWindowTitle(QStringLiteral("Quarndex: mine.qxs"));
        ProjectInfo.text[0] = "Retaining wall at the north gate";
        form_->ShowProjectInfo();
        MakeChangedProject(mine.toStdString());
        shown_.clear();
        Script({{other}, {QStringLiteral("OK")}});
        files_->Open1Click();
        EXPECT_TRUE(steps_.empty());
        // The file dialog, then the reason only: no save question.
        ASSERT_EQ(shown_.size(), 2u) << shown_.back().message.toStdString();
        // An empty message in the table means that the exact wording is left open. The check after
        // this one still applies to every row: the message has to start with the name of the file
        // that failed.
        if (!c.message.isEmpty()) EXPECT_EQ(shown_[1].message, c.message);
        EXPECT_TRUE(shown_[1].message.startsWith(QStringLiteral("File other.qxs"))) << shown_[1].message.toStdString();
        EXPECT_EQ(WallData.baseWidth, kMarkedWidth);
        EXPECT_EQ(ProjectInfo.text[0], "Retaining wall at the north gate");
        EXPECT_EQ(CurrentFilePath, mine.toStdString());
        EXPECT_EQ(caption(), QStringLiteral("Quarndex: mine.qxs"));
        EXPECT_FALSE(ProjectUnchanged);
    }
}

// Yes to the save question of an Open of the very file that is open saves the changes into it
// first: the project then opened holds them.
TEST_F(FileCommandsTest, OpeningTheOpenFileAfterSavingItShowsWhatWasSaved) {
    const QString mine = work_ + QStringLiteral("/mine.qxs");
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(kSmallWall), mine));
    ASSERT_TRUE(ReadProjectFile(mine.toStdString()));
    MakeChangedProject(mine.toStdString());
    Script({{mine}, {QStringLiteral("Yes")}});
    files_->Open1Click();
    EXPECT_TRUE(steps_.empty());
    // The file is read again after the save. Contents read before the question and kept until now
    // would show the fixture's own width instead of the marked one.
    EXPECT_EQ(WallData.baseWidth, kMarkedWidth);
    EXPECT_TRUE(ProjectUnchanged);
}

/// Writes the small wall with these product values and opens it through the Open command.
void OpenWithProduct(FileCommandsTest& t, const QString& path, const std::string& zmtValueText) {
    // ASSERT_TRUE returns from this helper only, not from the test that called it; the test runs
    // on and its own checks then fail as well.
    ASSERT_TRUE(ReadProjectFile(kSmallWall));
    ChosenProductText = "P-7";
    ZmtValueText = zmtValueText;
    MeshZmtText = "Mesh 8x10";
    int cancelled = 1;
    ASSERT_TRUE(WriteProjectFile(path.toStdString(), cancelled));
    // The reset clears what the lines above put into the model, so the values found later come
    // from the file. ZmtValue is then set to a stale 12.0 on purpose: a file with a bad value has
    // to replace it, not leave it.
    t.form()->ResetToNewProject();
    ZmtValue = 12.0;
    t.Script({{path}});
    t.files()->Open1Click();
}

// A product value that is not a number does not stop the file from opening, as the caption shows.
// Both numeric values fall to 0, not to the stale 12.0, and the product window comes up once so
// that a product can be chosen.
TEST_F(FileCommandsTest, ABadProductValueAsksForTheProduct) {
    OpenWithProduct(*this, work_ + QStringLiteral("/bad_product.qxs"), "abc");
    EXPECT_EQ(caption(), QStringLiteral("Quarndex: bad_product.qxs"));
    EXPECT_EQ(ZmtValue, 0.0);
    EXPECT_EQ(ZmtValueDouble, 0.0);
    EXPECT_EQ(productWindows_, 1);
}

TEST_F(FileCommandsTest, ProductValuesOfAnOpenedFile) {
    OpenWithProduct(*this, work_ + QStringLiteral("/product.qxs"), "0.35");
    EXPECT_DOUBLE_EQ(ZmtValue, 0.35);
    // The second value is twice the first: 0.35 from the file gives 0.70.
    EXPECT_DOUBLE_EQ(ZmtValueDouble, 0.70);
    // The name is taken from the mesh text saved in the file, not from the product text P-7 saved
    // beside it.
    EXPECT_EQ(ChosenProductName, "Mesh 8x10");
    EXPECT_EQ(form_->findChild<QLineEdit*>(QStringLiteral("meshZMT_desc"))->text(), QStringLiteral("Mesh 8x10"));
    EXPECT_EQ(productWindows_, 0);
}

// ---- Print -----------------------------------------------------------------------------------

TEST_F(FileCommandsTest, PrintPutsTheSectionAcrossThePage) {
    Script({{folder_ + QStringLiteral("/QX_02_Load_on_the_wall.qxs")}});
    files_->Open1Click();
    productWindows_ = 0;
    // The picture printed is the one the view shows. On the 800 x 600 test screen the side
    // panel leaves the view taller than wide, and a drawing stretched to the page width would
    // run past the page's foot: the view takes the window's width, as a wide screen gives it.
    auto* splitter = form_->findChild<QSplitter*>(QStringLiteral("RzSplitter1"));
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({0, splitter->width()});
    Drain();
    const QString pdf = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/section_print.pdf");
    // A PDF left by an earlier run would satisfy the exists check even if nothing was printed now.
    QFile::remove(pdf);
    // This answers the print dialog directly instead of through Script, because the test needs its
    // printer. Sending the output to a PDF file makes the test independent of an installed
    // printer. The lambda refers to the local pdf, so it may run only while this test does.
    answer_ = [&](QDialog& dialog) {
        auto& print = static_cast<QPrintDialog&>(dialog);
        EXPECT_EQ(dialog.objectName(), QStringLiteral("PrintDialog1"));
        print.printer()->setOutputFormat(QPrinter::PdfFormat);
        print.printer()->setOutputFileName(pdf);
        return static_cast<int>(QDialog::Accepted);
    };
    files_->Print1Click();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    // pdftotext has to be installed: if it cannot start, the wait returns false and the test
    // fails. The final dash sends the text to standard output, where it is read below.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    // Every text of the recorded drawing is on the page.
    int texts = 0;
    for (const auto& item : form_->sectionView()->sectionMetafile().primitives()) {
        if (item.kind != DrawPrimitive::Kind::Text || item.text.empty()) continue;
        ++texts;
        EXPECT_TRUE(words.contains(QString::fromStdString(item.text).trimmed())) << item.text;
    }
    // If the drawing had no texts, the loop would check nothing and pass; this makes that case
    // fail.
    EXPECT_GT(texts, 0);
}

TEST_F(FileCommandsTest, CancelledPrintDialogPrintsNothing) {
    answer_ = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
    files_->Print1Click();  // nothing to check but that it returns
    SUCCEED();
}

}  // namespace
}  // namespace quarn
