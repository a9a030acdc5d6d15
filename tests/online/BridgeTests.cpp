/*
 * Drives the native message bridge through both of its entrances, the raw callback with a packed
 * argument buffer and the typed FireNativeCallback, and reads what a registered receiver is
 * handed. Sending only queues a message; ProcessMessages, called directly or by an engine frame,
 * delivers it on the calling thread. A test therefore registers a recorder, sends to the id it got
 * back, pumps, and checks only then. The last test covers the string form of booleans by itself.
 */
#include "OnlineFixture.h"
#include "online/bridge/NativeMessageHandler.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace Brakk;
using namespace Brakk::Vusk;

namespace {

// Holds copies, because the callback gets its arguments by reference and the tests compare them
// after the dispatch.
struct Received {
    int method;
    NativeArguments arguments;
    NativeData data;
};

// Stores the message before running the onReceive hook, so a hook that throws or sends again still
// leaves its message on record.
class Recorder : public INativeMessageReceiver {
  public:
    std::vector<Received> received;
    std::function<void(int)> onReceive;
    void OnNativeMessageReceived(int method, const std::string&, const NativeArguments& arguments,
                                 const NativeData& data) override {
        received.push_back({method, arguments, data});
        if (onReceive) onReceive(method);
    }
};

class BridgeTest : public Testing::OnlineFixture {
  protected:
    // Init gives the lambda receiver id 1, so the first recorder a test registers gets id 2.
    BridgeTest() { Framework::Init(); }
};

// The byte length and the argument count travel separately, so a test can make them disagree. The
// bytes are the caller's and may be gone right after the call, so the handler has to copy them
// before it returns.
void Send(int receiver, int method, const std::string& argumentBytes, int count) {
    NativeMessageHandler::NativeCallback(receiver, method, "mod", 3, argumentBytes.data(),
                                         static_cast<int>(argumentBytes.size()), count, nullptr, 0);
}

}  // namespace

