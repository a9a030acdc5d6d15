#include "world/descriptions/DescriptionHandler.h"

#include "world/WorldInterfaces.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace Brakk::Game {

std::string DescriptionHandler::PrettyName() const {
    return mDescription ? mDescription->PrettyName() : GetLogicName();
}

std::string DescriptionHandler::GetLogicName() const {
    if (auto* owner = GetNode().GetComponent<IDescribable>()) return owner->GetLogicName();
    Engine::Log::Error(
        "DescriptionHandler: no component found that implements IDescribable on GameObject {0}",
        GetNode().Name());
    return std::string(UndefinedLogicName);
}

std::string DescriptionHandler::GetLevelName() const {
    auto* owner = GetNode().GetComponent<IDescribable>();
    return owner ? owner->GetLevelName() : std::string();
}

void DescriptionHandler::SetDescription(const DescriptionRecord& newDescription) {
    mDescription = std::make_shared<DescriptionRecord>(newDescription);
    OnDescriptionChanged.Raise(this);
}

void DescriptionHandler::OnCreated() {
    if (mDescription) mDescription->SetLogicName(GetLogicName());
    mIsLevelDescription = GetNode().GetComponent<LevelRoot>() != nullptr;
}

}  // namespace Brakk::Game
