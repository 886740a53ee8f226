#include "AdsFixture.hpp"

#include "ads/AdCommandWriters.hpp"
#include "ads/AdsRegistration.hpp"
#include "ads/jiangli.hpp"
#include "engine/Settings.hpp"

namespace ads_test {

void AdsFixture::SetUp() {
    GameFixture::SetUp();
    // The same runtime again, but with a fixed date for the video controller's log lines.
    engine::RuntimeOptions options = Options();
    options.today = kToday;
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>(options);
    RegisterAdsKinds(runtime->content());

    auto adService = std::make_unique<engine::FakeAdService>();
    ads = adService.get();
    runtime->SetAdService(std::move(adService));
    auto videoService = std::make_unique<engine::FakeVideoAdService>();
    videoAds = videoService.get();
    runtime->SetVideoAdService(std::move(videoService));

    // Class-wide state lives as long as the process; every test starts the app afresh.
    guanggaokai::jishi2 = 0;
    guanggaotiaokai::jishi2 = 0;
    jiangli::jishi5xing = jiangli::kStopped;
    jiangli::youxibenben = 0;
}

void AdsFixture::TearDown() {
    GameFixture::TearDown();
}

engine::Object& AdsFixture::Create(const std::string& name, bool active) {
    engine::Object* object = engine::Object::Create(name);
    object->SetActive(active);
    return *object;
}

int AdsFixture::Key(const char* key, int fallback) const {
    return runtime->settings().GetInt(key, fallback);
}

void AdsFixture::SetKey(const char* key, int value) {
    runtime->settings().SetInt(key, value);
}

void AdsFixture::RegisterEmptyScene(const std::string& name) {
    runtime->scenes().Register(name, [](engine::Runtime&) {});
}

}  // namespace ads_test
