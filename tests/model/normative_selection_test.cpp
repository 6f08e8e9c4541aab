// The selection logic without any window: what a project read does with stored items, and a
// standard chosen later that has no approach for the case.
#include "model/normative_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/project.h"
#include "model/project_info.h"
#include "model/results.h"
#include "model/standards_database.h"
#include "platform/host.h"
#include "tests/support/standards_fixture.h"

using namespace quarn;
using namespace quarn::testing_support;

namespace {

class NormativeSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramDefaults();
        ResetProject();
        HostHooks hooks;
        hooks.notify = [this](const std::string& t, MessageIcon) { notices.push_back(t); };
        SetHostHooks(hooks);
        // Standard 0 and 1 as counted; standard 2 has static approaches only.
        std::vector<StandardElement> db = CountedStandards(2);
        // Added last, so it is item 2, the one the switch-off test chooses.
        db.push_back(StandardWith("S2", "Standard 2", "True",
                                  {DesignElement("D0", "Design 0", "False", "1.7")}));
        InstallStandardsDatabase(db);
    }
    // The hook refers to this fixture, and the database and lists are globals that would carry
    // over into later tests.
    void TearDown() override {
        ResetHostHooks();
        StandardsDatabase = StandardsDatabaseRecord{};
        NormativeLists = NormativeListsRecord{};
    }
    std::vector<std::string> notices;
};

}  // namespace

TEST_F(NormativeSelectionTest, StoredItemsSelectOrFallBackToTheFirst) {
    struct Case {
        const char* name;
        StandardSelectionRecord stored;
        double kh;
        int standardItem, designItem;
        // The value tells which design was applied: 1.11 is standard 1, design 1. With kh 0.2 the
        // same item 1 gives 1.13, design 3, because items count only the approaches that fit the
        // case.
        double gamaphi;  // 1 + standard/10 + design/100 of the counted standards
    };
    const Case cases[] = {
        {"both in range, static", {true, 1, 1}, 0.0, 1, 1, 1.11},
        {"both in range, seismic", {true, 1, 1}, 0.2, 1, 1, 1.13},
        {"standard out of range", {true, 7, 1}, 0.0, 0, 1, 1.01},
        {"design out of range", {true, 1, 5}, 0.0, 1, 0, 1.10},
        {"not selected", {false, 1, 1}, 0.0, -1, -1, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the items chosen by one case would still be there when the next one
        // starts.
        NormativeLists = NormativeListsRecord{};
        LoadsData.kh = c.kh;
        StandardSelection = c.stored;
        // Set to true so that the check at the end shows the call itself marks the results as out
        // of date, even when nothing is selected.
        ResultsValid = true;
        ApplyStandardSelection();
        EXPECT_EQ(NormativeLists.standardItem, c.standardItem);
        EXPECT_EQ(NormativeLists.designItem, c.designItem);
        EXPECT_DOUBLE_EQ(PartialFactors.gamaphi, c.gamaphi);
        EXPECT_DOUBLE_EQ(PartialFactors.gamaQwaterOV, c.gamaphi);
        EXPECT_EQ(NormativeSelected, c.stored.selected);
        EXPECT_EQ(StandardSelection.selected, c.stored.selected);
        // The fallback is written back to the stored record: a stored standard 7 becomes 0, while
        // its design 1, still in range, is kept.
        if (c.stored.selected) {
            EXPECT_EQ(StandardSelection.standardIndex, c.standardItem);
            EXPECT_EQ(StandardSelection.designIndex, c.designItem);
        }
        EXPECT_FALSE(ResultsValid);
    }
    // Falling back to the first item is silent in all the cases above.
    EXPECT_TRUE(notices.empty());
}

// A kh of 0.1 makes the case seismic before the switch-on. Standard 2 then has no approach to
// offer, and the whole selection is dropped instead of returning to the standard chosen before.
TEST_F(NormativeSelectionTest, ChoosingAStandardWithoutSeismicApproachSwitchesOff) {
    LoadsData.kh = 0.1;
    NormativeSwitchOn();
    ASSERT_TRUE(NormativeSelected);
    // All three standards are offered, including the one without a seismic approach, so item 2 can
    // be chosen and the lack shows only then.
    ASSERT_EQ(NormativeLists.standards.size(), 3u);
    NormativeChooseStandard(2);
    EXPECT_FALSE(NormativeSelected);
    EXPECT_FALSE(NormativeLists.checked);
    EXPECT_TRUE(NormativeLists.standards.empty());
    EXPECT_TRUE(NormativeLists.designs.empty());
    // With the selection off, the factors return to 1.0 and no longer alter the values they
    // multiply.
    EXPECT_EQ(PartialFactors.gamaphi, 1.0);
    EXPECT_EQ(PartialFactors.gamaphiOV, 1.0);
    EXPECT_FALSE(StandardSelection.selected);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], kNoApproachApplies);
}
