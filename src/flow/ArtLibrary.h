// The pictures packed with the game: the tile sets in offer order, each set's level-edge wall, the
// effect strips and the interface pictures. The wall and the effect frames are cut from shared textures
// that take the current tile set's pixels on every tile-set change, so pictures already on screen follow
// it. Anything missing or unreadable is logged and replaced: an atlas by a generated stand-in, the rest
// by nothing (its users draw their own plain look). Lives on the services object for the whole run.
#pragma once

#include "flow/Main.h"
#include "presentation/EffectManager.h"
#include "runtime/Component.h"
#include "runtime/Sprite.h"
#include "runtime/Texture.h"
#include "ui/DialogTemplates.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brixelo {

namespace rt {
class Graphics;
class PackedResources;
} // namespace rt

// Whether the pictures' pixels are read, or only their sizes for players that never draw (the frame
// counts, sprite sizes and fall-backs stay the same either way).
enum class PictureLoad { Pixels, SizesOnly };

class ArtLibrary : public rt::Component {
public:
    static constexpr const char* kBoundaryTexture = "Boundary";
    static constexpr const char* kMissingTilesetIndex =
        "The tile set index is missing or unreadable; the generated tile sets are used.";

    // Reads everything at once: tile sets, walls and effects from `resources`; the interface pictures
    // are also registered in `graphics` as "UI/<name>".
    ArtLibrary(const rt::PackedResources& resources, rt::Graphics& graphics,
               PictureLoad load = PictureLoad::Pixels);

    // In offer order; never empty.
    const std::vector<Main::TileSetTextures>& TileSets() const { return tileSets_; }
    // The tile sets' atlases in offer order as the game loads them, generated stand-ins for what is
    // missing; never empty. Needs no drawing backend.
    static std::vector<Main::TileSetTextures> ReadTileSets(const rt::PackedResources& resources,
                                                           PictureLoad load = PictureLoad::Pixels);
    // The level-edge wall, sliced; null when no tile set has one.
    std::shared_ptr<const rt::Sprite> Boundary() const { return boundary_; }
    // The frames of the effect strip `name` (see the art layout); none for a missing strip.
    EffectManager::Frames EffectFrames(std::string_view name) const;
    // The interface picture `name` with its slice border; null when it did not load.
    std::shared_ptr<const rt::Sprite> UiSprite(std::string_view name) const;
    // The dialog windows' panel and button faces (null parts when missing).
    DialogTemplates::Art DialogArt() const;

protected:
    void OnCreate() override;

private:
    // One picture in both qualities; either may be missing.
    struct Qualities {
        std::shared_ptr<rt::Texture> sd;
        std::shared_ptr<rt::Texture> hd;
    };
    struct Effect {
        std::shared_ptr<rt::Texture> shared;
        Qualities sources;
        int frames = 0;
    };

    void LoadTileSets(const rt::PackedResources& resources);
    // The shared wall texture, first filled from the first set that has a wall, and its sliced picture.
    void ShareWalls(int border);
    void LoadEffects(const rt::PackedResources& resources);
    void LoadUi(const rt::PackedResources& resources, rt::Graphics& graphics);
    void FollowTileset();

    PictureLoad load_;
    std::vector<Main::TileSetTextures> tileSets_;
    // One wall pair per tile set, in the same order.
    std::vector<Qualities> walls_;
    std::shared_ptr<rt::Texture> wallTexture_;
    std::shared_ptr<const rt::Sprite> boundary_;
    std::map<std::string, Effect, std::less<>> effects_;
    std::map<std::string, std::shared_ptr<const rt::Sprite>, std::less<>> ui_;
};

} // namespace brixelo
