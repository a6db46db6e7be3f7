/*
 * Loads the packed pictures and keeps the walls and effects in step with the current tile set and
 * quality. For these it holds the standard and high-definition sources and one shared texture,
 * from which the sprites are cut. When the tile set changes, FollowTileset copies the fitting
 * source into each shared texture, so sprites already handed out need no replacing. The copy needs
 * equal sizes, so sources of another size are dropped while loading. Interface pictures have one
 * quality and are looked up by name.
 */
#include "flow/ArtLibrary.h"

#include "flow/ArtLayout.h"
#include "flow/PlaceholderTilesets.h"
#include "flow/TileAtlas.h"
#include "runtime/Graphics.h"
#include "runtime/Log.h"
#include "runtime/PlatformServices.h"
#include "runtime/PngDecoder.h"
#include "storage/JsonFields.h"

#include <charconv>
#include <fmt/core.h>

namespace brixelo {

namespace {

// One entry of the tile-set index.
struct IndexEntry {
    std::string name;
    std::string sd;
    std::string hd;
    // An empty boundary path means the set has no wall picture in that quality.
    std::string boundarySd;
    std::string boundaryHd;
    std::string textColor;
};

std::shared_ptr<rt::Texture> LoadPng(const rt::PackedResources& resources, const std::string& file,
                                     const std::string& name, PictureLoad load) {
    const auto bytes = resources.Bytes(file);
    if (!bytes) {
        rt::Log::Warning(fmt::format("The picture {} is missing.", file));
        return nullptr;
    }
    auto texture = load == PictureLoad::Pixels ? rt::PngDecoder::Decode(*bytes, name)
                                               : rt::PngDecoder::DecodeSize(*bytes, name);
    if (!texture) rt::Log::Warning(fmt::format("The picture {} is not a readable PNG.", file));
    return texture;
}

// Null (with a log line) unless the picture has the atlas size, which the tile-set copy needs.
std::shared_ptr<rt::Texture> LoadAtlas(const rt::PackedResources& resources, const std::string& file,
                                       const std::string& name, PictureLoad load) {
    auto texture = LoadPng(resources, file, name, load);
    // Null is passed on without a second message, because LoadPng has already logged the reason.
    if (!texture || (texture->Width() == TileAtlas::kWidth && texture->Height() == TileAtlas::kHeight))
        return texture;
    rt::Log::Warning(fmt::format("The atlas {} is {} x {}, not {} x {}.", file, texture->Width(),
                                 texture->Height(), TileAtlas::kWidth, TileAtlas::kHeight));
    return nullptr;
}

// "#RRGGBB"; white for anything else.
rt::Color ParseColor(std::string_view text) {
    unsigned value = 0;
    if (text.size() != 7 || text[0] != '#') return rt::Color::White();
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    // Parsing must reach the last character: for "#12G456" from_chars stops after 12 without an
    // error, and only the end check rejects it.
    if (error != std::errc() || end != text.data() + text.size()) return rt::Color::White();
    // Each cast keeps the lowest byte after the shift, so "#FF8040" gives 255, 128 and 64.
    return rt::ToColor({static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value), 255});
}

struct TilesetIndex {
    std::vector<IndexEntry> entries;
    int32_t boundarySliceBorder = artfiles::kBoundarySliceBorder;
};

// No entries when the index is missing or any part of it unreadable.
TilesetIndex ReadIndex(const rt::PackedResources& resources) {
    TilesetIndex result;
    const auto text = resources.Text(std::string(artfiles::kTilesetIndex));
    const auto index = text ? json::ParseObject(*text) : std::nullopt;
    if (!index || !index->contains("tileSets") || !(*index)["tileSets"].is_array()) return result;
    json::FieldReader top(*index);
    top.Read("boundarySliceBorder", result.boundarySliceBorder);
    // No entries have been added yet, so a top-level field that fails to read has the same effect
    // as a missing index.
    if (!top.Ok()) return result;
    std::vector<IndexEntry>& entries = result.entries;
    for (const nlohmann::json& set : (*index)["tileSets"]) {
        // One bad set also discards those read before it. Skipping it instead would shift the
        // later sets, which are chosen by position.
        if (!set.is_object()) return {};
        IndexEntry entry;
        json::FieldReader reader(set);
        reader.Read("name", entry.name);
        reader.Read("sd", entry.sd);
        reader.Read("hd", entry.hd);
        reader.Read("boundarySd", entry.boundarySd);
        reader.Read("boundaryHd", entry.boundaryHd);
        reader.Read("textColor", entry.textColor);
        if (!reader.Ok() || entry.name.empty()) return {};
        entries.push_back(std::move(entry));
    }
    return result;
}

// An unusable standard atlas is replaced by a picture generated from the seed and the text colour,
// while an unusable high-definition one just leaves texHD empty.
Main::TileSetTextures LoadTileset(const rt::PackedResources& resources, const IndexEntry& entry,
                                  uint32_t seed, PictureLoad load) {
    Main::TileSetTextures set;
    set.name = entry.name;
    set.tex = LoadAtlas(resources, entry.sd, entry.name + " SD", load);
    if (!set.tex) {
        rt::Log::Warning(fmt::format("The tile set {} uses generated pictures.", entry.name));
        set.tex = PlaceholderTilesets::Generate(entry.name + " SD", seed, ParseColor(entry.textColor), false);
    }
    // Without its own high-definition atlas a set shows its standard one in either quality.
    if (!entry.hd.empty()) set.texHD = LoadAtlas(resources, entry.hd, entry.name + " HD", load);
    return set;
}

// Copies the source of the wanted quality (the standard one when there is no other) into `shared`.
template <class Qualities>
void Follow(rt::Texture& shared, const Qualities& sources, bool wantHd) {
    const std::shared_ptr<rt::Texture>& source = wantHd && sources.hd ? sources.hd : sources.sd;
    // With no fitting source the shared texture keeps its pixels. For an effect that has only a
    // high-definition strip, those are that strip's own, copied in at loading.
    if (source) shared.CopyPixelsFrom(*source);
}

// A texture of the same size as `like`, holding its pixels if it has any, to be shared by every picture
// cut from it.
std::shared_ptr<rt::Texture> SharedCopy(const std::string& name, const rt::Texture& like) {
    auto shared = like.HoldsPixels() ? std::make_shared<rt::Texture>(name, like.Width(), like.Height())
                                     : rt::Texture::SizeOnly(name, like.Width(), like.Height());
    shared->CopyPixelsFrom(like);
    return shared;
}

// Drops a second-quality picture that the shared texture could not take.
void DropMismatch(std::shared_ptr<rt::Texture>& picture, const rt::Texture& shared) {
    // The picture that the shared texture was made from has the same size and passes, so only its
    // twin or another set's wall can be dropped.
    if (!picture || (picture->Width() == shared.Width() && picture->Height() == shared.Height())) return;
    rt::Log::Warning(
        fmt::format("The picture {} differs in size from its twin and is not used.", picture->Name()));
    picture.reset();
}

} // namespace

