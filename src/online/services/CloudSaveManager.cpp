/*
 * Sends cloud-save requests to the service library, turns its answers into typed events, and packs
 * and unpacks what a slot stores. Init registers this object as a message receiver and gives the
 * library its id, so it comes before the other requests. Answers enter through
 * OnNativeMessageReceived, which parses the strings, unpacks any binary block and raises the
 * matching event. The Async routines subscribe, call the plain request, yield until the event
 * marks their shared record done, then unsubscribe and call the handler. Setting a slot's contents
 * and asking whether it exists give their answer directly, without an event.
 */
#include "online/services/CloudSaveManager.h"

#include "engine/base/Log.h"
#include "online/bridge/NativeMessageHandler.h"
#include "online/native/NativeApi.h"

#include <zlib.h>

#include <charconv>
#include <map>
#include <memory>

namespace Brakk::Vusk {

namespace {

constexpr std::size_t ChunkSize = std::size_t{1024} * 1024;

// The whole text must be one decimal int: "12" gives 12, while "", "12a" and a number too large
// for int give none.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Both characters are separators in the stored text. Key "a=b" with value "c" would be written as
// "a=b=c" and read back as key "a" with value "b".
bool HasInvalidCharacter(const std::string& text) {
    return text.find('=') != std::string::npos || text.find('\n') != std::string::npos;
}

// Shared between a routine and its event subscriber, so it outlives whichever goes first. Its
// address is also the subscriber's key, which keeps two routines waiting on the same event apart.
template <class T>
struct Waiting {
    bool done = false;
    CloudSaveManager::Result result;
    T value{};
    int slot = 0;
};

// Whether an answer for `slot` ends a request for `requested`.
bool ForRequest(int requested, int slot, const CloudSaveManager::Result& result) {
    // For a request on slot 2, an answer for 2 ends it with success or failure, and an answer for
    // 3 is passed over. UnknownSlot ends it only as a failure, since a success could not be tied
    // to a slot.
    return slot == requested || (slot == CloudSaveManager::UnknownSlot && !result.IsSuccess());
}

}  // namespace

CloudSaveManager& CloudSaveManager::Instance() {
    static CloudSaveManager instance;
    return instance;
}

// A count of zero or less does not reach the library. That failure is raised before this returns,
// so a subscriber has to be in place before the call.
void CloudSaveManager::Init(int numSlots) {
    if (numSlots <= 0) {
        Engine::Log::Error("Number of slots was {0}. The number of slots has to be > 0", numSlots);
        InitFinished.Raise(Result::CreateManagedResult(ResultCode::UNKNOWN_ERROR));
        return;
    }
    mSlots.emplace(static_cast<std::size_t>(numSlots));
    mMessageReceiverId = NativeMessageHandler::RegisterMessageReceiver(this);
    CloudSaveManager_init(mMessageReceiverId, static_cast<std::uint32_t>(numSlots));
}

void CloudSaveManager::GetAccountStatus() {
    CloudSaveManager_getAccountStatus();
}

void CloudSaveManager::Refresh() {
    CloudSaveManager_refresh();
}

// A negative slot is caught before the cast, which would turn -1 into 4294967295. The refusal is
// raised as the same event that a failed answer would raise.
void CloudSaveManager::SaveSlot(int slot) {
    if (slot < 0) return SlotSaved.Raise(Result::CreateManagedResult(ResultCode::UNKNOWN_ERROR), slot);
    CloudSaveManager_saveSlot(static_cast<std::uint32_t>(slot));
}

void CloudSaveManager::GetSlotMetaData(int slot) {
    if (slot < 0)
        return SlotMetaDataReceived.Raise(Result::CreateManagedResult(ResultCode::UNKNOWN_ERROR), slot,
                                          std::nullopt);
    CloudSaveManager_getMetaData(static_cast<std::uint32_t>(slot));
}

void CloudSaveManager::GetSlotData(int slot) {
    if (slot < 0)
        return SlotDataReceived.Raise(Result::CreateManagedResult(ResultCode::UNKNOWN_ERROR), slot,
                                      std::nullopt);
    CloudSaveManager_getSaveData(static_cast<std::uint32_t>(slot));
}

bool CloudSaveManager::SlotExists(int slot) {
    return slot >= 0 && CloudSaveManager_slotExists(static_cast<std::uint32_t>(slot)) != 0;
}

// Writes one line for each pair, in the given order, and hands over the compressed text. One bad
// pair refuses the whole set before anything is sent. An empty set is allowed: it is packed as a
// gzip stream of no bytes, which ParseMetaData reads back as an empty list.
bool CloudSaveManager::SetSlotMetaData(int slot, const std::optional<MetaData>& metaData) {
    if (slot < 0) {
        Engine::Log::Error("Slot id was {0}. Slot id has to be >= 0", slot);
        return false;
    }
    if (!metaData) {
        Engine::Log::Error("MetaData can not be null");
        return false;
    }
    std::string text;
    for (const auto& [key, value] : *metaData) {
        if (HasInvalidCharacter(key)) {
            Engine::Log::Error(
                "Key \"{0}\" contains an invalid character. Invalid characters are '=' and '\\n'", key);
            return false;
        }
        if (HasInvalidCharacter(value)) {
            Engine::Log::Error(
                "Value \"{0}\" (Key: \"{1}\") contains an invalid character. Invalid characters are '=' and "
                "'\\n'",
                value, key);
            return false;
        }
        text.append(key).append("=").append(value).append("\n");
    }
    Bytes block = Compress(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return CloudSaveManager_setMetaData(static_cast<std::uint32_t>(slot),
                                        static_cast<std::uint32_t>(block.size()), block.data()) != 0;
}

// Only an absent savegame is refused; an empty one is packed and sent like any other.
bool CloudSaveManager::SetSlotData(int slot, const std::optional<Bytes>& saveData) {
    if (slot < 0) {
        Engine::Log::Error("Slot id was {0}. Slot id has to be >= 0", slot);
        return false;
    }
    if (!saveData) {
        Engine::Log::Error("SaveData can not be null");
        return false;
    }
    Bytes payload = Compress(*saveData);
    return CloudSaveManager_setSaveData(static_cast<std::uint32_t>(slot),
                                        static_cast<std::uint32_t>(payload.size()), payload.data()) != 0;
}

// Packs the data in one call. An empty result means that zlib failed: even empty input gives a
// gzip header and trailer, so the two cases can be told apart.
CloudSaveManager::Bytes CloudSaveManager::Compress(std::span<const std::uint8_t> data) {
    z_stream stream{};
    // 15 window bits plus 16: a gzip wrapper.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound has to come after deflateInit2, since the bound depends on the stream's
    // settings. With that much room a single deflate with Z_FINISH can complete, so no loop is
    // needed.
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&stream, Z_FINISH);
    out.resize(status == Z_STREAM_END ? stream.total_out : 0);
    deflateEnd(&stream);
    return out;
}

// Inflates piece by piece and gives no partial result: damaged, cut-short or empty input gives
// none. Data is returned only on Z_STREAM_END, which zlib reports after checking the gzip
// trailer's checksum and length.
std::optional<CloudSaveManager::Bytes> CloudSaveManager::Decompress(
    std::span<const std::uint8_t> compressed) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
    // Releases the inflate state on every return below, so it is set up only once inflateInit2 has
    // succeeded.
    std::unique_ptr<z_stream, void (*)(z_stream*)> guard(&stream, [](z_stream* s) { inflateEnd(s); });
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    Bytes chunk(ChunkSize);
    Bytes out;
    while (true) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        int status = inflate(&stream, Z_NO_FLUSH);
        // Input that ends early can stop here too: when inflate can make no progress it reports
        // Z_BUF_ERROR, which is neither of these two.
        if (status != Z_OK && status != Z_STREAM_END) return std::nullopt;
        std::size_t produced = chunk.size() - stream.avail_out;
        // Tested before the append, so out never grows past 16777216 bytes; exactly that many are
        // still accepted. Checking after each piece of 1 MiB stops a small block from inflating
        // without limit.
        if (out.size() + produced > MaxDecompressedSize) return std::nullopt;
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
        if (status == Z_STREAM_END) return out;
        // Out of input before the stream's end: cut short.
        if (produced == 0 && stream.avail_in == 0) return std::nullopt;
    }
}

