/*
 * Fills one entry of the collection browser and switches its two labels between the full and the
 * faded colour; either label may be null.
 */
#include "menus/CollectionSelectionButton.h"

#include "runtime/GameObject.h"
#include "runtime/Text.h"
#include "runtime/TextLabel.h"

namespace brixelo {

void CollectionSelectionButton::Configure(const std::string& collectionName, const std::string& levelCount) {
    Owner().SetActive(!rt::IsBlank(collectionName));
    if (collectionText != nullptr) collectionText->SetText(collectionName);
    if (levelCountText != nullptr) levelCountText->SetText(levelCount);
    // Stored even when blank, so Collection() gives the name of the last Configure call.
    collection = collectionName;
}

void CollectionSelectionButton::Highlight(bool state) {
    for (rt::TextLabel* label : {collectionText, levelCountText})
        if (label != nullptr) label->SetColor(state ? defaultColor : unselectedColor);
}

} // namespace brixelo
