#pragma once
#include <vector>

#include "uikit/Sprite.hpp"

// A sprite of the 2D scene: a local position and rotation, an optional parent whose position and rotation
// it may follow, a velocity and angular velocity applied by Update, point picking and a collision shape.
// Whoever runs the scene calls Update(frame time) on every sprite each frame; Update moves the drawn quad
// (Sprite::GetPosition, Sprite::GetRotation) to the world position and rotation. Scene units are the
// sprite camera's pixels; rotations are radians, counter-clockwise.
class Sprite2D : public Sprite {
public:
    enum CollideType { Null = 0, Circle = 1, Rectangle = 2, Polygon = 3 };

    // The quad size; also refreshes the sprite.
    void SetSize(const engine::Vec2& size);
    // The local position: relative to the parent's world position when mounted, else in the scene.
    const engine::Vec2& GetPosition() const { return m_LocalPosition; }
    void SetPosition(const engine::Vec2& position);
    float GetRotation() const { return m_LocalRotation; }
    void SetRotation(float rotation);
    // Not owned; must outlive this sprite's use of it. A parent that would close a loop is refused with
    // a log line.
    Sprite2D* GetParent() const { return m_Parent; }
    void SetParent(Sprite2D* parent);
    bool GetMountPosition() const { return m_MountPosition; }
    void SetMountPosition(bool mount);
    bool GetMountRotation() const { return m_MountRotation; }
    void SetMountRotation(bool mount);
    // Units and radians per second.
    const engine::Vec2& GetVelocity() const { return m_Velocity; }
    void SetVelocity(const engine::Vec2& velocity) { m_Velocity = velocity; }
    float GetAngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(float velocity) { m_AngularVelocity = velocity; }

    engine::Vec2 WorldPosition() const;
    float WorldRotation() const;

    // The shape in units of half the sprite's size about its centre (1 is the edge): Circle (cx, cy, r),
    // Rectangle (x1, y1, x2, y2), Polygon (x0, y0, x1, y1, ...). A shape with too few numbers for its
    // kind counts as none.
    CollideType GetLocalCollideType() const { return m_LocalCollideType; }
    void SetLocalCollideType(CollideType type);
    const std::vector<float>& GetLocalCollidePointers() const { return m_LocalCollidePointers; }
    void SetLocalCollidePointers(std::vector<float> pointers);
    // The shape in scene units, recomputed first when the sprite moved or its shape changed: a circle's
    // radius is r times the smaller half size; a rotated rectangle is its four corners (eight numbers).
    CollideType GetGlobalCollideType();
    void SetGlobalCollideType(CollideType type) { m_GlobalCollideType = type; }
    const std::vector<float>& GetGlobalCollidePointers();
    void SetGlobalCollidePointers(std::vector<float> pointers) {
        m_GlobalCollidePointers = std::move(pointers);
    }

    // Inside the quad, edges included, turned by the local rotation.
    bool Pick(const engine::Vec2& position) const;
    bool PickNoRotation(const engine::Vec2& position) const;

    virtual void Update(float delta_time);

protected:
    void UpdateGlobalCollide();

    engine::Vec2 m_LocalPosition{0, 0};
    float m_LocalRotation = 0;
    engine::Vec2 m_Velocity{0, 0};
    float m_AngularVelocity = 0;
    Sprite2D* m_Parent = nullptr;
    bool m_MountPosition = false;
    bool m_MountRotation = false;
    CollideType m_LocalCollideType = Null;
    std::vector<float> m_LocalCollidePointers;
    CollideType m_GlobalCollideType = Null;
    std::vector<float> m_GlobalCollidePointers;
    bool m_UpdateCollideInfo = true;
};
