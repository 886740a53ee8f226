#pragma once
#include <string>

// The ad layer's settings of the build (ads/CMakeLists.txt): identifiers handed to the outside services,
// which must never reach the log, and the address the promotion link opens.
struct AdSettings {
    static std::string BannerUnitId();
    static std::string InterstitialUnitId();
    static std::string RewardedVideoUnitId();
    static std::string VideoIosAppId();
    static std::string VideoAndroidAppId();
    static std::string VideoWindowsAppId();
    static std::string VideoDefaultPlacement();
    static std::string VideoRewardedPlacement();
    static std::string PromotionStoreUrl();
};
