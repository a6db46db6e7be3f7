// A lock: blocks the way until the player arrives holding a key. Opening it uses up one key at once;
// the lock fades and leaves its cell 0.2 s later. Explosions leave it.
#pragma once

#include "engine/Block.h"
#include "runtime/AudioClip.h"
#include "runtime/TweenHandle.h"

namespace brixelo {

class Lock : public Block {
public:
    // How long an opened lock keeps its cell.
    static constexpr float kOpenDelay = 0.2F;

    const rt::AudioClip* unlockSound = nullptr;
    const rt::AudioClip* lockedSound = nullptr;

    bool Unlocked() const { return unlocked; }

    bool OnInteract(rt::Vec2 from) override;
    bool CompareType(BlockType type) const override { return type == BlockType::Lock; }

protected:
    void OnLoad(int newVariant) override;

private:
    void Refuse();
    void Open();
    rt::Routine LeaveAfterOpening();

    rt::TweenHandle shakeTween;
    bool unlocked = false;
};

} // namespace brixelo
