#pragma once
// The controller of the scene "Loading", between the lobby and a battle in both directions. It
// shows one of eight full-screen backgrounds (the one the previous scene drew) with a banner at
// the top of the screen for five seconds, then loads the next scene by the state root: from the
// lobby the battle map of the chosen mode and campaign, from a battle the lobby. In any other
// state it stays.

#include <array>
#include <optional>
#include <string_view>

#include "ads/AdBanner.h"
#include "flow/LoadingPictures.h"
#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneName.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Texture.h"

class LoadingScene : public platform::Component {
public:
    static constexpr float LOADING_SECONDS = 5.0f;

    // The scene that follows the loading scene in this game state, mode and campaign; nullopt
    // when the loading scene stays.
    static std::optional<platform::SceneName> NextScene(int nGameState, int nGameMode, int nSelectCampaign);

    // Its fields as the scene file binds them.
    static platform::ComponentType ContentType();

    void Start() override;
    void Update() override;

    // The banner at the top of the screen, shown from the start.
    void InitAds();
    void HideBanner();
    // Hides every background but the one the previous scene drew.
    void InitLoadingBG();
    // Loads the next scene; a battle counts its enemies from zero.
    void LoadScene();

    loading_pictures::Pictures m_texLoading;  // set in the scene
    float m_fLoadingTime = 0;  // seconds since the scene started

private:
    AdBanner m_Banner;  // goes with the scene
};
