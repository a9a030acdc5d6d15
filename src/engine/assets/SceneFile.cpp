/*
 * Builds node trees from YAML, for whole scenes and for templates instantiated at run time.
 * Entries are walked recursively: each creates a node or expands a template, applies its keys,
 * attaches its components and then builds its children. One read context travels through the whole
 * build and collects errors, the stack of open templates and the node references met on the way.
 * References are assigned only after the tree is complete, and errors are logged last, so a single
 * bad entry does not stop the rest from being built.
 */
#include "engine/assets/SceneFile.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Yaml.h"
#include "engine/scene/Registry.h"

#include <algorithm>
#include <array>

namespace Brakk::Engine {

namespace {

// BuildEntry reports keys outside this list, and an override takes such keys for component class
// names. A new node key therefore has to be added here as well as handled where nodes are built.
constexpr std::array<std::string_view, 10> kNodeKeys = {"name",     "active",  "position",   "rotation",
                                                        "scale",    "layer",   "components", "children",
                                                        "template", "override"};

// A node reference waiting for the tree to be complete, because it may name a node that is built
// later. The root is noted when the reference is read, since the context's own root has moved on
// by the time it is resolved.
struct PendingReference {
    Value reference;
    std::function<void(Node*)> assign;
    Node* root;  // nullptr: from the top of the scene
};

class SceneReadContext : public ReadContext {
  public:
    SceneReadContext(Engine& engine, AssetDatabase& db, Scene& scene)
        : mEngine(engine), mDb(db), mScene(scene) {
        registry = &engine.GetRegistry();
    }

    void Error(const Value& at, std::string_view message) override {
        errors.push_back(at.Where() + ": " + std::string(message));
    }
    void ResolveNode(const Value& reference, std::function<void(Node*)> assign) override {
        pending.push_back({reference, std::move(assign), referenceRoot});
    }
    std::shared_ptr<Asset> LoadAsset(const Value& path, std::type_index type) override {
        if (!path.IsScalar()) {
            Error(path, "expected the content path of an asset");
            return nullptr;
        }
        std::string error;
        auto asset = mDb.Load(path.Text(), type, error);
        // An error that already names another place only gets this field's position in front. One
        // that starts with the requested path, or has no colon, is wrapped: a missing hats/a.yaml
        // reads "cannot load 'hats/a.yaml' (hats/a.yaml:0: not a content path)" after the
        // position.
        if (!asset)
            errors.push_back(error.find(':') != std::string::npos && error.rfind(path.Text(), 0) != 0
                                 ? path.Where() + ": " + error
                                 : path.Where() + ": cannot load '" + path.Text() + "' (" + error + ")");
        return asset;
    }

    void ResolveAll() {
        // Resolving may add component lookups: walk by index.
        for (std::size_t i = 0; i < pending.size(); ++i) {
            // This is a copy on purpose: assign may append to pending, and a reallocation would
            // leave a reference into the vector dangling while it is in use.
            PendingReference ref = pending[i];
            const std::string& text = ref.reference.Text();
            Node* node = nullptr;
            if (ref.root) {
                // Inside a template, an empty text or "." means the template's root itself; other
                // texts are searched from that root, not from the top of the scene.
                node = (text.empty() || text == ".") ? ref.root : ref.root->Find(text);
            } else {
                node = mScene.Find(text);
            }
            if (!node) {
                Error(ref.reference, "unknown reference '" + text + "'");
                continue;
            }
            ref.assign(node);
        }
        pending.clear();
    }

    void Report() {
        for (auto& e : errors) Log::Error("{0}", e);
        errors.clear();
    }

