#pragma once
// Drawn texts kept for reuse, by the text and everything about its look. The least recently used are
// dropped once the cache holds more than its budget of bytes, and those not used for a while when the
// owner asks. Main thread only.

#include "engine/text/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Brakk::Engine {

struct TextKey {
    std::string text;
    TextStyle style;  // sanitised, so that every key equals itself
    friend bool operator==(const TextKey&, const TextKey&) = default;
};
struct TextKeyHash {
    std::size_t operator()(const TextKey& key) const;
};

// A cache of T (which tells its ByteSize()) by text and look.
template <class T>
class TextCacheOf {
  public:
    explicit TextCacheOf(std::size_t budgetBytes) : mBudget(budgetBytes) {}

    // The cached value, or the one `make(text, style)` gives, which is kept. Shared: it stays valid
    // after it leaves the cache.
    template <class Make>
    std::shared_ptr<const T> Get(std::string_view text, const TextStyle& style, Make&& make) {
        TextKey key{std::string(text), SanitizedStyle(style)};
        if (auto it = mIndex.find(key); it != mIndex.end()) {
            mEntries.splice(mEntries.begin(), mEntries, it->second);
            it->second->used = mTick;
            return it->second->value;
        }
        std::shared_ptr<const T> value = std::make_shared<const T>(make(key.text, key.style));
        mEntries.push_front(Entry{key, value, mTick});
        mIndex.emplace(std::move(key), mEntries.begin());
        mBytes += value->ByteSize();
        Trim();
        return value;
    }

    bool Contains(const TextKey& key) const { return mIndex.contains(key); }
    std::size_t Count() const { return mEntries.size(); }
    std::size_t Bytes() const { return mBytes; }
    std::size_t BudgetBytes() const { return mBudget; }
    void SetBudgetBytes(std::size_t bytes) {
        mBudget = bytes;
        Trim();
    }
    // The owner's clock (frames, say): entries remember the tick they were last asked for in.
    void Tick() { ++mTick; }
    // Drops the entries not asked for in the last `ticks` ticks.
    void DropUnused(std::uint64_t ticks) {
        // Most recently used first: the ones to go are at the end.
        while (!mEntries.empty() && mEntries.back().used + ticks < mTick) {
            mBytes -= mEntries.back().value->ByteSize();
            mIndex.erase(mEntries.back().key);
            mEntries.pop_back();
        }
    }
    void Clear() {
        mIndex.clear();
        mEntries.clear();
        mBytes = 0;
    }

  private:
    struct Entry {
        TextKey key;
        std::shared_ptr<const T> value;
        std::uint64_t used = 0;  // the tick it was last asked for in
    };
    void Trim() {
        // The newest entry stays even when it alone is over the budget: it is in use.
        while (mBytes > mBudget && mEntries.size() > 1) {
            Entry& oldest = mEntries.back();
            mBytes -= oldest.value->ByteSize();
            mIndex.erase(oldest.key);
            mEntries.pop_back();
        }
    }

    std::size_t mBudget;
    std::size_t mBytes = 0;
    std::uint64_t mTick = 0;
    std::list<Entry> mEntries;  // most recently used first
    std::unordered_map<TextKey, typename std::list<Entry>::iterator, TextKeyHash> mIndex;
};

// Drawn texts as pictures.
class TextCache : public TextCacheOf<TextBitmap> {
  public:
    explicit TextCache(TextLayouter& layouter, std::size_t budgetBytes = 64u << 20)
        : TextCacheOf(budgetBytes), mLayouter(layouter) {}

    std::shared_ptr<const TextBitmap> Get(std::string_view text, const TextStyle& style) {
        return TextCacheOf::Get(
            text, style, [this](const std::string& t, const TextStyle& s) { return mLayouter.Render(t, s); });
    }

  private:
    TextLayouter& mLayouter;
};

}  // namespace Brakk::Engine
