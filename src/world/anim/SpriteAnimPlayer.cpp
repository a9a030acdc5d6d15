/*
 * Turns requests to play an animation into states of the node's clip player. The play calls that
 * take an animation all end in PlayAnim, which records the current animation and its state, places
 * the node and starts the clip; the pause, resume, rewind and time calls then look that clip's
 * state up in the clip player. OnLateFrame reads the same pair to choose a sprite clip's picture.
 * OnCreated has to come before normal use, because it clears the current animation and lets
 * Prepare add a missing renderer or clip player. Animations are held as raw pointers, so their
 * owner must keep them alive while they are current.
 */
#include "world/anim/SpriteAnimPlayer.h"

#include "world/anim/AnimEvents.h"
#include "world/anim/SpriteClip.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace Brakk::Game {

namespace {
std::string Describe(const EntityAnimation* anim) {
    return anim ? anim->Name() : std::string();
}
}  // namespace

SpriteAnimPlayer::~SpriteAnimPlayer() = default;

Engine::ClipState* SpriteAnimPlayer::Play(EntityAnimation* objAnim, EndCallback onAnimEnd) {
    return PlayAnim(objAnim, 0, std::move(onAnimEnd), false);
}

Engine::ClipState* SpriteAnimPlayer::Play(EntityAnimation* objAnim, bool paused) {
    return PlayAnim(objAnim, 0, nullptr, paused);
}

Engine::ClipState* SpriteAnimPlayer::PlayFromTime(EntityAnimation* objAnim, float startTime,
                                                  const std::shared_ptr<Engine::Sprite>& /*leadSprite*/,
                                                  EndCallback onAnimEnd) {
    // The time is snapped to a whole frame, which PlayAnim turns back into seconds: at 24 frames a
    // second, 0.52 gives 12.48, so frame 12 and a start at 0.5. Without a clip the frame stays 0.
    int frame = 0;
    if (objAnim && objAnim->AnimClip())
        frame = Engine::RoundToInt(objAnim->AnimClip()->FrameRate() * startTime);
    return PlayAnim(objAnim, frame, std::move(onAnimEnd), false);
}

Engine::ClipState* SpriteAnimPlayer::PlayFromFrame(EntityAnimation* objAnim, int startFrame,
                                                   const std::shared_ptr<Engine::Sprite>& /*leadSprite*/,
                                                   EndCallback onAnimEnd) {
    return PlayAnim(objAnim, startFrame, std::move(onAnimEnd), false);
}

// Looping is driven by the end callback: each end either seeks back and runs on, or finishes. With
// 3 repetitions the counter starts at 2; the first end lowers it to 1 and loops, the second lowers
// it to 0 and stops, which makes two passes. With 0 or 1 the first end already finishes.
void SpriteAnimPlayer::PlayCustomLooped(EntityAnimation* objAnim, int loopStartFrame, int /*loopEndFrame*/,
                                        int repetitions, EndCallback onAnimEnd) {
    if (!objAnim || repetitions < 0) return;
    const auto& clip = objAnim->AnimClip();
    // Seconds are what the state's clock takes: frame 6 at 24 frames a second is 0.25. The
    // callback reads this field and the counter at each end, so both are set before the clip
    // starts.
    mLoopStartTime = clip ? static_cast<float>(loopStartFrame) / clip->FrameRate() : 0.0f;
    mLoopCount = repetitions - 1;
    // The callback can outlive this component, so it holds a handle and looks the player up on
    // each call. The length is captured as a number for the same reason: the animation's pointer
    // is not needed later.
    auto self = GetHandle<SpriteAnimPlayer>();
    float length = objAnim->Length();
    PlayAnim(
        objAnim, 0,
        [self, length, onAnimEnd = std::move(onAnimEnd)] {
            SpriteAnimPlayer* player = self.Get();
            if (!player || !player->mCurrentAnimState) return;
            Engine::ClipState* state = player->mCurrentAnimState;
            --player->mLoopCount;
            if (player->mLoopCount >= 1) {
                state->SetTime(player->mLoopStartTime);
                state->SetPlaying(true);
                return;
            }
            // Puts the clock at the full length so that the last frame stays in view while the
            // clip is held.
            state->SetTime(length);
            player->Pause();
            state->ClearEndCallback();
            if (onAnimEnd) onAnimEnd();
        },
        false);
}

