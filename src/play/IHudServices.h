// What the in-game display asks of the game around it: leaving the level for the level list or the
// editor, playing it again or going on. The loader lives above the play layer, so it comes in through
// this.
#pragma once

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
};

} // namespace brixelo
