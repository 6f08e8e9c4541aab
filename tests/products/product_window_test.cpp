// The product selection window, offscreen: the automatic choice, the lists it shows, the OK
// and close-box paths with what they write into the project model, the coating advice, a bad
// number in the database, a missing database, the arrow keys and the language texts.
#include "products/product_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <ctime>
#include <memory>

#include "model/analysis_drivers.h"
#include "model/project.h"
#include "tests/support/large_data_files.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/common/dpi_rule.h"
#include "ui/common/translate_form.h"

using namespace quarn;

namespace {

const QString kShipped = QStringLiteral(QUARN_BIN_DIR);
const QString kEdges = QStringLiteral(QUARN_SOURCE_DIR "/tests/fixtures/products_edges");
const QString kZmtValues = QStringLiteral(QUARN_SOURCE_DIR "/tests/fixtures/products_zmt");
const QString kSixRegions = QStringLiteral(QUARN_SOURCE_DIR "/tests/fixtures/products_six_regions");
const QString kAdvice = QStringLiteral(
    "Attention! Recommended to use gabion with polymer coating due to the presence of water in contact "
    "with the face of the wall.");

class ProductWindowTest : public quarn::testing::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ChosenProductText.clear();
        MeshZmtText.clear();
        ZmtValueText.clear();
        ChosenProductName = "earlier name";
        ZmtValue = ZmtValueDouble = SelectedZmtValue = SelectedZmtValueDouble = 0.0;
        CurrentCoating = "before";
        ProductPU05 = ProductPU10 = -1.0;
        AggressivenessIndex = 0;
        ProductListPosition = 0;
        LanguageCode = 0;
        // One folder per test: ctest runs these cases side by side, and each one writes and
        // deletes the decoded database file.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataFolder_ = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/product_window/") + QString::fromLatin1(info->name());
        QDir().mkpath(dataFolder_);
        HostHooks hooks;
        hooks.notify = [this](const std::string& text, MessageIcon) { notices_.push_back(text); };
        SetHostHooks(hooks);
        SetInvalidateResultsHook([this] { ++invalidations_; });
    }
    void TearDown() override {
        window_.reset();
        strongFace_.reset();
        SetInvalidateResultsHook({});
        DialogTest::TearDown();
    }

    Tfrm_gabion_ZMT& Open(const QString& programFolder) {
        strongFace_ = std::make_unique<QComboBox>();
        window_ = std::make_unique<Tfrm_gabion_ZMT>(nullptr, strongFace_.get(), programFolder);
        window_->setProductNameDisplay([this](const QString& name) { shownName_ = name; });
        shown_.clear();
        return *window_;
    }
    // Chooses a region of the hidden region combo as its change handler would.
    void ChooseRegion(const QString& id) {
        auto* regions = window_->findChild<QComboBox*>(QStringLiteral("cb_Region"));
        regions->setCurrentIndex(regions->findData(id));
        window_->cb_RegionChange();
    }
    int Messages(const QString& text) const {
        return static_cast<int>(std::count_if(shown_.begin(), shown_.end(),
                                              [&](const auto& d) { return d.message == text; }));
    }
    QString Label(const char* name) const {
        return window_->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    QPushButton* Ok() const { return window_->findChild<QPushButton*>(QStringLiteral("RzBmpButton1")); }
    void ClickProduct(int index) { window_->productButton(index)->click(); }
    void ClickAggressiveness(int index) {
        window_->findChild<QRadioButton*>(QStringLiteral("RzRadioGroup1Item%1").arg(index))->click();
    }
    void ClickOrder(int index) {
        window_->findChild<QRadioButton*>(QStringLiteral("RzRadioGroup5Item%1").arg(index))->click();
    }

    QString dataFolder_;
    std::unique_ptr<QComboBox> strongFace_;
    std::unique_ptr<Tfrm_gabion_ZMT> window_;
    std::vector<std::string> notices_;
    QString shownName_;
    int invalidations_ = 0;
};

