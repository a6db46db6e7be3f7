// Every level of the built-in campaign, as the game lists it, is played by brixelo-sim with the inputs
// kept beside this file ("<level-id>.inputs") and must end as written down in "<level-id>.expected":
// result, moves, diamonds, score and stars.
#include "BuildInfo.h"
#include "platform/headless/HeadlessServices.h"
#include "storage/FileHelper.h"
#include "support/CommandOutput.h"
#include "support/TempDir.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace brixelo {
namespace {

constexpr const char* kCategory = "Main";
constexpr const char* kCollection = "Main Quest";
const std::filesystem::path kHere = std::filesystem::path(build::kSourceDir) / "tests" / "levels";

// "First Steps" -> "first-steps".
std::string LevelId(const std::string& name) {
    std::string id;
    for (char c : name)
        id += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

std::vector<std::string> ListedLevels() {
    test::TempDir storage;
    platform::HeadlessServices services(
        {.storageRoot = storage.Path(), .resourcesRoot = std::string(build::kSourceDir) + "/resources"});
    FileHelper::SetPlatform(&services);
    const auto collection = FileHelper::GetCollection(EDataPath::Resources, kCategory, kCollection);
    FileHelper::SetPlatform(nullptr);
    return collection ? collection->levels : std::vector<std::string>{};
}

// The last line brixelo-sim prints for the run, or the reason there is none. The step bound only stops
// a play that never ends: crossing the whole world takes close to two minutes of play.
std::string LastLineOfRun(const std::string& level, const std::filesystem::path& inputs) {
    test::TempDir data;
    const std::string command = test::ShellQuoted(BRIXELO_SIM_PATH) + " --collection " +
                                test::ShellQuoted(std::string(kCategory) + "/" + kCollection) +
                                " --level-name " + test::ShellQuoted(level) + " --data-dir " +
                                test::ShellQuoted(data.Path()) + " --inputs " +
                                test::ShellQuoted(inputs.string()) + " --until-end --steps 12000 2>&1";
    return test::LastLineOf(command);
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(BuiltInLevelRunsTest, TheCampaignListsItsLevels) {
    EXPECT_GE(ListedLevels().size(), 5U);
}

class BuiltInLevelRunTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BuiltInLevelRunTest, EndsAsWrittenDown) {
    const std::string id = LevelId(GetParam());
    const std::filesystem::path inputs = kHere / (id + ".inputs");
    const std::filesystem::path expectedFile = kHere / (id + ".expected");
    ASSERT_TRUE(std::filesystem::is_regular_file(inputs)) << "every listed level needs " << inputs;
    const nlohmann::json expected = ReadJson(expectedFile);
    ASSERT_TRUE(expected.is_object()) << "every listed level needs " << expectedFile;

    const std::string last = LastLineOfRun(GetParam(), inputs);
    const nlohmann::json end = nlohmann::json::parse(last, nullptr, false);
    ASSERT_TRUE(end.is_object()) << last;
    for (const char* field : {"result", "moves", "diamonds", "score", "stars"}) {
        ASSERT_TRUE(expected.contains(field)) << expectedFile << " lacks " << field;
        EXPECT_EQ(end[field], expected[field]) << field;
    }
}

INSTANTIATE_TEST_SUITE_P(MainQuest, BuiltInLevelRunTest, ::testing::ValuesIn(ListedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& level) {
                             std::string name = LevelId(level.param);
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
} // namespace brixelo
