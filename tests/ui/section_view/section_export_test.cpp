// The export command: the dialog, the extension rule, the question before replacing a file,
// the four forms read back by readers other than ours, and the error box. Dialogs are answered
// through the scripted dialog runner.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

#include "formats/dxf.h"
#include "model/project.h"
#include "model/results.h"
#include "tests/support/ci_skip.h"
#include "tests/support/metafile_readers.h"
#include "tests/support/template_projects.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/message_dialogs.h"
#include "ui/section_view/section_export.h"
#include "ui/section_view/section_view.h"

using namespace quarn;
using namespace quarn::testing_support;
namespace fs = std::filesystem;

namespace {

// Exports a drawn section, either through ExportDXF1Click and its dialogs or directly through
// ExportSectionAs, and checks what is left on disk. A test queues its answers in choices_ and
// buttons_, starts the export, then looks at what Answer noted in titles_, presets_ and messages_.
// The metafile tests compare the written file with the primitives of the view's last redraw, so a
// redraw has to come before the export. The project and the DXF mode are globals shared with the
// code under test, which is why SetUp sets them again for each test.
int gArgc = 1;
char gArg0[] = "ui_tests";
// QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
// globals and not locals of SetUp.
char* gArgv[] = {gArg0, nullptr};

// The drawing of this template must stay rich enough for the metafile tests: more than 20 lines,
// more than 5 polygons and more than 5 texts.
const char* const kTemplate = "QX_04_Phreatic_Surface.qxs";

// Gives each test its own application, view and empty folder, and answers dialogs in place of a
// user. Unused answers are not reported, so a test that cares how many dialogs appeared checks the
// sizes of titles_ or messages_.
class SectionExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs the application object before the first widget, so it is made before the view.
        app_ = std::make_unique<QApplication>(gArgc, gArgv);
        ASSERT_TRUE(LoadTemplateProject(kTemplate));
        InvalidateResultFlags();
        DxfMode = false;
        // The preset name offered by the dialog comes from this: "wall.qxs" is offered as "wall".
        CurrentFileName = "wall.qxs";
        OverallSearchData.circleCount = 0;
        view_ = std::make_unique<SectionView>(&state_);
        view_->RedrawSection();
        ASSERT_FALSE(view_->lastDrawingFailed());
        // One folder per test name, emptied first, so a file left by an earlier run cannot bring
        // up the replace question or pass for a fresh export.
        folder_ = fs::path(QUARN_TEST_OUTPUT_DIR) / "section_export" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The hook captures this fixture, so it must be taken out again before the fixture goes
        // away.
        SetDialogRunnerHook([this](QDialog& dialog) { return Answer(dialog); });
    }
    void TearDown() override {
        // The hook goes first, then the view, and the application last, because widgets must not
        // outlive their QApplication.
        ResetDialogRunnerHook();
        view_.reset();
        app_.reset();
    }

    // The scripted answers: the export dialog takes the next name and filter (an empty name
    // cancels); a message box records its text and takes the next button.
    int Answer(QDialog& dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            titles_.push_back(files->windowTitle());
            presets_.push_back(fs::path(files->selectedFiles().value(0).toStdString()).filename());
            // With no answers left the dialog is cancelled, so a command that asks again ends
            // instead of looping.
            if (choices_.empty()) return QDialog::Rejected;
            // The pair is copied, not referenced, so name and filter stay valid after pop_front.
            const auto [name, filter] = choices_.front();
            choices_.pop_front();
            if (name.empty()) return QDialog::Rejected;
            // The filter first: choosing a filter in a save dialog replaces the extension of a
            // name already typed.
            files->selectNameFilter(ExportFilters().value(filter - 1));
            files->selectFile(QString::fromStdString(name));
            return QDialog::Accepted;
        }
        const QLabel* label = dialog.findChild<QLabel*>(QStringLiteral("Message"));
        messages_.push_back(label ? label->text() : QString());
        // With no button queued a message box is closed with OK; its text is still recorded, so an
        // unexpected box shows up in messages_.
        if (buttons_.empty()) return kResultOk;
        const int b = buttons_.front();
        buttons_.pop_front();
        return b;
    }

    // Full path of a name in the test's folder. Nothing is created, so a name with a missing
    // subfolder serves to make an export fail.
    std::string In(const std::string& name) const { return (folder_ / name).string(); }

    std::unique_ptr<QApplication> app_;
    // Declared before view_, which holds a pointer to it, so that it is destroyed after the view.
    SectionViewState state_;
    std::unique_ptr<SectionView> view_;
    fs::path folder_;
    // Typed name and filter number, counted from 1: 1 is DXF, 2 EMF, 3 WMF, 4 BMP. Answer
    // subtracts 1 to index the filter list.
    std::deque<std::pair<std::string, int>> choices_;
    std::deque<int> buttons_;
    std::vector<QString> titles_;
    std::vector<fs::path> presets_;
    std::vector<QString> messages_;
};

