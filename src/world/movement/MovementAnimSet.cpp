/*
 * Stores one animation per direction and converts between direction vectors, directions and array
 * slots. A MoveDir value is also the slot index, cardinals at 0 to 3 and diagonals at 4 to 7, and
 * the virtual AnimCount() decides how many slots count. The shared base methods loop to that count
 * and reach the eight-way behaviour through virtual calls, because the conversion functions
 * themselves are static. The factories at the end turn a move type into its row of names, look
 * these up in a full animation set and pick the four-way or eight-way class by what they find.
 */
#include "world/movement/MovementAnimSet.h"

#include "world/anim/EntityAnimSet.h"

#include <cmath>
#include <stdexcept>

namespace Brakk::Game {

namespace {

// One over the square root of two, which gives diagonal vectors length 1 like the cardinal ones;
// snapping relies on this to preserve length.
constexpr float kDiagonal = 0.70710677f;

// Being noreturn lets the default branch of DirectionToVector end without a return value.
[[noreturn]] void ThrowUnhandled(MoveDir dir) {
    throw std::invalid_argument("Unhandled direction: " + std::string(ToString(dir)));
}

}  // namespace

void MovementAnimSet::Initialize(std::string upName, std::string rightName, std::string downName,
                                 std::string leftName) {
    mNames[0] = std::move(upName);
    mNames[1] = std::move(rightName);
    mNames[2] = std::move(downName);
    mNames[3] = std::move(leftName);
}

void MovementAnimSet::Initialize(AnimPtr up, AnimPtr right, AnimPtr down, AnimPtr left) {
    AnimPtr anims[] = {std::move(up), std::move(right), std::move(down), std::move(left)};
    for (int i = 0; i < 4; ++i) {
        // The name has to be read before the next line moves the pointer out and leaves anims[i]
        // null. A null animation is accepted and stored with an empty name.
        mNames[static_cast<std::size_t>(i)] = anims[i] ? anims[i]->Name() : std::string();
        mAnims[static_cast<std::size_t>(i)] = std::move(anims[i]);
    }
}

// Parameters run clockwise from up, while storage puts the cardinals first. The base call fills
// slots 0 to 3 and the loop below slots 4 to 7, so upRight, the second argument, ends in slot 4.
void Movement8AnimSet::Initialize(AnimPtr up, AnimPtr upRight, AnimPtr right, AnimPtr downRight, AnimPtr down,
                                  AnimPtr downLeft, AnimPtr left, AnimPtr upLeft) {
    MovementAnimSet::Initialize(std::move(up), std::move(right), std::move(down), std::move(left));
    AnimPtr diagonals[] = {std::move(upRight), std::move(downRight), std::move(downLeft), std::move(upLeft)};
    for (std::size_t i = 0; i < 4; ++i) {
        mNames[4 + i] = diagonals[i] ? diagonals[i]->Name() : std::string();
        mAnims[4 + i] = std::move(diagonals[i]);
    }
}

void MovementAnimSet::CheckDirection(MoveDir dir) const {
    int i = static_cast<int>(dir);
    // The bound depends on the object: UpRight (4) throws on a four-way set and passes on an
    // eight-way one. Undefined (-1) throws on both.
    if (i < 0 || i >= AnimCount()) ThrowUnhandled(dir);
}

const MovementAnimSet::AnimPtr& MovementAnimSet::GetAnimPtr(MoveDir dir) const {
    CheckDirection(dir);
    return mAnims[static_cast<std::size_t>(dir)];
}

EntityAnimation* MovementAnimSet::GetAnim(MoveDir dir) const {
    return GetAnimPtr(dir).get();
}

void MovementAnimSet::SetAnim(MoveDir dir, AnimPtr anim) {
    CheckDirection(dir);
    mAnims[static_cast<std::size_t>(dir)] = std::move(anim);
}

// Y points up. Diagonals throw here, even though they are valid MoveDir values.
Engine::Vec2 MovementAnimSet::DirectionToVector(MoveDir dir) {
    switch (dir) {
        case MoveDir::Up:
            return {0, 1};
        case MoveDir::Right:
            return {1, 0};
        case MoveDir::Down:
            return {0, -1};
        case MoveDir::Left:
            return {-1, 0};
        default:
            ThrowUnhandled(dir);
    }
}

Engine::Vec2 Movement8AnimSet::DirectionToVector(MoveDir dir) {
    switch (dir) {
        case MoveDir::UpRight:
            return {kDiagonal, kDiagonal};
        case MoveDir::DownRight:
            return {kDiagonal, -kDiagonal};
        case MoveDir::DownLeft:
            return {-kDiagonal, -kDiagonal};
        case MoveDir::UpLeft:
            return {-kDiagonal, kDiagonal};
        default:
            // Cardinals are left to the base version, which also throws for Undefined and the
            // count value.
            return MovementAnimSet::DirectionToVector(dir);
    }
}

Engine::Vec2 MovementAnimSet::GetDirection(int directionIndex) const {
    return DirectionToVector(static_cast<MoveDir>(directionIndex));
}

// Same text as the base override, but the unqualified call binds to this class's static function.
// Without this override, AddDirections on an eight-way set would throw at index 4.
Engine::Vec2 Movement8AnimSet::GetDirection(int directionIndex) const {
    return DirectionToVector(static_cast<MoveDir>(directionIndex));
}

// Picks the axis with the larger magnitude. Ties go to the vertical one: (1, 1) gives Up, (1, -1)
// gives Down, and the zero vector gives Up.
MoveDir MovementAnimSet::VectorToDirection(Engine::Vec2 v) {
    float x = v.x;
    float y = v.y;
    if (x >= 0 && y >= 0) return x > y ? MoveDir::Right : MoveDir::Up;
    if (x >= 0) return x > -y ? MoveDir::Right : MoveDir::Down;
    if (y >= 0) return x < -y ? MoveDir::Left : MoveDir::Up;
    return x < y ? MoveDir::Left : MoveDir::Down;
}

MoveDir Movement8AnimSet::VectorToDirection(Engine::Vec2 v) {
    // Halves go to the even octant, so an exact boundary lands on the cardinal direction.
    int k = static_cast<int>(std::nearbyint(std::atan2(v.y, v.x) * 8.0f / 6.2831855f + 8.0f));
    constexpr MoveDir octants[8] = {MoveDir::Right, MoveDir::UpRight,  MoveDir::Up,   MoveDir::UpLeft,
                                    MoveDir::Left,  MoveDir::DownLeft, MoveDir::Down, MoveDir::DownRight};
    // Both ends of the atan2 range, k = 4 and k = 12, fold to octant 4, Left.
    int octant = ((k % 8) + 8) % 8;
    return octants[octant];
}

// Changes the direction but keeps the length: (3, 4) becomes (0, 5). The eight-way version turns
// the same vector into about (3.54, 3.54).
Engine::Vec2 MovementAnimSet::SnapVectorToDirection(Engine::Vec2 v) {
    return DirectionToVector(VectorToDirection(v)) * std::sqrt(v.x * v.x + v.y * v.y);
}

Engine::Vec2 Movement8AnimSet::SnapVectorToDirection(Engine::Vec2 v) {
    return DirectionToVector(VectorToDirection(v)) * std::sqrt(v.x * v.x + v.y * v.y);
}

Engine::Vec2 MovementAnimSet::Snap(Engine::Vec2 v) const {
    return SnapVectorToDirection(v);
}

Engine::Vec2 Movement8AnimSet::Snap(Engine::Vec2 v) const {
    return SnapVectorToDirection(v);
}

// The span must already hold AnimCount() elements from `index` on, as its subscript is not a
// checked access. Null slots are copied too, which keeps animations aligned with the vectors
// AddDirections writes at the same index.
void MovementAnimSet::AddAnims(std::span<AnimPtr> anims, int index) const {
    const auto first = static_cast<std::size_t>(index);
    for (std::size_t i = 0; i < static_cast<std::size_t>(AnimCount()); ++i) anims[first + i] = mAnims[i];
}

// Appends without clearing the list, and includes null slots so that the order still tells the
// direction.
void MovementAnimSet::GetAnims(std::vector<AnimPtr>& list) const {
    for (int i = 0; i < AnimCount(); ++i) list.push_back(mAnims[static_cast<std::size_t>(i)]);
}

void MovementAnimSet::AddDirections(std::span<Engine::Vec2> directions, int index) const {
    const auto first = static_cast<std::size_t>(index);
    for (int i = 0; i < AnimCount(); ++i) directions[first + static_cast<std::size_t>(i)] = GetDirection(i);
}

void MovementAnimSet::AddAnimsAndDirections(std::span<AnimPtr> anims, std::span<Engine::Vec2> directions,
                                            int index) const {
    AddAnims(anims, index);
    AddDirections(directions, index);
}

void MovementAnimSet::GetAnimationClips(std::vector<std::shared_ptr<const Engine::Clip>>& clips) const {
    for (int i = 0; i < AnimCount(); ++i) {
        const AnimPtr& anim = mAnims[static_cast<std::size_t>(i)];
        // Slots without an animation or clip are skipped, so positions in `clips` do not
        // correspond to directions. A clip used by several directions is added once for each.
        if (anim && anim->AnimClip()) clips.push_back(anim->AnimClip());
    }
}

int MovementAnimSet::SetAnimByName(AnimPtr anim) {
    if (!anim) return -1;
    const std::string& name = anim->Name();
    int chosen = -1;
    std::size_t chosenAt = 0;
    for (int i = 0; i < AnimCount(); ++i) {
        std::string_view dirName = GetDirectionName(static_cast<MoveDir>(i));
        std::size_t at = name.rfind(dirName);
        if (at == std::string::npos) continue;
        // The occurrence nearest the end of the name wins: on a four-way set "UpperDown" has "Up"
        // at 0 and "Down" at 5, so Down is chosen. The search is case-sensitive.
        if (chosen < 0 || at > chosenAt) {
            chosen = i;
            chosenAt = at;
        }
    }
    // A final digit 0 to 3 overrides any direction word, so "Walk_Up2" is stored as Down.
    if (!name.empty() && name.back() >= '0' && name.back() <= '3') chosen = name.back() - '0';
    if (chosen < 0) return -1;
    MovementAnimSet::SetAnim(static_cast<MoveDir>(chosen), std::move(anim));
    return chosen;
}

std::shared_ptr<MovementAnimSet> EntityAnimSet::CreateDirectionalAnimSet(const EntityAnimSet* fullAnimSet,
                                                                         MoveType moveType) {
    if (!fullAnimSet || moveType == MoveType::Undefined ||
        static_cast<int>(moveType) > static_cast<int>(MoveType::Stair))
        return nullptr;
    return CreateDirectionalAnimSet(fullAnimSet, MoveAnimNames::GetAnimNames(moveType));
}

// The position of a name in the list is its direction, so the list must be in MoveDir order.
// Returns null if one of the first four names is not found; later ones may be missing.
std::shared_ptr<MovementAnimSet> EntityAnimSet::CreateDirectionalAnimSet(
    const EntityAnimSet* fullAnimSet, const std::vector<std::string>& sortedAnimNames) {
    if (!fullAnimSet || sortedAnimNames.empty()) return nullptr;
    std::vector<AnimPtr> found(sortedAnimNames.size());
    int count = 0;
    for (std::size_t i = 0; i < sortedAnimNames.size(); ++i) {
        found[i] = fullAnimSet->GetAnimPtrByName(sortedAnimNames[i]);
        if (found[i]) {
            ++count;
        } else if (i < 4) {
            return nullptr;
        }
    }
    std::shared_ptr<MovementAnimSet> set;
    // With the cardinals required, a count above four means at least one diagonal was found. Names
    // found at 0 to 3 and 5 give an eight-way set whose slots 4, 6 and 7 stay null.
    if (count > 4) {
        set = Core::ExtendedSO::CreateInstance<Movement8AnimSet>("Move8Dir_" + AssetName(*fullAnimSet));
    } else {
        set = Core::ExtendedSO::CreateInstance<MovementAnimSet>("Move4Dir_" + AssetName(*fullAnimSet));
    }
    for (std::size_t i = 0; i < 4 && i < found.size(); ++i) set->SetAnim(static_cast<int>(i), found[i]);
    if (set->AnimCount() == 8 && found.size() > 6) {
        for (std::size_t i = 4; i < 8 && i < found.size(); ++i) set->SetAnim(static_cast<int>(i), found[i]);
    }
    return set;
}

}  // namespace Brakk::Game
