/*
 * Holds the atlas rectangles once, in raw pixels, and hands them out in two forms. The constructor
 * passes each through AutoTex for drawing, while Layout lists them unscaled. A change to a
 * constant therefore reaches both the screen and the atlas description.
 */
#include "menus/MapUITexturePosition.hpp"

#include "core/AutoRect.hpp"
#include "gameui/ScaledTable.hpp"

namespace {
constexpr engine::Rect kBackground{0, 0, 960, 640};
constexpr engine::Rect kFactoryImg{0, 640, 266, 202};
constexpr engine::Rect kHospitalImg{266, 640, 164, 244};
constexpr engine::Rect kParkingImg{430, 640, 230, 184};
// The lowest picture of the atlas: 824 + 192 = 1016, just inside the 1024 pixel height.
constexpr engine::Rect kShopImg{430, 824, 204, 192};
constexpr engine::Rect kVillage{660, 640, 186, 260};
// The three frames share one size, 66 x 70, so the zombie keeps its size while animated. The
// second lies to the right of the first (864 + 66 = 930), the third below it (640 + 70 = 710).
constexpr engine::Rect kZombieAnimation1{864, 640, 66, 70};
constexpr engine::Rect kZombieAnimation2{930, 640, 66, 70};
constexpr engine::Rect kZombieAnimation3{864, 710, 66, 70};
}  // namespace

const MapUITexturePosition& MapUITexturePosition::Get() {
    return ScaledTable<MapUITexturePosition>();
}

MapUITexturePosition::MapUITexturePosition()
    : Background(Dreadkin::AutoRect::AutoTex(kBackground)),
      FactoryImg(Dreadkin::AutoRect::AutoTex(kFactoryImg)),
      HospitalImg(Dreadkin::AutoRect::AutoTex(kHospitalImg)),
      ParkingImg(Dreadkin::AutoRect::AutoTex(kParkingImg)),
      ShopImg(Dreadkin::AutoRect::AutoTex(kShopImg)),
      Village(Dreadkin::AutoRect::AutoTex(kVillage)),
      ZombieAnimation1(Dreadkin::AutoRect::AutoTex(kZombieAnimation1)),
      ZombieAnimation2(Dreadkin::AutoRect::AutoTex(kZombieAnimation2)),
      ZombieAnimation3(Dreadkin::AutoRect::AutoTex(kZombieAnimation3)) {}

// Uses the constants rather than the members, so the result does not depend on the screen's scale.
AtlasLayout MapUITexturePosition::Layout() {
    return {"Map",
            1024,
            1024,
            {{"Background", kBackground},
             {"FactoryImg", kFactoryImg},
             {"HospitalImg", kHospitalImg},
             {"ParkingImg", kParkingImg},
             {"ShopImg", kShopImg},
             {"Village", kVillage},
             {"ZombieAnimation1", kZombieAnimation1},
             {"ZombieAnimation2", kZombieAnimation2},
             {"ZombieAnimation3", kZombieAnimation3}}};
}