TEST_F(ProductWindowTest, ShowsTheUsedRegionOfTheShippedDatabase) {
    Tfrm_gabion_ZMT& w = Open(kShipped);
    EXPECT_TRUE(w.databaseLoaded());
    EXPECT_TRUE(notices_.empty());
    EXPECT_FALSE(QFile::exists(dataFolder_ + QStringLiteral("/QUARNDEX_TEMP.xml"))) << "deleted at once";
    EXPECT_EQ(w.regionText(), QStringLiteral("General Area"));
    w.show();
    EXPECT_EQ(w.productItems().size(), 12);
    EXPECT_EQ(Label("RzLabel8"), QStringLiteral("(12)"));
    EXPECT_EQ(w.productGroupHeight(), 12 * 21 + 10);
    EXPECT_TRUE(w.scrollBar()->isVisible());
    EXPECT_EQ(w.productIndex(), 0);
    EXPECT_EQ(w.productText(), QStringLiteral("8x10 KOVRELA 2.7 mm"));
    EXPECT_EQ(Label("RzPanel3"), QStringLiteral("883"));
    EXPECT_EQ(Label("RzPanel13"), QStringLiteral("8x10, \u00f8 2.7 mm"));
    EXPECT_EQ(strongFace_->count(), 3);
    EXPECT_EQ(strongFace_->itemData(0).toString(), QStringLiteral("21"));
    // Second item 21 px below the first.
    EXPECT_EQ(w.productButton(1)->y() - w.productButton(0)->y(), 21);

    ClickAggressiveness(1);
    EXPECT_EQ(AggressivenessIndex, 1);
    EXPECT_EQ(w.productItems().size(), 8);
    EXPECT_EQ(Label("RzLabel8"), QStringLiteral("(8)"));
    EXPECT_FALSE(w.scrollBar()->isVisible());
    EXPECT_EQ(strongFace_->count(), 2) << "the Ambient 1 strong-face product leaves under high";
    EXPECT_TRUE(Label("RzLabel7").startsWith(QStringLiteral("Hydraulic works")));
    w.close();
}

