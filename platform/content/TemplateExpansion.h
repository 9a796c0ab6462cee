#pragma once
// Copies of templates inside scene and template files: an object written with
// template="PATH" takes the template root's components (before its own) and its children
// (before its own), as a nested copy in an editor would. Templates may hold copies of other
// templates; a template that holds a copy of itself, directly or not, is a fault.
//
// Copies multiply (a template holding two copies of one that holds two copies...), so a
// document's objects after expansion are bounded: past kMaxExpandedObjects the expansion stops
// with a fault at the copy that crossed it.
//
// The copied objects keep their template's line numbers; a fault inside a template is
// reported against the template's own file when that file is resolved on its own.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/content/SceneDocument.h"

namespace platform {

inline constexpr size_t kMaxExpandedObjects = 16384;  // the largest scene expands to a few thousand

using TemplateDocuments = std::map<std::string, SceneDocument, std::less<>>;

// The document with every template copy in place, and a fault for each copy that names no
// template or a cycle.
struct ExpandedDocument {
    SceneDocument document;
    std::vector<std::string> errors;
};

ExpandedDocument ExpandTemplates(const SceneDocument& document, const TemplateDocuments& templates);

}  // namespace platform
