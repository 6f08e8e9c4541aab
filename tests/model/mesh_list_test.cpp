// The mesh list read at start: the default-marking rule and the guards that keep a long,
// mistyped or empty list from breaking start-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "model/mesh_list.h"
#include "platform/host.h"

namespace quarn {
namespace {

// Only the first count entries of index hold choices; the rest of the array is left out so that
// the comparison also checks count.
std::vector<int> Choices(const MeshChoiceList& list) {
    return std::vector<int>(list.index.begin(), list.index.begin() + list.count);
}

std::vector<int> AllMeshes() {
    std::vector<int> all;
    for (int i = 1; i <= 21; ++i) all.push_back(i);
    return all;
}

// Thirty numbers, nine more than the 21 the list keeps. No number equals its neighbour, not even
// at the join (21, then 1), so the default falls to the first entry, 1.
std::string OneToTwentyOneThenOneToNine() {
    std::string text;
    for (int i = 1; i <= 21; ++i) text += std::to_string(i) + " ";
    for (int i = 1; i <= 9; ++i) text += std::to_string(i) + "\n";
    return text;
}

struct MeshCase {
    const char* name;
    // The marker keeps "" free for a file that exists but holds nothing, which is reported,
    // whereas a missing file is not.
    std::string text;        // nullopt-like: "<none>" means no file at all
    std::vector<int> choices;
    // A mesh number, not a position: in "5 6 9 9 10 12" it is 9, which stands third among the
    // choices.
    int defaultIndex;
    bool reported;           // a message naming the file
};
void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

class MeshListFileTest : public ::testing::TestWithParam<MeshCase> {
protected:
    // The list and default are cleared first. No case expects a default of 0, so a match can only
    // come from the read itself.
    void SetUp() override {
        ResetHostHooks();
        HostHooks hooks;
        hooks.notify = [this](const std::string& text, MessageIcon) { notices_.push_back(text); };
        SetHostHooks(hooks);
        MeshChoices = MeshChoiceList{};
        DefaultMeshIndex = 0;
    }
    // The notify hook captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { ResetHostHooks(); }
    std::vector<std::string> notices_;
};

TEST_P(MeshListFileTest, ChoicesAndDefault) {
    const MeshCase& c = GetParam();
    const std::string path = std::string(QUARN_TEST_OUTPUT_DIR) + "/mesh_" + c.name + ".dat";
    // A file left by an earlier run would otherwise be read by the case that needs none.
    std::remove(path.c_str());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // read. An empty text still creates the file.
    if (c.text != "<none>") std::ofstream(path, std::ios::binary) << c.text;

    ReadMeshListFile(path);

    EXPECT_EQ(Choices(MeshChoices), c.choices);
    EXPECT_EQ(DefaultMeshIndex, c.defaultIndex);
    if (c.reported) {
        ASSERT_EQ(notices_.size(), 1u);
        EXPECT_NE(notices_[0].find(path), std::string::npos) << notices_[0];
    } else {
        EXPECT_TRUE(notices_.empty());
    }
}

// Each name becomes both the test's name and part of its file's name, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MeshListFileTest,
    ::testing::Values(
        MeshCase{"repeat_marks_default", "5 6 9 9 10 12\n", {5, 6, 9, 10, 12}, 9, false},
        MeshCase{"single", "8\n", {8}, 8, false},
        MeshCase{"repeat_not_adjacent", "8 9 8\n", {8, 9, 8}, 8, false},
        MeshCase{"no_file", "<none>", AllMeshes(), 9, false},
        MeshCase{"more_than_21", OneToTwentyOneThenOneToNine(), AllMeshes(), 1, false},
        MeshCase{"outside_table_ignored", "0 22 5\n", {5}, 5, false},
        MeshCase{"no_final_line_break", "7 7", {7}, 7, false},
        MeshCase{"empty_file", "", AllMeshes(), 9, true},
        MeshCase{"not_a_number", "x\n", AllMeshes(), 9, true},
        MeshCase{"number_then_text", "4 5x\n", AllMeshes(), 9, true}),
    [](const ::testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarn
