/*
 * Drives teleporters in small block worlds and checks where the player ends up and what is seen
 * and heard on the way. Variant 0 sends and variant 1 only receives. A test places blocks, calls
 * OnInteract with the cell the player comes from, then reads the teleports, warp effects and audio
 * voices recorded by the world. The animation test steps the world's clock instead and compares
 * the sprite shown.
 */
#include "blocks/HazardWorld.h"
#include "blocks/Teleporter.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace brixelo {
namespace {

using rt::Vec2;
using test::HazardWorld;

// Each case touches a sender at (0, 0) from a given cell. The line of travel is the sender's
// position minus that cell, so coming from (-1, 0) searches along +x.
TEST(TeleporterTest, SendsThePlayerToTheNextTeleporterAlongTheLineOfTravel) {
    struct Case {
        const char* name;
        Vec2 from;
        std::vector<std::pair<Vec2, int>> others; // cell and variant
        // The search stops short of this distance: with a teleporter three cells away, 4 reaches
        // it and 3 does not.
        int maxDistance;
        // True does not mean that a warp took place: the cases out of reach or off the line answer
        // true and leave the player where it was.
        bool answer;
        std::optional<Vec2> destination;
    };
    const Case cases[] = {
        {"a receiving one past other blocks", {-1, 0}, {{{3, 0}, 1}}, 10, true, Vec2{3, 0}},
        {"a sending one", {-1, 0}, {{{2, 0}, 0}}, 10, true, Vec2{2, 0}},
        {"the nearer of two", {-1, 0}, {{{4, 0}, 1}, {{2, 0}, 1}}, 10, true, Vec2{2, 0}},
        {"upwards", {0, -1}, {{{0, 2}, 1}, {{2, 0}, 1}}, 10, true, Vec2{0, 2}},
        {"at the last cell in reach", {-1, 0}, {{{3, 0}, 1}}, 4, true, Vec2{3, 0}},
        {"just out of reach", {-1, 0}, {{{3, 0}, 1}}, 3, true, std::nullopt},
        {"off the line of travel", {-1, 0}, {{{0, 3}, 1}, {{-3, 0}, 1}}, 10, true, std::nullopt},
        {"touched from afar", {-2, 0}, {{{3, 0}, 1}}, 10, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so that the recorded teleports, warps and voices start out
        // empty.
        HazardWorld world;
        world.Runtime().CreateObject("Sound").AddComponent<SoundManager>();
        const rt::AudioClip& warp = world.Runtime().GetAudio().AddClip(rt::AudioClip::WithLength("warp", 1));
        auto& player = world.Player(c.from);
        Teleporter& sender = world.Make<Teleporter>({0, 0}, 0, [&](Teleporter& t) {
            t.maxDistance = c.maxDistance;
            t.warpSound = &warp;
        });
        // Sand and a wall stand right beside the sender on the two lines searched, which shows
        // that other blocks do not stop the search.
        world.Sand({1, 0});
        world.Wall({0, 1});
        for (const auto& [cell, variant] : c.others)
            world.Make<Teleporter>(cell, variant);

        EXPECT_EQ(sender.OnInteract(c.from), c.answer) << c.name;

        const auto& voices = world.Runtime().GetAudio().Voices();
        if (!c.destination) {
            EXPECT_TRUE(world.rules.teleports.empty()) << c.name;
            EXPECT_EQ(player.Pos(), c.from) << c.name;
            EXPECT_TRUE(world.effects.warps.empty()) << c.name;
            EXPECT_TRUE(voices.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(world.rules.teleports, std::vector<Vec2>{*c.destination}) << c.name;
        EXPECT_EQ(player.Pos(), *c.destination) << c.name;
        EXPECT_TRUE(HazardWorld::Holds(*c.destination, BlockType::Teleporter))
            << c.name << ": keeps its cell";
        // The loop below ends only if the destination is a whole number of steps from the sender,
        // so a case with a destination must start on a neighbouring cell in line with it.
        const Vec2 step = sender.Pos() - c.from;
        std::vector<Vec2> passed;
        for (Vec2 cell = sender.Pos(); cell != *c.destination; cell += step)
            passed.push_back(cell);
        // One effect for each cell left behind, the sender's included and the destination's not: a
        // warp to (3, 0) gives (0, 0), (1, 0) and (2, 0).
        EXPECT_EQ(world.effects.warps, passed) << c.name;
        // Fatal, because the next lines index the first voice.
        ASSERT_EQ(voices.size(), 1U) << c.name;
        EXPECT_EQ(voices[0].clip, &warp) << c.name;
        EXPECT_EQ(voices[0].group->name, "FX") << c.name;
    }
}

// A sender stands in line two cells further on, so a receiver that searched would find a target.
// The approach from five cells away is accepted too, where a sender refuses one from two.
TEST(TeleporterTest, AReceivingTeleporterIsOnlyWalkedOnto) {
    HazardWorld world;
    world.Player({-1, 0});
    Teleporter& receiver = world.Make<Teleporter>({0, 0}, 1);
    world.Make<Teleporter>({2, 0}, 0);
    EXPECT_FALSE(receiver.CanWarp());
    EXPECT_TRUE(receiver.OnInteract({-1, 0}));
    EXPECT_TRUE(receiver.OnInteract({-5, 0})) << "whatever the approach";
    EXPECT_TRUE(world.rules.teleports.empty());
    EXPECT_TRUE(world.effects.warps.empty());
}

TEST(TeleporterTest, TheSendingTeleporterCyclesItsFramesUntilDisabled) {
    HazardWorld world;
    std::vector<std::shared_ptr<const rt::Sprite>> frames;
    for (const char* name : {"a", "b", "c"})
        frames.push_back(std::make_shared<const rt::Sprite>(name, nullptr, rt::RectInt{0, 0, 1, 1}));
    const auto still = std::make_shared<const rt::Sprite>("still", nullptr, rt::RectInt{0, 0, 1, 1});
    auto setup = [&](Teleporter& t) {
        t.animationSprites = frames;
        t.recieverSprite = still;
    };
    Teleporter& sender = world.Make<Teleporter>({0, 0}, 0, setup);
    Teleporter& receiver = world.Make<Teleporter>({5, 0}, 1, setup);
    EXPECT_EQ(receiver.SpriteRenderer().GetSprite(), still);
    // Five steps show each frame for 0.1 s, and the fourth entry checks that the cycle wraps from
    // the last frame to the first.
    const size_t expected[] = {0, 1, 2, 0};
    for (const size_t frame : expected) {
        EXPECT_EQ(sender.SpriteRenderer().GetSprite(), frames[frame]);
        world.Step(5); // 0.1 s
    }
    EXPECT_EQ(receiver.SpriteRenderer().GetSprite(), still);
    sender.Owner().SetActive(false);
    const auto shown = sender.SpriteRenderer().GetSprite();
    // Twenty steps are four frame changes. With three frames a running animation would end one
    // frame further on, so it could not pass by coming round to the same sprite.
    world.Step(20);
    EXPECT_EQ(sender.SpriteRenderer().GetSprite(), shown);
}

TEST(TeleporterTest, ASendingTeleporterWithoutFramesStillWarps) {
    HazardWorld world;
    auto& player = world.Player({-1, 0});
    Teleporter& sender = world.Make<Teleporter>({0, 0}, 0);
    world.Make<Teleporter>({4, 0}, 1);
    // Gives the animation 0.4 s to run with an empty frame list before the warp is tried.
    world.Step(20);
    EXPECT_TRUE(sender.OnInteract({-1, 0}));
    EXPECT_EQ(player.Pos(), (Vec2{4, 0}));
}

} // namespace
} // namespace brixelo
