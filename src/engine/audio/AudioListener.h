#pragma once
// Where the game is heard from: put one on the camera's node. Positional sources are panned and
// attenuated by their position relative to it. With several enabled, the one enabled last listens;
// with none, positional sources are heard unpanned at full volume.

#include "engine/scene/Component.h"

namespace Brakk::Engine {

class AudioListener : public Component {
  public:
    template <class F>
    static void Reflect(F&) {}

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Brakk::Engine
