#pragma once
// Component kinds by name and the fields they read, so that scenes and templates can be data.
// A kind registers itself once per runtime:
//   runtime.content().Register<DoorScript>("DoorScript").Field("speed", &DoorScript::speed);
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Rect.hpp"

namespace engine {

class Template;
class Texture;
class Material;
class AudioClip;
struct TextAsset;
class LoadContext;

// Reads one editor value of a recipe into a field. Each Read answers false when the value does not
// convert; the loader then logs the file, the object path and the field.
class FieldReader {
public:
    FieldReader(const void* value, LoadContext& context) : value_(value), context_(&context) {}

    bool Read(bool& out);
    bool Read(int& out);
    bool Read(float& out);
    bool Read(double& out);
    bool Read(std::string& out);
    bool Read(Vec2& out);
    bool Read(Vec3& out);
    bool Read(Quat& out);  // Euler degrees [x, y, z]
    bool Read(Color& out);  // [r, g, b] or [r, g, b, a]
    bool Read(Rect& out);   // [x, y, width, height]
    // Resources by name; null (JSON null or "") is a valid empty reference.
    bool Read(const Template*& out);
    bool Read(const TextAsset*& out);
    bool Read(Texture*& out);
    bool Read(Material*& out);
    bool Read(AudioClip*& out);
    // An object of the same scene or template, by name or by a path of names from a root;
    // resolved once the whole tree is built.
    bool Read(Handle<Object>& out);
    template <class T>
        requires std::derived_from<T, Component>
    bool Read(Handle<T>& out) {
        return ReadObjectReference([&out](Object* o) { out = o ? o->GetComponent<T>() : nullptr; });
    }
    template <class T>
    bool Read(std::vector<T>& out) {
        if (!IsArray()) return false;
        out.resize(ElementCount());
        for (std::size_t i = 0; i < out.size(); ++i) {
            FieldReader element = Element(i);
            if (!element.Read(out[i])) return false;
        }
        return true;
    }
    template <class T, std::size_t N>
    bool Read(std::array<T, N>& out) {
        if (!IsArray() || ElementCount() > N) return false;
        for (std::size_t i = 0; i < ElementCount(); ++i) {
            FieldReader element = Element(i);
            if (!element.Read(out[i])) return false;
        }
        return true;
    }
    template <class E>
        requires std::is_enum_v<E>
    bool Read(E& out) {
        int raw = 0;
        if (!Read(raw)) return false;
        out = static_cast<E>(raw);
        return true;
    }

    bool IsArray() const;
    bool IsNull() const;
    std::size_t ElementCount() const;
    FieldReader Element(std::size_t index) const;
    // For a value that is itself an object of fields (a clip of an animation, say).
    bool IsObject() const;
    std::vector<std::string> MemberNames() const;
    // A missing member reads as null.
    FieldReader Member(std::string_view key) const;
    LoadContext& context() const { return *context_; }

private:
    bool ReadObjectReference(std::function<void(Object*)> assign);
    const void* value_;
    LoadContext* context_;
};

struct ComponentKind {
    using Adder = std::function<Component*(Object&)>;
    using Setter = std::function<bool(Component&, FieldReader&)>;
    std::string name;
    Adder add;
    std::map<std::string, Setter, std::less<>> fields;
};

template <class T>
class KindBuilder {
public:
    explicit KindBuilder(ComponentKind& kind) : kind_(&kind) {}
    template <class M, class Owner>
        requires std::derived_from<T, Owner>
    KindBuilder& Field(const std::string& name, M Owner::*member) {
        kind_->fields[name] = [member](Component& c, FieldReader& r) {
            return r.Read(static_cast<T&>(c).*member);
        };
        return *this;
    }
    // A field whose value is applied by code (a property with side effects, say).
    KindBuilder& Setter(const std::string& name, std::function<bool(T&, FieldReader&)> apply) {
        kind_->fields[name] = [apply](Component& c, FieldReader& r) { return apply(static_cast<T&>(c), r); };
        return *this;
    }

private:
    ComponentKind* kind_;
};

class ComponentKinds {
public:
    // Registering a name again replaces the kind.
    template <class T>
    KindBuilder<T> Register(const std::string& name) {
        ComponentKind& kind = kinds_[name];
        kind.name = name;
        kind.fields.clear();
        kind.add = [](Object& o) -> Component* { return o.AddComponent<T>(); };
        return KindBuilder<T>(kind);
    }
    const ComponentKind* Find(std::string_view name) const;

private:
    std::map<std::string, ComponentKind, std::less<>> kinds_;
};

}  // namespace engine
