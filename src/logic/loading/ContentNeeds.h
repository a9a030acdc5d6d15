#pragma once
// What a character script names in its level: objects, their actions, animations and anchors, and the
// hint icons it shows. A script that names any implements IDeclaresContent, and the level loader checks
// each need against the level it builds, so that a missing name is a load error with the level file's
// place rather than a silent no-op when the script runs.

#include <string>
#include <vector>

namespace Brakk::Game::Logic {

struct ContentNeed {
    enum class Kind { Entity, Action, Anim, EndingAnim, Anchor, Icon };

    Kind kind = Kind::Entity;
    std::string entity;  // world object name ("lir/sofa", "neighbor")
    std::string name;    // the action, animation, anchor or icon; empty for an entity

    static ContentNeed Entity(std::string entity) { return {Kind::Entity, std::move(entity), {}}; }
    static ContentNeed Action(std::string entity, std::string action) {
        return {Kind::Action, std::move(entity), std::move(action)};
    }
    static ContentNeed Anim(std::string entity, std::string anim) {
        return {Kind::Anim, std::move(entity), std::move(anim)};
    }
    // An animation that a job waits for: it must end (not loop, more than one frame).
    static ContentNeed EndingAnim(std::string entity, std::string anim) {
        return {Kind::EndingAnim, std::move(entity), std::move(anim)};
    }
    static ContentNeed Anchor(std::string entity, std::string anchor) {
        return {Kind::Anchor, std::move(entity), std::move(anchor)};
    }
    // The hint icon that stands for the entity (its bubble): any, or the named one.
    static ContentNeed Icon(std::string entity, std::string icon = {}) {
        return {Kind::Icon, std::move(entity), std::move(icon)};
    }
};

class IDeclaresContent {
  public:
    virtual ~IDeclaresContent() = default;
    virtual std::vector<ContentNeed> NeededContent() const = 0;
};

}  // namespace Brakk::Game::Logic
