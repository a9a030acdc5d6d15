#pragma once
// One named sprite animation: a clip of the animation playback together with the placement data the
// sprite player needs (local offset, size, loop frame, key-frame count). EmptyAnimation stands for "show
// nothing": the sprite player stops on it.

#include "engine/anim/Clip.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brakk::Game {

class EntityAnimation {
  public:
    // Sprite animations are made at this rate; an animation without clip lasts one such frame.
    static constexpr float SpriteAnimFrameRate = 24;
    static constexpr std::string_view SoundTriggerFunctionName = "OnAnimAudioTrigger";

    EntityAnimation() = default;
    // The name is taken only when it is not empty.
    EntityAnimation(std::shared_ptr<const Engine::Clip> clip, std::string_view name, std::string objectName,
                    std::string levelName, Engine::Vec3 offset, Engine::Vec3 size, int spriteKeyframeCount);
    virtual ~EntityAnimation() = default;
    // A copy of the same kind (an EmptyAnimation stays one).
    virtual std::shared_ptr<EntityAnimation> Clone() const {
        return std::make_shared<EntityAnimation>(*this);
    }

    template <class F>
    static void Reflect(F& f) {
        f.Field("name", &EntityAnimation::mName);
        // "cast/<character>/anims.yaml#<name>", or a prop's clip file "<folder>/<file>.yaml#<name>".
        f.Field("clip", &EntityAnimation::mClip);
        f.Field("offset", &EntityAnimation::mOffset);
        f.Field("size", &EntityAnimation::mSize);
        f.Field("loopStartFrame", &EntityAnimation::mLoopStartFrame);
        f.Field("spriteKeyframeCount", &EntityAnimation::mSpriteKeyframeCount);
        f.Field("forceMultiFrame", &EntityAnimation::mForceMultiFrame);
    }

    const std::string& Name() const { return mName; }
    const std::string& ObjectName() const { return mObjectName; }
    const std::string& LevelName() const { return mLevelName; }
    const std::shared_ptr<const Engine::Clip>& AnimClip() const { return mClip; }
    void SetAnimClip(std::shared_ptr<const Engine::Clip> clip) { mClip = std::move(clip); }
    int SpriteKeyFrameCount() const { return mSpriteKeyframeCount; }
    int LoopStartFrame() const { return mLoopStartFrame; }
    void SetLoopStartFrame(int frame) { mLoopStartFrame = frame; }
    bool ForceMultiFrame() const { return mForceMultiFrame; }
    void SetForceMultiFrame(bool force) { mForceMultiFrame = force; }
    Engine::Vec3 Offset() const { return mOffset; }
    void SetOffset(Engine::Vec3 offset) { mOffset = offset; }

    virtual Engine::Vec3 Size() const { return mSize; }
    virtual void SetSize(Engine::Vec3 size) { mSize = size; }
    // The zero size marks an empty animation.
    virtual bool IsEmpty() const;
    // Seconds: the clip's length; without a clip one sprite frame, or 0 when empty.
    virtual float Length() const;
    bool IsMultiFrame() const;
    virtual bool HasSoundTriggers() const;
    virtual std::vector<Engine::ClipEvent> GetSoundTriggers() const;

    // Copies clip, offset, size, loop-start frame and key-frame count; name, flags and owners stay.
    void CloneFrom(const EntityAnimation& source);
    // Once only: lets go of the clip.
    void Dispose();
    bool IsDisposed() const { return mDisposed; }

    // By name; any record sorts after none.
    int CompareTo(const EntityAnimation* other) const;
    static int CompareAnimLength(const EntityAnimation* a, const EntityAnimation* b);
    static float GetLongestAnimLength(const EntityAnimation* a, const EntityAnimation* b);
    // The union of the non-empty animations' rectangles (offset, size), y mirrored when inverted.
    static Engine::Rect CalculateCommonBounds(const std::vector<std::shared_ptr<EntityAnimation>>& anims,
                                              bool invertedVertical);

  protected:
    std::string mName;
    std::shared_ptr<const Engine::Clip> mClip;
    Engine::Vec3 mOffset{0, 0, 0};
    Engine::Vec3 mSize{0, 0, 0};
    int mLoopStartFrame = 0;
    int mSpriteKeyframeCount = 0;
    bool mForceMultiFrame = false;
    std::string mObjectName;
    std::string mLevelName;
    bool mDisposed = false;
};

class EmptyAnimation : public EntityAnimation {
  public:
    explicit EmptyAnimation(std::string_view name = "EmptyAnimation");
    std::shared_ptr<EntityAnimation> Clone() const override {
        return std::make_shared<EmptyAnimation>(*this);
    }

    Engine::Vec3 Size() const override { return {0, 0, 0}; }
    bool IsEmpty() const override { return true; }
    float Length() const override { return 0; }
    bool HasSoundTriggers() const override { return false; }
};

}  // namespace Brakk::Game

namespace Brakk::Engine {

// Animation records are written in content as maps and owned by their set: a copy of the set copies them.
template <>
struct FieldCodec<std::shared_ptr<Game::EntityAnimation>> {
    static bool Read(std::shared_ptr<Game::EntityAnimation>& out, const Value& v, ReadContext& ctx) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        out = std::make_shared<Game::EntityAnimation>();
        return FieldCodec<Game::EntityAnimation>::Read(*out, v, ctx);
    }
    static void Copy(const std::shared_ptr<Game::EntityAnimation>& from,
                     std::shared_ptr<Game::EntityAnimation>& to, const CopyContext&) {
        to = from ? from->Clone() : nullptr;
    }
};

}  // namespace Brakk::Engine
