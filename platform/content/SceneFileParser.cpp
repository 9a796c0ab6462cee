/*
 * Turns the text of one scene or template file into a SceneDocument in a single forward pass over
 * its XML nodes. Run reads the root element, then hands each node to Step, which sends elements on
 * to ReadObject or ReadComponent and lets end tags undo the nesting they opened. Attribute values
 * are parsed and range-checked on the way, while names of templates, target objects and handlers
 * are kept as text for later resolving. The first fault is recorded with its line and ends the
 * pass.
 */
#include "platform/content/SceneFileParser.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/content/PropertyRange.h"
#include "platform/content/PropertyText.h"
#include "platform/physics/LayerNames.h"
#include "platform/scene/GameObject.h"
#include "platform/xml/XmlReader.h"

namespace platform {

namespace {

constexpr std::string_view kObject = "object";

// "0 -200" is a point on the canvas; "0 -200 5" one in space.
std::optional<Vector3> ParsePoint(std::string_view text) {
    // "0 -200" is no Vector3, so it falls to the second form and becomes {0, -200, 0}.
    if (const std::optional<Vector3> point = PropertyText<Vector3>::Parse(text)) return point;
    if (const std::optional<Vector2> flat = PropertyText<Vector2>::Parse(text)) return Vector3{flat->x, flat->y, 0};
    return std::nullopt;
}

// layer="Road" by the project's layer names, or layer="9" by number.
std::optional<int> ParseLayer(std::string_view text) {
    // Names are tried before numbers, so a layer whose name looks like a number wins over that
    // number.
    if (const int named = Layers::NameToLayer(text); named >= 0) return named;
    const std::optional<int> number = PropertyText<int>::Parse(text);
    // The upper bound is exclusive: a number equal to kLayerCount is refused.
    if (!number || *number < 0 || *number >= GameObject::kLayerCount) return std::nullopt;
    return number;
}

// Serves one file and one call of Run, which moves the document out at the end.
class Parser {
public:
    // The reader is given file first, and only the body moves it into the document, so both have
    // the name for their messages.
    Parser(std::string text, std::string file, ContentKind kind, const ComponentRegistry& registry)
        : m_reader(std::move(text), file), m_kind(kind), m_registry(registry) {
        m_document.file = std::move(file);
    }

    Result<SceneDocument> Run() {
        if (!ReadRoot()) return Failure();
        while (m_error.empty() && m_reader.Read()) Step();
        // The loop also ends when the reader breaks off, so a broken file must be told apart here
        // from one read to its end.
        if (m_error.empty() && m_reader.Failed()) return Result<SceneDocument>::Fail(m_reader.Error());
        // Roots can be counted only when the whole file is read. A scene may have any number of
        // them.
        if (m_error.empty() && m_kind == ContentKind::Template) CheckOneRoot();
        if (!m_error.empty()) return Failure();
        return Result<SceneDocument>::Ok(std::move(m_document));
    }

private:
    std::string_view RootName() const { return m_kind == ContentKind::Scene ? "scene" : "template"; }

    // An empty m_error here means the XML itself was at fault, so the reader's own message is
    // passed on.
    Result<SceneDocument> Failure() const {
        return Result<SceneDocument>::Fail(m_error.empty() ? m_reader.Error() : m_error);
    }

    // Keeps only the first message, and returns false so that a caller can report and give up in
    // one statement.
    bool Fail(int line, const std::string& message) {
        if (m_error.empty()) m_error = m_document.file + " line " + std::to_string(line) + ": " + message;
        return false;
    }

    bool ReadRoot() {
        if (!m_reader.Read() || m_reader.MoveToContent() != XmlNodeType::Element) {
            // Leaves m_error empty on purpose: Failure then takes the reader's message instead of
            // a vaguer one about the root.
            if (m_reader.Failed()) return false;
            return Fail(m_reader.LineNumber(), "expected <" + std::string(RootName()) + ">");
        }
        if (m_reader.Name() != RootName()) {
            return Fail(m_reader.LineNumber(), "expected <" + std::string(RootName()) + ">, found " + m_reader.Describe());
        }
        // A root written as <scene/> has no end tag to wait for, so any element after it already
        // counts as content after the root.
        m_rootOpen = !m_reader.IsEmptyElement();
        return true;
    }

