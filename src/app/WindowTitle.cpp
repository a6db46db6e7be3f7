/*
 * Derives the level name from whether the core scene is loaded and builds a title when that name
 * differs from the remembered one.
 */
#include "app/WindowTitle.h"

#include "flow/LevelLoader.h"
#include "runtime/Runtime.h"

#include <fmt/format.h>

namespace brixelo {

std::optional<std::string> WindowTitle::Changed() {
    const bool playing = runtime.Scenes().GetSceneByName(LevelLoader::kCoreScene) != nullptr;
    std::string level = playing ? LevelLoader::Current().level : "";
    // shownLevel starts unset, which differs even from an empty name.
    if (level == shownLevel) return std::nullopt;
    shownLevel = level;
    return level.empty() ? std::string(kGame) : fmt::format("{} - {}", kGame, level);
}

} // namespace brixelo
