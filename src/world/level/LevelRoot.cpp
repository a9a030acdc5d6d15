/*
 * Holds a level inactive from its creation until it is activated, then translates its texts and
 * shows its background. Creation remembers whether the node was active and makes the level's own
 * instance of the description set. Enabling localizes the texts and subscribes to language
 * changes; starting checks the items and puts the picture on the sprite renderer. The renderer is
 * kept as a handle, and methods that merely read that handle find nothing until a lookup has
 * filled it.
 */
#include "world/level/LevelRoot.h"

#include "world/descriptions/DescriptionHandler.h"
#include "world/descriptions/LanguageResolverBase.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"

#include "localization/LanguageManager.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/HandleOf.h"
#include "engine/scene/Node.h"
#include "engine/scene/Registry.h"

namespace Brakk::Game {

std::string LevelRoot::LevelNameShort() const {
    std::string name = mLevelName;
    constexpr std::string_view prefix = "level_";
    // Searching again from the cut also catches a prefix that slides into its place:
    // "level_level_x" becomes "level_x", then "x".
    for (std::size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
        name.erase(at, prefix.size());
    return name;
}

std::string LevelRoot::LocalizedKey() const {
    std::string key = mLevelName;
    for (char& c : key) {
        // Only ASCII letters change, whatever the locale: "level_a1" gives "LEVEL_A1".
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

DescriptionRecord* LevelRoot::Description() const {
    return DescriptionHandler::DescriptionOn(GetNode(), mDescriptionHandler);
}

Engine::SpriteRenderer* LevelRoot::Renderer(bool addWhenMissing) {
    // An empty handle means a new search, so a renderer put on the node later is still found.
    if (!mSpriteRenderer) {
        auto* renderer = GetNode().GetComponent<Engine::SpriteRenderer>();
        if (!renderer && addWhenMissing) renderer = GetNode().AddComponent<Engine::SpriteRenderer>();
        if (renderer) mSpriteRenderer = renderer->GetHandle<Engine::SpriteRenderer>();
    }
    return mSpriteRenderer.Get();
}

void LevelRoot::SetBackgroundSprite(std::shared_ptr<Engine::Sprite> sprite) {
    // The renderer gets its copy first, because the move below leaves the parameter empty.
    Renderer(true)->SetSprite(sprite);
    mBackgroundSprite = std::move(sprite);
}

void LevelRoot::SetSortingLayer(std::string sortingLayer, int sortingOrder) {
    // Reads the handle without searching, so the call has no effect before SetBackgroundSprite or
    // OnStarted has found or added the renderer.
    if (auto* renderer = mSpriteRenderer.Get()) {
        renderer->SetSortingLayer(std::move(sortingLayer));
        renderer->SetSortingOrder(sortingOrder);
    }
}

bool LevelRoot::UseBottomLeftOrigin() const {
    auto* renderer = mSpriteRenderer.Get();
    // The sprite on show decides; the stored background stands in while there is no renderer or it
    // has no sprite.
    std::shared_ptr<Engine::Sprite> sprite =
        renderer && renderer->GetSprite() ? renderer->GetSprite() : mBackgroundSprite;
    return sprite && sprite->NormalisedPivot() == Engine::Vec2{0, 0};
}

Engine::Vec3 LevelRoot::Origin() const {
    return GetNode().Position();
}

std::optional<Engine::Rect> LevelRoot::Bounds() const {
    auto* renderer = mSpriteRenderer.Get();
    return renderer ? renderer->WorldBounds() : std::nullopt;
}

std::vector<LevelRoom*> LevelRoot::Rooms() {
    return Engine::KeptComponentsInChildren(GetNode(), mRooms);
}

LevelRoom* LevelRoot::GetRoomByName(std::string_view roomName) {
    if (roomName.empty()) return nullptr;
    for (LevelRoom* room : Rooms()) {
        if (Engine::NameEquals(room->RoomName(), roomName)) return room;
    }
    return nullptr;
}

bool LevelRoot::IsHouseLevel() {
    return GetRoomByName("anc") != nullptr;
}

LevelRoot* LevelRoot::FindFirst(Engine::Engine& engine) {
    auto roots = engine.FindAll<LevelRoot>(true);
    // Roots switch themselves off in OnCreated, so before activation none may pass this test; the
    // first one found is then returned although it is inactive.
    for (LevelRoot* root : roots) {
        if (root->IsActiveAndEnabled()) return root;
    }
    return roots.empty() ? nullptr : roots.front();
}

void LevelRoot::OnCreated() {
    // Must be read before the next line, which would make it false for every level.
    mShouldActivate = GetNode().ActiveSelf();
    GetNode().SetActive(false);
    if (Engine::Scene* scene = GetNode().GetScene()) mSourceScenePath = scene->Path();
    if (!mDescriptionSetAsset)
        Engine::Log::Error("LevelRoot '{0}': no DescriptionSet assigned...", mLevelName);
    // The level works on an instance of its own, so OnDestroyed can destroy that and leave the
    // assigned asset alone.
    if (mDescriptionSetAsset) mDescriptionSet = Core::ExtendedSO::CreateInstance(mDescriptionSetAsset);
    Description();
}

void LevelRoot::LocalizeLevel(Localization::LanguageManager& manager) {
    const std::string level = LocalizedKey();
    DescriptionRecord* own = Description();
    if (own) LanguageResolverBase::LocalizeLevelDescription(*own, level);
    for (DescriptionHandler* handler : GetNode().GetComponentsInChildren<DescriptionHandler>(true)) {
        DescriptionRecord* record = handler->Description();
        // The root's own record already got its level texts above; the general call must not run
        // over it.
        if (record && record != own) LanguageResolverBase::LocalizeDescription(*record, level);
    }
    if (const ILevelItems* data = LevelData()) {
        for (const auto& item : data->InventoryItems()) {
            if (item) item->Localize(&manager, level);
        }
    }
}

void LevelRoot::OnEnabled() {
    using Localization::LanguageManager;
    if (!LanguageManager::HasInstance()) return;
    LanguageManager& manager = *LanguageManager::Instance();
    LocalizeLevel(manager);
    // Removing first keeps a single subscription, so one language change localizes the level once.
    manager.OnChangeLanguage.Remove(this, &LevelRoot::LocalizeLevel);
    manager.OnChangeLanguage.Add(this, &LevelRoot::LocalizeLevel);
}

void LevelRoot::OnDisabled() {
    using Localization::LanguageManager;
    // Language changes are missed while disabled; OnEnabled makes up for them by localizing again.
    if (LanguageManager::HasInstance())
        LanguageManager::Instance()->OnChangeLanguage.Remove(this, &LevelRoot::LocalizeLevel);
}

const ILevelItems* LevelRoot::LevelData() const {
    return GetNode().GetComponent<ILevelItems>();
}

void LevelRoot::OnStarted() {
    // The tuning record is the logic's, made with the level: its items are known once the level starts.
    const ILevelItems* data = LevelData();
    if (!data || data->InventoryItems().empty())
        Engine::Log::Error("LevelRoot '{0}': no InventoryItems  assigned...", mLevelName);
    Renderer(true)->SetSprite(mBackgroundSprite);
}

void LevelRoot::OnDestroyed() {
    if (mDescriptionSet) mDescriptionSet->Destroy();
    mDescriptionSet.reset();
    // The renderer belongs to the node, so it would otherwise keep its reference to the sprite
    // after this one is released.
    if (auto* renderer = mSpriteRenderer.Get()) renderer->SetSprite(nullptr);
    mBackgroundSprite.reset();
}

}  // namespace Brakk::Game