TEST_F(ProductWindowTest, AutomaticChoiceIsTheFirstVisibleEntry) {
    Tfrm_gabion_ZMT& w = Open(kEdges);
    w.show();
    ChooseRegion(QStringLiteral("AMB0"));
    EXPECT_EQ(w.productVisibility(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(w.visibleProductCount(), 2);
    EXPECT_EQ(w.productIndex(), 1) << "the Ambient 0 entry is hidden and never chosen";
    EXPECT_EQ(w.productText(), QStringLiteral("Item A1"));
    EXPECT_FALSE(w.productButton(0)->isVisible());
    EXPECT_EQ(ProductListPosition, 1);
    QComboBox later;
    w.setStrongFaceCombo(&later);
    EXPECT_EQ(w.productIndex(), 1) << "giving the strong-face list later keeps the chosen product";
    w.close();
}

TEST_F(ProductWindowTest, AllStrongFaceRegionListsNothingAndOkDoesNothing) {
    Tfrm_gabion_ZMT& w = Open(kEdges);
    w.show();
    ChosenProductText = "B2";
    ChooseRegion(QStringLiteral("ALLSF"));
    EXPECT_TRUE(w.productItems().isEmpty());
    EXPECT_EQ(w.productGroupHeight(), 0);
    EXPECT_EQ(Label("RzLabel8"), QStringLiteral("(0)"));
    EXPECT_EQ(strongFace_->count(), 2);
    EXPECT_FALSE(Ok()->isEnabled());
    w.RzBmpButton1Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ChosenProductText, "B2");
    EXPECT_EQ(invalidations_, 0);
    w.close();
}

TEST_F(ProductWindowTest, ZmtOrderListsEqualValuesInProductListOrder) {
    Tfrm_gabion_ZMT& w = Open(kEdges);
    w.show();
    ChooseRegion(QStringLiteral("TIES"));
    ClickOrder(1);
    EXPECT_EQ(w.productItems(), (QStringList{"Item T500", "Item T400a", "Item T400b", "Item T300"}));
    EXPECT_EQ(w.productText(), QStringLiteral("Item T500"));
    w.close();
}

TEST_F(ProductWindowTest, CoatingAdviceUnderWater) {
    struct Case {
        const char* name;
        int product;  // region ADVICE: 0 ZINC, 1 PVC, 2 KOVRELA
        double height;
        double water;
        int shown;
    };
    const Case cases[] = {
        {"ZINC, water at the initial height", 0, 1.0, 1.0, 1},
        {"ZINC, water above", 0, 1.0, 1.5, 1},
        {"ZINC, water below", 0, 1.0, 0.5, 0},
        {"PVC, water at the initial height", 1, 1.0, 1.0, 0},
        {"KOVRELA, water at the initial height", 2, 1.0, 1.0, 0},
        {"ZINC, no water table height", 0, 1.0, EmptyValue, 0},
        {"ZINC, no initial height", 0, EmptyValue, 1.0, 0},
    };
    Tfrm_gabion_ZMT& w = Open(kEdges);
    w.show();
    ChooseRegion(QStringLiteral("ADVICE"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FoundationData.height = c.height;
        FoundationData.waterHeight = c.water;
        shown_.clear();
        ClickProduct(c.product);
        EXPECT_EQ(Messages(kAdvice), c.shown);
    }
    w.close();
}

TEST_F(ProductWindowTest, CloseBoxWithoutProductSetsTheDefault) {
    Tfrm_gabion_ZMT& w = Open(kShipped);
    w.show();
    ClickProduct(11);  // "6x8 ZINC 2.7 mm": the click writes its coating and PU values
    EXPECT_EQ(CurrentCoating, "ZINC");
    w.close();
    EXPECT_EQ(ChosenProductText, "07");
    EXPECT_DOUBLE_EQ(ZmtValue, 883.0);
    EXPECT_DOUBLE_EQ(ZmtValueDouble, 1766.0);
    // The default product goes by its name in the list, the name OK on it would give.
    EXPECT_EQ(MeshZmtText, "8x10 KOVRELA 2.7 mm");
    EXPECT_EQ(ZmtValueText, "883");
    EXPECT_EQ(ChosenProductName, "earlier name");
    EXPECT_EQ(shownName_, QStringLiteral("8x10 KOVRELA 2.7 mm"));
    // Product "07" of the shipped database: KOVRELA, PU05 76.5, PU10 51.5.
    EXPECT_EQ(CurrentCoating, "KOVRELA");
    EXPECT_DOUBLE_EQ(ProductPU05, 76.5);
    EXPECT_DOUBLE_EQ(ProductPU10, 51.5);
    EXPECT_EQ(invalidations_, 0);
}

// One product, one name: the default product set when the window closes without a choice is
// shown, stored and reported under the name OK on that same product gives.
TEST_F(ProductWindowTest, TheDefaultProductHasTheNameOfItsListItem) {
    Tfrm_gabion_ZMT& w = Open(kShipped);
    w.show();
    w.close();
    ASSERT_EQ(ChosenProductText, "07");
    const QString byDefault = shownName_;
    const std::string storedByDefault = MeshZmtText;

    ChosenProductText.clear();
    w.show();
    ASSERT_EQ(w.productIndex(), 0);  // "07" heads the list of the shipped database
    Ok()->click();
    ASSERT_EQ(ChosenProductText, "07");
    EXPECT_EQ(byDefault, shownName_);
    EXPECT_EQ(storedByDefault, MeshZmtText);
    EXPECT_EQ(MeshZmtText, ChosenProductName);
}

TEST_F(ProductWindowTest, ReopeningAfterAnUnconfirmedChangeShowsThePreviousChoice) {
    Tfrm_gabion_ZMT& w = Open(kShipped);
    w.show();
    ClickProduct(4);  // "8x10 PVC 3.0 mm": PVC, PU05 79.5, PU10 54.5, ZMT 955
    EXPECT_EQ(w.productText(), QStringLiteral("8x10 PVC 3.0 mm"));
    Ok()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ChosenProductText, "10");
    EXPECT_EQ(ChosenProductName, "8x10 PVC 3.0 mm");
    EXPECT_EQ(MeshZmtText, "8x10 PVC 3.0 mm");
    EXPECT_EQ(ZmtValueText, "955");
    EXPECT_DOUBLE_EQ(ZmtValueDouble, 1910.0);
    EXPECT_EQ(shownName_, QStringLiteral("8x10 PVC 3.0 mm"));
    EXPECT_EQ(invalidations_, 1);

    w.show();
    ClickAggressiveness(1);  // chooses and reads the first product fit for high aggressiveness
    EXPECT_EQ(CurrentCoating, "KOVRELA");
    w.close();
    EXPECT_EQ(CurrentCoating, "PVC") << "the confirmed product's coating is back";
    EXPECT_DOUBLE_EQ(ProductPU05, 79.5);
    EXPECT_DOUBLE_EQ(ProductPU10, 54.5);
    EXPECT_EQ(ChosenProductText, "10");

    w.show();
    EXPECT_EQ(w.aggressiveness(), 0);
    EXPECT_EQ(AggressivenessIndex, 0);
    w.close();
}

// The project file keeps the chosen product: OK on another one leaves the project unsaved (so
// Close and New ask), OK on the product the project has changes nothing.
TEST_F(ProductWindowTest, OkOnAnotherProductIsAChangeToSave) {
    Tfrm_gabion_ZMT& w = Open(kShipped);
    w.show();
    ClickProduct(4);  // "8x10 PVC 3.0 mm"
    Ok()->click();
    ASSERT_EQ(ChosenProductText, "10");
    const struct {
        const char* name;
        int product;
        bool changed;
    } cases[] = {
        {"the same product again", 4, false},
        {"another product", 11, true},
        {"back to the first", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectUnchanged = true;
        w.show();
        ClickProduct(c.product);
        Ok()->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(ProjectUnchanged, !c.changed);
    }
    // Closed without OK: the project keeps its product and stays as it was.
    ProjectUnchanged = true;
    w.show();
    ClickProduct(11);
    w.close();
    EXPECT_TRUE(ProjectUnchanged);
}

TEST_F(ProductWindowTest, BadNumberAssignsNothingAndOkIsRefused) {
    Tfrm_gabion_ZMT& w = Open(kEdges);  // the seventh region starts with B1, whose PU05 is "1,5"
    ChosenProductText = "earlier";
    w.show();
    EXPECT_EQ(w.productText(), QStringLiteral("Item B1"));
    EXPECT_EQ(Messages(QStringLiteral("The product \"Item B1\" (ID B1) cannot be used: its value PU05 is not a "
                                      "number (it reads \"1,5\").")),
              1)
        << "once per showing";
    EXPECT_EQ(CurrentCoating, "before");
    EXPECT_DOUBLE_EQ(SelectedZmtValue, 0.0);
    EXPECT_DOUBLE_EQ(ProductPU10, -1.0);
    EXPECT_EQ(Label("RzPanel3"), QStringLiteral("910"));
    EXPECT_FALSE(Ok()->isEnabled());
    w.RzBmpButton1Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ChosenProductText, "earlier");

    ClickProduct(1);
    EXPECT_TRUE(Ok()->isEnabled());
    Ok()->click();
    EXPECT_EQ(ChosenProductText, "B2");
    EXPECT_DOUBLE_EQ(ZmtValue, 905.0);
    EXPECT_EQ(ZmtValueText, "905");
    EXPECT_EQ(CurrentCoating, "ZINC");
    EXPECT_EQ(ProductListPosition, 1);
}

// A ZMT value of 0 or below would make every serviceability row "not applicable" and show the
// faces as safe: such a product is refused as one whose value is no number is, with a message
// naming the product and the value, and nothing of it is taken.
TEST_F(ProductWindowTest, ProductWithoutAUsableZmtValueIsRefused) {
    Tfrm_gabion_ZMT& w = Open(kZmtValues);
    w.show();
    ASSERT_EQ(w.productText(), QStringLiteral("Item negative"));
    const QString negative = QStringLiteral(
        "The product \"Item negative\" (ID ZNEG) cannot be used: its value ZMT_Calculated must be above 0 (it "
        "reads \"-883\").");
    EXPECT_EQ(Messages(negative), 1) << "the first product, chosen on showing";
    EXPECT_FALSE(Ok()->isEnabled());
    const struct {
        const char* name;
        int product;
        QString message;
    } cases[] = {
        {"zero", 1,
         QStringLiteral("The product \"Item zero\" (ID ZZERO) cannot be used: its value ZMT_Calculated must be "
                        "above 0 (it reads \"0\").")},
        {"unreadable", 2,
         QStringLiteral("The product \"Item unreadable\" (ID ZTEXT) cannot be used: its value ZMT_Calculated is "
                        "not a number (it reads \"eight\").")},
        {"negative", 0, negative},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Messages(c.message);
        ClickProduct(c.product);
        EXPECT_EQ(Messages(c.message), before + 1);
        EXPECT_EQ(SelectedZmtValue, 0.0);
        EXPECT_FALSE(Ok()->isEnabled());
        w.RzBmpButton1Click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(ChosenProductText.empty());
    }
    EXPECT_EQ(Messages(QStringLiteral("float vazio")), 0);
    // A sound product is taken as before.
    ClickProduct(3);
    ASSERT_TRUE(Ok()->isEnabled());
    Ok()->click();
    EXPECT_EQ(ChosenProductText, "OK");
    EXPECT_DOUBLE_EQ(ZmtValue, 883.0);
}

TEST_F(ProductWindowTest, FewerThanSevenRegionsListNothing) {
    Tfrm_gabion_ZMT& w = Open(kSixRegions);
    w.show();
    EXPECT_TRUE(w.databaseLoaded());
    EXPECT_TRUE(w.productItems().isEmpty());
    EXPECT_EQ(strongFace_->count(), 0);
    EXPECT_FALSE(Ok()->isEnabled());
    w.close();
    EXPECT_EQ(ChosenProductText, "07");
}

// A program folder whose used (seventh) region lists `count` ordinary products, all shown
// under either aggressiveness.
QString FolderWithProducts(const QString& folder, int count) {
    QString regions, products;
    for (int r = 1; r <= 7; ++r) {
        regions += QStringLiteral("<Region ID=\"R%1\" Name=\"Region %1\"><RegionProducts>").arg(r);
        if (r == 7)
            for (int k = 1; k <= count; ++k)
                regions += QStringLiteral("<Product ID=\"P%1\" Name=\"Product number %1\"/>").arg(k);
        regions += QStringLiteral("</RegionProducts></Region>");
    }
    for (int k = 1; k <= count; ++k)
        products += QStringLiteral(
                        "<Product ID=\"P%1\" Active=\"True\" StrongFace=\"False\" Ambient=\"2\" "
                        "ZMT_Calculated=\"%2\" Mesh=\"8x10\" Revetment=\"PVC\" PU05=\"76\" PU10=\"51\" "
                        "Reduction_Factor=\"1.793\"/>")
                        .arg(k)
                        .arg(900 - k);
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/QUARNDEX.ovl"));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write((QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Fixture><DATABASE><Regions>") + regions +
                QStringLiteral("</Regions><ProductList>") + products + QStringLiteral("</ProductList></DATABASE></Fixture>"))
                   .toUtf8());
    return folder;
}

