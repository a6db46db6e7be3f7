// The one way to start a level: which level of which collection, opened from where, in which play scene.
#pragma once

#include "runtime/SceneManager.h"
#include "storage/EDataPath.h"

#include <string>

namespace brixelo {

struct LoadRequest {
    std::string level;
    std::string collection;
    bool editorRequest = false;
    std::string category;
    EDataPath dataPath = EDataPath::Resources;
    // "Core" or "Core Replay".
    std::string scene;
    // Single: the loader's scene replaces every loaded scene; additive: it joins them (the menu's replay).
    rt::LoadMode loadMode = rt::LoadMode::Single;
};

} // namespace brixelo
