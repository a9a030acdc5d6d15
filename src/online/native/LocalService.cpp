// The local online service: the entry points of NativeApi.h over one local player whose sign-in state
// and achievements, and whose cloud slots, are files in a folder of their own. Requests that are
// answered by a message are queued to a worker thread, which answers them in order through the
// registered callback; the state is guarded by one lock, which is never held during a callback.

#include "engine/system/AtomicFile.h"
#include "engine/system/Paths.h"
#include "online/native/AchievementsScreen.h"
#include "online/native/NativeApi.h"
#include "online/native/ServiceControl.h"

#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Brakk::OnlineService {
namespace {

namespace fs = std::filesystem;

// Result codes and account states of the cloud module's answers.
constexpr int Success = 0, UnknownError = 1, NotAuthenticated = 100;
constexpr int AccountCouldNotDetermine = 0, AccountAvailable = 1, AccountNoAccount = 3;
constexpr const char* ModuleName = "local";
// Starts each slot file. ReadSlot treats a file that begins otherwise as no slot at all, so
// changing this text makes existing slots unreadable.
constexpr const char* SlotMagic = "BRKSLOT1";

// One answer to the game. Tasks build it under the state lock and Work sends it after the lock is
// released, so it holds copies and not references into the state.
struct Message {
    std::int32_t receiver = 0;
    std::int32_t method = 0;
    std::vector<std::string> arguments;
    std::vector<std::uint8_t> data;
};

// The first three arguments of the cloud messages. A message's own values, such as the slot number
// or the account status, are appended after them, so the order here is part of the message format.
struct CloudResult {
    int code = Success;
    int nativeCode = 0;
    std::string domain;
    void AppendTo(std::vector<std::string>& arguments) const {
        arguments.push_back(std::to_string(code));
        arguments.push_back(std::to_string(nativeCode));
        arguments.push_back(domain);
    }
};

// The defaults stand for an achievement with no stored progress: 0 of 1 steps, locked.
struct StoredAchievement {
    std::uint32_t steps = 0;
    std::uint32_t total = 1;
    bool unlocked = false;
};

// Both halves share one file, so a save that changes one of them has to write the other again.
struct Slot {
    std::vector<std::uint8_t> meta;
    std::vector<std::uint8_t> data;
};

// Lowest byte first, whatever the machine's byte order: 258 becomes the bytes 2, 1, 0, 0. GetU32
// reads the same order back.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads at `at` and moves it past the four bytes. On false both `at` and `v` are left as they
// were.
bool GetU32(const std::vector<std::uint8_t>& in, std::size_t& at, std::uint32_t& v) {
    // The first test keeps the unsigned subtraction from wrapping round to a huge remainder.
    if (at > in.size() || in.size() - at < 4) return false;
    v = 0;
    // The cast comes before the shift: a plain byte would be promoted to a signed int, which is
    // the wrong type for a shift by 24.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    at += 4;
    return true;
}

// A file that cannot be opened gives nullopt, while an empty one gives an empty vector. LoadPlayer
// relies on the difference between a new player and a damaged file.
std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Requests pass from the entry points through Post to Work, which runs each task on the state and
// hands its message to Send. The members up to Reset are open to the entry points, which take
// `lock` themselves; methods such as LoadPlayer, SavePlayer and CloudCheck expect it to be held
// already.
class Service {
  public:
    ~Service() { Stop(); }

    // --- worker
    // Queues a task for the worker; it runs under the lock and may give one message to send.
    // The worker starts with the first request if the framework has not started it.
    void Post(std::function<std::optional<Message>()> task) {
        // Comes before the guard below because Start takes the same lock, which is not recursive.
        Start();
        {
            std::lock_guard guard(mQueueLock);
            mTasks.push_back(std::move(task));
        }
        // Notified after the lock is released, so that the woken worker does not at once wait for
        // it again.
        mWake.notify_one();
    }

    // Does nothing while a worker exists. After Stop the thread is no longer joinable, so a later
    // request starts a new one.
    void Start() {
        std::lock_guard guard(mQueueLock);
        if (mWorker.joinable()) return;
        mStopping = false;
        mWorker = std::thread([this] { Work(); });
    }

