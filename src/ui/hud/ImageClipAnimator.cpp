/*
 * Copies the playing clip's current sprite to the node's image or sprite renderer, and leaves the
 * picture alone when a link in that chain is absent.
 */
#include "ui/hud/ImageClipAnimator.h"

#include "world/anim/SpriteClip.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace Brakk::Game::UI {

void ImageClipAnimator::Apply() {
    auto* player = GetNode().GetComponent<Engine::ClipPlayer>();
    auto* image = GetNode().GetComponent<Engine::UI::Image>();
    // An image takes precedence; the renderer is not even looked up beside one.
    auto* renderer = image ? nullptr : GetNode().GetComponent<Engine::SpriteRenderer>();
    if (!player || (!image && !renderer)) return;
    Engine::ClipState* state = player->Current();
    if (!state) return;
    // Clips of another kind give null here and change nothing.
    auto* clip = dynamic_cast<const SpriteClip*>(&state->GetClip());
    if (!clip || clip->Frames().empty()) return;
    const auto& sprite = clip->SpriteAt(state->Time());
    if (!sprite) return;
    if (image && sprite != image->GetSprite()) image->SetSprite(sprite);
    if (renderer && sprite != renderer->GetSprite()) renderer->SetSprite(sprite);
}

}  // namespace Brakk::Game::UI
