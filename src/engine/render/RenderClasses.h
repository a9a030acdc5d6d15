#pragma once
// Registers the render module's components with the class registry, and the loader that turns a content
// path ending in ".svg" (with an optional "#elementId") into a Sprite. Adds a SpriteLibrary service for
// the engine's content folder when there is none.

namespace Brakk::Engine {

class Engine;

void RegisterRenderClasses(Engine& engine);

}  // namespace Brakk::Engine
