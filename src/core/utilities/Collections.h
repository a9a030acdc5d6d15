#pragma once
// Bounded containers of the platform layer and a value with a lifetime.

#include "core/Exception.h"
#include "core/timing/DeltaTime.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <span>
#include <vector>

namespace Brakk::Platform::Utilities {

namespace Detail {
// Items are disposed through Dispose(), on the item or on what it points to.
template <class T>
void DisposeItem(T& item) {
    if constexpr (requires { item.Dispose(); }) {
        item.Dispose();
    } else if constexpr (requires { item->Dispose(); }) {
        if (item) item->Dispose();
    }
}
}  // namespace Detail

// A list that keeps the newest `capacity` items added with Add, disposing the ones it drops.
template <class T>
class FixedSizeList {
  public:
    explicit FixedSizeList(int capacity) : mCapacity(capacity) { mInternalList.reserve(100); }

    const T& operator[](int index) const { return mInternalList.at(CheckIndex(index)); }
    T& operator[](int index) { return mInternalList.at(CheckIndex(index)); }
    int IndexOf(const T& item) const {
        auto it = std::find(mInternalList.begin(), mInternalList.end(), item);
        return it == mInternalList.end() ? -1 : static_cast<int>(it - mInternalList.begin());
    }
    // Does not enforce the capacity.
    void Insert(int index, T item) {
        if (index < 0 || index > Count())
            throw Core::ArgumentOutOfRangeException("index", "Index out of range.");
        mInternalList.insert(mInternalList.begin() + index, std::move(item));
    }
    // Disposes the item and removes it.
    void RemoveAt(int index) {
        std::size_t i = CheckIndex(index);
        Detail::DisposeItem(mInternalList[i]);
        mInternalList.erase(mInternalList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    int Count() const { return static_cast<int>(mInternalList.size()); }
    bool IsReadOnly() const { return false; }
    // Appends, counts the addition, then drops (and disposes) the oldest items over the capacity.
    void Add(T item) {
        mInternalList.push_back(std::move(item));
        ++mAddedLines;
        while (Count() > mCapacity && Count() > 0) RemoveAt(0);
    }
    // Neither disposes nor resets AddedLines.
    void Clear() { mInternalList.clear(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + mInternalList.size() > array.size()) {
            throw Core::ArgumentException("The destination array is too small.", "array");
        }
        std::copy(mInternalList.begin(), mInternalList.end(), array.begin() + arrayIndex);
    }
    // Disposes the given item (held or not), then removes it; answers whether it was held.
    bool Remove(T item) {
        Detail::DisposeItem(item);
        auto it = std::find(mInternalList.begin(), mInternalList.end(), item);
        if (it == mInternalList.end()) return false;
        mInternalList.erase(it);
        return true;
    }
    int AddedLines() const { return mAddedLines; }

    auto begin() const { return mInternalList.begin(); }
    auto end() const { return mInternalList.end(); }

  private:
    std::size_t CheckIndex(int index) const {
        if (index < 0 || index >= Count())
            throw Core::ArgumentOutOfRangeException("index", "Index out of range.");
        return static_cast<std::size_t>(index);
    }

    int mCapacity;
    std::vector<T> mInternalList;
    int mAddedLines = 0;
};

// A first-in-first-out queue of at most `limit` items: adding to a full one drops the oldest.
template <class T>
class LimitedQueue {
  public:
    // Raises ArgumentOutOfRangeException for a limit below 1.
    explicit LimitedQueue(int limit) : mLimit(limit) {
        if (limit < 1) throw Core::ArgumentOutOfRangeException("limit", "The limit must be at least 1.");
    }

    void Add(T item) {
        if (Count() >= mLimit) mInnerQueue.pop_front();
        mInnerQueue.push_back(std::move(item));
    }
    void Clear() { mInnerQueue.clear(); }
    bool Contains(const T& item) const {
        return std::find(mInnerQueue.begin(), mInnerQueue.end(), item) != mInnerQueue.end();
    }
    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + mInnerQueue.size() > array.size()) {
            throw Core::ArgumentException("The destination array is too small.", "array");
        }
        std::copy(mInnerQueue.begin(), mInnerQueue.end(), array.begin() + arrayIndex);
    }
    int Count() const { return static_cast<int>(mInnerQueue.size()); }
    bool IsReadOnly() const { return false; }
    // Removes nothing: only answers whether the item is held.
    bool Remove(const T& item) const { return Contains(item); }

    // Oldest first.
    auto begin() const { return mInnerQueue.begin(); }
    auto end() const { return mInnerQueue.end(); }

  private:
    int mLimit;
    std::deque<T> mInnerQueue;
};

// A value that lives for a number of scaled seconds; exactly 0 left is still alive.
template <class T>
class LifetimeLimitedObject {
  public:
    LifetimeLimitedObject(T lifetimeGuardedObject, float lifetimeInSeconds)
        : mGuardedObject(std::move(lifetimeGuardedObject)),
          mLifetimeLeft(lifetimeInSeconds),
          mInitialLifetime(lifetimeInSeconds) {}
    LifetimeLimitedObject(T lifetimeGuardedObject, std::chrono::duration<double> lifetime)
        : LifetimeLimitedObject(std::move(lifetimeGuardedObject), static_cast<float>(lifetime.count())) {}

    const T& GuardedObject() const { return mGuardedObject; }
    float LifetimeLeft() const { return mLifetimeLeft; }
    float InitialLifetime() const { return mInitialLifetime; }
    bool IsDead() const { return mLifetimeLeft < 0; }

    void Update(const Timing::IDeltaTime& delta) {
        if (!IsDead()) mLifetimeLeft -= delta.ScaledDeltaTime();
    }
    void Revive() { mLifetimeLeft = mInitialLifetime; }

  private:
    T mGuardedObject;
    float mLifetimeLeft;
    float mInitialLifetime;
};

}  // namespace Brakk::Platform::Utilities
