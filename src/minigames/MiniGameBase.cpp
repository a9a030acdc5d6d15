#include "minigames/MiniGameBase.h"

#include "minigames/widget/DragSystem.h"

#include "logic/controller/LogicController.h"
#include "logic/controller/PlayerInput.h"

#include "localization/LanguageManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Game::MiniGames {

using Logic::InputDevice;
using Logic::LogicController;

MiniGameBase::MiniGameBase() = default;
MiniGameBase::~MiniGameBase() = default;

void MiniGameBase::Initialize(std::string name, int startDifficulty, int endDifficulty) {
    mMiniGameName = std::move(name);
    SetDifficultyRange(startDifficulty, endDifficulty);
}

void MiniGameBase::SetDifficultyRange(int startDifficulty, int endDifficulty) {
    mStartDifficulty = startDifficulty;
    mEndDifficulty = endDifficulty;
}

namespace {
// The part of the view that the level's HUD leaves free (viewport fractions, origin top left): the
// buttons down the right edge, and the inventory bar with the line of text above it along the bottom.
constexpr Engine::Vec2 FreeViewTopLeft{0.0f, 0.0f};
constexpr Engine::Vec2 FreeViewBottomRight{0.91f, 0.78f};
// Along the view's top the HUD holds the coins and the clock on the left and the portraits with the rage
// bar and his bubble on the right; between them the view is free.
constexpr float TopLeftHudRight = 0.25f;
constexpr float TopLeftHudBottom = 0.16f;
constexpr float TopRightHudLeft = 0.67f;
}  // namespace

void MiniGameBase::SetPosition(Engine::Vec3 world) {
    // Beside an actor at the edge of the view the game would be cut off or lie under the HUD: it moves
    // in as far as needed.
    mPlacedAt = world;
    FollowView();
}

void MiniGameBase::FollowView() {
    Engine::Vec3 at = KeptInView(mPlacedAt, FreeViewTopLeft.y);
    const Engine::Camera* camera = ViewCamera();
    const Engine::Vec2 half = HalfExtent();
    if (camera && half.x > 0 && half.y > 0) {
        // A game whose top reaches into a corner of the top HUD (where the level's edge keeps the camera
        // from following it) moves sideways into the gap between the corners, or below them when it is
        // wider than the gap.
        const Engine::Vec2 a = camera->WorldToViewport(Engine::Vec2{at.x, at.y} - half),
                           b = camera->WorldToViewport(Engine::Vec2{at.x, at.y} + half);
        const Engine::Vec2 low = glm::min(a, b), high = glm::max(a, b);
        const float gapLeft = low.y < TopLeftHudBottom ? TopLeftHudRight : FreeViewTopLeft.x;
        if (low.y < BelowTopHud && (high.x > TopRightHudLeft || low.x < gapLeft)) {
            const float width = high.x - low.x;
            if (width <= TopRightHudLeft - gapLeft) {
                const float left = std::clamp(low.x, gapLeft, TopRightHudLeft - width);
                at.x = camera->ViewportToWorld({left + width / 2, 0.5f}).x;
            } else {
                at = KeptInView(mPlacedAt, BelowTopHud);
            }
        }
    }
    GetNode().SetPosition(at);
}

const Engine::Camera* MiniGameBase::ViewCamera() const {
    Engine::Camera* camera = nullptr;
    if (Logic::ILevelCamera* levelCamera = Logic::LogicServices::Of(GetEngine()).Camera())
        camera = levelCamera->GameCamera();
    return camera ? camera : Engine::Camera::Main(GetEngine());
}

Engine::Vec2 MiniGameBase::HalfExtent() const {
    const Engine::Vec2 scale = GetNode().LocalScale();
    return {mKeepInView.x * std::abs(scale.x), mKeepInView.y * std::abs(scale.y)};
}

