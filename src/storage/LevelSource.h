// A level as a readable text source: settings lines, then a character map with one character per cell,
// rows from the top. Level files are made from these sources, and a source can be made from a level.
//
//   name: First Steps
//   author: Brixelo
//   diamonds: 3
//   mid: 26000
//   max: 27500
//   origin: -4 3        (the cell of the map's top-left character)
//   map:
//   #######
//   #P:*.E#
//   #######
#pragma once

#include "storage/Level.h"

#include <optional>
#include <string>
#include <string_view>

namespace brixelo {

class LevelSource {
public:
    // None, with the line at fault named in `error`, when `text` is not a level source.
    static std::optional<Level> Parse(std::string_view text, std::string& error);
    // The source of `level`; None, with the reason in `error`, for a cell no map character stands for.
    static std::optional<std::string> Format(const Level& level, std::string& error);
    // The map character of a cell; '\0' for none.
    static char CharacterOf(LevelBlockData cell);
};

} // namespace brixelo
