// The page layout and its template: reading the XML, the built-in layout's items and Tags, the
// template file of the program folder, label Tags with units, and the drawing of a page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/project.h"
#include "platform/recording_canvas.h"
#include "reports/printed_report.h"
#include "reports/report_template.h"
#include "ui/common/catalogue_library.h"
#include "ui/dialog_test_support.h"

namespace quarn {
namespace {

using testing::DialogTest;

class ReportLayoutTest : public DialogTest {
protected:
    void BindEnglish() {
        QString error;
        english_ = CatalogueLibrary::LoadFrom(QStringLiteral(QUARN_BIN_DIR), QStringLiteral("txcat_en.so"), &error);
        ASSERT_NE(english_, nullptr) << error.toStdString();
        BindCatalogue(english_->handle(), english_->lookup());
    }
    void TearDown() override {
        UnbindCatalogue();
        english_.reset();
        DialogTest::TearDown();
    }
    std::unique_ptr<CatalogueLibrary> english_;
};

TEST_F(ReportLayoutTest, ReadsItemsWithTheirAttributes) {
    const QByteArray xml =
        "<report><item name=\"a\" kind=\"label\" place=\"header\" left=\"1.5\" top=\"2\" width=\"30\" height=\"4\""
        " font=\"Tahoma\" size=\"7\" bold=\"1\" align=\"right\" tag=\"125004\" color=\"FF0000\""
        " visible=\"0\">Unit</item>"
        "<item name=\"r\" kind=\"rectangle\" place=\"ppDetailBand1\" background=\"FFE5CC\" transparent=\"0\" pen=\"0\"/>"
        "</report>";
    ReportLayout layout;
    QString error;
    ASSERT_TRUE(ReadReportTemplate(xml, layout, error)) << error.toStdString();
    ASSERT_EQ(layout.items().size(), 2u);
    const ReportItem& a = layout.items()[0];
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.kind, ReportItemKind::Label);
    EXPECT_DOUBLE_EQ(a.left, 1.5);
    EXPECT_EQ(a.font.name, "Tahoma");
    EXPECT_EQ(a.font.size, 7);
    EXPECT_TRUE(a.font.bold);
    EXPECT_EQ(a.font.color, 0xFF0000u);
    EXPECT_EQ(a.align, ReportAlign::Right);
    EXPECT_EQ(a.tag, 125004);
    EXPECT_FALSE(a.visible);
    EXPECT_EQ(a.text, "Unit");
    const ReportItem& r = layout.items()[1];
    EXPECT_EQ(r.kind, ReportItemKind::Rectangle);
    EXPECT_EQ(r.background, 0xFFE5CCu);
    EXPECT_FALSE(r.transparent);
    EXPECT_FALSE(r.pen);
}

struct BadTemplate {
    const char* name;
    const char* xml;
};

void PrintTo(const BadTemplate& c, std::ostream* os) { *os << c.name; }

class BadTemplateTest : public ReportLayoutTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplateTest, IsRefusedWithAReason) {
    ReportLayout layout;
    layout.add(ReportItem{});
    QString error;
    EXPECT_FALSE(ReadReportTemplate(GetParam().xml, layout, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(layout.items().size(), 1u);  // untouched
}

const BadTemplate kBadTemplates[] = {
    {"NotXml", "this is no layout"},
    {"Unclosed", "<report><item name=\"a\" kind=\"label\">"},
    {"WrongRoot", "<layout/>"},
    {"UnknownKind", "<report><item name=\"a\" kind=\"blob\"/></report>"},
    {"NoName", "<report><item kind=\"label\"/></report>"},
    {"BadNumber", "<report><item name=\"a\" kind=\"label\" left=\"1,5\"/></report>"},
    {"BadColour", "<report><item name=\"a\" kind=\"label\" color=\"red\"/></report>"},
};

INSTANTIATE_TEST_SUITE_P(Templates, BadTemplateTest, ::testing::ValuesIn(kBadTemplates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportLayoutTest, BuiltInLayoutHoldsEveryNamedItem) {
    const ReportLayout layout = BuiltInReportLayout();
    std::vector<std::string> names = {
        "ppImage1", "ppReg_ProjectInformation", "ppTitle", "ppNumber", "ppClient2", "ppDesigner", "pp_title",
        "pp_number", "pp_Client", "pp_Designer", "pp_description", "pp_comments", "ppRegion_BSD", "ppRegion_FD",
        "pp_Q1_1", "pp_Q1_2", "ppLabel169", "ppSubReport1", "ppImage3", "pp_o_f1", "pp_o_f2", "ppLabel122",
        "pp_p_f1", "pp_p_f2", "pp_sc_f3", "pp_warning", "pp_meshname_sum", "ppSubReport3", "ppImage5",
        "pp_strongface_example", "pp_strongface_title", "ppLabel564", "pp_diaphragm_example",
        "pp_diaphragm_title", "ppLabel120", "pp_SFOverturning", "pp_SFSliding", "pp_SFBaseStressLeft",
        "pp_SFBaseStressRight", "pp_SFOverall", "pp_SFInternal", "pp_IS_Line", "pp_Text_1", "pp_Text_2",
        "ppPageBreak2", "ppSubReport2", "pp_EUROCODE", "pp_EUROCODE2", "pp_EUROCODE3", "pp_EUROCODE4",
        "pp_EUROCODE5", "pp_EURO_seismic", "ppMemo1", "ppLabel140", "ppLabel147", "ppImage4",
        "pp_SFOverturning2", "pp_SFSliding2", "pp_SFBaseStressLeft2", "pp_SFBaseStressRight2", "pp_SFOverall2",
        "ppLabel4", "ppLabel7", "ppLabel9", "ppLabel16", "ppLabel25", "ppLabel34", "ppLabel36", "ppLabel102",
        "ppLabel109", "ppLabel170", "ppLabel172", "ppLabel174", "ppLabel175", "ppLabel176",
        "pp_wd_batter", "pp_wd_spweight", "pp_wd_porosity", "pp_wd_geotextile", "pp_wd_geotextile_fr",
        "pp_wd_geotexbase", "pp_wd_geotexbase_fr", "pp_fd_maxpressure", "pp_sd_horsismicaction",
        "pp_sd_vertsismicaction", "pp_ld_walllineload", "pp_ld_walllinedist"};
    for (int i = 1; i <= 8; ++i) names.push_back("pp_apt_f" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) names.push_back("pp_s_f" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) names.push_back("pp_os_f" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) names.push_back("pp_Q2_" + std::to_string(i));
    for (int i = 1; i <= 4; ++i)
        for (const char* s : {"name", "_05", "_10"}) names.push_back("pp_line0" + std::to_string(i) + s);
    for (const char* d : {"Overturning", "Sliding", "BaseStressLeft", "BaseStressRight", "Internal", "Overall"})
        names.push_back(std::string("pp_design") + d);
    for (const char* g : {"pp_gama_phi", "pp_gama_cu", "pp_Gama_C", "pp_gama_Gunfav", "pp_gama_Gfav",
                          "pp_gama_Qunfav", "pp_gama_Qfav", "pp_gama_Rv", "pp_gama_Rh", "pp_gama_Rm",
                          "pp_gama_ReinternalShear", "pp_gama_ReinternalComp", "pp_gama_Reoverall",
                          "pp_gama_gamaGwall", "pp_gama_gamaQwater"}) {
        names.push_back(g);
        names.push_back(std::string(g) + "_2");
    }
    for (const std::string& n : names) EXPECT_NE(layout.find(n), nullptr) << n;
    std::set<std::string> unique;
    for (const ReportItem& i : layout.items()) EXPECT_TRUE(unique.insert(i.name).second) << "twice: " << i.name;
}

// No label of the layout asks the English catalogue for a number it does not hold.
TEST_F(ReportLayoutTest, EveryTagIsInTheEnglishCatalogue) {
    BindEnglish();
    int tagged = 0;
    const ReportLayout layout = BuiltInReportLayout();
    for (const ReportItem& i : layout.items()) {
        if (i.tag <= 0) continue;
        ++tagged;
        EXPECT_EQ(TranslateText("", i.tag).find("Error in getmsg"), std::string::npos) << i.name << " " << i.tag;
    }
    EXPECT_GT(tagged, 100);
}

struct TagCase {
    const char* name;
    int tag;
    bool catalogue;
    std::string expected;  // "%u" stands for the unit-weight name
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class LabelTagTest : public ReportLayoutTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(LabelTagTest, Caption) {
    const TagCase& c = GetParam();
    if (c.catalogue) BindEnglish();
    std::string expected = c.expected;
    if (const auto at = expected.find("%u"); at != std::string::npos) expected.replace(at, 2, UnitNames[4]);
    EXPECT_EQ(ReportLabelCaption(c.tag), expected);
}

const TagCase kTagCases[] = {
    {"NoUnitDigits", 126800, true, "Direction of the thrust (deg.)"},
    {"UnitWeight", 125004, true, "Unit weight of rockfill [%u]"},
    {"SmallTag", 505, true, "INPUT DATA"},
    {"NoCatalogue", 126800, false, " "},
    {"NoCatalogueWithUnit", 125004, false, " [%u]"},
};

INSTANTIATE_TEST_SUITE_P(Tags, LabelTagTest, ::testing::ValuesIn(kTagCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportLabelUnitTag, OnlyKindsOneToSix) {
    EXPECT_EQ(ReportLabelUnitTag(125004), 4);
    EXPECT_EQ(ReportLabelUnitTag(127306), 6);
    EXPECT_EQ(ReportLabelUnitTag(126800), 0);
    EXPECT_EQ(ReportLabelUnitTag(126807), 0);  // 07 names no unit kind: no suffix
    EXPECT_EQ(ReportLabelUnitTag(126899), 0);
    EXPECT_EQ(ReportLabelUnitTag(99904), 0);   // below 100000: a plain message number
}

TEST(WorkingRate, OneOverTheFactor) {
    EXPECT_EQ(WorkingRateText("2.00"), "0.5");
    EXPECT_EQ(WorkingRateText("1.57"), "0.64");
    EXPECT_EQ(WorkingRateText("0.00"), "-");
    EXPECT_EQ(WorkingRateText("Failed"), "-");
    EXPECT_EQ(WorkingRateText(""), "-");
}

TEST_F(ReportLayoutTest, TemplateFileOfTheProgramFolderOnly) {
    const QString folder = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/printed_report/TemplateFile");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    int reports = 0;
    auto report = [&reports](const QString&) { ++reports; };

    // None there: the built-in layout.
    EXPECT_NE(LoadReportLayout(folder, report).find("pp_title"), nullptr);
    // A readable file replaces it.
    {
        QFile f(folder + QStringLiteral("/qx25rb_ZMT_2018.rtm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<report><item name=\"only\" kind=\"label\"/></report>");
    }
    const ReportLayout own = LoadReportLayout(folder, report);
    EXPECT_NE(own.find("only"), nullptr);
    EXPECT_EQ(own.find("pp_title"), nullptr);
    EXPECT_EQ(reports, 0);
    // A malformed one is reported and the built-in layout used.
    {
        QFile f(folder + QStringLiteral("/qx25rb_ZMT_2018.rtm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<report><item");
    }
    EXPECT_NE(LoadReportLayout(folder, report).find("pp_title"), nullptr);
    EXPECT_EQ(reports, 1);
    // The current folder is never searched.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    EXPECT_NE(LoadReportLayout(QString(), report).find("pp_title"), nullptr);
    QDir::setCurrent(current);
}

TEST_F(ReportLayoutTest, DrawsItemsAtTheirMillimetrePositions) {
    ReportLayout layout;
    ReportItem right;
    right.name = "r";
    right.place = "ppDetailBand1";
    right.left = 10;
    right.top = 5;
    right.width = 40;
    right.height = 4;
    right.align = ReportAlign::Right;
    right.text = "abc";
    layout.add(right);
    ReportItem hiddenRegion;
    hiddenRegion.name = "reg";
    hiddenRegion.kind = ReportItemKind::Region;
    hiddenRegion.place = "ppDetailBand1";
    hiddenRegion.visible = false;
    layout.add(hiddenRegion);
    ReportItem inRegion = right;
    inRegion.name = "in";
    inRegion.place = "reg";
    inRegion.text = "hidden";
    layout.add(inRegion);
    ReportItem picture;
    picture.name = "p";
    picture.kind = ReportItemKind::Picture;
    picture.place = "header";
    picture.width = 20;
    picture.height = 20;
    picture.picture = RgbaImage(4, 2);
    layout.add(picture);

    RecordingCanvas canvas;  // fixed-pitch text extents
    layout.drawPage(canvas, 0, 10.0, {});  // 10 px per mm
    std::vector<DrawPrimitive> texts, pictures;
    for (const DrawPrimitive& p : canvas.primitives()) {
        if (p.kind == DrawPrimitive::Kind::Text) texts.push_back(p);
        if (p.kind == DrawPrimitive::Kind::Picture) pictures.push_back(p);
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "abc");
    // Right edge at (6.35 + 10 + 40) mm = 563.5 -> 564 px; top at (6.35 + 21.96 + 5) mm.
    const int extent = [&] { RecordingCanvas m; m.setFont(Font{ReportFontFamily("Arial"), 8, false, false, kBlack}); return m.textExtent("abc").width; }();
    EXPECT_EQ(texts[0].points[0].x, 564 - extent);
    EXPECT_EQ(texts[0].points[0].y, 333);
    // A 4 x 2 picture fitted into 20 x 20 mm keeps its proportions: 200 x 100 px.
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].points[1].x - pictures[0].points[0].x, 200);
    EXPECT_EQ(pictures[0].points[1].y - pictures[0].points[0].y, 100);
}

/// A table on the first band: a heading at `top` and `rows` rows of 4 mm below it.
void AddTable(ReportLayout& layout, const std::string& group, double top, int rows) {
    ReportItem heading;
    heading.name = group + "_heading";
    heading.place = "ppDetailBand1";
    heading.top = top;
    heading.width = 40;
    heading.height = 4;
    heading.text = group + " heading";
    heading.group = group;
    heading.heading = true;
    layout.add(heading);
    for (int r = 1; r <= rows; ++r) {
        ReportItem row = heading;
        row.name = group + "_row" + std::to_string(r);
        row.text = group + " row " + std::to_string(r);
        row.top = top + 4.0 * r;
        row.heading = false;
        layout.add(row);
    }
}

/// The texts drawn on a page of the layout, top to bottom as drawn.
std::vector<std::string> PageTexts(const ReportLayout& layout, int page, double pixelsPerMm = 4.0) {
    RecordingCanvas canvas;
    layout.drawPage(canvas, page, pixelsPerMm, {});
    std::vector<std::string> texts;
    for (const DrawPrimitive& p : canvas.primitives())
        if (p.kind == DrawPrimitive::Kind::Text) texts.push_back(p.text);
    return texts;
}

/// The pages the first band takes (it comes first; the empty bands after it take one each).
int BandPages(const ReportLayout& layout) {
    const std::vector<std::string> bands = layout.pageBands();
    return static_cast<int>(std::count(bands.begin(), bands.end(), std::string("ppDetailBand1")));
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Paging keeps a short table on one page (it moves whole rather than leave its last rows on the
// next page), and a table longer than a page goes on over with its heading above its rows.
TEST(ReportPagingTest, TablesStayWholeOrRepeatTheirHeading) {
    ReportLayout layout;
    // Four rows whose last crosses the first page's foot (the body is 250.34 mm high).
    AddTable(layout, "short", 232.0, 4);
    ASSERT_EQ(BandPages(layout), 2);
    const auto first = PageTexts(layout, 0), second = PageTexts(layout, 1);
    EXPECT_FALSE(Holds(first, "short heading"));
    EXPECT_FALSE(Holds(first, "short row 1"));
    for (const char* t : {"short heading", "short row 1", "short row 4"}) EXPECT_TRUE(Holds(second, t)) << t;
    EXPECT_NEAR(layout.placedTop(*layout.find("short_heading")), 250.34, 1e-9);

    // 80 rows of 4 mm: over two pages; the heading starts the second one too.
    ReportLayout longTable;
    AddTable(longTable, "long", 10.0, 80);
    ASSERT_EQ(BandPages(longTable), 2);
    const auto one = PageTexts(longTable, 0), two = PageTexts(longTable, 1);
    EXPECT_TRUE(Holds(one, "long heading"));
    EXPECT_TRUE(Holds(one, "long row 1"));
    EXPECT_TRUE(Holds(two, "long heading"));
    EXPECT_TRUE(Holds(two, "long row 80"));
    // Every row is drawn once, and the repeated heading comes before the second page's rows.
    int rows = 0;
    for (const auto* page : {&one, &two})
        for (const std::string& t : *page) rows += t.rfind("long row ", 0) == 0;
    EXPECT_EQ(rows, 80);
    ASSERT_FALSE(two.empty());
    const auto headingAt = std::find(two.begin(), two.end(), "long heading");
    const auto firstRowAt = std::find_if(two.begin(), two.end(), [](const std::string& t) { return t.rfind("long row ", 0) == 0; });
    ASSERT_NE(headingAt, two.end());
    // Placed below the repeated heading: its top is at least the heading's height down the page.
    const ReportItem* next = nullptr;
    for (const ReportItem& item : longTable.items())
        if (item.text == *firstRowAt) next = &item;
    ASSERT_NE(next, nullptr);
    EXPECT_GE(longTable.placedTop(*next) - 250.34, 4.0 - 1e-9);
}

// A label whose text its box cannot hold grows downward to the lines it needs, and what lies
// below it moves down by as much (once per row, however many labels of the row grow).
TEST(ReportPagingTest, LabelsGrowToTheirText) {
    ReportLayout layout;
    ReportItem a;
    a.name = "a";
    a.place = "ppDetailBand1";
    a.top = 10;
    a.width = 10;
    a.height = 4;
    // Some 260 characters: more lines than the 4 mm box holds even at the smallest size.
    a.text = "a long name that no box of ten millimetres holds on its lines at eight points, nor shrunk "
             "to five, since its words go on and on: the name of a product with its mesh, its wire, "
             "its coating and the standard it was tested to, as suppliers like to name them all";
    layout.add(a);
    ReportItem b = a;
    b.name = "b";
    b.left = 20;
    layout.add(b);
    ReportItem below = a;
    below.name = "below";
    below.top = 20;
    below.text = "below";
    layout.add(below);
    RecordingCanvas canvas;
    const double before = layout.find("below")->top;
    layout.growLabelsToText({"a", "b", "below"}, canvas, 10.0);
    const double grown = layout.find("a")->height - 4.0;
    EXPECT_GT(grown, 0.0);
    EXPECT_DOUBLE_EQ(layout.find("b")->height, layout.find("a")->height);
    EXPECT_DOUBLE_EQ(layout.find("below")->top, before + grown);
    EXPECT_DOUBLE_EQ(layout.find("below")->height, 4.0);
    // Drawn whole: every word of the text inside the grown box.
    const auto texts = PageTexts(layout, 0, 10.0);
    std::string drawn;
    for (const std::string& t : texts) drawn += t + " ";
    std::istringstream words(a.text);
    for (std::string w; words >> w;) EXPECT_NE(drawn.find(w), std::string::npos) << w;
}

TEST(CropBitmapTest, CutsBelowTheTopOrTakesAShortPictureWhole) {
    QImage tall(50, 300, QImage::Format_RGB32);
    tall.fill(Qt::white);
    tall.setPixel(10, 250, qRgb(255, 0, 0));
    const QImage cut = CropBitmap(tall, QRect(0, 200, 40, 100));
    EXPECT_EQ(cut.size(), QSize(40, 100));
    EXPECT_EQ(cut.pixel(10, 50), qRgb(255, 0, 0));
    QImage shortPicture(50, 180, QImage::Format_RGB32);
    shortPicture.fill(Qt::blue);
    EXPECT_EQ(CropBitmap(shortPicture, QRect(0, 200, 40, -20)).size(), QSize(50, 180));
}

}  // namespace
}  // namespace quarn
