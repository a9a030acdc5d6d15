/*
 * Keeps the animation records as shared pointers in one ordered list, whose slots may be empty, so
 * the loops test each record before using it. Searches run from the front and return the first
 * match, which means an earlier record hides a later one of the same name. Edits that change the
 * front slot also change the default animation. Copying the set clones its records, whereas the
 * lists and pointers it hands out share them.
 */
#include "world/anim/EntityAnimSet.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace Brakk::Game {

std::string AssetName(const Engine::Asset& asset) {
    // Assets of another type, or without an object name, fall back to the file name. Only the last
    // extension goes: "cast/jasko.v2.yaml" gives "jasko.v2".
    if (auto* so = dynamic_cast<const Core::ExtendedSO*>(&asset); so && !so->Name().empty())
        return so->Name();
    return std::filesystem::path(asset.AssetPath()).stem().string();
}

EntityAnimSet::EntityAnimSet(const EntityAnimSet& other) : Core::ExtendedSOOf<EntityAnimSet>(other) {
    // Empty slots are copied as empty slots, so every index means the same in the copy.
    for (const auto& anim : other.mAnimations) mAnimations.push_back(anim ? anim->Clone() : nullptr);
}

EntityAnimSet::AnimPtr EntityAnimSet::GetAnimPtrByName(std::string_view animName) const {
    // An empty name finds nothing, even if the set holds a record without a name.
    if (animName.empty()) return nullptr;
    for (const auto& anim : mAnimations) {
        if (anim && Engine::NameEquals(anim->Name(), animName)) return anim;
    }
    return nullptr;
}

EntityAnimation* EntityAnimSet::GetAnimByAnimationClip(const Engine::Clip* clip) const {
    if (!clip) return nullptr;
    for (const auto& anim : mAnimations) {
        // Compares the clip object itself, so another clip with the same name does not match.
        if (anim && anim->AnimClip().get() == clip) return anim.get();
    }
    return nullptr;
}

float EntityAnimSet::GetAnimLength(std::string_view animName) const {
    const EntityAnimation* anim = GetAnimByName(animName);
    return anim ? anim->Length() : -1.0f;
}

void EntityAnimSet::Initialize(std::vector<AnimPtr> anims) {
    mAnimations = std::move(anims);
}

int EntityAnimSet::Add(AnimPtr anim) {
    // Tests for the same record, not the same name: two records may share a name, but one record
    // is not added twice through here.
    if (int index = IndexOf(anim.get()); index >= 0) return index;
    mAnimations.push_back(std::move(anim));
    return Count() - 1;
}

void EntityAnimSet::Insert(int index, AnimPtr anim) {
    // Out-of-range positions are pulled in: with three records, -2 inserts at the front and 7
    // appends.
    index = std::clamp(index, 0, Count());
    mAnimations.insert(mAnimations.begin() + index, std::move(anim));
}

void EntityAnimSet::Remove(const EntityAnimation* anim) {
    if (int index = IndexOf(anim); index >= 0) RemoveAt(index);
}

void EntityAnimSet::RemoveAt(int index) {
    if (index >= 0 && index < Count()) mAnimations.erase(mAnimations.begin() + index);
}

int EntityAnimSet::IndexOf(const EntityAnimation* anim) const {
    for (int i = 0; i < Count(); ++i) {
        if (mAnimations[static_cast<std::size_t>(i)].get() == anim) return i;
    }
    return -1;
}

void EntityAnimSet::MoveToFront(int index) {
    if (index <= 0 || index >= Count()) return;
    // This copy of the pointer keeps the record alive across the erase. The others keep their
    // order: index 2 of a, b, c, d gives c, a, b, d.
    auto anim = mAnimations[static_cast<std::size_t>(index)];
    mAnimations.erase(mAnimations.begin() + index);
    mAnimations.insert(mAnimations.begin(), std::move(anim));
}

// Appends to the caller's list without clearing it; a clip used by two records appears twice.
void EntityAnimSet::GetAnimationClips(std::vector<std::shared_ptr<const Engine::Clip>>& clips) const {
    for (const auto& anim : mAnimations) {
        if (anim && anim->AnimClip()) clips.push_back(anim->AnimClip());
    }
}

std::vector<std::string> EntityAnimSet::GetAnimNames(bool sorted) const {
    std::vector<std::string> names;
    // An empty slot yields an empty string, so in the unsorted list positions match the set's
    // indices.
    for (const auto& anim : mAnimations) names.push_back(anim ? anim->Name() : std::string());
    if (sorted) std::sort(names.begin(), names.end());
    return names;
}

void EntityAnimSet::Sort() {
    if (mAnimations.empty()) return;
    AnimPtr first = mAnimations.front();
    std::map<std::string, AnimPtr> full;
    std::map<std::string, AnimPtr> empty;
    for (std::size_t i = 1; i < mAnimations.size(); ++i) {
        const AnimPtr& anim = mAnimations[i];
        // Names must be unique only within each group, and the first record is not checked. An
        // empty slot goes among the full ones under an empty name, so a second empty slot throws.
        auto& group = anim && anim->IsEmpty() ? empty : full;
        std::string name = anim ? anim->Name() : std::string();
        if (!group.emplace(name, anim).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    }
    std::vector<AnimPtr> sorted;
    sorted.push_back(first);
    for (auto& [name, anim] : full) sorted.push_back(anim);
    for (auto& [name, anim] : empty) sorted.push_back(anim);
    // Replaced only at the end, so a duplicate name that throws leaves the set as it was.
    mAnimations = std::move(sorted);
}

Engine::Rect EntityAnimSet::GetCommonBounds(bool invertedVertical) const {
    return EntityAnimation::CalculateCommonBounds(mAnimations, invertedVertical);
}

void EntityAnimSet::ZeroOutEmptyAnimOffsets() {
    for (auto& anim : mAnimations) {
        if (anim && anim->IsEmpty()) anim->SetOffset({0, 0, 0});
    }
}

void EntityAnimSet::MergeEntityAnimations(const std::vector<AnimPtr>& anims, bool updateExisting) {
    int added = 0;
    int updated = 0;
    for (const auto& anim : anims) {
        if (!anim) continue;
        // The search also sees records added earlier in this loop, so of two new ones with the
        // same name only the first is appended.
        if (EntityAnimation* existing = GetAnimByName(anim->Name())) {
            if (updateExisting) {
                // Overwrites the record in place, so pointers to it held elsewhere stay valid; an
                // appended record is shared with the caller instead.
                existing->CloneFrom(*anim);
                ++updated;
            }
        } else {
            mAnimations.push_back(anim);
            ++added;
        }
    }
    Engine::Log::Info("MergeEntityAnimations: added {0} new animations...", added);
    if (updateExisting)
        Engine::Log::Info("MergeEntityAnimations: updated {0} existing animations...", updated);
}

bool EntityAnimSet::HasEightDirections() const {
    int diagonals = 0;
    for (const auto& anim : mAnimations) {
        if (anim && !anim->Name().empty() && (anim->Name().back() == 'x' || anim->Name().back() == 'X'))
            ++diagonals;
    }
    // One name ending in x is not enough to count the set as eight-directional.
    return diagonals >= 2;
}

}  // namespace Brakk::Game
