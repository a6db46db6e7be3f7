/*
 * Keeps one shared texture filled with the chosen tile set and remembers which level collection is
 * active. The static calls go through the single instance claimed in `OnCreate`; without it the
 * setters do nothing and the getters return neutral values. A tile-set change copies pixels into
 * the shared texture, takes the text colour from the same source, records the choice and then
 * tells the listeners. At start the saved collection is checked and, if it is blank or cannot be
 * opened, replaced by the built-in one.
 */
#include "flow/Main.h"

#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "runtime/Text.h"
#include "storage/Config.h"
#include "storage/FileHelper.h"

#include <fmt/core.h>

namespace brixelo {

Main::Main(SceneData data)
    : baseTileset(std::move(data.baseTileset)), spriteTextColor(std::move(data.spriteTextColor)),
      tileSets(std::move(data.tileSets)), sdText(std::move(data.sdText)), hdText(std::move(data.hdText)),
      confirmationWindow(data.confirmationWindow) {
}

// The index is checked here because `SetTiles` casts it to `size_t` and indexes without a check:
// -1 would become a huge offset. With three sets, 0 to 2 pass, while 3 logs a warning and changes
// nothing.
void Main::SetTileset(int index, bool hd, bool save) {
    if (instance == nullptr) return;
    if (index < 0 || index >= static_cast<int>(instance->tileSets.size())) {
        rt::Log::Warning("Tile set " + std::to_string(index) + " does not exist.");
        return;
    }
    instance->SetTiles(index, hd);
    // Recorded before listeners run, so that a listener asking for the font sees the new quality.
    instance->currentTileset = index;
    instance->currentTilesetHD = hd;
    OnUpdateTileset.Notify();
    // Without `save` the change lasts for this run only, as the settings keep their earlier
    // choice.
    if (save) Config::SetTileMapIndex(index, hd);
}

void Main::SetTiles(int index, bool hd) {
    const TileSetTextures& set = tileSets[static_cast<size_t>(index)];
    // A set without a high-definition texture falls back to its standard one even when `hd` is
    // asked for.
    const std::shared_ptr<rt::Texture>& source = hd && set.texHD ? set.texHD : set.tex;
    // The pixels are copied into the existing texture instead of replacing it, so sprites already
    // cut from it show the new set. A refused copy returns before the text colour is touched.
    if (!source || !baseTileset || !baseTileset->CopyPixelsFrom(*source)) {
        rt::Log::Warning(kPixelSizeMismatch);
        return;
    }
    if (!spriteTextColor) return;
    const rt::RectInt rect = spriteTextColor->PixelRect();
    // One pixel at the rectangle's origin stands for the whole text colour, so that pixel must
    // carry it; its alpha is forced to 1.
    textColor = rt::ToColor(source->GetPixel(rect.x, rect.y)).WithAlpha(1);
}

rt::Color Main::GetTextColor() {
    return instance != nullptr ? instance->textColor : rt::Color::White();
}

std::string Main::GetTextAsset() {
    if (instance == nullptr) return "";
    return instance->currentTilesetHD ? instance->hdText : instance->sdText;
}

int Main::GetTilesetCount() {
    return instance != nullptr ? static_cast<int>(instance->tileSets.size()) : 0;
}

// Names come in `tileSets` order, so a position in this list is the index `SetTileset` takes; the
// achievements list lines up the same way.
std::vector<std::string> Main::GetTilesetNames() {
    std::vector<std::string> names;
    if (instance == nullptr) return names;
    for (const TileSetTextures& set : instance->tileSets)
        names.push_back(set.name);
    return names;
}

std::vector<std::optional<std::string>> Main::GetTilesetAchievements() {
    std::vector<std::optional<std::string>> achievements;
    if (instance == nullptr) return achievements;
    for (const TileSetTextures& set : instance->tileSets)
        achievements.push_back(set.needAchievement);
    return achievements;
}

void Main::SetActiveCollection(const LevelCollectionReference& reference) {
    if (instance == nullptr) return;
    instance->levelCollectionReference = reference;
    Config::SetActiveCollection(reference);
}

LevelCollectionReference Main::GetActiveCollection() {
    return instance != nullptr ? instance->levelCollectionReference : LevelCollectionReference{};
}

void Main::SetToDefaultCollection() {
    const auto references = FileHelper::GetLevelCollections(EDataPath::Resources, "Main");
    // A failed lookup and an empty list are treated alike: the active collection stays as it was.
    if (!references || references->empty()) {
        rt::Log::Warning("No built-in collection to make active.");
        return;
    }
    SetActiveCollection(references->front());
}

void Main::OnCreate() {
    instance.Claim(*this);
    GetRuntime().KeepAcrossLoads(Owner());
}

void Main::OnStart() {
    const LevelCollectionReference saved = Config::GetActiveCollection();
    // A blank folder name means there is no collection to open, so the default is taken without
    // telling the player.
    if (rt::IsBlank(saved.folderName))
        SetToDefaultCollection();
    else if (!FileHelper::GetCollection(saved))
        FallBackFrom(saved);
    else
        levelCollectionReference = saved; // already in the settings: nothing to write
    GetRuntime().Services().SetTargetFrameRate(Config::GetFrameRate());
}

// A removed or unreadable collection (or a bad category or path) would otherwise be opened on every
// start with nothing to show: the default takes its place in the settings, and the player is told.
void Main::FallBackFrom(const LevelCollectionReference& unopened) {
    rt::Log::Warning(
        fmt::format("Active collection could not be opened: {}/{}", unopened.category, unopened.folderName));
    // `unopened` is the local copy held by `OnStart`, so overwriting the active collection here
    // leaves its names intact for the message below.
    SetToDefaultCollection();
    const std::string& name =
        rt::IsBlank(unopened.collectionName) ? unopened.folderName : unopened.collectionName;
    if (confirmationWindow != nullptr)
        confirmationWindow->Display(fmt::format(fmt::runtime(kUnopenedCollection), name), true, [](bool) {});
}

void Main::OnDestroy() {
    // The shared texture ends the run in its first tile set.
    if (!tileSets.empty()) SetTiles(0, currentTilesetHD);
    instance.Release(*this);
}

} // namespace brixelo
