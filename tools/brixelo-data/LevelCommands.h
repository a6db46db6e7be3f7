// The level subcommands of brixelo-data: build level files from their text sources, write the source
// of a level file, and draw a level as a picture.
#pragma once

#include <span>
#include <string_view>

namespace brixelo::tools {

// level-build SOURCES OUT: every "*.level" below SOURCES becomes the level file of the same relative
// path below OUT, with ".bytes" for ".level".
int LevelBuild(std::span<const std::string_view> args);
// level-source LEVEL OUT: the text source of a level file.
int LevelSourceOf(std::span<const std::string_view> args);
// level-render LEVEL OUT.png [--tileset NAME] [--hd]: a picture of the whole level drawn with a tile
// set's pictures (the first set unless named), standard or high-definition.
int LevelRender(std::span<const std::string_view> args);

} // namespace brixelo::tools
