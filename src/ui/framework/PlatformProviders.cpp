/*
 * Fits UI nodes to the platform or input device by choosing sprites, scales, labels and whether
 * something starts active. The components with entry lists take the first entry that matches.
 * Sprite and scale providers accept a debug override, while the resolvers, PlatformBasedScaler,
 * PlatformSelectivePanel and ConditionalDeactivation compare with DevicePlatform. Components that
 * follow the input controller subscribe when enabled and remember that controller, so that
 * disabling can tell whether it is still the current one.
 */
#include "ui/framework/PlatformProviders.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game::UI {

using Engine::Node;
namespace EUI = Engine::UI;

// A constant, so components comparing with it match only entries that carry the WindowsPlayer
// value.
int DevicePlatform() {
    return static_cast<int>(SupportedRuntimePlatforms::WindowsPlayer);
}

// Serves the log messages. Zero reads "Undefined", while a number without a case, such as 3, reads
// "Unknown".
std::string_view PlatformName(int platform) {
    switch (platform) {
        case 0:
            return "Undefined";
        case 2:
            return "Desktop";
        case 8:
            return "IOS";
        case 11:
            return "Android";
        case 25:
            return "PS4";
        case 27:
            return "XboxOne";
        case 31:
            return "tvOS";
        case 32:
            return "Switch";
        case 1025:
            return "PS4_ALT";
        case 1026:
            return "Universal";
        default:
            return "Unknown";
    }
}

namespace {

// "/" + name + "/" for each ancestor from the root down.
std::string ParentPath(const Node& node) {
    // The ancestors are collected from the parent upwards and then read in reverse. For a node
    // below B, itself below the root A, the result is "/A//B/"; a root node gives an empty string.
    std::vector<const Node*> chain;
    for (const Node* n = node.Parent(); n; n = n->Parent()) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "/" + (*it)->Name() + "/";
    return path;
}

}  // namespace

// --- PanelSpriteProvider

std::shared_ptr<Engine::Sprite> PanelSpriteProvider::RandomizedSprite() const {
    // An empty sequence falls back to the background, which may itself be null. With three sprites
    // the index has to be 0, 1 or 2, as operator[] checks no bounds.
    if (_sequence.empty()) return _background;
    int index = GetEngine().GetRandom().Range(0, static_cast<int>(_sequence.size()));
    return _sequence[static_cast<std::size_t>(index)];
}

// Puts the background among the sprites that can be drawn, at the front and only if it is not
// there yet, so it gains no extra weight. With an explicit target the sequence stays as
// configured.
void PanelSpriteProvider::OnCreated() {
    if (_usesExplicitTarget || !_background) return;
    if (std::find(_sequence.begin(), _sequence.end(), _background) == _sequence.end())
        _sequence.insert(_sequence.begin(), _background);
}

// Covers only the explicit target; without one, PanelHandlerBase asks for the random sprite when
// its panel is enabled.
void PanelSpriteProvider::OnEnabled() {
    if (!_enableRandomizer || !_usesExplicitTarget) return;
    if (EUI::Image* image = target.Get()) image->SetSprite(RandomizedSprite());
}

// --- PlatformSpriteProvider

void PlatformSpriteProvider::OnEnabled() {
    if (handleInputDeviceChanges) {
        if (IUIInput* input = UIInput::Of(GetEngine()).Controller()) {
            input->OnInputDeviceChanged.Remove(this, &PlatformSpriteProvider::HandleDeviceChanged);
            input->OnInputDeviceChanged.Add(this, &PlatformSpriteProvider::HandleDeviceChanged);
            mSubscribed = input;
        }
    }
    // Runs on each enabling, subscribed or not, because the device may have changed while the
    // component was disabled.
    Refresh();
}

void PlatformSpriteProvider::OnDisabled() {
    // The remembered pointer is used only if it still equals the current controller. One that has
    // been replaced may no longer exist, so it is merely forgotten.
    if (mSubscribed && UIInput::Of(GetEngine()).Controller() == mSubscribed)
        mSubscribed->OnInputDeviceChanged.Remove(this, &PlatformSpriteProvider::HandleDeviceChanged);
    mSubscribed = nullptr;
}

void PlatformSpriteProvider::Refresh() {
    // Undefined as the override means that there is none, and the build platform applies.
    SupportedPlatforms platform =
        debugOverride == SupportedPlatforms::Undefined ? BuildPlatform : debugOverride;
    // A null result leaves the sprite already on the node in place.
    if (auto sprite = Lookup(platform)) ShowSprite(sprite);
}

