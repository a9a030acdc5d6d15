#include "engine/text/TextCache.h"

#include <functional>

namespace Brakk::Engine {

namespace {

void Mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}
template <class T>
void MixValue(std::size_t& seed, const T& value) {
    Mix(seed, std::hash<T>{}(value));
}
void MixColor(std::size_t& seed, const Color& c) {
    MixValue(seed, c.r);
    MixValue(seed, c.g);
    MixValue(seed, c.b);
    MixValue(seed, c.a);
}

}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& key) const {
    const TextStyle& s = key.style;
    std::size_t seed = std::hash<std::string>{}(key.text);
    MixValue(seed, s.font);
    MixValue(seed, s.size);
    MixValue(seed, s.wrapWidth);
    MixValue(seed, s.boxHeight);
    MixValue(seed, static_cast<int>(s.align));
    MixValue(seed, static_cast<int>(s.verticalAlign));
    MixValue(seed, s.lineSpacing);
    MixColor(seed, s.color);
    MixValue(seed, s.outlineWidth);
    MixColor(seed, s.outlineColor);
    MixValue(seed, s.rightToLeft);
    MixValue(seed, s.richText);
    return seed;
}

TextCache::TextCache(TextLayouter& layouter, std::size_t budgetBytes)
    : mLayouter(layouter), mBudget(budgetBytes) {}

std::shared_ptr<const TextBitmap> TextCache::Get(std::string_view text, const TextStyle& style) {
    // Sanitised, so that every key equals itself (no NaN) and can be found again.
    Key key{std::string(text), SanitizedStyle(style)};
    if (auto it = mIndex.find(key); it != mIndex.end()) {
        mEntries.splice(mEntries.begin(), mEntries, it->second);
        return it->second->bitmap;
    }
    auto bitmap = std::make_shared<const TextBitmap>(mLayouter.Render(text, style));
    mEntries.push_front(Entry{key, bitmap});
    mIndex.emplace(std::move(key), mEntries.begin());
    mBytes += bitmap->ByteSize();
    Trim();
    return bitmap;
}

void TextCache::SetBudgetBytes(std::size_t bytes) {
    mBudget = bytes;
    Trim();
}

void TextCache::Clear() {
    mIndex.clear();
    mEntries.clear();
    mBytes = 0;
}

void TextCache::Trim() {
    // The newest entry stays even when it alone is over the budget: it is in use.
    while (mBytes > mBudget && mEntries.size() > 1) {
        Entry& oldest = mEntries.back();
        mBytes -= oldest.bitmap->ByteSize();
        mIndex.erase(oldest.key);
        mEntries.pop_back();
    }
}

}  // namespace Brakk::Engine
