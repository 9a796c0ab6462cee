#pragma once
// A throwaway resource folder for table tests: write tables/NAME.xml, load, and it is gone
// when the test ends.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/xml/TextResources.h"

class TempResources {
public:
    TempResources() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-tables-XXXXXX").string();
        m_root = mkdtemp(pattern.data());
        std::filesystem::create_directories(m_root / "tables");
    }
    ~TempResources() { std::filesystem::remove_all(m_root); }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // Writes the resource and returns the folder to load it from.
    platform::TextResources With(const std::string& name, const std::string& xml) const {
        std::ofstream(m_root / "tables" / (name + ".xml"), std::ios::binary) << xml;
        return platform::TextResources(m_root);
    }
    platform::TextResources Folder() const { return platform::TextResources(m_root); }

private:
    std::filesystem::path m_root;
};