std::string Slurp(const std::string& file) { return ReadTextFile(file); }

// Each case is checked twice: on ExportFileName alone, then through the whole command by the file
// that appears. For example "sec.v2" with filter 3 is written as "sec.v2", without ".wmf", while
// "ann.lee/wall" with filter 4 becomes "ann.lee/wall.bmp".
TEST_F(SectionExportTest, ExtensionRuleAndFilterMapping) {
    struct Case {
        const char* name;
        std::string typed;  // relative to the test folder
        int filter;
        std::string written;
    } cases[] = {
        {"dxf without a dot", "wall", 1, "wall.dxf"},
        {"emf without a dot", "wall", 2, "wall.emf"},
        {"wmf without a dot", "wall", 3, "wall.wmf"},
        {"bmp without a dot", "wall", 4, "wall.bmp"},
        {"a dot in the name stays", "sec.v2", 3, "sec.v2"},
        {"a dot in a folder does not count", "ann.lee/wall", 4, "ann.lee/wall.bmp"},
    };
    // The export does not make missing folders, so this one must exist beforehand.
    fs::create_directories(folder_ / "ann.lee");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExportFileName(QString::fromStdString(In(c.typed)), c.filter).toStdString(),
                  In(c.written));
        choices_ = {{In(c.typed), c.filter}};
        ExportDXF1Click(*view_);
        EXPECT_TRUE(fs::exists(In(c.written)));
        // The streamed part is evaluated just when the check fails, so back() is not called on an
        // empty list.
        EXPECT_TRUE(messages_.empty()) << messages_.back().toStdString();
        messages_.clear();
        fs::remove(In(c.written));
    }
    // The dialog as the command shows it: the title and the preset without ".qxs".
    ASSERT_FALSE(titles_.empty());
    EXPECT_EQ(titles_.front().toStdString(), "Export file");
    EXPECT_EQ(presets_.front(), "wall");
    EXPECT_EQ(ExportPresetName("wall.qxs").toStdString(), "wall");
    // The project extension is removed whatever its case; a name without it, as in the next check,
    // is left alone.
    EXPECT_EQ(ExportPresetName("QX_00_Blank_Project.QXS").toStdString(), "QX_00_Blank_Project");
    EXPECT_EQ(ExportPresetName("Noname").toStdString(), "Noname");
    EXPECT_FALSE(DxfMode);
}

