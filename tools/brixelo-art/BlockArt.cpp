/*
 * Turns an atlas cell into its picture by choosing the drawing function and the variant, frame or
 * direction that goes with it. The drawing itself happens elsewhere, except for the plain colour
 * cell. Each picture is requested at n x n art pixels, and the caller does the scaling.
 */
#include "BlockArt.h"

namespace brixelo::art {

namespace {

// Ignores the pixel position, so the whole cell gets one colour.
Image Filled(int n, Rgba color) {
    return PaintCell(n, [&](const Pixel&) { return color; });
}

} // namespace

Image DrawBlock(TileAtlas::Cell cell, const Theme& theme, int n) {
    using Cell = TileAtlas::Cell;
    // There is no default label, so compilers that check enum switches can report a Cell that has
    // no case here.
    switch (cell) {
    case Cell::WallPlain0:
        return DrawWallPlain(theme, n, 0);
    case Cell::WallPlain1:
        return DrawWallPlain(theme, n, 1);
    case Cell::WallDestroyable0:
        return DrawWallDestroyable(theme, n, 0);
    case Cell::WallDestroyable1:
        return DrawWallDestroyable(theme, n, 1);
    case Cell::Sand0:
        return DrawSand(theme, n, 0);
    case Cell::Sand1:
        return DrawSand(theme, n, 1);
    case Cell::Sand2:
        return DrawSand(theme, n, 2);
    case Cell::Sand3:
        return DrawSand(theme, n, 3);
    // The number picks the shape variant and the flag adds the moss, so a mossy boulder shares its
    // variant number with the bare one.
    case Cell::Boulder0:
        return DrawBoulder(theme, n, 0, false);
    case Cell::Boulder1:
        return DrawBoulder(theme, n, 1, false);
    case Cell::BoulderMossy0:
        return DrawBoulder(theme, n, 0, true);
    case Cell::BoulderMossy1:
        return DrawBoulder(theme, n, 1, true);
    case Cell::Diamond:
        return DrawDiamond(theme, n);
    case Cell::Key:
        return DrawKey(theme, n);
    case Cell::ExitClosed:
        return DrawExit(theme, n, false);
    case Cell::ExitOpen:
        return DrawExit(theme, n, true);
    case Cell::ExitArrow:
        return DrawExitArrow(theme, n);
    case Cell::Lock:
        return DrawLock(theme, n);
    // Directions are numbers from 0 to 3: forward, right, back, left.
    case Cell::PlayerLeft:
        return DrawDigger(theme, n, 3);
    case Cell::PlayerRight:
        return DrawDigger(theme, n, 1);
    case Cell::PlayerForward:
        return DrawDigger(theme, n, 0);
    case Cell::PlayerBack:
        return DrawDigger(theme, n, 2);
    // The spider counts clockwise from up: 0 up, 1 right, 2 down, 3 left. Swapping two numbers
    // would still compile but show it facing the wrong way.
    case Cell::SpiderLeft:
        return DrawSpider(theme, n, 3);
    case Cell::SpiderRight:
        return DrawSpider(theme, n, 1);
    case Cell::SpiderDown:
        return DrawSpider(theme, n, 2);
    case Cell::SpiderUp:
        return DrawSpider(theme, n, 0);
    case Cell::SpiderFrame0:
        return DrawSpiderFrame(theme, n, 0);
    case Cell::SpiderFrame1:
        return DrawSpiderFrame(theme, n, 1);
    case Cell::SpiderFrame2:
        return DrawSpiderFrame(theme, n, 2);
    case Cell::SpiderFrame3:
        return DrawSpiderFrame(theme, n, 3);
    case Cell::BombSmall:
        return DrawBomb(theme, n, false);
    case Cell::BombBig:
        return DrawBomb(theme, n, true);
    // The flags stand for the horizontal and the vertical direction, in that order; the split
    // cannon has both.
    case Cell::CannonSplit:
        return DrawCannon(theme, n, true, true);
    case Cell::CannonVertical:
        return DrawCannon(theme, n, false, true);
    case Cell::CannonHorizontal:
        return DrawCannon(theme, n, true, false);
    case Cell::TeleporterFrame0:
        return DrawTeleporter(theme, n, 0);
    case Cell::TeleporterFrame1:
        return DrawTeleporter(theme, n, 1);
    case Cell::TeleporterFrame2:
        return DrawTeleporter(theme, n, 2);
    case Cell::TeleporterFrame3:
        return DrawTeleporter(theme, n, 3);
    case Cell::TeleporterReceiver:
        return DrawTeleporterReceiver(theme, n);
    case Cell::TextColor:
        return Filled(n, theme.textColor);
    }
    // Reached only for a value that matches no case. The result still has the size n x n, so the
    // caller can scale and copy it like the others.
    return Image(n, n);
}

} // namespace brixelo::art
