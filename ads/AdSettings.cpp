/*
 * Returns the build's ad identifiers and store address as strings, made anew from macros on each
 * call. No macro has a fallback here, so the build must define them all.
 */
#include "ads/AdSettings.hpp"

std::string AdSettings::BannerUnitId() {
    return DREADKIN_AD_BANNER_UNIT_ID;
}
std::string AdSettings::InterstitialUnitId() {
    return DREADKIN_AD_INTERSTITIAL_UNIT_ID;
}
std::string AdSettings::RewardedVideoUnitId() {
    return DREADKIN_AD_REWARDED_UNIT_ID;
}
std::string AdSettings::VideoIosAppId() {
    return DREADKIN_VIDEO_IOS_APP_ID;
}
std::string AdSettings::VideoAndroidAppId() {
    return DREADKIN_VIDEO_ANDROID_APP_ID;
}
std::string AdSettings::VideoWindowsAppId() {
    return DREADKIN_VIDEO_WINDOWS_APP_ID;
}
// TitleGUIzhengli lists this placement first and the rewarded one second.
std::string AdSettings::VideoDefaultPlacement() {
    return DREADKIN_VIDEO_DEFAULT_PLACEMENT;
}
std::string AdSettings::VideoRewardedPlacement() {
    return DREADKIN_VIDEO_REWARDED_PLACEMENT;
}
std::string AdSettings::PromotionStoreUrl() {
    return DREADKIN_PROMOTION_STORE_URL;
}