    Engine& mEngine;
    AssetDatabase& mDb;
    Scene& mScene;
    // Where references read from now on start; nullptr means the scene. Code that changes it for a
    // template must put the outer value back, or later references of the outer file would be
    // searched in the wrong tree.
    Node* referenceRoot = nullptr;
    std::vector<PendingReference> pending;
    std::vector<std::string> errors;
    // Paths of the templates being expanded, outermost first. It catches a template that includes
    // itself, directly or through others, and being non-empty tells BuildEntry that it is inside a
    // template.
    std::vector<std::string> templateStack;
};

// Applies the keys that set the node's own properties and passes over the others, which the
// callers handle. It serves new nodes, template instances and override targets alike, so a key
// that is absent leaves the node as it was, and so does an active, position or rotation value that
// cannot be read.
bool ApplyNodeKeys(Node& node, const Value& entry, SceneReadContext& ctx) {
    bool ok = true;
    for (auto& [key, value] : entry.Entries()) {
        if (key == "name") {
            std::string name;
            ok &= FieldCodec<std::string>::Read(name, value, ctx);
            node.SetName(name);
        } else if (key == "active") {
            bool active = true;
            if (FieldCodec<bool>::Read(active, value, ctx)) node.SetActive(active);
        } else if (key == "position") {
            Vec3 p{};
            if (FieldCodec<Vec3>::Read(p, value, ctx)) node.SetLocalPosition(p);
        } else if (key == "rotation") {
            float r = 0;
            if (FieldCodec<float>::Read(r, value, ctx)) node.SetLocalRotation(r);
        } else if (key == "scale") {
            Vec2 s{1, 1};
            float uniform = 1;
            // A single number scales both axes, so 2 gives {2, 2}; other shapes are read as a
            // pair.
            if (value.IsScalar() && FieldCodec<float>::Read(uniform, value, ctx)) {
                node.SetLocalScale({uniform, uniform});
            } else if (FieldCodec<Vec2>::Read(s, value, ctx)) {
                node.SetLocalScale(s);
            }
        } else if (key == "layer") {
            int layer = value.IsScalar() ? ctx.mEngine.LayerIndex(value.Text()) : -1;
            if (layer < 0) {
                ctx.Error(value, "unknown layer '" + value.Text() + "'");
                ok = false;
            } else {
                node.SetLayer(layer);
            }
        }
    }
    return ok;
}

void ReadComponent(Node& node, const Value& entry, SceneReadContext& ctx) {
    const Value* className = entry.IsMap() ? entry.Get("class") : nullptr;
    if (!className || !className->IsScalar()) {
        ctx.Error(entry, "a component needs a \"class\"");
        return;
    }
    const TypeInfo* type = ctx.registry->Find(className->Text());
    if (!type || type->kind != TypeKind::Component) {
        ctx.Error(*className, "unknown class '" + className->Text() + "'");
        return;
    }
    auto component = ctx.registry->CreateComponent(*type);
    if (const Value* enabled = entry.Get("enabled")) {
        bool on = true;
        if (FieldCodec<bool>::Read(on, *enabled, ctx)) component->SetEnabled(on);
    }
    // The enabled state is set before the component joins the node. The fields are read
    // afterwards, through the attached object, so anything they refer to is reached with the
    // component already in its place.
    Component* raw = node.Attach(component);
    static constexpr std::string_view kSkip[] = {"class", "enabled"};
    ctx.registry->ReadFields(*type, raw, entry, ctx, kSkip);
}

Node* BuildEntry(const Value& entry, Node* parent, SceneReadContext& ctx);

// Expands a template entry in two stages. The template's own node is built first, with references
// that start at its root; then the entry's keys, overrides, extra components and extra children
// are applied on top, in the terms of the file that holds the entry. Failures up to the document
// check return before the stack is changed, so each push has its pop.
Node* BuildTemplateInstance(const Value& entry, Node* parent, SceneReadContext& ctx) {
    const Value& path = *entry.Get("template");
    if (!path.IsScalar()) {
        ctx.Error(path, "expected the content path of a template");
        return nullptr;
    }
    if (std::find(ctx.templateStack.begin(), ctx.templateStack.end(), path.Text()) !=
        ctx.templateStack.end()) {
        ctx.Error(path, "the template '" + path.Text() + "' includes itself");
        return nullptr;
    }
    std::string error;
    const Value* doc = ctx.mDb.Document(path.Text(), error);
    if (!doc) {
        ctx.Error(path, "cannot read the template '" + path.Text() + "': " + error);
        return nullptr;
    }
    const Value* root = doc->IsMap() ? doc->Get("node") : nullptr;
    if (!root || !root->IsMap()) {
        ctx.Error(*doc, "a template needs a \"node\"");
        return nullptr;
    }
    ctx.templateStack.push_back(path.Text());
    Node* outerRoot = ctx.referenceRoot;
    // The template's own references are relative to the instance's root: set once it exists.
    Node* instance = nullptr;
    // The template's root is built with references from itself (see BuildEntry).
    ctx.referenceRoot = nullptr;
    instance = BuildEntry(*root, parent, ctx);
    ctx.templateStack.pop_back();
    // From here on the values come from the outer file, so references in overrides, added
    // components and added children start where that file's references do.
    ctx.referenceRoot = outerRoot;
    if (!instance) return nullptr;

    // The instance's own keys, in the outer file's terms.
    ApplyNodeKeys(*instance, entry, ctx);
    // Overrides run before the entry's own children are built, so their paths can reach only nodes
    // that the template brought along.
    if (const Value* overrides = entry.Get("override")) {
        if (!overrides->IsMap()) {
            ctx.Error(*overrides, "expected a map of paths inside the template");
        } else {
            for (auto& [targetPath, changes] : overrides->Entries()) {
                Node* target =
                    targetPath.empty() || targetPath == "." ? instance : instance->Find(targetPath);
                if (!target) {
                    ctx.Error(changes, "the template has no node '" + targetPath + "'");
                    continue;
                }
                if (!changes.IsMap()) {
                    ctx.Error(changes, "expected node keys or class names");
                    continue;
                }
                ApplyNodeKeys(*target, changes, ctx);
                for (auto& [key, fields] : changes.Entries()) {
                    if (std::find(kNodeKeys.begin(), kNodeKeys.end(), key) != kNodeKeys.end()) continue;
                    const TypeInfo* type = ctx.registry->Find(key);
                    if (!type) {
                        ctx.Error(fields, "unknown class '" + key + "'");
                        continue;
                    }
                    Component* found = nullptr;
                    // The search runs on after a match, so when several components fit the class,
                    // the last one takes the fields.
                    for (auto& c : target->Components()) {
                        if (type->isInstance(c.get())) found = c.get();
                    }
                    if (!found) {
                        ctx.Error(fields, "'" + targetPath + "' has no " + type->name);
                        continue;
                    }
                    static constexpr std::string_view kSkip[] = {"class"};
                    ctx.registry->ReadFields(*type, found, fields, ctx, kSkip);
                }
            }
        }
    }
    // These are added to the components and children that the template has already built; they
    // replace none of them.
    if (const Value* components = entry.Get("components")) {
        if (components->IsList()) {
            for (auto& c : components->Items()) ReadComponent(*instance, c, ctx);
        }
    }
    if (const Value* children = entry.Get("children")) {
        if (children->IsList()) {
            for (auto& c : children->Items()) BuildEntry(c, instance, ctx);
        }
    }
    return instance;
}

// Builds one node with everything below it and returns nullptr when the entry gives no node. An
// unknown key is reported but does not stop the build. A null parent makes the node a root of the
// scene.
Node* BuildEntry(const Value& entry, Node* parent, SceneReadContext& ctx) {
    if (!entry.IsMap()) {
        ctx.Error(entry, "expected a node");
        return nullptr;
    }
    for (auto& [key, value] : entry.Entries()) {
        if (std::find(kNodeKeys.begin(), kNodeKeys.end(), key) == kNodeKeys.end()) {
            // A null value is reported at the position of the whole entry instead of its own.
            ctx.Error(value.IsNull() ? entry : value, "unknown key '" + key + "' of a node");
        }
    }
    if (entry.Get("template")) return BuildTemplateInstance(entry, parent, ctx);
    if (entry.Get("override")) ctx.Error(*entry.Get("override"), "\"override\" needs a \"template\"");

    Node* node = parent ? parent->CreateChild("Node") : ctx.mScene.CreateRoot("Node");
    // Inside a template (its stack is not empty), references start at the template's root.
    bool templateRoot = !ctx.templateStack.empty() && ctx.referenceRoot == nullptr;
    // The first node built while no root is set takes this role. Its descendants find the root
    // already set and keep it, so a reference deep in the template still starts at the top of the
    // template.
    if (templateRoot) ctx.referenceRoot = node;
    ApplyNodeKeys(*node, entry, ctx);
    if (const Value* components = entry.Get("components")) {
        if (!components->IsList()) {
            ctx.Error(*components, "expected a list of components");
        } else {
            for (auto& c : components->Items()) ReadComponent(*node, c, ctx);
        }
    }
    if (const Value* children = entry.Get("children")) {
        if (!children->IsList()) {
            ctx.Error(*children, "expected a list of nodes");
        } else {
            for (auto& c : children->Items()) BuildEntry(c, node, ctx);
        }
    }
    if (templateRoot) ctx.referenceRoot = nullptr;
    return node;
}

class ContentSceneSource : public SceneSource {
  public:
    std::any Parse(const SceneInfo& info) override {
        // Parsing is cached by the asset database, which is main-thread only: defer to Build.
        return std::make_any<std::string>(info.path);
    }

