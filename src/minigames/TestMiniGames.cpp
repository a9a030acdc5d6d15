/*
 * Plays itself without player skill: FrameInput checks the fail inputs while the game runs and
 * otherwise calls Tick, which turns the success value into state, tint, label text and the next
 * progress step. OnGameCreated has to come first, because it finds the renderer and label that
 * Tick updates and then starts the game. The success value is only read and capped here, so its
 * growth comes from outside this class.
 */
#include "minigames/TestMiniGames.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Brakk::Game::MiniGames {

void DummyMiniGame::OnGameCreated() {
    Engine::Node* overlay = mOverlayTransform.Get();
    if (!overlay) Engine::Log::Error("DummyMiniGame: no overlay sprite transform assigned...");
    mIndicatorSprite = GetNode().GetComponent<Engine::SpriteRenderer>();
    if (mIndicatorSprite) mIndicatorSprite->SetTint({1, 1, 1, 1});
    mProgressLabel = GetNode().GetComponentInChildren<Engine::TextRenderer>(true);
    // The search can return the hint label; dropping it keeps the percentage from overwriting the
    // hint.
    if (mProgressLabel == mHintLabel.Get()) mProgressLabel = nullptr;
    mProgressStep = 1;
    mStartPos = overlay ? overlay->LocalPosition() : Engine::Vec3{0, 0, 0};
    BeginGame();
}

void DummyMiniGame::FrameInput() {
    if (mState != State::Running && mState != State::Finishing) return;
    auto* input = GetEngine().GetService<Engine::Input>();
    bool fail = false;
    if (input) {
        fail = input->KeyPressed("Escape") || input->Mouse(Engine::MouseButton::Right).pressed;
        for (const auto& controller : input->Controllers())
            fail = fail || controller.Button(Engine::ControllerButton::B).pressed;
    }
    if (fail) {
        // The running action falls back at once, so the combination ends as failed.
        FailGame();
        // Set after FailGame and followed by a return, so no Tick in this call replaces the large
        // negative step.
        mProgressStep = -100;
        return;
    }
    Tick();
}

void DummyMiniGame::Tick() {
    // A failed dummy stays failed until it is destroyed.
    if (mState == State::Failed) return;
    mState = mSuccessValue > 0.9f ? State::Finishing : State::Running;
    const float s = std::clamp(mSuccessValue, 0.0f, 1.0f);
    if (mIndicatorSprite)
        mIndicatorSprite->SetTint(
            {mOffCol.r + (mFitCol.r - mOffCol.r) * s, mOffCol.g + (mFitCol.g - mOffCol.g) * s,
             mOffCol.b + (mFitCol.b - mOffCol.b) * s, mOffCol.a + (mFitCol.a - mOffCol.a) * s});
    if (mProgressLabel)
        mProgressLabel->SetText(fmt::format("Dummy MG ('ESC/B' to fail)\n{0:.0f}%", mSuccessValue * 100.0f));
    Engine::Random& random = GetEngine().GetRandom();
    const Engine::Vec3 r{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0};
    const Engine::Vec3 step = r * mOffRange * (mOffRange - mSuccessValue);
    // Squared length of the wander, held to at least 1. With mOffRange 1, success 0.5 and r (1,
    // 1), the wander is (0.5, 0.5), its squared length 0.5 and the step 5.
    mProgressStep = std::max(1, Engine::RoundToInt(glm::dot(step, step) * 10.0f));
    if (Engine::Node* overlay = mOverlayTransform.Get()) {
        const float t = std::clamp(GetEngine().GetTime().Delta(), 0.0f, 1.0f);
        overlay->SetLocalPosition(overlay->LocalPosition() + step * t);
    }
    // Comes last so that Succeeded replaces the Finishing set above; FrameInput then stops ticking
    // the game.
    if (mSuccessValue >= 1) {
        mSuccessValue = 1;
        if (Engine::Node* overlay = mOverlayTransform.Get()) overlay->SetLocalPosition({0, 0, 0});
        mState = State::Succeeded;
    }
}

}  // namespace Brakk::Game::MiniGames
