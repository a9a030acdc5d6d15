/*
 * Runs a component's enable and disable hooks as its flag changes, and passes its routines and
 * timed calls to the engine's scheduler with the component as their owner. The engine is reached
 * through mNode, so Invoke and InvokeRepeating need a node, while the stopping, cancelling and
 * asking calls do nothing or answer false without one.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace Brakk::Engine {

Component::Component() = default;
Component::~Component() = default;

Engine& Component::GetEngine() const {
    return mNode->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // The new flag is kept even when no hook can run now, as on an inactive node.
    if (!mNode || !mCreated || mDestroyed || !mNode->ActiveInHierarchy()) return;
    Engine& engine = GetEngine();
    if (enabled) {
        if (!mEnabledCalled) {
            // Set before the hook runs, so that an OnEnabled that disables its component again
            // still gets its OnDisabled, and one that throws still counts as enabled.
            mEnabledCalled = true;
            engine.QueueStart(*this);
            try {
                OnEnabled();
            } catch (const std::exception& e) {
                Log::Error("{0}.OnEnabled: {1}", mClassName, e.what());
            }
        }
    } else if (mEnabledCalled) {
        mEnabledCalled = false;
        try {
            OnDisabled();
        } catch (const std::exception& e) {
            Log::Error("{0}.OnDisabled: {1}", mClassName, e.what());
        }
    }
}

bool Component::IsActiveAndEnabled() const {
    return mEnabled && !mDestroyed && mNode && mNode->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the node is checked: a disabled component on an active node gets past this.
    if (!mNode || !mNode->ActiveInHierarchy()) {
        Log::Warning("{0}: a routine cannot start on the inactive node '{1}'", mClassName,
                     mNode ? mNode->Path() : std::string("?"));
        return {};
    }
    return GetEngine().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& routine) {
    routine.Stop();
}

void Component::StopAllRoutines() {
    if (mNode) GetEngine().GetScheduler().StopAll(*this);
}

void Component::Invoke(std::string_view name, float delaySeconds, std::function<void()> call) {
    GetEngine().GetScheduler().Invoke(*this, name, delaySeconds, 0, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, float delaySeconds, float periodSeconds,
                                std::function<void()> call) {
    // A period of 0 is what Invoke passes for a single call, so it cannot mean repeating; nothing
    // is scheduled then.
    if (periodSeconds <= 0) {
        Log::Error("{0}: InvokeRepeating '{1}' needs a period above 0", mClassName, name);
        return;
    }
    GetEngine().GetScheduler().Invoke(*this, name, delaySeconds, periodSeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    if (mNode) GetEngine().GetScheduler().CancelInvoke(*this, name);
}

void Component::CancelAllInvokes() {
    if (mNode) GetEngine().GetScheduler().CancelAllInvokes(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return mNode && GetEngine().GetScheduler().IsInvoking(*this, name);
}

}  // namespace Brakk::Engine
