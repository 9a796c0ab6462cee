/*
 * Checks a map file by building its level and asking the navigation mesh about its points.
 * CheckMap reads and parses the file, BuildLevel runs the static boxes through an engine to get
 * the mesh, and CheckPoints goes over the objects in file order. SpawnAt decides from an object's
 * name and ancestors whether it is a spawn point and where its walk must end. Faults are gathered
 * as text, so one run reports as many as it can; only a map that cannot be read, parsed or meshed
 * ends with a single fault.
 */
#include "content/MapCheck.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

#include "content/GameScenes.h"
#include "platform/content/PlanBuild.h"
#include "platform/content/SceneFileParser.h"
#include "platform/content/ScenePlan.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "state/SceneNames.h"

namespace {

using platform::ObjectNode;
using platform::SceneDocument;
using platform::Vector3;

// These names must match the map files' objects letter for letter, odd spellings included.
constexpr const char* kStartPoint = "m_objStartPoint_";
constexpr const char* kEnemyGroup = "m_objEnemySpawnner_";
constexpr const char* kWaveSpawn = "m_objWaveSpanner_";
constexpr const char* kCampaignSpawn = "EnemySpawnner";
constexpr const char* kWavePlayer = "FirstPersonController";
// A point is set on a floor's top; the mesh lies within a few centimetres of it.
constexpr float kStandTolerance = 0.5f;

// N of "prefixN", when name is that.
std::optional<int> Numbered(std::string_view name, std::string_view prefix) {
    // The whole rest of the name must be a number: "m_objStartPoint_2" gives 2, while
    // "m_objStartPoint_", "m_objStartPoint_2b" and a number too large for an int give nothing.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    int number = 0;
    const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (failed != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

// Carries the object's local position up through its ancestors, at each one scaling first, then
// rotating, then adding the parent's position. A point at (1, 0, 0) under an unrotated parent at
// (10, 0, 0) with scale 2 comes out at (12, 0, 0). A parent index below 0 marks a root and ends
// the climb.
Vector3 WorldPosition(const SceneDocument& document, int index) {
    Vector3 position = document.objects[index].position;
    for (int up = document.objects[index].parent; up >= 0; up = document.objects[up].parent) {
        const ObjectNode& parent = document.objects[up];
        position = parent.position + platform::Quaternion::Euler(parent.rotation) * Vector3::Scale(position, parent.scale);
    }
    return position;
}

std::string At(const SceneDocument& document, int index) {
    return document.file + " line " + std::to_string(document.objects[index].line) + ": ";
}

// The document's objects with nothing on them but their static boxes, resolved for building.
platform::ScenePlan LevelOnly(SceneDocument document) {
    // The document was taken by value, so the caller's copy keeps its components. The objects
    // themselves stay even when emptied, because parent links are indices into this list.
    for (ObjectNode& object : document.objects) {
        std::erase_if(object.components, [](const platform::ComponentNode& c) { return c.type->Name() != "StaticBox"; });
    }
    return platform::ResolveScene(std::move(document), nullptr).plan;
}

// The engine that built the level holds the mesh; it lives as long as the check needs it.
struct Level {
    platform::Engine engine;
    // Belongs to the engine above, so it must not be used once this Level is gone. It stays null
    // when the boxes make no mesh.
    const platform::NavMesh* mesh = nullptr;
};

void BuildLevel(Level& level, const SceneDocument& document) {
    const platform::ScenePlan plan = LevelOnly(document);
    // The builder refers to the local plan, so the scene can be started only while this function
    // runs.
    level.engine.RegisterScene("level", [&plan](platform::Engine& engine) { platform::BuildPlan(engine, plan, {}); });
    level.engine.StartScene("level");
    level.mesh = level.engine.GetNavigation().GetMesh();
}

// Where each spawn point's walk must lead: the object it must reach, or -1 when the map has none.
struct Spawn {
    int object = 0;
    // An index into the document's objects, like object; goalName is kept beside it so that a
    // fault can name a goal that was not found.
    int goal = -1;
    std::string goalName;
};

int FindNamed(const SceneDocument& document, std::string_view name) {
    // The first object of that name in file order wins when there are several.
    const auto found = std::ranges::find(document.objects, name, &ObjectNode::name);
    return found == document.objects.end() ? -1 : static_cast<int>(found - document.objects.begin());
}

// The mission whose group holds the object: its nearest ancestor named "m_objEnemySpawnner_N".
std::optional<int> GroupOf(const SceneDocument& document, int index) {
    // The climb begins at the parent, so the object's own name does not count, and with nested
    // groups the innermost one decides.
    for (int up = document.objects[index].parent; up >= 0; up = document.objects[up].parent) {
        if (const auto group = Numbered(document.objects[up].name, kEnemyGroup)) return group;
    }
    return std::nullopt;
}

std::optional<Spawn> SpawnAt(const SceneDocument& document, int index) {
    const std::string& name = document.objects[index].name;
    if (Numbered(name, kWaveSpawn)) return Spawn{index, FindNamed(document, kWavePlayer), kWavePlayer};
    if (name != kCampaignSpawn) return std::nullopt;
    const std::optional<int> group = GroupOf(document, index);
    // A campaign point outside any group is still returned, with no goal, so that CheckWalk
    // reports it; returning nothing would pass over it in silence.
    if (!group) return Spawn{index, -1, std::string(kStartPoint) + "N of its group " + kEnemyGroup + "N"};
    // A point below "m_objEnemySpawnner_3" must reach "m_objStartPoint_3".
    const std::string start = kStartPoint + std::to_string(*group);
    return Spawn{index, FindNamed(document, start), start};
}

bool CheckStanding(const SceneDocument& document, const Level& level, int index, std::vector<std::string>& faults) {
    if (level.mesh->IsOnMesh(WorldPosition(document, index), kStandTolerance)) return true;
    faults.push_back(At(document, index) + document.objects[index].name + " does not stand on the navigation mesh");
    return false;
}

void CheckWalk(const SceneDocument& document, const Level& level, const Spawn& spawn, std::vector<std::string>& faults) {
    const std::string& name = document.objects[spawn.object].name;
    // The missing goal has to be caught first, since WorldPosition would otherwise index the
    // objects with -1.
    if (spawn.goal < 0) {
        faults.push_back(At(document, spawn.object) + name + " has no " + spawn.goalName + " to walk to");
    } else if (!level.mesh->HasPath(WorldPosition(document, spawn.object), WorldPosition(document, spawn.goal))) {
        faults.push_back(At(document, spawn.object) + name + " has no path to " + spawn.goalName);
    }
}

std::vector<std::string> CheckPoints(const SceneDocument& document, const Level& level) {
    std::vector<std::string> faults;
    for (int index = 0; index < static_cast<int>(document.objects.size()); ++index) {
        const std::optional<Spawn> spawn = SpawnAt(document, index);
        // Start points go on although they are no spawns: they must stand on the mesh but have no
        // walk of their own.
        if (!spawn && !Numbered(document.objects[index].name, kStartPoint)) continue;
        // A point off the mesh has no walk to judge: its one fault is where it stands.
        if (CheckStanding(document, level, index, faults) && spawn) CheckWalk(document, level, *spawn, faults);
    }
    return faults;
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Only a file that cannot be opened gives nothing; an empty one gives an empty string and is
    // left to the parser.
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<std::string> GameMapNames() {
    std::vector<std::string> names;
    for (const platform::SceneName scene : {SceneNames::Factory, SceneNames::ShoppingMall, SceneNames::ChinaTown,
                                            SceneNames::BaseInterrior}) {
        names.emplace_back(scene.value);
    }
    return names;
}

std::vector<std::string> CheckMap(const std::filesystem::path& root, const std::string& name,
                                  const platform::ComponentRegistry& types) {
    const std::string file = "scenes/" + name + ".xml";
    std::optional<std::string> text = ReadText(root / file);
    if (!text) return {file + ": cannot be read"};
    const auto document = platform::ParseSceneFile(std::move(*text), file, platform::ContentKind::Scene, types);
    if (!document) return {document.error()};
    Level level;
    BuildLevel(level, document.value());
    // CheckPoints uses the mesh without testing it, so a map with none must stop here.
    if (level.mesh == nullptr) return {file + ": its static boxes make no navigation mesh"};
    return CheckPoints(document.value(), level);
}

std::vector<std::string> CheckGameMaps(const std::filesystem::path& root) {
    std::vector<std::string> faults;
    for (const std::string& name : GameMapNames()) {
        // Each map is built in a fresh engine, and a fault in one does not keep the next from
        // being checked.
        const std::vector<std::string> found = CheckMap(root, name, GameComponentTypes());
        faults.insert(faults.end(), found.begin(), found.end());
    }
    return faults;
}
