#pragma once
// The keyed content of data assets and scene components: a map that keeps insertion order (a season's
// level order depends on it), stored as two index-aligned lists of keys and values. Keys compare with the
// comparer given at construction; the game's text-keyed maps use the ordinal case-insensitive one.

#include "core/Authoring.h"
#include "core/Exception.h"
#include "core/StringExtensions.h"
#include "core/TypeName.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brakk::Core {

// Key equality with a matching hash.
template <class K>
struct EqualityComparer {
    std::function<bool(const K&, const K&)> Equals = std::equal_to<K>();
    std::function<std::size_t(const K&)> Hash = std::hash<K>();

    static EqualityComparer Default() { return {}; }
};

inline EqualityComparer<std::string> OrdinalIgnoreCaseComparer() {
    return {
        [](const std::string& a, const std::string& b) { return StringExtensions::EqualsIgnoreCase(a, b); },
        [](const std::string& s) { return OrdinalIgnoreCaseHash()(s); }};
}

// The reading order of texts: letters compare without regard to case first, then a lower-case letter
// comes before its upper-case twin ("apple" < "Apple" < "banana"); other characters compare by code.
inline int TextOrder(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(lower(a[i])), y = static_cast<unsigned char>(lower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        bool aLower = a[i] >= 'a' && a[i] <= 'z';
        return aLower ? -1 : 1;
    }
    return 0;
}

// Objects that keys of engine-object types fall back to when stored data holds no key: one value per type,
// in declaration order, each under the full name of its type.
struct RequiredReferences {
    std::vector<std::pair<std::string, std::any>> fields;
};

namespace Detail {
template <class T>
struct IsEngineObjectKey : std::false_type {};
template <class T>
struct IsEngineObjectKey<std::shared_ptr<T>> : std::true_type {
    using Object = T;
};

template <class K>
struct DefaultOrder : std::less<K> {};
template <>
struct DefaultOrder<std::string> {
    bool operator()(const std::string& a, const std::string& b) const { return TextOrder(a, b) < 0; }
};
}  // namespace Detail

template <class TKey, class TValue>
class SerializableDictionaryEx {
  public:
    using Pair = std::pair<TKey, TValue>;
    using HashMap = std::unordered_map<TKey, TValue, std::function<std::size_t(const TKey&)>,
                                       std::function<bool(const TKey&, const TKey&)>>;

    SerializableDictionaryEx() : SerializableDictionaryEx(EqualityComparer<TKey>::Default()) {}
    explicit SerializableDictionaryEx(EqualityComparer<TKey> comparer) {
        equalityComparer = comparer;
        _dict.emplace(comparer);
    }

    // Raises KeyNotFoundException for a missing key.
    const TValue& operator[](const TKey& key) const {
        const TValue* value = Find(key);
        if (!value) throw KeyNotFoundException("The given key was not present in the dictionary.");
        return *value;
    }
    // Sets or replaces the entry.
    void Set(const TKey& key, TValue value) { Map().Put(key, std::move(value)); }

    std::vector<TKey> Keys() {
        std::vector<TKey> keys;
        for (auto& [k, v] : Map().entries) keys.push_back(k);
        return keys;
    }
    std::vector<TValue> Values() {
        std::vector<TValue> values;
        for (auto& [k, v] : Map().entries) values.push_back(v);
        return values;
    }

    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
    bool ContainsValue(const TValue& value) const {
        if (!_dict) return false;
        for (auto& [k, v] : _dict->entries) {
            if (v == value) return true;
        }
        return false;
    }
    // Raises ArgumentException when the key is already present. In the editor the stored lists follow.
    void Add(const TKey& key, TValue value) {
        if (ContainsKey(key))
            throw ArgumentException("An item with the same key has already been added.", "key");
        if (Authoring::IsEditor()) {
            if (!_keys) _keys.emplace();
            if (!_values) _values.emplace();
            _keyValues.push_back(key);
            _keys->push_back(key);
            _values->push_back(value);
        }
        Map().Put(key, std::move(value));
    }
    // In the editor the key leaves the stored lists too, with the value at its place.
    bool Remove(const TKey& key) {
        if (Authoring::IsEditor()) {
            if (auto it = std::find(_keyValues.begin(), _keyValues.end(), key); it != _keyValues.end())
                _keyValues.erase(it);
            if (_keys) {
                if (auto it = std::find(_keys->begin(), _keys->end(), key); it != _keys->end()) {
                    auto index = it - _keys->begin();
                    _keys->erase(it);
                    if (_values && index < static_cast<std::ptrdiff_t>(_values->size()))
                        _values->erase(_values->begin() + index);
                }
            }
        }
        return _dict && _dict->Erase(key);
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        if (const TValue* found = Find(key)) {
            value = *found;
            return true;
        }
        value = TValue{};
        return false;
    }
    int Count() const { return _dict ? static_cast<int>(_dict->entries.size()) : 0; }
    bool IsReadOnly() const { return false; }

    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    bool Contains(const Pair& pair) const {
        const TValue* value = Find(pair.first);
        return value && *value == pair.second;
    }
    bool Remove(const Pair& pair) { return Contains(pair) && Remove(pair.first); }
    void CopyTo(std::span<Pair> array, int index) const {
        if (!_dict) return;
        if (index < 0 || static_cast<std::size_t>(index) + _dict->entries.size() > array.size()) {
            throw ArgumentException("The destination array is too small.", "array");
        }
        std::copy(_dict->entries.begin(), _dict->entries.end(), array.begin() + index);
    }
    void Clear() {
        if (_dict) _dict->Clear();
        if (Authoring::IsEditor()) {
            _keyValues.clear();
            if (_keys) _keys->clear();
            if (_values) _values->clear();
        }
    }