std::optional<CloudSaveManager::MetaData> CloudSaveManager::ParseMetaData(
    std::span<const std::uint8_t> compressed) {
    auto bytes = Decompress(compressed);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    MetaData entries;
    std::size_t start = 0;
    // With "a=1\n" the first pass takes "a=1" and sets start to 4, the size of the text. The
    // second finds an empty rest, skips it and sets start to 5, which ends the loop. A last line
    // without a line break is read as well.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) return std::nullopt;
        std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1);
        // Only the part up to a further "=" is the value.
        if (std::size_t more = value.find('='); more != std::string::npos) value.resize(more);
        for (const auto& entry : entries) {
            if (entry.first == key) return std::nullopt;
        }
        entries.emplace_back(std::move(key), std::move(value));
    }
    return entries;
}

// The strings are, in order, the result code, the native code, its domain and, where the answer
// has one, a slot or an account status. A callback number outside the enum raises nothing. A known
// one raises its event however bad the contents are, since a routine may be waiting for it.
void CloudSaveManager::OnNativeMessageReceived(int callbackMethod, const std::string&,
                                               const NativeArguments& messageArguments,
                                               const NativeData& binaryData) {
    static const std::vector<std::string> none;
    const std::vector<std::string>& args = messageArguments ? *messageArguments : none;
    const Result failed = Result::CreateManagedResult(ResultCode::UNKNOWN_ERROR);

    // A malformed answer still ends its request, as a failure.
    Result result = failed;
    std::optional<int> code = args.size() > 0 ? ParseInt(args[0]) : std::nullopt;
    std::optional<int> nativeCode = args.size() > 1 ? ParseInt(args[1]) : std::nullopt;
    bool wellFormed = code && nativeCode && args.size() > 2;
    if (wellFormed) result = Result{static_cast<ResultCode>(*code), *nativeCode, args[2]};
    // Read even when the first three strings are bad, so that a malformed answer which still names
    // its slot fails only the requests for that slot.
    std::optional<int> number = args.size() > 3 ? ParseInt(args[3]) : std::nullopt;
    if (!wellFormed) Engine::Log::Error("CloudSaveManager: malformed answer to request {0}", callbackMethod);

    // Gives the answer's slot, or makes the result a failure and gives UnknownSlot. Because it can
    // change the result, it must run before the result is tested or raised. A malformed answer has
    // been logged already, so it is not logged twice.
    auto slotOr = [&](Result& r) {
        if (!number) {
            if (wellFormed)
                Engine::Log::Error("CloudSaveManager: answer {0} without its slot", callbackMethod);
            r = failed;
            return UnknownSlot;
        }
        return *number;
    };

    switch (static_cast<CallbackMethod>(callbackMethod)) {
        case CallbackMethod::CALLBACK_FIRE_ON_INIT_FINISHED:
            InitFinished.Raise(result);
            break;
        case CallbackMethod::CALLBACK_FIRE_ON_ACCOUNT_STATUS_RECEIVED: {
            AccountStatus status = AccountStatus::COULD_NOT_DETERMINE;
            if (number) {
                status = static_cast<AccountStatus>(*number);
            } else {
                // Without a readable status the request counts as failed, even if its code said
                // success.
                result = failed;
            }
            AccountStatusReceived.Raise(result, status);
            break;
        }
        case CallbackMethod::CALLBACK_FIRE_ON_REFRESH_FINISHED:
            RefreshFinished.Raise(result);
            break;
        case CallbackMethod::CALLBACK_FIRE_ON_SLOT_SAVED: {
            int slot = slotOr(result);
            SlotSaved.Raise(result, slot);
            break;
        }
        case CallbackMethod::CALLBACK_FIRE_ON_SLOT_DELETED: {
            int slot = slotOr(result);
            SlotDeleted.Raise(result, slot);
            break;
        }
        case CallbackMethod::CALLBACK_FIRE_ON_SLOT_METADATA_RECEIVED: {
            int slot = slotOr(result);
            std::optional<MetaData> metaData;
            // A success whose block is absent or unreadable becomes a failure, so a successful
            // event always carries metadata.
            if (result.IsSuccess()) {
                if (binaryData) metaData = ParseMetaData(*binaryData);
                if (!metaData) {
                    Engine::Log::Error("CloudSaveManager: the metadata of slot {0} cannot be read", slot);
                    result = failed;
                }
            }
            SlotMetaDataReceived.Raise(result, slot, metaData);
            break;
        }
        case CallbackMethod::CALLBACK_FIRE_ON_SLOT_DATA_RECEIVED: {
            int slot = slotOr(result);
            std::optional<Bytes> data;
            if (result.IsSuccess()) {
                // Unpacked here, so subscribers get plain savegame bytes. A payload that inflates
                // to zero bytes still sets data, and the answer stays a success.
                if (binaryData) data = Decompress(*binaryData);
                if (!data) {
                    Engine::Log::Error("CloudSaveManager: the data of slot {0} cannot be read", slot);
                    result = failed;
                }
            }
            SlotDataReceived.Raise(result, slot, data);
            break;
        }
    }
}

