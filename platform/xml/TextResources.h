#pragma once
// The game's packed text resources: "weapon_data" is the file tables/weapon_data.xml under
// a resource folder (the game's content/ folder unless a test or tool names another).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/xml/XmlReader.h"

namespace platform {

class TextResources {
public:
    explicit TextResources(std::filesystem::path root);
    // The content folder of this build.
    static const TextResources& Default();

    const std::filesystem::path& Root() const { return m_root; }
    // Where the resource would be; names are plain words, never paths.
    Result<std::filesystem::path> PathOf(std::string_view name) const;
    Result<std::string> ReadText(std::string_view name) const;
    // A forward-only reader over the whole resource.
    Result<std::unique_ptr<XmlReader>> OpenXml(std::string_view name) const;

private:
    std::filesystem::path m_root;
};

}  // namespace platform
