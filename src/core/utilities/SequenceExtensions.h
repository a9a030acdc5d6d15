#pragma once
// List, array, sequence and dictionary helpers of the platform layer, and a linear value mapper.

#include "core/Exception.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <span>
#include <vector>

namespace Brakk::Platform::Utilities {

class ListExtensions {
  public:
    // The item after `current`, or the first when `current` is the last or not in the list.
    // Raises InvalidOperationException for an empty list.
    template <class T>
    static const T& WrappedNext(const std::vector<T>& list, const T& current) {
        if (list.empty())
            throw Core::InvalidOperationException("ListExtensions.WrappedNext: the list is empty.");
        auto it = std::find(list.begin(), list.end(), current);
        if (it == list.end() || it + 1 == list.end()) return list.front();
        return *(it + 1);
    }
    // The item before `current`, or the last when `current` is the first or not in the list.
    template <class T>
    static const T& WrappedPrevious(const std::vector<T>& list, const T& current) {
        if (list.empty()) {
            throw Core::InvalidOperationException("ListExtensions.WrappedPrevious: the list is empty.");
        }
        auto it = std::find(list.begin(), list.end(), current);
        if (it == list.end() || it == list.begin()) return list.back();
        return *(it - 1);
    }
    template <class T>
    static std::vector<T> ReverseCopy(const std::vector<T>& list) {
        return std::vector<T>(list.rbegin(), list.rend());
    }
    // A stable insertion sort in place: an item moves left only past items that compare strictly
    // greater. Raises ArgumentNullException naming "comparison" for an empty comparison.
    template <class T>
    static std::vector<T>& InsertionSort(std::vector<T>& self,
                                         const std::function<int(const T&, const T&)>& comparison) {
        SortSpan(std::span<T>(self), comparison);
        return self;
    }

    template <class T>
    static void SortSpan(std::span<T> items, const std::function<int(const T&, const T&)>& comparison) {
        if (!comparison) throw Core::ArgumentNullException("comparison");
        for (std::size_t i = 1; i < items.size(); ++i) {
            T item = std::move(items[i]);
            std::size_t j = i;
            while (j > 0 && comparison(items[j - 1], item) > 0) {
                items[j] = std::move(items[j - 1]);
                --j;
            }
            items[j] = std::move(item);
        }
    }
};

class ArrayExtensions {
  public:
    template <class T>
    static std::span<T> InsertionSort(std::span<T> self,
                                      const std::function<int(const T&, const T&)>& comparison) {
        ListExtensions::SortSpan(self, comparison);
        return self;
    }
};

class EnumerableExtensions {
  public:
    template <class T, class Selector, class Predicate>
    static auto SelectIf(const std::vector<T>& source, Selector selector, Predicate predicate) {
        std::vector<std::decay_t<std::invoke_result_t<Selector, const T&>>> out;
        for (const T& item : source) {
            if (predicate(item)) out.push_back(selector(item));
        }
        return out;
    }
    template <class T, class Selector, class Predicate>
    static auto SelectManyIf(const std::vector<T>& source, Selector selector, Predicate predicate) {
        using Inner = std::decay_t<std::invoke_result_t<Selector, const T&>>;
        std::vector<typename Inner::value_type> out;
        for (const T& item : source) {
            if (!predicate(item)) continue;
            for (auto& value : selector(item)) out.push_back(value);
        }
        return out;
    }
    template <class T, class Predicate>
    static bool None(const std::vector<T>& source, Predicate predicate) {
        return std::none_of(source.begin(), source.end(), predicate);
    }
    // The smallest integer the accessor gives, or 2147483647 for an empty sequence.
    template <class T, class Accessor>
    static int MinValue(const std::vector<T>& items, Accessor accessor) {
        int smallest = INT_MAX;
        for (const T& item : items) smallest = std::min(smallest, static_cast<int>(accessor(item)));
        return smallest;
    }
};

class DictionaryExtensions {
  public:
    // The stored value; otherwise stores `defaultValue` under the key and returns it.
    template <class Map, class K, class V>
    static typename Map::mapped_type& GetAndAddDefault(Map& dictionary, const K& key, V&& defaultValue) {
        auto it = dictionary.find(key);
        if (it == dictionary.end()) it = dictionary.emplace(key, std::forward<V>(defaultValue)).first;
        return it->second;
    }
    // Adds `delta` to the stored value (or `initialDefault` when missing), stores and returns the sum.
    template <class Map, class K>
    static int ApplyDelta(Map& dictionary, const K& key, int delta, int initialDefault) {
        auto it = dictionary.find(key);
        int sum = (it == dictionary.end() ? initialDefault : it->second) + delta;
        dictionary[key] = sum;
        return sum;
    }
};

class Interpolator {
  public:
    static float Interpolate(float originalMaxValue, float interpolatedMaxValue, float currentValue) {
        return interpolatedMaxValue * currentValue / originalMaxValue;
    }
    // 0 at or below the minimum, the maximum at or above the original maximum, linear between.
    static float Interpolate(float originalMinValue, float originalMaxValue, float interpolatedMaxValue,
                             float currentValue) {
        if (currentValue <= originalMinValue) return 0;
        if (currentValue >= originalMaxValue) return interpolatedMaxValue;
        return (currentValue - originalMinValue) / (originalMaxValue - originalMinValue) *
               interpolatedMaxValue;
    }
};

}  // namespace Brakk::Platform::Utilities
