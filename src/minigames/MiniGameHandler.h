#pragma once
// The component of an entity that offers a mini game: the game's template, its name and difficulty
// range, and what the dexterity and reel kinds are handed when an instance is made. The level logic
// asks it for the kind (the entity's tutorial) and for an instance in the actor's room.

#include "logic/services/LogicServices.h"

#include "world/entities/EntityFlags.h"
#include "world/inventory/Inventory.h"

#include "engine/render/Sprite.h"

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

#include <memory>
#include <optional>
#include <string>

namespace Brakk::Game::MiniGames {

class MiniGameBase;

class MiniGameHandler : public Engine::Component, public Logic::IMiniGameHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("prefab", &MiniGameHandler::mPrefab);
        f.Field("miniGameName", &MiniGameHandler::mMiniGameName);
        f.Field("startDifficulty", &MiniGameHandler::mStartDifficulty);
        f.Field("endDifficulty", &MiniGameHandler::mEndDifficulty);
        f.Field("overlaySprite", &MiniGameHandler::mOverlaySprite);
        f.Field("underlaySprite", &MiniGameHandler::mUnderlaySprite);
        f.Field("targetItem", &MiniGameHandler::mTargetItem);
        f.Field("autoDifficulty", &MiniGameHandler::mAutoDifficulty);
        f.Field("numSlots", &MiniGameHandler::mNumSlots);
        f.Field("numItems", &MiniGameHandler::mNumItems);
    }

    // The handler's name, or the template's when the field is empty.
    std::string MiniGameName() const;
    // Without a template, or when the handler's own name is empty.
    bool IsEmpty() const { return mPrefab.empty() || mMiniGameName.empty(); }
    int StartDifficulty() const { return mStartDifficulty; }
    int EndDifficulty() const { return mEndDifficulty; }
    void SetStartDifficulty(int difficulty) { mStartDifficulty = difficulty; }
    void SetEndDifficulty(int difficulty) { mEndDifficulty = difficulty; }
    // `prefab` is a template path ("templates/minigames/trick.yaml").
    void Initialize(std::string name, std::string prefab, int startDifficulty, int endDifficulty);
    void SetTargetItem(std::shared_ptr<InventoryItem> item) { mTargetItem = std::move(item); }
    // The item a reel game searches for; none: the container's first.
    const std::shared_ptr<InventoryItem>& TargetItem() const { return mTargetItem; }
    bool AutoDifficulty() const { return mAutoDifficulty; }
    int NumSlots() const { return mNumSlots; }
    int NumItems() const { return mNumItems; }
    void SetSearchCounts(bool autoDifficulty, int numSlots, int numItems);
    void SetCursorSprites(std::shared_ptr<Engine::Sprite> overlay, std::shared_ptr<Engine::Sprite> underlay);

    // By the exact class of the template's game: Undefined for any other class or without a template.
    MiniGameType GetMiniGameType() const override;
    // A new instance under `parent` (the scene's top without one), or none when the template fails.
    MiniGameBase* CreateInstance(Engine::Node* parent);
    std::shared_ptr<Logic::IMiniGame> CreateMiniGame(LevelRoom* room) override;

  private:
    std::string mPrefab;
    std::string mMiniGameName;
    int mStartDifficulty = 1;
    int mEndDifficulty = 5;
    std::shared_ptr<Engine::Sprite> mOverlaySprite;
    std::shared_ptr<Engine::Sprite> mUnderlaySprite;
    std::shared_ptr<InventoryItem> mTargetItem;
    bool mAutoDifficulty = true;
    int mNumSlots = 3;
    int mNumItems = 6;
    // The template's kind and name, read once from its file.
    mutable std::optional<MiniGameType> mTemplateType;
    mutable std::string mTemplateName;
    void ReadTemplate() const;
};

}  // namespace Brakk::Game::MiniGames
