/*
 * The constructor maps each name to its position, and GetSprite uses that position as the index
 * into the requested sheet.
 */
#include "presentation/SpriteQualityManager.h"

#include <utility>

namespace brixelo {

SpriteQualityManager::SpriteQualityManager(std::vector<SheetData> sheetData, std::vector<std::string> names)
    : sheets(std::move(sheetData)), spritenames(std::move(names)) {
    // Reads the member because `names` has been moved from. For a repeated name, emplace keeps the
    // first position.
    for (size_t k = 0; k < spritenames.size(); ++k)
        spriteDict.emplace(spritenames[k], k);
}

void SpriteQualityManager::OnCreate() {
    instance.Claim(*this);
}

void SpriteQualityManager::OnDestroy() {
    instance.Release(*this);
}

std::shared_ptr<const rt::Sprite>
SpriteQualityManager::GetSprite(const std::shared_ptr<const rt::Sprite>& sprite, int res) {
    // Negative values must go before the cast below, which would turn them into huge indexes.
    if (instance == nullptr || sprite == nullptr || res < 0) return nullptr;
    const auto found = instance->spriteDict.find(sprite->Name());
    if (found == instance->spriteDict.end()) return nullptr;
    const auto sheet = static_cast<size_t>(res);
    if (sheet >= instance->sheets.size()) return nullptr;
    const auto& sprites = instance->sheets[sheet].sprites;
    // A sheet may be shorter than the name list.
    return found->second < sprites.size() ? sprites[found->second] : nullptr;
}

} // namespace brixelo
