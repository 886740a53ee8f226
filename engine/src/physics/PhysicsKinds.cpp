/*
 * Registers the collider, controller and rigidbody components by name, with the fields that
 * content may set on them. A field given as a Setter is read into a temporary and handed to the
 * component's own method, so its checks and its notice to the physics world happen as in a call
 * from code; a plain Field names a data member directly.
 */
#include "content/EngineKinds.hpp"
#include "engine/CharacterController.hpp"
#include "engine/Collider.hpp"
#include "engine/Content.hpp"
#include "engine/Rigidbody.hpp"

namespace engine {

namespace {

// A field applied through the component's setter, so that the physics world hears of the change.
template <class Value, class T, class Owner>
std::function<bool(T&, FieldReader&)> Through(void (Owner::*set)(Value)) {
    // The method pointer is captured by value, as the function outlives this call. Owner may be a
    // base of T, which lets a BoxCollider use Collider's SetEnabled.
    return [set](T& component, FieldReader& reader) {
        // A parameter such as const Vec3& cannot be filled by the reader, so a plain Vec3 is made.
        // If reading fails, the setter is not called and the component keeps its value.
        std::remove_cvref_t<Value> value{};
        if (!reader.Read(value)) return false;
        (component.*set)(value);
        return true;
    };
}

template <class T>
KindBuilder<T>& ColliderFields(KindBuilder<T>& kind) {
    return kind.Setter("enabled", Through<bool, T>(&Collider::SetEnabled))
        .Setter("isTrigger", Through<bool, T>(&Collider::SetIsTrigger))
        .Setter("center", Through<const Vec3&, T>(&Collider::SetCenter));
}

}  // namespace

void RegisterPhysicsKinds(ComponentKinds& kinds) {
    auto box = kinds.Register<BoxCollider>("BoxCollider");
    ColliderFields(box).Setter("size", Through<const Vec3&, BoxCollider>(&BoxCollider::SetSize));

    auto sphere = kinds.Register<SphereCollider>("SphereCollider");
    ColliderFields(sphere).Setter("radius", Through<float, SphereCollider>(&SphereCollider::SetRadius));

    auto capsule = kinds.Register<CapsuleCollider>("CapsuleCollider");
    ColliderFields(capsule)
        .Setter("radius", Through<float, CapsuleCollider>(&CapsuleCollider::SetRadius))
        .Setter("height", Through<float, CapsuleCollider>(&CapsuleCollider::SetHeight))
        .Setter("direction", Through<int, CapsuleCollider>(&CapsuleCollider::SetDirection));

    // Does not go through ColliderFields, because a controller offers no isTrigger field.
    auto controller = kinds.Register<CharacterController>("CharacterController");
    controller.Setter("enabled", Through<bool, CharacterController>(&Collider::SetEnabled))
        .Setter("center", Through<const Vec3&, CharacterController>(&Collider::SetCenter))
        .Setter("radius", Through<float, CharacterController>(&CharacterController::SetRadius))
        .Setter("height", Through<float, CharacterController>(&CharacterController::SetHeight))
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit);

    kinds.Register<Rigidbody>("Rigidbody")
        .Setter("mass", Through<float, Rigidbody>(&Rigidbody::SetMass))
        .Setter("drag", Through<float, Rigidbody>(&Rigidbody::SetDrag))
        .Setter("useGravity", Through<bool, Rigidbody>(&Rigidbody::SetUseGravity))
        .Setter("isKinematic", Through<bool, Rigidbody>(&Rigidbody::SetIsKinematic))
        .Setter("freezeRotation", Through<bool, Rigidbody>(&Rigidbody::SetFreezeRotation));
}

}  // namespace engine
