#pragma once
// The root of a level: its name, background picture, description set and rooms. It is created inactive
// (it switches itself off when created), so nothing in the level runs until the logic activates it.

#include "world/WorldInterfaces.h"
#include "world/descriptions/DescriptionSets.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brakk::Game {

class LevelRoom;
class DescriptionHandler;
namespace Localization {
class LanguageManager;
}

class LevelRoot : public Engine::Component, public IDescribable {
  public:
    // Scale between older pixel data and world units; authoring only.
    static constexpr float LegacyPixel2WorldFactor = 0.02f;

    template <class F>
    static void Reflect(F& f) {
        f.Field("levelName", &LevelRoot::mLevelName);
        f.Field("descriptionSet", &LevelRoot::mDescriptionSetAsset);
        f.Field("size", &LevelRoot::mSize);
    }

    const std::string& LevelName() const { return mLevelName; }
    void SetLevelName(std::string name) { mLevelName = std::move(name); }
    std::string GetLogicName() const override { return mLevelName; }
    std::string GetLevelName() const override { return mLevelName; }
    // Without any "level_" (case-sensitive).
    std::string LevelNameShort() const;
    // The level name in upper case: the prefix of the level's texts.
    std::string LocalizedKey() const;
    DescriptionRecord* Description() const override;

    DescriptionSet* GetDescriptionSet() const { return mDescriptionSet.get(); }
    void SetDescriptionSetAsset(std::shared_ptr<DescriptionSet> asset) {
        mDescriptionSetAsset = std::move(asset);
    }
    void SetDescriptionSet(std::shared_ptr<DescriptionSet> set) { mDescriptionSet = std::move(set); }

    const std::shared_ptr<Engine::Sprite>& BackgroundSprite() const { return mBackgroundSprite; }
    void SetBackgroundSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetSortingLayer(std::string sortingLayer, int sortingOrder);
    bool UseBottomLeftOrigin() const;

    Engine::Vec3 Origin() const;
    // The world bounds of the background, or none without one.
    std::optional<Engine::Rect> Bounds() const;

    // Every room below the root, active or not, in scene order; collected on first use.
    std::vector<LevelRoom*> Rooms();
    LevelRoom* GetRoomByName(std::string_view roomName);
    // A level with a room named "anc" plays in the house.
    bool IsHouseLevel();

    bool ShouldActivate() const { return mShouldActivate; }
    void SetShouldActivate(bool value) { mShouldActivate = value; }
    const std::string& SourceScenePath() const { return mSourceScenePath; }
    void SetSourceScenePath(std::string path) { mSourceScenePath = std::move(path); }
    Engine::Vec3 Size() const { return mSize; }
    void SetSize(Engine::Vec3 size) { mSize = size; }

    // Among the loaded level roots the first active and enabled one, else the first.
    static LevelRoot* FindFirst(Engine::Engine& engine);

    // The level's tuning as far as its texts need it (the inventory items): the tuning record on the
    // root's object, or none.
    const ILevelItems* LevelData() const;
    // Fills the root's level texts, every other description below it and the level's inventory items
    // from the current language.
    void LocalizeLevel(Localization::LanguageManager& manager);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnDestroyed() override;

  private:
    Engine::SpriteRenderer* Renderer(bool addWhenMissing);

    std::string mLevelName = "<Unamed Level>";
    std::shared_ptr<Engine::Sprite> mBackgroundSprite;
    std::shared_ptr<DescriptionSet> mDescriptionSetAsset;
    std::shared_ptr<DescriptionSet> mDescriptionSet;
    Engine::Handle<Engine::SpriteRenderer> mSpriteRenderer;
    mutable Engine::Handle<DescriptionHandler> mDescriptionHandler;
    std::optional<std::vector<Engine::Handle<LevelRoom>>> mRooms;
    bool mShouldActivate = false;
    std::string mSourceScenePath;
    Engine::Vec3 mSize{0, 0, 0};
};

}  // namespace Brakk::Game