    // Lets the worker answer what is already queued, then joins it. The lock is given up before
    // the join because Work needs it to finish. The destructor calls this too, as destroying a
    // joinable std::thread ends the program.
    void Stop() {
        {
            std::lock_guard guard(mQueueLock);
            if (!mWorker.joinable()) return;
            mStopping = true;
        }
        mWake.notify_all();
        mWorker.join();
        std::lock_guard guard(mQueueLock);
        mTasks.clear();
    }

    // Waits until the queue is empty and the last callback has returned. Call it without holding
    // `lock`, which the worker needs for its tasks, and not from the callback, where the worker
    // would be waiting for itself.
    void Flush() {
        std::unique_lock guard(mQueueLock);
        if (!mWorker.joinable()) return;
        mIdle.wait(guard, [this] { return mTasks.empty() && !mBusy; });
    }

    // Runs on the worker thread without the state lock, so the callback may call back into the
    // entry points that only queue or read state. With no callback registered the message is
    // dropped.
    void Send(const Message& m) const {
        NativeMessageCallback callback = mCallback.load();
        if (!callback) return;
        std::string bytes;
        // Each argument is followed by a zero byte, the last one too: {"1", "ab"} becomes five
        // bytes with a count of 2. An empty argument still takes its one byte, which keeps the
        // positions of the others.
        for (const std::string& a : m.arguments) {
            bytes += a;
            bytes.push_back('\0');
        }
        // The text lies in a local string and the data in the message, so both pointers are good
        // only until the callback returns.
        callback(m.receiver, m.method, ModuleName, static_cast<std::int32_t>(std::strlen(ModuleName)),
                 bytes.data(), static_cast<std::int32_t>(bytes.size()),
                 static_cast<std::int32_t>(m.arguments.size()), m.data.data(),
                 static_cast<std::int32_t>(m.data.size()));
    }

    // --- state, all under `lock`
    std::mutex lock;
    ServiceSettings settings;
    // Atomic because Send reads it without holding `lock`.
    std::atomic<NativeMessageCallback> mCallback{nullptr};
    // One flag for each Request, indexed by its value. Atomic, since entry points look at it
    // before they take the lock.
    std::array<std::atomic<bool>, RequestCount> failing{};
    bool started = false;

    std::int32_t expansionReceiver = 0;

    std::int32_t userReceiver = 0;
    std::map<std::string, std::string> backendData;
    std::vector<std::string> remoteIds;
    // Says that the player's file has been looked at, not that it was there. Configure and Reset
    // clear it so that the next LoadPlayer reads again.
    bool playerLoaded = false;
    bool signedIn = false;
    std::map<std::string, StoredAchievement> achievements;

    std::int32_t cloudReceiver = 0;
    // Zero means the cloud module is not started, and CloudCheck then refuses its requests. Valid
    // slots run from 0 to slotCount - 1.
    std::uint32_t slotCount = 0;
    // Bytes handed over for a slot but not yet written. They stay here until a save of that slot
    // succeeds.
    std::map<std::uint32_t, std::vector<std::uint8_t>> stagedMeta, stagedData;

    // The screen lives on the main thread only.
    AchievementsScreen screen;
    // The user the open screen was shown for, needed for the messages sent when it closes. Like
    // the screen it is used without the lock.
    std::string screenUser;

    bool Failing(Request r) const { return failing[static_cast<int>(r)].load(); }

    fs::path Folder() const {
        return settings.folder.empty() ? Engine::Paths::DefaultDataFolder() / "online" : settings.folder;
    }
    fs::path PlayerFile() const { return Folder() / "player.json"; }
    fs::path SlotFile(std::uint32_t slot) const {
        return Folder() / ("cloud-slot-" + std::to_string(slot) + ".bin");
    }

    bool IsPlayer(const char* userId) const { return userId && settings.playerId == userId; }

