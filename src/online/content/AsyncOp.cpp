/*
 * Lets one routine wait for an operation; its routine is moved out before the first suspension, so
 * it runs only once.
 */
#include "online/content/AsyncOp.h"

namespace Brakk::Vusk::ContentManagement::AssetBundles {

Engine::Routine AsyncOp<void>::Run(std::shared_ptr<AsyncOp<void>> op) {
    if (op->mCoroutine.Valid()) {
        Engine::Routine coroutine = std::move(op->mCoroutine);
        co_await std::move(coroutine);
    }
    while (!op->IsDone) co_await Engine::NextFrame();
}

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles
