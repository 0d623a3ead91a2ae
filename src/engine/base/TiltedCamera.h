#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// A camera looking at the flat design plane (z = 0) from a point above it, with a perspective
// projection: what it draws is seen as a plane tilting away from the player. project() takes a
// point of the plane to where it shows on screen (design coordinates) with its depth w (the
// distance along the view); unproject() finds the point of the plane under a screen point, for
// touches. Attached to a node with Node::setCamera, it draws that node's subtree.
class TiltedCamera : public Ref {
public:
    struct Vec3 {
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };

    // fieldOfView in degrees (vertical); screen is the design size the projection fills.
    static TiltedCamera* create(float fieldOfView, const Size& screen, const Vec3& eye, const Vec3& target,
                                const Vec3& up, float nearPlane);
    // The distance at which a screen-sized plane fills the field of view: where an eye sees the
    // design plane as it would be drawn flat.
    static float eyeDistance(float fieldOfView, const Size& screen);

    // False when the point lies behind the near plane (it cannot be shown).
    bool project(const Vec2& plane, Vec2& screen, float& w) const;
    // False when the screen point's line of sight never meets the plane (it looks over the horizon).
    bool unproject(const Vec2& screen, Vec2& plane) const;

private:
    TiltedCamera() = default;

    Size _screen;
    Vec3 _eye, _forward, _side, _up;
    float _focal = 1.0f; // 1 / tan(fieldOfView / 2)
    float _aspect = 1.0f;
    float _near = 1.0f;
};

} // namespace engine