TEST_F(SectionExportTest, ReplacingAnExistingFileIsAskedForTheFileWritten) {
    std::ofstream(In("wall.dxf")) << "older drawing";
    // "wall" with the DXF filter: the question names wall.dxf. No returns to the dialog,
    // which is then cancelled; the file stays.
    choices_ = {{In("wall"), 1}, {"", 1}};
    // The order of dialogs is: file dialog with "wall", question answered No, file dialog again
    // with the empty name that cancels. Hence one message but two titles.
    buttons_ = {kResultNo};
    ExportDXF1Click(*view_);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].contains(QString::fromStdString(In("wall.dxf")))) << messages_[0].toStdString();
    EXPECT_EQ(titles_.size(), 2u);
    EXPECT_EQ(Slurp(In("wall.dxf")), "older drawing");
    // Yes replaces it with the drawing.
    messages_.clear();
    choices_ = {{In("wall"), 1}};
    buttons_ = {kResultYes};
    ExportDXF1Click(*view_);
    ASSERT_EQ(messages_.size(), 1u);
    // ENTITIES is a section name of the DXF format and does not occur in the old text, so finding
    // it proves the content was replaced.
    EXPECT_NE(Slurp(In("wall.dxf")).find("ENTITIES"), std::string::npos);
    // A name that does not exist yet is not asked about.
    messages_.clear();
    choices_ = {{In("other"), 1}};
    ExportDXF1Click(*view_);
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(fs::exists(In("other.dxf")));
    EXPECT_FALSE(fs::exists(In("wall.qxs")));
}

TEST_F(SectionExportTest, DxfThatCannotBeCreatedShowsTheFileAndTheReason) {
    // Counted before the failed export, to compare with the redraw after it.
    const std::size_t before = view_->sectionMetafile().primitives().size();
    choices_ = {{In("no-such-folder/wall"), 1}};
    ExportDXF1Click(*view_);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].contains(QString::fromStdString(In("no-such-folder/wall.dxf"))));
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("No such file or directory")))
        << messages_[0].toStdString();
    // A failed export must also leave DXF mode and close the file; otherwise the next redraw would
    // still be aimed at the DXF output.
    EXPECT_FALSE(DxfMode);
    EXPECT_FALSE(DxfIsOpen());
    // The next redraw draws on the screen again.
    view_->RedrawSection();
    EXPECT_FALSE(view_->lastDrawingFailed());
    EXPECT_EQ(view_->sectionMetafile().primitives().size(), before);
}

TEST_F(SectionExportTest, PicturesThatCannotBeWrittenShowTheFileAndTheReason) {
    for (int filter : {2, 3, 4}) {
        SCOPED_TRACE(filter);
        // Cleared in each pass, so the count of one below holds for this filter alone.
        messages_.clear();
        choices_ = {{In("no-such-folder/wall"), filter}};
        ExportDXF1Click(*view_);
        ASSERT_EQ(messages_.size(), 1u);
        const QString file =
            QString::fromStdString(In("no-such-folder/wall")) + ExportExtension(filter);
        EXPECT_TRUE(messages_[0].contains(file)) << messages_[0].toStdString();
        // The wording of the reason is left open; the message just has to be more than 30
        // characters longer than the path.
        EXPECT_GT(messages_[0].size(), file.size() + 30) << "no reason given";
    }
}

// Numbers of an SVG path's "M x,y L x,y ..." in order.
std::vector<std::pair<double, double>> PathPoints(const std::string& d) {
    // Command letters are skipped and only the number pairs joined by a comma are kept: "M 10,20 L
    // 30.5,40" gives (10,20) and (30.5,40).
    std::vector<std::pair<double, double>> points;
    static const std::regex pair(R"(([-0-9.]+),([-0-9.]+))");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), pair); it != std::sregex_iterator(); ++it)
        points.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    return points;
}

// Allows one pixel on each axis for rounding in the conversion: 12.6 matches 12, 13.1 does not.
bool Near(std::pair<double, double> a, PixelPoint b) {
    return std::fabs(a.first - b.x) <= 1.0 && std::fabs(a.second - b.y) <= 1.0;
}

