/*
 * Turns the XML files under a content root into immutable scene plans and gives the engine
 * builders that run them. Load reads each file into a document, expands the templates it uses and
 * resolves the result into a ScenePlan held by shared pointer. Errors from these stages collect in
 * m_errors instead of ending the load, so one run reports the faults of many files. Builders hold
 * their own share of a plan, so it lives as long as they do.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/file/FileIO.h"

namespace platform {

namespace {

constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;  // the largest screen an editor saves is about 110 KB

// The .xml files under folder (and its subfolders when deep), in name order. Every call takes an
// error code: a folder the walk cannot read ends it rather than throwing.
template <typename Iterator>
void TakeXmlFiles(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files) {
    std::error_code error;
    for (auto it = Iterator(folder, error); !error && it != Iterator(); it.increment(error)) {
        // The extension match is case-sensitive, so "Menu.XML" is passed over. An entry whose type
        // cannot be read is skipped too; the increment then resets the error code, so the walk
        // goes on.
        if (it->is_regular_file(error) && it->path().extension() == ".xml") files.push_back(it->path());
    }
}

std::vector<std::filesystem::path> XmlFiles(const std::filesystem::path& folder, bool deep) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A missing folder counts as an empty one and adds no error.
    if (!std::filesystem::is_directory(folder, error)) return files;
    if (deep) {
        TakeXmlFiles<std::filesystem::recursive_directory_iterator>(folder, files);
    } else {
        TakeXmlFiles<std::filesystem::directory_iterator>(folder, files);
    }
    // Directory iteration has no defined order; sorting makes load and error order repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> Keys(const std::map<std::string, std::shared_ptr<const ScenePlan>, std::less<>>& plans) {
    std::vector<std::string> keys;
    for (const auto& entry : plans) keys.push_back(entry.first);
    return keys;
}

// "UI/Lobby/RankOnPlayer" for templates/UI/Lobby/RankOnPlayer.xml.
std::string KeyOf(const std::filesystem::path& folder, const std::filesystem::path& file) {
    // Only the last extension goes, so "Rank.v2.xml" gives "Rank.v2". The generic form keeps
    // forward slashes on every platform, so keys match the paths game code writes.
    return file.lexically_relative(folder).replace_extension().generic_string();
}

}  // namespace

ContentLibrary ContentLibrary::Load(const std::filesystem::path& root, const ComponentRegistry& registry,
                                    const std::function<bool(int)>& hasText) {
    ContentLibrary library;
    // Every template is read before anything is resolved: scenes and templates copy them.
    TemplateDocuments templates;
    for (const auto& file : XmlFiles(root / "templates", true)) {
        if (auto document = library.ReadFile(root, file, ContentKind::Template, registry)) {
            templates[KeyOf(root / "templates", file)] = std::move(*document);
        }
    }
    // Only files directly in scenes/ are taken, whereas templates/ is walked with its subfolders.
    for (const auto& file : XmlFiles(root / "scenes", false)) {
        if (auto document = library.ReadFile(root, file, ContentKind::Scene, registry)) {
            // The plan is stored even when Resolve reported errors, so a scene being present does
            // not mean it resolved without faults.
            library.m_scenes[KeyOf(root / "scenes", file)] = library.Resolve(*document, templates, hasText);
        }
    }
    // Documents are passed by const reference, not moved, because later templates may still copy
    // from them.
    for (const auto& [path, document] : templates) library.m_templates[path] = library.Resolve(document, templates, hasText);
    return library;
}

std::optional<SceneDocument> ContentLibrary::ReadFile(const std::filesystem::path& root, const std::filesystem::path& file,
                                                      ContentKind kind, const ComponentRegistry& registry) {
    const std::string shown = file.lexically_relative(root).generic_string();
    Result<std::string> text = ReadWholeFile(file, kMaxFileBytes);
    if (!text) {
        m_errors.push_back(shown + ": " + text.error());
        return std::nullopt;
    }
    Result<SceneDocument> document = ParseSceneFile(std::move(text).value(), shown, kind, registry);
    if (!document) {
        // The parser was given the shown path, so its error is stored as it comes, while the read
        // error above needs the prefix.
        m_errors.push_back(document.error());
        return std::nullopt;
    }
    return std::move(document).value();
}

std::shared_ptr<const ScenePlan> ContentLibrary::Resolve(const SceneDocument& document, const TemplateDocuments& templates,
                                                         const std::function<bool(int)>& hasText) {
    ExpandedDocument expanded = ExpandTemplates(document, templates);
    m_errors.insert(m_errors.end(), expanded.errors.begin(), expanded.errors.end());
    // Moves only the document out, after the expansion errors were copied; resolving adds its own
    // behind them.
    PlanOutcome outcome = ResolveScene(std::move(expanded.document), hasText);
    m_errors.insert(m_errors.end(), outcome.errors.begin(), outcome.errors.end());
    return std::make_shared<const ScenePlan>(std::move(outcome.plan));
}

// Faults follow the order asked, scenes before templates, and a name passed twice is reported
// twice. An empty result means nothing is missing.
std::vector<std::string> ContentLibrary::Missing(const std::vector<std::string>& scenes,
                                                const std::vector<std::string>& templates) const {
    std::vector<std::string> faults;
    for (const std::string& name : scenes) {
        if (!HasScene(name)) faults.push_back("scenes/" + name + ".xml: the scene \"" + name + "\" is loaded by the game, but no file defines it");
    }
    for (const std::string& path : templates) {
        if (!HasTemplate(path)) {
            faults.push_back("templates/" + path + ".xml: the template \"" + path + "\" is instantiated by the game, but no file defines it");
        }
    }
    return faults;
}

std::vector<std::string> ContentLibrary::SceneNames() const { return Keys(m_scenes); }

std::vector<std::string> ContentLibrary::TemplatePaths() const { return Keys(m_templates); }

std::function<void(Engine&)> ContentLibrary::SceneBuilderFor(const std::string& name, TextLookup texts) const {
    // Throws std::out_of_range for a name that was not loaded.
    std::shared_ptr<const ScenePlan> plan = m_scenes.at(name);
    // Copies of the builder share one plan, and texts is consulted when the builder runs, not when
    // it is made.
    return [plan = std::move(plan), texts = std::move(texts)](Engine& engine) { BuildPlan(engine, *plan, texts); };
}

std::function<GameObject&(Engine&)> ContentLibrary::TemplateBuilderFor(const std::string& path, TextLookup texts) const {
    std::shared_ptr<const ScenePlan> plan = m_templates.at(path);
    return [plan = std::move(plan), texts = std::move(texts)](Engine& engine) -> GameObject& {
        return *BuildPlan(engine, *plan, texts);  // a template holds exactly one root
    };
}

// The names come from the maps themselves, so the lookups inside the builder functions cannot fail
// here. Each builder gets its own copy of texts.
void ContentLibrary::RegisterWith(Engine& engine, const TextLookup& texts) const {
    for (const auto& [name, plan] : m_scenes) engine.RegisterScene(name, SceneBuilderFor(name, texts));
    for (const auto& [path, plan] : m_templates) engine.RegisterTemplate(path, TemplateBuilderFor(path, texts));
}

}  // namespace platform