    void Step() {
        const int line = m_reader.LineNumber();
        switch (m_reader.NodeType()) {
            case XmlNodeType::Element:
                if (!m_rootOpen) {
                    Fail(line, "content after </" + std::string(RootName()) + ">");
                } else if (m_reader.Name() == kObject) {
                    ReadObject(line);
                } else if (m_open.empty()) {
                    Fail(line, "a component must stand inside an <object>: " + m_reader.Describe());
                } else {
                    ReadComponent(line);
                }
                return;
            case XmlNodeType::EndElement:
                // An end tag is matched by state, not by name, innermost first: </Label> clears
                // the flag, </object> pops the stack, </scene> closes the root. This works because
                // a component holds no elements, so at most one is open.
                if (m_inComponent) {
                    m_inComponent = false;
                } else if (!m_open.empty()) {
                    m_open.pop_back();
                } else {
                    m_rootOpen = false;
                }
                return;
            case XmlNodeType::Text:
            case XmlNodeType::CData:
                Fail(line, "text outside any attribute: " + m_reader.Describe());
                return;
            default:
                return;  // white space and comments
        }
    }

    void ReadObject(int line) {
        if (m_inComponent) {
            Fail(line, "an <object> cannot stand inside a component");
            return;
        }
        // Tested before the object is added, so a file with exactly the limit still loads.
        if (m_document.objects.size() >= kMaxObjectsPerFile) {
            Fail(line, "more than " + std::to_string(kMaxObjectsPerFile) + " objects; that is the limit of a file");
            return;
        }
        ObjectNode object;
        object.line = line;
        // The innermost open object is the parent. It was added earlier, so a parent's index is
        // always lower than its child's.
        object.parent = m_open.empty() ? -1 : m_open.back();
        bool named = false;
        for (const auto& [key, value] : m_reader.GetAttributes()) {
            if (!SetObjectAttribute(object, key, value, line)) return;
            named = named || key == "name";
        }
        if (!named || object.name.empty()) {
            Fail(line, "an <object> needs a name");
            return;
        }
        m_document.objects.push_back(std::move(object));
        // The stack keeps indexes because growing the vector moves its objects; the first object
        // gives size 1 and index 0. An <object/> without an end tag is not pushed, as nothing
        // would pop it and later siblings would become its children.
        if (!m_reader.IsEmptyElement()) m_open.push_back(static_cast<int>(m_document.objects.size()) - 1);
    }

    bool SetObjectAttribute(ObjectNode& object, const std::string& key, const std::string& value, int line) {
        // Applies to every object attribute before it is parsed. The message gives the length, not
        // the overlong value.
        if (value.size() > kMaxContentNameChars) {
            return Fail(line, "the " + key + " is " + std::to_string(value.size()) + " characters long; the limit is " +
                                  std::to_string(kMaxContentNameChars));
        }
        if (key == "name") {
            object.name = value;
        } else if (key == "template") {
            // An empty templatePath means a plain object, so template="" would otherwise pass
            // unnoticed as no template at all.
            if (value.empty()) return Fail(line, "template \"\": expected a template path");
            object.templatePath = value;
        } else if (key == "tag") {
            object.tag = value;
        } else if (key == "layer") {
            const std::optional<int> layer = ParseLayer(value);
            if (!layer) return Fail(line, Expected(key, value, "a layer name (" + Layers::NameList() + ") or a number from 0 to 31"));
            object.layer = *layer;
        } else if (key == "active") {
            const std::optional<bool> active = PropertyText<bool>::Parse(value);
            if (!active) return Fail(line, Expected(key, value, PropertyText<bool>::kTakes));
            object.active = *active;
        } else if (key == "position" || key == "rotation" || key == "scale") {
            const std::optional<Vector3> point = ParsePoint(value);
            if (!point) return Fail(line, Expected(key, value, "two or three numbers \"X Y [Z]\""));
            // Runs after parsing, since text of the right form can still hold a number beyond the
            // limit.
            if (const std::string fault = PointRangeFault(*point); !fault.empty()) return Fail(line, key + " \"" + value + "\": " + fault);
            (key == "position" ? object.position : key == "rotation" ? object.rotation : object.scale) = *point;
        } else {
            return Fail(line, "unknown attribute \"" + key + "\" of an <object>");
        }
        return true;
    }

