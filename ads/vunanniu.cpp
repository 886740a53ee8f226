/*
 * A touch stores the reward kind, then sends command 5, which guanggaokongzhi::Update picks up
 * from the channel. The music object follows the stored playing flag, polled every frame, so other
 * code can bring the music back by writing 0.
 */
#include "ads/vunanniu.hpp"

#include "ads/AdCommandChannel.hpp"
#include "engine/Content.hpp"
#include "engine/Object.hpp"
#include "engine/Settings.hpp"

void vunanniu::Register(engine::ComponentKinds& kinds) {
    kinds.Register<vunanniu>("vunanniu")
        .Field("trigger", &vunanniu::trigger)
        .Field("anniu", &vunanniu::anniu)
        .Field("yinyue", &vunanniu::yinyue);
}

void vunanniu::Awake() {
    // The stored flag outlasts a run; a 1 left behind would keep the music hidden.
    vunyinyue = 0;
    engine::Settings::SetInt(AdKeys::kVideoPlaying, vunyinyue);
}

void vunanniu::OnMouseDown() {
    if (!anniu) return;
    const std::string& role = anniu->name();
    if (role == "Button1" || role == "Button2") {
        vunguanggaoleixing = static_cast<int>(VideoRewardKind::BonusCounter);
        engine::Settings::SetInt(AdKeys::kVideoRewardKind, vunguanggaoleixing);
        guanggao = static_cast<int>(AdCommand::ShowRewardedVideo);
        AdCommandChannel::Write(guanggao);
        vunyinyue = 1;
        engine::Settings::SetInt(AdKeys::kVideoPlaying, vunyinyue);
    } else if (role == "fuhuoguanggao") {
        vunguanggaoleixing = 2;
        engine::Settings::SetInt(AdKeys::kVideoRewardKind, vunguanggaoleixing);
        guanggao = static_cast<int>(AdCommand::ShowRewardedVideo);
        AdCommandChannel::Write(guanggao);
    }
}

void vunanniu::Update() {
    Music = engine::Settings::GetInt(AdKeys::kMusic, 1);
    vunyinyue = engine::Settings::GetInt(AdKeys::kVideoPlaying, 0);
    // Music 2, or a flag other than 0 and 1, leaves yinyue as it is.
    if ((vunyinyue == 0 || vunyinyue == 1) && Music != 2 && yinyue) yinyue->SetActive(vunyinyue == 0);
}
