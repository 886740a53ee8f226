#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixture.hpp"
#include "engine/Material.hpp"
#include "engine/Texture.hpp"
#include "uikit/ResolutionConstant.hpp"
#include "uikit/UIContainer.hpp"
#include "uikit/UISprite.hpp"

namespace ui_test {

// A fresh runtime at full scale for every test.
class UiFixture : public test_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ResolutionConstant::R = 1.0f;
    }
    void TearDown() override {
        ResolutionConstant::R = 1.0f;
        RuntimeFixture::TearDown();
    }

    // A material named `name` whose main texture is a picture of the given size without pixels.
    engine::Material* MakeMaterial(const std::string& name, int width = 256, int height = 128) {
        engine::Texture* texture = runtime->resources().AddTexture(
            name + "_tex", std::make_unique<engine::Texture>(name + "_tex", width, height));
        auto material = std::make_unique<engine::Material>(name);
        material->SetMainTexture(texture);
        return runtime->resources().AddMaterial(name, std::move(material));
    }

    // The font `name`: cells of 32 x 32 on a 512 x 256 atlas, every one of the 95 glyphs 20 wide.
    void MakeTestFont(const std::string& name) {
        MakeMaterial(name + "_M", 512, 256);
        std::string widths;
        for (int i = 0; i < 95; ++i)
            widths += i ? " 20" : "20";
        runtime->resources().AddText(name + "_cfg", "512 256 32 32 0 0\n" + widths + "\n");
    }

    int CountLog(const std::string& text) const {
        int count = 0;
        for (const auto& line : LogLines())
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }
};

// A container that records what its children send.
class RecordingContainer : public UIContainer {
public:
    void DrawSprite(UISprite& sprite) override { sprites.push_back(&sprite); }
    void SendEvent(UIControl* control, int command, float wparam, float lparam) override {
        events.push_back({control, command, wparam, lparam});
    }
    void Add(UIControl* /*control*/) override {}

    std::vector<UISprite*> sprites;
    std::vector<UIControlEvent> events;
};

inline UITouchInner Touch(engine::TouchPhase phase, float x, float y, int finger = 0) {
    UITouchInner touch;
    touch.fingerId = finger;
    touch.position = {x, y};
    touch.phase = phase;
    return touch;
}

// Short names for the phases in tables of touches.
constexpr engine::TouchPhase B = engine::TouchPhase::Began;
constexpr engine::TouchPhase M = engine::TouchPhase::Moved;
constexpr engine::TouchPhase S = engine::TouchPhase::Stationary;
constexpr engine::TouchPhase E = engine::TouchPhase::Ended;
constexpr engine::TouchPhase C = engine::TouchPhase::Canceled;

// One touch offered to a control and what HandleInput should answer.
struct Step {
    engine::TouchPhase phase;
    float x, y;
    int finger;
    bool used;
};

template <class Control>
void Feed(Control& control, const std::vector<Step>& steps, const std::string& name = {}) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        EXPECT_EQ(control.HandleInput(Touch(s.phase, s.x, s.y, s.finger)), s.used) << name << " step " << i;
    }
}

}  // namespace ui_test