ArtLibrary::ArtLibrary(const rt::PackedResources& resources, rt::Graphics& graphics, PictureLoad load)
    : load_(load) {
    LoadTileSets(resources);
    LoadEffects(resources);
    LoadUi(resources, graphics);
    // Only the shared textures are registered here, after the loaders have created them. The
    // separate quality sources stay private, and LoadUi registers the interface pictures itself.
    if (wallTexture_) graphics.RegisterTexture(wallTexture_);
    for (const auto& [name, effect] : effects_)
        graphics.RegisterTexture(effect.shared);
}

void ArtLibrary::OnCreate() {
    // The callback captures this component, so the subscription is bound to it.
    Main::OnUpdateTileset.Add([this] { FollowTileset(); }).BindTo(*this);
}

std::vector<Main::TileSetTextures> ArtLibrary::ReadTileSets(const rt::PackedResources& resources,
                                                            PictureLoad load) {
    const TilesetIndex index = ReadIndex(resources);
    if (index.entries.empty()) {
        rt::Log::Warning(kMissingTilesetIndex);
        return PlaceholderTilesets::Build();
    }
    std::vector<Main::TileSetTextures> sets;
    // The seed is the set's place counted from 1, so a missing atlas gets the same seed on every
    // load of the same index.
    for (size_t i = 0; i < index.entries.size(); ++i)
        sets.push_back(LoadTileset(resources, index.entries[i], static_cast<uint32_t>(i + 1), load));
    return sets;
}

void ArtLibrary::LoadTileSets(const rt::PackedResources& resources) {
    tileSets_ = ReadTileSets(resources, load_);
    // The index is read again because ReadTileSets returns only the atlases, without the boundary
    // paths or the slice border.
    const TilesetIndex index = ReadIndex(resources);
    if (index.entries.empty()) {
        // Generated sets have no walls, but an empty pair for each keeps walls_ the same length as
        // tileSets_.
        walls_.resize(tileSets_.size());
        return;
    }
    for (const IndexEntry& entry : index.entries) {
        Qualities wall;
        if (!entry.boundarySd.empty())
            wall.sd = LoadPng(resources, entry.boundarySd, entry.name + " Boundary SD", load_);
        if (!entry.boundaryHd.empty())
            wall.hd = LoadPng(resources, entry.boundaryHd, entry.name + " Boundary HD", load_);
        // The pair is added even when both pictures are missing, because FollowTileset indexes
        // walls_ by tile-set number.
        walls_.push_back(std::move(wall));
    }
    ShareWalls(index.boundarySliceBorder);
}

