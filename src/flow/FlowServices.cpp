#include "flow/FlowServices.h"

#include "flow/BlockCatalogue.h"
#include "flow/BlockResources.h"
#include "flow/LevelLoader.h"
#include "flow/LevelScenes.h"
#include "flow/Main.h"
#include "flow/PlaceholderTilesets.h"
#include "flow/TileAtlas.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "storage/Config.h"

namespace brixelo {

void FlowServices::Start(rt::Runtime& runtime, FlowPorts ports, std::function<void()> moveToExternalStorage) {
    auto tileset = std::make_shared<rt::Texture>(kTilesetTexture, TileAtlas::kWidth, TileAtlas::kHeight);
    runtime.GetGraphics().RegisterTexture(tileset);

    rt::GameObject& services = runtime.Scenes().KeptScene().CreateObject("Game Services");
    Main::SceneData tiles;
    tiles.baseTileset = tileset;
    tiles.spriteTextColor = TileAtlas::CutSprite(tileset, TileAtlas::Cell::TextColor);
    tiles.tileSets = PlaceholderTilesets::Build();
    tiles.sdText = kSdFont;
    tiles.hdText = kHdFont;
    services.AddComponent<Main>(std::move(tiles));
    services.AddComponent<Config>(Config::Hooks{std::move(moveToExternalStorage), &Main::SetTileset});
    services.AddComponent<BlockResources>(BlockCatalogue::Install(runtime, tileset));

    LevelLoader::Install(runtime, ports);
    LevelScenes::Register(runtime, tileset);
}

} // namespace brixelo
