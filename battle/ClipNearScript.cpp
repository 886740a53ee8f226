/*
 * Switches a model's renderer by its distance to the battle camera. Start launches a routine that
 * stores both transforms one frame later and then raises `init`; until that happens Update does
 * nothing, and without a battle camera it never does.
 */
#include "battle/ClipNearScript.hpp"

#include "battle/BaseCameraScript.hpp"
#include "battle/GameScene.hpp"
#include "core/GameApp.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Routine.hpp"

namespace {

// Kept squared so that Update can compare without a square root.
constexpr float kNearSquared = 25.0f;  // 5 units

engine::Routine TakeCameraNextFrame(ClipNearScript& self) {
    co_await engine::NextFrame{};
    self.selfTrans = &self.transform();
    const Dreadkin::GameScene* battle = Dreadkin::GameScene::Current();
    BaseCameraScript* camera = battle ? battle->GetCamera() : nullptr;
    if (!camera) {
        engine::Log("ClipNearScript: no battle camera, the model stays as it is");
        co_return;
    }
    // `init` is raised only after both handles are set, since it is what lets Update read them.
    self.cameraTrans = &camera->transform();
    self.init = true;
}

}  // namespace

void ClipNearScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<ClipNearScript>("ClipNearScript");
}

void ClipNearScript::Start() {
    StartRoutine(TakeCameraNextFrame(*this));
}

void ClipNearScript::Update() {
    if (!init) return;
    const engine::Transform* self = selfTrans.get();
    const engine::Transform* camera = cameraTrans.get();
    auto* renderer = object().GetComponent<engine::Renderer>();
    if (!self || !camera || !renderer) return;
    const engine::Vec3 d = self->position() - camera->position();
    // Set on every frame, so the model returns once the camera backs off; at exactly 5 units it is
    // shown.
    renderer->SetEnabled(d.x * d.x + d.y * d.y + d.z * d.z >= kNearSquared);
}