TEST_F(BridgeTest, ArgumentsAreCutAtEachTerminatorAndCountedAsAnnounced) {
    struct Case {
        std::string bytes;
        int count;
        std::optional<std::vector<std::string>> expected;
    };
    // The length is spelled out because a plain literal would end at its first zero byte: two
    // letters and a terminator, twice, make 6.
    const std::string two("ab\0cd\0", 6);
    // The announced count sets the size of the result: 3 for two pieces adds an empty string, 1
    // drops "cd", and 0 gives no list at all instead of an empty one.
    const std::vector<Case> cases = {
        {two, 2, std::vector<std::string>{"ab", "cd"}},
        {two, 3, std::vector<std::string>{"ab", "cd", ""}},
        {two, 1, std::vector<std::string>{"ab"}},
        {std::string("ab\0cd", 5), 2, std::vector<std::string>{"ab", ""}},  // the unterminated piece is lost
        {two, 0, std::nullopt},
    };
    Recorder recorder;
    int id = NativeMessageHandler::RegisterMessageReceiver(&recorder);
    for (const Case& c : cases) Send(id, 4, c.bytes, c.count);
    NativeMessageHandler::ProcessMessages();
    // Stops the test on a wrong count, since the loop below indexes received by case.
    ASSERT_EQ(recorder.received.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(recorder.received[i].arguments, cases[i].expected) << i;
}

TEST_F(BridgeTest, ScratchBufferDoublesOnlyWhenATextDoesNotFitAndWarnsEachTime) {
    std::vector<std::size_t> sizes;
    std::thread caller([&sizes] {
        auto text = [](std::size_t n) { return std::string(n, 'x') + '\0'; };
        for (std::size_t length : {40000u, 70000u, 65536u}) {
            Send(1, 0, text(length), 1);
            sizes.push_back(NativeMessageHandler::ScratchBufferSize());
        }
    });
    caller.join();
    EXPECT_EQ(sizes, (std::vector<std::size_t>{65536, 131072, 131072}));
    int warnings = 0;
    // The sink is added after the sends and still sees the warnings, so ProcessMessages writes
    // them and not the sending thread.
    int sink = engine->GetLog().AddSink([&warnings](const Engine::LogRecord& r) {
        if (r.text == "WARNING: Need to realloc native message buffer!") ++warnings;
    });
    NativeMessageHandler::ProcessMessages();
    engine->GetLog().RemoveSink(sink);
    // Two for three texts: with their terminators, 40001 and 70001 bytes each forced a growth, to
    // 65536 and 131072, while 65537 bytes fit the buffer already grown.
    EXPECT_EQ(warnings, 2);
}

TEST_F(BridgeTest, MessagesArriveInOrderAndOnesSentDuringDispatchWaitForTheNextFrame) {
    Recorder recorder;
    int id = NativeMessageHandler::RegisterMessageReceiver(&recorder);
    // Only method 1 sends again, so the 9 it queues does not set off another.
    recorder.onReceive = [id](int method) {
        if (method == 1) NativeMessageHandler::FireNativeCallback(id, 9, "", std::nullopt, std::nullopt);
    };
    NativeMessageHandler::FireNativeCallback(id, 1, "", std::nullopt, std::nullopt);
    NativeMessageHandler::FireNativeCallback(id, 2, "", std::nullopt, std::nullopt);
    NativeMessageHandler::FireNativeCallback(0, 3, "", std::nullopt, std::nullopt);   // dropped
    NativeMessageHandler::FireNativeCallback(99, 4, "", std::nullopt, std::nullopt);  // nobody there
    Frames(1);
    ASSERT_EQ(recorder.received.size(), 2u);
    EXPECT_EQ(recorder.received[0].method, 1);
    EXPECT_EQ(recorder.received[1].method, 2);
    Frames(1);
    ASSERT_EQ(recorder.received.size(), 3u);
    EXPECT_EQ(recorder.received[2].method, 9);
}

TEST_F(BridgeTest, AThrowingReceiverLosesOnlyThatMessage) {
    Recorder recorder;
    int id = NativeMessageHandler::RegisterMessageReceiver(&recorder);
    recorder.onReceive = [](int method) {
        if (method == 1) throw std::runtime_error("boom");
    };
    std::vector<std::string> errors;
    engine->GetLog().AddSink([&errors](const Engine::LogRecord& r) {
        if (r.level == Engine::LogLevel::Error) errors.push_back(r.text);
    });
    NativeMessageHandler::FireNativeCallback(id, 1, "", std::nullopt, std::nullopt);
    NativeMessageHandler::FireNativeCallback(id, 2, "", std::nullopt, std::nullopt);
    NativeMessageHandler::ProcessMessages();
    EXPECT_EQ(recorder.received.size(), 2u);
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 is a starts-with test; what follows the exception's text is left open.
    // The brackets hold receiver id and method, here 2/1.
    EXPECT_EQ(errors[0].rfind("Failed to process message (" + std::to_string(id) + "/1): boom", 0), 0u);
}

TEST_F(BridgeTest, ASecondStartMakesNothingNew) {
    Engine::Node* node = Framework::GetGameObject();
    ASSERT_NE(node, nullptr);
    int lambdaId = LambdaReceiver::Instance().ReceiverIdentifier();
    EXPECT_EQ(lambdaId, 1);
    Framework::Init();
    EXPECT_EQ(Framework::GetGameObject(), node);
    EXPECT_EQ(LambdaReceiver::Instance().ReceiverIdentifier(), lambdaId);
    Recorder next;
    // The next free id is still 2, so the second Init registered no further receiver.
    EXPECT_EQ(NativeMessageHandler::RegisterMessageReceiver(&next), 2);
    EXPECT_EQ(engine->FindAll<Framework::FrameworkObject>(true).size(), 1u);
}

TEST_F(BridgeTest, CallbacksFromManyThreadsAllArriveInTheirThreadsOrder) {
    Recorder recorder;
    int id = NativeMessageHandler::RegisterMessageReceiver(&recorder);
    constexpr int threads = 4, perThread = 300;
    // Holds the senders back until every thread exists, so that their sends overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t) {
        senders.emplace_back([&go, id, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < perThread; ++i) {
                std::string bytes = std::to_string(t) + '\0' + std::to_string(i) + '\0';
                Send(id, 7, bytes, 2);
            }
        });
    }
    go = true;
    // The main thread dispatches while they send.
    for (int frame = 0; frame < 50; ++frame) NativeMessageHandler::ProcessMessages();
    for (auto& s : senders) s.join();
    // Picks up what was sent after the fiftieth round; without it the count below would depend on
    // timing.
    NativeMessageHandler::ProcessMessages();
    ASSERT_EQ(recorder.received.size(), static_cast<std::size_t>(threads * perThread));
    // The number due next from each sender. Threads may interleave freely: 0/0, 2/0, 0/1 passes,
    // but 0/1 ahead of 0/0 fails.
    std::vector<int> next(threads, 0);
    for (const Received& r : recorder.received) {
        int t = std::stoi(r.arguments->at(0));
        EXPECT_EQ(std::stoi(r.arguments->at(1)), next[t]++);
    }
}

TEST(InteropUtilTest, OnlyOneAndZeroAreBooleans) {
    EXPECT_TRUE(InteropUtil::StringIsInteropBool("1"));
    EXPECT_TRUE(InteropUtil::StringIsInteropBool("0"));
    EXPECT_FALSE(InteropUtil::StringIsInteropBool("true"));
    EXPECT_TRUE(InteropUtil::StringToBool("1"));
    // Other text converts to false without complaint, so a caller that must tell "0" from no
    // boolean has to ask StringIsInteropBool first.
    EXPECT_FALSE(InteropUtil::StringToBool("true"));
    EXPECT_EQ(InteropUtil::BoolToString(false), "0");
}