// Subscribes before calling Init, because Init itself raises InitFinished for a bad count.
// Subscribed afterwards, the routine would miss that event and go on waiting.
Engine::Routine CloudSaveManager::InitAsync(int numSlots, std::function<void(Result)> handler) {
    auto waiting = std::make_shared<Waiting<bool>>();
    InitFinished.Add(waiting.get(), 0, [waiting](Result r) {
        waiting->result = std::move(r);
        waiting->done = true;
    });
    Init(numSlots);
    while (!waiting->done) co_await Engine::NextFrame();
    InitFinished.Remove(waiting.get(), 0);
    if (handler) handler(waiting->result);
}

// The answer to a refresh does not say which request it belongs to, so the next RefreshFinished
// ends this wait, even one that another caller's Refresh brought about.
Engine::Routine CloudSaveManager::RefreshAsync(std::function<void(Result)> handler) {
    auto waiting = std::make_shared<Waiting<bool>>();
    RefreshFinished.Add(waiting.get(), 0, [waiting](Result r) {
        waiting->result = std::move(r);
        waiting->done = true;
    });
    Refresh();
    while (!waiting->done) co_await Engine::NextFrame();
    RefreshFinished.Remove(waiting.get(), 0);
    if (handler) handler(waiting->result);
}

Engine::Routine CloudSaveManager::GetAccountStatusAsync(std::function<void(Result, AccountStatus)> handler) {
    auto waiting = std::make_shared<Waiting<AccountStatus>>();
    waiting->value = AccountStatus::COULD_NOT_DETERMINE;
    AccountStatusReceived.Add(waiting.get(), 0, [waiting](Result r, AccountStatus status) {
        waiting->result = std::move(r);
        waiting->value = status;
        waiting->done = true;
    });
    GetAccountStatus();
    while (!waiting->done) co_await Engine::NextFrame();
    AccountStatusReceived.Remove(waiting.get(), 0);
    if (handler) handler(waiting->result, waiting->value);
}

