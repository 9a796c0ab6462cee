#pragma once
// The marks shots leave: an impact effect per kind of surface (the hit collider's tag names it,
// a template "Effects/<tag>"), the melee strike's blood or scuff, and the tracer a bullet draws
// to where it landed. Effects stand on the surface, turned at random about its normal, ride
// with the object they marked, and go after a while.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/physics/Physics.h"

namespace platform {
class Engine;
}

inline constexpr float IMPACT_SECONDS = 5;
inline constexpr float TRACER_SECONDS = 0.1f;
inline constexpr std::string_view TRACER_EFFECT = "Effects/Tracer";
inline constexpr std::string_view MELEE_EFFECT = "Effects/Melee";
inline constexpr std::string_view BLOOD_EFFECT = "Effects/flesh";

// The bullet impact of a surface tag; none for a tag without one ("Enemy", "Player", ...).
std::optional<std::string> SurfaceImpactEffect(std::string_view tag);
// A melee strike's mark: blood on flesh, a scuff on anything else.
std::string_view MeleeImpactEffect(std::string_view tag);
// Every effect template, for the content check.
const std::vector<std::string>& ImpactEffectTemplates();

// The effect at the hit point, turned from up to the surface normal and then by a whole number
// of degrees from -90 to 89 about its own up, attached to the object hit.
void PlaceImpactEffect(platform::Engine& engine, std::string_view path, const platform::RaycastHit& hit);
// A tracer from the muzzle toward the point, gone after TRACER_SECONDS.
void DrawTracer(platform::Engine& engine, platform::Vector3 from, platform::Vector3 to);
