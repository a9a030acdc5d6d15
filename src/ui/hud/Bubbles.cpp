/*
 * Runs bubbles that look up their picture and text nodes when created, restart a hide timer when
 * shown and follow a world point through an attacher component. The text bubble lets the base
 * creation run first and then looks for its own text field. Pinning finds or adds the attacher and
 * enables it; unpinning only disables it, so a later pin can use it again.
 */
#include "ui/hud/Bubbles.h"

#include "ui/framework/NodeSearch.h"

#include "localization/LocalizedComponents.h"
#include "ui/hud/WorldAttachment.h"

#include "world/entities/Anchor.h"

namespace Brakk::Game::UI {

void BubbleHandler::OnCreated() {
    PanelHandlerBase::OnCreated();
    if (!contentImage) {
        // The bubble's own image is its background: the content is the first image below it.
        for (const auto& child : GetNode().Children()) {
            if (auto* image = FirstInChildren<Engine::UI::Image>(*child, true)) {
                contentImage = image->GetHandle<Engine::UI::Image>();
                break;
            }
        }
    }
}

void BubbleHandler::OnDestroyed() {
    UnPinFromWorldSpace();
    PanelHandlerBase::OnDestroyed();
}

void BubbleHandler::SetIsVisible(bool visible) {
    PanelHandlerBase::SetIsVisible(visible);
    // A pending hide is dropped on showing and on hiding alike, so a timer left from an earlier
    // showing cannot cut the next one short.
    CancelInvoke(AutoHideMethodName);
    if (visible && autoHideTimeout > 0) InitiateAutoHide();
}

void BubbleHandler::InitiateAutoHide() {
    // A repeated call starts the wait afresh, with one hide pending at the end.
    CancelInvoke(AutoHideMethodName);
    Invoke(AutoHideMethodName, autoHideTimeout, [this] { Hide(); });
}

std::shared_ptr<Engine::Sprite> BubbleHandler::ContentSprite() const {
    auto* image = contentImage.Get();
    return image ? image->GetSprite() : nullptr;
}

void BubbleHandler::SetContentSprite(std::shared_ptr<Engine::Sprite> sprite) {
    auto* image = contentImage.Get();
    if (!image) return;
    // The test has to come before the sprite is moved away. Without a sprite the image is switched
    // off rather than left to draw with no picture.
    image->SetEnabled(sprite != nullptr);
    image->SetSprite(std::move(sprite));
}

void BubbleHandler::PinToWorldSpace(Anchor* anchor, Engine::Vec3 worldPosition) {
    PinToWorldSpace(anchor ? &anchor->GetNode() : nullptr, worldPosition);
}

void BubbleHandler::PinToWorldSpace(Engine::Node* target, Engine::Vec3 worldPosition) {
    auto* attacher = worldAttacher.Get();
    // The remembered attacher is preferred, then one already on the node; a new one is added only
    // when both fail.
    if (!attacher) attacher = GetNode().GetComponent<AttachToWorldPosition>();
    if (!attacher) attacher = GetNode().AddComponent<AttachToWorldPosition>();
    worldAttacher = attacher->GetHandle<AttachToWorldPosition>();
    attacher->SetEnabled(true);
    attacher->SetAnchoredPosition(worldPosition);
    attacher->SetAnchor(target);
}

void BubbleHandler::UnPinFromWorldSpace() {
    if (auto* attacher = worldAttacher.Get()) attacher->SetEnabled(false);
}

void TextBubble::OnCreated() {
    BubbleHandler::OnCreated();
    if (!textField) {
        // The caption is the bubble's title; the text is the first other text below it.
        Engine::UI::Text* title = Caption();
        for (auto* text : GetNode().GetComponentsInChildren<Engine::UI::Text>(true)) {
            // Without a caption the title is null, nothing is skipped and the first text found is
            // taken.
            if (text == title) continue;
            textField = text->GetHandle<Engine::UI::Text>();
            break;
        }
    }
    // Has to follow the search, since SetText does nothing without a field.
    if (emptyOnStart) SetText("");
}

void TextBubble::SetText(std::string_view text) {
    if (auto* field = textField.Get()) Localization::SetLocalizedText(*field, std::string(text));
}

std::string TextBubble::Text() const {
    auto* field = textField.Get();
    return field ? field->GetText() : std::string();
}

}  // namespace Brakk::Game::UI