// Mouse or touch control takes precedence over the list and returns its sprite without a log
// entry, even if that sprite is null.
std::shared_ptr<Engine::Sprite> PlatformSpriteProvider::Lookup(SupportedPlatforms platform) const {
    if (handleInputDeviceChanges && UIInput::Of(GetEngine()).IsMouseOrTouchControlled())
        return mouseModeSprite;
    // The first match wins and Universal matches every platform, so specific entries must stand
    // before it: with Universal listed ahead of Switch, the Switch entry is never reached.
    // Undefined entries are skipped.
    for (const auto& entry : platformSprites) {
        if (entry.platform == SupportedPlatforms::Undefined) continue;
        if (entry.platform == SupportedPlatforms::Universal || entry.platform == platform)
            return entry.sprite;
    }
    if (!suppressErrorLog)
        Engine::Log::Error("PlatformSpriteProvider: no sprite for platform {0} on [{1}{2}]",
                           PlatformName(static_cast<int>(platform)), ParentPath(GetNode()), GetNode().Name());
    return nullptr;
}

// Only the first kind of component found is changed, in the order image, sprite renderer,
// selectable. A selectable whose target graphic is missing or not an image is left alone, since
// the cast then yields null.
void PlatformSpriteProvider::ShowSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    Node& node = GetNode();
    if (auto* image = node.GetComponent<EUI::Image>()) {
        image->SetEnabled(true);
        image->SetSprite(sprite);
    } else if (auto* renderer = node.GetComponent<Engine::SpriteRenderer>()) {
        renderer->SetSprite(sprite);
    } else if (auto* selectable = node.GetComponent<EUI::Selectable>()) {
        if (auto* image = dynamic_cast<EUI::Image*>(selectable->TargetGraphic())) image->SetSprite(sprite);
    }
}

void PlatformSpriteProvider::TryChangeSprite(SupportedPlatforms platform,
                                             std::shared_ptr<Engine::Sprite> newSprite) {
    // Replaces the sprite of the first entry for exactly this platform. Nothing is added when
    // there is none, and the new sprite is then discarded.
    for (auto& entry : platformSprites) {
        if (entry.platform != platform) continue;
        entry.sprite = std::move(newSprite);
        Refresh();
        return;
    }
}

// --- PlatformScaleProvider

void PlatformScaleProvider::OnCreated() {
    // The scale is set to 1 before it is stored, so the fallback in ApplyAtEndOfFrame is a scale
    // of 1 on both axes.
    GetNode().SetLocalScale({1, 1});
    scaleAtLaunch = GetNode().LocalScale();
}

void PlatformScaleProvider::OnStarted() {
    StartRoutine(ApplyAtEndOfFrame());
}

// Waits for the end of the frame, so the scale is written after whatever else sets it earlier in
// that frame. The first entry for the platform wins, and an entry of 1.5 gives the node 1.5 on
// both axes. Without a match the launch scale is restored, and the error is logged unless
// suppressed.
Engine::Routine PlatformScaleProvider::ApplyAtEndOfFrame() {
    co_await Engine::EndOfFrame();
    int platform =
        debugOverride == SupportedPlatforms::Undefined ? CurrentPlatform() : static_cast<int>(debugOverride);
    for (const auto& entry : platformScaleFactors) {
        if (entry.platform == SupportedPlatforms::Undefined || static_cast<int>(entry.platform) != platform)
            continue;
        GetNode().SetLocalScale({entry.scale, entry.scale});
        co_return;
    }
    if (!suppressErrorLog)
        Engine::Log::Error("PlatformScaleProvider: no scale for platform {0} on {1}", PlatformName(platform),
                           GetNode().Name());
    GetNode().SetLocalScale(scaleAtLaunch);
}

// --- PlatformBasedScaler

void PlatformBasedScaler::OnCreated() {
    // Must be read before OnStarted, which overwrites the target's scale or writes this value
    // back.
    if (Node* target = targetTransform.Get()) originalScale = target->LocalScale();
}

void PlatformBasedScaler::OnStarted() {
    Engine::Log::Info("curr platform: {0}", PlatformName(DevicePlatform()));
    Node* target = targetTransform.Get();
    if (!target) return;
    if (DevicePlatform() == static_cast<int>(targetPlatform)) {
        Engine::Log::Info("PlatformBasedScaler: resizting target transform");
        // The factor replaces the scale instead of multiplying it: a target at 0.5 with factor 2
        // ends at 2, not 1.
        target->SetLocalScale({scaleFactor, scaleFactor});
    } else {
        // Also undoes a change made to the target between creation and start.
        target->SetLocalScale(originalScale);
    }
}

// --- PlatformSelectivePanel

void PlatformSelectivePanel::OnCreated() {
    PanelHandlerBase::OnCreated();
    bool onPlatform = DevicePlatform() == static_cast<int>(platform);
    // Hides the panel off its platform, or on it when the condition is inverted. For example, on
    // the platform without inversion, true differs from false and hideAtStart keeps its configured
    // value. It must be set before OnStarted reads it.
    if (onPlatform == invertCondition) SetHideAtStart(true);
}

// --- ButtonSpriteResolver and SpriteResolver

namespace {
// The entry of the platform the game runs on; none, and the resolver's error, when it has none.
const PlatformSprite* DevicePlatformSprite(const std::vector<PlatformSprite>& sprites,
                                           std::string_view resolver, const Node& node) {
    // Needs an exact match; unlike Lookup above, it gives Universal no special meaning. The result
    // points into the caller's vector and holds only while that vector is unchanged.
    for (const auto& entry : sprites) {
        if (static_cast<int>(entry.platform) == DevicePlatform()) return &entry;
    }
    Engine::Log::Error("{0}::SetPlatformSprite: no sprite set for platform: {1} ({2})", resolver,
                       PlatformName(DevicePlatform()), node.Name());
    return nullptr;
}
}  // namespace

