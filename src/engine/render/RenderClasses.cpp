/*
 * Makes one engine able to create the render components by name and to load sprites by path, with
 * the sprite loader drawing on a library shared through the engine's services.
 */
#include "engine/render/RenderClasses.h"

#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

#include <fmt/format.h>

namespace Brakk::Engine {

void RegisterRenderClasses(Engine& engine) {
    Registry& registry = engine.GetRegistry();
    registry.RegisterComponent<SpriteRenderer>("Brakk.Engine.SpriteRenderer");
    registry.RegisterComponent<SpriteMask>("Brakk.Engine.SpriteMask");
    registry.RegisterComponent<Camera>("Brakk.Engine.Camera");
    registry.RegisterComponent<FollowCamera>("Brakk.Engine.FollowCamera");

    // The loader below captures this raw pointer, so the service must outlive every call to the
    // loader.
    SpriteLibrary* sprites = engine.GetService<SpriteLibrary>();
    if (!sprites) {
        sprites = engine.AddService(std::make_unique<SpriteLibrary>(engine.GetPaths().ContentFolder()));
    }
    registry.AddLoader(typeid(Sprite),
                       [sprites](std::string_view path, std::string& error) -> std::shared_ptr<Asset> {
                           std::string why;
                           auto sprite = sprites->Load(path, why, false);
                           if (!sprite) error = fmt::format("{0}:0: {1}", path, why);
                           return sprite;
                       });
}

}  // namespace Brakk::Engine
