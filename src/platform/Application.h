#pragma once
// The application object that the platform keeps: the content folder, game time and resumable per-frame
// routines, started through the platform host.

#include "engine/scene/Routine.h"

#include <functional>
#include <string>

namespace Brakk::Platform::Commons {

class ICoroutineService {
  public:
    virtual ~ICoroutineService() = default;
    virtual Engine::RoutineHandle StartCoroutine(Engine::Routine routine) = 0;
};

class IApplication {
  public:
    virtual ~IApplication() = default;
    virtual std::string StreamingAssetsPath() const = 0;
    virtual void QuitGame() = 0;
    virtual bool IsLoading() const = 0;
    virtual void SetIsLoading(bool loading) = 0;
    virtual void StartCoroutine(Engine::Routine routine) = 0;
    virtual void ExecuteNextFrame(std::function<void()> action) = 0;
    // Seconds of game time.
    virtual float Time() const = 0;
};

class GameApplication : public IApplication {
  public:
    // The service must outlive the application.
    explicit GameApplication(ICoroutineService& coroutineService) : mCoroutineService(coroutineService) {}

    // The engine's read-only content folder.
    std::string StreamingAssetsPath() const override;
    // Logs "Quit Game called" and does nothing else.
    void QuitGame() override;
    bool IsLoading() const override { return mIsLoading; }
    void SetIsLoading(bool loading) override { mIsLoading = loading; }
    void StartCoroutine(Engine::Routine routine) override;
    // Runs `action` (when present) on the next frame.
    void ExecuteNextFrame(std::function<void()> action) override;
    float Time() const override;

  private:
    ICoroutineService& mCoroutineService;
    bool mIsLoading = false;
};

}  // namespace Brakk::Platform::Commons