Engine::Vec3 MiniGameBase::KeptInView(Engine::Vec3 world, float top) const {
    const Engine::Camera* camera = ViewCamera();
    const Engine::Vec2 half = HalfExtent();
    if (camera && half.x > 0 && half.y > 0) {
        const Engine::Vec2 a = camera->ViewportToWorld({FreeViewTopLeft.x, top}),
                           b = camera->ViewportToWorld(FreeViewBottomRight);
        const Engine::Vec2 low = glm::min(a, b) + half, high = glm::max(a, b) - half;
        if (low.x <= high.x) world.x = std::clamp(world.x, low.x, high.x);
        // Taller than the free part: its top at the free part's top, where the hint and the close button
        // are.
        world.y = low.y <= high.y ? std::clamp(world.y, low.y, high.y) : high.y;
    }
    return world;
}

void MiniGameBase::OnCreated() {
    mState = State::Initialized;
    if (LogicController* logic = LogicController::Instance()) mStickPosMultiplier = logic->LogicTickLength();
    // A camera pan under way (the mouse at the screen's edge) stops: the level logic ignores panning
    // while a game runs, and the game reads no pan either.
    if (Logic::ILevelCamera* camera = Logic::LogicServices::Of(GetEngine()).Camera())
        camera->SetPanVector({0, 0});
    if (Widget::DragSystem* system = DragSystem()) {
        system->ClickHandle.Remove(this, &MiniGameBase::OnClick);
        system->ClickHandle.Add(this, &MiniGameBase::OnClick);
    }
    OnGameCreated();
    ShowHint();
}

void MiniGameBase::ShowHint() {
    ShowHint(mHintKey, {});
}

void MiniGameBase::ShowHint(std::string_view key, std::initializer_list<std::string_view> args) {
    Engine::TextRenderer* label = mHintLabel.Get();
    if (!label || key.empty()) return;
    auto* languages = Localization::LanguageManager::Instance();
    std::optional<std::string> text = languages ? languages->GetTextValueWithShown(key, args) : std::nullopt;
    label->SetRightToLeft(text && languages->IsInDrawingOrder(*text));
    label->SetText(text.value_or(std::string{}));
}

Logic::InputDevice MiniGameBase::CurrentDevice() const {
    if (Logic::ILevelInput* input = Logic::LogicServices::Of(GetEngine()).Input())
        return input->CurrentDevice();
    return InputDevice::None;
}

void MiniGameBase::OnFrame() {
    FrameInput();
}

void MiniGameBase::FrameInput() {
    Logic::ILevelInput* input = Logic::LogicServices::Of(GetEngine()).Input();
    if (!input) return;
    if (input->CurrentDevice() == InputDevice::MouseKeyboard) {
        if (auto* engineInput = GetEngine().GetService<Engine::Input>()) {
            // Window pixels to the 1080-pixel reference, y up as in the world.
            const Engine::Vec2 window = engineInput->WindowSize();
            const float reference = window.y > 0 ? 1080.0f / window.y : 1.0f;
            const Engine::Vec2 delta = engineInput->MouseDelta();
            mAccumulatedMouseDelta += Engine::Vec2{delta.x, -delta.y} * (reference * MousePixelsToStick);
            mAccumulatedMouseWheel += engineInput->MouseWheel().y;
        }
    } else {
        mStickPos = input->MoveAxis();
        mAccumulatedMouseDelta = {0, 0};
    }
}

void MiniGameBase::Tick() {
    if (IsMouseControlled()) mStickPos = MouseStickXY();
}

Engine::Vec2 MiniGameBase::MouseStickXY() {
    Logic::ILevelInput* input = Logic::LogicServices::Of(GetEngine()).Input();
    Engine::Vec2 v = input ? input->MoveAxis() : Engine::Vec2{0, 0};
    float wheel = input ? input->WheelAxis() : 0.0f;
    if (v == Engine::Vec2{0, 0} && input) v = input->CameraPanKeyAxis();
    if (v == Engine::Vec2{0, 0}) ConsumeAccumulatedMouseInput(v, wheel);
    if (std::abs(wheel) > std::abs(v.y)) v.y = wheel;
    return v;
}

