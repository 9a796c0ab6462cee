/*
 * Runs the wait between two scenes: Start requests the banner and picks the background, Update
 * adds up frame time, and LoadScene asks NextScene where to go once the time is over. The route
 * depends on the state root's game state, mode and campaign as they stand at that moment, not at
 * the start.
 */
#include "flow/LoadingScene.h"

#include "ads/AdSettings.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "state/DataManager.h"
#include "state/GameMode.h"
#include "state/GameState.h"
#include "state/SceneNames.h"

platform::ComponentType LoadingScene::ContentType() {
    return platform::ComponentTypeOf<LoadingScene>("LoadingScene").Field("m_texLoading", &LoadingScene::m_texLoading).Done();
}

std::optional<platform::SceneName> LoadingScene::NextScene(int nGameState, int nGameMode, int nSelectCampaign) {
    // Coming from a battle, mode and campaign play no part.
    if (nGameState == GameState::PLAY) return SceneNames::Lobby;
    if (nGameState != GameState::LOBBY) return std::nullopt;
    if (nGameMode != GameMode::STORY) return SceneNames::BaseInterrior;
    // Campaigns 2 and 3 have maps of their own; other numbers, 0 and 1 among them, use the
    // factory.
    switch (nSelectCampaign) {
        case 3: return SceneNames::ChinaTown;
        case 2: return SceneNames::ShoppingMall;
        default: return SceneNames::Factory;
    }
}

void LoadingScene::Start() {
    InitAds();
    InitLoadingBG();
}

void LoadingScene::InitAds() {
    AdSettings::InitMobileAds(GetEngine());
    m_Banner.Request(GetEngine(), platform::AdPosition::Top, "Loading banner");
    m_Banner.Show();
}

void LoadingScene::HideBanner() { m_Banner.Hide(); }

void LoadingScene::InitLoadingBG() {
    const int shown = DataManager::Instance().m_nLoadImageIndex;  // outside 0 to 7 none shows
    for (int i = 0; i < loading_pictures::COUNT; ++i) {
        if (platform::Texture* background = m_texLoading[static_cast<size_t>(i)].Get()) {
            background->GetGameObject().SetActive(i == shown);
        }
    }
}

void LoadingScene::Update() {
    m_fLoadingTime += GetEngine().GetTime().DeltaTime();
    if (m_fLoadingTime > LOADING_SECONDS) {
        HideBanner();
        LoadScene();
    }
}

void LoadingScene::LoadScene() {
    DataManager& data = DataManager::Instance();
    const std::optional<platform::SceneName> next = NextScene(data.m_nGameState, data.m_nGameMode, data.m_nSelectCampaign);
    // The timer stays past its limit, so later frames ask again and the scene leaves once the
    // state names a successor.
    if (!next) return;
    GetEngine().LoadScene(*next);
    if (data.m_nGameState == GameState::LOBBY) data.m_nEnemyCount = 0;  // the battle counts its enemies afresh
}
