/*
 * Starts the online-service library and keeps it running from a component on a node of its own.
 * Init sets up the library, the message handler and the lambda receiver before it creates that
 * node, so the first frame finds them ready. From then on each frame updates the library and
 * dispatches its messages; those for the lambda receiver are looked up by method number.
 */
#include "online/bridge/Framework.h"

#include "engine/scene/Engine.h"
#include "online/bridge/NativeMessageHandler.h"
#include "online/content/RuntimeSettings.h"
#include "online/native/NativeApi.h"

namespace Brakk::Vusk {

void Framework::FrameworkObject::OnFrame() {
    // Updating first lets messages queued during the update reach their receivers in the same
    // frame.
    Platform_updateFramework();
    NativeMessageHandler::ProcessMessages();
}

void Framework::FrameworkObject::OnQuit() {
    ContentManagement::RuntimeUtil::Quitting().Raise();
}

void Framework::Init() {
    if (sGameObject) return;
    Engine::Engine* engine = Engine::Engine::Current();
    // Checked before the library is touched, so this failure leaves nothing half started.
    if (!engine) throw std::logic_error("Framework::Init: no engine is running");
    Platform_initFramework();
    NativeMessageHandler::Initialize();
    LambdaReceiver::Initialize();
    Engine::Node* node = engine->CreateNode(GameObjectName);
    node->AddComponent<FrameworkObject>();
    engine->Scenes().KeepAcrossLoads(node);
    sGameObject = node->GetHandle();
}

Engine::Node* Framework::GetGameObject() {
    return sGameObject.Get();
}

void Framework::Reset() {
    if (Engine::Node* node = sGameObject.Get()) node->GetEngine().Destroy(node);
    sGameObject.Reset();
}

void Platform::Initialize() {
    Platform_initFramework();
}
void Platform::UpdateFramework() {
    Platform_updateFramework();
}

LambdaReceiver& LambdaReceiver::Instance() {
    static LambdaReceiver instance;
    return instance;
}

void LambdaReceiver::Initialize() {
    LambdaReceiver& instance = Instance();
    // Registered ids start at 1, so 0 means not yet registered.
    if (instance.mReceiverIdentifier <= 0)
        instance.mReceiverIdentifier = NativeMessageHandler::RegisterMessageReceiver(&instance);
}

void LambdaReceiver::OnNativeMessageReceived(int callbackMethod, const std::string&,
                                             const NativeArguments& messageArguments,
                                             const NativeData& binaryData) {
    auto it = sRegisteredReceivers.find(callbackMethod);
    if (it == sRegisteredReceivers.end()) return;
    // A copy, because the handler may remove its own entry while it runs, which would leave the
    // iterator dangling.
    LambdaReceiverData entry = it->second;
    if (entry.callbackObject) entry.callbackObject(messageArguments, binaryData);
    if (entry.isOneShot) RemoveReceiver(callbackMethod);
}

void LambdaReceiver::Reset() {
    Instance().mReceiverIdentifier = 0;
    sRegisteredReceivers.clear();
}

}  // namespace Brakk::Vusk
