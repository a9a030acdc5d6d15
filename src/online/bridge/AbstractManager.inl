// The template part of AbstractManager (Framework.h).
#pragma once

#include "online/bridge/NativeMessageHandler.h"

#include <algorithm>
#include <stdexcept>

namespace Brakk::Vusk {

template <class M, class C, class D>
M& AbstractManager<M, C, D>::Instance() {
    if (M* existing = mInstance.Get()) return *existing;
    Engine::Node* node = Framework::GetGameObject();
    if (!node) throw std::logic_error("Framework must be initialized before creating manager instances");
    M* made = node->AddComponent<M>();
    mInstance = made->template GetHandle<M>();
    return *made;
}

template <class M, class C, class D>
void AbstractManager<M, C, D>::Init() {
    if (mIsInitialized) return;
    mReceiverIdentifier = NativeMessageHandler::RegisterMessageReceiver(this);
}

template <class M, class C, class D>
void AbstractManager<M, C, D>::AddDelegate(D newDelegate) {
    if constexpr (requires { newDelegate == nullptr; }) {
        if (newDelegate == nullptr) return;
    }
    if constexpr (requires { newDelegate == newDelegate; }) {
        if (std::find(mDefaultDelegates.begin(), mDefaultDelegates.end(), newDelegate) != mDefaultDelegates.end())
            return;
    }
    mDefaultDelegates.push_back(std::move(newDelegate));
}

template <class M, class C, class D>
void AbstractManager<M, C, D>::RemoveDelegate(const D& delegateToRemove) {
    if constexpr (requires { delegateToRemove == delegateToRemove; }) {
        std::erase(mDefaultDelegates, delegateToRemove);
    }
}

}  // namespace Brakk::Vusk
