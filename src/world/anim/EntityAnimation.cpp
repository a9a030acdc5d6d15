/*
 * Answers questions about one animation (how long it lasts, whether it is empty, runs or makes
 * sounds) from its clip and its placement data. The clip is shared and can be absent, so the
 * queries test it first; Length then falls back on emptiness, which is read from the size. Size
 * and IsEmpty are virtual, which lets EmptyAnimation change the outcome of the shared code. The
 * static helpers take raw pointers and accept null for either or both.
 */
#include "world/anim/EntityAnimation.h"

#include "engine/base/Names.h"

#include <algorithm>

namespace Brakk::Game {

EntityAnimation::EntityAnimation(std::shared_ptr<const Engine::Clip> clip, std::string_view name,
                                 std::string objectName, std::string levelName, Engine::Vec3 offset,
                                 Engine::Vec3 size, int spriteKeyframeCount)
    : mClip(std::move(clip)),
      mOffset(offset),
      mSize(size),
      mSpriteKeyframeCount(spriteKeyframeCount),
      mObjectName(std::move(objectName)),
      mLevelName(std::move(levelName)) {
    if (!name.empty()) mName = std::string(name);
}

bool EntityAnimation::IsEmpty() const {
    return Engine::NearlyEqual(Size(), Engine::Vec3{0, 0, 0});
}

// A clip's own length wins even when the size is zero. Without a clip a non-empty animation lasts
// 1 / 24, about 0.042 seconds.
float EntityAnimation::Length() const {
    if (mClip) return mClip->Length();
    return IsEmpty() ? 0.0f : 1.0f / SpriteAnimFrameRate;
}

// The force flag overrides the key-frame count and the size, but not a missing clip: without one
// there is nothing to run.
bool EntityAnimation::IsMultiFrame() const {
    if (!mClip) return false;
    if (mForceMultiFrame) return true;
    return mSpriteKeyframeCount > 1 && !IsEmpty();
}

bool EntityAnimation::HasSoundTriggers() const {
    if (!mClip) return false;
    return std::any_of(mClip->Events().begin(), mClip->Events().end(), [](const Engine::ClipEvent& e) {
        return Engine::NameEquals(e.functionName, SoundTriggerFunctionName);
    });
}

// Returns copies in the clip's event order, so the list stays valid after the clip is released.
std::vector<Engine::ClipEvent> EntityAnimation::GetSoundTriggers() const {
    std::vector<Engine::ClipEvent> out;
    if (!mClip) return out;
    for (const auto& e : mClip->Events()) {
        if (Engine::NameEquals(e.functionName, SoundTriggerFunctionName)) out.push_back(e);
    }
    return out;
}

void EntityAnimation::CloneFrom(const EntityAnimation& source) {
    mClip = source.mClip;
    mOffset = source.mOffset;
    mSize = source.mSize;
    mLoopStartFrame = source.mLoopStartFrame;
    mSpriteKeyframeCount = source.mSpriteKeyframeCount;
}

void EntityAnimation::Dispose() {
    if (mDisposed) return;
    mDisposed = true;
    mClip.reset();
}

int EntityAnimation::CompareTo(const EntityAnimation* other) const {
    if (!other) return 1;
    int c = mName.compare(other->mName);
    // compare() promises only a sign, so the result is narrowed to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int EntityAnimation::CompareAnimLength(const EntityAnimation* a, const EntityAnimation* b) {
    if (!a && !b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    float la = a->Length();
    float lb = b->Length();
    if (la == lb) return 0;
    return la > lb ? 1 : -1;
}

float EntityAnimation::GetLongestAnimLength(const EntityAnimation* a, const EntityAnimation* b) {
    if (!a && !b) return 0;
    if (!a) return b->Length();
    if (!b) return a->Length();
    return b->Length() > a->Length() ? b->Length() : a->Length();
}

// Grows one rectangle over the animations, skipping null and empty ones. Spans of x 0 to 2 and x 1
// to 5 give x 0 with width 5. No usable entry gives the zero rectangle.
Engine::Rect EntityAnimation::CalculateCommonBounds(
    const std::vector<std::shared_ptr<EntityAnimation>>& anims, bool invertedVertical) {
    const Engine::Rect zero{};
    if (anims.empty()) return zero;
    float s = invertedVertical ? -1.0f : 1.0f;
    Engine::Rect running = zero;
    for (const auto& anim : anims) {
        if (!anim || anim->IsEmpty() || dynamic_cast<const EmptyAnimation*>(anim.get())) continue;
        Engine::Vec3 offset = anim->Offset();
        Engine::Vec3 size = anim->Size();
        Engine::Rect r{offset.x, s * offset.y, size.x, size.y};
        // The zero rectangle means nothing has been collected yet. The first real one replaces it,
        // since a union with it would pull the origin into the bounds.
        if (running == zero) {
            running = r;
            continue;
        }
        float xMin = std::min(running.XMin(), r.XMin());
        float yMin = std::min(running.YMin(), r.YMin());
        float xMax = std::max(running.XMax(), r.XMax());
        float yMax = std::max(running.YMax(), r.YMax());
        running = {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    // The second sign change undoes the one made on entry, so the result is in the callers' own y
    // direction.
    return {running.x, s * running.y, running.width, running.height};
}

EmptyAnimation::EmptyAnimation(std::string_view name) {
    mName = name.empty() ? "EmptyAnimation" : std::string(name);
}

}  // namespace Brakk::Game
