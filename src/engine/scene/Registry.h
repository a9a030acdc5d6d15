#pragma once
// The class registry: content names code. A class is registered once under its qualified name
// ("Brakk.Engine.SpriteRenderer") with its authored fields, which it declares beside itself:
//
//   class Blinker : public Component {
//   public:
//       template <class F>
//       static void Reflect(F& f) {
//           f.Field("period", &Blinker::mPeriod);
//           f.Field("target", &Blinker::mTarget);  // a Handle<Node>: a reference in the content
//       }
//   ...
//   registry.RegisterComponent<Blinker>("Brakk.Game.Blinker");
//
// A derived class lists its base's fields first by calling Base::Reflect(f). Field types: bool,
// integers, float, double, std::string, enums (as numbers, or by name when EnumNames<E> is given),
// Vec2, Vec3, Color, Rect, Handle<Node>, Handle<SomeComponent>, std::shared_ptr<SomeAsset>,
// std::vector of any of these, and plain records that have a Reflect of their own.

#include "engine/base/Math.h"
#include "engine/base/Names.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Value.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Brakk::Engine {

class Node;
class Registry;
struct TypeInfo;

// Names for an enum's values in content: specialise with a static Get() returning pairs.
template <class E>
struct EnumNames {
    static constexpr bool kDefined = false;
};

// What reading a field may need: where it is, how to report, how to reach nodes and assets.
class ReadContext {
  public:
    virtual ~ReadContext() = default;
    // Reports a content error at the place of `at`; reading goes on.
    virtual void Error(const Value& at, std::string_view message) = 0;
    // Resolves a node reference once the whole file is built; `assign` receives the node (or the
    // reference is reported as unknown).
    virtual void ResolveNode(const Value& reference, std::function<void(Node*)> assign) = 0;
    // Loads an asset of the given type from a content path (shared, cached); nullptr on failure.
    virtual std::shared_ptr<Asset> LoadAsset(const Value& path, std::type_index type) = 0;
    Registry* registry = nullptr;
};

// How a copy (Engine::Instantiate) maps the references inside it.
struct CopyContext {
    std::function<Node*(Node*)> mapNode;
    std::function<Component*(Component*)> mapComponent;
};

struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const Value&, ReadContext&)> read;
    std::function<void(const void* source, void* target, const CopyContext&)> copy;
};

enum class TypeKind { Component, Asset, Record };

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::Record;
    std::vector<FieldInfo> fields;
    std::function<std::shared_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<Asset>()> createAsset;
    // For components and assets: whether an object is of this exact class.
    std::function<bool(const void*)> isInstance;

    const FieldInfo* FindField(std::string_view fieldName) const;
};

namespace Detail {
bool ParseBool(const Value& v, bool& out);
bool ParseInt(const Value& v, long long& out);
bool ParseDouble(const Value& v, double& out);
bool ParseFloats(const Value& v, float* out, int count);
}  // namespace Detail

// How one type of field is read from content and copied.
template <class M, class Enable = void>
struct FieldCodec;

// Builds the field list of T. `Root` is the pointer type the registry hands the accessors.
template <class T, class Root>
class Fields {
  public:
    explicit Fields(std::vector<FieldInfo>& out) : mOut(out) {}

    template <class C, class M>
    Fields& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "a field must belong to the class or one of its bases");
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](void* object, const Value& value, ReadContext& ctx) {
            T* self = static_cast<T*>(static_cast<Root*>(object));
            return FieldCodec<M>::Read(self->*member, value, ctx);
        };
        info.copy = [member](const void* source, void* target, const CopyContext& ctx) {
            const T* from = static_cast<const T*>(static_cast<const Root*>(source));
            T* to = static_cast<T*>(static_cast<Root*>(target));
            FieldCodec<M>::Copy(from->*member, to->*member, ctx);
        };
        for (auto& existing : mOut) {
            if (existing.name == info.name) {
                existing = std::move(info);
                return *this;
            }
        }
        mOut.push_back(std::move(info));
        return *this;
    }

  private:
    std::vector<FieldInfo>& mOut;
};

class Registry {
  public:
    Registry();
    ~Registry();

