#pragma once
// A min-heap in array layout: the children of index i sit at 2i+1 and 2i+2. Not stable: equal items
// leave in an order that follows from the sift rules, not from the order of insertion.

#include "core/Exception.h"
#include "core/TextForm.h"

#include <compare>
#include <string>
#include <vector>

namespace Brakk::Core {

// Items compare themselves: item.CompareTo(other) < 0 when item is smaller. Plain values use <=>.
template <class T>
int CompareItems(const T& a, const T& b) {
    if constexpr (requires { a.CompareTo(b); }) {
        return a.CompareTo(b);
    } else {
        auto order = a <=> b;
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
}

template <class T>
class PriorityQueue {
  public:
    void Clear() { data.clear(); }
    int Count() const { return static_cast<int>(data.size()); }

    // The smallest item; raises InvalidOperationException on an empty queue.
    const T& Peek() const {
        if (data.empty()) throw InvalidOperationException("PriorityQueue.Peek: the queue is empty.");
        return data.front();
    }

    void Enqueue(T item) {
        data.push_back(std::move(item));
        std::size_t i = data.size() - 1;
        while (i > 0) {
            std::size_t p = (i - 1) / 2;
            if (CompareItems(data[i], data[p]) >= 0) break;
            std::swap(data[i], data[p]);
            i = p;
        }
    }

    // Removes and returns the smallest item; raises InvalidOperationException on an empty queue.
    T Dequeue() {
        if (data.empty()) throw InvalidOperationException("PriorityQueue.Dequeue: the queue is empty.");
        T result = std::move(data.front());
        data.front() = std::move(data.back());
        data.pop_back();
        if (data.empty()) return result;
        std::size_t last = data.size() - 1;
        std::size_t p = 0;
        for (;;) {
            std::size_t c = 2 * p + 1;
            if (c > last) break;
            if (c + 1 <= last && CompareItems(data[c + 1], data[c]) < 0) ++c;
            if (CompareItems(data[p], data[c]) <= 0) break;
            std::swap(data[p], data[c]);
            p = c;
        }
        return result;
    }

    // Each item's text and a blank, then "count = " and the count.
    std::string ToString() const {
        std::string text;
        for (const T& item : data) text += ToText(item) + " ";
        return text + "count = " + std::to_string(data.size());
    }

    bool IsConsistent() const {
        for (std::size_t p = 0; p < data.size(); ++p) {
            std::size_t left = 2 * p + 1, right = 2 * p + 2;
            if (left < data.size() && CompareItems(data[p], data[left]) > 0) return false;
            if (right < data.size() && CompareItems(data[p], data[right]) > 0) return false;
        }
        return true;
    }

  private:
    std::vector<T> data;
};

}  // namespace Brakk::Core
