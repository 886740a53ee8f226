/*
 * Gives scene objects small one-step reactions to engine events: creation, scene start, enabling,
 * a click or a touch. The behaviours are independent of each other and act on objects set in the
 * editor, testing each handle before use. Only the language switch reads a setting, and only the
 * sound switch-off needs a routine, since its step comes after a delay.
 */
#include "ads/SceneObjectScripts.hpp"

#include <fmt/format.h>

#include "ads/AdCommandChannel.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Renderer.hpp"
#include "engine/Routine.hpp"
#include "engine/Scenes.hpp"
#include "engine/Settings.hpp"

namespace {

// Takes the handle by value so that the routine owns its copy across the wait; a reference could
// outlive what it refers to.
engine::Routine DeactivateAfter(engine::Handle<engine::Object> target, float seconds) {
    co_await engine::Seconds{seconds};
    // Tested after the wait, so the handle is judged as it stands when the object is due to be
    // switched off.
    if (target) target->SetActiveRecursively(false);
}

void DestroyAll(std::initializer_list<engine::Handle<engine::Object>> objects) {
    for (const auto& o : objects)
        if (o) engine::Object::Destroy(o.get());
}

}  // namespace

void changjingbushanchu::Register(engine::ComponentKinds& kinds) {
    kinds.Register<changjingbushanchu>("changjingbushanchu").Field("obj1", &changjingbushanchu::obj1);
}

void changjingbushanchu::Start() {
    if (obj1) engine::Object::DontDestroyOnLoad(obj1.get());
}

void caizhisuiji::Register(engine::ComponentKinds& kinds) {
    kinds.Register<caizhisuiji>("caizhisuiji").Field("mats", &caizhisuiji::mats);
}

void caizhisuiji::Awake() {
    // Gives 0 to 4 whatever the size of `mats`, and draws even when the object has no renderer.
    const int index = engine::Random::Range(0, 5);
    auto* renderer = object().GetComponent<engine::Renderer>();
    if (!renderer) return;
    // With three materials, indexes 0 to 2 are applied, while 3 and 4 are logged and leave the
    // renderer as it was.
    if (index >= static_cast<int>(mats.size())) {
        engine::Log(fmt::format("caizhisuiji: '{}' has {} materials, none at {}; its material stays",
                                object().name(), mats.size(), index));
        return;
    }
    renderer->SetSharedMaterial(mats[static_cast<std::size_t>(index)]);
}

void shengyintexiao::Register(engine::ComponentKinds& kinds) {
    kinds.Register<shengyintexiao>("shengyintexiao").Field("obj1", &shengyintexiao::obj1);
}

void shengyintexiao::OnEnable() {
    // The delay runs in a routine, so enabling the object does not hold up the frame for 0.4 s.
    StartRoutine(DeactivateAfter(obj1, 0.4f));
}

void zhongyingwen::Register(engine::ComponentKinds& kinds) {
    kinds.Register<zhongyingwen>("zhongyingwen")
        .Field("e1", &zhongyingwen::e1)
        .Field("e2", &zhongyingwen::e2)
        .Field("e3", &zhongyingwen::e3)
        .Field("e4", &zhongyingwen::e4)
        .Field("e5", &zhongyingwen::e5)
        .Field("c1", &zhongyingwen::c1)
        .Field("c2", &zhongyingwen::c2)
        .Field("c3", &zhongyingwen::c3)
        .Field("c4", &zhongyingwen::c4)
        .Field("c5", &zhongyingwen::c5);
}

// The choice is made once for each object: the other language's texts are destroyed, not hidden,
// so a later change of the key cannot bring them back in the same scene.
void zhongyingwen::Awake() {
    yuyan = engine::Settings::GetInt(AdKeys::kLanguage, 1);
    if (yuyan == 1)
        DestroyAll({c1, c2, c3, c4, c5});
    else if (yuyan == 2)
        DestroyAll({e1, e2, e3, e4, e5});
}

void huanguan::Register(engine::ComponentKinds& kinds) {
    RegisterButton<huanguan>(kinds, "huanguan");
}

void huanguan::OnClicked() {
    engine::Scenes::Load("1");
}

void Wardrobeshengyin::Register(engine::ComponentKinds& kinds) {
    kinds.Register<Wardrobeshengyin>("Wardrobeshengyin").Field("shengyin", &Wardrobeshengyin::shengyin);
}

// Only switches the object on. Turning it off again is left to other scripts, such as a
// shengyintexiao whose `obj1` is that object.
void Wardrobeshengyin::OnMouseDown() {
    if (shengyin) shengyin->SetActiveRecursively(true);
}
