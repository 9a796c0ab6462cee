#pragma once
// The main camera's perspective as OpenGL takes it: a world point to clip coordinates, with the
// camera's field of view, aspect and clip planes, so the 3D view matches where the game's own
// WorldToScreenPoint puts things (health bars over soldiers). Private to platform/render.

#include "platform/math/Vector.h"

namespace platform {

class Camera;

struct ClipPoint {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
};

class ViewProjection {
public:
    explicit ViewProjection(const Camera& camera);
    ClipPoint Project(Vector3 world) const;

private:
    Vector3 m_eye;
    Vector3 m_right;
    Vector3 m_up;
    Vector3 m_forward;
    float m_xScale = 1;
    float m_yScale = 1;
    float m_near = 0.3f;
    float m_far = 1000;
};

}  // namespace platform
