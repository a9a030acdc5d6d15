/*
 * Plays named sprite clips on one recorded cursor component per engine and copies the current
 * sprite into the system cursor. Two clocks run side by side: OnFrame advances the clip on game
 * time and leaves its frame on a disabled renderer, while the FrameStep routine wakes on real time
 * and hands that sprite on as pixels. The static calls share CursorRecord, an engine service that
 * also holds the single saved state. SetType may search for a cursor and record it, whereas Set
 * needs one already recorded.
 */
#include "ui/framework/GameCursor.h"

#include "flow/input/UIInput.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Game::UI {

namespace {

// The cursor of an engine and its one stored state.
class CursorRecord : public Engine::EngineService {
  public:
    // Gives null for a null engine; otherwise the record is added on the first request and shared
    // by later callers on that engine.
    static CursorRecord* Of(Engine::Engine* engine) {
        if (!engine) return nullptr;
        if (auto* record = engine->GetService<CursorRecord>()) return record;
        return engine->AddService(std::make_unique<CursorRecord>());
    }
    Engine::Handle<GameCursor> instance;
    std::optional<CursorState> stored;
};

Engine::Cursor* SystemCursor() {
    Engine::Engine* engine = Engine::Engine::Current();
    auto* input = engine ? engine->GetService<Engine::Input>() : nullptr;
    return input ? &input->GetCursor() : nullptr;
}

// Unlike Instance, this does not search the scenes, so code that shuts a cursor down cannot pick
// up a different one.
GameCursor* Recorded() {
    CursorRecord* record = CursorRecord::Of(Engine::Engine::Current());
    return record ? record->instance.Get() : nullptr;
}

}  // namespace

GameCursor* GameCursor::Instance() {
    CursorRecord* record = CursorRecord::Of(Engine::Engine::Current());
    if (!record) return nullptr;
    if (GameCursor* cursor = record->instance.Get()) return cursor;
    // Reached when nothing was recorded or the recorded cursor is gone; the one found is recorded
    // so that later calls skip the search.
    GameCursor* found = Engine::Engine::Current()->FindFirst<GameCursor>(false);
    if (found) record->instance = found->GetHandle<GameCursor>();
    return found;
}

void GameCursor::SetType(std::string_view cursorName) {
    GameCursor* cursor = Instance();
    if (!cursor) return;
    // A name without a clip leaves the current animation running.
    if (auto clip = cursor->Clip(cursorName)) Set(std::move(clip), false);
}

void GameCursor::Set(std::shared_ptr<const CursorAnimation> newClip, bool force) {
    GameCursor* cursor = Recorded();
    if (!cursor) return;
    // Clips are compared by pointer. animDict keeps one shared object per name, so asking again
    // for the running clip does not rewind it unless force is set.
    if (!force && newClip == cursor->currentClip) return;
    cursor->Play(std::move(newClip));
    // Checked even though the clip may be unchanged in other respects: the routine is stopped when
    // the cursor is disabled and has to be started again here. An inactive node gets the clip but
    // no routine.
    if (!cursor->frameStepCoroutine.IsRunning() && cursor->GetNode().ActiveInHierarchy())
        cursor->frameStepCoroutine = cursor->StartRoutine(cursor->FrameStep());
}

void GameCursor::Show() {
    if (Engine::Cursor* cursor = SystemCursor()) {
        cursor->SetVisible(true);
        cursor->SetLock(DefaultCursorLockMode());
    }
}

void GameCursor::Hide() {
    // The lock mode stays as it was; Show is what sets it again.
    if (Engine::Cursor* cursor = SystemCursor()) cursor->SetVisible(false);
}

Engine::CursorLock GameCursor::DefaultCursorLockMode() {
    IUIInput* input = UIInput::Current();
    return input && input->IsMouseControlled() ? Engine::CursorLock::Confined : Engine::CursorLock::None;
}

Engine::CursorLock GameCursor::MiniGameCursorLockMode() {
    IUIInput* input = UIInput::Current();
    // Without mouse control the fallback gives None. While Locked is in force,
    // CopyFrameToSystemCursor sends no pictures.
    return input && input->IsMouseControlled() ? Engine::CursorLock::Locked : DefaultCursorLockMode();
}

