/*
 * Starts the flow services one after another on a single kept object. The tile-set texture made
 * first is shared by Main, the block catalogue and the level scenes, while the ArtLibrary supplies
 * the dialog art and the tile sets.
 */
#include "flow/FlowServices.h"

#include "flow/ArtLibrary.h"
#include "flow/BlockCatalogue.h"
#include "flow/BlockResources.h"
#include "flow/LevelLoader.h"
#include "flow/LevelScenes.h"
#include "flow/Main.h"
#include "flow/TileAtlas.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/Templates.h"
#include "storage/Config.h"
#include "storage/FileHelper.h"
#include "ui/DialogTemplates.h"

namespace brixelo {

void FlowServices::Start(rt::Runtime& runtime, FlowPorts ports, std::function<void()> moveToExternalStorage,
                         PictureLoad pictures) {
    // Both forms get the same name and size, so the code below need not know which one it has.
    auto tileset = pictures == PictureLoad::Pixels
                       ? std::make_shared<rt::Texture>(kTilesetTexture, TileAtlas::kWidth, TileAtlas::kHeight)
                       : rt::Texture::SizeOnly(kTilesetTexture, TileAtlas::kWidth, TileAtlas::kHeight);
    runtime.GetGraphics().RegisterTexture(tileset);

    rt::GameObject& services = runtime.Scenes().KeptScene().CreateObject("Game Services");
    // Before the tile-set service, so that the pictures that follow the tile set see its first change.
    const auto& art =
        services.AddComponent<ArtLibrary>(runtime.Services().Resources(), runtime.GetGraphics(), pictures);
    DialogTemplates::Register(runtime.GetTemplates(), art.DialogArt());
    Main::SceneData tiles;
    tiles.baseTileset = tileset;
    tiles.spriteTextColor = TileAtlas::CutSprite(tileset, TileAtlas::Cell::TextColor);
    tiles.tileSets = art.TileSets();
    tiles.sdText = kSdFont;
    tiles.hdText = kHdFont;
    tiles.confirmationWindow = ports.confirmationWindow;
    services.AddComponent<Main>(std::move(tiles));
    // Main is added before this because two of the hooks are its static functions, which the
    // settings may call as they start.
    services.AddComponent<Config>(
        Config::Hooks{std::move(moveToExternalStorage), &Main::SetTileset, &Main::GetTilesetCount});
    // The storage root is settled once the settings exist: clean up after a run that stopped mid-write.
    FileHelper::RemoveInterruptedWrites();
    services.AddComponent<BlockResources>(BlockCatalogue::Install(runtime, tileset));

    LevelLoader::Install(runtime, ports);
    // The scenes get a plain pointer to the art component, which must outlive their use of it.
    services.AddComponent<LevelScenes>(tileset, &art);
}

} // namespace brixelo
