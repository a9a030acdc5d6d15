#pragma once
// Registers the developer tools' components with the class registry, so that a scene can hold them.

namespace Brakk::Engine {
class Registry;
}

namespace Brakk::DevTools {

void RegisterDevToolsTypes(Engine::Registry& registry);

}  // namespace Brakk::DevTools
