/*
 * Carries a tracer toward endPos and deactivates its object on arrival. Frame time is gathered in
 * deltaTime until a step is due, and beginPos and endPos give only the direction, as the flight
 * starts wherever the object stands.
 */
#include "weapons/FireLineScript.hpp"

#include "engine/Content.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace {

constexpr float kStep = 0.03f;
constexpr float kArrivedSquared = 1.0f;

}  // namespace

void FireLineScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<FireLineScript>("FireLineScript").Field("speed", &FireLineScript::speed);
}

void FireLineScript::Start() {
    startTime = engine::Time::Now();
}

void FireLineScript::Update() {
    deltaTime += engine::Time::Delta();
    if (deltaTime < kStep) return;
    const engine::Vec3 direction = engine::Vector3::Normalize(endPos - beginPos);
    // The whole gathered time is spent: with two 0.02 s frames and speed 100, the second frame
    // moves it 4 units.
    transform().Translate(direction * speed * deltaTime, engine::Space::World);
    const engine::Vec3 left = endPos - transform().position();
    if (engine::Vector3::Dot(left, left) < kArrivedSquared) object().SetActive(false);
    deltaTime = 0.0f;
}
