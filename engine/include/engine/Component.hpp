#pragma once
#include "engine/Handle.hpp"

namespace engine {

class Object;
class Transform;

// Something attached to an object. Components are owned by their object and die with it.
class Component : public Tracked {
public:
    explicit Component(Object& owner) : owner_(&owner) {}
    ~Component() override = default;

    Object& object() const { return *owner_; }
    Transform& transform() const;
    // True once Destroy has been asked for this component or its object.
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Object;
    friend class Runtime;
    Object* owner_;
    bool destroyRequested_ = false;
};

}  // namespace engine
