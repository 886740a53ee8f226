#include "waves/WoodBoxScript.hpp"

#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Rigidbody.hpp"
#include "engine/Time.hpp"

namespace {
constexpr float kFloatSeconds = 20.0f;
// Boxes of a fresh set wait above the map, out of sight, until they fall.
constexpr float kHiddenAbove = 10030.1f;
}  // namespace

void WoodBoxScript::Start() {
    boxTransform = &transform();
    rConf = Dreadkin::GameApp::GetInstance().GetResourceConfig();
    if (auto* body = object().GetComponent<engine::Rigidbody>()) body->SetUseGravity(false);
    startTime = engine::Time::Now();
}

void WoodBoxScript::Update() {
    if (!falling && engine::Time::Now() - startTime > kFloatSeconds) {
        falling = true;
        if (auto* body = object().GetComponent<engine::Rigidbody>()) body->SetUseGravity(true);
    }
    SetDrawn(transform().position().y < kHiddenAbove);
}

void WoodBoxScript::SetDrawn(bool drawn) {
    // The renderers are walked only when the box crosses the line, not in every frame of its life.
    if (drawnState == (drawn ? DrawnState::Drawn : DrawnState::Hidden)) return;
    drawnState = drawn ? DrawnState::Drawn : DrawnState::Hidden;
    for (engine::Renderer* renderer : object().GetComponentsInChildren<engine::Renderer>(true))
        renderer->SetEnabled(drawn);
}

void WoodBoxScript::OnHit(float damage) {
    if (broken) return;
    hp -= damage;
    if (hp > 0.0f) return;
    broken = true;
    engine::Object::Destroy(&object());
    // Taken again here: a box hit before its first frame has not started yet.
    if (!rConf) rConf = Dreadkin::GameApp::GetInstance().GetResourceConfig();
    const ResourceConfigScript* rc = rConf.get();
    if (rc && rc->woodExplode)
        engine::Object::Instantiate(rc->woodExplode, transform().position(), engine::Quaternion::Identity);
    else
        engine::Log("WoodBoxScript: no woodExplode template, the box breaks without debris");
    object().SendMessage("OnLoot");
}