void GameCursor::PushCursorState() {
    CursorRecord* record = CursorRecord::Of(Engine::Engine::Current());
    if (!record) return;
    CursorState state;
    // Without a recorded cursor the saved clip stays null, but the lock mode and visibility are
    // still saved.
    if (GameCursor* cursor = record->instance.Get()) state.AnimClip = cursor->currentClip;
    if (Engine::Cursor* system = SystemCursor()) {
        state.LockMode = system->Lock();
        state.IsVisible = system->Visible();
    }
    // There is one slot, not a stack: a second push replaces the first state.
    record->stored = std::move(state);
}

void GameCursor::PopCursorState() {
    CursorRecord* record = CursorRecord::Of(Engine::Engine::Current());
    if (!record || !record->stored) return;
    CursorState state = std::move(*record->stored);
    // Moving the value out leaves the optional engaged. The reset makes HasStoredCursorState false
    // and turns a second pop into a no-op.
    record->stored.reset();
    Set(state.AnimClip, false);
    if (Engine::Cursor* system = SystemCursor()) {
        system->SetLock(state.LockMode);
        system->SetVisible(state.IsVisible);
    }
}

bool GameCursor::HasStoredCursorState() {
    CursorRecord* record = CursorRecord::Of(Engine::Engine::Current());
    return record && record->stored.has_value();
}

void GameCursor::RestoreSystemCursor() {
    GameCursor* cursor = Recorded();
    // The routine stops before the image is cleared, or its next step would put the animated
    // picture back.
    if (cursor) cursor->StopRoutine(cursor->frameStepCoroutine);
    if (Engine::Cursor* system = SystemCursor()) {
        system->SetImage(nullptr);
        if (cursor) system->SetDrawMode(cursor->mode);
    }
}

// --- the component

void GameCursor::OnCreated() {
    CursorRecord* record = CursorRecord::Of(&GetEngine());
    // Looks for an active cursor before this one claims the record. The search may return this
    // very component, which is why the next test compares against this.
    if (!record->instance) Instance();
    if (GameCursor* recorded = record->instance.Get(); recorded && recorded != this) {
        GetEngine().Destroy(&GetNode());
        return;
    }
    // Still empty when the search found no active cursor, so this one takes the record itself.
    if (!record->instance) record->instance = GetHandle<GameCursor>();
    if (!cursorAnimSet || cursorAnimSet->animations.empty())
        Engine::Log::Warning("CursorAnimator: no animset or empty animset assigned...");
    auto* renderer = GetNode().GetComponent<Engine::SpriteRenderer>();
    if (!renderer) renderer = GetNode().AddComponent<Engine::SpriteRenderer>();
    // The renderer only holds the current sprite for FrameStep to read; disabled, it does not draw
    // in the scene.
    renderer->SetEnabled(false);
    dummyRenderer = renderer->GetHandle<Engine::SpriteRenderer>();
    if (!cursorAnimSet) return;
    for (const auto& anim : cursorAnimSet->animations) {
        if (animDict.contains(anim.name)) {
            Engine::Log::Error("GameCursor: the animation '{0}' is listed twice", anim.name);
            // A duplicate name discards the entire dictionary, including the clips already added,
            // so every later lookup by name finds nothing.
            animDict.clear();
            return;
        }
        // Each clip is copied once into a shared object, whose address then serves as the clip's
        // identity in Set.
        animDict.emplace(anim.name, std::make_shared<const CursorAnimation>(anim));
    }
}

void GameCursor::OnEnabled() {
    if (auto* record = CursorRecord::Of(&GetEngine())) record->stored.reset();
    SetType("arrow");
}

void GameCursor::OnDisabled() {
    if (auto* record = CursorRecord::Of(&GetEngine())) record->stored.reset();
    // Only the recorded cursor may reset the system cursor; a surplus one being removed must leave
    // the picture alone.
    if (Recorded() == this) RestoreSystemCursor();
}

void GameCursor::OnDestroyed() {
    auto* record = CursorRecord::Of(&GetEngine());
    // The record is cleared only if it names this component, so destroying a duplicate keeps the
    // real cursor recorded.
    if (record && record->instance.SameAs(GetHandle<GameCursor>())) record->instance.Reset();
}

