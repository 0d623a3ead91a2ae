/*
 * Maps points between the plane z = 0 and the screen with a perspective camera. create() turns the
 * eye, target and up vectors into three perpendicular axes; project() measures a point along them
 * and divides by its depth, while unproject() builds a ray from the same axes and cuts it with the
 * plane. Nothing changes after creation, so the two can be called in any order.
 */
#include "engine/base/TiltedCamera.h"

#include <cmath>

namespace engine {

namespace {

using Vec3 = TiltedCamera::Vec3;

Vec3 minus(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero vector comes back as it is, which avoids dividing by zero.
Vec3 normalized(const Vec3& a) {
    const float length = std::sqrt(dot(a, a));
    return length > 0.0f ? Vec3{a.x / length, a.y / length, a.z / length} : a;
}

constexpr float kDegrees = 3.14159265358979f / 180.0f;

} // namespace

float TiltedCamera::eyeDistance(float fieldOfView, const Size& screen) {
    // With a height of 640 and a field of view of 90 degrees this is 320 / tan(45°), so 320.
    return screen.height / 2.0f / std::tan(fieldOfView * kDegrees / 2.0f);
}

TiltedCamera* TiltedCamera::create(float fieldOfView, const Size& screen, const Vec3& eye, const Vec3& target,
                                   const Vec3& up, float nearPlane) {
    if (screen.width <= 0.0f || screen.height <= 0.0f || fieldOfView <= 0.0f || fieldOfView >= 180.0f ||
        nearPlane <= 0.0f)
        return nullptr;
    auto* camera = new TiltedCamera();
    camera->_screen = screen;
    camera->_eye = eye;
    camera->_forward = normalized(minus(target, eye));
    // The order of the factors makes side point right: looking along -z with y up gives (1, 0, 0).
    camera->_side = normalized(cross(camera->_forward, up));
    // Recomputed so that the given up vector need not be at right angles to the view. Both factors
    // are perpendicular unit vectors, so the result has length 1 already.
    camera->_up = cross(camera->_side, camera->_forward);
    camera->_focal = 1.0f / std::tan(fieldOfView * kDegrees / 2.0f);
    camera->_aspect = screen.width / screen.height;
    camera->_near = nearPlane;
    camera->autorelease();
    return camera;
}

bool TiltedCamera::project(const Vec2& plane, Vec2& screen, float& w) const {
    const Vec3 offset = minus(Vec3{plane.x, plane.y, 0.0f}, _eye);
    // Written even when the method returns false; screen is then left untouched.
    w = dot(offset, _forward);
    // Nothing is cut at the far plane: there is no depth buffer, and a quad reaching past it
    // (a long road piece) must still show its near part.
    if (w < _near) return false;
    // The visible range runs from -1 to 1 on both axes, so a point straight ahead gives 0 and
    // lands in the middle of the screen.
    const float ndcX = _focal / _aspect * dot(offset, _side) / w;
    const float ndcY = _focal * dot(offset, _up) / w;
    screen = Vec2((ndcX + 1.0f) / 2.0f * _screen.width, (ndcY + 1.0f) / 2.0f * _screen.height);
    return true;
}

bool TiltedCamera::unproject(const Vec2& screen, Vec2& plane) const {
    const float ndcX = screen.x / _screen.width * 2.0f - 1.0f;
    const float ndcY = screen.y / _screen.height * 2.0f - 1.0f;
    const float sideways = ndcX * _aspect / _focal, upward = ndcY / _focal;
    const Vec3 ray{_forward.x + _side.x * sideways + _up.x * upward,
                   _forward.y + _side.y * sideways + _up.y * upward,
                   _forward.z + _side.z * sideways + _up.z * upward};
    // The line of sight must come down to the plane, in front of the eye.
    if (ray.z * _eye.z >= 0.0f) return false;
    // Solves _eye.z + ray.z * along = 0: an eye at height 100 and a ray.z of -0.5 give 200. The
    // check above rules out a zero ray.z and makes the result positive.
    const float along = -_eye.z / ray.z;
    plane = Vec2(_eye.x + ray.x * along, _eye.y + ray.y * along);
    return true;
}

} // namespace engine
