#pragma once
// Shows an entity's animations: it sits on the entity's node or one of its children, owns that node's
// drawable (a puppet renderer for characters, a sprite renderer for props) and drives the node's clip
// player. It plays an animation from a frame or a time, paused or running, with an optional end callback;
// moves its node to the animation's offset; loops part of an animation a number of times; pauses,
// resumes, rewinds and stops. A prop's sprite clip shows its frame's sprite on the renderer.

#include "world/anim/EntityAnimation.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Brakk::Game {

class AnimEventHandler;

class SpriteAnimPlayer : public Engine::Component {
  public:
    using EndCallback = std::function<void()>;

    static constexpr std::string_view SpriteAnimSortingLayerName = "SpriteAnimation";

    template <class F>
    static void Reflect(F&) {}

    ~SpriteAnimPlayer() override;

    // From frame 0, running.
    Engine::ClipState* Play(EntityAnimation* objAnim, EndCallback onAnimEnd);
    // From frame 0 without callback, held on the first frame when `paused`.
    Engine::ClipState* Play(EntityAnimation* objAnim, bool paused);
    // From the frame at `startTime` seconds (rounded, halves to even), running. The lead sprite is unused.
    Engine::ClipState* PlayFromTime(EntityAnimation* objAnim, float startTime,
                                    const std::shared_ptr<Engine::Sprite>& leadSprite, EndCallback onAnimEnd);
    Engine::ClipState* PlayFromFrame(EntityAnimation* objAnim, int startFrame,
                                     const std::shared_ptr<Engine::Sprite>& leadSprite,
                                     EndCallback onAnimEnd);
    // Plays the clip `repetitions` - 1 times (at least once), each pass after the first from
    // `loopStartFrame`, then holds the last frame and calls `onAnimEnd`. `loopEndFrame` is not used.
    void PlayCustomLooped(EntityAnimation* objAnim, int loopStartFrame, int loopEndFrame, int repetitions,
                          EndCallback onAnimEnd);

    // Resumes the current animation.
    void Play();
    void Pause();
    void Stop();
    void Rewind();
    // Has no effect.
    void AdvanceFrames(int frameCount);

    // Seconds into the current clip while it plays, else 0.
    float CurrentAnimTime() const;
    void SetCurrentAnimTime(float seconds);
    EntityAnimation* CurrentAnim() const { return mCurrentAnim; }
    // Seconds of the engine's game clock.
    float CurrentAnimStartTime() const { return mCurrentAnimStartTime; }
    const std::shared_ptr<Engine::Sprite>& DefaultSprite() const { return mDefaultSprite; }
    void SetDefaultSprite(std::shared_ptr<Engine::Sprite> sprite) { mDefaultSprite = std::move(sprite); }
    // Prepares a state for the animation's clip without playing it.
    void SetDefaultAnim(EntityAnimation* defaultAnim, const std::shared_ptr<Engine::Sprite>& leadSprite);

    void SyncCurrentAnimOffset();
    void ClearOnEndCallback();
    // A still sprite on a sprite renderer.
    void ShowSprite(std::shared_ptr<Engine::Sprite> sprite);

    // The node's drawable, looked up again while missing.
    Engine::Drawable* SpriteRenderer();
    // The renderer's sorting order, -1 without one. A negative value hides the renderer; 0 or more sets
    // the order without showing it again.
    int SpriteOrderLayer();
    void SetSpriteOrderLayer(int order);
    bool Visible();
    void SetVisible(bool visible);

    Engine::ClipPlayer* Playback() const { return mPlayback.Get(); }

    // A debugging receiver under a name that no clip event carries.
    void DISABLED_OnAnimBegin(const Engine::ClipEventCall& call);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

  private:
    Engine::ClipState* PlayAnim(EntityAnimation* anim, int startFrame, EndCallback onEnd,
                                bool pauseAfterFirstFrame);
    Engine::ClipPlayer* FindPlayback();
    AnimEventHandler* EventHandler() const;
    void Prepare();

    Engine::Handle<Engine::Drawable> mSpriteRenderer;
    bool mIsInitialized = false;
    Engine::Handle<Engine::ClipPlayer> mPlayback;
    EntityAnimation* mCurrentAnim = nullptr;
    Engine::ClipState* mCurrentAnimState = nullptr;
    float mCurrentAnimStartTime = 0;
    std::shared_ptr<Engine::Sprite> mDefaultSprite;
    Engine::ClipState* mDefaultClipState = nullptr;
    // The custom loop: passes left and where each starts.
    int mLoopCount = 0;
    float mLoopStartTime = 0;
};

}  // namespace Brakk::Game
