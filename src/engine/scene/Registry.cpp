/*
 * Turns authored content into component and asset fields and copies those fields between objects.
 * ReadFields matches the keys of a map to a type's FieldInfo entries, whose accessors call the
 * codec for the member's type; CopyFields runs the same list from one object to another.
 * References to nodes and components are handed to the ReadContext with a callback and filled in
 * later, so a successful read does not yet mean that the reference was found. Types are kept in
 * registration order and looked up by name or by C++ type.
 */
#include "engine/scene/Registry.h"

#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace Brakk::Engine {

// Field names must match exactly, case included, unlike class names.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

namespace Detail {

// Just these spellings count: "1" or "TRUE" is refused, and `out` is then left as it was.
bool ParseBool(const Value& v, bool& out) {
    if (!v.IsScalar()) return false;
    const std::string& t = v.Text();
    if (t == "true" || t == "True" || t == "yes" || t == "on") {
        out = true;
        return true;
    }
    if (t == "false" || t == "False" || t == "no" || t == "off") {
        out = false;
        return true;
    }
    return false;
}

// The whole text must be the number: "12" passes, while "12a", " 12" and "+12" fail, as does a
// value too large for long long. `out` may already be written on failure ("12a" leaves 12), so
// callers pass a temporary.
bool ParseInt(const Value& v, long long& out) {
    if (!v.IsScalar() || v.Text().empty()) return false;
    const std::string& t = v.Text();
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && ptr == t.data() + t.size();
}

bool ParseDouble(const Value& v, double& out) {
    if (!v.IsScalar() || v.Text().empty()) return false;
    const std::string& t = v.Text();
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && ptr == t.data() + t.size();
}

// The list must have exactly `count` items. Items before a bad one are already written to `out`
// when this returns false.
bool ParseFloats(const Value& v, float* out, int count) {
    if (!v.IsList() || static_cast<int>(v.Items().size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        double d = 0;
        if (!ParseDouble(v.Items()[static_cast<std::size_t>(i)], d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

}  // namespace Detail

bool FieldCodec<Color>::Read(Color& out, const Value& v, ReadContext& ctx) {
    if (v.IsScalar() && Color::Parse(v.Text(), out)) return true;
    float c[4] = {1, 1, 1, 1};
    // A list of the wrong length is refused before anything is written, so trying 4 and then 3 is
    // harmless; [1, 0, 0] keeps the preset alpha of 1.
    if (Detail::ParseFloats(v, c, 4) || Detail::ParseFloats(v, c, 3)) {
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    ctx.Error(v, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
    return false;
}

bool FieldCodec<Handle<Node>>::Read(Handle<Node>& out, const Value& v, ReadContext& ctx) {
    if (v.IsNull()) {
        out.Reset();
        return true;
    }
    if (!v.IsScalar()) {
        ctx.Error(v, "expected a reference to a node");
        return false;
    }
    // The callback writes through a reference to the field, so the object holding it must stay in
    // place until references are resolved.
    ctx.ResolveNode(v, [&out](Node* node) { out = node ? node->GetHandle() : Handle<Node>(); });
    return true;
}

// With a mapNode, the copy points at whatever node that returns, and is empty if it returns none;
// without one it names the same node as the source. A destroyed source gives an empty handle.
void FieldCodec<Handle<Node>>::Copy(const Handle<Node>& from, Handle<Node>& to, const CopyContext& ctx) {
    Node* node = from.Get();
    if (node && ctx.mapNode) node = ctx.mapNode(node);
    to = node ? node->GetHandle() : Handle<Node>();
}

// Splits "path:Class" at the last colon and defers the search. `assign` returns whether it
// accepted the component, so the search goes on past components of other types.
bool ReadComponentReference(const Value& v, ReadContext& ctx, std::type_index type,
                            const std::function<bool(Component*)>& assign) {
    if (!v.IsScalar()) {
        ctx.Error(v, "expected a reference to a component");
        return false;
    }
    std::string text = v.Text();
    std::string className;
    if (auto colon = text.rfind(':'); colon != std::string::npos) {
        className = text.substr(colon + 1);
        text = text.substr(0, colon);
    }
    const TypeInfo* wanted = className.empty() ? nullptr : ctx.registry->Find(className);
    if (!className.empty() && !wanted) {
        ctx.Error(v, "unknown class '" + className + "'");
        return false;
    }
    const TypeInfo* expected = ctx.registry->Find(type);
    std::string expectedName = expected ? expected->name : std::string("the wanted type");
    // Carries the line and file of the original value, so that an error about the node still
    // points at the right place.
    Value nodeRef = Value::Scalar(text, v.Line(), std::make_shared<const std::string>(v.File()));
    ReadContext* context = &ctx;
    // Runs after this function has returned, hence the captures by copy. The context is held by
    // bare pointer and must outlive the resolving.
    ctx.ResolveNode(nodeRef, [=](Node* node) {
        if (!node) return;
        for (auto& c : node->Components()) {
            // A named class must match exactly, not through a base; `assign` then still has to
            // accept the component's type.
            if (wanted && !wanted->isInstance(c.get())) continue;
            if (assign(c.get())) return;
        }
        context->Error(v, "no " + (wanted ? wanted->name : expectedName) + " on '" + text + "'");
    });
    return true;
}

Registry::Registry() = default;
Registry::~Registry() = default;

// On a name clash, ignoring case, the first registration stays and the new one is dropped.
void Registry::Add(TypeInfo info) {
    for (auto& existing : mTypes) {
        if (NameEquals(existing->name, info.name)) {
            Log::Error("Registry: the class '{0}' is registered twice", info.name);
            return;
        }
    }
    // Each TypeInfo has its own allocation, so pointers handed out by Find stay valid when the
    // vector grows.
    mTypes.push_back(std::make_unique<TypeInfo>(std::move(info)));
}

// A full name wins over a short one. "SpriteRenderer" finds "Brakk.Engine.SpriteRenderer", but
// gives nullptr if a second class ends in the same part.
const TypeInfo* Registry::Find(std::string_view name) const {
    for (auto& t : mTypes) {
        if (NameEquals(t->name, name)) return t.get();
    }
    // The last part of a qualified name, when it names one class only.
    const TypeInfo* found = nullptr;
    for (auto& t : mTypes) {
        std::string_view full = t->name;
        auto dot = full.rfind('.');
        std::string_view shortName = dot == std::string_view::npos ? full : full.substr(dot + 1);
        if (NameEquals(shortName, name)) {
            if (found) return nullptr;
            found = t.get();
        }
    }
    return found;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    for (auto& t : mTypes) {
        if (t->type == type) return t.get();
    }
    return nullptr;
}

// typeid looks at the object's actual class, so an unregistered derived class gives nullptr, not
// its base's entry.
const TypeInfo* Registry::FindFor(const Component& component) const {
    return Find(std::type_index(typeid(component)));
}
const TypeInfo* Registry::FindFor(const Asset& asset) const {
    return Find(std::type_index(typeid(asset)));
}

std::vector<const TypeInfo*> Registry::Types() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : mTypes) out.push_back(t.get());
    return out;
}

// Gives nullptr when the type has no component factory, as with assets. The class name is set to
// the registered spelling.
std::shared_ptr<Component> Registry::CreateComponent(const TypeInfo& type) const {
    if (!type.createComponent) return nullptr;
    auto c = type.createComponent();
    c->mClassName = type.name;
    return c;
}

std::shared_ptr<Asset> Registry::CreateAsset(const TypeInfo& type) const {
    if (!type.createAsset) return nullptr;
    auto a = type.createAsset();
    a->mClassName = type.name;
    return a;
}

// `root` must come from a Component* or Asset* matching the type's kind, because the accessors
// cast the void pointer back to that base before going down to the class. A bad field does not
// stop the others from being read; it just makes the result false.
bool Registry::ReadFields(const TypeInfo& type, void* root, const Value& map, ReadContext& ctx,
                          std::span<const std::string_view> skip) const {
    if (!map.IsMap()) {
        // An empty entry is valid and leaves the object's fields at their defaults.
        if (map.IsNull()) return true;
        ctx.Error(map, "expected the fields of " + type.name);
        return false;
    }
    bool ok = true;
    for (auto& [key, value] : map.Entries()) {
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            // The error is placed at the map when the value is null.
            ctx.Error(value.IsNull() ? map : value, "unknown field '" + key + "' of " + type.name);
            ok = false;
            continue;
        }
        ok &= field->read(root, value, ctx);
    }
    return ok;
}

void Registry::CopyFields(const TypeInfo& type, const void* sourceRoot, void* targetRoot,
                          const CopyContext& ctx) const {
    for (auto& f : type.fields) f.copy(sourceRoot, targetRoot, ctx);
}

// Copies registered fields only; nested assets stay shared with the original, and handles keep
// naming the same objects because the context maps nothing.
std::shared_ptr<Asset> Registry::CloneAsset(const std::shared_ptr<Asset>& original) const {
    if (!original) return nullptr;
    const TypeInfo* type = FindFor(*original);
    if (!type || !type->createAsset) {
        Log::Error("Registry: cannot copy the asset '{0}': its class is not registered",
                   original->AssetPath());
        return nullptr;
    }
    auto copy = CreateAsset(*type);
    // The casts to Asset matter: the accessors expect exactly that base behind the void pointer.
    CopyFields(*type, static_cast<const Asset*>(original.get()), static_cast<Asset*>(copy.get()),
               CopyContext{});
    copy->mAssetPath = original->mAssetPath;
    // A copy of a copy remembers the first original, so templates do not form a chain.
    copy->mTemplate = original->mTemplate ? original->mTemplate : original;
    return copy;
}

// A second loader for the same type replaces the first.
void Registry::AddLoader(std::type_index type, Loader loader) {
    mLoaders[type] = std::move(loader);
}

const Registry::Loader* Registry::FindLoader(std::type_index type) const {
    auto it = mLoaders.find(type);
    return it == mLoaders.end() ? nullptr : &it->second;
}

}  // namespace Brakk::Engine