    // Pairs in insertion order.
    auto begin() const { return Entries().begin(); }
    auto end() const { return Entries().end(); }

    // Replaces present keys' values and adds the others.
    template <class Map>
    void CopyFrom(const Map& source) {
        for (const auto& [key, value] : source) Set(key, value);
    }
    // Copies only when the object holds a plain map of this key and value type (a Clone()).
    void CopyFrom(const std::any& object) {
        if (const auto* map = std::any_cast<HashMap>(&object)) {
            CopyFrom(*map);
        } else if (const auto* plain = std::any_cast<std::unordered_map<TKey, TValue>>(&object)) {
            CopyFrom(*plain);
        }
    }
    template <class Map>
    void CopyTo(Map& target) const {
        for (const auto& [key, value] : Entries()) target[key] = value;
    }

    // A plain hash map with the type-wide comparer.
    HashMap Clone() const {
        HashMap copy(static_cast<std::size_t>(Count()), equalityComparer.Hash, equalityComparer.Equals);
        for (const auto& [key, value] : Entries()) copy.emplace(key, value);
        return copy;
    }

    // Reorders the entries by the key type's default ordering; texts sort as people read them (see
    // TextOrder).
    void Sort() {
        if (!_dict) return;
        std::multimap<TKey, TValue, Detail::DefaultOrder<TKey>> sorted;
        for (auto& [key, value] : _dict->entries) sorted.emplace(key, value);
        _dict->Clear();
        for (auto& [key, value] : sorted) _dict->Put(key, value);
    }

    // The engine is about to store the dictionary: fill the lists in entry order (absent when empty).
    void OnBeforeSerialize() {
        if (!_dict || _dict->entries.empty()) {
            _keys.reset();
            _values.reset();
            return;
        }
        _keys.emplace();
        _values.emplace();
        _keys->reserve(_dict->entries.size());
        _values->reserve(_dict->entries.size());
        for (auto& [key, value] : _dict->entries) {
            _keys->push_back(key);
            _values->push_back(value);
        }
    }

    // The engine has filled the lists from storage: rebuild the map (a repeated key keeps its last value;
    // a key without a value gets the default value; values past the keys are dropped), then drop the lists.
    void OnAfterDeserialize() {
        if (_keys && _values) {
            if (_dict) {
                _dict->Clear();
            } else {
                _dict.emplace(equalityComparer);
            }
            for (std::size_t i = 0; i < _keys->size(); ++i) {
                TKey& key = (*_keys)[i];
                if (!ResolveMissingKey(key)) continue;
                TValue value = i < _values->size() ? (*_values)[i] : TValue{};
                _dict->Put(key, std::move(value));
            }
        }
        _keys.reset();
        _values.reset();
    }

    // Stored form, filled and read by the engine's serialisation.
    std::optional<std::vector<TKey>> _keys;
    std::optional<std::vector<TValue>> _values;
    std::vector<TKey> _keyValues;  // the editor's display list
    std::shared_ptr<RequiredReferences> requiredReferences;

    // Replaced by every construction of this instantiation.
    static inline EqualityComparer<TKey> equalityComparer = EqualityComparer<TKey>::Default();

  private:
    struct Inner {
        explicit Inner(const EqualityComparer<TKey>& comparer) : index(0, comparer.Hash, comparer.Equals) {}
        std::vector<Pair> entries;
        std::unordered_map<TKey, std::size_t, std::function<std::size_t(const TKey&)>,
                           std::function<bool(const TKey&, const TKey&)>>
            index;

        void Put(const TKey& key, TValue value) {
            if (auto it = index.find(key); it != index.end()) {
                entries[it->second].second = std::move(value);
                return;
            }
            index.emplace(key, entries.size());
            entries.emplace_back(key, std::move(value));
        }
        bool Erase(const TKey& key) {
            auto it = index.find(key);
            if (it == index.end()) return false;
            std::size_t at = it->second;
            index.erase(it);
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
            for (auto& [k, i] : index) {
                if (i > at) --i;
            }
            return true;
        }
        void Clear() {
            entries.clear();
            index.clear();
        }
    };

    Inner& Map() {
        if (!_dict) _dict.emplace(equalityComparer);
        return *_dict;
    }
    const std::vector<Pair>& Entries() const {
        static const std::vector<Pair> none;
        return _dict ? _dict->entries : none;
    }
    const TValue* Find(const TKey& key) const {
        if (!_dict) return nullptr;
        auto it = _dict->index.find(key);
        return it == _dict->index.end() ? nullptr : &_dict->entries[it->second].second;
    }

    // A missing engine-object key is taken from the required references; false skips the entry.
    bool ResolveMissingKey(TKey& key) {
        if constexpr (Detail::IsEngineObjectKey<TKey>::value) {
            if (key) return true;
            using Object = typename Detail::IsEngineObjectKey<TKey>::Object;
            std::string typeName = FullTypeName<Object>();
            if (!requiredReferences) {
                Engine::Log::Error("A key of type: {0} requires to have a valid RequiredReferences reference",
                                   typeName);
                return false;
            }
            for (auto& [fieldType, value] : requiredReferences->fields) {
                if (fieldType != typeName) continue;
                if (auto* object = std::any_cast<TKey>(&value)) key = *object;
                break;
            }
            if (!key) {
                Engine::Log::Error("Couldn't find {0} reference.", typeName);
                return false;
            }
            return true;
        } else {
            (void)key;
            return true;
        }
    }

    std::optional<Inner> _dict;
};

}  // namespace Brakk::Core
