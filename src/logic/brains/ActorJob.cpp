/*
 * Treats the end of the vector as the top of the stack, so popping leaves the jobs below where
 * they are.
 */
#include "logic/brains/ActorJob.h"

#include "logic/controller/LogicController.h"

namespace Brakk::Game::Logic {

JobBase::JobBase(bool allowStop) : mIsStoppable(allowStop), mLogic(LogicController::InstanceOrNull()) {}

bool JobStack::TryPeek(JobPtr& result) const {
    if (mJobs.empty()) {
        // Cleared, so a caller reusing its pointer never keeps the job of an earlier peek.
        result = nullptr;
        return false;
    }
    result = mJobs.back();
    return true;
}

bool JobStack::TryPop(JobPtr& result) {
    if (!TryPeek(result)) return false;
    mJobs.pop_back();
    return true;
}

JobPtr JobStack::Pop() {
    JobPtr top;
    TryPop(top);
    return top;
}

}  // namespace Brakk::Game::Logic
