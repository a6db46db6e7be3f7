/*
 * Builds the block templates and the picker rows from constant tables of atlas cells. Install
 * makes an Assets helper, calls one Register function per template, then cuts one row per
 * kPictures entry. A Register function cuts its pictures and loads its sounds, if it has some, up
 * front and gives the runtime a factory that captures them by value, so the factory itself cuts
 * and loads nothing. TemplateName joins the two halves: factories are registered under its names
 * and the rows carry the same names. PictureOf reads kPictures too, but needs no texture.
 */
#include "flow/BlockCatalogue.h"

#include "blocks/Bomb.h"
#include "blocks/Boulder.h"
#include "blocks/Cannon.h"
#include "blocks/Diamond.h"
#include "blocks/Exit.h"
#include "blocks/Lock.h"
#include "blocks/Sand.h"
#include "blocks/Spider.h"
#include "blocks/Teleporter.h"
#include "blocks/Wall.h"
#include "flow/TileAtlas.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <utility>

namespace brixelo {

namespace {

using Cell = TileAtlas::Cell;
using Row = BlockResources::BlockTemplatesCache;

// The picker's rows in order: each kind's picture by variant.
struct PictureRow {
    BlockType type;
    // A view, not a copy: it points at the constant arrays below, which live for the whole run.
    // The position in the span is the variant number, so reordering an array changes which picture
    // a given variant shows.
    std::span<const Cell> cells;
};
constexpr Cell kWallCells[] = {Cell::WallPlain0, Cell::WallDestroyable0};
constexpr Cell kSandCells[] = {Cell::Sand0};
constexpr Cell kBoulderCells[] = {Cell::Boulder0, Cell::BoulderMossy0};
constexpr Cell kPickupCells[] = {Cell::Diamond, Cell::Key};
constexpr Cell kExitCells[] = {Cell::ExitClosed};
constexpr Cell kPlayerCells[] = {Cell::PlayerBack};
constexpr Cell kSpiderCells[] = {Cell::SpiderDown, Cell::SpiderFrame0};
constexpr Cell kBombCells[] = {Cell::BombSmall, Cell::BombBig};
constexpr Cell kLockCells[] = {Cell::Lock};
constexpr Cell kCannonCells[] = {Cell::CannonSplit, Cell::CannonVertical, Cell::CannonHorizontal};
constexpr Cell kTeleporterCells[] = {Cell::TeleporterFrame0, Cell::TeleporterReceiver};
constexpr Cell kOldWallCells[] = {Cell::WallPlain0};
// Each type appears once. A repeated type would have its template refused by IndexTemplates, its
// pictures appended to the first row's variants by IndexSprites, and its row passed over by
// GetIndexFromType.
constexpr PictureRow kPictures[] = {
    {BlockType::Wall, kWallCells},
    {BlockType::Sand, kSandCells},
    {BlockType::Boulder, kBoulderCells},
    {BlockType::Pickup, kPickupCells},
    {BlockType::Exit, kExitCells},
    {BlockType::Player, kPlayerCells},
    {BlockType::Spider, kSpiderCells},
    {BlockType::Bomb, kBombCells},
    {BlockType::Lock, kLockCells},
    {BlockType::Cannon, kCannonCells},
    {BlockType::Teleporter, kTeleporterCells},
    // Older levels store plain walls under this value; it spawns a wall.
    {BlockType::Wall1, kOldWallCells},
};

// Cuts pictures from the shared texture and loads the templates' sounds.
class Assets {
public:
    // Shares ownership of the texture but only refers to the runtime, so the runtime must outlive
    // this helper. The factories capture neither, which is why the helper can be a local of
    // Install.
    Assets(rt::Runtime& target, std::shared_ptr<rt::Texture> texture)
        : runtime(target), tileset(std::move(texture)) {}

