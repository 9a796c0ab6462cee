/*
 * Flattens a document's template copies into one object list whose parent links are indices into
 * that same list. Expand walks the objects in order and hands each one that names a template to
 * Splice, which fetches that template's expansion through ExpandedTemplate; that in turn calls
 * Expand, so nesting is resolved by recursion. The open-template stack, the finished expansions,
 * the faults and the overflow flag are shared by all levels of one run.
 */
#include "platform/content/TemplateExpansion.h"

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

namespace {

class Expander {
public:
    explicit Expander(const TemplateDocuments& templates) : m_templates(templates) {}

    SceneDocument Expand(const SceneDocument& document) {
        SceneDocument out;
        out.file = document.file;
        // Maps an index in the source document to its index in out, which runs ahead once a copy
        // has been spliced in. A parent must precede its children, or its entry would still be 0
        // when read.
        std::vector<int> placed(document.objects.size());
        for (size_t i = 0; i < document.objects.size(); ++i) {
            ObjectNode node = document.objects[i];
            if (node.parent >= 0) node.parent = placed[static_cast<size_t>(node.parent)];
            // Taken out before the node is moved away, and left empty in the output so that no
            // expanded object still names a template.
            const std::string path = std::exchange(node.templatePath, {});
            placed[i] = static_cast<int>(out.objects.size());
            out.objects.push_back(std::move(node));
            // Splicing before the next source object is added puts the template's children ahead
            // of the object's own.
            if (!path.empty()) Splice(out, placed[i], path);
        }
        return out;
    }

    std::vector<std::string> TakeErrors() { return std::move(m_errors); }

private:
    void Splice(SceneDocument& out, int at, const std::string& path) {
        if (m_overflowed) return;
        const int line = out.objects[static_cast<size_t>(at)].line;
        const auto found = m_templates.find(path);
        if (found == m_templates.end()) return Fail(out.file, line, "no template \"" + path + "\" to copy");
        if (std::find(m_open.begin(), m_open.end(), path) != m_open.end()) {
            return Fail(out.file, line, "the template \"" + path + "\" holds a copy of itself");
        }
        SceneDocument copy = ExpandedTemplate(path, found->second);
        if (copy.objects.empty()) return;
        // The copy's root merges into the object at `at`, so it adds one object fewer than it
        // holds.
        if (out.objects.size() + copy.objects.size() - 1 > kMaxExpandedObjects) {
            m_overflowed = true;
            return Fail(out.file, line, "copies of templates make more than " + std::to_string(kMaxExpandedObjects) +
                                            " objects; that is the limit of a scene");
        }
        // A template's one root comes first: a parent is always written before its children.
        std::vector<ComponentNode>& components = out.objects[static_cast<size_t>(at)].components;
        std::vector<ComponentNode>& rootComponents = copy.objects.front().components;
        components.insert(components.begin(), rootComponents.begin(), rootComponents.end());
        // Copy index j lands at j + offset: with 5 objects in out, offset is 4 and copy objects 1
        // and 2 become 5 and 6.
        const int offset = static_cast<int>(out.objects.size()) - 1;
        for (size_t j = 1; j < copy.objects.size(); ++j) {
            ObjectNode node = std::move(copy.objects[j]);
            node.parent = node.parent == 0 ? at : node.parent + offset;
            out.objects.push_back(std::move(node));
        }
    }

    // A template expands the same wherever it is copied, so each is expanded once: a chain of
    // templates each copying the next twice costs its objects, not two to the chain's length.
    SceneDocument ExpandedTemplate(const std::string& path, const SceneDocument& document) {
        if (const auto done = m_expanded.find(path); done != m_expanded.end()) return done->second;
        // On the stack only while its own objects are expanded, so Splice refuses a nested copy of
        // it but allows siblings.
        m_open.push_back(path);
        SceneDocument copy = Expand(document);
        m_open.pop_back();
        m_expanded.emplace(path, copy);
        return copy;
    }

    void Fail(const std::string& file, int line, const std::string& message) {
        m_errors.push_back(file + " line " + std::to_string(line) + ": " + message);
    }

    const TemplateDocuments& m_templates;
    std::vector<std::string> m_open;  // the templates being copied, outermost first
    std::map<std::string, SceneDocument, std::less<>> m_expanded;
    std::vector<std::string> m_errors;
    bool m_overflowed = false;  // past the limit: no further copy is made, and it is said once
};

}  // namespace

ExpandedDocument ExpandTemplates(const SceneDocument& document, const TemplateDocuments& templates) {
    Expander expander(templates);
    SceneDocument expanded = expander.Expand(document);
    return {std::move(expanded), expander.TakeErrors()};
}

}  // namespace platform