AnimEventHandler* SpriteAnimPlayer::EventHandler() const {
    return GetNode().GetComponent<AnimEventHandler>();
}

// Keeps a handle to the node's clip player and searches the node again while that handle is empty,
// so a clip player added later is still found. The result can be null.
Engine::ClipPlayer* SpriteAnimPlayer::FindPlayback() {
    if (!mPlayback) {
        if (auto* playback = GetNode().GetComponent<Engine::ClipPlayer>())
            mPlayback = playback->GetHandle<Engine::ClipPlayer>();
    }
    return mPlayback.Get();
}

// The common path for starting an animation. It returns the clip's state, or null when there is no
// animation, no clip player or nothing to run; in those cases the end callback is dropped without
// being called.
Engine::ClipState* SpriteAnimPlayer::PlayAnim(EntityAnimation* anim, int startFrame, EndCallback onEnd,
                                              bool pauseAfterFirstFrame) {
    // Comes before the checks, so event handling that Pause switched off is on again even when
    // nothing can be played.
    if (AnimEventHandler* handler = EventHandler()) handler->SetHandlingEvents(true);
    Engine::ClipPlayer* playback = FindPlayback();
    if (!anim || !playback) {
        Engine::Log::Info("Zero anim : {0}", Describe(anim));
        return nullptr;
    }
    // Asking again for a clip that is still running does not restart it: the start frame and the
    // pause flag are ignored and the time goes on. Without this, repeated requests would hold the
    // clip at its beginning.
    if (mCurrentAnimState && anim->AnimClip() && mCurrentAnimState->ClipPtr() == anim->AnimClip() &&
        mCurrentAnimState->Playing()) {
        // The same clip goes on; only who hears its end changes.
        if (onEnd) {
            mCurrentAnimState->SetEndCallback(std::move(onEnd));
        } else {
            mCurrentAnimState->ClearEndCallback();
        }
        return mCurrentAnimState;
    }
    mCurrentAnim = anim;
    mCurrentAnimStartTime = GetEngine().GetTime().Now();
    bool empty = dynamic_cast<EmptyAnimation*>(anim) != nullptr;
    // An empty animation puts the node back at its parent's origin, so no earlier offset stays
    // behind.
    GetNode().SetLocalPosition(empty ? Engine::Vec3{0, 0, 0} : anim->Offset());
    if (!empty && anim->AnimClip()) {
        Engine::ClipState* state = playback->Play(anim->AnimClip());
        state->SetTime(startFrame > 0 ? static_cast<float>(startFrame) / anim->AnimClip()->FrameRate()
                                      : 0.0f);
        // A clip that does not count as multi-frame is held at its start time, even when the
        // caller did not ask for a pause.
        state->SetPlaying(!pauseAfterFirstFrame && anim->IsMultiFrame());
        if (onEnd) state->SetEndCallback(std::move(onEnd));
        mCurrentAnimState = state;
        // Shows the right picture at once instead of at the next late frame, also for a paused
        // start. It needs the current animation and its state, so both are stored first.
        OnLateFrame();
        return state;
    }
    // Nothing replaces the earlier clip here, so it has to be stopped or it would run on under the
    // new animation.
    playback->Stop();
    return nullptr;
}

void SpriteAnimPlayer::Play() {
    Engine::ClipPlayer* playback = FindPlayback();
    if (!mCurrentAnim || !mCurrentAnim->AnimClip() || !playback || playback->IsPlaying()) return;
    if (AnimEventHandler* handler = EventHandler()) handler->SetHandlingEvents(true);
    if (auto* state = playback->GetState(mCurrentAnim->AnimClip().get())) state->SetPlaying(true);
}

