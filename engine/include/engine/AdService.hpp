#pragma once
// The outside banner, interstitial and rewarded-video ad service, and its recording fake.
#include <string>
#include <string_view>

#include "engine/Services.hpp"

namespace engine {

enum class AdFormat { Banner, Interstitial, RewardedVideo, NativeBanner };
enum class AdEventType { Loaded, FailedToLoad, Opened, Closed, LeftApplication, Rewarded };
enum class AdGender { Unknown, Male, Female };
enum class AdBannerSize { Banner, SmartBanner };
enum class AdPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

// "Loaded", "FailedToLoad", ...
std::string_view AdEventName(AdEventType type);
std::string_view AdFormatName(AdFormat format);
std::string_view AdGenderName(AdGender gender);
std::string_view AdBannerSizeName(AdBannerSize size);
std::string_view AdPositionName(AdPosition position);

// What the service tells about one of its ads; `message` is the service's own text (an error, say).
struct AdEvent {
    AdEventType type = AdEventType::Loaded;
    std::string message;
};

// The service answers through events on the main thread, for the format a handler was added for.
class AdService {
public:
    using EventHandler = std::function<void(const AdEvent&)>;
    virtual ~AdService() = default;

    SubscriptionId AddEventHandler(AdFormat format, EventHandler handler);
    void RemoveEventHandler(SubscriptionId id) { events_.Remove(id); }

    virtual void Initialize(const std::string& bannerUnitId, const std::string& interstitialUnitId) = 0;
    virtual void SetGender(AdGender gender) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    // A banner placed relative to the screen; `marginY` in screen pixels from the given edge.
    virtual void ShowBannerRelative(AdBannerSize size, AdPosition position, int marginY,
                                    const std::string& name) = 0;
    virtual void RemoveBanner(const std::string& name) = 0;
    virtual void RemoveNativeBanner(const std::string& name) = 0;
    virtual void LoadRewardedVideo(const std::string& unitId) = 0;
    virtual void ShowRewardedVideo() = 0;

protected:
    void RaiseEvent(AdFormat format, const AdEvent& event) const { events_.Raise(format, event); }

private:
    ServiceEvent<AdFormat, const AdEvent&> events_;
};

// Shows nothing: records every call and answers as it is told.
class FakeAdService : public AdService {
public:
    bool interstitialReady = false;

    void Initialize(const std::string& bannerUnitId, const std::string& interstitialUnitId) override;
    void SetGender(AdGender gender) override;
    bool IsInterstitialReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void ShowBannerRelative(AdBannerSize size, AdPosition position, int marginY,
                            const std::string& name) override;
    void RemoveBanner(const std::string& name) override;
    void RemoveNativeBanner(const std::string& name) override;
    void LoadRewardedVideo(const std::string& unitId) override;
    void ShowRewardedVideo() override;

    // Answers as the service would, on the calling thread.
    void Raise(AdFormat format, AdEventType type, std::string message = {}) const {
        RaiseEvent(format, AdEvent{type, std::move(message)});
    }
    CallRecord record;
};

}  // namespace engine