std::shared_ptr<const CursorAnimation> GameCursor::Clip(std::string_view name) const {
    auto it = animDict.find(name);
    return it == animDict.end() ? nullptr : it->second;
}

void GameCursor::Play(std::shared_ptr<const CursorAnimation> clip) {
    currentClip = std::move(clip);
    // Every play starts from the first frame, also after a clip without looping has stopped.
    mClipTime = 0;
    mStopped = false;
    if (auto* renderer = dummyRenderer.Get(); renderer && currentClip && !currentClip->frames.empty())
        renderer->SetSprite(currentClip->frames.front());
}

int GameCursor::CurrentFrame() const {
    if (!currentClip || currentClip->frames.empty()) return 0;
    int count = static_cast<int>(currentClip->frames.size());
    // Every clip runs at the cursor's rate, whatever its own.
    auto frame = static_cast<int>(std::floor(mClipTime * std::max(frameRate, 0.0f)));
    // At 24 frames a second, 0.5 s gives frame 12. With 8 frames, a looping clip shows 12 % 8 = 4,
    // and one without looping stays on 7.
    if (currentClip->loop) return frame % count;
    return std::min(frame, count - 1);
}

void GameCursor::OnFrame() {
    if (!currentClip || mStopped) return;
    mClipTime += GetEngine().GetTime().Delta();
    int count = static_cast<int>(currentClip->frames.size());
    // The stop takes effect from the next call on, so this pass still puts the last frame on the
    // renderer.
    if (!currentClip->loop && frameRate > 0 && mClipTime * frameRate >= static_cast<float>(count))
        mStopped = true;
    if (auto* renderer = dummyRenderer.Get(); renderer && count > 0)
        renderer->SetSprite(currentClip->frames[static_cast<std::size_t>(CurrentFrame())]);
}

Engine::Routine GameCursor::FrameStep() {
    for (;;) {
        // The clamp prevents division by zero and keeps the wait between 1/60 s and 5 s. The rate
        // is read anew each round, so a change applies from the next wait.
        co_await Engine::WaitRealSeconds(1.0f / std::clamp(frameRate, 0.2f, 60.0f));
        CopyFrameToSystemCursor();
    }
}

void GameCursor::CopyFrameToSystemCursor() {
    Engine::Cursor* system = SystemCursor();
    if (!system || system->Lock() == Engine::CursorLock::Locked) return;
    auto* renderer = dummyRenderer.Get();
    if (!renderer || !renderer->GetSprite()) return;
    system->SetDrawMode(mode);
    system->SetImage(PictureOf(renderer->GetSprite()));
}

std::shared_ptr<const Engine::CursorImage> GameCursor::PictureOf(
    const std::shared_ptr<Engine::Sprite>& sprite) {
    // Each sprite is rasterised once and found again by its address. A failed rasterising is
    // stored as null too, so it is not retried at every step.
    auto it = mPictures.find(sprite.get());
    if (it != mPictures.end()) return it->second;
    // The picture's own pixels: a sprite of 48 SVG units becomes a cursor of 48 pixels.
    std::shared_ptr<const Engine::CursorImage> picture;
    if (auto image = sprite->Rasterise(100)) {
        auto cursorImage = std::make_shared<Engine::CursorImage>();
        cursorImage->name = sprite->Name();
        cursorImage->width = image->width;
        cursorImage->height = image->height;
        cursorImage->hotspot = {0, 0};
        cursorImage->rgba.reserve(image->pixels.size() * 4);
        for (std::uint32_t argb : image->pixels) {
            // Splits packed ARGB into bytes in RGBA order: 0x80FF4020 becomes FF, 40, 20, 80.
            cursorImage->rgba.push_back(static_cast<std::uint8_t>(argb >> 16));
            cursorImage->rgba.push_back(static_cast<std::uint8_t>(argb >> 8));
            cursorImage->rgba.push_back(static_cast<std::uint8_t>(argb));
            cursorImage->rgba.push_back(static_cast<std::uint8_t>(argb >> 24));
        }
        picture = std::move(cursorImage);
    }
    mPictures.emplace(sprite.get(), picture);
    return picture;
}

}  // namespace Brakk::Game::UI