// Event handling goes off first, even if no clip is running; Play, Stop and PlayAnim switch it on
// again.
void SpriteAnimPlayer::Pause() {
    if (AnimEventHandler* handler = EventHandler()) handler->SetHandlingEvents(false);
    Engine::ClipPlayer* playback = FindPlayback();
    if (!mCurrentAnim || !mCurrentAnim->AnimClip() || !playback || !playback->IsPlaying()) return;
    if (auto* state = playback->GetState(mCurrentAnim->AnimClip().get())) state->SetPlaying(false);
}

void SpriteAnimPlayer::Stop() {
    Engine::ClipPlayer* playback = FindPlayback();
    if (playback && mIsInitialized && playback->IsPlaying()) playback->Stop();
    if (AnimEventHandler* handler = EventHandler()) handler->SetHandlingEvents(true);
}

void SpriteAnimPlayer::Rewind() {
    Engine::ClipPlayer* playback = FindPlayback();
    if (!mCurrentAnim || !mCurrentAnim->AnimClip() || !playback || !playback->IsPlaying()) return;
    if (auto* state = playback->GetState(mCurrentAnim->AnimClip().get())) state->SetTime(0);
}

void SpriteAnimPlayer::AdvanceFrames(int /*frameCount*/) {}

float SpriteAnimPlayer::CurrentAnimTime() const {
    // Being const, this reads the stored handle and does not search the node; with no clip player
    // found so far the time is 0.
    Engine::ClipPlayer* playback = mPlayback.Get();
    if (!mCurrentAnim || !mCurrentAnim->AnimClip() || !playback || !playback->IsPlaying()) return 0;
    auto* state = playback->GetState(mCurrentAnim->AnimClip().get());
    return state ? state->Time() : 0.0f;
}

void SpriteAnimPlayer::SetCurrentAnimTime(float seconds) {
    Engine::ClipPlayer* playback = FindPlayback();
    if (!mCurrentAnim || !mCurrentAnim->AnimClip() || !playback || !playback->IsPlaying()) return;
    if (auto* state = playback->GetState(mCurrentAnim->AnimClip().get())) state->SetTime(seconds);
}

// Without a clip player neither the state nor the sprite is stored. A null sprite keeps the
// earlier default.
void SpriteAnimPlayer::SetDefaultAnim(EntityAnimation* defaultAnim,
                                      const std::shared_ptr<Engine::Sprite>& leadSprite) {
    Engine::ClipPlayer* playback = FindPlayback();
    if (!playback) return;
    if (defaultAnim && defaultAnim->AnimClip())
        mDefaultClipState = playback->PrepareState(defaultAnim->AnimClip());
    if (leadSprite) mDefaultSprite = leadSprite;
}

void SpriteAnimPlayer::DISABLED_OnAnimBegin(const Engine::ClipEventCall& call) {
    AnimEventHandler::LogAnimBegin(call);
}

// PlayAnim reads the offset only when it starts an animation; call this after SetOffset on the
// current one to move the node.
void SpriteAnimPlayer::SyncCurrentAnimOffset() {
    if (mCurrentAnim) GetNode().SetLocalPosition(mCurrentAnim->Offset());
}

void SpriteAnimPlayer::ClearOnEndCallback() {
    Engine::ClipPlayer* playback = FindPlayback();
    if (playback && playback->Current()) playback->Current()->ClearEndCallback();
}

// Works on a sprite renderer alone; with another kind of drawable the cast fails and the call does
// nothing.
void SpriteAnimPlayer::ShowSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (auto* renderer = Engine::ComponentCast<Engine::SpriteRenderer>(SpriteRenderer()))
        renderer->SetSprite(std::move(sprite));
}

Engine::Drawable* SpriteAnimPlayer::SpriteRenderer() {
    if (!mSpriteRenderer) {
        if (auto* drawable = GetNode().GetComponent<Engine::Drawable>())
            mSpriteRenderer = drawable->GetHandle<Engine::Drawable>();
    }
    return mSpriteRenderer.Get();
}

int SpriteAnimPlayer::SpriteOrderLayer() {
    Engine::Drawable* renderer = SpriteRenderer();
    return renderer ? renderer->SortingOrder() : -1;
}

