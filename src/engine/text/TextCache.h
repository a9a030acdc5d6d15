#pragma once
// Drawn texts kept for reuse, by the text and everything about its look. The least recently used are
// dropped once the cache holds more than its budget of pixel bytes.

#include "engine/text/TextLayout.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Brakk::Engine {

class TextCache {
  public:
    explicit TextCache(TextLayouter& layouter, std::size_t budgetBytes = 64u << 20);

    // The drawn text, from the cache or drawn now. Shared: it stays valid after it leaves the cache.
    std::shared_ptr<const TextBitmap> Get(std::string_view text, const TextStyle& style);

    std::size_t Count() const { return mEntries.size(); }
    std::size_t Bytes() const { return mBytes; }
    std::size_t BudgetBytes() const { return mBudget; }
    void SetBudgetBytes(std::size_t bytes);
    void Clear();

  private:
    struct Key {
        std::string text;
        TextStyle style;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        std::shared_ptr<const TextBitmap> bitmap;
    };
    void Trim();

    TextLayouter& mLayouter;
    std::size_t mBudget;
    std::size_t mBytes = 0;
    std::list<Entry> mEntries;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> mIndex;
};

}  // namespace Brakk::Engine
