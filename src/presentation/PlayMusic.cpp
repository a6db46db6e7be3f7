/*
 * Asks the hook once at start; only flag and editor level together suppress the music.
 */
#include "presentation/PlayMusic.h"

namespace brixelo {

void PlayMusic::OnStart() {
    const bool fromEditor = openedFromEditor && openedFromEditor();
    if (dontPlayOnEditorRequest && fromEditor) return;
    SoundManager::PlayMusic(track, true);
}

} // namespace brixelo
