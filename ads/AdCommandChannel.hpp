#pragma once
// The ad layer's keys in the engine's settings store. The layer's scripts never call each other: small
// scripts write a command into "guanggao", the ad and video controllers poll it every frame, and every
// other key of the layer is read and written the same way. All values are integers; a missing key reads
// as the default given here.

// The values of "guanggao".
enum class AdCommand : int {
    Idle = 0,
    ShowInterstitial = 1,
    ShowBanner = 2,
    RemoveBanners = 3,
    // Stays in the key, so the ad controller asks for a rewarded video every frame until someone writes
    // another value.
    LoadRewardedVideo = 4,
    ShowRewardedVideo = 5,
};

// The values of "vunguanggaoleixing": what the next rewarded video pays when it ends. 2 grants nothing
// in the video controller.
enum class VideoRewardKind : int {
    BonusCounter = 1,  // "znzbaoshi" + 360
};

namespace AdKeys {
inline constexpr const char* kCommand = "guanggao";                    // AdCommand, default 0
inline constexpr const char* kVideoRewardKind = "vunguanggaoleixing";  // VideoRewardKind, default 0
inline constexpr const char* kVideoPlaying = "vunyinyue";              // 1 while a video plays, default 0
inline constexpr const char* kMusic = "Music";                         // 2 leaves the music alone, default 1
inline constexpr const char* kBonusCounter = "znzbaoshi";              // default 0
inline constexpr const char* kPromotionReward = "youxibenben";         // 2 once rewarded, default 0
inline constexpr const char* kDeathCounter = "siwangcishu";            // 1 or 2 once switched, default 0
inline constexpr const char* kReview = "shenhe2";                      // default 0
inline constexpr const char* kAdsOff = "guanbiguanggao";               // default 0
inline constexpr const char* kLanguage = "yuyan";                      // 1 English, 2 Chinese, default 1
}  // namespace AdKeys

namespace AdCommandChannel {
// "guanggao" as it is now (0 when unset).
int Read();
void Write(int command);
inline void Write(AdCommand command) {
    Write(static_cast<int>(command));
}
}  // namespace AdCommandChannel
