#pragma once
// Small helpers of the game core: rectangles, enumerations, sequences and dictionaries.

#include "core/Exception.h"
#include "core/TypeName.h"
#include "engine/base/Math.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

namespace Brakk::Core {

class RectExtensions {
  public:
    // The smallest rectangle holding both.
    static Engine::Rect UnionRect(const Engine::Rect& a, const Engine::Rect& b) {
        float xMin = std::min(a.XMin(), b.XMin()), yMin = std::min(a.YMin(), b.YMin());
        float xMax = std::max(a.XMax(), b.XMax()), yMax = std::max(a.YMax(), b.YMax());
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    static Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) { return UnionRect(a, b); }
};

// An enumeration lists its declared values by a function found by argument lookup:
//   constexpr std::span<const HUDPreset> DeclaredValues(HUDPreset);
// and marks itself as a set of flags with  constexpr bool IsFlagsEnum(MyFlags) { return true; }
template <class T>
concept HasDeclaredValues = std::is_enum_v<T> && requires(T t) {
    DeclaredValues(t);
};

class EnumExtensions {
  public:
    // All declared values, ascending by value compared as unsigned numbers.
    template <class T>
    requires HasDeclaredValues<T>
    static std::vector<T> GetValues() {
        auto declared = DeclaredValues(T{});
        std::vector<T> values(declared.begin(), declared.end());
        using U = std::make_unsigned_t<std::underlying_type_t<T>>;
        std::sort(values.begin(), values.end(),
                  [](T a, T b) { return static_cast<U>(a) < static_cast<U>(b); });
        return values;
    }

  private:
    template <class T>
    static void CheckIsEnum(bool withFlags) {
        if constexpr (!std::is_enum_v<T>) {
            throw ArgumentException("Type '" + FullTypeName<T>() + "' is not an enum");
        } else {
            bool flags = false;
            if constexpr (requires(T t) { IsFlagsEnum(t); }) flags = IsFlagsEnum(T{});
            if (withFlags && !flags) {
                throw ArgumentException("Type '" + FullTypeName<T>() +
                                        "' doesn't have the 'Flags' attribute");
            }
        }
    }
};

class LinqExtensions {
  public:
    // Item k goes to group k modulo parts; fewer groups when there are fewer items.
    // Raises ArgumentOutOfRangeException for parts below 1.
    template <class T>
    static std::vector<std::vector<T>> Split(std::span<const T> list, int parts) {
        if (parts < 1) throw ArgumentOutOfRangeException("parts", "The number of parts must be at least 1.");
        std::vector<std::vector<T>> groups;
        for (std::size_t k = 0; k < list.size(); ++k) {
            std::size_t group = k % static_cast<std::size_t>(parts);
            if (group >= groups.size()) groups.emplace_back();
            groups[group].push_back(list[k]);
        }
        return groups;
    }
    template <class T>
    static std::vector<std::vector<T>> Split(const std::vector<T>& list, int parts) {
        return Split(std::span<const T>(list), parts);
    }

    // Consecutive chunks of chunkSize items, the last possibly shorter. Raises ArgumentOutOfRangeException
    // for a chunk size below 1.
    template <class T>
    static std::vector<std::vector<T>> SplitBy(std::span<const T> source, int chunkSize) {
        if (chunkSize <= 0)
            throw ArgumentOutOfRangeException("chunkSize", "The chunk size must be positive.");
        std::vector<std::vector<T>> chunks;
        for (std::size_t start = 0; start < source.size(); start += static_cast<std::size_t>(chunkSize)) {
            std::size_t end = std::min(source.size(), start + static_cast<std::size_t>(chunkSize));
            chunks.emplace_back(source.begin() + static_cast<std::ptrdiff_t>(start),
                                source.begin() + static_cast<std::ptrdiff_t>(end));
        }
        return chunks;
    }
    template <class T>
    static std::vector<std::vector<T>> SplitBy(const std::vector<T>& source, int chunkSize) {
        return SplitBy(std::span<const T>(source), chunkSize);
    }
};

class DictionaryExtensions {
  public:
    // Adds the pairs of `data` whose keys `to` lacks; existing keys keep their values.
    template <class Map, class Source>
    static void Merge(Map& to, const Source& data) {
        for (const auto& [key, value] : data) {
            if (to.find(key) == to.end()) to.emplace(key, value);
        }
    }
};

}  // namespace Brakk::Core
