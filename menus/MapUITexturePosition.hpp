#pragma once
#include "engine/Rect.hpp"
#include "gameui/AtlasLayout.hpp"

// The "Map" atlas: rectangles in atlas pixels (top-left origin), each scaled by Dreadkin::AutoRect::AutoTex.
class MapUITexturePosition {
public:
    // Scaled with the current screen; kept while the UI factor stays (see ScaledTable).
    static const MapUITexturePosition& Get();
    // Scaled with the screen now.
    MapUITexturePosition();
    static AtlasLayout Layout();

    engine::Rect Background;
    engine::Rect FactoryImg;
    engine::Rect HospitalImg;
    engine::Rect ParkingImg;
    engine::Rect ShopImg;
    engine::Rect Village;
    engine::Rect ZombieAnimation1;
    engine::Rect ZombieAnimation2;
    engine::Rect ZombieAnimation3;
};
