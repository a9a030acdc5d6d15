#pragma once
// The playback component of a node: it plays clips (ClipPlayback) and hands their events, by function
// name, to the receivers among the node's components. The AnimationService advances every enabled
// player once a frame, after the frame hooks, on scaled time (unscaled states on real time), whether
// or not anything draws them: animation is game state.

#include "engine/anim/ClipPlayback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

class ClipPlayer;

struct ClipEventCall {
    const ClipEvent& event;
    const Clip& clip;
    float weight;  // the blend weight of the clip that fired it
    std::string_view FunctionName() const { return event.functionName; }
};

// Mixed into a component that takes clip events. Every event of a clip played on the component's node
// is offered to each receiver there, in component order (enabled or not, as long as it is not being
// destroyed); a receiver answers true for the function names it handles.
class ClipEventReceiver {
  public:
    virtual ~ClipEventReceiver() = default;
    virtual bool OnClipEvent(const ClipEventCall& call) = 0;
};

class ClipPlayer : public Component {
  public:
    ClipState* Play(const std::shared_ptr<const Clip>& clip) { return mPlayback.Play(clip); }
    void Stop() { mPlayback.Stop(); }
    bool IsPlaying() const { return mPlayback.IsPlaying(); }
    ClipState* GetState(const Clip* clip) const { return mPlayback.GetState(clip); }
    ClipState* PrepareState(const std::shared_ptr<const Clip>& clip) { return mPlayback.PrepareState(clip); }
    // The state whose frame is shown: the clip last played.
    ClipState* Current() const { return mPlayback.Current(); }

    // Moves the clips on by one frame of the engine's clock; the AnimationService calls it.
    void Advance(float scaledSeconds, float realSeconds);

    // The clip played when the player starts, if any (content: "cast/jasko/anims.yaml#ms2").
    const std::shared_ptr<Clip>& StartClip() const { return mStartClip; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("clip", &ClipPlayer::mStartClip);
    }

  protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Deliver(ClipState& state, const ClipEvent& event);

    ClipPlayback mPlayback;
    std::shared_ptr<Clip> mStartClip;
};

// Advances the enabled clip players, in the order they were enabled.
class AnimationService : public EngineService {
  public:
    void Add(ClipPlayer& player);
    void Remove(ClipPlayer& player);
    void OnAfterFrame(Engine& engine) override;

  private:
    std::vector<std::weak_ptr<Component>> mPlayers;
};

// Registers ClipPlayer and PuppetRenderer with the class registry and adds the AnimationService (and
// the render classes it draws with) when missing.
void RegisterAnimClasses(Engine& engine);

}  // namespace Brakk::Engine
