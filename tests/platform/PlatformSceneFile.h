#pragma once
// One scene file of the platform's own component types in a scratch content folder: its faults
// as the loader reports them, or an engine started in it.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "tests/platform/ScratchFolder.h"

// The text with its first `from` replaced by `to`: a good file broken in one place.
inline std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class PlatformSceneFile {
public:
    // The loader's faults for the scene "S" of this text; none when it loads.
    std::vector<std::string> FaultsOf(const std::string& scene) {
        Write(scene);
        return Load().Errors();
    }
    // Builds the scene "S" of this text in the engine and starts it.
    void StartIn(platform::Engine& engine, const std::string& scene) {
        Write(scene);
        const platform::ContentLibrary library = Load();
        for (const std::string& error : library.Errors()) ADD_FAILURE() << error;
        library.RegisterWith(engine, [](int) -> std::optional<std::string> { return std::nullopt; });
        EXPECT_TRUE(engine.StartScene("S"));
    }

private:
    void Write(const std::string& scene) const {
        std::filesystem::create_directories(m_folder.Path() / "scenes");
        std::ofstream(m_folder.Path() / "scenes" / "S.xml") << scene;
    }
    // The library's plans point into the registry, so it outlives every library.
    static const platform::ComponentRegistry& Types() {
        static const platform::ComponentRegistry registry = [] {
            platform::ComponentRegistry types;
            platform::RegisterPlatformTypes(types);
            return types;
        }();
        return registry;
    }
    platform::ContentLibrary Load() const { return platform::ContentLibrary::Load(m_folder.Path(), Types(), nullptr); }

    ScratchFolder m_folder{"kestrune-scene"};
};
