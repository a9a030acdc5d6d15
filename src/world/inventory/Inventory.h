#pragma once
// Items that the player carries and containers hold, the slot list that holds them with counts, and the
// combination data that says which things can be combined and what comes of it. Items and ingredients are
// identified by name, without regard to case.

#include "world/WorldInterfaces.h"
#include "world/descriptions/DescriptionRecord.h"

#include "core/ExtendedSO.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Brakk::Game {

namespace Localization {
class LanguageManager;
}

class InventoryItem : public Core::ExtendedSOOf<InventoryItem>, public ICombinable, public IDescribable {
  public:
    static constexpr std::string_view UnnamedItemName = "<UnnamedInventoryItem>";

    template <class F>
    static void Reflect(F& f) {
        f.Field("itemName", &InventoryItem::mItemName);
        f.Field("description", &InventoryItem::mDescription);
    }

    const std::string& ItemName() const;
    std::string GetLogicName() const override { return mItemName; }
    std::string GetLevelName() const override { return {}; }
    const std::string& LocalizedKey() const { return mItemName; }
    // The localised copy once there is one, else the authored record.
    DescriptionRecord* Description() const override;
    std::string PrettyName() const;
    std::string DescriptionText() const;
    IconDefinition* Icon() const { return mDescription ? mDescription->Icon() : nullptr; }
    std::shared_ptr<Engine::Sprite> NormalSprite() const;
    const std::shared_ptr<Engine::Sprite>& HoveredSprite() const { return mHoveredSprite; }
    const std::shared_ptr<Engine::Sprite>& PressedSprite() const { return mPressedSprite; }
    void SetHoveredSprite(std::shared_ptr<Engine::Sprite> sprite) { mHoveredSprite = std::move(sprite); }
    void SetPressedSprite(std::shared_ptr<Engine::Sprite> sprite) { mPressedSprite = std::move(sprite); }

    // The copy that localisation fills; made from the authored record on first use, none without one.
    DescriptionRecord* RuntimeDescription();
    // Fills the run-time copy from the keys under `baseKey` (the upper-case level name) and the record's
    // logic name; the authored record never changes.
    void Localize(Localization::LanguageManager* mgr, std::string_view baseKey);

    InventoryItem& Initialize(std::string name, std::string prettyName, std::string description,
                              std::shared_ptr<Engine::Sprite> defaultSprite,
                              std::shared_ptr<Engine::Sprite> hoveredSprite,
                              std::shared_ptr<Engine::Sprite> pressedSprite);

  private:
    std::string mItemName;
    std::shared_ptr<DescriptionRecord> mDescription;
    std::shared_ptr<Engine::Sprite> mPressedSprite;
    std::shared_ptr<Engine::Sprite> mHoveredSprite;
    std::shared_ptr<DescriptionRecord> mRuntimeDescription;
};

class InventoryHandler : public Engine::Component {
  public:
    // The highest count that merging into an existing slot produces.
    static constexpr int MaximalItemCount = 999;

    struct Slot {
        std::shared_ptr<InventoryItem> item;
        int count = 0;

        template <class F>
        static void Reflect(F& f) {
            f.Field("item", &Slot::item);
            f.Field("count", &Slot::count);
        }
    };

    template <class F>
    static void Reflect(F& f) {
        f.Field("removeEmptySlotsOnStart", &InventoryHandler::mRemoveEmptySlotsOnStart);
        f.Field("slots", &InventoryHandler::mItemSlots);
    }

    // After each change of the content, and once when the component starts and drops its empty slots.
    Engine::Event<InventoryHandler*> OnContentChanged;

    const std::vector<Slot>& ItemSlots() const { return mItemSlots; }
    int SlotCount() const { return static_cast<int>(mItemSlots.size()); }
    bool IsEmpty() const { return GetFirstItem() == nullptr; }
    InventoryItem* GetFirstItem() const;
    // The item of a slot with a count above 0; none otherwise.
    InventoryItem* Item(int index) const;
    InventoryItem* GetItemByName(std::string_view itemName) const;
    std::vector<InventoryItem*> GetContent() const;
    int GetCount(const InventoryItem* item) const;
    int GetTotalCount() const;

    // Merges into the slot of the same name (capped at 999) or appends a slot.
    void Add(const std::shared_ptr<InventoryItem>& newItem, int count = 1);
    // Removes `count` units, the slot when that empties it; returns the units removed.
    int Remove(const InventoryItem* oldItem, int count = 1);
    int RemoveAll(const InventoryItem* oldItem);
    void ClearAll();

  protected:
    void OnStarted() override;

  private:
    Slot* FindSlot(std::string_view itemName);

    bool mRemoveEmptySlotsOnStart = true;
    std::vector<Slot> mItemSlots;
};

class Ingredient : public ICombinable {
  public:
    Ingredient() = default;
    Ingredient(std::string name, bool consumeOnUse)
        : mIngredientName(std::move(name)), mConsumeOnUse(consumeOnUse) {}

    template <class F>
    static void Reflect(F& f) {
        f.Field("name", &Ingredient::mIngredientName);
        f.Field("consumeOnUse", &Ingredient::mConsumeOnUse);
        f.Field("consumeResultName", &Ingredient::mConsumeResultName);
    }

    const std::string& IngredientName() const { return mIngredientName; }
    bool ConsumeOnUse() const { return mConsumeOnUse; }
    const std::string& ConsumeResultName() const { return mConsumeResultName; }
    void SetConsumeResultName(std::string name) { mConsumeResultName = std::move(name); }
    std::string GetLogicName() const override { return mIngredientName; }

  private:
    std::string mIngredientName = "<UnnamedIngredient>";
    bool mConsumeOnUse = true;
    std::string mConsumeResultName;
};

class Combination : public Core::ExtendedSOOf<Combination> {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("combinationName", &Combination::mCombinationName);
        f.Field("resultAnimNameToPlay", &Combination::mResultAnimNameToPlay);
        f.Field("resultSpriteLayer", &Combination::mResultSpriteLayer);
        f.Field("isTrick", &Combination::mIsTrick);
        f.Field("isInvalid", &Combination::mIsInvalid);
        f.Field("ingredients", &Combination::mIngredients);
    }

    const std::string& CombinationName() const { return mCombinationName; }
    const std::string& ResultAnimNameToPlay() const { return mResultAnimNameToPlay; }
    void SetResultAnimNameToPlay(std::string name) { mResultAnimNameToPlay = std::move(name); }
    int ResultSpriteLayer() const { return mResultSpriteLayer; }
    bool IsTrick() const { return mIsTrick; }
    bool IsInvalid() const { return mIsInvalid; }
    const std::vector<Ingredient>& Ingredients() const { return mIngredients; }
    int IngredientCount() const { return static_cast<int>(mIngredients.size()); }

    void Initialize(std::string name, std::string animation, int layer, bool trick, bool wrong,
                    std::vector<Ingredient> ingredients);
    void SetIngredients(std::vector<Ingredient> ingredients) { mIngredients = std::move(ingredients); }

  protected:
    void OnDestroyed() override { mIngredients.clear(); }

  private:
    std::string mCombinationName = "<UnnamedCombination>";
    std::string mResultAnimNameToPlay;
    int mResultSpriteLayer = 0;
    bool mIsTrick = true;
    bool mIsInvalid = false;
    std::vector<Ingredient> mIngredients;
};

}  // namespace Brakk::Game
