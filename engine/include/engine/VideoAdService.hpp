#pragma once
// The outside video-ad service (rewarded placements), and its recording fake.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/Services.hpp"

namespace engine {

// How a video ended.
struct VideoAdFinish {
    bool callToActionClicked = false;
    bool isCompletedView = false;
};

using VideoAdOption = std::variant<std::string, bool>;
using VideoAdOptions = std::map<std::string, VideoAdOption, std::less<>>;

// The service answers through these events on the main thread.
class VideoAdService {
public:
    virtual ~VideoAdService() = default;

    ServiceEvent<const std::string&> adStarted;                         // placement id
    ServiceEvent<const std::string&, const VideoAdFinish&> adFinished;  // placement id, how it ended
    ServiceEvent<const std::string&, bool> playableChanged;             // placement id, playable now
    ServiceEvent<const std::string&> log;                               // the service's own text
    ServiceEvent<> initialized;
    // Takes a handler off whichever event it was added to.
    void Unsubscribe(SubscriptionId id);

    virtual void Initialize(const std::string& appId, const std::vector<std::string>& placementIds) = 0;
    virtual void LoadAd(const std::string& placementId) = 0;
    virtual void PlayAd(const VideoAdOptions& options, const std::string& placementId) = 0;
};

// Plays nothing: records every call and answers as it is told.
class FakeVideoAdService : public VideoAdService {
public:
    void Initialize(const std::string& appId, const std::vector<std::string>& placementIds) override;
    void LoadAd(const std::string& placementId) override;
    void PlayAd(const VideoAdOptions& options, const std::string& placementId) override;

    // Answers as the service would, on the calling thread.
    void ReportInitialized() const { initialized.Raise(); }
    void ReportPlayable(const std::string& placementId, bool playable) const {
        playableChanged.Raise(placementId, playable);
    }
    void ReportStarted(const std::string& placementId) const { adStarted.Raise(placementId); }
    void ReportFinished(const std::string& placementId, bool callToActionClicked, bool completed) const {
        adFinished.Raise(placementId, VideoAdFinish{callToActionClicked, completed});
    }
    void ReportLog(const std::string& text) const { log.Raise(text); }

    CallRecord record;
    // The options of the last PlayAd.
    VideoAdOptions lastPlayOptions;
};

}  // namespace engine
