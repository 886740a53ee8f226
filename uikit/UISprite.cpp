/*
 * Cuts a sprite's quad and texture rectangle to a clip rectangle, and leaves both to the base
 * class when no clip is set. The two updates run separately under their own dirty flags, yet each
 * works from the same quad and clip, so they must agree on what is cut. A clip change therefore
 * raises both flags.
 */
#include "uikit/UISprite.hpp"

#include <algorithm>

UISprite::UISprite() {
    m_UpdateVertices = true;
    m_Layer = 0;
}

void UISprite::SetClip(const engine::Rect& clipRect) {
    m_Clip = true;
    m_ClipRect = clipRect;
    m_UpdateVertices = true;
    m_UpdateUV = true;
}

void UISprite::ClearClip() {
    m_Clip = false;
    m_UpdateVertices = true;
    m_UpdateUV = true;
}

void UISprite::GeometryChanged() {
    if (m_Clip) m_UpdateUV = true;
}

bool UISprite::WhollyOutside(const engine::Rect& quad) const {
    // The comparisons are strict, so a quad that only touches the clip goes on to be cut to zero
    // width or height.
    return m_ClipRect.xMin() > quad.xMax() || m_ClipRect.xMax() < quad.xMin() ||
           m_ClipRect.yMin() > quad.yMax() || m_ClipRect.yMax() < quad.yMin();
}

void UISprite::UpdateVertices() {
    if (!m_Clip) {
        Sprite::UpdateVertices();
        return;
    }
    // The cut is made on the unrotated, snapped quad even when the sprite is rotated.
    engine::Rect quad = QuadRect();
    if (WhollyOutside(quad)) {
        m_Vertices.fill({-1, -1, 0});
        m_UpdateVertices = false;
        return;
    }
    float left = std::max(quad.xMin(), m_ClipRect.xMin());
    float right = std::min(quad.xMax(), m_ClipRect.xMax());
    float bottom = std::max(quad.yMin(), m_ClipRect.yMin());
    float top = std::min(quad.yMax(), m_ClipRect.yMax());
    BuildVertices({left, bottom, right - left, top - bottom});
    m_UpdateVertices = false;
}

void UISprite::UpdateUV() {
    if (!m_Clip) {
        Sprite::UpdateUV();
        return;
    }
    engine::Rect quad = QuadRect();
    // The same test as in UpdateVertices, so a collapsed quad gets collapsed texture coordinates
    // too.
    if (WhollyOutside(quad)) {
        m_UV.fill({0, 0, 0});
        m_UpdateUV = false;
        return;
    }
    // One texture pixel per screen pixel cut off each side; texture y points down, so the bottom cut
    // lowers yMax and the top cut raises yMin.
    float xMin = m_TextureRect.xMin(), xMax = m_TextureRect.xMax();
    float yMin = m_TextureRect.yMin(), yMax = m_TextureRect.yMax();
    // A positive cut is how far the quad sticks out on that side; zero or less leaves the side
    // alone. A quad starting at x 0 with a clip starting at 30 gives 30, so a texture rectangle
    // starting at 10 now starts at 40.
    float leftCut = m_ClipRect.xMin() - quad.xMin();
    float rightCut = quad.xMax() - m_ClipRect.xMax();
    float bottomCut = m_ClipRect.yMin() - quad.yMin();
    float topCut = quad.yMax() - m_ClipRect.yMax();
    if (leftCut > 0) xMin += leftCut;
    if (rightCut > 0) xMax -= rightCut;
    if (bottomCut > 0) yMax -= bottomCut;
    if (topCut > 0) yMin += topCut;
    BuildUV({xMin, yMin, xMax - xMin, yMax - yMin});
    m_UpdateUV = false;
}
