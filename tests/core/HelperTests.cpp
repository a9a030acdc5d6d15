/*
 * Checks small helpers that need no engine: case-blind comparison, a heap-based queue, sequence
 * and dictionary functions, containers with a size limit and the parsing of offsets. The checks
 * concentrate on the edges, such as empty input, missing keys, values halfway between two integers
 * and a container that is full. Misuse is expected to raise the Core exception types rather than
 * return a default.
 */
#include "core/Extensions.h"
#include "core/LegacyOffset.h"
#include "core/PriorityQueue.h"
#include "core/StringExtensions.h"
#include "core/utilities/Collections.h"
#include "core/utilities/SequenceExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Brakk::Core::StringExtensions;
using namespace Brakk::Platform::Utilities;

TEST(StringExtensions, EqualsIgnoreCase) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Case is ignored beyond ASCII, as "Öl" shows, and in characters one by one, so texts of
    // different length such as those with a trailing space stay different.
    for (const Case& c : std::initializer_list<Case>{{"Neighbor", "nEIGHBOR", true},
                                                     {"kit/sofa", "KIT/SOFA", true},
                                                     {"jasko", "jasko ", false},
                                                     {"Straße", "STRASSE", false},  // no full case folding
                                                     {"Öl", "öL", true},
                                                     {"", "", true}}) {
        EXPECT_EQ(StringExtensions::EqualsIgnoreCase(std::string_view(c.a), std::string_view(c.b)), c.equal)
            << c.a << " / " << c.b;
    }
    std::string a = "a";
    // The pointer form accepts null: a null equals another null but no text.
    EXPECT_FALSE(StringExtensions::EqualsIgnoreCase(&a, nullptr));
    EXPECT_TRUE(StringExtensions::EqualsIgnoreCase(static_cast<const std::string*>(nullptr), nullptr));
}

TEST(PriorityQueue, YieldsInOrderAndStaysAHeap) {
    Brakk::Core::PriorityQueue<int> queue;
    for (int v : {5, 3, 8, 3, 1}) {
        queue.Enqueue(v);
        // Checked after each step, not just at the end, since a broken heap can still give out
        // some items in the right order.
        EXPECT_TRUE(queue.IsConsistent());
    }
    EXPECT_EQ(queue.Peek(), 1);
    // The text shows the heap's array, not the sorted order. 5, 3 and 8 give 3 5 8; the next 3
    // rises above the 5 to give 3 3 8 5; the 1 is put last and swaps twice, past a 3 each time, to
    // give 1 3 8 5 3.
    EXPECT_EQ(queue.ToString(), "1 3 8 5 3 count = 5");
    std::vector<int> out;
    while (queue.Count() > 0) {
        out.push_back(queue.Dequeue());
        EXPECT_TRUE(queue.IsConsistent());
    }
    EXPECT_EQ(out, (std::vector<int>{1, 3, 3, 5, 8}));
    EXPECT_THROW(queue.Dequeue(), Brakk::Core::InvalidOperationException);
    EXPECT_THROW(queue.Peek(), Brakk::Core::InvalidOperationException);
}

TEST(Sequences, SplitsWrapsAndMinima) {
    std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
    // SplitBy takes the size of a chunk: seven items by 3 give 3, 3 and a short last chunk of 1.
    auto chunks = Brakk::Core::LinqExtensions::SplitBy(seven, 3);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[2], std::vector<int>{7});
    // Split takes the number of parts and deals the items out in turn, so neighbours land in
    // different parts.
    auto parts = Brakk::Core::LinqExtensions::Split(std::vector<int>{1, 2, 3, 4, 5}, 2);
    EXPECT_EQ(parts, (std::vector<std::vector<int>>{{1, 3, 5}, {2, 4}}));
    EXPECT_THROW(Brakk::Core::LinqExtensions::SplitBy(seven, 0), Brakk::Core::ArgumentOutOfRangeException);
    EXPECT_THROW(Brakk::Core::LinqExtensions::Split(seven, 0), Brakk::Core::ArgumentOutOfRangeException);

    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(ListExtensions::WrappedNext(list, 3), 1);
    // 9 is not in the list, and the result is the last item.
    EXPECT_EQ(ListExtensions::WrappedPrevious(list, 9), 3);
    EXPECT_THROW(ListExtensions::WrappedNext(std::vector<int>{}, 1), Brakk::Core::InvalidOperationException);
    // With no items the result is the largest int, so an empty sequence loses against any real
    // minimum.
    EXPECT_EQ(EnumerableExtensions::MinValue(std::vector<int>{}, [](int v) { return v; }), 2147483647);
    EXPECT_TRUE(EnumerableExtensions::None(std::vector<int>{}, [](int) { return true; }));

    // Stable: equal keys keep their order.
    std::vector<std::pair<int, char>> items{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
    ListExtensions::InsertionSort<std::pair<int, char>>(
        items, [](const auto& x, const auto& y) { return x.first - y.first; });
    EXPECT_EQ(items, (std::vector<std::pair<int, char>>{{1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}}));
    EXPECT_THROW(ListExtensions::InsertionSort<int>(list, nullptr), Brakk::Core::ArgumentNullException);

    std::map<std::string, int> counts;
    // A missing key starts from the given default, so 10 + 2 = 12. The second call finds 12 and
    // ignores the default: 12 + 2 = 14.
    EXPECT_EQ(DictionaryExtensions::ApplyDelta(counts, "coins", 2, 10), 12);
    EXPECT_EQ(DictionaryExtensions::ApplyDelta(counts, "coins", 2, 10), 14);
    EXPECT_EQ(DictionaryExtensions::GetAndAddDefault(counts, std::string("lives"), 3), 3);
    std::map<std::string, int> more{{"coins", 0}, {"rage", 5}};
    // Keys already present win: "coins" keeps 14 and is not set to the 0 from the other map, while
    // "rage" is added.
    Brakk::Core::DictionaryExtensions::Merge(counts, more);
    EXPECT_EQ(counts["coins"], 14);
    EXPECT_EQ(counts["rage"], 5);
    // 15 is halfway between 10 and 20, which gives half of 100. The 5 below lies before the range
    // and is held at 0 instead of going negative.
    EXPECT_FLOAT_EQ(Interpolator::Interpolate(10.0f, 20.0f, 100.0f, 15.0f), 50.0f);
    EXPECT_FLOAT_EQ(Interpolator::Interpolate(10.0f, 20.0f, 100.0f, 5.0f), 0.0f);
}

