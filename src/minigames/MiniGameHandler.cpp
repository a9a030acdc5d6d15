/*
 * Builds playable mini games from the template an entity names, and tells the kind of that
 * template without building it. Questions about kind and name go through ReadTemplate, which looks
 * through the components in the template's file and keeps the answer until Initialize sets another
 * template. CreateInstance takes another way: it instantiates the template, finds the game on the
 * root node, and hands over difficulty and name before the settings that a single kind of game
 * needs. CreateMiniGame passes that result to the level logic.
 */
#include "minigames/MiniGameHandler.h"

#include "minigames/HideMiniGame.h"
#include "minigames/MiniGameBase.h"
#include "minigames/SearchMiniGame.h"
#include "minigames/TrickMiniGame.h"

#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <typeindex>

namespace Brakk::Game::MiniGames {

void MiniGameHandler::Initialize(std::string name, std::string prefab, int startDifficulty,
                                 int endDifficulty) {
    mMiniGameName = std::move(name);
    mPrefab = std::move(prefab);
    mStartDifficulty = startDifficulty;
    mEndDifficulty = endDifficulty;
    // The kept kind belongs to the former template; without the reset GetMiniGameType would go on
    // answering for that one.
    mTemplateType.reset();
}

void MiniGameHandler::SetSearchCounts(bool autoDifficulty, int numSlots, int numItems) {
    mAutoDifficulty = autoDifficulty;
    mNumSlots = numSlots;
    mNumItems = numItems;
}

void MiniGameHandler::SetCursorSprites(std::shared_ptr<Engine::Sprite> overlay,
                                       std::shared_ptr<Engine::Sprite> underlay) {
    mOverlaySprite = std::move(overlay);
    mUnderlaySprite = std::move(underlay);
}

void MiniGameHandler::ReadTemplate() const {
    if (mTemplateType) return;
    // Undefined is stored before anything can fail, so a failed read also counts as done: its
    // error is logged once, not on every question, and GetMiniGameType can dereference the
    // optional.
    mTemplateType = MiniGameType::Undefined;
    mTemplateName.clear();
    if (mPrefab.empty()) return;
    auto* db = GetEngine().GetService<Engine::AssetDatabase>();
    std::string error;
    const Engine::Value* document = db ? db->Document(mPrefab, error) : nullptr;
    const Engine::Value* root = document ? document->Get("node") : nullptr;
    const Engine::Value* components = root ? root->Get("components") : nullptr;
    if (!components || !components->IsList()) {
        Engine::Log::Error("MiniGameHandler: cannot read the mini game '{0}' on '{1}' {2}", mPrefab,
                           GetNode().Name(), error);
        return;
    }
    // The loop runs to the end, so with several matching components the last one decides the kind.
    // Types are compared exactly, so a subclass of a game leaves the kind as it was.
    for (const Engine::Value& component : components->Items()) {
        const Engine::Value* className = component.Get("class");
        const Engine::TypeInfo* type =
            className ? GetEngine().GetRegistry().Find(className->Text()) : nullptr;
        if (!type) continue;
        if (type->type == std::type_index(typeid(TrickMiniGame)))
            mTemplateType = MiniGameType::TrickMiniGame;
        else if (type->type == std::type_index(typeid(SearchMiniGame)))
            mTemplateType = MiniGameType::SearchMiniGame;
        else if (type->type == std::type_index(typeid(HideMiniGame)))
            mTemplateType = MiniGameType::HideMiniGame;
        if (const Engine::Value* name = component.Get("miniGameName"); name && name->IsScalar())
            mTemplateName = name->Text();
    }
}

std::string MiniGameHandler::MiniGameName() const {
    if (!mMiniGameName.empty() || mPrefab.empty()) return mMiniGameName;
    ReadTemplate();
    return mTemplateName;
}

MiniGameType MiniGameHandler::GetMiniGameType() const {
    ReadTemplate();
    return *mTemplateType;
}

MiniGameBase* MiniGameHandler::CreateInstance(Engine::Node* parent) {
    if (mPrefab.empty()) return nullptr;
    Engine::Node* root = Engine::InstantiateTemplate(GetEngine(), mPrefab, parent);
    MiniGameBase* game = root ? root->GetComponent<MiniGameBase>() : nullptr;
    if (!game) {
        Engine::Log::Error("MiniGameHandler: the template '{0}' on '{1}' holds no mini game", mPrefab,
                           GetNode().Name());
        // The root is already instantiated by now, so it is destroyed rather than left behind
        // without a game.
        if (root) GetEngine().Destroy(root);
        return nullptr;
    }
    game->SetStartDifficulty(mStartDifficulty);
    game->SetEndDifficulty(mEndDifficulty);
    // The game keeps its template's name unless the handler has one of its own.
    if (game->Name().empty() || !mMiniGameName.empty()) game->SetName(MiniGameName());
    if (typeid(*game) == typeid(SearchMiniGame)) {
        auto* search = static_cast<SearchMiniGame*>(game);
        InventoryItem* target = mTargetItem.get();
        if (!target) {
            if (auto* inventory = GetNode().GetComponent<InventoryHandler>())
                target = inventory->GetFirstItem();
        }
        if (!target)
            Engine::Log::Error("SearchMiniGame: no target item for minigame on {0}", GetNode().Name());
        // The counts go first because SetTargetSprite builds the reels at once from them or from
        // the start difficulty; a null sprite makes it close the game instead.
        if (!mAutoDifficulty) search->SetNumSlotsAndItems(mNumSlots, mNumItems);
        search->SetTargetSprite(target ? target->NormalSprite() : nullptr);
        if (target) search->SetTargetName(target->PrettyName());
    } else if (typeid(*game) == typeid(TrickMiniGame)) {
        static_cast<TrickMiniGame*>(game)->SetCursorSprites(mOverlaySprite, mUnderlaySprite);
    }
    return game;
}

std::shared_ptr<Logic::IMiniGame> MiniGameHandler::CreateMiniGame(LevelRoom* room) {
    MiniGameBase* game = CreateInstance(room ? &room->GetNode() : nullptr);
    if (!game) return nullptr;
    // shared_from_this joins the ownership that already exists; a new shared_ptr made from the raw
    // pointer would delete the game a second time.
    return std::static_pointer_cast<MiniGameBase>(game->shared_from_this());
}

}  // namespace Brakk::Game::MiniGames