    // Reads the file once. The flag is set before the attempt, so a missing or damaged file leaves
    // a signed-out player with no progress instead of being tried again on each call.
    void LoadPlayer() {
        if (playerLoaded) return;
        playerLoaded = true;
        signedIn = false;
        achievements.clear();
        auto bytes = ReadFile(PlayerFile());
        if (!bytes) return;
        try {
            auto json = nlohmann::json::parse(bytes->begin(), bytes->end());
            signedIn = json.value("signedIn", false);
            // Needs a name of its own: items() only refers to the object, and a temporary would be
            // gone before the loop runs.
            const nlohmann::json stored = json.value("achievements", nlohmann::json::object());
            for (auto& [id, a] : stored.items()) {
                achievements[id] = {a.value("steps", 0u), a.value("total", 1u), a.value("unlocked", false)};
            }
        } catch (const std::exception&) {
            // Kept aside, so that a fresh start does not write over what may still be mended by hand.
            std::error_code ignored;
            fs::rename(PlayerFile(), fs::path(PlayerFile()) += ".broken", ignored);
            // A wrong type can throw halfway through the entries, so whatever was read before that
            // is dropped as well.
            signedIn = false;
            achievements.clear();
        }
    }

    // Writes the player's state; false and `error` when that fails.
    bool SavePlayer(std::string& error) const {
        // The whole state is written each time, not just what changed, so the maps in memory must
        // be complete before a save.
        nlohmann::json json;
        json["signedIn"] = signedIn;
        json["achievements"] = nlohmann::json::object();
        for (const auto& [id, a] : achievements) {
            json["achievements"][id] = {{"steps", a.steps}, {"total", a.total}, {"unlocked", a.unlocked}};
        }
        std::error_code ec;
        // An existing folder is not an error here; `ec` is set only when the folder cannot be
        // made.
        fs::create_directories(Folder(), ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        return Engine::WriteFileAtomically(PlayerFile(), json.dump(2) + "\n", error);
    }

    // The layout is the magic, the meta length, the meta bytes, the data length and the data
    // bytes. With 3 bytes of meta and 5 of data that is 8 + 4 + 3 + 4 + 5 = 24 bytes. A missing,
    // foreign or cut-off file gives nullopt; a length of 0 is valid and gives an empty half.
    std::optional<Slot> ReadSlot(std::uint32_t slot) const {
        auto bytes = ReadFile(SlotFile(slot));
        std::size_t magic = std::strlen(SlotMagic);
        if (!bytes || bytes->size() < magic || std::memcmp(bytes->data(), SlotMagic, magic) != 0)
            return std::nullopt;
        std::size_t at = magic;
        Slot s;
        std::uint32_t n = 0;
        // GetU32 must run first: it moves `at` past the length and proves it is still inside the
        // file, so the subtraction cannot wrap. The stored length is then checked before it is
        // used to form iterators.
        if (!GetU32(*bytes, at, n) || bytes->size() - at < n) return std::nullopt;
        s.meta.assign(bytes->begin() + static_cast<std::ptrdiff_t>(at),
                      bytes->begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (!GetU32(*bytes, at, n) || bytes->size() - at < n) return std::nullopt;
        s.data.assign(bytes->begin() + static_cast<std::ptrdiff_t>(at),
                      bytes->begin() + static_cast<std::ptrdiff_t>(at + n));
        return s;
    }

    // Must stay in step with ReadSlot, which expects exactly this order and these four-byte
    // lengths.
    bool WriteSlot(std::uint32_t slot, const Slot& s, std::string& error) const {
        std::vector<std::uint8_t> out(SlotMagic, SlotMagic + std::strlen(SlotMagic));
        PutU32(out, static_cast<std::uint32_t>(s.meta.size()));
        out.insert(out.end(), s.meta.begin(), s.meta.end());
        PutU32(out, static_cast<std::uint32_t>(s.data.size()));
        out.insert(out.end(), s.data.begin(), s.data.end());
        std::error_code ec;
        fs::create_directories(Folder(), ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        return Engine::WriteFileAtomically(SlotFile(slot), std::as_bytes(std::span(out)), error);
    }

    // The outcome of a cloud request before its own work: the injected failure, the module's start,
    // the sign-in and the slot's range.
    CloudResult CloudCheck(Request r, std::optional<std::uint32_t> slot) const {
        // The first check that fails decides the answer, so an injected refusal hides a missing
        // sign-in. The second number tells apart the cases that share UnknownError; saving and
        // reading a slot add 4 and 5.
        if (Failing(r)) return {UnknownError, 1, "local service: request refused"};
        if (cloudReceiver == 0 || slotCount == 0)
            return {UnknownError, 2, "local service: cloud not started"};
        if (!signedIn) return {NotAuthenticated, 0, "local service: not signed in"};
        // With three slots, 0 to 2 pass and 3 is refused. Requests that concern no single slot
        // pass nullopt and skip this.
        if (slot && *slot >= slotCount) return {UnknownError, 3, "local service: no such slot"};
        return {};
    }

    // Lists the ids in the order given to UserManager_initModule; one without a title shows its
    // id, and one without progress shows as locked at 0 percent. The result is a copy, so it can
    // be drawn after the lock is released.
    ScreenModel MakeScreenModel() const {
        ScreenModel model;
        model.playerName = settings.playerName;
        for (const std::string& id : remoteIds) {
            ScreenEntry entry;
            auto title = settings.achievementTitles.find(id);
            entry.title = title != settings.achievementTitles.end() ? title->second : id;
            if (auto a = achievements.find(id); a != achievements.end()) {
                entry.unlocked = a->second.unlocked;
                // Whole percent, rounded down: 3 of 8 steps gives 37. The test of the total avoids
                // a division by zero, as a total of 0 can come from the player's file.
                entry.percent =
                    a->second.total ? std::min(100u, a->second.steps * 100u / a->second.total) : 0;
            }
            model.entries.push_back(std::move(entry));
        }
        return model;
    }

    // Forgets the session but keeps the settings and the injected failures. The files are not
    // touched.
    void Reset() {
        std::lock_guard guard(lock);
        started = false;
        expansionReceiver = userReceiver = cloudReceiver = 0;
        backendData.clear();
        remoteIds.clear();
        playerLoaded = false;
        signedIn = false;
        achievements.clear();
        slotCount = 0;
        stagedMeta.clear();
        stagedData.clear();
        mCallback = nullptr;
    }

  private:
    void Work() {
        std::unique_lock guard(mQueueLock);
        while (true) {
            // The condition is checked before sleeping, so a task queued while the worker was busy
            // is not missed.
            mWake.wait(guard, [this] { return mStopping || !mTasks.empty(); });
            if (mTasks.empty()) break;  // stopping, with nothing left to answer
            auto task = std::move(mTasks.front());
            mTasks.pop_front();
            // Set under the same lock that guards the removal of the task. Otherwise Flush could
            // see an empty queue and an idle worker while a task is still in hand.
            mBusy = true;
            // The queue is free while the task and the callback run, so new requests can be added
            // meanwhile.
            guard.unlock();
            std::optional<Message> message;
            {
                // This scope ends before Send, which keeps the state lock out of the callback.
                std::lock_guard state(lock);
                message = task();
            }
            if (message) Send(*message);
            guard.lock();
            mBusy = false;
            if (mTasks.empty()) mIdle.notify_all();
        }
        mBusy = false;
        mIdle.notify_all();
    }

    // Guards the queue, the thread and the two flags below. It may be taken while `lock` is held,
    // as a failing UserManager_showAchievements does when it posts its answer. The reverse order
    // must not be introduced, or two threads could wait for each other.
    std::mutex mQueueLock;
    std::condition_variable mWake, mIdle;
    std::deque<std::function<std::optional<Message>()>> mTasks;
    std::thread mWorker;
    bool mStopping = false;
    bool mBusy = false;
};

// Built on first use and destroyed at exit, when the destructor stops the worker.
Service& TheService() {
    static Service service;
    return service;
}

// A null pointer or a size of 0 gives an empty vector, so the pointer is read only when there are
// bytes to copy.
std::vector<std::uint8_t> Copy(const std::uint8_t* bytes, std::uint32_t size) {
    if (!bytes || size == 0) return {};
    return std::vector<std::uint8_t>(bytes, bytes + size);
}

char* CopyString(const std::string& s) {
    // The caller of the library frees what it returns with free(), as it would a C library's.
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
    char* out = static_cast<char*>(std::malloc(s.size() + 1));
    // The extra byte takes the closing zero along. If the allocation failed, the caller gets null.
    if (out) std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

// Sign-out on the screen, then its closing.
void FinishScreen(Service& s, bool signOut) {
    // Copied first, because the member is cleared here while the tasks that name the user run
    // later.
    std::string user = s.screenUser;
    s.screen.Close();
    s.screenUser.clear();
    if (signOut) {
        // Queued before the closing message, so the game hears of the sign-out first. The player
        // is signed out in memory even when the save fails; the message then carries "0".
        s.Post([&s, user]() -> std::optional<Message> {
            s.signedIn = false;
            std::string error;
            bool saved = s.SavePlayer(error);
            return Message{s.userReceiver, 3, {user, saved ? "1" : "0"}, {}};
        });
    }
    s.Post([&s, user]() -> std::optional<Message> { return Message{s.userReceiver, 6, {user, "1"}, {}}; });
}

}  // namespace

// Only marks the player as not loaded. The file in the new folder is read by the next LoadPlayer,
// for instance from Platform_initFramework.
void ServiceControl::Configure(ServiceSettings settings) {
    Service& s = TheService();
    std::lock_guard guard(s.lock);
    s.settings = std::move(settings);
    s.playerLoaded = false;
}

// Takes effect at different moments. Refresh, SaveSlot and the two slot reads look at the flag
// when the worker reaches them; the other requests look when they are made.
void ServiceControl::SetFailing(Request request, bool failing) {
    TheService().failing[static_cast<int>(request)] = failing;
}

void ServiceControl::ClearFailures() {
    for (auto& f : TheService().failing) f = false;
}

// The worker is stopped first, while the callback and receivers are still set, so that queued
// requests are answered. Resetting earlier would lose those messages.
void ServiceControl::Shutdown() {
    Service& s = TheService();
    s.Stop();
    s.screen.Close();
    s.screenUser.clear();
    s.Reset();
}

void ServiceControl::Flush() {
    TheService().Flush();
}

bool ServiceControl::IsScreenOpen() {
    return TheService().screen.IsOpen();
}

std::optional<ScreenModel> ServiceControl::ShownScreen() {
    const Service& s = TheService();
    if (!s.screen.IsOpen()) return std::nullopt;
    return s.screen.Model();
}

// Takes the same path as a real button press, so the same messages follow. False when no screen is
// open or no button is named.
bool ServiceControl::PressScreenButton(ScreenAction button) {
    Service& s = TheService();
    if (!s.screen.IsOpen() || button == ScreenAction::None) return false;
    FinishScreen(s, button == ScreenAction::SignOut);
    return true;
}

// Needs no open window. The player is loaded if necessary, and the drawing is done on a copy
// outside the lock.
bool ServiceControl::RenderScreenToFile(const std::filesystem::path& png, int width, int height) {
    Service& s = TheService();
    ScreenModel model;
    {
        std::lock_guard guard(s.lock);
        s.LoadPlayer();
        model = s.MakeScreenModel();
    }
    return AchievementsScreen::DrawToPng(model, width, height, png);
}

}  // namespace Brakk::OnlineService

using namespace Brakk::OnlineService;

extern "C" {

void Platform_initFramework() {
    Service& s = TheService();
    {
        std::lock_guard guard(s.lock);
        s.started = true;
        s.LoadPlayer();
    }
    s.Start();
}

// The screen's input is handled only in this call, so an open screen reacts only while the game
// keeps calling it.
void Platform_updateFramework() {
    Service& s = TheService();
    if (!s.screen.IsOpen()) return;
    switch (s.screen.Pump()) {
        case ScreenAction::None:
            break;
        case ScreenAction::Close:
            FinishScreen(s, false);
            break;
        case ScreenAction::SignOut:
            FinishScreen(s, true);
            break;
    }
}

void NativeMessageHandler_RegisterCallbackObject(NativeMessageCallback callback, std::int32_t, std::int32_t) {
    TheService().mCallback = callback;
}

void ExpansionFileManager_init(std::int32_t receiverId, std::int32_t, std::int32_t, std::int32_t) {
    Service& s = TheService();
    std::lock_guard guard(s.lock);
    s.expansionReceiver = receiverId;
}

void ExpansionFileManager_checkExpansionFiles() {
    Service& s = TheService();
    // Read now and carried into the task, so a later change of the flag does not alter this
    // request.
    bool ok = !s.Failing(Request::ExpansionCheck);
    // The game ships whole, so there is nothing to fetch: the check passes.
    s.Post([&s, ok]() -> std::optional<Message> {
        return Message{s.expansionReceiver, 0, {ok ? "1" : "0"}, {}};
    });
}

void UserManager_setBackendData(const char* key, const char* value) {
    Service& s = TheService();
    std::lock_guard guard(s.lock);
    if (key) s.backendData[key] = value ? value : "";
}

std::int32_t UserManager_initModule(std::int32_t receiverId, const char* const* remoteAchievementIds,
                                    std::int32_t count) {
    Service& s = TheService();
    // A refused start is answered by the result alone.
    if (s.Failing(Request::InitModule)) return 0;
    {
        std::lock_guard guard(s.lock);
        s.userReceiver = receiverId;
        s.remoteIds.clear();
        // A null array counts as empty and null entries are skipped. A repeated call replaces the
        // earlier list.
        for (std::int32_t i = 0; remoteAchievementIds && i < count; ++i) {
            if (remoteAchievementIds[i]) s.remoteIds.emplace_back(remoteAchievementIds[i]);
        }
        s.LoadPlayer();
    }
    // The return value says only that the start was accepted; this message follows from the
    // worker.
    s.Post([&s]() -> std::optional<Message> { return Message{s.userReceiver, 0, {"1"}, {}}; });
    return 1;
}

// Returns the player's id and then the name. The block and each string are separate allocations,
// so the caller has three to free.
char** UserManager_getDefaultUser(std::int32_t* size) {
    Service& s = TheService();
    std::lock_guard guard(s.lock);
    // Freed by the caller with free(), as the library's blocks are.
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
    auto** block = static_cast<char**>(std::malloc(2 * sizeof(char*)));
    if (!block) {
        if (size) *size = 0;
        return nullptr;
    }
    block[0] = CopyString(s.settings.playerId);
    block[1] = CopyString(s.settings.playerName);
    if (size) *size = 2;
    return block;
}

// Does not wait for the queue: a sign-in that is still queued does not count yet. A null user is
// not signed in.
std::int32_t UserManager_isSignedIn(const char* userId) {
    Service& s = TheService();
    std::lock_guard guard(s.lock);
    return s.IsPlayer(userId) && s.signedIn ? 1 : 0;
}

void UserManager_signIn(const char* userId) {
    Service& s = TheService();
    // The task runs after this call has returned, so it takes a copy of the text and not the
    // caller's pointer.
    std::string user = userId ? userId : "";
    bool refused = s.Failing(Request::SignIn);
    s.Post([&s, user, refused]() -> std::optional<Message> {
        bool ok = !refused && user == s.settings.playerId;
        // A player who is already signed in gets success without another write.
        if (ok && !s.signedIn) {
            s.signedIn = true;
            std::string error;
            if (!s.SavePlayer(error)) {
                // Taken back so that memory agrees with the file and the failure that is reported.
                s.signedIn = false;
                ok = false;
            }
        }
        return Message{s.userReceiver, 2, {user, ok ? "1" : "0"}, {}};
    });
}

void UserManager_requestAchievements(const char* userId) {
    Service& s = TheService();
    std::string user = userId ? userId : "";
    bool refused = s.Failing(Request::RequestAchievements);
    s.Post([&s, user, refused]() -> std::optional<Message> {
        // The user comes first, then three arguments for each achievement: id, percent and
        // unlocked. Two achievements make 1 + 2 * 3 = 7 arguments.
        Message m{s.userReceiver, 5, {user}, {}};
        // A refused or unknown user's list comes back empty.
        if (refused || user != s.settings.playerId || !s.signedIn) return m;
        for (const std::string& id : s.remoteIds) {
            StoredAchievement a;
            if (auto it = s.achievements.find(id); it != s.achievements.end()) a = it->second;
            std::uint32_t percent = a.total ? std::min<std::uint32_t>(100, a.steps * 100 / a.total) : 0;
            m.arguments.push_back(id);
            m.arguments.push_back(std::to_string(percent));
            m.arguments.push_back(a.unlocked ? "true" : "false");
        }
        return m;
    });
}

void UserManager_updateAchievement(const char* userId, const char* remoteId, std::uint32_t steps,
                                   std::uint32_t totalSteps) {
    Service& s = TheService();
    if (s.Failing(Request::UpdateAchievement) || !userId || !remoteId) return;
    std::string user = userId, id = remoteId;
    s.Post([&s, user, id, steps, totalSteps]() -> std::optional<Message> {
        // An update sends no message in any case; one that does not apply is simply dropped.
        if (user != s.settings.playerId || !s.signedIn) return std::nullopt;
        // Checked before the lookup below, which would otherwise create an entry for an unknown
        // id.
        if (std::find(s.remoteIds.begin(), s.remoteIds.end(), id) == s.remoteIds.end()) return std::nullopt;
        StoredAchievement& a = s.achievements[id];
        // Progress only rises and an unlocked achievement is final. With 3 steps stored, updates
        // to 2 or 3 are ignored, while 5 of 5 is stored and unlocks it.
        if (a.unlocked || steps <= a.steps) return std::nullopt;
        a.steps = steps;
        // A total of 0 is taken as 1, so the first step unlocks the achievement.
        a.total = totalSteps ? totalSteps : 1;
        a.unlocked = a.steps >= a.total;
        std::string error;
        s.SavePlayer(error);
        return std::nullopt;
    });
}

void UserManager_showAchievements(const char* userId) {
    Service& s = TheService();
    std::string user = userId ? userId : "";
    // Failure and closing share method 6: "0" here, "1" from FinishScreen.
    auto answerFailure = [&s, user] {
        s.Post([&s, user]() -> std::optional<Message> {
            return Message{s.userReceiver, 6, {user, "0"}, {}};
        });
    };
    if (s.Failing(Request::ShowAchievements) || s.screen.IsOpen()) return answerFailure();
    // What is shown includes every update queued before this call.
    s.Flush();
    ScreenModel model;
    {
        // Taken only after Flush, since the worker needs this lock to empty the queue.
        std::lock_guard guard(s.lock);
        if (user != s.settings.playerId || !s.signedIn) return answerFailure();
        model = s.MakeScreenModel();
    }
    std::string error;
    if (!s.screen.Open(std::move(model), error)) return answerFailure();
    // Opening sends nothing by itself; the message of success comes when the screen is closed.
    s.screenUser = user;
}

void CloudSaveManager_init(std::int32_t receiverId, std::uint32_t numSlots) {
    Service& s = TheService();
    bool refused = s.Failing(Request::CloudInit);
    s.Post([&s, receiverId, numSlots, refused]() -> std::optional<Message> {
        CloudResult result;
        if (refused) {
            result = {UnknownError, 1, "local service: request refused"};
        } else {
            s.cloudReceiver = receiverId;
            s.slotCount = numSlots;
        }
        // Addressed to the caller's own receiver, because a refused start leaves cloudReceiver
        // unchanged.
        Message m{receiverId, 0, {}, {}};
        result.AppendTo(m.arguments);
        return m;
    });
}

void CloudSaveManager_getAccountStatus() {
    Service& s = TheService();
    bool refused = s.Failing(Request::AccountStatus);
    s.Post([&s, refused]() -> std::optional<Message> {
        Message m{s.cloudReceiver, 1, {}, {}};
        CloudResult result;
        // Being signed out is a valid answer here and not an error, which is why CloudCheck is not
        // used.
        int status = s.signedIn ? AccountAvailable : AccountNoAccount;
        if (refused) {
            result = {UnknownError, 1, "local service: request refused"};
            status = AccountCouldNotDetermine;
        }
        result.AppendTo(m.arguments);
        m.arguments.push_back(std::to_string(status));
        return m;
    });
}

void CloudSaveManager_refresh() {
    Service& s = TheService();
    s.Post([&s]() -> std::optional<Message> {
        Message m{s.cloudReceiver, 2, {}, {}};
        // There is no remote copy to fetch, so the outcome of the checks is the whole answer.
        s.CloudCheck(Request::Refresh, std::nullopt).AppendTo(m.arguments);
        return m;
    });
}

void CloudSaveManager_saveSlot(std::uint32_t slot) {
    Service& s = TheService();
    s.Post([&s, slot]() -> std::optional<Message> {
        CloudResult result = s.CloudCheck(Request::SaveSlot, slot);
        if (result.code == Success) {
            // Starts from what the file holds, so a half that was not staged survives. With only
            // new meta staged, the old data is written back beside it.
            Slot stored = s.ReadSlot(slot).value_or(Slot{});
            if (auto it = s.stagedMeta.find(slot); it != s.stagedMeta.end()) stored.meta = it->second;
            if (auto it = s.stagedData.find(slot); it != s.stagedData.end()) stored.data = it->second;
            std::string error;
            if (s.WriteSlot(slot, stored, error)) {
                // Dropped only after a successful write, so a failed save can be requested again
                // without handing the bytes over anew.
                s.stagedMeta.erase(slot);
                s.stagedData.erase(slot);
            } else {
                result = {UnknownError, 4, "local service: " + error};
            }
        }
        Message m{s.cloudReceiver, 3, {}, {}};
        result.AppendTo(m.arguments);
        m.arguments.push_back(std::to_string(slot));
        return m;
    });
}

std::int32_t CloudSaveManager_slotExists(std::uint32_t slot) {
    Service& s = TheService();
    // Must come before the lock, which the worker needs to carry out that save.
    s.Flush();  // a save queued before this call counts
    std::lock_guard guard(s.lock);
    if (s.CloudCheck(Request::SlotExists, slot).code != Success) return 0;
    return s.ReadSlot(slot).has_value() ? 1 : 0;
}

namespace {

void AnswerSlotRead(std::uint32_t slot, Request request, int method) {
    Service& s = TheService();
    s.Post([&s, slot, request, method]() -> std::optional<Message> {
        // Reads what is in the file; bytes that are only staged do not show up until they are
        // saved. On failure the data stays empty and the result says why.
        CloudResult result = s.CloudCheck(request, slot);
        Message m{s.cloudReceiver, method, {}, {}};
        if (result.code == Success) {
            if (auto stored = s.ReadSlot(slot)) {
                m.data = request == Request::GetMetaData ? stored->meta : stored->data;
            } else {
                result = {UnknownError, 5, "local service: the slot is empty"};
            }
        }
        result.AppendTo(m.arguments);
        m.arguments.push_back(std::to_string(slot));
        return m;
    });
}

// Works at once under the lock, not through the queue, so a save requested afterwards finds the
// bytes. `staged` picks the map for meta or data. A size of 0 is allowed even with a null pointer
// and stages an empty half, which replaces the stored one on saving.
std::int32_t Stage(std::uint32_t slot, std::uint32_t size, const std::uint8_t* bytes, Request request,
                   std::map<std::uint32_t, std::vector<std::uint8_t>> Service::*staged) {
    Service& s = TheService();
    std::lock_guard guard(s.lock);
    if (s.CloudCheck(request, slot).code != Success || (size > 0 && !bytes)) return 0;
    (s.*staged)[slot] = Copy(bytes, size);
    return 1;
}

}  // namespace

void CloudSaveManager_getMetaData(std::uint32_t slot) {
    AnswerSlotRead(slot, Request::GetMetaData, 5);
}

void CloudSaveManager_getSaveData(std::uint32_t slot) {
    AnswerSlotRead(slot, Request::GetSaveData, 6);
}

std::int32_t CloudSaveManager_setMetaData(std::uint32_t slot, std::uint32_t size, const std::uint8_t* bytes) {
    // The slot file stays as it is until CloudSaveManager_saveSlot; staging the same slot again
    // replaces the earlier bytes.
    return Stage(slot, size, bytes, Request::SetMetaData, &Service::stagedMeta);
}

std::int32_t CloudSaveManager_setSaveData(std::uint32_t slot, std::uint32_t size, const std::uint8_t* bytes) {
    return Stage(slot, size, bytes, Request::SetSaveData, &Service::stagedData);
}

}  // extern "C"
