// The delayed call lives apart from the rest of CoreUtils: it is the one helper that needs the running
// engine's scheduler.
#include "core/CoreUtils.h"

#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"

namespace Brakk::Core {

void CoreUtils::InvokeActionAfterSecondsAsync(std::function<void()> action, float seconds) {
    if (seconds <= 0) {
        if (action) action();
        return;
    }
    Engine::Engine* engine = Engine::Engine::Current();
    if (!engine) {
        Engine::Log::Error(
            "CoreUtils.InvokeActionAfterSecondsAsync: no engine is running; the call is dropped.");
        return;
    }
    engine->GetScheduler().CallAfterRealSeconds(seconds, [action = std::move(action)] {
        if (action) action();
    });
}

}  // namespace Brakk::Core
