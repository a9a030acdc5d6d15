#pragma once
// The framework's cloud-save service over the library's numbered slots. Each request goes out as a call
// of the library; its answer comes back as a message on the main thread and is raised as one of seven
// events. For each asynchronous request a routine sends it and waits for its answer. The service also
// owns what a slot holds: a gzip-compressed block of key=value lines (the metadata) and the
// gzip-compressed savegame bytes (the payload).

#include "engine/scene/Event.h"
#include "engine/scene/Routine.h"
#include "online/bridge/NativeMessage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Brakk::Vusk {

class CloudSaveManager : public INativeMessageReceiver {
  public:
    enum class ResultCode : std::int32_t {
        SUCCESS = 0,
        UNKNOWN_ERROR = 1,
        CANCELLED = 2,
        NOT_AUTHENTICATED = 100,
        ACCOUNT_RESTRICTED = 101,
        PERMISSION_FAILURE = 102,
        CONFLICT = 200,
        QUOTA_EXCEEDED = 201,
        NETWORK_FAILURE = 300,
        NETWORK_UNAVAILABLE = 301,
        SERVER_ERROR = 302,
        SERVICE_UNAVAILABLE = 303,
    };
    enum class AccountStatus : std::int32_t {
        COULD_NOT_DETERMINE = 0,
        AVAILABLE = 1,
        RESTRICTED = 2,
        NO_ACCOUNT = 3
    };
    enum class CallbackMethod : int {
        CALLBACK_FIRE_ON_INIT_FINISHED = 0,
        CALLBACK_FIRE_ON_ACCOUNT_STATUS_RECEIVED = 1,
        CALLBACK_FIRE_ON_REFRESH_FINISHED = 2,
        CALLBACK_FIRE_ON_SLOT_SAVED = 3,
        CALLBACK_FIRE_ON_SLOT_DELETED = 4,
        CALLBACK_FIRE_ON_SLOT_METADATA_RECEIVED = 5,
        CALLBACK_FIRE_ON_SLOT_DATA_RECEIVED = 6,
    };

    using Code = ResultCode;
    struct Result {
        Code ResultCode = Code::SUCCESS;
        std::int32_t NativeCode = 0;
        std::optional<std::string> NativeDomain;
        static Result CreateManagedResult(Code code) { return Result{code, 0, std::nullopt}; }
        bool IsSuccess() const { return ResultCode == Code::SUCCESS; }
    };

    // The metadata of a slot, in its order.
    using MetaData = std::vector<std::pair<std::string, std::string>>;
    using Bytes = std::vector<std::uint8_t>;

    // The slot of an answer whose slot could not be read; it ends whichever slot request waits.
    static constexpr int UnknownSlot = -1;
    // The most a block or payload may inflate to.
    static constexpr std::size_t MaxDecompressedSize = std::size_t{16} * 1024 * 1024;

    class CloudSaveSlot {};

    static CloudSaveManager& Instance();

    Engine::Event<Result> InitFinished;
    Engine::Event<Result, AccountStatus> AccountStatusReceived;
    Engine::Event<Result> RefreshFinished;
    Engine::Event<Result, int> SlotSaved;
    Engine::Event<Result, int> SlotDeleted;
    Engine::Event<Result, int, const std::optional<MetaData>&> SlotMetaDataReceived;
    Engine::Event<Result, int, const std::optional<Bytes>&> SlotDataReceived;

    void Init(int numSlots);
    void GetAccountStatus();
    void Refresh();
    void SaveSlot(int slot);
    void GetSlotMetaData(int slot);
    void GetSlotData(int slot);
    bool SlotExists(int slot);
    bool SetSlotMetaData(int slot, const std::optional<MetaData>& metaData);
    bool SetSlotData(int slot, const std::optional<Bytes>& saveData);
    // None until Init has run with at least one slot.
    const std::optional<std::vector<CloudSaveSlot>>& Slots() const { return mSlots; }

    Engine::Routine InitAsync(int numSlots, std::function<void(Result)> handler);
    Engine::Routine RefreshAsync(std::function<void(Result)> handler);
    Engine::Routine GetAccountStatusAsync(std::function<void(Result, AccountStatus)> handler);
    Engine::Routine SaveSlotAsync(int slot, std::function<void(Result, int)> handler);
    Engine::Routine GetSlotMetaDataAsync(int slot,
                                         std::function<void(Result, int, std::optional<MetaData>)> handler);
    Engine::Routine GetSlotDataAsync(int slot,
                                     std::function<void(Result, int, std::optional<Bytes>)> handler);

    void OnNativeMessageReceived(int callbackMethod, const std::string& moduleIdentifier,
                                 const NativeArguments& messageArguments,
                                 const NativeData& binaryData) override;

    // The two formats. Decompress gives none for data that is not one gzip stream or inflates past
    // MaxDecompressedSize; ParseMetaData gives none for a line without "=" or a repeated key.
    static Bytes Compress(std::span<const std::uint8_t> data);
    static std::optional<Bytes> Decompress(std::span<const std::uint8_t> compressed);
    static std::optional<MetaData> ParseMetaData(std::span<const std::uint8_t> compressed);

    int MessageReceiverId() const { return mMessageReceiverId; }
    // Back to not started, without subscribers (the end of a run, and tests).
    void Reset();

  private:
    int mMessageReceiverId = 0;
    std::optional<std::vector<CloudSaveSlot>> mSlots;
};

}  // namespace Brakk::Vusk