void ArtLibrary::ShareWalls(int border) {
    // The first set with a wall in either quality fixes the shared size. If that wall is 32 x 32,
    // a 64 x 64 wall of a later set is dropped below.
    for (const Qualities& wall : walls_) {
        const auto& first = wall.sd ? wall.sd : wall.hd;
        if (first) {
            wallTexture_ = SharedCopy(kBoundaryTexture, *first);
            break;
        }
    }
    // With no wall at all, boundary_ stays null and FollowTileset leaves the walls alone.
    if (!wallTexture_) return;
    for (Qualities& wall : walls_) {
        DropMismatch(wall.sd, *wallTexture_);
        DropMismatch(wall.hd, *wallTexture_);
    }
    // Built once over the shared texture, so later pixel copies change what this sprite shows. The
    // pivot is the middle of the picture.
    boundary_ = std::make_shared<const rt::Sprite>(
        kBoundaryTexture, wallTexture_, rt::RectInt{0, 0, wallTexture_->Width(), wallTexture_->Height()},
        rt::Vec2{0.5F, 0.5F}, TileAtlas::kPixelsPerUnit, rt::SpriteBorder{border, border, border, border});
}

void ArtLibrary::LoadEffects(const rt::PackedResources& resources) {
    for (const artfiles::EffectStrip& strip : artfiles::kEffects) {
        const std::string name(strip.name);
        Effect effect;
        effect.frames = strip.frames;
        Qualities& sources = effect.sources;
        sources.sd = LoadPng(resources, "Effects/SD/" + name + ".png", "Effects/SD/" + name, load_);
        sources.hd = LoadPng(resources, "Effects/HD/" + name + ".png", "Effects/HD/" + name, load_);
        const auto& first = sources.sd ? sources.sd : sources.hd;
        // A strip with neither quality gets no entry. Every entry in effects_ therefore has a
        // shared texture, which the constructor and FollowTileset use without a null check.
        if (!first) continue;
        effect.shared = SharedCopy("Effects/" + name, *first);
        DropMismatch(sources.sd, *effect.shared);
        DropMismatch(sources.hd, *effect.shared);
        effects_.emplace(name, std::move(effect));
    }
}

void ArtLibrary::LoadUi(const rt::PackedResources& resources, rt::Graphics& graphics) {
    const auto text = resources.Text("UI/index.json");
    const auto index = text ? json::ParseObject(*text) : std::nullopt;
    if (!index || !index->contains("pictures") || !(*index)["pictures"].is_array()) {
        rt::Log::Warning("The interface picture index is missing or unreadable; plain pictures are used.");
        return;
    }
    int pixelsPerUnit = artfiles::kUiPixelsPerUnit;
    json::FieldReader top(*index);
    top.Read("pixelsPerUnit", pixelsPerUnit);
    for (const nlohmann::json& picture : (*index)["pictures"]) {
        // A bad entry is skipped on its own here, unlike in the tile-set index: these pictures are
        // found by name, so a gap shifts nothing.
        if (!picture.is_object()) continue;
        std::string name;
        std::string file;
        int32_t border = 0;
        json::FieldReader reader(picture);
        reader.Read("name", name);
        reader.Read("file", file);
        reader.Read("border", border);
        if (!reader.Ok() || name.empty()) continue;
        auto texture = LoadPng(resources, file, "UI/" + name, load_);
        // A picture that fails to load or register gets no sprite, and UiSprite then returns null
        // for its name.
        if (!texture || !graphics.RegisterTexture(texture)) continue;
        ui_.emplace(
            name, std::make_shared<const rt::Sprite>(texture->Name(), texture,
                                                     rt::RectInt{0, 0, texture->Width(), texture->Height()},
                                                     rt::Vec2{0.5F, 0.5F}, static_cast<float>(pixelsPerUnit),
                                                     rt::SpriteBorder{border, border, border, border}));
    }
}

void ArtLibrary::FollowTileset() {
    const Main* main = Main::instance.Get();
    // Without a Main the standard quality of set 0 is used.
    const bool hd = main != nullptr && main->currentTilesetHD;
    const auto index = static_cast<size_t>(main != nullptr ? main->currentTileset : 0);
    // The range check also stops a negative tile-set number, which the cast turns into a huge
    // index.
    if (wallTexture_ && index < walls_.size()) Follow(*wallTexture_, walls_[index], hd);
    // Effects have no version per tile set, so only the quality matters for them.
    for (auto& [name, effect] : effects_)
        Follow(*effect.shared, effect.sources, hd);
}

EffectManager::Frames ArtLibrary::EffectFrames(std::string_view name) const {
    const auto found = effects_.find(name);
    if (found == effects_.end()) return {};
    // Frames are cut from the shared texture rather than a source, so those handed out earlier
    // follow a later change of quality.
    return EffectManager::CutStrip(found->second.shared, found->second.frames);
}

std::shared_ptr<const rt::Sprite> ArtLibrary::UiSprite(std::string_view name) const {
    const auto found = ui_.find(name);
    return found != ui_.end() ? found->second : nullptr;
}

DialogTemplates::Art ArtLibrary::DialogArt() const {
    DialogTemplates::Art art;
    art.panel = UiSprite("Panel");
    art.button = UiSprite("Button");
    art.buttonInactive = UiSprite("ButtonInactive");
    return art;
}

} // namespace brixelo
