/*
 * Keeps a sprite's local placement, motion and parent link, and turns them into the world
 * placement that the base Sprite holds. The setters for size, position, rotation, parent and
 * mounting end in Update(0), which rewrites the base placement and marks the global collision
 * shape stale. That shape is computed only when one of its getters finds the mark, so several
 * changes in a row cost one recomputation. World values are found by walking up the parents on
 * each call, so a child updated before its parent keeps the parent's earlier place in the base
 * until its own next Update.
 */
#include "uikit/Sprite2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Log.hpp"

void Sprite2D::SetSize(const engine::Vec2& size) {
    Sprite::SetSize(size);
    // A step of zero adds no motion but still marks the collision shape stale, which scales with
    // the size. Update is virtual, so in a Sprite2DAnimated this also shows the current frame
    // again.
    Update(0);
}

void Sprite2D::SetPosition(const engine::Vec2& position) {
    m_LocalPosition = position;
    Update(0);
}

void Sprite2D::SetRotation(float rotation) {
    m_LocalRotation = rotation;
    Update(0);
}

void Sprite2D::SetParent(Sprite2D* parent) {
    // A loop would make the world position recurse without end.
    for (const Sprite2D* p = parent; p; p = p->m_Parent) {
        if (p == this) {
            engine::Log("Sprite2D: a sprite cannot be mounted on itself or on one mounted on it");
            return;
        }
    }
    // Null passes the loop above at once and detaches the sprite. The local position is kept as it
    // is, so a mounted sprite can jump in the scene when its parent changes.
    m_Parent = parent;
    Update(0);
}

void Sprite2D::SetMountPosition(bool mount) {
    m_MountPosition = mount;
    Update(0);
}

void Sprite2D::SetMountRotation(bool mount) {
    m_MountRotation = mount;
    Update(0);
}

engine::Vec2 Sprite2D::WorldPosition() const {
    // The local offset is added without being turned by the parent: with the parent at (100, 50),
    // a local (10, 0) gives (110, 50) whatever the parent's rotation.
    if (m_Parent && m_MountPosition) return m_Parent->WorldPosition() + m_LocalPosition;
    return m_LocalPosition;
}

float Sprite2D::WorldRotation() const {
    if (m_Parent && m_MountRotation) return m_Parent->WorldRotation() + m_LocalRotation;
    return m_LocalRotation;
}

void Sprite2D::SetLocalCollideType(CollideType type) {
    m_LocalCollideType = type;
    // The placement is untouched, so marking the cached shape is enough and no Update is needed.
    m_UpdateCollideInfo = true;
}

void Sprite2D::SetLocalCollidePointers(std::vector<float> pointers) {
    m_LocalCollidePointers = std::move(pointers);
    m_UpdateCollideInfo = true;
}

Sprite2D::CollideType Sprite2D::GetGlobalCollideType() {
    if (m_UpdateCollideInfo) UpdateGlobalCollide();
    return m_GlobalCollideType;
}

const std::vector<float>& Sprite2D::GetGlobalCollidePointers() {
    if (m_UpdateCollideInfo) UpdateGlobalCollide();
    return m_GlobalCollidePointers;
}

void Sprite2D::UpdateGlobalCollide() {
    // Cleared before the shape is examined, so that a shape that counts as none is not examined
    // again on every getter call.
    m_UpdateCollideInfo = false;
    const std::vector<float>& local = m_LocalCollidePointers;
    const std::size_t needed = m_LocalCollideType == Circle      ? 3
                               : m_LocalCollideType == Rectangle ? 4
                               : m_LocalCollideType == Polygon   ? 2
                                                                 : 0;
    // This minimum keeps the fixed indices below inside the vector, up to local[3] for a
    // rectangle. Surplus numbers are ignored for a circle or rectangle.
    if (needed == 0 || local.size() < needed) {
        m_GlobalCollideType = Null;
        m_GlobalCollidePointers.clear();
        return;
    }
    const engine::Vec2 h = m_Size * 0.5f;
    const engine::Vec2 w = WorldPosition();
    const float theta = WorldRotation();
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    // From shape units to scene units. Without rotation, a sprite of size (40, 20) at (100, 50)
    // takes (1, 1) to (120, 60).
    auto map = [&](float x, float y) {
        return engine::Vec2{w.x + (c * x - s * y) * h.x, w.y + (s * x + c * y) * h.y};
    };
    std::vector<float> global;
    auto push = [&global](engine::Vec2 p) {
        global.push_back(p.x);
        global.push_back(p.y);
    };
    switch (m_LocalCollideType) {
        case Circle:
            push(map(local[0], local[1]));
            global.push_back(local[2] * std::min(h.x, h.y));
            break;
        case Rectangle:
            // Two opposite corners describe an unrotated rectangle, so users of the result must
            // tell the two forms apart by their count, four numbers or eight.
            if (theta == 0.0f) {
                push(map(local[0], local[1]));
                push(map(local[2], local[3]));
            } else {
                // The corners go round the outline, so neighbours in the list share an edge.
                push(map(local[0], local[1]));
                push(map(local[2], local[1]));
                push(map(local[2], local[3]));
                push(map(local[0], local[3]));
            }
            break;
        default:
            // The bound i + 1 drops a last x that has no y: five numbers give two points.
            for (std::size_t i = 0; i + 1 < local.size(); i += 2)
                push(map(local[i], local[i + 1]));
            break;
    }
    m_GlobalCollideType = m_LocalCollideType;
    m_GlobalCollidePointers = std::move(global);
}

bool Sprite2D::PickNoRotation(const engine::Vec2& position) const {
    const engine::Vec2 w = WorldPosition();
    const engine::Vec2 h = m_Size * 0.5f;
    return position.x >= w.x - h.x && position.x <= w.x + h.x && position.y >= w.y - h.y &&
           position.y <= w.y + h.y;
}

bool Sprite2D::Pick(const engine::Vec2& position) const {
    if (m_LocalRotation == 0.0f) return PickNoRotation(position);
    const engine::Vec2 w = WorldPosition();
    const engine::Vec2 h = m_Size * 0.5f;
    // A corner is at most about 1.414 times the larger half size from the centre, so 1.5 turns
    // distant points away before the sine and cosine without losing a hit.
    const float reach = 1.5f * std::max(h.x, h.y);
    if (position.x < w.x - reach || position.x > w.x + reach || position.y < w.y - reach ||
        position.y > w.y + reach)
        return false;
    // Turning the point back by the opposite angle lets it be tested against an upright box. For a
    // size of (40, 10) turned a quarter, a point 15 above the centre becomes (15, 0), which is
    // inside.
    const float c = std::cos(-m_LocalRotation);
    const float s = std::sin(-m_LocalRotation);
    const engine::Vec2 d = position - w;
    const engine::Vec2 turned{c * d.x - s * d.y, s * d.x + c * d.y};
    return turned.x >= -h.x && turned.x <= h.x && turned.y >= -h.y && turned.y <= h.y;
}

void Sprite2D::Update(float delta_time) {
    // The motion goes into the local values first, so the world values written below already
    // include this step.
    m_LocalPosition += m_Velocity * delta_time;
    m_LocalRotation += m_AngularVelocity * delta_time;
    Sprite::SetPosition(WorldPosition());
    Sprite::SetRotation(WorldRotation());
    m_UpdateCollideInfo = true;
}
