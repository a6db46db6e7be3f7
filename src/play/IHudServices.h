// What the in-game display asks of the game around it: leaving the level for the level list or the
// editor, playing it again or going on, and showing a short message. The loader and the windows live
// above the play layer, so they come in through this.
#pragma once

#include <string>

namespace brixelo {

class IHudServices {
public:
    virtual ~IHudServices() = default;

    // Whether the level was opened from the editor.
    virtual bool IsEditorRequest() const = 0;
    // Whether the level was the last one of its collection.
    virtual bool IsCollectionDone() const = 0;
    virtual void ReturnToEditor() = 0;
    virtual void OpenLevelList() = 0;
    virtual void Restart() = 0;
    virtual void LoadNext() = 0;
    // An OK-only message that nothing waits for.
    virtual void ShowMessage(const std::string& text) = 0;
};

} // namespace brixelo
