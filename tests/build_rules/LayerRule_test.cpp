/*
 * Runs the layer check twice: on the program's real source tree, which must have no faults, and on
 * a small tree written to a temporary folder with known faults. The second shows that the check
 * can find what the first expects to be absent. Both go the same way, from reading CMakeLists.txt
 * to OrderFaults and CheckIncludes.
 */
#include "build_rules/LayerRule.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace brixelo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Without the environment variable the test has to be started from the root of the source tree.
std::filesystem::path SourceRoot() {
    const char* fromCtest = std::getenv("BRIXELO_SOURCE_DIR");
    return fromCtest != nullptr ? std::filesystem::path(fromCtest) : std::filesystem::current_path();
}

// A file that cannot be opened gives an empty text, which then shows up as an empty layer list.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(path) << text;
}

TEST(LayerRuleTest, TheGameKeepsItsLayerRule) {
    const std::filesystem::path src = SourceRoot() / "src";
    const std::vector<Layer> layers = ReadLayerList(ReadText(src / "CMakeLists.txt"));

    // Fatal, because front() needs a list that is not empty.
    ASSERT_GE(layers.size(), 10u);
    EXPECT_EQ(layers.front().name, "runtime");
    EXPECT_THAT(OrderFaults(layers), IsEmpty());
    const LayerCheck check = CheckIncludes(layers, src);
    EXPECT_THAT(check.faults, IsEmpty());
    // Guards against a check that reads nothing and so finds nothing.
    EXPECT_GE(check.filesRead, 150);
    EXPECT_GE(check.includesChecked, 500);
}

TEST(LayerRuleTest, FindsLayersListedTooEarlyAndIncludesOfLayersNotUsed) {
    TempDir root;
    const std::filesystem::path src = std::filesystem::path(root.Path()) / "src";
    Write(src / "CMakeLists.txt", R"(
# brixelo_layer(NAME commented DEPS brixelo_top)
brixelo_layer(NAME base DEPS fmt::fmt)
brixelo_layer(NAME top DEPS brixelo_middle)
brixelo_layer(NAME middle
              DEPS brixelo_base brixelo_tool_headers)
brixelo_layer(NAME low FOLDER plat/low DEPS brixelo_base)
brixelo_layer(NAME high FOLDER plat/high SDL DEPS brixelo_low)
)");
    // A fault: base uses no layer, its fmt::fmt being no brixelo_ target.
    Write(src / "base/A.h", "#include \"middle/B.h\"\n");
    // No faults here: base is used, B2.h has no folder, and tool is not a folder under src.
    Write(src / "middle/B.h", "#include \"base/A.h\"\n#include \"B2.h\"\n#include \"tool/Layout.h\"\n");
    Write(src / "top/C.cpp",
          "#include \"base/A.h\"\n\n  #  include \"app/Game.h\"\n// #include \"app/Game.h\"\n");
    Write(src / "plat/high/D.cpp", "#include \"plat/low/E.h\"\n#include <plat/high/D.h>\n");
    Write(src / "plat/low/E.h", "#include \"base/A.h\"\n#include \"plat/high/D.h\"\n");
    Write(src / "app/Game.h", "#include \"top/C.h\"\n");

    const std::vector<Layer> layers = ReadLayerList(ReadText(src / "CMakeLists.txt"));
    ASSERT_EQ(layers.size(), 5u);
    EXPECT_EQ(layers[4].folder, "plat/high");
    EXPECT_THAT(layers[2].uses, ElementsAre("base", "tool_headers"));

    EXPECT_THAT(OrderFaults(layers), ElementsAre("top uses middle, which is listed after it"));
    const LayerCheck check = CheckIncludes(layers, src);
    EXPECT_THAT(check.faults,
                ElementsAre("base/A.h:1: layer base includes \"middle/B.h\" of middle",
                            "plat/low/E.h:2: layer low includes \"plat/high/D.h\" of high",
                            "top/C.cpp:3: layer top includes \"app/Game.h\" of a folder that is no layer"));
    // One file in each of the five layers; app/Game.h is not read, as app is no layer.
    EXPECT_EQ(check.filesRead, 5);
}

} // namespace
} // namespace brixelo::test
