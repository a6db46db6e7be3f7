// How a sprite renderer becomes textured rectangles on screen: the pieces of simple, sliced and tiled
// drawing in the object's local space, and their placement through a camera's world-to-screen mapping.
// Pure arithmetic, so that it can be checked without a renderer.
#pragma once

#include "runtime/Math.h"
#include "runtime/SpriteRenderer.h"

#include <vector>

namespace brixelo::rt {
class Camera;
}

namespace brixelo::platform {

// One rectangle of a drawing, in world units relative to the object's origin before its scale and
// rotation, showing `texels` (from the texture's lower-left corner), mirrored as flagged.
struct SpritePiece {
    rt::Rect local;
    rt::RectInt texels;
    bool flipX = false;
    bool flipY = false;
};

// Where an object stands in the world.
struct ObjectPose {
    rt::Vec2 position;
    rt::Vec2 scale{1, 1};
    float rotation = 0; // degrees, counter-clockwise
};

// A camera's world-to-screen mapping: screen pixels from the top-left corner, y down.
struct ViewMapping {
    rt::Vec2 centre;     // the world point at the middle of the screen
    rt::Vec2 screenSize; // pixels
    float pixelsPerUnit = 1;

    rt::Vec2 ToScreen(rt::Vec2 world) const;
    static ViewMapping Of(const rt::Camera& camera);
};

// A piece as the renderer draws it: an unrotated rectangle in screen pixels, turned by `angle` degrees
// clockwise about `pivot` (relative to the rectangle's top-left corner), showing `source` (from the
// texture's top-left corner).
struct ScreenPiece {
    rt::Rect rect;
    rt::RectInt source;
    float angle = 0;
    rt::Vec2 pivot;
    bool flipX = false;
    bool flipY = false;

    // Whether any of it can fall inside a screen of `size` pixels.
    bool Touches(rt::Vec2 size) const;
};

class SpriteGeometry {
public:
    // Tiled drawing stops after this many pieces, so that a huge size cannot stall a frame.
    static constexpr int kMaxTiles = 16384;
    // Clipping draws texels one by one along an axis where at most this many are visible.
    static constexpr int kSplitTexels = 4;

    // Appends the pieces of the renderer's sprite (none without one).
    static void Pieces(const rt::SpriteRenderer& renderer, std::vector<SpritePiece>& out);
    // Places a piece of an object at `pose`; `textureHeight` turns bottom-up texels into top-down ones.
    // Unrotated pieces get whole-pixel edges, so that neighbouring tiles neither overlap nor leave gaps.
    static ScreenPiece Place(const SpritePiece& piece, const ObjectPose& pose, const ViewMapping& view,
                             int textureHeight);

    // The parts of an unturned piece that show on a screen of `size` pixels, so that the renderer never
    // scales a piece much larger than the screen (the software renderer makes a scratch copy of the whole
    // piece when it crosses the screen's edge): cut at the texel edges just outside the screen, and where
    // only a few (large) texels show, one part per texel, each exactly the visible part of its texel.
    // Appends nothing for a piece off the screen.
    static void ClipToScreen(const ScreenPiece& piece, rt::Vec2 size, std::vector<ScreenPiece>& out);

private:
    static void SimplePieces(const rt::Sprite& sprite, rt::Vec2 origin, std::vector<SpritePiece>& out);
    static void SlicedPieces(const rt::Sprite& sprite, rt::Vec2 origin, rt::Vec2 size,
                             std::vector<SpritePiece>& out);
    static void TiledPieces(const rt::Sprite& sprite, rt::Vec2 origin, rt::Vec2 size,
                            std::vector<SpritePiece>& out);
};

} // namespace brixelo::platform
