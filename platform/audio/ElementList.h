#pragma once
// The audio content's XML form: one root element holding a flat list of empty elements of one
// name, each carrying its values as attributes, comments anywhere:
//
//   <clips>
//     <clip path="Sound/Voices/Man/voc_Attack_01" length="0.82"/>
//   </clips>
//
// Anything else (another element, a nested one, loose text, malformed XML) refuses the whole
// document with its line.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlReader.h"

namespace platform {

struct ElementListForm {
    std::string_view root;  // "clips"
    std::string_view item;  // "clip"
};

// Takes one item from its attributes; nullopt when taken, else why it is refused.
using TakeListItem = std::function<std::optional<std::string>(const XmlReader& item)>;

// nullopt when every item was taken, else "<documentName> line N: why" for the first fault.
std::optional<std::string> ReadElementList(std::string text, const std::string& documentName, ElementListForm form,
                                           const TakeListItem& take);

}  // namespace platform
