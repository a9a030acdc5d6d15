/*
 * Answers path and time requests from the current engine and passes routines to the coroutine
 * service. Without an engine the path is empty and the time is 0.
 */
#include "platform/Application.h"

#include "core/logging/Logger.h"
#include "engine/scene/Engine.h"

namespace Brakk::Platform::Commons {

namespace {
// Takes the action by value, so the suspended routine still owns it after ExecuteNextFrame has
// returned.
Engine::Routine WaitOneFrameThen(std::function<void()> action) {
    co_await Engine::NextFrame();
    if (action) action();
}
}  // namespace

std::string GameApplication::StreamingAssetsPath() const {
    Engine::Engine* engine = Engine::Engine::Current();
    return engine ? engine->GetPaths().ContentFolder().string() : std::string();
}

void GameApplication::QuitGame() {
    Logging::Logger::Default()->Info("Quit Game called");
}

void GameApplication::StartCoroutine(Engine::Routine routine) {
    mCoroutineService.StartCoroutine(std::move(routine));
}

void GameApplication::ExecuteNextFrame(std::function<void()> action) {
    StartCoroutine(WaitOneFrameThen(std::move(action)));
}

float GameApplication::Time() const {
    Engine::Engine* engine = Engine::Engine::Current();
    return engine ? engine->GetTime().Now() : 0.0f;
}

}  // namespace Brakk::Platform::Commons