void SpriteAnimPlayer::SetSpriteOrderLayer(int order) {
    Engine::Drawable* renderer = SpriteRenderer();
    if (!renderer) return;
    if (order < 0) {
        renderer->SetEnabled(false);
    } else {
        renderer->SetSortingOrder(order);
    }
}

// Needs both an active node and an enabled renderer. SetVisible changes only the node, so a
// renderer disabled by a negative order stays hidden.
bool SpriteAnimPlayer::Visible() {
    Engine::Drawable* renderer = SpriteRenderer();
    return GetNode().ActiveInHierarchy() && renderer && renderer->Enabled();
}

void SpriteAnimPlayer::SetVisible(bool visible) {
    GetNode().SetActive(visible);
}

// Runs its body once. It adds a sprite renderer only when the node has no drawable, so a puppet
// renderer is kept.
void SpriteAnimPlayer::Prepare() {
    if (mIsInitialized) return;
    mIsInitialized = true;
    Engine::Drawable* renderer = SpriteRenderer();
    if (!renderer) {
        renderer = GetNode().AddComponent<Engine::SpriteRenderer>();
        mSpriteRenderer = renderer->GetHandle<Engine::Drawable>();
    }
    if (!FindPlayback())
        mPlayback = GetNode().AddComponent<Engine::ClipPlayer>()->GetHandle<Engine::ClipPlayer>();
    mDefaultClipState = nullptr;
    renderer->SetSortingLayer(std::string(SpriteAnimSortingLayerName));
}

void SpriteAnimPlayer::OnCreated() {
    FindPlayback();
    if (AnimEventHandler* handler = EventHandler(); handler && !handler->AudioSource()) {
        // The entity's sounds come from its own node: the player's, or the one it hangs below.
        Engine::AudioSource* source = GetNode().GetComponent<Engine::AudioSource>();
        // The node's own source comes first, then its direct parent's; a source the handler
        // already has is left alone.
        if (!source && GetNode().Parent()) source = GetNode().Parent()->GetComponent<Engine::AudioSource>();
        handler->SetAudioSource(source);
    }
    mCurrentAnimStartTime = 0;
    mCurrentAnim = nullptr;
    Prepare();
}

void SpriteAnimPlayer::OnEnabled() {
    FindPlayback();
}

// Covers an animation that was made current before its clip was set: no state exists yet, so it
// starts here.
void SpriteAnimPlayer::OnStarted() {
    if (mCurrentAnim && mCurrentAnim->AnimClip() && !mCurrentAnimState)
        PlayAnim(mCurrentAnim, 0, nullptr, false);
}

void SpriteAnimPlayer::OnLateFrame() {
    // A prop's clip shows the sprite of the frame its state stands at.
    if (!mCurrentAnimState || !mCurrentAnim) return;
    auto* clip = dynamic_cast<const SpriteClip*>(&mCurrentAnimState->GetClip());
    // An animation without a clip leaves the former state in place; comparing clips keeps that
    // state's picture off the renderer.
    if (!clip || mCurrentAnimState->ClipPtr() != mCurrentAnim->AnimClip()) return;
    if (auto* renderer = Engine::ComponentCast<Engine::SpriteRenderer>(SpriteRenderer())) {
        const auto& sprite = clip->SpriteAt(mCurrentAnimState->Time());
        if (renderer->GetSprite() != sprite) renderer->SetSprite(sprite);
    }
}

// Uses the stored handles directly, so nothing is looked up on a node being torn down. The state
// pointers come from the clip player and are dropped with its handle.
void SpriteAnimPlayer::OnDestroyed() {
    if (Engine::ClipPlayer* playback = mPlayback.Get()) playback->Stop();
    mPlayback.Reset();
    mCurrentAnimState = nullptr;
    mDefaultClipState = nullptr;
    if (auto* renderer = Engine::ComponentCast<Engine::SpriteRenderer>(mSpriteRenderer.Get()))
        renderer->SetSprite(nullptr);
}

}  // namespace Brakk::Game
