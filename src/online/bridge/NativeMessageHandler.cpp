/*
 * Carries messages from the library's C callback to C++ receivers. NativeCallback copies the raw
 * buffers into owned strings and bytes, using a scratch buffer per thread, and FireNativeCallback
 * queues the result. ProcessMessages later looks up each message's receiver by id and calls it.
 * Everything but the scratch buffers lives in one process-wide state, which Initialize prepares
 * and Reset empties.
 */
#include "online/bridge/NativeMessageHandler.h"

#include "engine/base/Log.h"
#include "online/native/NativeApi.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace Brakk::Vusk {

namespace {

struct HandlerState {
    int nextReceiverIdentifier = 0;
    std::map<int, INativeMessageReceiver*> registeredReceivers;
    std::vector<NativeMessage> bufferedMessages;
    std::vector<NativeMessage> currentMessages;
    // Warnings of the callback threads, written to the log on the main thread.
    std::vector<std::string> pendingWarnings;
    // Guards bufferedMessages and pendingWarnings, which callback threads append to. Registration
    // and dispatch use the receiver map without it, which is why both belong to the main thread.
    std::mutex messageLock;
    bool isInitialized = false;
    std::atomic<std::int32_t> messageBufferSize{0};
};

HandlerState& State() {
    static HandlerState state;
    return state;
}

// Each calling thread decodes into a buffer of its own, which only grows.
thread_local std::vector<char> tScratch;

// Returns at least `needed` bytes, doubling the size until it fits: from 32768, a request for
// 70000 goes through 65536 to 131072. The pointer holds until the same thread's next call, which
// may replace the buffer. The caller must not hold messageLock, since growing takes it.
char* Scratch(std::size_t needed) {
    std::size_t size = tScratch.size();
    // At least 1, because doubling 0 would never end.
    if (size == 0)
        size = static_cast<std::size_t>(std::max<std::int32_t>(State().messageBufferSize.load(), 1));
    bool grew = false;
    while (size < needed) {
        size *= 2;
        grew = true;
    }
    // The old contents are dropped rather than copied; NativeCallback refills the buffer from its
    // start after each call.
    if (size != tScratch.size()) tScratch = std::vector<char>(size);
    if (grew) {
        HandlerState& state = State();
        std::lock_guard lock(state.messageLock);
        state.pendingWarnings.emplace_back("WARNING: Need to realloc native message buffer!");
    }
    return tScratch.data();
}

}  // namespace

void NativeMessageHandler::Initialize() {
    HandlerState& state = State();
    if (state.isInitialized) return;
    // Stored before the callback is registered, since a callback may come at once on another
    // thread and size its scratch buffer from it.
    state.messageBufferSize = MessageBufferSize;
    NativeMessageHandler_RegisterCallbackObject(&NativeMessageHandler::NativeCallback, MessageBufferSize, 1);
    state.isInitialized = true;
}

bool NativeMessageHandler::IsInitialized() {
    return State().isInitialized;
}

int NativeMessageHandler::RegisterMessageReceiver(INativeMessageReceiver* receiver) {
    HandlerState& state = State();
    // Incremented before use, so the first id is 1 and 0 stays free to mean no receiver.
    int id = ++state.nextReceiverIdentifier;
    state.registeredReceivers[id] = receiver;
    return id;
}

void NativeMessageHandler::FireNativeCallback(int callbackObject, int callbackMethod,
                                              std::string moduleIdentifier, NativeArguments messageArguments,
                                              NativeData binaryData) {
    if (callbackObject == 0) return;
    // Built before the lock is taken, so that the lock covers only the append.
    NativeMessage message(callbackObject, callbackMethod, std::move(moduleIdentifier),
                          std::move(messageArguments), std::move(binaryData));
    HandlerState& state = State();
    std::lock_guard lock(state.messageLock);
    state.bufferedMessages.push_back(std::move(message));
}

