/*
 * Builds and destroys a batch of bodies whenever its timer falls due; Start finds the resources
 * and sets the timer, and Update runs it on after the batch.
 */
#include "effects/InitiatePerformanceScript.hpp"

#include "core/ResourceConfigScript.hpp"
#include "engine/Object.hpp"

void InitiatePerformanceScript::Start() {
    engine::Object* holder = engine::Object::Find("ResourceConfig");
    rConfig = holder ? holder->GetComponent<ResourceConfigScript>() : nullptr;
    timer.SetTimer(1.0f, false);
}

void InitiatePerformanceScript::Update() {
    if (!timer.Ready()) return;
    const ResourceConfigScript* resources = rConfig.get();
    const engine::Template* body = resources ? resources->deadbody[0] : nullptr;
    const engine::Vec3 at = transform().position() + engine::Vector3::Up * 0.2f;
    // With no template the batch is skipped, but the timer still runs on.
    for (int i = 0; body && i < kCopies; ++i)
        engine::Object::Destroy(engine::Object::Instantiate(body, at, engine::Quaternion::Identity));
    timer.Do();
}
