/*
 * Checks data objects copied from templates and a dictionary that keeps insertion order and stores
 * itself as parallel key and value lists. The dictionary tests fill the public lists by hand, call
 * OnAfterDeserialize and read the map back, or go the other way with OnBeforeSerialize. Editor
 * mode is a process-wide switch that makes the map update its lists on each change, so the test
 * that turns it on must turn it off again.
 */
#include "core/ExtendedSO.h"
#include "core/SerializableDictionaryEx.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using namespace Brakk::Core;

namespace {
struct TuningSet : ExtendedSOOf<TuningSet> {
    int speed = 3;
    int created = 0;
    // Counts the hook's runs. The template made with make_shared stays at 0, so a copy showing 1
    // proves that CreateInstance called the hook once on it.
    void OnCreated() override { ++created; }
};
struct OtherSet : ExtendedSOOf<OtherSet> {};

using TextMap = SerializableDictionaryEx<std::string, float>;
// The comparer is passed at construction, so keys that differ just in case meet in one entry.
TextMap MakeTextMap() {
    return TextMap(OrdinalIgnoreCaseComparer());
}
}  // namespace

TEST(ExtendedSO, CopiesRememberTheirTemplate) {
    auto authored = std::make_shared<TuningSet>();
    authored->speed = 7;
    // A null template gives a null copy instead of an error.
    EXPECT_EQ(ExtendedSO::CreateInstance(std::shared_ptr<TuningSet>()), nullptr);
    auto copy = ExtendedSO::CreateInstance(authored);
    EXPECT_EQ(copy->speed, 7);
    EXPECT_EQ(copy->created, 1);
    copy->speed = 1;
    EXPECT_EQ(authored->speed, 7);
    // Template() names the direct source: the copy of a copy points to the first copy, not to the
    // authored object at the root.
    auto copyOfCopy = ExtendedSO::CreateInstance(copy);
    EXPECT_EQ(copyOfCopy->Template(), copy);

    auto second = ExtendedSO::CreateInstance(authored);
    auto other = std::make_shared<OtherSet>();
    // Two copies match through their shared template, and a copy matches the template itself in
    // both directions. An object of another type does not.
    EXPECT_TRUE(copy->IsSameItemType(second.get()));
    EXPECT_TRUE(copy->IsSameItemType(authored.get()));
    EXPECT_TRUE(authored->IsSameItemType(copy.get()));
    EXPECT_FALSE(authored->IsSameItemType(other.get()));
    // A destroyed object no longer counts as the same item, even though the shared_ptr still holds
    // it.
    second->Destroy();
    EXPECT_FALSE(copy->IsSameItemType(second.get()));

    auto named = ExtendedSO::CreateInstance<TuningSet>("Movement4");
    EXPECT_EQ(named->Name(), "Movement4");
    EXPECT_EQ(named->Template(), nullptr);
}

TEST(SerializableDictionaryEx, KeepsInsertionOrderAndIgnoresCase) {
    auto map = MakeTextMap();
    map.Add("zeta", 1);
    map.Add("Alpha", 2);
    map.Set("mid", 3);
    // Set finds the entry under its other spelling and replaces the value in place: "zeta" keeps
    // its first position and its first spelling, and now holds 4.
    map.Set("ZETA", 4);
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"zeta", "Alpha", "mid"}));
    EXPECT_EQ(map["alpha"], 2);
    EXPECT_EQ(map["Zeta"], 4);
    EXPECT_THROW(map.Add("MID", 9), ArgumentException);
    EXPECT_THROW((void)map["missing"], KeyNotFoundException);
    float value = 5;
    // A failed lookup overwrites the output with the default, so the 5 put there before becomes 0.
    EXPECT_FALSE(map.TryGetValue("missing", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(map.Remove("ALPHA"));
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"zeta", "mid"}));
    // "mid" moved from the third place to the second when "Alpha" left, so this lookup fails if
    // Remove does not correct the positions behind the gap.
    EXPECT_EQ(map["mid"], 3);

    map.Sort();
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"mid", "zeta"}));
    // The lists are written in the map's present order, here the sorted one, not in the order of
    // insertion.
    map.OnBeforeSerialize();
    ASSERT_TRUE(map._keys);
    EXPECT_EQ(*map._keys, (std::vector<std::string>{"mid", "zeta"}));
}

