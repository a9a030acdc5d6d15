/*
 * Checks host name resolution, stream copying, file access and XML against a fake DNS table,
 * memory streams and the system's temporary directory. The log is part of the contract: lookups
 * and reads that fail return a fallback and leave a record, so the tests compare texts as well as
 * results. Malformed XML is different and raises an exception.
 */
#include "core/XElement.h"
#include "core/logging/Logger.h"
#include "core/utilities/DnsResolver.h"
#include "core/utilities/FileSystem.h"
#include "core/utilities/StreamUtilities.h"
#include "core/utilities/XmlUtilities.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace Brakk::Platform::Utilities;
using Brakk::Core::XElement;
using Brakk::Core::XElementExtensions;

namespace {
// Keeps records of every level, in order. The sink points to this object, so it must not be copied
// or moved once built.
struct LogCapture {
    Brakk::Engine::Log log;
    std::vector<Brakk::Engine::LogRecord> records;
    LogCapture() {
        log.SetEcho(false);
        log.AddSink([this](const Brakk::Engine::LogRecord& r) { records.push_back(r); });
        log.Install();
    }
};

// Answers from a table instead of the network. An unknown name throws SocketException, which is
// how the resolver learns of a failed lookup.
struct FakeDns : IDnsApiWrapper {
    std::map<std::string, IPHostEntry> hosts;
    IPHostEntry GetHostEntry(const std::string& name) override {
        auto it = hosts.find(name);
        if (it == hosts.end()) throw Brakk::Core::SocketException("No such host is known");
        return it->second;
    }
};

struct Score {
    int coins = 0;
};
}  // namespace

// Tells XmlUtilities how to write and read a Score. It has to stand before the first Save or Load
// of a Score, since a specialization must be declared before its first use.
template <>
struct Brakk::Platform::Utilities::XmlSerializer<Score> {
    static XElement Serialize(const Score& s) {
        XElement e("Score");
        e.SetAttribute("coins", std::to_string(s.coins));
        return e;
    }
    static std::optional<Score> Deserialize(const XElement& e) {
        auto coins = e.Attribute("coins");
        // An absent attribute is reported as no value, whereas text that is not a number makes
        // std::stoi throw.
        if (!coins) return std::nullopt;
        return Score{std::stoi(*coins)};
    }
};

TEST(DnsResolver, ResolvesPortsAndFallsBack) {
    LogCapture capture;
    auto dns = std::make_shared<FakeDns>();
    // The IPv6 address is listed first, so taking the first entry would fail: the resolver has to
    // select by address family.
    dns->hosts["arcade"] = {
        {{AddressFamily::InterNetworkV6, "::1"}, {AddressFamily::InterNetwork, "10.1.2.3"}}};
    dns->hosts["v6only"] = {{{AddressFamily::InterNetworkV6, "::1"}}};
    DnsResolver resolver(dns);
    EXPECT_EQ(resolver.Resolve("arcade"), "10.1.2.3");
    EXPECT_EQ(resolver.Resolve("arcade:8080"), "10.1.2.3:8080");
    // The port must be a number. A name is logged and left out, but the address is still resolved.
    EXPECT_EQ(resolver.Resolve("arcade:http"), "10.1.2.3");
    EXPECT_EQ(resolver.Resolve("v6only"), "v6only");
    EXPECT_EQ(resolver.Resolve(":80"), "127.0.0.1");
    // The fallback returns the input whole, with its port, while the message names the host alone.
    EXPECT_EQ(resolver.Resolve("nowhere:1"), "nowhere:1");
    std::vector<std::string> texts;
    for (auto& r : capture.records) texts.push_back(r.text);
    EXPECT_EQ(texts[0], "DnsResolver.GetPort(): could not parse port 'http' - returning empty string");
    EXPECT_EQ(texts[1],
              "DnsResolver.ResolveAddress(): could not resolve 'v6only' - falling back to raw string");
    EXPECT_EQ(texts[2], "DnsResolver.Resolve(): empty hostName - returning 127.0.0.1");
    // Reads the last record rather than a fixed index, so the number of records written before it
    // by a failed lookup stays open.
    EXPECT_EQ(texts.back(),
              "DnsResolver.Resolve(): could not resolve 'nowhere' - falling back to raw string");
}

TEST(StreamUtilities, InMemoryStreamsGiveEverythingFilesTheRest) {
    std::istringstream memory("abcdef");
    memory.seekg(3);
    // The read position at 3 is ignored for a memory stream: all six bytes come back. The file
    // below is copied from its position on, so three bytes remain.
    auto all = StreamUtilities::CopyStreamToByteArray(memory);
    EXPECT_EQ(all.size(), 6u);

    auto path = std::filesystem::temp_directory_path() / "brakk-stream-test.bin";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened for reading.
    std::ofstream(path) << "abcdef";
    std::ifstream file(path, std::ios::binary);
    file.seekg(3);
    std::ostringstream rest;
    StreamUtilities::CopyStream(file, rest);
    EXPECT_EQ(rest.str(), "def");
    std::filesystem::remove(path);
}

TEST(FileSystemAndXml, RoundTripsAndLogsReadErrors) {
    LogCapture capture;
    FileSystem files;
    auto dir = std::filesystem::temp_directory_path() / "brakk-fs-test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "score.xml").string();
    XmlUtilities::Save(Score{12}, path);
    EXPECT_TRUE(files.CheckIfFileExists(path));
    EXPECT_EQ(XmlUtilities::Load<Score>(path)->coins, 12);
    // Well-formed XML without the coins attribute gives an empty result, as Deserialize returns
    // nothing. The unclosed tag in the next check is a syntax error and throws.
    EXPECT_FALSE(XmlUtilities::LoadFromString<Score>("<Score/>"));
    EXPECT_THROW(XmlUtilities::LoadFromString<Score>("<Score"), Brakk::Core::FormatException);

    std::string missing = (dir / "missing.txt").string();
    EXPECT_FALSE(files.ReadText(missing));
    // Exactly one record also shows that the successful save, check and load above logged nothing.
    ASSERT_EQ(capture.records.size(), 1u);
    EXPECT_EQ(capture.records[0].text.rfind("file read error: " + missing + "\nError message:", 0), 0u);
    std::filesystem::remove_all(dir);
}

TEST(XElementExtensions, LookupsIgnoreCaseDeletionDoesNot) {
    auto root =
        XElement::Parse(R"(<root xmlns:t="urn:t"><Item>1</Item><item>2</item><t:Item>3</t:Item></root>)");
    // A plain name ignores case but not the namespace: Item and item match, t:Item does not. It is
    // found with its namespace in the XName.
    EXPECT_EQ(XElementExtensions::EnumerateChildren(*root, "ITEM").size(), 2u);
    EXPECT_EQ(XElementExtensions::GetChild(*root, Brakk::Core::XName("urn:t", "item"))->Value(), "3");
    // Deletion compares case exactly and removes just the element with 1. The lookup after it
    // ignores case again and therefore finds the lower-case element with 2.
    XElementExtensions::DeleteChildren(*root, "Item");
    auto left = XElementExtensions::GetChild(*root, "Item");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Value(), "2");
}
