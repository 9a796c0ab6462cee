/*
 * Ties the game's own components, texts and scenes to the platform engine. PrepareGame is the way
 * in: it reaches the DataManager, sets the audio clips and registers the scenes from one shared
 * content library. That library is loaded on first use against the registry of component types,
 * with a check on text ids, and later calls reuse it. The lists of scene names and template paths
 * put names kept in many classes in one place.
 */
#include "content/GameScenes.h"

#include "battle/HeadShotEffect.h"
#include "battle/PlayManager.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/HeadShot.h"
#include "battle/enemy/HitParticles.h"
#include "battle/enemy/SoldierAI.h"
#include "battle/enemy/SoldierWeapon.h"
#include "battle/player/DeadCharacter.h"
#include "battle/player/Ladder.h"
#include "battle/player/PlayerController.h"
#include "battle/player/PlayerLook.h"
#include "battle/waves/EnemySpawnner.h"
#include "battle/waves/EnemyTypes.h"
#include "battle/waves/EnemyWaveSpawnner.h"
#include "battle/waves/NPCMove.h"
#include "battle/waves/PlayerStartPoint.h"
#include "battle/waves/WaveManager.h"
#include "battle/weapons/AmmoPickup.h"
#include "battle/weapons/ExplosionForce.h"
#include "battle/weapons/Firearm.h"
#include "battle/weapons/Grenade.h"
#include "battle/weapons/GrenadeThrower.h"
#include "battle/weapons/ImpactEffects.h"
#include "battle/weapons/Knife.h"
#include "battle/weapons/MeleeWeapon.h"
#include "battle/weapons/RayFirer.h"
#include "battle/weapons/WeaponSelector.h"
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
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameClips.h"
#include "platform/engine/Engine.h"
#include "platform/xml/TextResources.h"
#include "state/Character.h"
#include "state/DataManager.h"
#include "state/SceneNames.h"
#include "tables/TextData.h"

// The registry is built once, on the first call, and shared from then on. A new game component has
// to be added to the list below, since this registry is the one LoadGameContent hands to the
// library.
const platform::ComponentRegistry& GameComponentTypes() {
    static const platform::ComponentRegistry registry = [] {
        platform::ComponentRegistry types;
        platform::RegisterPlatformTypes(types);
        // Goes through plain function pointers, so each ContentType must be callable without an
        // object or arguments and return a ComponentType by value.
        for (platform::ComponentType (*make)() :
             {TitleScene::ContentType, LoadingScene::ContentType, NetworkLoading::ContentType, NoticeScene::ContentType,
              Lobby::ContentType, BackButtonBlink::ContentType, BlinkScale::ContentType,
              RandomBoxItem::ContentType, AttendanceButton::ContentType,
              RankUserAddList::ContentType,
              StoreWeaponItemAddList::ContentType, InventoryItemAddList::ContentType,
              LobbyCharacter::ContentType, PlayerLobby::ContentType,
              EnemyHealth::ContentType, HeadShot::ContentType, HitParticles::ContentType,
              SoldierAI::ContentType, SoldierWeapon::ContentType,
              PlayerStartPoint::ContentType, EnemySpawnner::ContentType, EnemyWaveSpawnner::ContentType,
              WaveManager::ContentType, NPCMove::ContentType,
              PlayManager::ContentType, HeadShotEffect::ContentType, WeaponSelector::ContentType,
              playercontroller::ContentType, LookYaw::ContentType, LookPitch::ContentType, Ladder::ContentType,
              DeadCharacter::ContentType,
              Firearm::ContentType, RayFirer::ContentType, MeleeWeapon::ContentType, knife::ContentType,
              explosionForce::ContentType, Grenade::ContentType, GrenadeThrower::ContentType,
              AmmoPickup::ContentType}) {
            types.Add(make());
        }
        return types;
    }();
    return registry;
}

