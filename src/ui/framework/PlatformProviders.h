/*
 * Declares components that are configured by data: several hold a list that pairs a platform
 * number with a sprite, a scale or a flag, and read it from their lifecycle hooks. Those that
 * depend on the platform alone override just the creation, start or enable hook. Those that also
 * follow the input device override both OnEnabled and OnDisabled, keep the input object in
 * mSubscribed, and offer a public method that brings the visible state up to date. The static
 * Reflect templates connect the data to the fields: each hands a visitor one key and one member
 * pointer per field, and the member initializers give the starting values. The platform enums are
 * separate types that agree on the numbers they share.
 */
#pragma once
// Small components that adapt a UI object to the platform and the input device when it is created,
// enabled or when the device changes: the glyph or picture for the platform, for mouse mode or for the
// controller family, a label naming that family, a scale per platform, objects and panels that exist
// only on some platforms, and the background sprites of panels.
//
// Platform numbers are the engine's platform numbers; this build runs as the desktop player (2).

#include "ui/framework/PanelHandlerBase.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Brakk::Game::UI {

// The numbers match what DevicePlatform() returns, so a cast is enough to compare the two.
// Renumbering an entry would break that match without a compile error.
enum class SupportedRuntimePlatforms : int { WindowsPlayer = 2, PS4 = 25, XboxOne = 27, Switch = 32 };

// The engine's number for the platform the game runs on, and its name.
int DevicePlatform();
std::string_view PlatformName(int platform);

// Used by ButtonSpriteResolver and SpriteResolver. PlatformSpriteProvider nests a struct of the
// same name with another enum and another field name, and inside that class the nested one hides
// this one.
struct PlatformSprite {
    SupportedRuntimePlatforms platform = SupportedRuntimePlatforms::WindowsPlayer;
    std::shared_ptr<Engine::Sprite> buttonImage;
    template <class F>
    static void Reflect(F& f) {
        f.Field("platform", &PlatformSprite::platform);
        f.Field("buttonImage", &PlatformSprite::buttonImage);
    }
};

// The background of a panel, or one of a sequence at random.
class PanelSpriteProvider : public Engine::Component {
  public:
    // The keys are plain strings, independent of the member names (_background goes under
    // "background"). Renaming a member is therefore harmless to the data, while changing a key
    // means the data must change with it.
    template <class F>
    static void Reflect(F& f) {
        f.Field("background", &PanelSpriteProvider::_background);
        f.Field("enableRandomizer", &PanelSpriteProvider::_enableRandomizer);
        f.Field("usesExplicitTarget", &PanelSpriteProvider::_usesExplicitTarget);
        f.Field("target", &PanelSpriteProvider::target);
        f.Field("sequence", &PanelSpriteProvider::_sequence);
    }
    // Returns a reference to the member, so it is valid only as long as this component lives. Copy
    // the shared_ptr to keep the sprite longer.
    const std::shared_ptr<Engine::Sprite>& Background() const { return _background; }
    bool EnableRandomizer() const { return _enableRandomizer; }
    bool UsesExplicitiTarget() const { return _usesExplicitTarget; }
    // The background without a sequence, else a sprite of it chosen at random.
    std::shared_ptr<Engine::Sprite> RandomizedSprite() const;
    const std::vector<std::shared_ptr<Engine::Sprite>>& Sequence() const { return _sequence; }

  protected:
    void OnCreated() override;
    void OnEnabled() override;

  private:
    std::shared_ptr<Engine::Sprite> _background;
    bool _enableRandomizer = false;
    bool _usesExplicitTarget = false;
    Engine::Handle<Engine::UI::Image> target;
    // Shared ownership: each listed sprite stays alive at least as long as this list holds it.
    std::vector<std::shared_ptr<Engine::Sprite>> _sequence;
};

class PlatformSpriteProvider : public Engine::Component {
  public:
    // Wider than SupportedRuntimePlatforms, but equal where both know a platform: Desktop and
    // WindowsPlayer are 2, PS4 is 25, XboxOne is 27 and Switch is 32. PlatformProviderBase has its
    // own enum of this name without tvOS, PS4_ALT and Universal. The types don't convert into each
    // other without a cast.
    enum class SupportedPlatforms : int {
        Undefined = 0,
        Desktop = 2,
        IOS = 8,
        Android = 11,
        PS4 = 25,
        XboxOne = 27,
        tvOS = 31,
        Switch = 32,
        PS4_ALT = 1025,
        Universal = 1026,
    };
    struct PlatformSprite {
        // An entry whose platform was never set stays at 0 and so does not equal BuildPlatform,
        // which is 2.
        SupportedPlatforms platform = SupportedPlatforms::Undefined;
        std::shared_ptr<Engine::Sprite> sprite;
        template <class F>
        static void Reflect(F& f) {
            f.Field("platform", &PlatformSprite::platform);
            f.Field("sprite", &PlatformSprite::sprite);
        }
    };
    // The platform this build looks its sprites up for.
    static constexpr SupportedPlatforms BuildPlatform = SupportedPlatforms::Desktop;

