// Starts a scene's music when its object starts, from a random track of the scene's playlist.
#pragma once

#include "presentation/SoundManager.h"
#include "runtime/Component.h"

#include <functional>

namespace brixelo {

class PlayMusic : public rt::Component {
public:
    // Whether the level being played was opened from the editor. The level loader sits above this layer,
    // so the game connects it; unconnected, no level counts as opened from the editor.
    static inline std::function<bool()> openedFromEditor;

    SoundManager::Playlist track;
    bool dontPlayOnEditorRequest = false;

protected:
    void OnStart() override;
};

} // namespace brixelo
