#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "engine/Math.hpp"
#include "engine/Transform.hpp"

namespace engine {

class Runtime;
class Template;
struct Recipe;

// A scene object: name, tag, layer, active flag, transform and owned components.
// Objects are owned by the runtime; game code keeps Handle<Object>, never a raw pointer across frames.
class Object : public Tracked {
public:
    Object(Runtime& runtime, std::string name, std::uint64_t serial);
    ~Object() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; other values are clamped with a log line

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Sets this object's own flag and that of every descendant.
    void SetActiveRecursively(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Runtime& runtime() const { return *runtime_; }
    // Creation order across the whole runtime; Find and the frame loop follow it.
    std::uint64_t serial() const { return serial_; }
    bool destroyRequested() const { return destroyRequested_; }
    bool survivesSceneLoad() const { return survivesSceneLoad_; }
    // The recipe this object was built from, or null for objects made in code.
    const std::shared_ptr<const Recipe>& recipe() const { return recipe_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = component.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) raw->callbacks_ = Behaviour::OverriddenCallbacks<T>();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Self first, then descendants depth first; only objects active in the hierarchy unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->object().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every behaviour of this object that listens for `message`; no receiver is fine.
    void SendMessage(std::string_view message);

    // --- Scene-wide operations on the current runtime ---
    static Object* Create(std::string name);
    // The first active object with this name, in creation order; null when none.
    static Object* Find(std::string_view name);
    static Object* FindWithTag(std::string_view tag);
    static std::vector<Object*> FindAllWithTag(std::string_view tag);
    // Deferred to the end of the frame, or to `delaySeconds` of game time from now.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(Object* object);
    // A fresh tree from the template, placed at its own position unless one is given. Null for a null template.
    static Object* Instantiate(const Template* recipe);
    static Object* Instantiate(const Template* recipe, const Vec3& position, const Quat& rotation);
    // A fresh copy built from the original's recipe, taking the original's name, transform and active state.
    static Object* Instantiate(const Object* original);
    static Object* Instantiate(const Object* original, const Vec3& position, const Quat& rotation);

private:
    friend class Runtime;
    friend class Transform;
    friend class ContentLoader;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_)
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (Transform* child : transform_.children())
            child->object().CollectInChildren(found, includeInactive);
    }

    Runtime* runtime_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool survivesSceneLoad_ = false;
    std::uint64_t serial_;
    std::shared_ptr<const Recipe> recipe_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
