// The built-in replays, found as the main menu finds them, prove themselves: each re-simulated by
// brixelo-sim --replay is won with the moves, diamonds, score and stars of the play that recorded it
// ("<replay name>.expected" beside this file, written with the replay by
// scripts/record-builtin-replays.sh), and every level of the main quest has one.
#include "BuildInfo.h"
#include "platform/headless/HeadlessServices.h"
#include "storage/FileHelper.h"
#include "support/CommandOutput.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace brixelo {
namespace {

constexpr const char* kCategory = "Main";
constexpr const char* kCollection = "Main Quest";
const std::filesystem::path kHere = std::filesystem::path(build::kSourceDir) / "tests" / "builtin-replays";
const std::string kResources = std::string(build::kSourceDir) + "/resources";

// The facade pointed at the packed resources for the length of one question.
class Resources {
public:
    Resources() : services({.storageRoot = storage.Path(), .resourcesRoot = kResources}) {
        FileHelper::SetPlatform(&services);
    }
    ~Resources() { FileHelper::SetPlatform(nullptr); }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

private:
    test::TempDir storage;
    platform::HeadlessServices services;
};

std::vector<std::string> ListedReplays() {
    Resources resources;
    return FileHelper::GetReplayPaths(EDataPath::Resources, kCategory).value_or(std::vector<std::string>{});
}

// The last line brixelo-sim prints for the run, or the reason there is none.
std::string LastLineOfReplay(const std::string& file) {
    const std::string command = test::ShellQuoted(BRIXELO_SIM_PATH) + " --replay " + test::ShellQuoted(file) +
                                " --until-end --steps 12000 2>/dev/null";
    return test::LastLineOf(command);
}

std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

TEST(BuiltInReplaysTest, EveryLevelOfTheMainQuestHasOne) {
    const std::vector<std::string> paths = ListedReplays();
    Resources resources;
    const auto quest = FileHelper::GetCollection(EDataPath::Resources, kCategory, kCollection);
    ASSERT_TRUE(quest.has_value());
    std::set<std::string> replayed;
    for (const std::string& path : paths) {
        const auto replay = FileHelper::LoadReplay(EDataPath::Resources, path);
        ASSERT_TRUE(replay.has_value()) << path;
        EXPECT_EQ(replay->collection, kCollection) << path;
        EXPECT_EQ(path, std::string("Replays/") + kCategory + "/" + replay->level + "/" + NameOf(path))
            << "filed under its own level";
        replayed.insert(replay->level);
    }
    EXPECT_THAT(replayed, ::testing::UnorderedElementsAreArray(quest->levels));
}

class BuiltInReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BuiltInReplayTest, ReplaysToTheEndOfThePlayThatRecordedIt) {
    const std::filesystem::path expectedFile = kHere / (NameOf(GetParam()) + ".expected");
    std::ifstream in(expectedFile);
    const nlohmann::json expected = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(expected.is_object()) << "every built-in replay needs " << expectedFile;
    ASSERT_EQ(expected["result"], "won") << "a replay is of a won play";

    const std::string last = LastLineOfReplay(kResources + "/" + GetParam() + ".bytes");
    const nlohmann::json end = nlohmann::json::parse(last, nullptr, false);
    ASSERT_TRUE(end.is_object()) << last;
    for (const char* field : {"result", "moves", "diamonds", "score", "stars"})
        EXPECT_EQ(end[field], expected[field]) << field;
}

INSTANTIATE_TEST_SUITE_P(Main, BuiltInReplayTest, ::testing::ValuesIn(ListedReplays()),
                         [](const ::testing::TestParamInfo<std::string>& path) {
                             std::string name = NameOf(path.param);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
} // namespace brixelo