    // Reads the document, builds each listed node as a root and then resolves the references. A
    // false result does not mean an empty scene: after errors in single entries, whatever could be
    // built stays in the scene. The parsed value must hold the std::string that Parse put there,
    // or the cast throws.
    bool Build(Engine& engine, Scene& scene, std::any& parsed) override {
        auto* db = engine.GetService<AssetDatabase>();
        const std::string& path = std::any_cast<std::string&>(parsed);
        if (!db) {
            Log::Error("SceneFile: no asset database to read '{0}'", path);
            return false;
        }
        std::string error;
        const Value* doc = db->Document(path, error);
        if (!doc) {
            Log::Error("{0}", error);
            return false;
        }
        const Value* nodes = doc->IsMap() ? doc->Get("nodes") : nullptr;
        if (!nodes || !nodes->IsList()) {
            Log::Error("{0}: a scene needs a list of \"nodes\"", doc->Where());
            return false;
        }
        SceneReadContext ctx(engine, *db, scene);
        Engine::BuildScope building(engine);
        for (auto& entry : nodes->Items()) BuildEntry(entry, nullptr, ctx);
        ctx.ResolveAll();
        // The result has to be taken before Report, which empties the list.
        bool ok = ctx.errors.empty();
        ctx.Report();
        return ok;
    }
};

}  // namespace

std::unique_ptr<SceneSource> MakeContentSceneSource() {
    return std::make_unique<ContentSceneSource>();
}

// Builds a template from code by wrapping its path in an entry, so it takes the same way as a
// template named in a scene file. Without a parent the node becomes a root of the active scene,
// and a scene is created if there is none. Errors inside the template are logged and may still
// leave a node to return.
Node* InstantiateTemplate(Engine& engine, std::string_view templatePath, Node* parent) {
    auto* db = engine.GetService<AssetDatabase>();
    if (!db) return nullptr;
    Scene* scene = parent ? parent->GetScene() : engine.Scenes().ActiveScene();
    if (!scene) scene = engine.Scenes().Create("Untitled");
    SceneReadContext ctx(engine, *db, *scene);
    Value entry = Value::Map();
    entry.Set("template",
              Value::Scalar(std::string(templatePath), 0, std::make_shared<const std::string>("code")));
    Node* node = nullptr;
    {
        Engine::BuildScope building(engine);
        node = BuildEntry(entry, parent, ctx);
        ctx.ResolveAll();
    }
    ctx.Report();
    // Activation waits until the build scope has closed and the references are assigned. A node
    // that is inactive, itself or through a parent, is left alone.
    if (node && node->ActiveInHierarchy()) engine.Activate(*node);
    return node;
}

// Does the same for a template given as text. The document is parsed here and not put in the
// database's cache, so every call parses it again; the name serves for error messages and for the
// template stack.
Node* InstantiateTemplateText(Engine& engine, std::string_view text, std::string_view name, Node* parent) {
    auto* db = engine.GetService<AssetDatabase>();
    if (!db) {
        Log::Error("SceneFile: no asset database to build the template '{0}'", name);
        return nullptr;
    }
    std::string error;
    std::optional<Value> doc = ParseYaml(text, name, error);
    if (!doc) {
        Log::Error("{0}", error);
        return nullptr;
    }
    const Value* root = doc->IsMap() ? doc->Get("node") : nullptr;
    if (!root || !root->IsMap()) {
        Log::Error("{0}: a template needs a \"node\"", doc->Where());
        return nullptr;
    }
    Scene* scene = parent ? parent->GetScene() : engine.Scenes().ActiveScene();
    if (!scene) scene = engine.Scenes().Create("Untitled");
    SceneReadContext ctx(engine, *db, *scene);
    Node* node = nullptr;
    {
        Engine::BuildScope building(engine);
        // Its references start at its own root, as in a template read from a file.
        ctx.templateStack.emplace_back(name);
        // With the name on the stack and no reference root set, BuildEntry makes this node the
        // root for references. The name also stops the text from including a template of that same
        // name.
        node = BuildEntry(*root, parent, ctx);
        ctx.templateStack.pop_back();
        ctx.ResolveAll();
    }
    ctx.Report();
    if (node && node->ActiveInHierarchy()) engine.Activate(*node);
    return node;
}

void UseContentScenes(Engine& engine) {
    // An existing database is kept, along with the assets and documents it has cached. The scene
    // source looks the service up at each build, so it needs no pointer to it here.
    if (!engine.GetService<AssetDatabase>()) engine.AddService(std::make_unique<AssetDatabase>(engine));
    engine.Scenes().SetSource(MakeContentSceneSource());
}

}  // namespace Brakk::Engine
