/*
 * Walks the active objects depth first from the engine's roots and gathers world-space triangles
 * for their colliders or marks into one growing list. The triangles of each shape are turned
 * outward as soon as they are added, because the lighting works from normals taken from corner
 * order. Lighting is the last step: it drops slivers, bakes the brightness into the colours and
 * hands the list over, which ends the walk.
 */
#include "platform/render/SceneMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Colliders.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// Compared with the squared length of the cross product of two edges, which is twice the area:
// 1e-10 stands for a length of 0.00001, so an area of 0.000005.
constexpr float kFlat = 1e-10f;  // a triangle with less area than this (a pole's sliver) is left out

Placement PlacementOf(const GameObject& object) {
    const Transform& transform = object.GetTransform();
    return {transform.GetPosition(), transform.GetRotation(), transform.GetLossyScale()};
}

// The shape's own half extents: far enough for the cull distance.
float Reach(const ColliderShape& shape, Vector3 scale) {
    // The largest axis stands for all three, so the bound is never too small under uneven scale: a
    // 2 x 2 x 1 box has a half diagonal of 1.5, and scale (1, 2, 1) makes that 3.
    const float most = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    switch (shape.kind) {
        case ColliderShape::Kind::Box: return shape.size.Magnitude() * 0.5f * most;
        case ColliderShape::Kind::Sphere: return shape.radius * most;
        case ColliderShape::Kind::Capsule: return std::max(shape.radius, shape.height * 0.5f) * most;
    }
    return 0;
}

bool Contains(const ColliderShape& shape, Vector3 local) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return std::fabs(local.x) <= shape.size.x / 2 && std::fabs(local.y) <= shape.size.y / 2 && std::fabs(local.z) <= shape.size.z / 2;
        case ColliderShape::Kind::Sphere: return local.Magnitude() <= shape.radius;
        case ColliderShape::Kind::Capsule: {
            // Half the length of the part between the round ends: height 2 and radius 0.5 give 1,
            // so a point at y 1.4 is measured from (0, 1, 0). A capsule shorter than its two radii
            // gives 0 and counts as a sphere.
            const float straight = std::max(0.0f, shape.height / 2 - shape.radius);
            const Vector3 axis{0, std::clamp(local.y, -straight, straight), 0};
            return (local - axis).Magnitude() <= shape.radius;
        }
    }
    return false;
}

void AddShape(std::vector<MeshTriangle>& mesh, const Placement& placement, Vector3 centre, const ColliderShape& shape, Color color) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: AddBox(mesh, placement, centre, shape.size, color); return;
        case ColliderShape::Kind::Sphere: AddRounded(mesh, placement, centre, shape.radius, 0, color); return;
        case ColliderShape::Kind::Capsule:
            AddRounded(mesh, placement, centre, shape.radius, std::max(0.0f, shape.height / 2 - shape.radius), color);
            return;
    }
}

// Keeps references to the camera and the style, so both must outlive the walk; the eye's position
// is read once, at construction.
class MeshWalk {
public:
    MeshWalk(const Camera& camera, const SceneStyle& style)
        : m_camera(camera), m_eye(camera.GetTransform().GetPosition()), m_style(style) {}

    void Visit(const GameObject& object) {
        // Ends the whole branch: nothing below an inactive object can be active in the hierarchy.
        if (!object.IsActiveInHierarchy()) return;
        if (!AddColliders(object)) AddMark(object);
        for (const Transform* child : object.GetTransform().Children()) Visit(child->GetGameObject());
    }

    // Callable only on an rvalue, since it moves the mesh out and leaves nothing to light a second
    // time.
    std::vector<MeshTriangle> Lit() && {
        const Vector3 light = m_style.towardLight.Normalized();
        // Goes before the loop, which normalizes each normal: a sliver's is too short to give a
        // dependable direction.
        std::erase_if(m_mesh, [](const MeshTriangle& triangle) { return Normal(triangle).SqrMagnitude() < kFlat; });
        for (MeshTriangle& triangle : m_mesh) {
            // With ambient 0.45, a face square to the light gets 1, one tilted 60 degrees gets
            // 0.45 + 0.55 * 0.5 = 0.725, and one side-on or turned away stays at 0.45.
            const float brightness = m_style.ambient + (1 - m_style.ambient) * std::max(0.0f, Vector3::Dot(Normal(triangle).Normalized(), light));
            triangle.color = {triangle.color.r * brightness, triangle.color.g * brightness, triangle.color.b * brightness, 1};
        }
        return std::move(m_mesh);
    }

private:
    // Facing out of its shape: the primitives are convex, so away from their middle.
    static Vector3 Normal(const MeshTriangle& triangle) {
        // The direction follows the order of the corners, so it faces out only once Outward has
        // run on the triangle.
        const auto& [a, b, c] = triangle.corners;
        return Vector3::Cross(b - a, c - a);
    }

