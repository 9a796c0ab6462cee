/*
 * Turns one scene file into a plan that holds colliders alone. The text is read and parsed against
 * the game's component types, every other component is erased from the parsed objects, and what
 * remains is resolved. A failure at any step returns that step's message as the Result's error, so
 * a caller gets either a plan or a reason.
 */
#include "bench/battle_floor/MapLevel.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "content/GameScenes.h"
#include "platform/file/FileIO.h"
#include "platform/xml/TextResources.h"

namespace {

constexpr std::uintmax_t kLargestScene = 4 << 20;
constexpr std::array<std::string_view, 4> kColliderTypes{"StaticBox", "BoxCollider", "SphereCollider", "CapsuleCollider"};

bool IsCollider(const platform::ComponentNode& component) {
    return std::ranges::find(kColliderTypes, component.type->Name()) != kColliderTypes.end();
}

}  // namespace

platform::Result<platform::ScenePlan> MapLevel(const std::string& name) {
    const std::string file = "scenes/" + name + ".xml";
    platform::Result<std::string> text = platform::ReadWholeFile(platform::TextResources::Default().Root() / file, kLargestScene);
    if (!text) return platform::Result<platform::ScenePlan>::Fail(text.error());
    auto document = platform::ParseSceneFile(std::move(text).value(), file, platform::ContentKind::Scene, GameComponentTypes());
    if (!document) return platform::Result<platform::ScenePlan>::Fail(document.error());
    // Strip before resolving, so ResolveScene never meets a controller. The objects stay, even
    // those left without components.
    for (platform::ObjectNode& object : document.value().objects) std::erase_if(object.components, [](const auto& c) { return !IsCollider(c); });
    platform::PlanOutcome outcome = platform::ResolveScene(std::move(document).value(), nullptr);
    if (!outcome.errors.empty()) return platform::Result<platform::ScenePlan>::Fail(outcome.errors.front());
    return platform::Result<platform::ScenePlan>::Ok(std::move(outcome.plan));
}
