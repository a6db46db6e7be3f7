/*
 * Fixed tables define the achievements and the tile sets tied to them. List makes fresh
 * definitions, while TilesetUnlocks keeps one shared table that UnlockOf searches by set name.
 * TilesetHints and ApplyTilesetLocks both go through that search, so the hint shown and the lock
 * applied come from the same row. The tables are linked only by text: names must agree exactly.
 */
#include "progress/GameAchievements.h"

#include "flow/Main.h"

#include <algorithm>

namespace brixelo {

namespace {

Achievement Make(std::string name, std::string description, Statistic statistic, int32_t required,
                 std::vector<std::string> unlocks = {}) {
    // value and completed keep their defaults, 0 and false, so a new definition carries no
    // progress.
    Achievement achievement;
    achievement.name = std::move(name);
    achievement.description = std::move(description);
    achievement.statistic = statistic;
    achievement.requiredValue = required;
    achievement.unlockNotifications = std::move(unlocks);
    return achievement;
}

// The match is exact, including case and spaces. The pointer leads into the static table and stays
// valid after the return; null means that the set has no row.
const TilesetUnlock* UnlockOf(const std::string& tileset) {
    const auto& unlocks = GameAchievements::TilesetUnlocks();
    const auto found = std::find_if(unlocks.begin(), unlocks.end(),
                                    [&](const TilesetUnlock& unlock) { return unlock.tileset == tileset; });
    return found != unlocks.end() ? &*found : nullptr;
}

} // namespace

std::vector<Achievement> GameAchievements::List() {
    using enum Statistic;
    // Several entries may count the same statistic with different requirements: at 5 levels won,
    // "First Steps" and "Tunnel Rat" are both met, while "Seasoned Digger" stands at half. A name
    // is also the key in the statistics file, so renaming one separates it from its saved
    // progress.
    return {
        Make("First Steps", "Win your first level.", LevelsCompleted, 1),
        Make("Tunnel Rat", "Win 5 levels. The caves below start to sparkle.", LevelsCompleted, 5,
             {"Tile set: Crystal Caves"}),
        Make("Seasoned Digger", "Win 10 levels.", LevelsCompleted, 10),
        Make("Deep Delver", "Win 25 levels. The rocks know your name.", LevelsCompleted, 25),
        Make("Master of the Mine", "Win 50 levels.", LevelsCompleted, 50),
        Make("Three Shiny Stars", "Win a level with three stars.", LevelsCompletedFlawlessly, 1),
        Make("Not a Scratch", "Win 5 levels with three stars.", LevelsCompletedFlawlessly, 5,
             {"Tile set: Frost"}),
        Make("Perfectionist", "Win 15 levels with three stars.", LevelsCompletedFlawlessly, 15),
        Make("Journey's End", "Finish the last level of Main Quest.", MainCampaignCompleted, 1,
             {"Tile set: Lava Works"}),
        Make("Night Owl", "Start the game between midnight and seven in the morning.", BootAtMidnight, 1),
        Make("Insomniac Miner",
             "Start the game in the small hours 3 times. Diamonds shine brighter at night.", BootAtMidnight,
             3),
        Make("Architect", "Win a level of your own from the editor.", EditorLevelsPlayed, 1),
        Make("Master Builder", "Win 10 levels from the editor.", EditorLevelsPlayed, 10),
    };
}

const std::vector<TilesetUnlock>& GameAchievements::TilesetUnlocks() {
    // The second text of a row must equal a name in List, and the first a tile set's name. The
    // hints repeat the required numbers by hand, so a changed requirement has to be changed here
    // as well.
    static const std::vector<TilesetUnlock> unlocks = {
        {"Crystal Caves", "Tunnel Rat", "Complete \"Tunnel Rat\": win 5 levels."},
        {"Lava Works", "Journey's End", "Complete \"Journey's End\": finish the last level of Main Quest."},
        {"Frost", "Not a Scratch", "Complete \"Not a Scratch\": win 5 levels with three stars."},
    };
    return unlocks;
}

std::vector<std::string> GameAchievements::TilesetHints(const std::vector<std::string>& tilesetNames) {
    std::vector<std::string> hints;
    hints.reserve(tilesetNames.size());
    for (const std::string& name : tilesetNames) {
        const TilesetUnlock* unlock = UnlockOf(name);
        // The empty text holds the place of a set without a row. Skipping it would shift the later
        // hints onto the wrong sets.
        hints.push_back(unlock != nullptr ? unlock->hint : "");
    }
    return hints;
}

void GameAchievements::ApplyTilesetLocks() {
    // Without a Main there are no sets to mark, and nothing is remembered for later, so the call
    // has to come once it exists.
    if (Main::instance == nullptr) return;
    for (Main::TileSetTextures& set : Main::instance->tileSets) {
        const TilesetUnlock* unlock = UnlockOf(set.name);
        // Sets without a row are written too, which clears an earlier requirement. Repeating the
        // call gives the same result.
        set.needAchievement =
            unlock != nullptr ? std::optional<std::string>(unlock->achievement) : std::nullopt;
    }
}

} // namespace brixelo
