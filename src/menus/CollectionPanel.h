// Builds the collection browser's panel into the main menu: the category tabs, a page of collection
// entries, the page buttons and the load, share and remove buttons.
#pragma once

#include "menus/MainMenu.h"

namespace brixelo {

namespace rt {
class GameObject;
}

class CollectionSelection;
class MenuBuilder;

class CollectionPanel {
public:
    // The resource that holds the community page's address ("" or none: no community button).
    static constexpr const char* kCommunityResource = "Menu/Community.txt";
    static constexpr int kPageSize = 5;

    static CollectionSelection& Build(const MenuBuilder& build, rt::GameObject& root,
                                      MainMenu::Pieces& pieces);
};

} // namespace brixelo
