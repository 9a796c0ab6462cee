#pragma once
// What the 3D view draws of a scene, seen from its main camera: every collider that is not a
// trigger on an object active in the hierarchy (level boxes, props, soldiers' bodies and heads),
// coloured by its object's layer, and the style's marks on named objects that have no collider;
// each triangle lit flat by the style's one light. Left out: shapes the camera is inside (the
// player's own body), and shapes beyond their layer's cull distance. Private to platform/render.

#include <vector>

#include "platform/render/Primitives.h"
#include "platform/render/SceneStyle.h"

namespace platform {

class Camera;
class Engine;

std::vector<MeshTriangle> BuildSceneMesh(const Engine& engine, const Camera& camera, const SceneStyle& style);

}  // namespace platform
