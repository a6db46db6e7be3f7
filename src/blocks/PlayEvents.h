// The narrow calls that blocks make to the rules of the running attempt: pickups, keys, the exit, the
// player's steps and death, teleporting, and the play's seeded generator. The play rules install
// themselves as the current `Rules`; without them every call does nothing (or answers "no").
#pragma once

#include "runtime/Math.h"
#include "runtime/Random.h"

namespace brixelo {

class Block;
class Exit;

class PlayEvents {
public:
    // What the play rules answer; implemented by Core.
    class Rules {
    public:
        virtual ~Rules() = default;
        virtual void CollectDiamond() = 0;
        virtual void GiveKey() = 0;
        virtual void RemoveKey() = 0;
        virtual bool HasKey() const = 0;
        virtual void EnterExit() = 0;
        virtual void CallGameOver() = 0;
        virtual void SpawnedExit(Exit& exit) = 0;
        virtual void TeleportPlayer(rt::Vec2 target) = 0;
        // The player block, or null before the play has one.
        virtual Block* GetPlayer() const = 0;
        // Every accepted step input, for the replay recorder.
        virtual void RecordMovement(rt::Vec2 direction) = 0;
        // Counts one move; the first one starts the attempt.
        virtual void MovedPlayer() = 0;
        virtual bool HasStarted() const = 0;
    };

    // The current rules; a later install replaces an earlier one. Uninstall only clears its own.
    static void Install(Rules& rules) { current = &rules; }
    static void Uninstall(const Rules& rules) {
        if (current == &rules) current = nullptr;
    }

    static void CollectDiamond() {
        if (current != nullptr) current->CollectDiamond();
    }
    static void GiveKey() {
        if (current != nullptr) current->GiveKey();
    }
    static void RemoveKey() {
        if (current != nullptr) current->RemoveKey();
    }
    static bool HasKey() { return current != nullptr && current->HasKey(); }
    static void EnterExit() {
        if (current != nullptr) current->EnterExit();
    }
    static void CallGameOver() {
        if (current != nullptr) current->CallGameOver();
    }
    static void SpawnedExit(Exit& exit) {
        if (current != nullptr) current->SpawnedExit(exit);
    }
    static void TeleportPlayer(rt::Vec2 target) {
        if (current != nullptr) current->TeleportPlayer(target);
    }
    static Block* GetPlayer() { return current != nullptr ? current->GetPlayer() : nullptr; }
    static void RecordMovement(rt::Vec2 direction) {
        if (current != nullptr) current->RecordMovement(direction);
    }
    static void MovedPlayer() {
        if (current != nullptr) current->MovedPlayer();
    }
    static bool HasStarted() { return current != nullptr && current->HasStarted(); }

    // The play's seeded generator: reseeded at the start of every play, so the same inputs from the
    // start of a level make the same choices. Only game-relevant choices may draw from it.
    static rt::PlayRandom& RNG() {
        static rt::PlayRandom random;
        return random;
    }

private:
    static inline Rules* current = nullptr;
};

} // namespace brixelo
