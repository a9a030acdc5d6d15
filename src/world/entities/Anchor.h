#pragma once
// A named point in a level, a child of an entity or a room: characters walk to the anchor that bears their
// name, enter and leave at "<name>_in" and "<name>_out", bars and bubbles are pinned to "progressbar" and
// "bubble", mini games placed at "minigame", and the camera frames a room at "<room>_focus".

#include "world/WorldInterfaces.h"

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace Brakk::Game {

// The empty base of anchors and rooms: components that are not drawn.
class NonVisualBase : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F&) {}
};

// Its lower-case member name is the target-name suffix.
enum class AnchorType : int { Default = 0, In = 1, Out = 2, Direct = 3 };

class Anchor : public NonVisualBase, public IFocusable {
  public:
    static constexpr std::string_view InSuffix = "in";
    static constexpr std::string_view OutSuffix = "out";
    static constexpr std::string_view DirectSuffix = "direct";
    static constexpr std::string_view ProgressBarAnchorName = "progressbar";
    static constexpr std::string_view MinigameAnchorName = "minigame";
    static constexpr std::string_view MarkerAnchorName = "minigame";
    static constexpr std::string_view BubbleAnchorName = "bubble";
    static constexpr std::string_view FocusAnchorName = "focus";
    static constexpr std::string_view NodeNamePrefix = "anchor_";
    // Authoring display colours.
    static constexpr Engine::Color GizmoColorSelected{0, 1, 0, 1};
    static constexpr Engine::Color GizmoColorUnselected{0.85f, 0.85f, 0.85f, 0.85f};

    template <class F>
    static void Reflect(F& f) {
        NonVisualBase::Reflect(f);
        f.Field("targetName", &Anchor::mTargetName);
    }

    const std::string& TargetName() const { return mTargetName; }
    void SetTargetName(std::string name) { mTargetName = std::move(name); }

    Engine::Node* Transform() const override;
    Engine::Vec3 FocusCenter() const override { return Position(); }
    bool IsFocused() const override { return mIsFocused; }
    void SetIsFocused(bool focused) override { mIsFocused = focused; }

    Engine::Vec3 Position() const;
    void SetPosition(Engine::Vec3 world);

    // A new node "anchor_<name>" with an anchor targeting `name`, on `parent`'s origin when given.
    static Anchor* Create(Engine::Engine& engine, std::string_view name, Engine::Node* parent);
    static std::string CreateTargetName(std::string_view worldObjectName, AnchorType type);
    static std::string CreateTargetName(std::string_view worldObjectName, std::string_view suffix);
    static std::string BuildSceneNodeName(std::string_view name);

  private:
    std::string mTargetName;
    bool mIsFocused = false;
};

}  // namespace Brakk::Game
