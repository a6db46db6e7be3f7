// Draws the four walls at the edges of the world's bounds, using four sliced pictures from the scene.
#pragma once

#include "runtime/Component.h"

namespace brixelo {

namespace rt {
class SpriteRenderer;
}

class LevelBoundry : public rt::Component {
public:
    void SetWalls(rt::SpriteRenderer* leftWall, rt::SpriteRenderer* rightWall, rt::SpriteRenderer* topWall,
                  rt::SpriteRenderer* bottomWall);

protected:
    void OnStart() override;

private:
    rt::SpriteRenderer* left = nullptr;
    rt::SpriteRenderer* right = nullptr;
    rt::SpriteRenderer* top = nullptr;
    rt::SpriteRenderer* bottom = nullptr;
};

} // namespace brixelo
