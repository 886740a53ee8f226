#pragma once
#include "uikit/Sprite.hpp"

// The quad the controls draw. It may be clipped to a screen rectangle: the quad and its texture rectangle
// are then cut by the same number of pixels, which is exact when the quad is as large as its texture
// rectangle (how the controls size their sprites). A quad wholly outside its clip collapses to the point
// (-1, -1) with texture coordinates (0, 0).
class UISprite : public Sprite {
public:
    UISprite();

    void SetClip(const engine::Rect& clipRect);
    void ClearClip();
    bool GetClip() const { return m_Clip; }
    const engine::Rect& GetClipRect() const { return m_ClipRect; }

protected:
    void UpdateVertices() override;
    void UpdateUV() override;
    // While clipped the cut of the texture follows the quad's place.
    void GeometryChanged() override;

private:
    // Edges on the clip rectangle do not count as outside.
    bool WhollyOutside(const engine::Rect& quad) const;

    bool m_Clip = false;
    engine::Rect m_ClipRect;
};
