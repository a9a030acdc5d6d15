#pragma once
// The handle of one asynchronous operation of the framework: a routine that performs it, and the result
// that routine writes. A caller waits by running it nested in its own routine (Run) or by polling IsDone.

#include "engine/scene/Routine.h"

#include <any>
#include <memory>
#include <string>

namespace Brakk::Vusk::ContentManagement::AssetBundles {

template <class T = void>
class AsyncOp;

template <>
class AsyncOp<void> {
  public:
    virtual ~AsyncOp() = default;

    std::any Result;
    bool IsDone = false;
    // Free text for diagnostics.
    std::string DebugInfo;

    // Set by the operation's creator right after making it.
    void SetCoroutine(Engine::Routine coroutine) { mCoroutine = std::move(coroutine); }
    // The first caller drives the operation's routine as its child; later ones wait until it is done.
    static Engine::Routine Run(std::shared_ptr<AsyncOp<void>> op);

  private:
    Engine::Routine mCoroutine;
};

template <class T>
class AsyncOp : public AsyncOp<void> {
  public:
    // The result as a T: a default T while there is none; another type is a bad_any_cast.
    T Value() const { return Result.has_value() ? std::any_cast<T>(Result) : T{}; }
};

}  // namespace Brakk::Vusk::ContentManagement::AssetBundles
