#include "content/GameScenes.h"

#include "flow/GameText.h"
#include "flow/LoadingScene.h"
#include "flow/NetworkLoading.h"
#include "flow/NoticeScene.h"
#include "flow/StateRoot.h"
#include "flow/TitleScene.h"
#include "lobby/AttendanceButton.h"
#include "lobby/BackButtonBlink.h"
#include "lobby/BlinkScale.h"
#include "lobby/InventoryItemAddList.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyCharacter.h"
#include "lobby/PlayerLobby.h"
#include "lobby/RandomBoxItem.h"
#include "lobby/RankUserAddList.h"
#include "lobby/StoreWeaponItemAddList.h"
#include "platform/xml/TextResources.h"
#include "state/DataManager.h"
#include "state/SceneNames.h"
#include "tables/TextData.h"

const platform::ComponentRegistry& GameComponentTypes() {
    static const platform::ComponentRegistry registry = [] {
        platform::ComponentRegistry types;
        platform::RegisterPlatformTypes(types);
        for (platform::ComponentType (*make)() :
             {TitleScene::ContentType, LoadingScene::ContentType, NetworkLoading::ContentType, NoticeScene::ContentType,
              Lobby::ContentType, BackButtonBlink::ContentType, BlinkScale::ContentType,
              RandomBoxItem::ContentType, AttendanceButton::ContentType,
              RankUserAddList::ContentType,
              StoreWeaponItemAddList::ContentType, InventoryItemAddList::ContentType,
              LobbyCharacter::ContentType, PlayerLobby::ContentType}) {
            types.Add(make());
        }
        return types;
    }();
    return registry;
}

platform::ContentLibrary LoadGameContent(const std::filesystem::path& root, const TextData& texts) {
    return platform::ContentLibrary::Load(root, GameComponentTypes(), [&texts](int id) {
        return texts.GetComment(id).has_value() && texts.GetComment_kr(id).has_value();
    });
}

const platform::ContentLibrary& GameLibrary() {
    static const platform::ContentLibrary library = [] {
        const platform::TextResources& resources = platform::TextResources::Default();
        return LoadGameContent(resources.Root(), TextData(resources));
    }();
    return library;
}

platform::TextLookup GameTexts() {
    return [](int id) { return GameText(DataManager::Instance(), id); };
}

std::vector<std::string> GameSceneNames() {
    std::vector<std::string> names;
    for (const platform::SceneName scene : SceneNames::ALL) names.emplace_back(scene.value);
    return names;
}

std::vector<std::string> GameTemplatePaths() {
    return {std::string(StoreWeaponItemAddList::ENTRY_TEMPLATE), std::string(RankUserAddList::ROW_TEMPLATE),
            std::string(InventoryItemAddList::WEAPON_TEMPLATE), std::string(InventoryItemAddList::ITEM_TEMPLATE)};
}

void RegisterGameScenes(platform::Engine& engine) { GameLibrary().RegisterWith(engine, GameTexts()); }

void PrepareGame(platform::Engine& engine) {
    ReachDataManager(engine);
    RegisterGameScenes(engine);
}
