/*
 * Makes the layer's behaviour classes known to the engine by passing one ComponentKinds to the
 * static Register function of each. There the class itself gives its scene name and the fields a
 * scene may set, so this code needs to know neither.
 */
#include "ads/AdsRegistration.hpp"

#include "ads/AdCommandWriters.hpp"
#include "ads/PromotionSwitches.hpp"
#include "ads/SceneObjectScripts.hpp"
#include "ads/StartupScripts.hpp"
#include "ads/TitleGUIzhengli.hpp"
#include "ads/guanggaokongzhi.hpp"
#include "ads/jiangli.hpp"
#include "ads/vunanniu.hpp"
#include "ads/yinliang.hpp"

// A class's Register function does nothing until it is called, so a new behaviour class needs its
// own line here, and its header above, before a scene can use its name.
void RegisterAdsKinds(engine::ComponentKinds& kinds) {
    fenbianlv::Register(kinds);
    pingmu3::Register(kinds);
    changjingbushanchu::Register(kinds);
    caizhisuiji::Register(kinds);
    shengyintexiao::Register(kinds);
    zhongyingwen::Register(kinds);
    huanguan::Register(kinds);
    Wardrobeshengyin::Register(kinds);
    yinliang::Register(kinds);

    guanggaokongzhi::Register(kinds);
    chapingguanggao::Register(kinds);
    guanggaotiao::Register(kinds);
    guanggaochapingkai::Register(kinds);
    guanggaoguan::Register(kinds);
    guanggaovunduqu::Register(kinds);
    vunduqu4::Register(kinds);
    guanggaokai::Register(kinds);
    guanggaotiaokai::Register(kinds);
    vunkongzhi::Register(kinds);
    yuyankongzhi2::Register(kinds);
    guanggaoguanyinyue::Register(kinds);

    TitleGUIzhengli::Register(kinds);
    vunanniu::Register(kinds);

    jiangli::Register(kinds);
    shenhejiashijianguanggao::Register(kinds);
    siwangcishukongzhi1::Register(kinds);
    siwangcishukongzhi2::Register(kinds);
    gc_con::Register(kinds);
    gc_conshiyan::Register(kinds);
}
