// One entry of the collection browser's page: the collection's name and how many of its levels have a
// score, or "WEB" for one that is only in the cloud. The chosen entry's texts are drawn in full colour,
// the others faded.
#pragma once

#include "runtime/Math.h"
#include "ui/SpriteButton.h"

#include <string>

namespace brixelo {

class CollectionSelectionButton : public SpriteButton {
public:
    rt::TextLabel* collectionText = nullptr;
    rt::TextLabel* levelCountText = nullptr;
    rt::Color defaultColor{1, 1, 1, 1};
    rt::Color unselectedColor{1, 1, 1, 0.6F};

    const std::string& Collection() const { return collection; }

    // Shows the slot only for a name that is not blank.
    void Configure(const std::string& collectionName, const std::string& levelCount);
    void Highlight(bool state);

private:
    std::string collection;
};

} // namespace brixelo
