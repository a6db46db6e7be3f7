/*
 * Fires cannons in a HazardWorld and checks when they shoot, which cells a shot covers and what it
 * does to the blocks in its way. Each covered cell adds an entry to the world's explosion list, so
 * the growth of that list during a tick tells whether a shot was fired and how far it went. A shot
 * walks outward from the cannon along the variant's axes; destroyableTypes names the kinds it
 * passes and maxRange bounds the distance. For shots along a row, Lay builds the blocks from a
 * string and Read turns the field back into one.
 */
#include "blocks/Boulder.h"
#include "blocks/Cannon.h"
#include "blocks/HazardWorld.h"
#include "blocks/Spider.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using rt::Vec2;
using test::HazardWorld;

// Cells of one shot that finds nothing: four directions of maxRange - 1 cells.
constexpr size_t kOpenShotCells = 4 * 5;

TEST(CannonTest, FiresOnItsFirstTickThenEveryTicksBeforeShoot) {
    struct Case {
        int ticksBeforeShoot;
        std::vector<int> shots;
    };
    // After the first shot the spacing equals ticksBeforeShoot. The first shot comes out as if the
    // count began at 20 and rose by one before each comparison: 30 is reached on tick 10, while 20
    // and 5 are already met on tick 1.
    const Case cases[] = {
        {20, {1, 21, 41}},
        {30, {10, 40}},
        {5, {1, 6, 11, 16, 21, 26, 31, 36, 41}},
    };
    for (const Case& c : cases) {
        HazardWorld world;
        world.Make<Cannon>({0, 0}, 0, [&](Cannon& cannon) { cannon.ticksBeforeShoot = c.ticksBeforeShoot; });
        world.StartTicking();
        std::vector<int> shots;
        // Ticks run singly so that a shot can be dated. With nothing in the way it must add all 20
        // cells or none.
        for (int tick = 1; tick <= 45; ++tick) {
            const size_t before = world.effects.explosions.size();
            ASSERT_TRUE(world.RunTicks(1));
            const size_t cells = world.effects.explosions.size() - before;
            if (cells > 0) shots.push_back(tick);
            EXPECT_TRUE(cells == 0 || cells == kOpenShotCells) << c.ticksBeforeShoot << " at " << tick;
        }
        EXPECT_EQ(shots, c.shots) << c.ticksBeforeShoot;
    }
}

TEST(CannonTest, ThePictureSwellsDuringTheFiveTicksBeforeAShot) {
    HazardWorld world;
    Cannon& cannon = world.Make<Cannon>({0, 0});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(15));
    EXPECT_EQ(cannon.Picture().LocalScale(), rt::Vec3::One()) << "the last shot's punch is over";
    // Starting from the rest scale makes tick 16 prove that the swelling has begun.
    float last = 1;
    for (int tick = 16; tick <= 20; ++tick) {
        ASSERT_TRUE(world.RunTicks(1));
        // A frame after the tick lets the picture take on its new scale before it is read.
        world.Step();
        const float scale = cannon.Picture().LocalScale().x;
        EXPECT_GT(scale, last) << tick;
        EXPECT_LE(scale, 1.2F) << tick;
        last = scale;
    }
    EXPECT_GT(last, 1.15F);
    const size_t before = world.effects.explosions.size();
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(world.effects.explosions.size(), before + kOpenShotCells) << "fires on tick 21";
}

