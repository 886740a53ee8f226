#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.hpp"

namespace engine {

class Collider;
class Routine;
struct Collision;
struct ControllerColliderHit;

// A component with a life cycle. The runtime calls these in the order of Runtime::Step.
class Behaviour : public Component {
public:
    using Component::Component;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Once, when created (or when its object first becomes active), before anything else of it.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, in the first frame after it was created, before its first Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // The immediate GUI pass of the frame; draw textures with Gui::DrawTexture here.
    virtual void OnGUI() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
    // A touch began over this object's collider.
    virtual void OnMouseDown() {}

    // Runs the routine to its first wait at once; it ends with this object's destruction or deactivation.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    bool ListensFor(std::string_view message) const;
    void ReceiveMessage(std::string_view message);

protected:
    // Registers a handler for Object::SendMessage(message).
    void Listen(std::string message, std::function<void()> handler);

    // Which per-frame callbacks this kind overrides; the frame loop calls only those.
    enum Callback : unsigned { kUpdate = 1, kLateUpdate = 2, kOnGUI = 4 };
    template <class T>
    static constexpr unsigned OverriddenCallbacks() {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) mask |= kOnGUI;
        return mask;
    }
    unsigned callbacks() const { return callbacks_; }

private:
    friend class Runtime;
    friend class Object;
    unsigned callbacks_ = kUpdate | kLateUpdate | kOnGUI;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    // Started, enabled, active in the hierarchy and not being destroyed: what the frame loop tests,
    // kept up to date on every change so the loop touches nothing but the behaviour itself.
    bool runnable_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> listeners_;
};

}  // namespace engine