Engine::Routine CloudSaveManager::SaveSlotAsync(int slot, std::function<void(Result, int)> handler) {
    auto waiting = std::make_shared<Waiting<bool>>();
    waiting->slot = slot;
    SlotSaved.Add(waiting.get(), 0, [waiting](const Result& r, int answered) {
        // The subscriber stays attached until the routine resumes, so a second fitting answer may
        // come in between. Testing done keeps the first one.
        if (waiting->done || !ForRequest(waiting->slot, answered, r)) return;
        waiting->result = r;
        waiting->done = true;
    });
    SaveSlot(slot);
    while (!waiting->done) co_await Engine::NextFrame();
    SlotSaved.Remove(waiting.get(), 0);
    // Reports the slot that was asked for; the answer itself may have carried UnknownSlot.
    if (handler) handler(waiting->result, slot);
}

Engine::Routine CloudSaveManager::GetSlotMetaDataAsync(
    int slot, std::function<void(Result, int, std::optional<MetaData>)> handler) {
    auto waiting = std::make_shared<Waiting<std::optional<MetaData>>>();
    waiting->slot = slot;
    SlotMetaDataReceived.Add(waiting.get(), 0,
                             [waiting](const Result& r, int answered, const std::optional<MetaData>& m) {
                                 if (waiting->done || !ForRequest(waiting->slot, answered, r)) return;
                                 waiting->result = r;
                                 // Copied into the record because the event passes the metadata by
                                 // reference and the routine reads it only when it resumes.
                                 waiting->value = m;
                                 waiting->done = true;
                             });
    GetSlotMetaData(slot);
    while (!waiting->done) co_await Engine::NextFrame();
    SlotMetaDataReceived.Remove(waiting.get(), 0);
    if (handler) handler(waiting->result, slot, std::move(waiting->value));
}

Engine::Routine CloudSaveManager::GetSlotDataAsync(
    int slot, std::function<void(Result, int, std::optional<Bytes>)> handler) {
    auto waiting = std::make_shared<Waiting<std::optional<Bytes>>>();
    waiting->slot = slot;
    SlotDataReceived.Add(waiting.get(), 0,
                         [waiting](const Result& r, int answered, const std::optional<Bytes>& data) {
                             if (waiting->done || !ForRequest(waiting->slot, answered, r)) return;
                             waiting->result = r;
                             waiting->value = data;
                             waiting->done = true;
                         });
    GetSlotData(slot);
    while (!waiting->done) co_await Engine::NextFrame();
    SlotDataReceived.Remove(waiting.get(), 0);
    // Moved, not copied: the savegame can be megabytes long and the record is not read again.
    if (handler) handler(waiting->result, slot, std::move(waiting->value));
}

// Clears this side only and does not call the library. The receiver id is gone too, so a new Init
// has to register again.
void CloudSaveManager::Reset() {
    InitFinished.Clear();
    AccountStatusReceived.Clear();
    RefreshFinished.Clear();
    SlotSaved.Clear();
    SlotDeleted.Clear();
    SlotMetaDataReceived.Clear();
    SlotDataReceived.Clear();
    mMessageReceiverId = 0;
    mSlots.reset();
}

}  // namespace Brakk::Vusk