TEST(CannonTest, EachVariantFiresAlongItsAxes) {
    struct Case {
        int variant;
        bool horizontal;
        bool vertical;
    };
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, true, false}};
    for (const Case& c : cases) {
        HazardWorld world;
        // Sand has to be listed: with an empty list the shot would stop at it and leave all four
        // pieces standing on the firing axes too.
        world.Make<Cannon>({0, 0}, c.variant,
                           [](Cannon& cannon) { cannon.destroyableTypes = {BlockType::Sand}; });
        auto& right = world.Sand({1, 0});
        auto& left = world.Sand({-1, 0});
        auto& up = world.Sand({0, 1});
        auto& down = world.Sand({0, -1});
        world.StartTicking();
        ASSERT_TRUE(world.RunTicks(1));
        EXPECT_EQ(right.Owner().ActiveSelf(), !c.horizontal) << c.variant;
        EXPECT_EQ(left.Owner().ActiveSelf(), !c.horizontal) << c.variant;
        EXPECT_EQ(up.Owner().ActiveSelf(), !c.vertical) << c.variant;
        EXPECT_EQ(down.Owner().ActiveSelf(), !c.vertical) << c.variant;
    }
}

// The row to the right of a horizontal cannon, one character per cell from distance 1:
// '.' empty, 'S' sand, 'W' plain wall, 'D' destroyable wall, 'P' player, 'G' diamond, 'X' spider.
// Answers the player, if the row has one.
test::StandInPlayer* Lay(HazardWorld& world, const std::string& row) {
    test::StandInPlayer* player = nullptr;
    for (size_t i = 0; i < row.size(); ++i) {
        const Vec2 cell{static_cast<float>(i + 1), 0};
        switch (row[i]) {
        case 'S':
            world.Sand(cell);
            break;
        case 'W':
            world.Wall(cell);
            break;
        case 'D':
            world.Still(cell, BlockType::Wall, true);
            break;
        case 'P':
            player = &world.Player(cell);
            break;
        case 'G':
            world.Still(cell, BlockType::Pickup);
            break;
        case 'X':
            world.Make<Spider>(cell);
            break;
        default:
            break;
        }
    }
    return player;
}

// The reverse of Lay, taken from the blocks now in the field. An empty cell gives '.', and since
// the kind alone is compared, plain and destroyable walls both read as 'W'. The entries of kinds
// and marks belong together by position.
std::string Read(size_t length) {
    std::string row;
    for (size_t i = 0; i < length; ++i) {
        const Block* block = HazardWorld::At({static_cast<float>(i + 1), 0});
        const BlockType kinds[] = {BlockType::Sand, BlockType::Wall, BlockType::Player, BlockType::Pickup,
                                   BlockType::Spider};
        const char marks[] = {'S', 'W', 'P', 'G', 'X'};
        char mark = '.';
        for (size_t k = 0; block != nullptr && k < std::size(kinds); ++k)
            if (block->CompareType(kinds[k])) mark = marks[k];
        row += mark;
    }
    return row;
}

TEST(CannonTest, AShotPassesThroughListedKindsAndStopsAtTheFirstOtherBlock) {
    struct Case {
        const char* name;
        std::vector<BlockType> listed;
        int maxRange;
        std::string before;
        std::string after;
        int kills;
    };
    // maxRange is exclusive: 6 covers distances 1 to 5, so the sixth sand stays, and 1 covers
    // nothing. In the spider case the kill at distance 3 leaves diamonds on 2, 3 and 4. Cell 2 has
    // already been passed, but the unlisted diamond on 4 stops the shot before the sand on 5.
    const Case cases[] = {
        {"an empty list stops at the first block", {}, 6, ".S.S", ".S.S", 0},
        {"sand is cleared up to a wall", {BlockType::Sand}, 6, "SSWS", "..WS", 0},
        {"sand is cleared up to the range", {BlockType::Sand}, 6, "SSSSSS", ".....S", 0},
        {"a range below two reaches nothing", {BlockType::Sand}, 1, "S", "S", 0},
        {"listed walls: plain ones stay, destroyable ones go", {BlockType::Wall}, 6, "WDWS", "W.WS", 0},
        {"a listed player is killed", {BlockType::Player}, 6, ".P", ".P", 1},
        {"an unlisted player stops the shot unharmed", {BlockType::Sand}, 6, "PS", "PS", 0},
        {"listed diamonds are passed over unharmed", {BlockType::Pickup, BlockType::Sand}, 6, "GS", "G.", 0},
        {"a killed spider's diamonds stop the shot",
         {BlockType::Spider, BlockType::Sand},
         6,
         "..X.S",
         ".GGGS",
         0},
    };
    for (const Case& c : cases) {
        HazardWorld world;
        const test::StandInPlayer* player = Lay(world, c.before);
        // Variant 2 fires along the row alone, the one Lay has filled.
        world.Make<Cannon>({0, 0}, 2, [&](Cannon& cannon) {
            cannon.destroyableTypes = c.listed;
            cannon.maxRange = c.maxRange;
        });
        world.StartTicking();
        ASSERT_TRUE(world.RunTicks(1));
        // As many cells are read as the expected row has, so blocks further out are not compared.
        EXPECT_EQ(Read(c.after.size()), c.after) << c.name;
        EXPECT_EQ(player != nullptr ? player->kills : 0, c.kills) << c.name;
    }
}