void NativeMessageHandler::ProcessMessages() {
    HandlerState& state = State();
    std::vector<std::string> warnings;
    {
        std::lock_guard lock(state.messageLock);
        // currentMessages was cleared at the end of the last pass, so the callback threads get an
        // empty list. A message that a receiver queues during the dispatch lands there and waits
        // for the next call.
        std::swap(state.bufferedMessages, state.currentMessages);
        warnings.swap(state.pendingWarnings);
    }
    for (const std::string& w : warnings) Engine::Log::Info("{}", w);
    for (const NativeMessage& message : state.currentMessages) {
        if (message.CallbackObject() == 0) continue;
        auto it = state.registeredReceivers.find(message.CallbackObject());
        if (it == state.registeredReceivers.end() || !it->second) continue;
        // An exception costs only the message that raised it; the loop goes on, and the list is
        // still cleared afterwards.
        try {
            it->second->OnNativeMessageReceived(message.CallbackMethod(), message.ModuleIdentifier(),
                                                message.MessageArguments(), message.MessageData());
        } catch (const std::exception& e) {
            Engine::Log::Error("Failed to process message ({0}/{1}): {2}\n{3}", message.CallbackObject(),
                               message.CallbackMethod(), e.what(), typeid(e).name());
        } catch (...) {
            Engine::Log::Error("Failed to process message ({0}/{1}): {2}\n{3}", message.CallbackObject(),
                               message.CallbackMethod(), "unknown exception", "");
        }
    }
    state.currentMessages.clear();
}

NativeArguments NativeMessageHandler::MarshalStringArray(char** block, std::int32_t count) {
    if (count <= 0 || !block) return std::nullopt;
    std::vector<std::string> strings;
    strings.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        // A null entry becomes an empty string, so later strings keep their positions. The copy
        // must come before the free.
        strings.emplace_back(block[i] ? block[i] : "");
        // The library allocates the block and its strings with malloc and hands them over.
        std::free(block[i]);  // NOLINT(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
    }
    std::free(block);  // NOLINT(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
    return strings;
}

void NativeMessageHandler::NativeCallback(std::int32_t callbackObject, std::int32_t callbackMethod,
                                          const char* cModuleIdentifier, std::int32_t cModuleIdentifierSize,
                                          const char* cMessageArguments, std::int32_t cArgumentSize,
                                          std::int32_t cArgumentCount, const std::uint8_t* cBinaryData,
                                          std::int32_t cBinaryDataSize) {
    std::string module;
    if (cModuleIdentifierSize > 0 && cModuleIdentifier) {
        char* scratch = Scratch(static_cast<std::size_t>(cModuleIdentifierSize));
        std::memcpy(scratch, cModuleIdentifier, static_cast<std::size_t>(cModuleIdentifierSize));
        // The explicit length keeps zero bytes inside the identifier and needs no terminator after
        // it.
        module.assign(scratch, static_cast<std::size_t>(cModuleIdentifierSize));
    }
    NativeArguments arguments;
    if (cArgumentCount > 0 && cArgumentSize > 0 && cMessageArguments) {
        auto size = static_cast<std::size_t>(cArgumentSize);
        char* scratch = Scratch(size);
        std::memcpy(scratch, cMessageArguments, size);
        // Made at full count up front: entries for which no terminated string follows stay empty,
        // and strings beyond the count are ignored. The seven bytes "ab\0\0cd\0" with count 3 give
        // "ab", "" and "cd"; with count 5, two more empty strings follow.
        arguments.emplace(static_cast<std::size_t>(cArgumentCount));
        std::size_t start = 0, taken = 0;
        for (std::size_t i = 0; i < size && taken < arguments->size(); ++i) {
            if (scratch[i] != '\0') continue;
            (*arguments)[taken++].assign(scratch + start, i - start);
            start = i + 1;
        }
    }
    NativeData data;
    // Copied, so the queued message does not depend on the library's memory after the callback
    // returns. Zero bytes of data count as no data.
    if (cBinaryDataSize > 0 && cBinaryData) data.emplace(cBinaryData, cBinaryData + cBinaryDataSize);
    FireNativeCallback(callbackObject, callbackMethod, std::move(module), std::move(arguments),
                       std::move(data));
}

std::size_t NativeMessageHandler::ScratchBufferSize() {
    return tScratch.size();
}

// Ids start at 1 again afterwards, so a receiver that remembers its id must forget it too, as
// LambdaReceiver::Reset does. Not to be called from a receiver, because it clears the list that
// ProcessMessages is walking. The threads' scratch buffers keep their size.
void NativeMessageHandler::Reset() {
    HandlerState& state = State();
    std::lock_guard lock(state.messageLock);
    state.nextReceiverIdentifier = 0;
    state.registeredReceivers.clear();
    state.bufferedMessages.clear();
    state.currentMessages.clear();
    state.pendingWarnings.clear();
    state.isInitialized = false;
    state.messageBufferSize = 0;
}

}  // namespace Brakk::Vusk
