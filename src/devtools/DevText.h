#pragma once
// The texts that the developer tools write into: the engine's text component, found on a node or below
// it. Every tool goes through these two calls, so they are the one place that knows the text class.

#include "engine/text/TextRenderer.h"

#include <string>

namespace Brakk::Engine {
class Node;
}

namespace Brakk::DevTools {

using TextComponent = Engine::TextRenderer;

// The text on the node itself, or none.
TextComponent* FindText(Engine::Node& node);
// The first text on the node or below it in hierarchy order; inactive ones too when asked.
TextComponent* FindTextInChildren(Engine::Node& node, bool includeInactive);

}  // namespace Brakk::DevTools