namespace {
// Writes its id to an outside list when disposed, so a test can see which items were dropped. The
// list must outlive every Line that points to it.
struct Line {
    int id;
    std::vector<int>* disposed;
    void Dispose() const { disposed->push_back(id); }
    bool operator==(const Line& o) const { return id == o.id; }
};
}  // namespace

TEST(BoundedContainers, DropOldestAndDispose) {
    std::vector<int> disposed;
    FixedSizeList<Line> lines(2);
    // The third line pushes out the first, which is disposed at that moment. AddedLines goes on
    // counting dropped lines, so it reads 3 while Count reads 2.
    for (int i = 1; i <= 3; ++i) lines.Add(Line{i, &disposed});
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[0].id, 2);
    EXPECT_EQ(disposed, std::vector<int>{1});
    EXPECT_EQ(lines.AddedLines(), 3);
    EXPECT_THROW(lines[5], Brakk::Core::ArgumentOutOfRangeException);

    LimitedQueue<int> queue(3);
    for (int i = 1; i <= 4; ++i) queue.Add(i);
    EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(queue.Remove(3));
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_THROW(LimitedQueue<int>(0), Brakk::Core::ArgumentOutOfRangeException);

    LifetimeLimitedObject<std::string> holder("tip", 1.0f);
    Brakk::Platform::Timing::DeltaTime half(0.5f, 0.5f);
    holder.Update(half);
    holder.Update(half);
    // Two halves use up exactly 1 s, and that is not yet dead: the lifetime has to be exceeded.
    // Revive then gives back the full time.
    EXPECT_FALSE(holder.IsDead());
    holder.Update(half);
    EXPECT_TRUE(holder.IsDead());
    holder.Revive();
    EXPECT_FLOAT_EQ(holder.LifetimeLeft(), 1.0f);
}

TEST(LegacyOffset, Parsing) {
    using Brakk::Legacy::LegacyOffset;
    LegacyOffset point;
    EXPECT_TRUE(LegacyOffset::TryParse("3/5", point));
    EXPECT_EQ(point, LegacyOffset(3, 5));
    // A space separates as well as a slash, and both signs are read. A space after the slash is
    // not accepted, and neither is a single number.
    EXPECT_TRUE(LegacyOffset::TryParse("-3 +5", point));
    EXPECT_EQ(point, LegacyOffset(-3, 5));
    EXPECT_FALSE(LegacyOffset::TryParse("3/ 5", point));
    EXPECT_FALSE(LegacyOffset::TryParse("3", point));
    // Scaling while parsing rounds to the nearest integer, halves to the even one: 1.5 and 2.5
    // both become 2, -2.5 becomes -2 and 3.5 becomes 4.
    EXPECT_EQ(LegacyOffset("3/5", 0.5f), LegacyOffset(2, 2));
    EXPECT_EQ(LegacyOffset("-5/7", 0.5f), LegacyOffset(-2, 4));
    EXPECT_THROW(LegacyOffset(""), Brakk::Core::ArgumentException);
    // Multiplying cuts towards zero instead: 1.5 becomes 1 and -1.5 becomes -1, unlike the scaling
    // constructor above.
    EXPECT_EQ((LegacyOffset(3, -3) * 0.5f), LegacyOffset(1, -1));
    EXPECT_EQ(LegacyOffset(4, 2).ToString(), "4/2");
}
