// The block pictures of one tile set, each drawn at an art resolution of n × n pixels: 16 for the
// standard set (later doubled) and 32 for the high-definition one.
#pragma once

#include "Image.h"
#include "Themes.h"
#include "flow/TileAtlas.h"

namespace brixelo::art {

// One atlas cell's picture at n × n art pixels.
Image DrawBlock(TileAtlas::Cell cell, const Theme& theme, int n);

// Terrain.
Image DrawWallPlain(const Theme& theme, int n, int variant);
Image DrawWallDestroyable(const Theme& theme, int n, int variant);
Image DrawSand(const Theme& theme, int n, int variant);
Image DrawBoulder(const Theme& theme, int n, int variant, bool mossy);
Image DrawExit(const Theme& theme, int n, bool open);
Image DrawExitArrow(const Theme& theme, int n);
Image DrawLock(const Theme& theme, int n);
// The level's edge: a bevelled plate whose edges and middle are even along both axes, so that it
// stretches cleanly when sliced with an 8-texel border per 32.
Image DrawBoundary(const Theme& theme, int n);

// Pickups and devices.
Image DrawDiamond(const Theme& theme, int n);
Image DrawKey(const Theme& theme, int n);
Image DrawBomb(const Theme& theme, int n, bool big);
Image DrawCannon(const Theme& theme, int n, bool horizontal, bool vertical);
Image DrawTeleporter(const Theme& theme, int n, int frame);
Image DrawTeleporterReceiver(const Theme& theme, int n);

// Creatures. Facings count quarter turns clockwise from up: 0 up, 1 right, 2 down, 3 left.
Image DrawDigger(const Theme& theme, int n, int facing);
Image DrawSpider(const Theme& theme, int n, int facing);
Image DrawSpiderFrame(const Theme& theme, int n, int frame);

} // namespace brixelo::art
