/*
 * Checks that Detail::ParseFlagNames turns a number, a name or a list of names into bits. ByName
 * supplies the bits of each name and Context collects the messages, so a case can compare the
 * result, the returned bool and the errors.
 */
#include "engine/scene/FlagNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brakk::Engine;

namespace {
// Keeps the messages only; the node and asset callbacks are stubs that these values have no use
// for.
struct Context : ReadContext {
    std::vector<std::string> errors;
    void Error(const Value&, std::string_view message) override { errors.emplace_back(message); }
    void ResolveNode(const Value&, std::function<void(Node*)>) override {}
    std::shared_ptr<Asset> LoadAsset(const Value&, std::type_index) override { return nullptr; }
};

// Red is 1 and Blue is 4, so both together give 5. For another name bits is left as it was.
bool ByName(std::string_view name, std::uint64_t& bits) {
    if (name != "Red" && name != "Blue") return false;
    bits = name == "Red" ? 1 : 4;
    return true;
}

Value List(std::initializer_list<const char*> names) {
    Value list = Value::List();
    for (const char* name : names) list.Append(Value::Scalar(name));
    return list;
}
}  // namespace

TEST(FlagNames, ReadsANumberANameOrAListOfNames) {
    struct Case {
        const char* what;
        Value value;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"number", Value::Scalar("12"), 12}, {"one name", Value::Scalar("Blue"), 4},
        {"list", List({"Red", "Blue"}), 5},  {"empty list", List({}), 0},
        {"nothing", Value::Null(), 0},
    };
    for (const Case& c : cases) {
        Context context;
        // Starts at a value no case expects, so the empty list and the null value must really
        // write 0.
        std::uint64_t out = 99;
        EXPECT_TRUE(Detail::ParseFlagNames(c.value, context, "colour", ByName, out)) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
        EXPECT_TRUE(context.errors.empty()) << c.what;
    }
}

TEST(FlagNames, AnUnknownNameIsReportedAndTheKnownOnesStillCount) {
    Context context;
    std::uint64_t out = 0;
    // Green stands between the known names: 5 comes out only if reading goes on past the failure.
    EXPECT_FALSE(Detail::ParseFlagNames(List({"Red", "Green", "Blue"}), context, "colour", ByName, out));
    EXPECT_EQ(out, 5u);
    ASSERT_EQ(context.errors.size(), 1u);
    EXPECT_EQ(context.errors[0], "unknown colour 'Green'");
    // A negative number is no count of flags: it is read as a name and not found.
    context.errors.clear();
    EXPECT_FALSE(Detail::ParseFlagNames(Value::Scalar("-1"), context, "colour", ByName, out));
    // out still held 5 from the list above, so a failed read overwrites it.
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(context.errors.size(), 1u);
}
