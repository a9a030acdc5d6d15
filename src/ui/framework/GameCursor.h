#pragma once
// The animated system cursor: named sprite animations play on a hidden sprite renderer, and the frame
// shown is copied into the system cursor's picture at a fixed rate on real time (so it goes on while
// the game stands still). The level logic picks the picture by name; the input controller saves and
// restores one cursor state around the UI.

#include "engine/input/Cursor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game::UI {

// One named cursor animation: its frames, their rate and whether it loops.
struct CursorAnimation {
    std::string name;
    std::vector<std::shared_ptr<Engine::Sprite>> frames;
    float frameRate = 24;  // frames a second, as authored
    bool loop = true;
    template <class F>
    static void Reflect(F& f) {
        f.Field("name", &CursorAnimation::name);
        f.Field("frames", &CursorAnimation::frames);
        f.Field("frameRate", &CursorAnimation::frameRate);
        f.Field("loop", &CursorAnimation::loop);
    }
};

// The cursor's animations (content: ui/cursors.yaml).
class CursorAnimSet : public Engine::Asset {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("animations", &CursorAnimSet::animations);
    }
    std::vector<CursorAnimation> animations;
};

struct CursorState {
    std::shared_ptr<const CursorAnimation> AnimClip;
    Engine::CursorLock LockMode = Engine::CursorLock::None;
    bool IsVisible = true;
};

class GameCursor : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("frameRate", &GameCursor::frameRate);
        f.Field("mode", &GameCursor::mode);
        f.Field("cursorAnimSet", &GameCursor::cursorAnimSet);
    }

    // The recorded cursor, else the first active one found in the loaded scenes.
    static GameCursor* Instance();
    static void SetType(std::string_view cursorName);
    static void Set(std::shared_ptr<const CursorAnimation> newClip, bool force);
    static void Show();
    static void Hide();
    static Engine::CursorLock DefaultCursorLockMode();
    static Engine::CursorLock MiniGameCursorLockMode();
    static void PushCursorState();
    static void PopCursorState();
    static bool HasStoredCursorState();
    static void RestoreSystemCursor();

    const std::shared_ptr<const CursorAnimation>& CurrentClip() const { return currentClip; }
    std::shared_ptr<const CursorAnimation> Clip(std::string_view name) const;
    // The frame the clip shows now.
    int CurrentFrame() const;
    float FrameRate() const { return frameRate; }
    void SetFrameRate(float rate) { frameRate = rate; }
    bool IsRefreshing() const { return frameStepCoroutine.IsRunning(); }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnFrame() override;

  private:
    void Play(std::shared_ptr<const CursorAnimation> clip);
    Engine::Routine FrameStep();
    void CopyFrameToSystemCursor();
    std::shared_ptr<const Engine::CursorImage> PictureOf(const std::shared_ptr<Engine::Sprite>& sprite);

    float frameRate = 24;
    Engine::CursorDrawMode mode = Engine::CursorDrawMode::Auto;
    std::shared_ptr<CursorAnimSet> cursorAnimSet;
    std::shared_ptr<const CursorAnimation> currentClip;
    std::map<std::string, std::shared_ptr<const CursorAnimation>, std::less<>> animDict;
    Engine::Handle<Engine::SpriteRenderer> dummyRenderer;
    Engine::RoutineHandle frameStepCoroutine;
    float mClipTime = 0;  // seconds of game time since the clip started
    bool mStopped = false;
    std::map<const Engine::Sprite*, std::shared_ptr<const Engine::CursorImage>> mPictures;
};

}  // namespace Brakk::Game::UI

namespace Brakk::Engine {

template <>
struct EnumNames<CursorDrawMode> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, CursorDrawMode>>(
            {{"auto", CursorDrawMode::Auto},
             {"hardware", CursorDrawMode::Hardware},
             {"software", CursorDrawMode::Software}});
    }
};

}  // namespace Brakk::Engine