    template <class F>
    static void Reflect(F& f) {
        f.Field("debugOverride", &PlatformSpriteProvider::debugOverride);
        f.Field("suppressErrorLog", &PlatformSpriteProvider::suppressErrorLog);
        f.Field("platformSprites", &PlatformSpriteProvider::platformSprites);
        f.Field("handleInputDeviceChanges", &PlatformSpriteProvider::handleInputDeviceChanges);
        f.Field("mouseModeSprite", &PlatformSpriteProvider::mouseModeSprite);
    }
    void Refresh();
    void TryChangeSprite(SupportedPlatforms platform, std::shared_ptr<Engine::Sprite> newSprite);

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    // The new device is dropped on purpose of the signature: Refresh takes no argument, so it has
    // to find out the current input state itself, and a device change takes the same path as a
    // direct call.
    void HandleDeviceChanged(InputDevice) { Refresh(); }
    std::shared_ptr<Engine::Sprite> Lookup(SupportedPlatforms platform) const;
    void ShowSprite(const std::shared_ptr<Engine::Sprite>& sprite);

    SupportedPlatforms debugOverride = SupportedPlatforms::Undefined;
    bool suppressErrorLog = false;
    std::vector<PlatformSprite> platformSprites;
    bool handleInputDeviceChanges = false;
    std::shared_ptr<Engine::Sprite> mouseModeSprite;
    // A raw pointer that starts as null. It does not own the input object and does not keep it
    // alive.
    IUIInput* mSubscribed = nullptr;
};

// Gives derived providers the two common settings and the platform query. It has no hooks of its
// own, so when the platform is applied is up to the derived class.
class PlatformProviderBase : public Engine::Component {
  public:
    enum class SupportedPlatforms : int {
        Undefined = 0,
        Desktop = 2,
        IOS = 8,
        Android = 11,
        PS4 = 25,
        XboxOne = 27,
        Switch = 32,
    };
    template <class F>
    static void Reflect(F& f) {
        f.Field("debugOverride", &PlatformProviderBase::debugOverride);
        f.Field("suppressErrorLog", &PlatformProviderBase::suppressErrorLog);
    }
    // Returns a plain int, not SupportedPlatforms. As a scoped enum never converts implicitly,
    // comparing it with a list entry needs a cast: 25 matches
    // static_cast<int>(SupportedPlatforms::PS4).
    static int CurrentPlatform() { return DevicePlatform(); }

  protected:
    SupportedPlatforms debugOverride = SupportedPlatforms::Undefined;
    bool suppressErrorLog = false;
};

class PlatformScaleProvider : public PlatformProviderBase {
  public:
    struct PlatformScales {
        SupportedPlatforms platform = SupportedPlatforms::Undefined;
        // As a multiplier 1 is neutral, so an entry that names just a platform carries no change
        // of size.
        float scale = 1;
        template <class F>
        static void Reflect(F& f) {
            f.Field("platform", &PlatformScales::platform);
            f.Field("scale", &PlatformScales::scale);
        }
    };
    template <class F>
    static void Reflect(F& f) {
        // This Reflect hides the one of the base class, so the base must be called by name.
        // Without the call debugOverride and suppressErrorLog would not reach the visitor.
        PlatformProviderBase::Reflect(f);
        f.Field("platformScaleFactors", &PlatformScaleProvider::platformScaleFactors);
    }

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    Engine::Routine ApplyAtEndOfFrame();
    std::vector<PlatformScales> platformScaleFactors;
    Engine::Vec2 scaleAtLaunch{1, 1};
};

// Holds a single platform and factor for a node given by handle, where PlatformScaleProvider holds
// a list. It does not derive from PlatformProviderBase, so it has neither the override nor the log
// setting.
class PlatformBasedScaler : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("targetTransform", &PlatformBasedScaler::targetTransform);
        f.Field("targetPlatform", &PlatformBasedScaler::targetPlatform);
        f.Field("scaleFactor", &PlatformBasedScaler::scaleFactor);
    }

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    Engine::Handle<Engine::Node> targetTransform;
    SupportedRuntimePlatforms targetPlatform = SupportedRuntimePlatforms::WindowsPlayer;
    // Not a neutral default: a component whose data leaves this field out carries 1.35, not 1.
    float scaleFactor = 1.35f;
    Engine::Vec2 originalScale{1, 1};
};

