/*
 * Gives game code its view of an object: naming, layers, active state, messages, lookup, creation
 * and destruction. An object owns its components and tells its runtime about changes, while the
 * runtime owns the object and decides when callbacks run. Active state flows down the transform
 * tree, so an object counts as active only if it and its ancestors are switched on. The static
 * functions that look up or create objects work on the current runtime, which must exist by then.
 */
#include "engine/Object.hpp"

#include <fmt/format.h>

#include "engine/Behaviour.hpp"
#include "engine/Log.hpp"
#include "engine/PhysicsWorld.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace engine {

Object::Object(Runtime& runtime, std::string name, std::uint64_t serial)
    : runtime_(&runtime), name_(std::move(name)), serial_(serial), transform_(*this) {}

Object::~Object() = default;

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log(fmt::format("Object '{}': layer {} is outside 0..31", name_, layer));
        // Out of range values are clamped after the log line: 40 becomes 31 and -3 becomes 0.
        layer = layer < 0 ? 0 : 31;
    }
    if (layer == layer_) return;
    layer_ = layer;
    runtime_->physics().LayerChanged(*this);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_.parent();
    // With no parent the object hangs from the scene itself, which counts as active. Under an
    // inactive parent the switch is recorded but the object stays inactive.
    RefreshActiveInHierarchy(parent ? parent->object().activeInHierarchy() : true);
}

void Object::SetActiveRecursively(bool active) {
    // Children first so that the parent's change is announced once the whole tree agrees.
    for (Transform* child : transform_.children())
        child->object().SetActiveRecursively(active);
    SetActive(active);
}

void Object::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // The runtime hears only of real flips, so switching an object under an inactive parent runs
    // no callbacks for it.
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        runtime_->OnActiveChanged(*this);
    }
    for (Transform* child : transform_.children())
        child->object().RefreshActiveInHierarchy(now);
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    components_.push_back(std::move(component));
    // The component must already be in the list, because this call may run its Awake at once.
    runtime_->OnComponentAttached(ref);
}

void Object::SendMessage(std::string_view message) {
    if (!activeInHierarchy_) return;
    // A component added by a handler does not get this message; the second bound covers a list
    // that shrinks meanwhile.
    std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get());
        if (behaviour && behaviour->ListensFor(message)) behaviour->ReceiveMessage(message);
    }
}

Object* Object::Create(std::string name) {
    return Runtime::Current().CreateObject(std::move(name));
}

Object* Object::Find(std::string_view name) {
    for (Object* o : Runtime::Current().objects())
        if (o->activeInHierarchy_ && o->name_ == name) return o;
    return nullptr;
}

Object* Object::FindWithTag(std::string_view tag) {
    for (Object* o : Runtime::Current().objects())
        if (o->activeInHierarchy_ && o->tag_ == tag) return o;
    return nullptr;
}

std::vector<Object*> Object::FindAllWithTag(std::string_view tag) {
    std::vector<Object*> found;
    for (Object* o : Runtime::Current().objects())
        if (o->activeInHierarchy_ && o->tag_ == tag) found.push_back(o);
    return found;
}

void Object::Destroy(Object* object, float delaySeconds) {
    // Goes through the object's own runtime, which need not be the current one.
    if (object) object->runtime().Destroy(object, delaySeconds);
}

void Object::Destroy(Component* component) {
    if (component) component->object().runtime().Destroy(component);
}

void Object::DontDestroyOnLoad(Object* object) {
    // The root is marked because a scene load looks at the mark on roots only; the whole tree then
    // survives.
    if (object) object->runtime().MarkSurvivor(object->transform().root().object());
}

Object* Object::Instantiate(const Template* recipe) {
    if (!recipe) {
        Log("Instantiate: no template");
        return nullptr;
    }
    return recipe->Build(Runtime::Current());
}

Object* Object::Instantiate(const Template* recipe, const Vec3& position, const Quat& rotation) {
    if (!recipe) {
        Log("Instantiate: no template");
        return nullptr;
    }
    Runtime& runtime = Runtime::Current();
    // Holding the build open delays Awake until the position and rotation are set, so behaviours
    // wake in their final place.
    runtime.BeginBuild();
    Object* root = recipe->Build(runtime);
    if (root) {
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    }
    runtime.EndBuild();
    return root;
}

Object* Object::Instantiate(const Object* original) {
    if (!original) {
        Log("Instantiate: no original");
        return nullptr;
    }
    return Instantiate(original, original->transform().position(), original->transform().rotation());
}

}  // namespace engine