// Every product of the list can be seen whole: in the panel as it stands, or, when the list
// shows its scroll bar, at some position of the bar.
TEST_F(ProductWindowTest, EveryProductOfTheListCanBeSeenWhole) {
    for (int count : {6, 7, 8, 9, 10, 12}) {
        SCOPED_TRACE(count);
        const QString folder = FolderWithProducts(dataFolder_ + QStringLiteral("/list%1").arg(count), count);
        ASSERT_FALSE(folder.isEmpty());
        Tfrm_gabion_ZMT& w = Open(folder);
        ASSERT_TRUE(w.databaseLoaded());
        w.show();
        ASSERT_EQ(w.productItems().size(), count);
        const auto* panel = w.findChild<QFrame*>(QStringLiteral("RzPanel1"));
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(w.rect().contains(panel->geometry())) << "the panel lies inside the window";
        auto wholeInPanel = [&](int k) {
            const QWidget* item = w.productButton(k);
            const QRect inPanel(item->mapTo(panel, QPoint(0, 0)), item->size());
            return item->isVisible() && panel->rect().contains(inPanel);
        };
        const std::vector<int> positions =
            w.scrollBar()->isVisible() ? std::vector<int>{0, 25, 50, 75, 100} : std::vector<int>{0};
        for (int k = 0; k < count; ++k) {
            bool seen = false;
            for (int position : positions) {
                w.scrollBar()->setValue(position);
                seen = seen || wholeInPanel(k);
            }
            EXPECT_TRUE(seen) << "product " << k + 1 << " of " << count;
        }
        // Nine entries fit without a bar; from ten on the bar shows, as before.
        EXPECT_EQ(w.scrollBar()->isVisible(), count >= kScrollBarEntryCount);
        w.close();
        window_.reset();
    }
}

