/*
 * Looks up interface pictures by name and hands them out as sprites ready for slicing. Get finds
 * the name's row in a fixed table, asks the graphics for the texture "UI/<name>" and, when there
 * is none, paints a flat one from the row. Nothing is cached here, so each successful call makes a
 * new sprite.
 */
#include "play/HudPictures.h"

#include "runtime/Graphics.h"
#include "runtime/Texture.h"

#include <array>
#include <string>

namespace brixelo {

namespace {

struct Picture {
    std::string_view name;
    int width;
    int height;
    // Pixels cut off on each of the four sides for slicing: 16 on a 48-pixel picture leaves a
    // 16-pixel middle to stretch, and 0 leaves the picture whole.
    int border;
    rt::Color32 standIn;
};

// Sizes and borders as the art draws them; the stand-in colours only need to tell the parts apart.
constexpr std::array kPictures = {
    Picture{HudPictures::kButton, 48, 48, 16, {58, 74, 92, 255}},
    Picture{HudPictures::kButtonInactive, 48, 48, 16, {70, 70, 76, 160}},
    Picture{HudPictures::kPanel, 48, 48, 16, {16, 24, 32, 215}},
    Picture{HudPictures::kSliderTrack, 48, 16, 8, {32, 40, 48, 255}},
    Picture{HudPictures::kSliderFill, 48, 16, 8, {240, 192, 64, 255}},
    Picture{HudPictures::kStarFilled, 32, 32, 0, {64, 224, 240, 255}},
    Picture{HudPictures::kKey, 32, 32, 0, {240, 200, 80, 255}},
    Picture{HudPictures::kPlay, 32, 32, 0, {230, 230, 220, 255}},
    Picture{HudPictures::kDownload, 32, 32, 0, {200, 230, 240, 255}},
};

std::shared_ptr<rt::Texture> StandIn(const Picture& picture, const std::string& name) {
    auto texture = std::make_shared<rt::Texture>(name, picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            texture->SetPixel(x, y, picture.standIn);
    return texture;
}

} // namespace

std::shared_ptr<const rt::Sprite> HudPictures::Get(const rt::Graphics& graphics, std::string_view name) {
    for (const Picture& picture : kPictures) {
        // A new name constant also needs a table row, or Get returns null for it. kDiamond needs
        // none because it equals kStarFilled.
        if (picture.name != name) continue;
        const std::string textureName = "UI/" + std::string(name);
        std::shared_ptr<rt::Texture> texture = graphics.FindTexture(textureName);
        if (!texture) texture = StandIn(picture, textureName);
        // The rectangle follows the texture found, but the border comes from the table, so art
        // sliced differently needs its row changed.
        const int b = picture.border;
        return std::make_shared<const rt::Sprite>(
            textureName, texture, rt::RectInt{0, 0, texture->Width(), texture->Height()},
            rt::Vec2{0.5F, 0.5F}, kPixelsPerUnit, rt::SpriteBorder{b, b, b, b});
    }
    return nullptr;
}

} // namespace brixelo
