#pragma once
#include <functional>
#include <memory>
#include <string>

#include "GameFixture.hpp"
#include "engine/AdService.hpp"
#include "engine/LeaderboardService.hpp"
#include "engine/Object.hpp"
#include "engine/VideoAdService.hpp"

namespace ads_test {

// A fresh runtime with the ad layer's kinds, a fixed date, fresh fake services and the layer's
// class-wide counters back at their start values; a fresh GameApp, started only when a test asks.
class AdsFixture : public test_support::GameFixture {
protected:
    static constexpr const char* kToday = "2031-04-09";

    void SetUp() override;
    void TearDown() override;

    // An object with a behaviour whose fields `setup` sets before Awake and OnEnable run, as a scene would.
    template <class T>
    T& Add(engine::Object& object, const std::function<void(T&)>& setup = {}) {
        runtime->BeginBuild();
        T* behaviour = object.AddComponent<T>();
        if (setup) setup(*behaviour);
        runtime->EndBuild();
        return *behaviour;
    }
    template <class T>
    T& Make(const std::string& name, const std::function<void(T&)>& setup = {}) {
        return Add<T>(*engine::Object::Create(name), setup);
    }
    engine::Object& Create(const std::string& name, bool active = true);

    int Key(const char* key, int fallback = 0) const;
    void SetKey(const char* key, int value);
    // A scene of that name that builds nothing.
    void RegisterEmptyScene(const std::string& name);

    engine::FakeAdService* ads = nullptr;
    engine::FakeVideoAdService* videoAds = nullptr;
};

}  // namespace ads_test
