/*
 * Folds the hash of a text and those of its style's fields into one seed, by which the cache's map
 * finds a drawn text.
 */
#include "engine/text/TextCache.h"

#include <functional>

namespace Brakk::Engine {

namespace {

void Mix(std::size_t& seed, std::size_t value) {
    // The shifted seed makes the order of the values count, so swapped fields generally hash
    // differently.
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

std::size_t TextKeyHash::operator()(const TextKey& key) const {
    const TextStyle& s = key.style;
    // Equal keys must hash equally, so only what TextKey's comparison covers may be mixed in.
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

}  // namespace Brakk::Engine
