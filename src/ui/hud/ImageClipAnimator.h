#pragma once
// Shows a playing sprite clip on a UI image, or on the world sprite of a node without one: after each
// frame's updates, the picture takes the sprite of the clip that the node's clip player plays, at its
// current time. The heads, the rage valve and the hint icons over the level's objects are animated
// this way.

#include "engine/scene/Component.h"

namespace Brakk::Game::UI {

class ImageClipAnimator : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F&) {}
    // Applies the current frame now.
    void Apply();

  protected:
    void OnLateFrame() override { Apply(); }
};

}  // namespace Brakk::Game::UI