TEST_F(ProductWindowTest, NoDatabaseShowsEmptyListsAndReportsOnce) {
    const QString empty = dataFolder_ + QStringLiteral("/no_program");
    QDir().mkpath(empty);
    Tfrm_gabion_ZMT& w = Open(empty);
    EXPECT_FALSE(w.databaseLoaded());
    const auto reports = std::count_if(notices_.begin(), notices_.end(), [](const std::string& n) {
        return n.find("product database could not be loaded") != std::string::npos;
    });
    EXPECT_EQ(reports, 1);
    w.show();
    EXPECT_TRUE(w.productItems().isEmpty());
    EXPECT_EQ(Label("RzLabel8"), QStringLiteral("(0)"));
    EXPECT_EQ(w.productGroupHeight(), 10);
    w.close();
    EXPECT_EQ(ChosenProductText, "07");
    EXPECT_EQ(CurrentCoating, "before") << "no database: the default's coating cannot be read";
}

TEST_F(ProductWindowTest, ArrowKeysKeepTheChosenEntryInView) {
    Tfrm_gabion_ZMT& w = Open(kShipped);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.productButton(0)->setFocus();
    for (int i = 0; i < 11; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(w.productIndex(), 11);
    EXPECT_FALSE(w.IsKeyDown(Qt::Key_Down)) << "released";
    // pitch (262 + 20) / 12 = 23.5; 11 x 23.5 x 100 / 262 = 98.7 -> 99; in the 199 px panel
    // (nine entries) top -round((262 - 199) x 0.99) = -round(62.37) = -62
    EXPECT_EQ(w.scrollBar()->value(), 99);
    EXPECT_EQ(w.productGroup()->y(), -62);
    // A mouse click does not scroll.
    w.scrollBar()->setValue(0);
    ClickProduct(10);
    EXPECT_EQ(w.scrollBar()->value(), 0);
    w.close();
}

TEST_F(ProductWindowTest, OptionTextsByLanguage) {
    Tfrm_gabion_ZMT& w = Open(kShipped);
    LanguageCode = 4;
    w.show();
    EXPECT_EQ(w.aggressivenessText(), QStringLiteral("Baja Agresividad"));
    EXPECT_EQ(w.findChild<QRadioButton*>(QStringLiteral("RzRadioGroup5Item0"))->text(), QStringLiteral("Revestimiento"));
    EXPECT_EQ(w.findChild<QRadioButton*>(QStringLiteral("RzRadioGroup5Item1"))->text(), QStringLiteral("ZMT"));
    EXPECT_TRUE(Label("RzLabel7").startsWith(QString::fromUtf8("\u00c1reas rurales")));
    w.close();
    LanguageCode = 5;  // a language without texts leaves them as they are
    w.show();
    EXPECT_EQ(w.aggressivenessText(), QStringLiteral("Baja Agresividad"));
    w.close();
}

TEST_F(ProductWindowTest, CoatingGroupPresetFromTheListPosition) {
    Tfrm_gabion_ZMT& w = Open(kShipped);
    auto* group = w.findChild<QWidget*>(QStringLiteral("RzRadioGroup4"));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isHidden());
    const auto radios = group->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 5);
    w.setCoatingPosition(7);
    EXPECT_TRUE(radios[4]->isChecked()) << "past the five items: the last";
    w.setCoatingPosition(1);
    EXPECT_TRUE(radios[1]->isChecked());
}

