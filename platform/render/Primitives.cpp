#include "platform/render/Primitives.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr int kSlices = 16;  // around a round shape
constexpr int kStacks = 8;   // pole to pole; even, so the equator is a ring of its own

void AddQuad(std::vector<MeshTriangle>& mesh, const std::array<Vector3, 4>& corners, Color color) {
    mesh.push_back({{corners[0], corners[1], corners[2]}, color});
    mesh.push_back({{corners[0], corners[2], corners[3]}, color});
}

Vector3 Divided(Vector3 a, Vector3 b) {
    const auto part = [](float value, float by) { return by == 0 ? 0.0f : value / by; };
    return {part(a.x, b.x), part(a.y, b.y), part(a.z, b.z)};
}

}  // namespace

Vector3 Placement::ToLocal(Vector3 world) const { return Divided(Quaternion::Inverse(rotation) * (world - position), scale); }

void AddBox(std::vector<MeshTriangle>& mesh, const Placement& placement, Vector3 centre, Vector3 size, Color color) {
    const Vector3 half = size * 0.5f;
    const auto corner = [&](float x, float y, float z) {
        return placement.ToWorld(centre + Vector3{x * half.x, y * half.y, z * half.z});
    };
    // Each face by the axis it faces along and the two axes it spans.
    for (const float side : {-1.0f, 1.0f}) {
        AddQuad(mesh, {corner(side, -1, -1), corner(side, 1, -1), corner(side, 1, 1), corner(side, -1, 1)}, color);
        AddQuad(mesh, {corner(-1, side, -1), corner(1, side, -1), corner(1, side, 1), corner(-1, side, 1)}, color);
        AddQuad(mesh, {corner(-1, -1, side), corner(1, -1, side), corner(1, 1, side), corner(-1, 1, side)}, color);
    }
}

void AddRounded(std::vector<MeshTriangle>& mesh, const Placement& placement, Vector3 centre, float radius, float halfStraight,
                Color color, Vector3 stretch) {
    // The rings from the bottom pole to the top one; the equator twice, once for each end cap,
    // with the straight part between the two.
    std::vector<std::array<Vector3, kSlices>> rings;
    for (int stack = 0; stack <= kStacks; ++stack) {
        const float latitude = std::numbers::pi_v<float> * (static_cast<float>(stack) / kStacks - 0.5f);
        const auto ring = [&](float shift) {
            std::array<Vector3, kSlices> points;
            for (int slice = 0; slice < kSlices; ++slice) {
                const float longitude = 2 * std::numbers::pi_v<float> * static_cast<float>(slice) / kSlices;
                const Vector3 onSphere{std::cos(latitude) * std::cos(longitude), std::sin(latitude), std::cos(latitude) * std::sin(longitude)};
                points[static_cast<size_t>(slice)] =
                    placement.ToWorld(centre + Vector3::Scale(onSphere * radius + Vector3{0, shift, 0}, stretch));
            }
            return points;
        };
        if (stack <= kStacks / 2) rings.push_back(ring(-halfStraight));
        if (stack >= kStacks / 2) rings.push_back(ring(halfStraight));
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (size_t s = 0; s < kSlices; ++s) {
            const size_t next = (s + 1) % kSlices;
            AddQuad(mesh, {rings[r][s], rings[r][next], rings[r + 1][next], rings[r + 1][s]}, color);
        }
    }
}

}  // namespace platform
