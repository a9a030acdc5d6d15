#pragma once
// An entity's animations in a fixed order: the first is its default animation, and animations are found
// by name without regard to case. Authored as a data asset; each entity works on its own copy.

#include "world/anim/EntityAnimation.h"
#include "world/movement/MoveTypes.h"

#include "core/ExtendedSO.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Brakk::Game {

class MovementAnimSet;

// The name of a data asset: its object name, else its file name without folder and extension
// ("cast/jasko.yaml" is "jasko").
std::string AssetName(const Engine::Asset& asset);

class EntityAnimSet : public Core::ExtendedSOOf<EntityAnimSet> {
  public:
    using AnimPtr = std::shared_ptr<EntityAnimation>;

    EntityAnimSet() = default;
    // A copy owns copies of the animation records (the clips stay shared).
    EntityAnimSet(const EntityAnimSet& other);

    static constexpr std::string_view AnimPrefixIdle = "ms";
    static constexpr std::string_view AnimPrefixWalk = "mg";
    static constexpr std::string_view AnimPrefixSneak = "sn";
    static constexpr std::string_view AnimPrefixRun = "mr";

    template <class F>
    static void Reflect(F& f) {
        f.Field("animations", &EntityAnimSet::mAnimations);
    }

    // Declared for authoring tools; nothing raises it.
    Engine::Event<EntityAnimSet*> OnAnimSetModified;

    int Count() const { return static_cast<int>(mAnimations.size()); }
    const AnimPtr& Item(int index) const { return mAnimations.at(static_cast<std::size_t>(index)); }
    // A fresh copy of the list.
    std::vector<AnimPtr> Animations() const { return mAnimations; }
    std::vector<AnimPtr> ToList() const { return mAnimations; }
    auto begin() const { return mAnimations.begin(); }
    auto end() const { return mAnimations.end(); }

    EntityAnimation* DefaultAnim() const { return mAnimations.empty() ? nullptr : mAnimations.front().get(); }
    EntityAnimation* GetAnimByName(std::string_view animName) const {
        return GetAnimPtrByName(animName).get();
    }
    // The shared record, or an empty pointer.
    AnimPtr GetAnimPtrByName(std::string_view animName) const;
    EntityAnimation* GetAnimByAnimationClip(const Engine::Clip* clip) const;
    // Seconds; -1 when the set has no such animation.
    float GetAnimLength(std::string_view animName) const;

    virtual void Initialize(std::vector<AnimPtr> anims);
    void SetAnims(std::vector<AnimPtr> anims) { Initialize(std::move(anims)); }
    // The index of the record (already held, or appended).
    int Add(AnimPtr anim);
    void Insert(int index, AnimPtr anim);
    void Remove(const EntityAnimation* anim);
    void RemoveAt(int index);
    void Clear() { mAnimations.clear(); }
    int IndexOf(const EntityAnimation* anim) const;
    // Moves the record at `index` to the front (the default animation).
    void MoveToFront(int index);

    virtual void GetAnimationClips(std::vector<std::shared_ptr<const Engine::Clip>>& clips) const;
    std::vector<std::string> GetAnimNames(bool sorted) const;

    // The four- or eight-direction set of a move kind, or of a row of names in MoveDir order; none when
    // a cardinal direction is missing.
    static std::shared_ptr<MovementAnimSet> CreateDirectionalAnimSet(const EntityAnimSet* fullAnimSet,
                                                                     MoveType moveType);
    static std::shared_ptr<MovementAnimSet> CreateDirectionalAnimSet(
        const EntityAnimSet* fullAnimSet, const std::vector<std::string>& sortedAnimNames);

    // Authoring operations.
    // Keeps the first animation, orders the rest by name and puts the empty ones last; a name that occurs
    // twice throws.
    void Sort();
    Engine::Rect GetCommonBounds(bool invertedVertical) const;
    void ZeroOutEmptyAnimOffsets();
    void MergeEntityAnimations(const std::vector<AnimPtr>& anims, bool updateExisting);

  private:
    bool HasEightDirections() const;

    std::vector<AnimPtr> mAnimations;
};

}  // namespace Brakk::Game
