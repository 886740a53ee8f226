#include "hud/DayInfoPanel.hpp"

#include <algorithm>

#include "core/AutoRect.hpp"
#include "core/Constants.hpp"
#include "engine/Scenes.hpp"
#include "engine/Time.hpp"
#include "gameui/ButtonsTexturePosition.hpp"
#include "gameui/UIResourceMgr.hpp"
#include "hud/GameUITexturePosition.hpp"

namespace {
using Dreadkin::AutoRect;

constexpr float kSlideSpeed = 2000.0f;  // design pixels per second
constexpr float kWordArrival = 0.5f;
constexpr float kSlideOutStart = 4.0f;
constexpr float kAnimationEnd = 15.0f;
constexpr float kPopTime = 0.1f;  // to grow, and as long again to shrink back

// The most the three digit slots show; no level goes past it.
constexpr int kMostDay = 999;
static_assert(Dreadkin::Constant::MAX_LEVEL <= kMostDay);

// Digit slot i comes to rest 1, 1.5 and 2 s after the banner starts.
float DigitArrival(int slot) {
    return 0.5f * static_cast<float>(slot + 1) + 0.5f;
}

// Grows from 1 to 1.5 and back over the 0.2 s after `arrival`; 0 when the picture is not popping.
float PopScale(float t, float arrival) {
    const float d = t - arrival;
    if (d < 0.0f || d > 2.0f * kPopTime) return 0.0f;
    return d <= kPopTime ? 1.0f + 5.0f * d : 2.0f - 5.0f * d;
}

// Where a piece resting at `restX` stands at time t.
float SlideX(float restX, float t, float arrival) {
    float x = restX + AutoRect::AutoX(kSlideSpeed * std::max(arrival - t, 0.0f));
    if (t > kSlideOutStart) x -= AutoRect::AutoX(kSlideSpeed * (t - kSlideOutStart));
    return x;
}
}  // namespace

DayInfoPanel::DayInfoPanel() : Day(300, 286, 210, 108) {
    const ButtonsTexturePosition& buttons = ButtonsTexturePosition::Get();
    material = UIResourceMgr::GetInstance().GetMaterial("GameUI");
    Day = AutoRect::AutoPos(Day);
    daySize = AutoRect::AutoSize(buttons.Day);
    dayImg.SetTexture(UIResourceMgr::GetInstance().GetMaterial("Buttons"), buttons.Day, daySize);
    dayImg.SetRect(Day);
    dayImg.SetEnable(false);
    Add(&dayImg);
    for (int i = 0; i < kDigits; ++i) {
        UIImage& digit = numberImg[static_cast<std::size_t>(i)];
        digit.SetRect(GetNumberPos(i));
        digit.SetEnable(false);
        Add(&digit);
    }
}

engine::Rect DayInfoPanel::GetNumberPos(int index) {
    return AutoRect::AutoPos(engine::Rect{480.0f + 59.0f * static_cast<float>(index), 300, 182, 76});
}

void DayInfoPanel::SetDay(int day) {
    // A larger day would ask for cells past the digits of the atlas.
    day = std::min(day, kMostDay);
    std::array<int, kDigits> digits{-1, -1, -1};
    if (day < 10) {
        digits[0] = day;
    } else if (day < 100) {
        digits[0] = day / 10;
        digits[1] = day % 10;
    } else {
        digits[0] = day / 100;
        digits[1] = day % 100 / 10;
        digits[2] = day % 10;
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const engine::Rect cell = GameUITexturePosition::GetNumberRect(digits[i]);
        digitSize[i] = AutoRect::AutoSize(cell);
        numberImg[i].SetTexture(material, cell, digitSize[i]);
    }
}

void DayInfoPanel::Show() {
    if (engine::Scenes::ActiveName() != Dreadkin::SceneName::SCENE_TUTORIAL) UIPanel::Show();
    aniStartTime = engine::Time::Now();
}

void DayInfoPanel::UpdateAnimation() {
    const float t = engine::Time::Now() - aniStartTime;
    if (t >= kAnimationEnd) return;
    dayImg.SetRect({SlideX(Day.x, t, kWordArrival), Day.y, Day.width, Day.height});
    if (const float scale = PopScale(t, kWordArrival); scale > 0.0f) dayImg.SetTextureSize(daySize * scale);
    for (int i = 0; i < kDigits; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        const engine::Rect rest = GetNumberPos(i);
        numberImg[slot].SetRect({SlideX(rest.x, t, DigitArrival(i)), rest.y, rest.width, rest.height});
        if (const float scale = PopScale(t, DigitArrival(i)); scale > 0.0f)
            numberImg[slot].SetTextureSize(digitSize[slot] * scale);
    }
}
