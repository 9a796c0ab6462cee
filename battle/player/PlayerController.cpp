/*
 * Sets up the player's body and runs its frame. The content type writes tuning values and clip
 * paths into the fields, Awake finds the components and loads the clips from those paths, and
 * Start sets speed, camera height, HUD and full health. Update reads the input, climbs or walks,
 * and stops there at death; otherwise it goes on to the camera, the move, ground contact, the HUD
 * and the reported health. The controller and the play manager may be absent, so both are tested
 * before use here.
 */
#include "battle/player/PlayerController.h"

#include <string_view>

#include "battle/PlayManager.h"
#include "battle/enemy/BattleMessages.h"
#include "battle/player/PlayerLook.h"
#include "battle/weapons/WeaponSelector.h"
#include "platform/anim/Animator.h"
#include "platform/anim/EntryList.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/Camera.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Texture.h"
#include "state/DataManager.h"

namespace {

using Type = platform::ComponentTypeOf<playercontroller>;

// A tuning value the file may set, written straight into its field.
template <typename V>
void Tune(Type& type, std::string name, V playercontroller::*field) {
    // The setter captures the member pointer, so one template serves numbers, switches and path
    // strings alike.
    type.Property<V>(std::move(name), [field](playercontroller& body, const V& value) { body.*field = value; });
}

// "a;b;c" as its parts, empty ones dropped.
std::vector<std::string> SplitPaths(const std::string& list) {
    std::vector<std::string> paths;
    for (const std::string_view part : platform::SplitEntries(list, ';')) {
        if (!part.empty()) paths.emplace_back(part);
    }
    return paths;
}

}  // namespace

platform::ComponentType playercontroller::ContentType() {
    Type type("playercontroller");
    // The first pair fixes the element type of the whole list, so a field of another type needs
    // its own call or list, as the switches and clip paths below have.
    for (auto [name, field] : {std::pair{"jumpHeight", &playercontroller::jumpHeight}, {"jumpinterval", &playercontroller::jumpinterval},
                               {"gravity", &playercontroller::gravity}, {"normalspeed", &playercontroller::normalspeed},
                               {"runspeed", &playercontroller::runspeed}, {"normalHeight", &playercontroller::normalHeight},
                               {"crouchHeight", &playercontroller::crouchHeight},
                               {"camerahighposition", &playercontroller::camerahighposition},
                               {"cameralowposition", &playercontroller::cameralowposition}, {"dampTime", &playercontroller::dampTime},
                               {"climbspeed", &playercontroller::climbspeed}, {"falldamage", &playercontroller::falldamage},
                               {"falltreshold", &playercontroller::falltreshold}}) {
        Tune(type, name, field);
    }
    Tune(type, "respondstoInput", &playercontroller::respondstoInput);
    Tune(type, "canclimb", &playercontroller::canclimb);
    for (auto [name, field] : {std::pair{"walkloop", &playercontroller::walkloopPath}, {"runloop", &playercontroller::runloopPath},
                               {"climbloop", &playercontroller::climbloopPath}, {"jumpclip", &playercontroller::jumpclipPath},
                               {"landclip", &playercontroller::landclipPath}}) {
        Tune(type, name, field);
    }
    // The sounds arrive as one string and are only split here; LoadClips turns the paths into
    // clips, so a list set after it has run changes nothing until it runs again.
    type.Property<std::string>("hurtsounds", [](playercontroller& body, const std::string& list) { body.hurtsoundPaths = SplitPaths(list); });
    return type.Field("mycamera", &playercontroller::mycamera, "Main Camera")
        .Field("m_objRay", &playercontroller::m_objRay, "GunFire")
        .Field("myAudioSource", &playercontroller::myAudioSource)
        .Field("myAudioSource2", &playercontroller::myAudioSource2)
        .Done();
}