void MiniGameBase::ConsumeAccumulatedMouseInput(Engine::Vec2& delta, float& wheel) {
    delta = mAccumulatedMouseDelta;
    wheel = mAccumulatedMouseWheel;
    mAccumulatedMouseDelta = {0, 0};
    mAccumulatedMouseWheel = 0;
}

void MiniGameBase::SetSuccessValue(float value) {
    if (mSuccessValue >= 0) mSuccessValue = value;
}

void MiniGameBase::BeginGame() {
    mCanCancel = true;
    mSuccessValue = 0;
    mState = State::Running;
}

void MiniGameBase::SucceedGame() {
    mSuccessValue = 1;
    if (mSuccessSound) PlayOneShot(mSuccessSound, mSuccessVolume);
    mState = State::Succeeded;
}

void MiniGameBase::FailGame() {
    mState = State::Failed;
    mSuccessValue = -1;
}

void MiniGameBase::CloseGame() {
    mState = State::Closed;
    mSuccessValue = -1;
}

void MiniGameBase::EndGame(bool success) {
    if (success)
        SucceedGame();
    else
        FailGame();
}

void MiniGameBase::OnClick(bool inside, Engine::Vec2 /*worldPoint*/) {
    if (!inside) CloseGame();
}

void MiniGameBase::RequestDestroyMiniGame() {
    mIsNeedToClose = true;
    LogicController* logic = LogicController::Instance();
    if (logic && logic->CurrentMiniGame() == static_cast<Logic::IMiniGame*>(this)) logic->DestroyMiniGame();
}

void MiniGameBase::DestroyGame() {
    if (Logic::ILevelHud* hud = Logic::LogicServices::Of(GetEngine()).Hud()) hud->SetCursor("arrow");
    if (LogicController* logic = LogicController::Instance()) logic->Input().ResetHoverInfo();
    GetEngine().Destroy(&GetNode());
}

Engine::Routine MiniGameBase::BlinkSpriteCoroutine(Engine::Handle<Engine::SpriteRenderer> renderer,
                                                   float blinkSeconds) {
    float accumulated = 0;
    while (true) {
        accumulated += GetEngine().GetTime().Delta();
        if (accumulated > blinkSeconds) {
            if (Engine::SpriteRenderer* sprite = renderer.Get()) sprite->SetEnabled(!sprite->Enabled());
            accumulated = 0;
        }
        co_await Engine::EndOfFrame();
    }
}

Engine::Routine MiniGameBase::DelaySucceedGameCoroutine() {
    co_await Engine::WaitSeconds(mSuccessCloseDelay);
    StopRoutine(mBlinkSpriteCoroutine);
    mBlinkSpriteCoroutine = {};
    SucceedGame();
}

Widget::DragSystem* MiniGameBase::DragSystem() const {
    return mDragSystem.Get();
}

void MiniGameBase::SetDragSystem(Widget::DragSystem* system) {
    if (Widget::DragSystem* old = mDragSystem.Get()) old->ClickHandle.Remove(this, &MiniGameBase::OnClick);
    mDragSystem = system ? system->GetHandle<Widget::DragSystem>() : Engine::Handle<Widget::DragSystem>{};
    if (system && IsCreated()) system->ClickHandle.Add(this, &MiniGameBase::OnClick);
}

void MiniGameBase::PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip, float volume) {
    auto* source = GetNode().GetComponent<Engine::AudioSource>();
    if (!source) source = GetNode().AddComponent<Engine::AudioSource>();
    // The game's sounds are effects: the player's effects volume applies to them as to the level's.
    if (!source->Output()) {
        if (auto* audio = GetEngine().GetService<Engine::Audio>())
            if (Engine::MixerGroup* effects = audio->Mixer().FindGroup(EffectsMixerGroup))
                source->SetOutput(effects);
    }
    source->PlayOneShot(clip, volume);
}

}  // namespace Brakk::Game::MiniGames