    BlockResources::Picture Cut(Cell cell) const { return TileAtlas::CutSprite(tileset, cell); }
    std::vector<BlockResources::Picture> Cut(std::span<const Cell> cells) const {
        std::vector<BlockResources::Picture> pictures;
        for (Cell cell : cells)
            pictures.push_back(Cut(cell));
        return pictures;
    }
    // Lets callers pass a braced list. The list's storage lasts only for the call, which is enough
    // because the pictures are cut before it returns.
    std::vector<BlockResources::Picture> Cut(std::initializer_list<Cell> cells) const {
        return Cut(std::span<const Cell>(cells.begin(), cells.size()));
    }
    // Null until the sound files exist; a missing clip is skipped when played.
    const rt::AudioClip* Sound(const std::string& name) const { return runtime.GetAudio().LoadClip(name); }

    // Const although it changes the runtime's templates: the member is a reference, so the
    // helper's constness does not reach the runtime.
    void Register(BlockType type, std::function<void(rt::GameObject&)> factory) const {
        runtime.GetTemplates().Register(BlockCatalogue::TemplateName(type), std::move(factory));
    }

private:
    rt::Runtime& runtime;
    std::shared_ptr<rt::Texture> tileset;
};

void RegisterWall(const Assets& assets) {
    auto normal = assets.Cut({Cell::WallPlain0, Cell::WallPlain1});
    auto destroyable = assets.Cut({Cell::WallDestroyable0, Cell::WallDestroyable1});
    assets.Register(BlockType::Wall, [normal, destroyable](rt::GameObject& object) {
        auto& wall = object.AddComponent<Wall>();
        wall.wallNormal = normal;
        wall.wallDestroyable = destroyable;
    });
}

void RegisterSand(const Assets& assets) {
    auto pictures = assets.Cut({Cell::Sand0, Cell::Sand1, Cell::Sand2, Cell::Sand3});
    // The factory keeps this plain pointer, so the clip has to stay loaded for as long as sand may
    // be spawned or play it.
    const rt::AudioClip* dig = assets.Sound("Sand Dig");
    assets.Register(BlockType::Sand, [pictures, dig](rt::GameObject& object) {
        // The fields are filled after AddComponent returns, so the component's constructor cannot
        // use them. The same holds for the other factories.
        auto& sand = object.AddComponent<Sand>();
        sand.sprites = pictures;
        sand.obtain = dig;
    });
}

void RegisterBoulder(const Assets& assets) {
    auto normal = assets.Cut({Cell::Boulder0, Cell::Boulder1});
    auto mossy = assets.Cut({Cell::BoulderMossy0, Cell::BoulderMossy1});
    const rt::AudioClip* move = assets.Sound("Boulder Move");
    const rt::AudioClip* land = assets.Sound("Boulder Hit Ground");
    assets.Register(BlockType::Boulder, [normal, mossy, move, land](rt::GameObject& object) {
        auto& boulder = object.AddComponent<Boulder>();
        boulder.spriteNormal = normal;
        boulder.spriteMossy = mossy;
        boulder.move = move;
        boulder.hitGround = land;
    });
}

// One template serves both pickups: each spawned Diamond component gets the pictures and sounds of
// the diamond and of the key. In kPickupCells the diamond is variant 0 and the key variant 1.
void RegisterPickup(const Assets& assets) {
    auto diamond = assets.Cut(Cell::Diamond);
    auto key = assets.Cut(Cell::Key);
    const rt::AudioClip* diamondSound = assets.Sound("Diamond Collect");
    const rt::AudioClip* keySound = assets.Sound("Key Collect");
    assets.Register(BlockType::Pickup, [diamond, key, diamondSound, keySound](rt::GameObject& object) {
        auto& pickup = object.AddComponent<Diamond>();
        pickup.diamondSprite = diamond;
        pickup.keySprite = key;
        pickup.obtainDiamond = diamondSound;
        pickup.obtainKey = keySound;
    });
}

void RegisterLock(const Assets& assets) {
    auto picture = assets.Cut(Cell::Lock);
    const rt::AudioClip* unlock = assets.Sound("Lock Open");
    const rt::AudioClip* locked = assets.Sound("Lock Refuse");
    assets.Register(BlockType::Lock, [picture, unlock, locked](rt::GameObject& object) {
        auto& lock = object.AddComponent<Lock>();
        // There is one picture, so it goes onto the renderer at once instead of into a field of
        // the block.
        lock.SpriteRenderer().SetSprite(picture);
        lock.unlockSound = unlock;
        lock.lockedSound = locked;
    });
}

// The arrow over the open exit sits one cell above the exit's picture, drawn behind the blocks so that
// a block resting there covers it.
constexpr rt::Vec3 kExitArrowOffset{0.5F, 0.5F, 0};
constexpr int kExitArrowOrder = -1;

void RegisterExit(const Assets& assets) {
    auto open = assets.Cut(Cell::ExitOpen);
    auto closed = assets.Cut(Cell::ExitClosed);
    auto arrow = assets.Cut(Cell::ExitArrow);
    const rt::AudioClip* openSound = assets.Sound("Exit Open");
    assets.Register(BlockType::Exit, [open, closed, arrow, openSound](rt::GameObject& object) {
        // Each exit gets its own arrow child, made before the exit's fields are filled because one
        // of them takes the address of the arrow's renderer.
        rt::GameObject& arrowObject = object.CreateChild("Arrow");
        arrowObject.SetLocalPosition(kExitArrowOffset);
        auto& arrowPicture = arrowObject.AddComponent<rt::SpriteRenderer>(arrow);
        arrowPicture.SetSortingOrder(kExitArrowOrder);
        auto& exit = object.AddComponent<Exit>();
        exit.open = open;
        exit.closed = closed;
        exit.openSound = openSound;
        // Good only while the arrow object and its renderer exist.
        exit.arrow = &arrowPicture;
    });
}

void RegisterSpider(const Assets& assets) {
    // The order matters: the factory reads left, right, down and up as positions 0 to 3, so moving
    // a cell here means changing the indexes below.
    auto pictures = assets.Cut({Cell::SpiderLeft, Cell::SpiderRight, Cell::SpiderDown, Cell::SpiderUp});
    auto frames =
        assets.Cut({Cell::SpiderFrame0, Cell::SpiderFrame1, Cell::SpiderFrame2, Cell::SpiderFrame3});
    assets.Register(BlockType::Spider, [pictures, frames](rt::GameObject& object) {
        auto& spider = object.AddComponent<Spider>();
        spider.left = pictures[0];
        spider.right = pictures[1];
        spider.down = pictures[2];
        spider.up = pictures[3];
        spider.animationSprites = frames;
    });
}

void RegisterBomb(const Assets& assets) {
    // Small then big, the same order as kBombCells and BombExplosionRadius, so position 1 pairs
    // the big picture with radius 2.
    auto pictures = assets.Cut({Cell::BombSmall, Cell::BombBig});
    assets.Register(BlockType::Bomb, [pictures](rt::GameObject& object) {
        auto& bomb = object.AddComponent<Bomb>();
        bomb.sprites = pictures;
        bomb.explosionRadius = BlockCatalogue::BombExplosionRadius();
    });
}

void RegisterCannon(const Assets& assets) {
    // Positions here follow the indexes used in the factory, not the variants: position 1 is
    // horizontal, whereas variant 1 in kCannonCells is vertical.
    auto pictures = assets.Cut({Cell::CannonSplit, Cell::CannonHorizontal, Cell::CannonVertical});
    const rt::AudioClip* shot = assets.Sound("Cannon Shot");
    assets.Register(BlockType::Cannon, [pictures, shot](rt::GameObject& object) {
        auto& cannon = object.AddComponent<Cannon>();
        cannon.cannonSplit = pictures[0];
        cannon.cannonHorizontal = pictures[1];
        cannon.cannonVertical = pictures[2];
        cannon.explosionSound = shot;
        cannon.ticksBeforeShoot = BlockCatalogue::kCannonTicksBeforeShoot;
        cannon.maxRange = BlockCatalogue::kCannonMaxRange;
        cannon.destroyableTypes = BlockCatalogue::CannonDestroyableTypes();
    });
}

void RegisterTeleporter(const Assets& assets) {
    auto frames = assets.Cut(
        {Cell::TeleporterFrame0, Cell::TeleporterFrame1, Cell::TeleporterFrame2, Cell::TeleporterFrame3});
    // The receiver has one picture and no frames; in kTeleporterCells it is variant 1.
    auto receiver = assets.Cut(Cell::TeleporterReceiver);
    const rt::AudioClip* warp = assets.Sound("Teleporter Warp");
    assets.Register(BlockType::Teleporter, [frames, receiver, warp](rt::GameObject& object) {
        auto& teleporter = object.AddComponent<Teleporter>();
        teleporter.animationSprites = frames;
        teleporter.recieverSprite = receiver;
        teleporter.warpSound = warp;
        teleporter.maxDistance = BlockCatalogue::kTeleporterMaxDistance;
    });
}

} // namespace

std::vector<BlockType> BlockCatalogue::CannonDestroyableTypes() {
    return {BlockType::Player, BlockType::Spider};
}

std::vector<int> BlockCatalogue::BombExplosionRadius() {
    return {1, 2};
}

std::string BlockCatalogue::TemplateName(BlockType type) {
    switch (type) {
    // Both wall kinds share one name, so a Wall1 block is built by the factory registered for
    // Wall.
    case BlockType::Wall1:
    case BlockType::Wall:
        return "Wall Block";
    case BlockType::Sand:
        return "Sand Block";
    case BlockType::Boulder:
        return "Boulder Block";
    case BlockType::Pickup:
        return "Pickup Block";
    case BlockType::Exit:
        return "Exit Block";
    case BlockType::Spider:
        return "Spider Block";
    case BlockType::Bomb:
        return "Bomb Block";
    case BlockType::Lock:
        return "Lock Block";
    case BlockType::Cannon:
        return "Cannon Block";
    case BlockType::Teleporter:
        return "Teleporter Block";
    default:
        // Reached by the player and by other types without a template. IndexTemplates skips a row
        // with an empty name.
        return "";
    }
}

// Scans the table and checks the variant's range before indexing, with the sign first because a
// negative number would turn huge in the cast. For a cannon, variant 2 gives CannonHorizontal;
// variant 3 or -1 fails the test in that row, no other row has the type, and the result is
// nullopt.
std::optional<TileAtlas::Cell> BlockCatalogue::PictureOf(BlockType type, int32_t variant) {
    for (const PictureRow& picture : kPictures)
        if (picture.type == type && variant >= 0 && static_cast<size_t>(variant) < picture.cells.size())
            return picture.cells[static_cast<size_t>(variant)];
    return std::nullopt;
}

std::vector<Row> BlockCatalogue::Install(rt::Runtime& runtime, const std::shared_ptr<rt::Texture>& tileset) {
    const Assets assets(runtime, tileset);
    RegisterWall(assets);
    RegisterSand(assets);
    RegisterBoulder(assets);
    RegisterPickup(assets);
    RegisterLock(assets);
    RegisterExit(assets);
    RegisterSpider(assets);
    RegisterBomb(assets);
    RegisterCannon(assets);
    RegisterTeleporter(assets);

    std::vector<Row> rows;
    // These cuts are separate from those in the Register functions: a row holds one picture per
    // variant, while a template may hold more, as sand does with four pictures against one in its
    // row.
    for (const PictureRow& picture : kPictures) {
        // The player is not spawned from the level; its row places the spawn point in the editor.
        rows.push_back({assets.Cut(picture.cells), picture.type,
                        picture.type == BlockType::Player ? "" : TemplateName(picture.type)});
    }
    return rows;
}

} // namespace brixelo