// Loads content from any root with any text table, apart from the shared library. A text id passes
// only if both GetComment and GetComment_kr have an entry for it; one of the two is not enough.
platform::ContentLibrary LoadGameContent(const std::filesystem::path& root, const TextData& texts) {
    // The check holds the texts by reference, and GameLibrary passes a temporary that ends with
    // its return statement. It may therefore be called only while Load is running.
    return platform::ContentLibrary::Load(root, GameComponentTypes(), [&texts](int id) {
        return texts.GetComment(id).has_value() && texts.GetComment_kr(id).has_value();
    });
}

// The folder and the text table come from the same TextResources, so ids are checked against the
// texts that belong to that content. The first caller bears the cost of loading.
const platform::ContentLibrary& GameLibrary() {
    static const platform::ContentLibrary library = [] {
        const platform::TextResources& resources = platform::TextResources::Default();
        return LoadGameContent(resources.Root(), TextData(resources));
    }();
    return library;
}

// Asks for the DataManager at each lookup instead of capturing it, so a text reflects its state at
// that moment, not at registration.
platform::TextLookup GameTexts() {
    return [](int id) { return GameText(DataManager::Instance(), id); };
}

// Copies the names in the order of SceneNames::ALL, so a scene added there appears here without a
// change.
std::vector<std::string> GameSceneNames() {
    std::vector<std::string> names;
    for (const platform::SceneName scene : SceneNames::ALL) names.emplace_back(scene.value);
    return names;
}

// Collects the template paths that the game's classes hold as constants or work out in code. A
// class that gains such a path needs an entry here. Repeated paths are not removed.
std::vector<std::string> GameTemplatePaths() {
    std::vector<std::string> paths = {std::string(StoreWeaponItemAddList::ENTRY_TEMPLATE),
                                      std::string(RankUserAddList::ROW_TEMPLATE),
                                      std::string(InventoryItemAddList::WEAPON_TEMPLATE),
                                      std::string(InventoryItemAddList::ITEM_TEMPLATE),
                                      std::string(PlayManager::HEAD_SHOT_TEMPLATE),
                                      std::string(HealthBar::TEMPLATE)};
    // The strings are moved out, so AllResources must return a list made for this call, not one
    // that others share.
    for (std::string& enemy : EnemyTypes::AllResources()) paths.push_back(std::move(enemy));
    paths.emplace_back(playercontroller::DAMAGE_EFFECT);
    // Adds one death figure per character slot, from 0 to MAX_CHARACTER - 1.
    for (int nSlot = 0; nSlot < Character::MAX_CHARACTER; ++nSlot) paths.push_back(playercontroller::DeathFigure(nSlot));
    // The begin and the end come from two separate calls, so ImpactEffectTemplates must return a
    // reference to one lasting container. Returned by value, they would belong to different lists.
    paths.insert(paths.end(), ImpactEffectTemplates().begin(), ImpactEffectTemplates().end());
    paths.emplace_back(GrenadeThrower::GRENADE_TEMPLATE);
    paths.emplace_back(Grenade::EXPLOSION_TEMPLATE);
    paths.emplace_back(AmmoPickup::TEMPLATE);
    return paths;
}

void RegisterGameScenes(platform::Engine& engine) { GameLibrary().RegisterWith(engine, GameTexts()); }

// Run for each engine. The first run in a process also loads the content library, so it takes
// longer than later ones.
void PrepareGame(platform::Engine& engine) {
    ReachDataManager(engine);
    engine.GetAudio().SetClips(platform::DefaultGameClips());
    RegisterGameScenes(engine);
}

// An empty optional means the data is loaded. Callers should test the optional itself, not whether
// its text is empty.
std::optional<std::string> WhyTheGameCannotStart() {
    const DataManager& data = DataManager::Instance();
    // Spelling out the optional type on one side gives both branches a common type, to which
    // nullopt converts.
    return data.IsLoaded() ? std::nullopt : std::optional<std::string>(data.GetLoadError());
}
