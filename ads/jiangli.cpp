/*
 * Pays a one-time bonus of 30000 by counting frames: a touch on the "renzheng" object sets the
 * static counter to 1, and its Update counts on, pays at 940, hides the panel from 980 and rests
 * at 1000. The "jiantingqi" object loads the stored reward state when enabled and shows the panel
 * while that state is at most 1.
 */
#include "ads/jiangli.hpp"

#include "ads/AdCommandChannel.hpp"
#include "ads/AdSettings.hpp"
#include "engine/Collider.hpp"
#include "engine/Content.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "engine/Settings.hpp"

namespace {

constexpr int kRewarded = 2;
constexpr int kPromotionBonus = 30000;

void SetActive(const engine::Handle<engine::Object>& o, bool active) {
    if (o) o->SetActive(active);
}

void SetActiveRecursively(const engine::Handle<engine::Object>& o, bool active) {
    if (o) o->SetActiveRecursively(active);
}

}  // namespace

void jiangli::Register(engine::ComponentKinds& kinds) {
    kinds.Register<jiangli>("jiangli")
        .Field("mingzi", &jiangli::mingzi)
        .Field("anniu1", &jiangli::anniu1)
        .Field("anniu2", &jiangli::anniu2)
        .Field("jiemian", &jiangli::jiemian)
        .Field("zimu1", &jiangli::zimu1)
        .Field("zimu2", &jiangli::zimu2)
        .Field("zimu3", &jiangli::zimu3);
}

bool jiangli::Is(const char* role) const {
    // Without mingzi no role matches, so the object's events do nothing.
    return mingzi && mingzi->name() == role;
}

void jiangli::OnEnable() {
    if (Is("renzheng")) {
        // The counter is static, so a sequence cut short would otherwise go on when the button is
        // enabled again.
        jishi5xing = kStopped;
    } else if (Is("jiantingqi")) {
        youxibenben = engine::Settings::GetInt(AdKeys::kPromotionReward, 0);
        if (youxibenben <= 1) SetActive(jiemian, true);
    }
}

void jiangli::OnMouseDown() {
    if (Is("renzheng")) {
        jishi5xing = 1;
        SetActiveRecursively(zimu1, false);
        SetActiveRecursively(zimu2, true);
        if (anniu2)
            if (auto* collider = anniu2->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    } else if (Is("guanbi")) {
        SetActiveRecursively(jiemian, false);
    } else if (Is("lianjie")) {
        SetActive(anniu1, false);
        SetActive(anniu2, true);
        engine::Application::OpenUrl(AdSettings::PromotionStoreUrl());
    }
}

void jiangli::Update() {
    if (!Is("renzheng") || jishi5xing == kStopped) return;
    ++jishi5xing;
    // At 60 frames a second the reward comes about 16 s after the touch, the panel closes 0.7 s later.
    if (jishi5xing >= 940 && jishi5xing <= 949 && youxibenben <= 1) {
        SetActive(zimu2, false);
        SetActive(zimu3, true);
        // Keeps the reward single: at 941 to 949 the first test now fails, and the stored 2 keeps
        // the opener from showing the panel later.
        youxibenben = kRewarded;
        engine::Settings::SetInt(AdKeys::kPromotionReward, youxibenben);
        // Adds to the stored value, not to the static copy, which may be old: 500 becomes 30500.
        znzbaoshi = engine::Settings::GetInt(AdKeys::kBonusCounter, 0) + kPromotionBonus;
        engine::Settings::SetInt(AdKeys::kBonusCounter, znzbaoshi);
    } else if (jishi5xing >= 980 && jishi5xing <= 989) {
        SetActive(jiemian, false);
    }
}
