/*
 * Switches promotion objects on or off by integers in the settings store, at the moment the
 * carrying object is enabled. The two counter classes work as a pair through one key:
 * siwangcishukongzhi2 starts it at 1, and siwangcishukongzhi1 then alternates it between 1 and 2.
 * The last two classes change no object and no setting.
 */
#include "ads/PromotionSwitches.hpp"

#include "ads/AdCommandChannel.hpp"
#include "engine/Content.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/Settings.hpp"

namespace {

engine::Routine Wait(float seconds) {
    co_await engine::Seconds{seconds};
}

}  // namespace

void shenhejiashijianguanggao::Register(engine::ComponentKinds& kinds) {
    kinds.Register<shenhejiashijianguanggao>("shenhejiashijianguanggao")
        .Field("kai", &shenhejiashijianguanggao::kai)
        .Field("kai2", &shenhejiashijianguanggao::kai2)
        .Field("kai3", &shenhejiashijianguanggao::kai3)
        .Field("kai4", &shenhejiashijianguanggao::kai4);
}

void shenhejiashijianguanggao::OnEnable() {
    guanbiguanggao = engine::Settings::GetInt(AdKeys::kAdsOff, 0);
    shenhe2 = engine::Settings::GetInt(AdKeys::kReview, 0);
    // Both keys default to 0, so with either unset the objects keep the state they had; nothing
    // here deactivates them.
    if (guanbiguanggao != 1 || shenhe2 != 1) return;
    for (const auto* optional : {&kai, &kai2, &kai3, &kai4})
        if (*optional) (*optional)->SetActive(true);
}

void siwangcishukongzhi1::Register(engine::ComponentKinds& kinds) {
    kinds.Register<siwangcishukongzhi1>("siwangcishukongzhi1")
        .Field("guangkao", &siwangcishukongzhi1::guangkao)
        .Field("huobi", &siwangcishukongzhi1::huobi);
}

void siwangcishukongzhi1::OnEnable() {
    siwangcishu = engine::Settings::GetInt(AdKeys::kDeathCounter, 0);
    // An unset key reads as 0 and ends here, so the switch rests until siwangcishukongzhi2 has
    // written 1.
    if (siwangcishu != 1 && siwangcishu != 2) return;
    const bool first = siwangcishu == 1;
    if (guangkao) guangkao->SetActive(first);
    if (huobi) huobi->SetActive(!first);
    // With 1 stored, `guangkao` is shown, `huobi` is hidden and 2 is saved; the next enabling
    // reads 2, swaps them and saves 1. The static copy keeps the value that was read, not the one
    // saved here.
    engine::Settings::SetInt(AdKeys::kDeathCounter, first ? 2 : 1);
}

void siwangcishukongzhi2::Register(engine::ComponentKinds& kinds) {
    kinds.Register<siwangcishukongzhi2>("siwangcishukongzhi2");
}

void siwangcishukongzhi2::OnEnable() {
    siwangcishu = 1;
    engine::Settings::SetInt(AdKeys::kDeathCounter, siwangcishu);
}

void gc_con::Register(engine::ComponentKinds& kinds) {
    kinds.Register<gc_con>("gc_con");
}

void gc_con::Start() {
    StartRoutine(Wait(4.0f));
}

void gc_conshiyan::Register(engine::ComponentKinds& kinds) {
    kinds.Register<gc_conshiyan>("gc_conshiyan").Field("wenzi", &gc_conshiyan::wenzi);
}