    template <class T>
    void RegisterComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        info.kind = TypeKind::Component;
        Fields<T, Component> fields(info.fields);
        T::Reflect(fields);
        info.createComponent = [] { return std::make_shared<T>(); };
        info.isInstance = [](const void* p) {
            return typeid(*static_cast<const Component*>(p)) == typeid(T);
        };
        Add(std::move(info));
    }
    template <class T>
    void RegisterAsset(std::string name) {
        static_assert(std::is_base_of_v<Asset, T>);
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        info.kind = TypeKind::Asset;
        Fields<T, Asset> fields(info.fields);
        T::Reflect(fields);
        info.createAsset = [] { return std::make_shared<T>(); };
        info.isInstance = [](const void* p) { return typeid(*static_cast<const Asset*>(p)) == typeid(T); };
        Add(std::move(info));
    }
    // Records (plain structs inside fields) need no registration: their Reflect is used directly.

    // By qualified name, ignoring case; also by the last part of the name when that is unique.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindFor(const Component& component) const;
    const TypeInfo* FindFor(const Asset& asset) const;
    std::vector<const TypeInfo*> Types() const;

    // A new component of the named class, with its class name set; nullptr for an unknown class.
    std::shared_ptr<Component> CreateComponent(const TypeInfo& type) const;
    std::shared_ptr<Asset> CreateAsset(const TypeInfo& type) const;

    // Reads the entries of `map` into the object's fields; every unknown field is reported. `skip`
    // names keys that the caller handles itself (such as "class").
    bool ReadFields(const TypeInfo& type, void* root, const Value& map, ReadContext& ctx,
                    std::span<const std::string_view> skip = {}) const;
    void CopyFields(const TypeInfo& type, const void* sourceRoot, void* targetRoot,
                    const CopyContext& ctx) const;

    // A copy of a data asset for one owner; the copy remembers its template.
    std::shared_ptr<Asset> CloneAsset(const std::shared_ptr<Asset>& original) const;
    template <class T>
    std::shared_ptr<T> Clone(const std::shared_ptr<T>& original) const {
        return std::static_pointer_cast<T>(CloneAsset(original));
    }

    // Loaders for assets that are not YAML data assets (pictures, sounds, clips): by type.
    using Loader = std::function<std::shared_ptr<Asset>(std::string_view path, std::string& error)>;
    void AddLoader(std::type_index type, Loader loader);
    const Loader* FindLoader(std::type_index type) const;

  private:
    void Add(TypeInfo info);
    std::vector<std::unique_ptr<TypeInfo>> mTypes;
    std::map<std::type_index, Loader> mLoaders;
};

// ---------------------------------------------------------------------------------------------
// Field codecs