TEST(CannonTest, AHorizontalShotPushesASupportedBoulderAway) {
    struct Case {
        const char* name;
        int variant;
        std::vector<BlockType> listed;
        Vec2 boulder;
        bool supported;
        bool survives;
        Vec2 expected;
    };
    // In the last case the boulder is pushed from distance 2 to 3, and the same shot, moving
    // outward, meets it there and destroys it. Its position can still be read once it is inactive.
    // Shot from below, it rests on the cannon and stays, as pushes are horizontal.
    const Case cases[] = {
        {"supported", 2, {BlockType::Sand}, {2, 0}, true, true, {3, 0}},
        {"supported, on the left", 2, {BlockType::Sand}, {-2, 0}, true, true, {-3, 0}},
        {"over a hole it falls instead", 2, {BlockType::Sand}, {2, 0}, false, true, {2, -1}},
        {"with an empty list nothing pushes", 2, {}, {2, 0}, true, true, {2, 0}},
        {"shot from below", 1, {BlockType::Sand}, {0, 1}, true, true, {0, 1}},
        {"listed: pushed, then destroyed where it went",
         2,
         {BlockType::Sand, BlockType::Boulder},
         {2, 0},
         true,
         false,
         {3, 0}},
    };
    for (const Case& c : cases) {
        HazardWorld world;
        // Leaves a hole under the boulder in the unsupported case; the extra wall at (2, -2) then
        // catches it one cell down.
        for (float x = -5; x <= 5; ++x)
            if (c.supported || x != c.boulder.x) world.Wall({x, -1});
        world.Wall({2, -2});
        auto& boulder = world.Make<Boulder>(c.boulder);
        world.Make<Cannon>({0, 0}, c.variant, [&](Cannon& cannon) { cannon.destroyableTypes = c.listed; });
        world.StartTicking();
        ASSERT_TRUE(world.RunTicks(1));
        EXPECT_EQ(boulder.Pos(), c.expected) << c.name;
        EXPECT_EQ(boulder.Owner().ActiveSelf(), c.survives) << c.name;
    }
}

TEST(CannonTest, ShotsOfOneFramePlayOneSound) {
    HazardWorld world;
    world.Runtime().CreateObject("Sound").AddComponent<SoundManager>();
    const rt::AudioClip& shot = world.Runtime().GetAudio().AddClip(rt::AudioClip::WithLength("shot", 1));
    // The two cannons share neither row nor column, so neither shot can reach the other cannon.
    // Both fire on tick 1, which would give two voices if each played its own sound.
    for (const Vec2 cell : {Vec2{0, 0}, Vec2{10, 10}})
        world.Make<Cannon>(cell, 0, [&](Cannon& cannon) { cannon.explosionSound = &shot; });
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(1));
    const auto& voices = world.Runtime().GetAudio().Voices();
    ASSERT_EQ(voices.size(), 1U);
    EXPECT_EQ(voices[0].clip, &shot);
    EXPECT_EQ(voices[0].group->name, "FX Minimal");
}

} // namespace
} // namespace brixelo
