#pragma once
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Rect.hpp"
#include "uikit/UIImage.hpp"

namespace engine {
class Material;
}
class UIManager;

// The logo screen's layout, in the 960 x 640 design space.
struct VornothUIPosition {
    engine::Rect Background{0, 0, 960, 640};
};

// The logo screen: the maker's full-screen logo, then the start menu once more than 3 s have passed. It
// takes no touches and does not run the menu bootstrap.
class VornothUIScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void Start() override;
    void Update() override;

    engine::Handle<UIManager> m_UIManager;  // a component of this object, made when the scene starts
    engine::Material* vornothMaterial = nullptr;
    UIImage background;
    VornothUIPosition uiPos;
    float startTime = 0.0f;  // engine time when the screen started
};