template <>
struct FieldCodec<bool> {
    static bool Read(bool& out, const Value& v, ReadContext& ctx) {
        if (Detail::ParseBool(v, out)) return true;
        ctx.Error(v, "expected true or false");
        return false;
    }
    static void Copy(const bool& from, bool& to, const CopyContext&) { to = from; }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static bool Read(I& out, const Value& v, ReadContext& ctx) {
        long long n = 0;
        if (!Detail::ParseInt(v, n) || n < static_cast<long long>(std::numeric_limits<I>::min()) ||
            (n > 0 && static_cast<unsigned long long>(n) >
                          static_cast<unsigned long long>(std::numeric_limits<I>::max()))) {
            ctx.Error(v, "expected a whole number");
            return false;
        }
        out = static_cast<I>(n);
        return true;
    }
    static void Copy(const I& from, I& to, const CopyContext&) { to = from; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static bool Read(F& out, const Value& v, ReadContext& ctx) {
        double d = 0;
        if (!Detail::ParseDouble(v, d)) {
            ctx.Error(v, "expected a number");
            return false;
        }
        out = static_cast<F>(d);
        return true;
    }
    static void Copy(const F& from, F& to, const CopyContext&) { to = from; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(E& out, const Value& v, ReadContext& ctx) {
        if constexpr (EnumNames<E>::kDefined) {
            for (auto& [name, value] : EnumNames<E>::Get()) {
                if (v.IsScalar() && NameEquals(v.Text(), name)) {
                    out = value;
                    return true;
                }
            }
        }
        long long n = 0;
        if (Detail::ParseInt(v, n)) {
            out = static_cast<E>(n);
            return true;
        }
        ctx.Error(v, "unknown value '" + v.Text() + "'");
        return false;
    }
    static void Copy(const E& from, E& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(std::string& out, const Value& v, ReadContext& ctx) {
        if (v.IsNull()) {
            out.clear();
            return true;
        }
        if (!v.IsScalar()) {
            ctx.Error(v, "expected a text");
            return false;
        }
        out = v.Text();
        return true;
    }
    static void Copy(const std::string& from, std::string& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<Vec2> {
    static bool Read(Vec2& out, const Value& v, ReadContext& ctx) {
        if (Detail::ParseFloats(v, &out.x, 2)) return true;
        ctx.Error(v, "expected [x, y]");
        return false;
    }
    static void Copy(const Vec2& from, Vec2& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<Vec3> {
    static bool Read(Vec3& out, const Value& v, ReadContext& ctx) {
        // [x, y] leaves z at 0.
        float xyz[3] = {0, 0, 0};
        if (Detail::ParseFloats(v, xyz, 3) || Detail::ParseFloats(v, xyz, 2)) {
            out = {xyz[0], xyz[1], xyz[2]};
            return true;
        }
        ctx.Error(v, "expected [x, y] or [x, y, z]");
        return false;
    }
    static void Copy(const Vec3& from, Vec3& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<Color> {
    static bool Read(Color& out, const Value& v, ReadContext& ctx);
    static void Copy(const Color& from, Color& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<Rect> {
    static bool Read(Rect& out, const Value& v, ReadContext& ctx) {
        float r[4];
        if (Detail::ParseFloats(v, r, 4)) {
            out = {r[0], r[1], r[2], r[3]};
            return true;
        }
        ctx.Error(v, "expected [x, y, width, height]");
        return false;
    }
    static void Copy(const Rect& from, Rect& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCodec<Handle<Node>> {
    static bool Read(Handle<Node>& out, const Value& v, ReadContext& ctx);
    static void Copy(const Handle<Node>& from, Handle<Node>& to, const CopyContext& ctx);
};

// A reference to a component: "path/to/node" (the first component of that type there) or
// "path/to/node:ClassName".
bool ReadComponentReference(const Value& v, ReadContext& ctx, std::type_index type,
                            const std::function<bool(Component*)>& assign);

template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static bool Read(Handle<C>& out, const Value& v, ReadContext& ctx) {
        if (v.IsNull()) {
            out.Reset();
            return true;
        }
        return ReadComponentReference(v, ctx, typeid(C), [&out](Component* c) {
            auto* typed = dynamic_cast<C*>(c);
            if (typed) out = typed->template GetHandle<C>();
            return typed != nullptr;
        });
    }
    static void Copy(const Handle<C>& from, Handle<C>& to, const CopyContext& ctx) {
        C* c = from.Get();
        if (!c) {
            to.Reset();
            return;
        }
        Component* mapped = ctx.mapComponent ? ctx.mapComponent(c) : c;
        auto* typed = dynamic_cast<C*>(mapped);
        to = typed ? typed->template GetHandle<C>() : Handle<C>();
    }
};

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static bool Read(std::shared_ptr<A>& out, const Value& v, ReadContext& ctx) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        auto loaded = ctx.LoadAsset(v, typeid(A));
        if (!loaded) return false;
        auto asset = std::dynamic_pointer_cast<A>(loaded);
        if (!asset) {
            ctx.Error(v, "the asset '" + v.Text() + "' is of another class");
            return false;
        }
        out = std::move(asset);
        return true;
    }
    static void Copy(const std::shared_ptr<A>& from, std::shared_ptr<A>& to, const CopyContext&) {
        to = from;
    }
};

template <class M>
struct FieldCodec<std::vector<M>> {
    static bool Read(std::vector<M>& out, const Value& v, ReadContext& ctx) {
        if (v.IsNull()) {
            out.clear();
            return true;
        }
        if (!v.IsList()) {
            ctx.Error(v, "expected a list");
            return false;
        }
        out.clear();
        out.resize(v.Items().size());
        bool ok = true;
        // Elements are read in place: references resolved later write into the final storage.
        for (std::size_t i = 0; i < v.Items().size(); ++i)
            ok &= FieldCodec<M>::Read(out[i], v.Items()[i], ctx);
        return ok;
    }
    static void Copy(const std::vector<M>& from, std::vector<M>& to, const CopyContext& ctx) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<M>::Copy(from[i], to[i], ctx);
    }
};

// A plain record with a Reflect of its own, written as a map.
template <class R>
    struct FieldCodec < R,
    std::enable_if_t < std::is_class_v<R>&& requires(Fields<R, R>& f) {
    R::Reflect(f);
} >> {static const std::vector<FieldInfo> & Info(){static const std::vector<FieldInfo> info = [] {
          std::vector<FieldInfo> fields;
          Fields<R, R> builder(fields);
          R::Reflect(builder);
          return fields;
      }();
return info;
}  // namespace Brakk::Engine
static bool Read(R& out, const Value& v, ReadContext& ctx) {
    if (!v.IsMap()) {
        ctx.Error(v, "expected a map of fields");
        return false;
    }
    bool ok = true;
    for (auto& [key, value] : v.Entries()) {
        const FieldInfo* field = nullptr;
        for (auto& f : Info()) {
            if (f.name == key) field = &f;
        }
        if (!field) {
            ctx.Error(value, "unknown field '" + key + "'");
            ok = false;
            continue;
        }
        ok &= field->read(&out, value, ctx);
    }
    return ok;
}
static void Copy(const R& from, R& to, const CopyContext& ctx) {
    for (auto& f : Info()) f.copy(&from, &to, ctx);
}
}
;

}  // namespace Brakk::Engine
