#pragma once
// The bridge's message queue. The service library calls back on any thread; each call is decoded into a
// NativeMessage of its own and appended to the pending list under the one lock. Once a frame the main
// thread swaps the lists under that lock and hands the messages to their receivers outside it.

#include "online/bridge/NativeMessage.h"

#include <cstdint>
#include <map>
#include <string>

namespace Brakk::Vusk {

class NativeMessageHandler {
  public:
    static constexpr std::int32_t MessageBufferSize = 32768;

    // Registers the callback with the library, once.
    static void Initialize();
    static bool IsInitialized();
    // Receivers stay registered for the rest of the run; ids start at 1 and are never reused. Main
    // thread; the receiver must outlive the run (the managers are process-wide).
    static int RegisterMessageReceiver(INativeMessageReceiver* receiver);
    // Queues one message; a message for receiver id 0 is dropped. Any thread.
    static void FireNativeCallback(int callbackObject, int callbackMethod, std::string moduleIdentifier,
                                   NativeArguments messageArguments, NativeData binaryData);
    // Dispatches the pending messages in arrival order. Main thread.
    static void ProcessMessages();
    // Copies a string block that the library returned and frees it (and each string) with free().
    static NativeArguments MarshalStringArray(char** block, std::int32_t count);

    // The callback registered with the library.
    static void NativeCallback(std::int32_t callbackObject, std::int32_t callbackMethod,
                               const char* cModuleIdentifier, std::int32_t cModuleIdentifierSize,
                               const char* cMessageArguments, std::int32_t cArgumentSize,
                               std::int32_t cArgumentCount, const std::uint8_t* cBinaryData,
                               std::int32_t cBinaryDataSize);
    // The calling thread's decoding buffer size in bytes (0 before its first message).
    static std::size_t ScratchBufferSize();

    // Forgets every receiver and message (the end of a run, and tests).
    static void Reset();
};

}  // namespace Brakk::Vusk
