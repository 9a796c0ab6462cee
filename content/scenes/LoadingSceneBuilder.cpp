/*
 * Builds the loading screen under one root: the full-screen background pictures, whose addresses
 * go into the LoadingScene component, a spinner driven by NetworkLoading, and a caption beside it.
 */
#include "content/scenes/SceneBuilders.h"

#include <string>

#include "content/scenes/UiBuild.h"
#include "flow/LoadingScene.h"
#include "flow/NetworkLoading.h"

using platform::Engine;
using platform::GameObject;

void BuildLoadingScene(Engine& engine) {
    GameObject& root = engine.CreateObject("UI Root");
    LoadingScene& loading = root.AddComponent<LoadingScene>();
    for (int i = 0; i < LoadingScene::LOADING_BG_COUNT; ++i) {
        const std::string index = std::to_string(i);
        // The number ties slot, object and picture together: slot 0 holds "m_texLoading_0", which
        // shows "Loading_0".
        loading.m_texLoading[static_cast<size_t>(i)] =
            &content::AddTexture(engine, "m_texLoading_" + index, root, "Loading_" + index, content::FULL_SCREEN);
    }
    content::AddSprite(engine, "NetworkLoading", root, "Loading_Spinner", {{560, -300}, {64, 64}})
        .GetGameObject()
        .AddComponent<NetworkLoading>();
    content::AddLabel(engine, "Loading Text", root, "LOADING", {{440, -300}, {160, 40}}, 28);
}
