#pragma once
// The scene file format (content/scenes/*.yaml) and templates (content/templates/*.yaml).
//
// A scene:                                  A template:
//   nodes:                                    node:
//     - name: Main Camera                       name: Door
//       position: [0, 0, -10]                   components:
//       components:                               - class: Brakk.Engine.SpriteRenderer
//         - class: Brakk.Engine.Camera              sprite: props/door.svg
//           size: 5.4                           children:
//     - template: templates/door.yaml             - name: Sign
//       name: Kitchen Door                          ...
//       position: [3, 0]
//       override:
//         Sign: {active: false, SpriteRenderer: {tint: "#ff8080"}}
//
// Node keys: name, active, position, rotation (degrees), scale, layer (a name), components, children,
// template, override. A component entry names its class and sets fields; "enabled: false" disables it.
// References are node paths: from the scene's top in a scene file, from the template's root in a
// template ("." is the root itself); "path:Class" names a component there. Override keys are paths
// inside the template ("" is its root); their values set node keys or, under a class name, fields.

#include "engine/scene/Scene.h"

#include <memory>
#include <string_view>

namespace Brakk::Engine {

class Engine;
class Node;

// A scene source that reads the scene files of the content folder.
std::unique_ptr<SceneSource> MakeContentSceneSource();

// A new node tree from a template, below `parent` (or at the top of the active scene); nullptr when
// the template cannot be read (the errors are logged).
Node* InstantiateTemplate(Engine& engine, std::string_view templatePath, Node* parent = nullptr);
// The same from a template's text that did not come from the content folder; `name` is how messages
// name it. Templates it includes are still read from the content folder.
Node* InstantiateTemplateText(Engine& engine, std::string_view text, std::string_view name,
                              Node* parent = nullptr);

}  // namespace Brakk::Engine
