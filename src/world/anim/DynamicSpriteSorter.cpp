/*
 * Gathers the sprites of the chosen characters once at the start, then compares the entity's own
 * sprite with them on a timer that runs while the component is enabled. Each check first undoes
 * the raise of the one before and decides afresh, so the base order and the modified flag carry
 * over between checks.
 */
#include "world/anim/DynamicSpriteSorter.h"

#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace Brakk::Game {

namespace {
// Touching edges count as overlapping.
bool Intersect(const Engine::Rect& a, const Engine::Rect& b) {
    return a.XMin() <= b.XMax() && b.XMin() <= a.XMax() && a.YMin() <= b.YMax() && b.YMin() <= a.YMax();
}
}  // namespace

void DynamicSpriteSorter::OnCreated() {
    GameEntity* entity = GetNode().GetComponent<GameEntity>();
    SpriteAnimPlayer* player = entity ? entity->SpriteAnimPlayer() : nullptr;
    Engine::Drawable* sprite = player ? player->SpriteRenderer() : nullptr;
    if (!sprite) {
        // With no sprite to sort the component removes itself, before either handle is set.
        GetEngine().Destroy(this);
        return;
    }
    mEntity = entity->GetHandle<GameEntity>();
    mThisSprite = sprite->GetHandle<Engine::Drawable>();
}

void DynamicSpriteSorter::OnStarted() {
    mOthers.clear();
    GameEntity* entity = mEntity.Get();
    LevelRoom* room = entity ? entity->CurrentRoom() : nullptr;
    LevelRoot* level = room ? room->Level() : nullptr;
    if (level) {
        // The whole level is searched, not just the current room, so a character who walks in from
        // another room later is already listed.
        for (Actor* actor : level->GetNode().GetComponentsInChildren<Actor>(true)) {
            if (actor == entity) continue;
            IActorBrain* brain = actor->Brain();
            SpriteAnimPlayer* player = actor->SpriteAnimPlayer();
            Engine::Drawable* renderer = player ? player->SpriteRenderer() : nullptr;
            if (!brain || !renderer) continue;
            if (brain->IsMother() || brain->IsNeighbor() || brain->IsMirelle() || brain->IsJasko())
                mOthers.push_back(renderer->GetHandle<Engine::Drawable>());
        }
    }
    if (Engine::Drawable* sprite = mThisSprite.Get()) mBaseOrder = sprite->SortingOrder();
}

void DynamicSpriteSorter::OnEnabled() {
    // Cancelling first keeps a single timer running. The first check comes after one second, and a
    // changed refresh delay counts from the next enabling.
    CancelInvoke(CheckOverlapMethodName);
    InvokeRepeating(CheckOverlapMethodName, 1.0f, mRefreshDelay, [this] { CheckOverlap(); });
}

void DynamicSpriteSorter::OnDisabled() {
    CancelInvoke(CheckOverlapMethodName);
}

void DynamicSpriteSorter::CheckOverlap() {
    Engine::Drawable* sprite = mThisSprite.Get();
    if (!sprite) return;
    // Must come before the comparisons: a sprite still raised to 8 over a character at 7 would
    // fail the order test below and not be raised again.
    if (mOrderWasModified) {
        sprite->SetSortingOrder(mBaseOrder);
        mOrderWasModified = false;
    }
    std::optional<Engine::Rect> bounds = sprite->WorldBounds();
    if (!bounds) return;
    for (const auto& handle : mOthers) {
        Engine::Drawable* other = handle.Get();
        if (!other) continue;
        std::optional<Engine::Rect> otherBounds = other->WorldBounds();
        if (!otherBounds || !Intersect(*bounds, *otherBounds)) continue;
        // The higher position counts as further back; at equal height the sprite may still be
        // raised.
        if (sprite->GetNode().Position().y > other->GetNode().Position().y) continue;
        if (other->SortingOrder() < sprite->SortingOrder()) continue;
        // Only the first raise of a check remembers the order to go back to: a second character would
        // otherwise record the raised order and lose the authored one.
        if (!mOrderWasModified) mBaseOrder = sprite->SortingOrder();
        // With an order of 5 against characters at 7 and 9 the sprite goes to 8, then 10; met as 9
        // and 7 it goes to 10 and skips the second. Equal orders are raised too.
        sprite->SetSortingOrder(other->SortingOrder() + 1);
        mOrderWasModified = true;
    }
}

}  // namespace Brakk::Game
