#include "menus/AvatarTexturePosition.hpp"

#include <string>

#include "core/AutoRect.hpp"
#include "gameui/ScaledTable.hpp"
#include "menus/AvatarInfo.hpp"

namespace {
constexpr engine::Rect kFrame{0, 800, 490, 222};
constexpr engine::Rect kMask{896, 0, 27, 22};
constexpr engine::Vec2 kLogoSize{448, 200};
constexpr engine::Vec2 kLogoSpacing{0, 82};

engine::Rect LogoCell(int i) {
    return {static_cast<float>(i % 2) * kLogoSize.x, static_cast<float>(i / 2) * kLogoSize.y, kLogoSize.x,
            kLogoSize.y};
}
}  // namespace

const AvatarTexturePosition& AvatarTexturePosition::Get() {
    return ScaledTable<AvatarTexturePosition>();
}

AvatarTexturePosition::AvatarTexturePosition()
    : Frame(Dreadkin::AutoRect::AutoTex(kFrame)),
      Mask(Dreadkin::AutoRect::AutoTex(kMask)),
      AvatarLogoSize(Dreadkin::AutoRect::AutoTex(kLogoSize)),
      AvatarLogoSpacing(Dreadkin::AutoRect::AutoTex(kLogoSpacing)) {
    for (int i = 0; i < Dreadkin::kAvatarTypeCount; ++i)
        AvatarLogo[static_cast<std::size_t>(i)] = Dreadkin::AutoRect::AutoTex(LogoCell(i));
}

void AvatarTexturePosition::InitLogosTexturePos() {
    // The shared table fills its pictures when it is built for the screen's factor.
    Get();
}

AtlasLayout AvatarTexturePosition::Layout() {
    AtlasLayout layout{"Avatar", 1024, 1024, {}};
    for (int i = 0; i < Dreadkin::kAvatarTypeCount; ++i)
        layout.cells.push_back(
            {std::string(AvatarInfo::AVATAR_NAME[static_cast<std::size_t>(i)]), LogoCell(i)});
    layout.cells.push_back({"Frame", kFrame});
    // The scrollers lay the mask over every icon but the centred one, to dim them; its picture softens
    // their edges too.
    layout.cells.push_back({"Mask", kMask});
    return layout;
}