TEST_F(ProductWindowTest, FollowsTheScreenScalingRule) {
    SetPixelsPerInchSource([] { return 120; });
    Tfrm_gabion_ZMT& w = Open(kShipped);
    SetPixelsPerInchSource({});
    // 120 ppi: DpiScale 157, the shared rule's factor 120^2 / (96 x 157) = 0.95541;
    // 778 -> 743.3 -> 743, 569 -> 543.6 -> 544
    EXPECT_EQ(w.size(), QSize(743, 544));
    w.show();
    // The list keeps its 21 px pitch inside the rescaled panel (199 -> 190.1 -> 190): 12 products
    // give 262 px, so the bottom of the scroll range moves the group up by 262 - 190 = 72 px.
    EXPECT_EQ(w.productButton(1)->y() - w.productButton(0)->y(), 21);
    w.scrollBar()->setValue(100);
    EXPECT_EQ(w.productGroup()->y(), -72);
    w.close();
}

TEST_F(ProductWindowTest, TheWindowOfTheRunForTheProgramBlock) {
    qputenv("QUARN_PROGRAM_DIR", QByteArray(QUARN_BIN_DIR));
    qputenv("XDG_DATA_HOME", QByteArray(QUARN_TEST_OUTPUT_DIR "/product_window_data"));
    QWidget mainWindow;
    QComboBox strongFace;
    Tfrm_gabion_ZMT* created = CreateProductWindow(&mainWindow, &strongFace);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(frm_gabion_ZMT, created);
    EXPECT_EQ(CreateProductWindow(&mainWindow, nullptr), created) << "created once";
    EXPECT_TRUE(created->databaseLoaded());
    EXPECT_EQ(strongFace.count(), 3);
    int runs = 0;
    answer_ = [&](QDialog& dialog) {
        if (&dialog == created) ++runs;
        return static_cast<int>(QDialog::Rejected);
    };
    ShowProductWindow();
    EXPECT_EQ(runs, 1) << "shown through the dialog runner";
    delete created;
    EXPECT_EQ(frm_gabion_ZMT, nullptr);
    ShowProductWindow();  // nothing to show: no crash
    qunsetenv("QUARN_PROGRAM_DIR");
    qunsetenv("XDG_DATA_HOME");
}

