/*
 * Both searches hand over to the node's component lookup with the text type filled in and cache
 * nothing here.
 */
#include "devtools/DevText.h"

#include "engine/scene/Node.h"

namespace Brakk::DevTools {

TextComponent* FindText(Engine::Node& node) {
    return node.GetComponent<TextComponent>();
}

TextComponent* FindTextInChildren(Engine::Node& node, bool includeInactive) {
    return node.GetComponentInChildren<TextComponent>(includeInactive);
}

}  // namespace Brakk::DevTools