void playercontroller::Awake() {
    // The leading :: picks the message; inside the class the plain name means the method that
    // handles it.
    AnswerMessage(::Damage, [this](const float& damage) { Damage(damage); });
    platform::GameObject& self = GetGameObject();
    controller = self.GetComponent<platform::CharacterController>();
    // Height of the feet relative to the object's origin, taken from the controller's size at this
    // moment: a centre at 0 and a height of 2 give -1.
    if (controller != nullptr) m_fFeet = controller->GetCenter().y - controller->GetHeight() / 2;
    inventory = self.GetComponent<WeaponSelector>();
    m_pYaw = self.GetComponent<LookYaw>();
    // A child that is missing or has no Animator is skipped, so m_animators may hold fewer than
    // two entries.
    for (const char* name : {"weaponroot", "head"}) {
        platform::Transform* part = GetTransform().Find(name);
        if (auto* animator = part != nullptr ? part->GetGameObject().GetComponent<platform::Animator>() : nullptr) m_animators.push_back(animator);
    }
    LoadClips();
}

void playercontroller::LoadClips() {
    const platform::AudioSystem& audio = GetEngine().GetAudio();
    for (auto [clip, path] : {std::pair{&walkloop, &walkloopPath}, {&runloop, &runloopPath}, {&climbloop, &climbloopPath},
                              {&jumpclip, &jumpclipPath}, {&landclip, &landclipPath}}) {
        *clip = audio.LoadClip(*path);
    }
    // Emptied first so that loading again replaces the hurt sounds instead of adding them twice.
    hurtsounds.clear();
    for (const std::string& path : hurtsoundPaths) hurtsounds.push_back(audio.LoadClip(path));
}

void playercontroller::Start() {
    speed = normalspeed;
    cameranextposition = camerahighposition;
    FindPlayManager();
    FindHud();
    // Comes after FindHud, which attaches the texture; a fade over 0 seconds makes the flash
    // transparent from the start.
    painflash.FadeTo(0, 0);
    // The maximum depends on the account's level and must be set before hitpoints copies it, so
    // that the player starts with full health.
    maxhitpoints = MaxHitPointsFor(DataManager::Instance().GetAccount().GetPlayer().GetLevel());
    hitpoints = maxhitpoints;
    const int nCampaign = DataManager::Instance().m_nSelectCampaign;
    if (nCampaign == 1 || nCampaign == 3) SetNearCullDistance();
}

void playercontroller::FindPlayManager() { m_pPlayManager = PlayManager::Find(GetEngine()); }

void playercontroller::FindHud() {
    const platform::GameObject* root = GetEngine().Find("UI Root");
    // Without the UI root the label stays unset and the pain flash unattached.
    if (root == nullptr) return;
    if (platform::Transform* text = root->GetTransform().Find("healthtext")) healthtext = text->GetGameObject().GetComponent<platform::Label>();
    if (platform::Transform* flash = root->GetTransform().Find("painflashtexture")) {
        painflash.Attach(flash->GetGameObject().GetComponent<platform::Texture>());
    }
}

// Farther than 72 units nothing is drawn: the first and third campaigns' maps are close quarters.
void playercontroller::SetNearCullDistance() const {
    platform::Camera* camera = platform::Camera::Main(GetEngine());
    if (camera == nullptr) return;
    platform::Camera::LayerDistances distances;
    distances.fill(NEAR_CULL_DISTANCE);
    camera->SetLayerCullDistances(distances);
}

void playercontroller::Update() {
    const float deltaTime = GetEngine().GetTime().DeltaTime();
    // Tried again each frame for as long as the search in Start and those since have found
    // nothing.
    if (m_pPlayManager == nullptr) FindPlayManager();
    UpdateHurtSoundPause(deltaTime);
    UpdateRay();
    const ViewInput input = ReadInput();
    if (IsClimbing()) {
        Climb(input);
    } else {
        Walk(input);
    }
    // Tested before the camera and the move: at 0 or below, the rest of the frame is skipped,
    // including the pain flash and the health report. Health lost further down in this method is
    // noticed on the next Update.
    if (hitpoints <= 0) {
        Die();
        return;
    }
    UpdateCamera(input);
    // m_vMove is a speed per second, so a component of 6 over a 0.02 s frame moves the body 0.12.
    // Ground contact is updated afterwards so that it follows this frame's move.
    if (controller != nullptr) controller->Move(m_vMove * deltaTime);
    UpdateGroundContact();
    UpdateHealthText();
    UpdateLowHealth(deltaTime);
    painflash.Advance(deltaTime);
    // Reports the share of health left, not the points; because of the return above, it is sent
    // from here only while hitpoints was above 0 at that test.
    if (m_pPlayManager != nullptr) m_pPlayManager->SetPlayerHP(hitpoints / maxhitpoints);
}