// Pictures to look at: low and high aggressiveness, ZMT order and Spanish. Under a real X
// server (xvfb-run with QT_QPA_PLATFORM=xcb) the whole screen is saved as well.
TEST_F(ProductWindowTest, Pictures) {
    Tfrm_gabion_ZMT& w = Open(kShipped);
    const bool realScreen = QGuiApplication::platformName() != QLatin1String("offscreen");
    auto save = [&](const char* name) {
        const QString out = QStringLiteral(QUARN_TEST_OUTPUT_DIR "/product_window_%1.png").arg(QLatin1String(name));
        QTest::qWait(realScreen ? 300 : 0);
        Drain();
        EXPECT_TRUE(w.grab().save(out));
        if (realScreen) {
            EXPECT_TRUE(w.screen()->grabWindow(0).save(
                QStringLiteral(QUARN_TEST_OUTPUT_DIR "/product_window_screen_%1.png").arg(QLatin1String(name))));
        }
    };
    w.show();
    save("low");
    ClickAggressiveness(1);
    save("high");
    ClickAggressiveness(0);
    ClickOrder(1);
    save("zmt_order");
    w.close();
    BindSpanish();
    LanguageCode = 4;
    TranslateForm(&w);
    w.show();
    EXPECT_EQ(Label("AmbientLabel"), QStringLiteral("Ambiente"));
    EXPECT_EQ(Label("OrderLabel"), QStringLiteral("Ordenar por:"));
    EXPECT_EQ(Ok()->text(), QStringLiteral("Aceptar"));
    EXPECT_EQ(Label("ZmtHeading"), QStringLiteral("ZMT"));
    save("spanish");
    w.close();
}

}  // namespace

// Hostile or merely large product data files within the size cap: refused at once with the
// reason, whichever file it was, or accepted. Each case prints its CPU time from the data file
// to the message or the filled lists (not checked here: bench/data_files.cpp measures it).
TEST_F(ProductWindowTest, EveryRefusedDatabaseIsSaidWithItsReason) {
    struct Case {
        const char* name;
        std::string stored;  // Sysdata.txt's XML
        int items;           // products listed
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {"a product of 200 000 attributes", testing_support::ManyProducts(1, 200000), 12,
         {"The product database of Sysdata.txt could not be read (line 12: an element with more than 64 "
          "attributes); the one of QUARNDEX.ovl is used."}},
        {"not well-formed", "<Products><DATABASE>", 12,
         {"The product database of Sysdata.txt could not be read (line 1, column 20: Premature end of "
          "document.); the one of QUARNDEX.ovl is used."}},
        {"10 000 products", testing_support::ManyProducts(10000), 10000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString program = dataFolder_ + QStringLiteral("/program");
        QDir(program).removeRecursively();
        QDir().mkpath(program);
        ASSERT_TRUE(QFile::copy(kShipped + QStringLiteral("/QUARNDEX.ovl"), program + QStringLiteral("/QUARNDEX.ovl")));
        QFile out(program + QStringLiteral("/Sysdata.txt"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(testing_support::Base64Lines(c.stored)));
        out.close();
        notices_.clear();
        const std::clock_t start = std::clock();
        Tfrm_gabion_ZMT& w = Open(program);
        const double cpu = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        std::printf("| %s | %.0f KB | %.3f s | %s |\n", c.name, static_cast<double>(out.size()) / 1024.0, cpu,
                    notices_.empty() ? "accepted, no message" : notices_.back().c_str());
        EXPECT_TRUE(w.databaseLoaded());
        EXPECT_EQ(notices_, c.notices);
        EXPECT_EQ(w.productItems().size(), c.items);
    }
}