    // Whether the object has a solid collider of its own, drawn or culled; a trigger alone (an
    // explosion's fireball) leaves the object to its mark.
    bool AddColliders(const GameObject& object) {
        const Placement placement = PlacementOf(object);
        const float cull = m_camera.CullDistanceOf(object.GetLayer());
        bool solid = false;
        for (const Collider* collider : object.GetComponents<Collider>()) {
            if (!collider->IsEnabled() || collider->IsTrigger()) continue;
            // Set before the two skips below, so an object whose collider is culled or holds the
            // camera does not show its mark instead.
            solid = true;
            const ColliderShape shape = collider->GetShape();
            // The eye is taken into the object's space and then made relative to the collider's
            // centre, as Contains tests around the origin with the shape's unscaled size.
            if (Contains(shape, placement.ToLocal(m_eye) - collider->GetCenter())) continue;
            const Vector3 middle = placement.ToWorld(collider->GetCenter());
            // Measures to the near side of the shape, not its middle: with a cull distance of 50
            // and a reach of 4, a middle 53 away is drawn and one 55 away is not.
            if (Vector3::Distance(middle, m_eye) - Reach(shape, placement.scale) > cull) continue;
            const size_t first = m_mesh.size();
            AddShape(m_mesh, placement, collider->GetCenter(), shape, LayerColor(object.GetLayer()));
            Outward(first, middle);
        }
        return solid;
    }

    void AddMark(const GameObject& object) {
        // List order decides, so a longer prefix must stand before a shorter one that it starts
        // with.
        const auto mark = std::find_if(m_style.marks.begin(), m_style.marks.end(),
                                       [&object](const SceneMark& each) { return object.GetName().starts_with(each.namePrefix); });
        if (mark == m_style.marks.end()) return;
        const Placement placement = PlacementOf(object);
        const size_t first = m_mesh.size();
        if (mark->round) {
            // Radius 0.5 makes a sphere one unit across, so the mark's size gives the full widths,
            // as it does for a box.
            AddRounded(m_mesh, placement, mark->offset, 0.5f, 0, mark->color, mark->size);
        } else {
            AddBox(m_mesh, placement, mark->offset, mark->size, mark->color);
        }
        Outward(first, placement.ToWorld(mark->offset));
    }

    // Turns the triangles from `first` on to face away from the shape's middle.
    void Outward(size_t first, Vector3 middle) {
        for (size_t i = first; i < m_mesh.size(); ++i) {
            auto& corners = m_mesh[i].corners;
            const Vector3 centroid = (corners[0] + corners[1] + corners[2]) / 3;
            // Swapping two corners reverses the normal. The test uses the finished world-space
            // corners, so it holds whatever order the primitives or a mirroring scale left them
            // in.
            if (Vector3::Dot(Normal(m_mesh[i]), centroid - middle) < 0) std::swap(corners[1], corners[2]);
        }
    }

    Color LayerColor(int layer) const {
        const auto found = m_style.layers.find(layer);
        return found != m_style.layers.end() ? found->second : m_style.otherLayers;
    }

    const Camera& m_camera;
    Vector3 m_eye;
    const SceneStyle& m_style;
    std::vector<MeshTriangle> m_mesh;
};

}  // namespace

std::vector<MeshTriangle> BuildSceneMesh(const Engine& engine, const Camera& camera, const SceneStyle& style) {
    MeshWalk walk(camera, style);
    for (const GameObject* root : engine.GetRootObjects()) walk.Visit(*root);
    return std::move(walk).Lit();
}

}  // namespace platform
