#include "logic/brains/WorldLinks.h"

#include "world/anim/EntityAnimation.h"
#include "world/entities/GameEntity.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::Logic {

IActorMovement* FindMovement(const GameEntity& entity) {
    for (auto& component : entity.GetNode().Components()) {
        if (component->IsDestroyRequested()) continue;
        if (auto* movement = dynamic_cast<IActorMovement*>(component.get())) return movement;
    }
    return nullptr;
}

namespace EntityAnims {
namespace {
Engine::ClipPlayer* Player(GameEntity& entity) {
    return entity.GetNode().GetComponent<Engine::ClipPlayer>();
}
}  // namespace

bool Play(GameEntity& entity, const EntityAnimation& anim, int startFrame, std::function<void()> onEnd) {
    Engine::ClipPlayer* player = Player(entity);
    const auto& clip = anim.AnimClip();
    if (!player || !clip) return false;
    Engine::ClipState* state = player->Play(clip);
    if (!state) return false;
    if (startFrame > 0) state->SetTime(clip->FrameTime(startFrame));
    if (onEnd) {
        state->SetEndCallback([state, onEnd = std::move(onEnd)] {
            state->ClearEndCallback();
            onEnd();
        });
    }
    return true;
}

bool PlayByName(GameEntity& entity, std::string_view animName, int startFrame, std::function<void()> onEnd) {
    EntityAnimation* anim = entity.GetAnimByName(animName);
    if (!anim) {
        Engine::Log::Warning("GameEntity '{0}': no animation named '{1}'", entity.WorldObjectName(),
                             animName);
        return false;
    }
    return Play(entity, *anim, startFrame, std::move(onEnd));
}

EntityAnimation* Current(GameEntity& entity) {
    Engine::ClipPlayer* player = Player(entity);
    if (!player || !player->Current() || !entity.AnimSet()) return nullptr;
    return entity.AnimSet()->GetAnimByAnimationClip(&player->Current()->GetClip());
}

std::string CurrentName(GameEntity& entity) {
    EntityAnimation* anim = Current(entity);
    return anim ? anim->Name() : std::string{};
}

bool IsPlaying(GameEntity& entity, std::string_view animName) {
    EntityAnimation* anim = Current(entity);
    return anim && Engine::NameEquals(anim->Name(), animName);
}

void PauseCurrent(GameEntity& entity) {
    if (Engine::ClipPlayer* player = Player(entity); player && player->Current())
        player->Current()->SetPlaying(false);
}

void ResumeCurrent(GameEntity& entity) {
    Engine::ClipPlayer* player = Player(entity);
    if (!player || !player->Current()) return;
    Engine::ClipState* state = player->Current();
    // A once-clip that stood at its end stays there.
    if (state->GetClip().Loops() || state->Time() < state->GetClip().Length()) state->SetPlaying(true);
}

void ClearEndCallback(GameEntity& entity) {
    if (Engine::ClipPlayer* player = Player(entity); player && player->Current())
        player->Current()->ClearEndCallback();
}

}  // namespace EntityAnims
}  // namespace Brakk::Game::Logic
