// The kind of a block. Level files, the block catalogue and the editor store it by number, so every
// value keeps its number; a number read from a file that names no kind is kept as it is.
#pragma once

#include <cstdint>

namespace brixelo {

enum class BlockType : int32_t {
    None = -1,
    Wall1 = 0,
    Wall = 1,
    Sand = 2,
    Boulder = 3,
    Pickup = 4,
    Exit = 5,
    Player = 6,
    Spider = 7,
    Bomb = 8,
    Twirler = 9,
    Lock = 10,
    Key = 11,
    BoulderMossy = 12,
    CannonHorizontal = 13,
    CannonVertical = 14,
    Cannon = 15,
    Teleporter = 16,
    TeleporterReciever = 17,
    BombBig = 18,
};

} // namespace brixelo
