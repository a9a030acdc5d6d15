#pragma once
// A prop's animation clip: the sprites it shows frame by frame, beside the time and events of an engine
// clip. Props keep their clips in a clip file of their own, "<folder>/<file>.yaml#<name>":
//
//   # The fridge's animations, one entry each.
//   closed: {frames: [props/fridge.svg#closed]}
//   open: {frames: [props/fridge.svg#closed, props/fridge.svg#ajar, props/fridge.svg#open], fps: 12,
//          sounds: {1: audio/sfx/fridge.ogg}}
//   hum: {frames: [...], loop: true}
//
// "fps" is the frame rate (24 when left out); "sounds" maps a frame number to the sound played there.

#include "engine/anim/Clip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Registry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {

class SpriteClip : public Engine::Clip {
  public:
    SpriteClip(std::string name, std::vector<std::shared_ptr<Engine::Sprite>> frames, float frameRate,
               bool loop);

    const std::vector<std::shared_ptr<Engine::Sprite>>& Frames() const { return mFrames; }
    // The sprite shown at `seconds` from the start; none for a clip without frames.
    const std::shared_ptr<Engine::Sprite>& SpriteAt(float seconds) const;

  private:
    std::vector<std::shared_ptr<Engine::Sprite>> mFrames;
};

// Makes the registry's clip loader read prop clip files too; cast clips ("cast/...") still go to the
// loader registered before (the animation classes'), which must be in place first.
void AddPropClipLoader(Engine::Registry& registry);

}  // namespace Brakk::Game
