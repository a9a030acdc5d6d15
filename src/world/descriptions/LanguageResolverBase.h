#pragma once
// The base of components that refresh their texts whenever the language changes, and the two lookups
// that fill a description record from the current language: a level's texts under "<LEVEL>|<CATEGORY>",
// a thing's texts under "<base>|<CATEGORY>|<logic name>" with "GENERIC|<CATEGORY>|<logic name>" in its
// place when the level has no entry. A missing key leaves the record's text as it was.

#include "world/descriptions/DescriptionRecord.h"

#include "localization/LocalizedKeys.h"

#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace Brakk::Game {

namespace Localization {
class LanguageManager;
}

class LanguageResolverBase : public Engine::Component, public Localization::ILocalizable {
  public:
    // Fills `record` in place, or a new copy of it when `clone` is set; returns what was filled.
    static std::shared_ptr<DescriptionRecord> LocalizeLevelDescription(
        const std::shared_ptr<DescriptionRecord>& record, std::string_view levelName, bool clone);
    static std::shared_ptr<DescriptionRecord> LocalizeDescription(
        const std::shared_ptr<DescriptionRecord>& record, std::string_view baseKey, bool clone);
    // In place.
    static void LocalizeLevelDescription(DescriptionRecord& record, std::string_view levelName);
    static void LocalizeDescription(DescriptionRecord& record, std::string_view baseKey);

    std::string LocalizedKey() const override = 0;
    virtual void HandleLanguageChanged(Localization::LanguageManager& /*manager*/) {}

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void OnLanguageChanged(Localization::LanguageManager& manager) { HandleLanguageChanged(manager); }
};

}  // namespace Brakk::Game
