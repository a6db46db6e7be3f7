// The in-game display's way out of a level, served by the level loader: the next level, a restart, the
// editor a level came from, and the level list.
#pragma once

#include "play/IHudServices.h"

namespace brixelo {

class LevelHudServices final : public IHudServices {
public:
    // One for the whole run: it keeps no state of its own.
    static LevelHudServices& Shared();
    // Gives the widgets the tile set's text colour and font.
    static void ConnectStyle();

    bool IsEditorRequest() const override;
    bool IsCollectionDone() const override;
    void ReturnToEditor() override;
    void OpenLevelList() override;
    void Restart() override;
    void LoadNext() override;
};

} // namespace brixelo
