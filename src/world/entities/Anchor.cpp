/*
 * Builds anchors while the game runs and composes the names they are found by. An anchor stores no
 * position: reading or moving it reads or moves its node. Lookups compare the target name, and
 * only the node's name carries the prefix.
 */
#include "world/entities/Anchor.h"

#include "engine/base/Names.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace Brakk::Game {

Engine::Node* Anchor::Transform() const {
    return &GetNode();
}

Engine::Vec3 Anchor::Position() const {
    return GetNode().Position();
}

void Anchor::SetPosition(Engine::Vec3 world) {
    GetNode().SetPosition(world);
}

Anchor* Anchor::Create(Engine::Engine& engine, std::string_view name, Engine::Node* parent) {
    Engine::Node* node = engine.CreateNode(std::string(NodeNamePrefix) + std::string(name),
                                           parent ? parent->GetScene() : nullptr);
    auto* anchor = node->AddComponent<Anchor>();
    anchor->SetTargetName(std::string(name));
    // Parenting comes before the local position is zeroed, so the zero is measured from the parent
    // and not from the anchor's earlier place.
    if (parent) node->SetParent(parent, true);
    node->SetLocalPosition({0, 0, 0});
    return anchor;
}

std::string Anchor::CreateTargetName(std::string_view worldObjectName, AnchorType type) {
    switch (type) {
        case AnchorType::In:
            return CreateTargetName(worldObjectName, InSuffix);
        case AnchorType::Out:
            return CreateTargetName(worldObjectName, OutSuffix);
        case AnchorType::Direct:
            return CreateTargetName(worldObjectName, DirectSuffix);
        case AnchorType::Default:
            break;
    }
    return std::string(worldObjectName);
}

// The name "jasko" with suffix "In" gives "jasko_in"; an empty suffix adds no underscore.
std::string Anchor::CreateTargetName(std::string_view worldObjectName, std::string_view suffix) {
    if (suffix.empty()) return std::string(worldObjectName);
    return std::string(worldObjectName) + "_" + Engine::ToLowerAscii(suffix);
}

// A name that already has the prefix comes back unchanged, and an empty one stays empty.
std::string Anchor::BuildSceneNodeName(std::string_view name) {
    if (name.empty()) return {};
    if (name.starts_with(NodeNamePrefix)) return std::string(name);
    return std::string(NodeNamePrefix) + std::string(name);
}

}  // namespace Brakk::Game
