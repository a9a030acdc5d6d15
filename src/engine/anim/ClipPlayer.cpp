/*
 * Ties clip playback to the engine. Once a frame the service hands the scaled and real time steps
 * to the players on its list, and each player's playback sends the events it fires back through
 * Deliver to the receivers on its node. Players join the list when enabled and leave it when
 * disabled; the list holds them weakly, so it does not keep one alive. RegisterAnimClasses has to
 * run before a player is enabled, or that player finds no service to join.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/anim/CastLibrary.h"
#include "engine/anim/PuppetRenderer.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace Brakk::Engine {

void ClipPlayer::Advance(float scaledSeconds, float realSeconds) {
    // Hold ourselves: a receiver may destroy this node while its events run.
    auto self = shared_from_this();
    mPlayback.Advance(scaledSeconds, realSeconds,
                      [this](ClipState& state, const ClipEvent& event) { Deliver(state, event); });
}

void ClipPlayer::Deliver(ClipState& state, const ClipEvent& event) {
    // The call refers to the event and clip but copies the weight, so every receiver sees the same
    // weight even if an earlier one changes it.
    ClipEventCall call{event, state.GetClip(), state.Weight()};
    // The returned answer is ignored: a receiver that handles the event does not keep it from the
    // next.
    for (ClipEventReceiver* receiver : GetNode().GetComponents<ClipEventReceiver>()) {
        try {
            receiver->OnClipEvent(call);
        } catch (const std::exception& e) {
            // One failing receiver ends only its own call.
            Log::Error("ClipPlayer: receiver of '{}' in '{}' failed: {}", event.functionName,
                       state.GetClip().Name(), e.what());
        }
    }
}

void ClipPlayer::OnEnabled() {
    if (auto* service = GetEngine().GetService<AnimationService>()) {
        service->Add(*this);
    } else {
        Log::Error("ClipPlayer: no AnimationService in the engine; '{}' will not animate", GetNode().Name());
    }
}

void ClipPlayer::OnStarted() {
    if (mStartClip && !mPlayback.Current()) Play(mStartClip);
}

void ClipPlayer::OnDisabled() {
    if (auto* service = GetEngine().GetService<AnimationService>()) service->Remove(*this);
}

void AnimationService::Add(ClipPlayer& player) {
    // Taking out an old entry first keeps a player from being advanced twice a frame; a player
    // added again moves to the end.
    Remove(player);
    mPlayers.push_back(player.weak_from_this());
}

void AnimationService::Remove(ClipPlayer& player) {
    const Component* target = &player;
    std::erase_if(mPlayers, [&](const std::weak_ptr<Component>& p) {
        auto locked = p.lock();
        return !locked || locked.get() == target;
    });
}

void AnimationService::OnAfterFrame(Engine& engine) {
    const float scaled = engine.GetTime().Delta();
    const float real = engine.GetTime().UnscaledDelta();
    // Players enabled or disabled by events take effect from the next frame: walk a copy.
    auto players = mPlayers;
    for (auto& weak : players) {
        auto component = weak.lock();
        // Checked at each player's turn, so one that an earlier player's events destroyed or
        // disabled is skipped in this same pass.
        if (!component || component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
        // The cast holds because Add, the only place that fills the list, takes a ClipPlayer.
        static_cast<ClipPlayer*>(component.get())->Advance(scaled, real);
    }
}

void RegisterAnimClasses(Engine& engine) {
    Registry& registry = engine.GetRegistry();
    registry.RegisterComponent<ClipPlayer>("Brakk.Engine.ClipPlayer");
    registry.RegisterComponent<PuppetRenderer>("Brakk.Engine.PuppetRenderer");
    if (!engine.GetService<AnimationService>()) engine.AddService(std::make_unique<AnimationService>());
    CastLibrary* cast = engine.GetService<CastLibrary>();
    if (!cast)
        cast = engine.AddService(std::make_unique<CastLibrary>(engine.GetPaths().ContentFolder() / "cast"));
    // A clip in content: "cast/<character>/anims.yaml#<animation>".
    registry.AddLoader(typeid(Clip),
                       [cast](std::string_view path, std::string& error) -> std::shared_ptr<Asset> {
                           auto hash = path.find('#');
                           std::string_view file = path.substr(0, hash);
                           constexpr std::string_view prefix = "cast/", suffix = "/anims.yaml";
                           // The size test demands a character name. In "cast/anims.yaml" prefix
                           // and suffix share the slash, and without the test the length below
                           // would be 15 - 5 - 11, which wraps to a huge unsigned number.
                           if (hash == std::string_view::npos || !file.starts_with(prefix) ||
                               !file.ends_with(suffix) || file.size() <= prefix.size() + suffix.size()) {
                               error = "a clip is named cast/<character>/anims.yaml#<animation>";
                               return nullptr;
                           }
                           std::string_view character =
                               file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
                           auto clip = cast->FindClip(character, path.substr(hash + 1));
                           if (!clip) {
                               error = "no such animation";
                               return nullptr;
                           }
                           // Clips are shared and never change; the registry's assets are mutable by type
                           // only.
                           return std::const_pointer_cast<Clip>(clip);
                       });
}

}  // namespace Brakk::Engine