// Prefers the configured selectable over the one on its own node. The entry is looked up before
// the null check, so a missing platform is logged even if there is nothing to change.
void ButtonSpriteResolver::OnEnabled() {
    EUI::Selectable* selectable = targetSelectable.Get();
    if (!selectable) selectable = GetNode().GetComponent<EUI::Selectable>();
    const PlatformSprite* entry = DevicePlatformSprite(platformSprites, "ButtonSpriteResolver", GetNode());
    if (!entry || !selectable) return;
    if (auto* image = dynamic_cast<EUI::Image*>(selectable->TargetGraphic()))
        image->SetSprite(entry->buttonImage);
}

// Applies the sprite once, at creation, whereas ButtonSpriteResolver repeats it on each enabling.
void SpriteResolver::OnCreated() {
    EUI::Image* image = targetImage.Get();
    if (!image) image = GetNode().GetComponent<EUI::Image>();
    const PlatformSprite* entry = DevicePlatformSprite(platformSprites, "SpriteResolver", GetNode());
    if (entry && image) image->SetSprite(entry->buttonImage);
}

// --- ConditionalDeactivation

void ConditionalDeactivation::SetForceDeactivation(bool force) {
    if (force == _forceDeactivation) return;
    _forceDeactivation = force;
    Refresh();
}

// Forced deactivation overrides the list, and an empty list changes nothing. Otherwise the first
// entry for the platform decides, and an unlisted platform matters only with deactivateNotListed.
// When no rule applies, activeAtStart keeps its value.
void ConditionalDeactivation::Refresh() {
    if (_forceDeactivation) {
        activeAtStart = false;
        return;
    }
    if (platforms.empty()) return;
    for (const auto& entry : platforms) {
        if (entry.platform != DevicePlatform()) continue;
        activeAtStart = entry.keepActive;
        return;
    }
    if (deactivateNotListed) activeAtStart = false;
}

// --- HardwareControllerSpriteProvider and LabelNameHardwareProvider

void HardwareControllerSpriteProvider::OnEnabled() {
    // Called before subscribing, so the sprite is right at once and not only after the first
    // switch.
    UpdateSprite();
    if (IUIInput* input = UIInput::Of(GetEngine()).Controller()) {
        input->OnInputSwitched.Remove(this, &HardwareControllerSpriteProvider::UpdateSprite);
        input->OnInputSwitched.Add(this, &HardwareControllerSpriteProvider::UpdateSprite);
        mSubscribed = input;
    }
}

void HardwareControllerSpriteProvider::OnDisabled() {
    if (mSubscribed && UIInput::Of(GetEngine()).Controller() == mSubscribed)
        mSubscribed->OnInputSwitched.Remove(this, &HardwareControllerSpriteProvider::UpdateSprite);
    mSubscribed = nullptr;
}

void HardwareControllerSpriteProvider::UpdateSprite() {
    EUI::Image* image = imageProvider.Get();
    if (!image) return;
    IUIInput* input = UIInput::Of(GetEngine()).Controller();
    // Only a gamepad gets a controller sprite, chosen by hardware. Every other device, and a
    // missing controller, gets the touch sprite.
    if (input && input->CurrentDevice() == InputDevice::GamePad)
        image->SetSprite(input->IsPS4Hardware() ? spriteDualshockController : spriteXboxController);
    else
        image->SetSprite(spriteTouchController);
}

void LabelNameHardwareProvider::OnEnabled() {
    UpdateLabels();
    if (IUIInput* input = UIInput::Of(GetEngine()).Controller()) {
        input->OnInputSwitched.Remove(this, &LabelNameHardwareProvider::UpdateLabels);
        input->OnInputSwitched.Add(this, &LabelNameHardwareProvider::UpdateLabels);
        mSubscribed = input;
    }
}

void LabelNameHardwareProvider::OnDisabled() {
    // Guards against a controller replaced since enabling, as the sprite providers above do.
    if (mSubscribed && UIInput::Of(GetEngine()).Controller() == mSubscribed)
        mSubscribed->OnInputSwitched.Remove(this, &LabelNameHardwareProvider::UpdateLabels);
    mSubscribed = nullptr;
}

void LabelNameHardwareProvider::UpdateLabels() {
    Node* ps4 = LabelPS4.Get();
    Node* xbox = LabelXBOX.Get();
    // Both labels must exist, or neither is touched. Past this point exactly one is switched on,
    // and without an input controller it is the Xbox label.
    if (!ps4 || !xbox) return;
    IUIInput* input = UIInput::Of(GetEngine()).Controller();
    bool isPs4 = input && input->IsPS4Hardware();
    ps4->SetActive(isPs4);
    xbox->SetActive(!isPs4);
}

}  // namespace Brakk::Game::UI
