#pragma once
// Holds the description of an entity, a room or a level on its node and localises it again whenever the
// language changes. The record's logic name is its owner's (the IDescribable component beside it).

#include "world/descriptions/DescriptionRecord.h"

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string>

namespace Brakk::Game {

namespace Localization {
class LanguageManager;
}

class DescriptionHandler : public Engine::Component {
  public:
    static constexpr std::string_view UndefinedLogicName = "<UndefinedName>";

    template <class F>
    static void Reflect(F& f) {
        f.Field("description", &DescriptionHandler::mDescription);
        f.Field("explicitLogicName", &DescriptionHandler::mExplicitLogicName);
    }

    // After the record was replaced or re-localised.
    Engine::Event<DescriptionHandler*> OnDescriptionChanged;

    DescriptionRecord* Description() const { return mDescription.get(); }
    // The record of the handler on `node`, which is looked for while `found` holds none and kept there.
    static DescriptionRecord* DescriptionOn(const Engine::Node& node,
                                            Engine::Handle<DescriptionHandler>& found);
    IconDefinition* Icon() const { return mDescription ? mDescription->Icon() : nullptr; }
    // The record's pretty name; the owner's logic name without a record.
    std::string PrettyName() const;
    // The owner's logic name, or "<UndefinedName>" (logged) without an owner.
    std::string GetLogicName() const;
    std::string GetLevelName() const;
    // The key of a localised-key component on the same object, else the logic name.
    std::string LocalizedKey() const;
    std::shared_ptr<DescriptionRecord> DescriptionPtr() const { return mDescription; }
    // Stores a copy.
    void SetDescription(const DescriptionRecord& newDescription);
    void SetLevelViewMode(bool flag) { mLevelViewMode = flag; }
    bool IsLevelDescription() const { return mIsLevelDescription; }
    const std::string& CurrentLanguageCode() const { return mCurrentLanguageCode; }

    // Fills the record from the current language (a level's texts for a level description) and raises
    // OnDescriptionChanged; nothing without a record or a language manager.
    void Localize();
    // Localises when `langMgr` shows another language than the record.
    virtual void HandleLanguageChanged(Localization::LanguageManager& langMgr);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    bool mLevelViewMode = false;
    bool mExplicitLogicName = false;
    std::shared_ptr<DescriptionRecord> mDescription;
    bool mIsLevelDescription = false;
    std::string mCurrentLanguageCode;
};

}  // namespace Brakk::Game
