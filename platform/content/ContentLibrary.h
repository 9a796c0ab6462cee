#pragma once
// The game's scenes and templates as an editor saved them: every scenes/NAME.xml under a
// content folder is the scene NAME, every templates/PATH.xml the template PATH ("UI/Lobby/
// RankOnPlayer"). Loading reads, checks and resolves them all at once, so a broken file is
// reported, with its file and line, before any scene runs; the engine then builds from the
// resolved plans. An object may be written as a copy of a template (TemplateExpansion.h).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/PlanBuild.h"
#include "platform/content/SceneFileParser.h"
#include "platform/content/ScenePlan.h"
#include "platform/content/TemplateExpansion.h"

namespace platform {

class Engine;

class ContentLibrary {
public:
    // hasText: whether the text table has an id a label names (null skips that check). The
    // registry must outlive the library and every builder it hands out: plans point at its types.
    static ContentLibrary Load(const std::filesystem::path& root, const ComponentRegistry& registry,
                               const std::function<bool(int id)>& hasText);

    // Every fault of every file, each "scenes/Title.xml line 12: ..."; the library is usable
    // only without them.
    const std::vector<std::string>& Errors() const { return m_errors; }
    std::vector<std::string> SceneNames() const;
    std::vector<std::string> TemplatePaths() const;
    bool HasScene(const std::string& name) const { return m_scenes.count(name) != 0; }
    bool HasTemplate(const std::string& path) const { return m_templates.count(path) != 0; }

    // A fault for each scene and template that code names but no file defines.
    std::vector<std::string> Missing(const std::vector<std::string>& scenes, const std::vector<std::string>& templates) const;

    // A builder of the scene, or of one copy of the template; texts fill labels' text ids.
    std::function<void(Engine&)> SceneBuilderFor(const std::string& name, TextLookup texts) const;
    std::function<GameObject&(Engine&)> TemplateBuilderFor(const std::string& path, TextLookup texts) const;
    // Registers every scene and template with the engine.
    void RegisterWith(Engine& engine, const TextLookup& texts) const;

private:
    using Plans = std::map<std::string, std::shared_ptr<const ScenePlan>, std::less<>>;

    std::optional<SceneDocument> ReadFile(const std::filesystem::path& root, const std::filesystem::path& file, ContentKind kind,
                                          const ComponentRegistry& registry);
    std::shared_ptr<const ScenePlan> Resolve(const SceneDocument& document, const TemplateDocuments& templates,
                                             const std::function<bool(int)>& hasText);

    Plans m_scenes;
    Plans m_templates;
    std::vector<std::string> m_errors;
};

}  // namespace platform