TEST(SerializableDictionaryEx, LoadsStoredLists) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<float> values;
        std::vector<std::pair<std::string, float>> expected;
    };
    // Stored lists may disagree. For equal keys the first spelling stays and the last value
    // counts, giving "Door" with 2. A key without a value gets 0, as "c" does, and a value without
    // a key, the 3 in the last case, is dropped.
    for (const Case& c : std::vector<Case>{
             {{"Door", "door"}, {1, 2}, {{"Door", 2}}},  // the last of two equal keys wins
             {{"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}, {"c", 0}}},
             {{"a", "b"}, {1, 2, 3}, {{"a", 1}, {"b", 2}}},
         }) {
        auto map = MakeTextMap();
        map._keys = c.keys;
        map._values = c.values;
        map.OnAfterDeserialize();
        // Loading consumes the stored lists: the map holds the data afterwards and the lists are
        // absent.
        EXPECT_FALSE(map._keys);
        std::vector<std::pair<std::string, float>> got(map.begin(), map.end());
        EXPECT_EQ(got, c.expected);
    }

    auto empty = MakeTextMap();
    // An empty map is stored as absent lists, not as empty ones.
    empty.OnBeforeSerialize();
    EXPECT_FALSE(empty._keys);
    EXPECT_FALSE(empty._values);
    empty.Add("kept", 1);
    empty.OnAfterDeserialize();  // absent lists leave the map as it was
    EXPECT_EQ(empty.Count(), 1);
}

TEST(SerializableDictionaryEx, MissingObjectKeysComeFromRequiredReferences) {
    struct Clip {
        int id;
    };
    Brakk::Engine::Log log;
    log.SetEcho(false);
    std::vector<std::string> errors;
    log.AddSink([&](const Brakk::Engine::LogRecord& r) { errors.push_back(r.text); });
    // Installed before the map is used, so that the error raised while loading lands in the list
    // above.
    log.Install();

    SerializableDictionaryEx<std::shared_ptr<Clip>, int> map;
    auto known = std::make_shared<Clip>(Clip{1});
    // A null key cannot be stored as it is. Without requiredReferences its entry is dropped and
    // one error is logged, while the valid pair with 10 still loads.
    map._keys = std::vector<std::shared_ptr<Clip>>{known, nullptr};
    map._values = std::vector<int>{10, 20};
    map.OnAfterDeserialize();
    EXPECT_EQ(map.Count(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("requires to have a valid RequiredReferences reference"), std::string::npos);

    auto fallback = std::make_shared<Clip>(Clip{2});
    map.requiredReferences = std::make_shared<RequiredReferences>();
    // The fallback is looked up by the full type name of the key. With it in place the null key is
    // replaced, and the value 20 is found under the fallback object.
    map.requiredReferences->fields.emplace_back(FullTypeName<Clip>(), fallback);
    map._keys = std::vector<std::shared_ptr<Clip>>{nullptr};
    map._values = std::vector<int>{20};
    map.OnAfterDeserialize();
    EXPECT_EQ(map[fallback], 20);
}

TEST(SerializableDictionaryEx, TheEditorKeepsTheStoredListsInStep) {
    auto game = MakeTextMap();
    game.Add("a", 1);
    EXPECT_FALSE(game._keys);  // the running game never touches them
    EXPECT_TRUE(game._keyValues.empty());

    // Affects every map used from here on, so it must be reset at the end of the test; otherwise
    // later tests would see stored lists where they expect none.
    Authoring::SetEditor(true);
    auto map = MakeTextMap();
    map.Add("door", 1);
    map.Add("lamp", 2);
    map.Add("rug", 3);
    EXPECT_EQ(map._keyValues, (std::vector<std::string>{"door", "lamp", "rug"}));
    // The middle entry is removed so that all three lists must close the same gap. The values 1
    // and 3 show that keys and values still match by index.
    EXPECT_TRUE(map.Remove("lamp"));
    ASSERT_TRUE(map._keys && map._values);
    EXPECT_EQ(map._keyValues, (std::vector<std::string>{"door", "rug"}));
    EXPECT_EQ(*map._keys, (std::vector<std::string>{"door", "rug"}));
    EXPECT_EQ(*map._values, (std::vector<float>{1, 3}));
    map.Clear();
    EXPECT_TRUE(map._keyValues.empty() && map._keys->empty() && map._values->empty());
    Authoring::SetEditor(false);
}

TEST(SerializableDictionaryEx, SortsTextsInReadingOrderAndCopiesPlainMaps) {
    auto map = MakeTextMap();
    for (const char* key : {"banana", "Apple", "cherry", "Banana2", "apple2"}) map.Add(key, 1);
    // Letters are compared without regard to case first, so "Apple" comes before "apple2" and
    // "banana" before "Banana2". Case decides just between texts that are otherwise equal, and
    // then lower case goes first.
    map.Sort();
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"Apple", "apple2", "banana", "Banana2", "cherry"}));
    EXPECT_LT(TextOrder("apple", "Apple"), 0);

    auto copy = MakeTextMap();
    copy.Add("apple2", 9);
    // The target already holds "apple2" with 9. The copied entry replaces it, so the count is 5
    // and the value 1, and lookups in the target still ignore case.
    copy.CopyFrom(std::any(map.Clone()));
    EXPECT_EQ(copy.Count(), 5);
    EXPECT_EQ(copy["APPLE2"], 1);
    copy.CopyFrom(std::any(42));  // not a map: nothing happens
    EXPECT_EQ(copy.Count(), 5);
}
