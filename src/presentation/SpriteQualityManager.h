// The same pictures cut at several resolutions: one sheet per resolution, each listing its sprites in
// the order of the shared name list, so a picture of one sheet finds its twin in another by name.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"
#include "runtime/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brixelo {

class SpriteQualityManager : public rt::Component {
public:
    struct SheetData {
        std::string textureName;
        std::vector<std::shared_ptr<const rt::Sprite>> sprites; // in the order of `spritenames`
    };

    // The scene's sheets and names; the name index is built from them here.
    SpriteQualityManager(std::vector<SheetData> sheetData, std::vector<std::string> names);

    static SpriteQualityManager* Instance() { return instance.Get(); }

    // The sprite of the same name in sheet `res`; none when the name is not listed, the sheet does not
    // exist or there is no manager.
    static std::shared_ptr<const rt::Sprite> GetSprite(const std::shared_ptr<const rt::Sprite>& sprite,
                                                       int res);

    const std::vector<SheetData> sheets;
    const std::vector<std::string> spritenames;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline rt::SingleInstance<SpriteQualityManager> instance{rt::InstanceRule::PerScene};
    std::map<std::string, size_t, std::less<>> spriteDict;
};

} // namespace brixelo