    void ReadComponent(int line) {
        if (m_inComponent) {
            Fail(line, "a component cannot hold " + m_reader.Describe());
            return;
        }
        // The document keeps this pointer, so the registry must outlive it.
        const ComponentType* type = m_registry.Find(m_reader.Name());
        if (type == nullptr) {
            Fail(line, "unknown component type \"" + m_reader.Name() + "\"");
            return;
        }
        ComponentNode component;
        component.type = type;
        component.line = line;
        for (const auto& [key, value] : m_reader.GetAttributes()) {
            if (!SetComponentAttribute(component, key, value, line)) return;
        }
        // Step has already refused a component outside any object, so m_open is not empty here.
        // The component joins the innermost open object, and only once all its attributes have
        // been accepted.
        m_document.objects[static_cast<size_t>(m_open.back())].components.push_back(std::move(component));
        m_inComponent = !m_reader.IsEmptyElement();
    }

    bool SetComponentAttribute(ComponentNode& component, const std::string& key, const std::string& value, int line) {
        const ComponentType& type = *component.type;
        // Properties are looked up first, then object links, then events. A name defined as two
        // kinds on one type would reach only the earlier kind.
        if (const PropertyDef* property = type.FindProperty(key)) {
            std::optional<PropertyValue> parsed = property->parse(value);
            if (!parsed) return Fail(line, Expected(type.Name() + "." + key, value, property->takes));
            if (const std::string fault = PropertyRangeFault(*property, *parsed); !fault.empty()) {
                return Fail(line, type.Name() + "." + key + " \"" + value + "\": " + fault);
            }
            component.properties.push_back({property, std::move(*parsed)});
        } else if (const ObjectPropertyDef* link = type.FindObjectProperty(key)) {
            // The target is not looked up yet, because the object it names may come later in the
            // file.
            component.objectLinks.push_back({link, value});
        } else if (const EventDef* event = type.FindEvent(key)) {
            // Splits at the first dot: "TitleScene.OnStartButton" has it at 10, giving
            // "TitleScene" and "OnStartButton", and "A.B.C" gives "A" and "B.C". A missing dot, or
            // nothing on one side of it, is a fault.
            const size_t dot = value.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == value.size()) {
                return Fail(line, Expected(type.Name() + "." + key, value, "a handler \"Type.Handler\""));
            }
            component.events.push_back({event, value.substr(0, dot), value.substr(dot + 1)});
        } else {
            // A misspelt attribute stops the load instead of leaving the default silently in
            // place.
            return Fail(line, "unknown property \"" + key + "\" of " + type.Name());
        }
        return true;
    }

    void CheckOneRoot() {
        int roots = 0;
        for (const ObjectNode& object : m_document.objects) roots += object.parent < 0 ? 1 : 0;
        if (roots != 1) Fail(1, "a template holds exactly one root <object>; this one holds " + std::to_string(roots));
    }

    static std::string Expected(const std::string& what, const std::string& value, std::string_view takes) {
        return what + " \"" + value + "\": expected " + std::string(takes);
    }

    XmlReader m_reader;
    ContentKind m_kind;
    const ComponentRegistry& m_registry;
    SceneDocument m_document;
    std::vector<int> m_open;     // the objects whose end tag is still to come, innermost last
    bool m_inComponent = false;  // inside a component element written with an end tag
    bool m_rootOpen = false;
    // Empty means no fault so far; Run's loop tests it before each node, so setting it also stops
    // the reading.
    std::string m_error;
};

}  // namespace

Result<SceneDocument> ParseSceneFile(std::string text, std::string file, ContentKind kind,
                                     const ComponentRegistry& registry) {
    // The parser lasts for this one expression. The result owns its document, but the type and
    // property pointers inside still lead into the registry.
    return Parser(std::move(text), std::move(file), kind, registry).Run();
}

}  // namespace platform
