#pragma once
// The animations of one move kind, one for each direction (four, or eight with the diagonals), and the
// quantisation of a direction vector to a direction. Built from an actor's own animation set and held by
// its movement controller; the animation records belong to that set.

#include "world/anim/EntityAnimation.h"
#include "world/movement/MoveTypes.h"

#include "core/ExtendedSO.h"
#include "engine/base/Math.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Brakk::Game {

class MovementAnimSet : public Core::ExtendedSOOf<MovementAnimSet> {
  public:
    using AnimPtr = std::shared_ptr<EntityAnimation>;

    ~MovementAnimSet() override = default;

    // The set's object name is "Move4Dir_" or "Move8Dir_" and the source set's name.

    virtual int AnimCount() const { return 4; }

    const AnimPtr& Up() const { return mAnims[0]; }
    const AnimPtr& Right() const { return mAnims[1]; }
    const AnimPtr& Down() const { return mAnims[2]; }
    const AnimPtr& Left() const { return mAnims[3]; }
    void SetUp(AnimPtr anim) { mAnims[0] = std::move(anim); }
    void SetRight(AnimPtr anim) { mAnims[1] = std::move(anim); }
    void SetDown(AnimPtr anim) { mAnims[2] = std::move(anim); }
    void SetLeft(AnimPtr anim) { mAnims[3] = std::move(anim); }

    void Initialize(std::string upName, std::string rightName, std::string downName, std::string leftName);
    void Initialize(AnimPtr up, AnimPtr right, AnimPtr down, AnimPtr left);

    // Throws std::invalid_argument "Unhandled direction: <name>" outside the set's directions.
    EntityAnimation* GetAnim(MoveDir dir) const;
    EntityAnimation* GetAnim(int directionIndex) const {
        return GetAnim(static_cast<MoveDir>(directionIndex));
    }
    const AnimPtr& GetAnimPtr(MoveDir dir) const;
    void SetAnim(MoveDir dir, AnimPtr anim);
    void SetAnim(int directionIndex, AnimPtr anim) {
        SetAnim(static_cast<MoveDir>(directionIndex), std::move(anim));
    }
    // The animation of the quantised direction.
    EntityAnimation* GetAnim(Engine::Vec2 direction) const { return GetAnim(Quantise(direction)); }

    virtual std::string_view GetDirectionName(MoveDir dir) const { return ToString(dir); }
    virtual Engine::Vec2 GetDirection(int directionIndex) const;
    virtual Engine::Vec2 Snap(Engine::Vec2 v) const;
    virtual MoveDir Quantise(Engine::Vec2 v) const { return VectorToDirection(v); }

    static Engine::Vec2 DirectionToVector(MoveDir dir);
    static MoveDir VectorToDirection(Engine::Vec2 v);
    static Engine::Vec2 SnapVectorToDirection(Engine::Vec2 v);

    void AddAnims(std::span<AnimPtr> anims, int index) const;
    void GetAnims(std::vector<AnimPtr>& list) const;
    void AddDirections(std::span<Engine::Vec2> directions, int index) const;
    void AddAnimsAndDirections(std::span<AnimPtr> anims, std::span<Engine::Vec2> directions, int index) const;
    void GetAnimationClips(std::vector<std::shared_ptr<const Engine::Clip>>& clips) const;

    // Authoring: stores the animation under the direction its name names; the direction index, or -1.
    int SetAnimByName(AnimPtr anim);

  protected:
    void CheckDirection(MoveDir dir) const;

    // Up, Right, Down, Left, then the diagonals of the eight-way set.
    std::array<std::string, 8> mNames;
    std::array<AnimPtr, 8> mAnims;
};

class Movement8AnimSet : public Core::ExtendedSOOf<Movement8AnimSet, MovementAnimSet> {
  public:
    int AnimCount() const override { return 8; }

    const AnimPtr& UpRight() const { return mAnims[4]; }
    const AnimPtr& DownRight() const { return mAnims[5]; }
    const AnimPtr& DownLeft() const { return mAnims[6]; }
    const AnimPtr& UpLeft() const { return mAnims[7]; }
    void SetUpRight(AnimPtr anim) { mAnims[4] = std::move(anim); }
    void SetDownRight(AnimPtr anim) { mAnims[5] = std::move(anim); }
    void SetDownLeft(AnimPtr anim) { mAnims[6] = std::move(anim); }
    void SetUpLeft(AnimPtr anim) { mAnims[7] = std::move(anim); }

    using MovementAnimSet::Initialize;
    void Initialize(AnimPtr up, AnimPtr upRight, AnimPtr right, AnimPtr downRight, AnimPtr down,
                    AnimPtr downLeft, AnimPtr left, AnimPtr upLeft);

    Engine::Vec2 GetDirection(int directionIndex) const override;
    Engine::Vec2 Snap(Engine::Vec2 v) const override;
    MoveDir Quantise(Engine::Vec2 v) const override { return VectorToDirection(v); }

    static Engine::Vec2 DirectionToVector(MoveDir dir);
    static MoveDir VectorToDirection(Engine::Vec2 v);
    static Engine::Vec2 SnapVectorToDirection(Engine::Vec2 v);
};

}  // namespace Brakk::Game