TEST_F(SectionExportTest, EnhancedMetafileOfATemplateReadByEmf2Svg) {
    const std::string file = In("section.emf");
    QString reason;
    ASSERT_TRUE(ExportSectionAs(*view_, 2, QString::fromStdString(file), reason))
        << reason.toStdString();
    const EmfHeaderFields h = ReadEmfHeader(file);
    const QImage& picture = view_->editPicture();
    // The bounds of an EMF header include the last pixel, so a picture 600 wide ends at 599.
    EXPECT_EQ(h.bounds[2], picture.width() - 1);
    EXPECT_EQ(h.bounds[3], picture.height() - 1);
    // The frame is counted in hundredths of a millimetre.
    EXPECT_EQ(h.frame[2], 15875);  // 600 px at 96 dpi = 6.25 in = 158.75 mm
    EXPECT_EQ(h.frame[3], 10583);  // 400 px = 105.833 mm

    EmfReadBack back;
    std::string why;
    // A false return means the reader could not be used, with the cause in why; a reader that ran
    // and rejected the file shows in back.status instead.
    if (!ReadWithEmf2Svg(file, In("section.emf.svg"), back, why)) QUARN_SKIP_UNLESS_CI(why);
    ASSERT_EQ(back.status, 0) << back.listing;
    // The count in the file's header must agree with the records the reader actually met.
    EXPECT_EQ(back.records.size(), h.records);
    EXPECT_EQ(back.records.front(), "U_EMR_HEADER");
    EXPECT_EQ(back.records.back(), "U_EMR_EOF");

    // Every line and polygon of the recording is a path of the SVG at the same pixels.
    std::vector<std::vector<std::pair<double, double>>> paths;
    // The backslash before the closing quote is needed: without it the characters )" would end the
    // raw string early. In the regex it still matches a plain quote.
    static const std::regex pathD(R"(<path d="([^"]*)\")");
    for (auto it = std::sregex_iterator(back.svg.begin(), back.svg.end(), pathD);
         it != std::sregex_iterator(); ++it)
        paths.push_back(PathPoints((*it)[1]));
    int lines = 0, polygons = 0, texts = 0;
    for (const DrawPrimitive& p : view_->sectionMetafile().primitives()) {
        if (p.kind == DrawPrimitive::Kind::Line || p.kind == DrawPrimitive::Kind::Polygon) {
            (p.kind == DrawPrimitive::Kind::Line ? lines : polygons)++;
            // The path may have more points than the primitive, such as a closing point, but its
            // first points must match in the same order.
            const bool found = std::any_of(paths.begin(), paths.end(), [&](const auto& path) {
                if (path.size() < p.points.size()) return false;
                for (size_t k = 0; k < p.points.size(); ++k)
                    if (!Near(path[k], p.points[k])) return false;
                return true;
            });
            EXPECT_TRUE(found) << "primitive at " << p.points[0].x << "," << p.points[0].y;
        } else if (p.kind == DrawPrimitive::Kind::Text) {
            ++texts;
            // The text is compared whole, trailing blanks included.
            EXPECT_NE(back.svg.find("<![CDATA[" + p.text + "]]>"), std::string::npos) << p.text;
        }
    }
    // These minimums keep the test from passing on an empty recording, where the loop would check
    // nothing.
    EXPECT_GT(lines, 20);
    EXPECT_GT(polygons, 5);
    EXPECT_GT(texts, 5);
}

TEST_F(SectionExportTest, WindowsMetafileOfATemplateReadByLibreOffice) {
    const std::string file = In("section.wmf");
    QString reason;
    ASSERT_TRUE(ExportSectionAs(*view_, 3, QString::fromStdString(file), reason))
        << reason.toStdString();
    const WmfPlaceable p = ReadWmfPlaceable(file);
    // Unlike the EMF bounds, right and bottom here are the full width and height, without the
    // minus one.
    EXPECT_EQ(p.right, view_->editPicture().width());
    EXPECT_EQ(p.bottom, view_->editPicture().height());
    EXPECT_EQ(p.inch, 96);

    std::string svg, png, why;
    double svgSeconds = 0, pngSeconds = 0;
    const std::string out = In("libreoffice");
    // False means the converter could not be used. If it ran but produced nothing, svg is empty,
    // and that is a failure.
    if (!ConvertWithLibreOffice(file, "svg", out, svg, why, &svgSeconds)) QUARN_SKIP_UNLESS_CI(why);
    ASSERT_FALSE(svg.empty()) << "LibreOffice could not convert " << file;
    // An assertion and no skip, since the first conversion has shown that LibreOffice is there.
    ASSERT_TRUE(ConvertWithLibreOffice(file, "png", out, png, why, &pngSeconds));
    ASSERT_FALSE(png.empty()) << "LibreOffice could not convert " << file;
    RecordProperty("libreoffice_svg_seconds", std::to_string(svgSeconds));
    RecordProperty("libreoffice_png_seconds", std::to_string(pngSeconds));
    std::printf("LibreOffice conversion: svg %.1f s, png %.1f s\n", svgSeconds, pngSeconds);

    // The section's texts, by content (blanks around them trimmed).
    const std::string text = ReadTextFile(svg);
    // A set, so a label drawn several times is looked for once.
    std::set<std::string> wanted;
    for (const DrawPrimitive& d : view_->sectionMetafile().primitives())
        if (d.kind == DrawPrimitive::Kind::Text) {
            std::string t = d.text;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            // A text of blanks alone is dropped: trimmed to nothing, it would match any ">" in the
            // file.
            if (!t.empty()) wanted.insert(t);
        }
    ASSERT_FALSE(wanted.empty());
    for (const std::string& t : wanted)
        EXPECT_NE(text.find(">" + t), std::string::npos) << t;
    // The PNG is a page with the picture on it: only check that it is not blank.
    double deviation = 0;
    if (!PictureDeviation(png, deviation, why)) QUARN_SKIP_UNLESS_CI(why);
    EXPECT_GT(deviation, 0.01);
}

TEST_F(SectionExportTest, BitmapHasTheViewsPixelSizeForAnotherReader) {
    state_.PageScale = 1.5;
    // Drawn again after the change of scale, so that the export starts from a drawing made at 1.5.
    view_->RedrawSection();
    const std::string file = In("section.bmp");
    QString reason;
    ASSERT_TRUE(ExportSectionAs(*view_, 4, QString::fromStdString(file), reason))
        << reason.toStdString();
    int width = 0, height = 0;
    std::string format, why;
    if (!IdentifyPicture(file, width, height, format, why)) QUARN_SKIP_UNLESS_CI(why);
    // Just the first three letters count, so a reader that adds a variant after "BMP" is accepted
    // too.
    EXPECT_EQ(format.substr(0, 3), "BMP");
    EXPECT_EQ(width, 900);  // 600 x 400 at page scale 1.5
    EXPECT_EQ(height, 600);
}

}  // namespace

namespace {

// Leaves the four exports of a template and a grab of the section view side by side under
// build/test-output/section_export/look, for a person to compare.
TEST_F(SectionExportTest, WritesTheFourFormsBesideAGrabOfTheView) {
    view_->resize(640, 480);
    view_->show();
    // Lets the pending show and resize events be handled before the view is grabbed.
    QCoreApplication::processEvents();
    const fs::path look = fs::path(QUARN_TEST_OUTPUT_DIR) / "section_export" / "look";
    // This folder lies outside folder_, so SetUp does not empty it and the files stay until a
    // later run writes them again.
    fs::create_directories(look);
    ASSERT_TRUE(view_->grab().save(QString::fromStdString((look / "view_grab.png").string())));
    for (int filter = 1; filter <= 4; ++filter) {
        const QString file = QString::fromStdString((look / "section").string()) +
                             ExportExtension(filter);
        QString reason;
        // A plain expectation, so that one form failing does not keep the remaining ones from
        // being written.
        EXPECT_TRUE(ExportSectionAs(*view_, filter, file, reason)) << reason.toStdString();
    }
}

}  // namespace