// A panel that shows only on its platform, or, inverted, everywhere else.
class PlatformSelectivePanel : public PanelHandlerBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("platform", &PlatformSelectivePanel::platform);
        f.Field("invertCondition", &PlatformSelectivePanel::invertCondition);
    }

  protected:
    void OnCreated() override;

  private:
    SupportedRuntimePlatforms platform = SupportedRuntimePlatforms::WindowsPlayer;
    // With platform PS4 and false the panel shows on 25 only. With true it shows on 2, 27 and 32,
    // but not on 25.
    bool invertCondition = false;
};

// Works from OnEnabled, so its hook runs again on a later enabling, while SpriteResolver has only
// the creation hook. Neither keeps an input subscription.
class ButtonSpriteResolver : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("targetSelectable", &ButtonSpriteResolver::targetSelectable);
        f.Field("platformSprites", &ButtonSpriteResolver::platformSprites);
    }

  protected:
    void OnEnabled() override;

  private:
    Engine::Handle<Engine::UI::Selectable> targetSelectable;
    std::vector<PlatformSprite> platformSprites;
};

class SpriteResolver : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("targetImage", &SpriteResolver::targetImage);
        f.Field("platformSprites", &SpriteResolver::platformSprites);
    }

  protected:
    void OnCreated() override;

  private:
    Engine::Handle<Engine::UI::Image> targetImage;
    std::vector<PlatformSprite> platformSprites;
};

// Two hooks write the state of the node. OnCreated runs Refresh, and OnStarted then sets the node
// to activeAtStart without consulting the platform list. With activeAtStart false the node is
// therefore switched off at start, whatever the list says.
class ConditionalDeactivation : public Engine::Component {
  public:
    struct PlatformCondition {
        // An int rather than one of the enums, so a list can also name platform numbers that
        // SupportedRuntimePlatforms lacks, such as 8 or 11.
        int platform = 2;
        bool keepActive = true;
        template <class F>
        static void Reflect(F& f) {
            f.Field("platform", &PlatformCondition::platform);
            f.Field("keepActive", &PlatformCondition::keepActive);
        }
    };
    template <class F>
    static void Reflect(F& f) {
        f.Field("platforms", &ConditionalDeactivation::platforms);
        f.Field("deactivateNotListed", &ConditionalDeactivation::deactivateNotListed);
        f.Field("forceDeactivation", &ConditionalDeactivation::_forceDeactivation);
        f.Field("activeAtStart", &ConditionalDeactivation::activeAtStart);
    }
    bool ForceDeactivation() const { return _forceDeactivation; }
    void SetForceDeactivation(bool force);
    bool ActiveAtStart() const { return activeAtStart; }
    void Refresh();

  protected:
    void OnCreated() override { Refresh(); }
    void OnStarted() override { GetNode().SetActive(activeAtStart); }

  private:
    std::vector<PlatformCondition> platforms;
    bool deactivateNotListed = false;
    bool _forceDeactivation = false;
    bool activeAtStart = true;
};

// The picture of the controller in use: PlayStation or Xbox family, or the touch picture.
class HardwareControllerSpriteProvider : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("spriteDualshockController", &HardwareControllerSpriteProvider::spriteDualshockController);
        f.Field("spriteXboxController", &HardwareControllerSpriteProvider::spriteXboxController);
        f.Field("spriteTouchController", &HardwareControllerSpriteProvider::spriteTouchController);
        f.Field("imageProvider", &HardwareControllerSpriteProvider::imageProvider);
    }
    void UpdateSprite();

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    std::shared_ptr<Engine::Sprite> spriteDualshockController;
    std::shared_ptr<Engine::Sprite> spriteXboxController;
    std::shared_ptr<Engine::Sprite> spriteTouchController;
    Engine::Handle<Engine::UI::Image> imageProvider;
    IUIInput* mSubscribed = nullptr;
};

// The counterpart of HardwareControllerSpriteProvider for labels: it holds two nodes instead of
// sprites for one image, and has no third entry for touch.
class LabelNameHardwareProvider : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        // Key and member differ in their first letter. The key is what the visitor sees, so keep
        // its spelling when the member is touched.
        f.Field("labelPS4", &LabelNameHardwareProvider::LabelPS4);
        f.Field("labelXBOX", &LabelNameHardwareProvider::LabelXBOX);
    }
    void UpdateLabels();

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    Engine::Handle<Engine::Node> LabelPS4;
    Engine::Handle<Engine::Node> LabelXBOX;
    IUIInput* mSubscribed = nullptr;
};

}  // namespace Brakk::Game::UI
