/*
 * Maps surface tags to effect templates and puts short-lived copies of those templates into the
 * scene. A caller asks for a path by tag, then hands it to PlaceImpactEffect with the ray's hit; a
 * tracer needs only two points. Both placing functions schedule the destruction of what they
 * create at once, so callers have nothing to clean up.
 */
#include "battle/weapons/ImpactEffects.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"

namespace {

constexpr std::array<std::string_view, 8> SURFACES = {"Untagged", "concrete", "nodecal", "metal",
                                                      "wood",     "water",    "glass",   "flesh"};

std::string EffectPath(std::string_view surface) { return "Effects/" + std::string(surface); }

}  // namespace

std::optional<std::string> SurfaceImpactEffect(std::string_view tag) {
    if (std::find(SURFACES.begin(), SURFACES.end(), tag) == SURFACES.end()) return std::nullopt;
    return EffectPath(tag);
}

std::string_view MeleeImpactEffect(std::string_view tag) { return tag == "flesh" ? BLOOD_EFFECT : MELEE_EFFECT; }

// Built on the first call and kept, so the reference stays valid. Blood has no entry of its own
// because its path equals the one made from the flesh tag: eight surfaces and two extras give ten
// paths.
const std::vector<std::string>& ImpactEffectTemplates() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> all;
        for (const std::string_view surface : SURFACES) all.push_back(EffectPath(surface));
        all.emplace_back(MELEE_EFFECT);
        all.emplace_back(TRACER_EFFECT);
        return all;
    }();
    return paths;
}

void PlaceImpactEffect(platform::Engine& engine, std::string_view path, const platform::RaycastHit& hit) {
    const float turn = static_cast<float>(engine.GetRandom().Range(-90, 90));
    const platform::Quaternion onSurface = platform::Quaternion::FromToRotation(platform::Vector3::Up(), hit.normal);
    // The turn is the right-hand factor, so it acts about the effect's own up before that up is
    // tilted onto the normal; swapped, it would swing the effect off the surface.
    const platform::Quaternion rotation = onSurface * platform::Quaternion::AngleAxis(turn, platform::Vector3::Up());
    platform::GameObject* effect = engine.Instantiate(path, hit.point, rotation, &hit.object->GetTransform());
    if (effect != nullptr) engine.Destroy(*effect, IMPACT_SECONDS);
}

void DrawTracer(platform::Engine& engine, platform::Vector3 from, platform::Vector3 to) {
    const platform::Quaternion rotation = platform::Quaternion::LookRotation(to - from);
    platform::GameObject* tracer = engine.Instantiate(TRACER_EFFECT, from, rotation);
    if (tracer != nullptr) engine.Destroy(*tracer, TRACER_SECONDS);
}
