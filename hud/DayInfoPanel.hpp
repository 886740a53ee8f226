#pragma once
#include <array>

#include "engine/Math.hpp"
#include "engine/Rect.hpp"
#include "gameui/UIPanel.hpp"
#include "uikit/UIImage.hpp"

namespace engine {
class Material;
}

// The banner of the day (the level number) at the start of a battle: the word slides in from the right,
// then each digit, each growing by half and back as it comes to rest; after 4 s all slide out to the left.
class DayInfoPanel : public UIPanel {
public:
    static constexpr int kDigits = 3;

    DayInfoPanel();

    // Shown, except in the tutorial scene; the animation starts over in either case.
    void Show() override;
    // One digit slot per decimal digit of `day`, up to three; the other slots draw nothing. A day above
    // 999 shows as 999.
    void SetDay(int day);
    // Called every frame by the HUD; done 15 s after Show.
    void UpdateAnimation();
    // The screen rectangle of digit slot `index`.
    static engine::Rect GetNumberPos(int index);

    // The word's screen rectangle.
    engine::Rect Day;
    UIImage dayImg;
    std::array<UIImage, kDigits> numberImg;
    engine::Material* material = nullptr;
    // Engine time of the last Show.
    float aniStartTime = 0.0f;

private:
    // The on-screen size each picture has when it is not popping.
    engine::Vec2 daySize{0, 0};
    std::array<engine::Vec2, kDigits> digitSize{};
};
