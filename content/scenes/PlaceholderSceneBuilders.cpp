/*
 * The returned closure owns its copy of the name, so the scene can be built long after this call
 * returns.
 */
#include "content/scenes/SceneBuilders.h"

#include "content/scenes/UiBuild.h"

platform::SceneBuilder PlaceholderScene(std::string name) {
    return [name = std::move(name)](platform::Engine& engine) {
        platform::GameObject& root = engine.CreateObject("UI Root");
        content::AddLabel(engine, "m_lbWhere", root, name, {{0, 0}, {640, 80}}, 48);
    };
}
