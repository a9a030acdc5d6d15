#pragma once
// One message of the online-service library, and the interface of the managers that receive them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brakk::Vusk {

using NativeArguments = std::optional<std::vector<std::string>>;
using NativeData = std::optional<std::vector<std::uint8_t>>;

// Set once when made, read only afterwards.
class NativeMessage {
  public:
    NativeMessage(std::int32_t callbackObject, std::int32_t callbackMethod, std::string moduleIdentifier,
                  NativeArguments messageArguments, NativeData messageData)
        : mCallbackObject(callbackObject),
          mCallbackMethod(callbackMethod),
          mModuleIdentifier(std::move(moduleIdentifier)),
          mMessageArguments(std::move(messageArguments)),
          mMessageData(std::move(messageData)) {}

    // The receiver id it is addressed to.
    std::int32_t CallbackObject() const { return mCallbackObject; }
    // The method number within the receiver's module.
    std::int32_t CallbackMethod() const { return mCallbackMethod; }
    // Empty when none came.
    const std::string& ModuleIdentifier() const { return mModuleIdentifier; }
    const NativeArguments& MessageArguments() const { return mMessageArguments; }
    const NativeData& MessageData() const { return mMessageData; }

  private:
    std::int32_t mCallbackObject;
    std::int32_t mCallbackMethod;
    std::string mModuleIdentifier;
    NativeArguments mMessageArguments;
    NativeData mMessageData;
};

class INativeMessageReceiver {
  public:
    virtual ~INativeMessageReceiver() = default;
    // Main thread, from the per-frame dispatch.
    virtual void OnNativeMessageReceived(int callbackMethod, const std::string& moduleIdentifier,
                                         const NativeArguments& messageArguments,
                                         const NativeData& binaryData) = 0;
};

// The protocol's booleans: "1" and "0".
class InteropUtil {
  public:
    static bool StringIsInteropBool(std::string_view str) { return str == "1" || str == "0"; }
    static bool StringToBool(std::string_view str) { return str == "1"; }
    static std::string BoolToString(bool b) { return b ? "1" : "0"; }
};

}  // namespace Brakk::Vusk
