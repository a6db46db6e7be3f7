// What the game opens with: the menu on a panel, or (when the command line names a collection or a
// level) that level directly. Lives on an object kept across scene loads.
#pragma once

#include "flow/LoadRequest.h"
#include "menus/MainMenu.h"
#include "runtime/Component.h"

#include <optional>
#include <string>

namespace brixelo {

class GameStart : public rt::Component {
public:
    // Empty names leave the choice to the settings' active collection and its first level.
    struct Choice {
        std::string category;
        std::string collection;
        std::string level;
        bool Named() const { return !collection.empty() || !level.empty(); }
    };

    GameStart(Choice choice, MainMenu::Menu panel) : choice_(std::move(choice)), panel_(panel) {}

    // The request for the choice; none when the collection has no levels.
    static std::optional<LoadRequest> FirstRequest(const Choice& choice);

protected:
    // Runs after the tile-set service has taken the active collection from the settings.
    void OnStart() override;

private:
    Choice choice_;
    MainMenu::Menu panel_;
};

} // namespace brixelo
