#pragma once
// What the outside services (the ad service, the video-ad service, the leaderboard) share: the record
// their fakes keep of every call, and the event lists through which a service answers its callers.
// The runtime holds one of each service (recording fakes unless a test or a port installs others).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AdService;
class VideoAdService;
class LeaderboardService;

// One call made on a fake service: the operation's name and its arguments as text.
struct ServiceCall {
    std::string name;
    std::vector<std::string> args;
    bool operator==(const ServiceCall&) const = default;
};

// The calls a fake has seen, in order.
class CallRecord {
public:
    void Add(std::string name, std::vector<std::string> args = {}) {
        calls_.push_back({std::move(name), std::move(args)});
    }
    const std::vector<ServiceCall>& calls() const { return calls_; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& call : calls_)
            names.push_back(call.name);
        return names;
    }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                              [&](const ServiceCall& c) { return c.name == name; }));
    }
    void Clear() { calls_.clear(); }

private:
    std::vector<ServiceCall> calls_;
};

// Names a handler added to a service event, so that its owner can take it off again (a behaviour does so
// when it is destroyed: the service outlives scenes). Unique in the process, never 0.
using SubscriptionId = int;
SubscriptionId NextSubscriptionId();

// The handlers of one event, called in the order they were added. A handler removed while the event is
// being raised is not called any more.
template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Add(Handler handler) {
        SubscriptionId id = NextSubscriptionId();
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    bool Remove(SubscriptionId id) {
        auto it =
            std::find_if(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h.first == id; });
        if (it == handlers_.end()) return false;
        handlers_.erase(it);
        return true;
    }
    void Raise(Args... args) const {
        std::vector<SubscriptionId> ids;
        for (const auto& handler : handlers_)
            ids.push_back(handler.first);
        for (SubscriptionId id : ids) {
            auto it = std::find_if(handlers_.begin(), handlers_.end(),
                                   [&](const auto& h) { return h.first == id; });
            if (it == handlers_.end()) continue;
            Handler call = it->second;
            call(args...);
        }
    }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::pair<SubscriptionId, Handler>> handlers_;
};

// The current runtime's services.
namespace Services {
AdService& Ads();
VideoAdService& VideoAds();
LeaderboardService& Leaderboard();
}  // namespace Services

}  // namespace engine
