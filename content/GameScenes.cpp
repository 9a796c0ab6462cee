#include "content/GameScenes.h"

#include "content/scenes/SceneBuilders.h"

const std::vector<SceneEntry>& GameScenes() {
    static const std::vector<SceneEntry> scenes = {
        {"Title", BuildTitleScene},
        {"Loading", BuildLoadingScene},
        {"VersionUpdate", BuildVersionUpdateScene},
        {"blocked", BuildBlockedScene},
        // Until the lobby and the battle are built, these say where the player is.
        {"Lobby", PlaceholderScene("Lobby")},
        {"Factory", PlaceholderScene("Factory")},
        {"ShoppingMall", PlaceholderScene("ShoppingMall")},
        {"ChinaTown", PlaceholderScene("ChinaTown")},
        {"BaseInterrior", PlaceholderScene("BaseInterrior")},
    };
    return scenes;
}

void RegisterGameScenes(platform::Engine& engine) {
    for (const SceneEntry& scene : GameScenes()) engine.RegisterScene(scene.name, scene.build);
}
