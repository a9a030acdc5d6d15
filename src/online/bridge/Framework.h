#pragma once
// The framework's start: the service library starts once, the bridge registers its callback, and the
// framework's own node "Vusk::Framework", which survives scene loads, pumps the library and the message
// queue each frame.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "online/bridge/NativeMessage.h"

#include <functional>
#include <map>

namespace Brakk::Vusk {

class Framework {
  public:
    static constexpr const char* GameObjectName = "Vusk::Framework";

    // The component on the framework's node: each frame the library's update, then the dispatch.
    class FrameworkObject : public Engine::Component {
      protected:
        void OnFrame() override;
        // Raises the framework's quitting notification.
        void OnQuit() override;
    };

    // Starts the framework once in the current engine.
    static void Init();
    // The framework's node, or nullptr before the start.
    static Engine::Node* GetGameObject();
    // Removes the framework's node, so that the next Init starts the framework again (the end of a run,
    // and tests).
    static void Reset();

  private:
    static inline Engine::Handle<Engine::Node> sGameObject;
};

// The two framework entry points.
class Platform {
  public:
    static void Initialize();
    static void UpdateFramework();
};

struct LambdaReceiverData {
    std::function<void(const NativeArguments&, const NativeData&)> callbackObject;
    bool isOneShot = false;
};

// A receiver whose handlers are kept by method number; nothing adds one in the game, so its messages are
// ignored.
class LambdaReceiver : public INativeMessageReceiver {
  public:
    static LambdaReceiver& Instance();
    // Registers the instance as a receiver unless it already is.
    static void Initialize();
    static void RemoveReceiver(int receiverIdentifier) { sRegisteredReceivers.erase(receiverIdentifier); }
    static std::map<int, LambdaReceiverData>& RegisteredReceivers() { return sRegisteredReceivers; }

    int ReceiverIdentifier() const { return mReceiverIdentifier; }
    void OnNativeMessageReceived(int callbackMethod, const std::string& moduleIdentifier,
                                 const NativeArguments& messageArguments,
                                 const NativeData& binaryData) override;
    // Back to unregistered (the end of a run, and tests).
    static void Reset();

  private:
    int mReceiverIdentifier = 0;
    static inline std::map<int, LambdaReceiverData> sRegisteredReceivers;
};

// A generic base for managers backed by a library module; kept on the framework's node.
template <class ManagerType, class ConnectorType, class DelegateType>
class AbstractManager : public Engine::Component, public INativeMessageReceiver {
  public:
    static ManagerType& Instance();
    virtual void Init();
    std::vector<DelegateType>& GetDelegates() { return mDefaultDelegates; }
    void AddDelegate(DelegateType newDelegate);
    void RemoveDelegate(const DelegateType& delegateToRemove);
    void RemoveDelegates() { mDefaultDelegates.clear(); }
    int GetReceiverId() const { return mReceiverIdentifier; }
    bool IsInitialized() const { return mIsInitialized; }

  protected:
    bool mIsInitialized = false;
    std::vector<DelegateType> mDefaultDelegates;
    int mReceiverIdentifier = 0;

  private:
    static inline Engine::Handle<ManagerType> mInstance;
};

}  // namespace Brakk::Vusk

#include "online/bridge/AbstractManager.inl"
