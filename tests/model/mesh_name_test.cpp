// The mesh name the reports print: the table's text of the wall's own index, nothing for an
// index outside the table.
#include "model/mesh_name.h"

#include <gtest/gtest.h>

#include <string>

using namespace quarn;

namespace {

struct MeshNameCase {
    const char* name;
    int index;
    std::string expected;
};
void PrintTo(const MeshNameCase& c, std::ostream* os) { *os << c.name; }

class MeshNameTest : public ::testing::TestWithParam<MeshNameCase> {};

TEST_P(MeshNameTest, NamesTheIndexItself) {
    EXPECT_EQ(MeshTypeName(GetParam().index), GetParam().expected);
}

// The texts are the shipped table's rows (ø as UTF-8).
INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshNameTest,
    ::testing::Values(MeshNameCase{"First", 1, "5x7, \xC3\xB8 2.0 mm CD"},
                      MeshNameCase{"DefaultNine", 9, "8x10, \xC3\xB8 2.7 mm CD"},
                      MeshNameCase{"Twenty", 20, "10x12, \xC3\xB8 2.7 mm SD"},
                      // Not mesh 1: the last row of the table is a mesh of its own.
                      MeshNameCase{"TwentyOne", 21, "10x12, \xC3\xB8 3.0 mm SD"},
                      MeshNameCase{"Zero", 0, ""},
                      MeshNameCase{"Negative", -3, ""},
                      MeshNameCase{"BeyondTheTable", 22, ""},
                      MeshNameCase{"FortyOne", 41, ""}),
    [](const ::testing::TestParamInfo<MeshNameCase>& info) { return std::string(info.param.name); });

}  // namespace
