#pragma once
// Holders of animation clips for data assets: a map by name (names match without regard to case) and an
// ordered list.

#include "core/SerializableDictionaryEx.h"
#include "engine/anim/Clip.h"

#include <memory>
#include <string>
#include <vector>

namespace Brakk::Core {

class AnimClipDictionary : public SerializableDictionaryEx<std::string, std::shared_ptr<Engine::Clip>> {
  public:
    AnimClipDictionary() : SerializableDictionaryEx(OrdinalIgnoreCaseComparer()) {}
};

// Clips in the order they were authored; content writes it as a list of clip paths.
struct AnimClipArray {
    std::vector<std::shared_ptr<Engine::Clip>> items;

    template <class F>
    static void Reflect(F& f) {
        f.Field("items", &AnimClipArray::items);
    }
};

}  // namespace Brakk::Core
