#pragma once
// The player's body in a battle (`playercontroller`, on "playerController"): the digital
// eight-way walk by the "Joystick" axis in the camera's view frame, run, crouch, the jump and
// its interval, ladders, gravity and fall damage through the character controller, the camera
// height, footsteps; the hit points by level, enemy hits, hurt cries, the pain overlay and the
// health text; automatic fire at enemies; death, which puts the death figure in its place and
// ends the battle. Heights (the collider's, the camera's) count from the feet, the bottom of
// the character controller as the template sets it. Its operations are defined per concern:
//   PlayerController.cpp     the content type, set-up and the per-frame order
//   PlayerMovement.cpp       the view frame, climbing, walking, jumping, sounds and the camera
//   PlayerDamage.cpp         damage, enemy hits, hurt cries, the hit effect, automatic fire, death
//   PlayerHealthDisplay.cpp  the health text and the low-health pulse
//   PlayerRules.cpp          the numbers: hit points, the enemy-hit rule, the health text, GetDir

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/player/AlphaFade.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/ComponentType.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class AudioSource;
class CharacterController;
class GameObject;
class Label;
class Texture;
}  // namespace platform
class PlayManager;
class LookYaw;
class WeaponSelector;

class playercontroller : public platform::Component {
public:
    using Clip = std::optional<platform::AudioClip>;

    static constexpr float BASE_HIT_POINTS = 1000;
    static constexpr float HIT_POINTS_PER_LEVEL = 60;
    static constexpr float AUTO_FIRE_RANGE = 300;
    static constexpr float NEAR_CULL_DISTANCE = 72;  // campaigns 1 and 3
    static constexpr int HURT_SOUNDS_PER_CHARACTER = 3;
    static constexpr std::string_view DEATH_FIGURE = "Player/PlayerDeath_0";  // + (slot + 1)
    static constexpr std::string_view DAMAGE_EFFECT = "Player/DamageEffect";

    static platform::ComponentType ContentType();

    // The numbers (PlayerRules.cpp).
    // 1000 + 60 x (level - 1).
    static float MaxHitPointsFor(int nLevel);
    // An enemy soldier's hit of D in campaign c, global mission m: D x (2c - 1) + 0.2 x (m - 20 (c - 1)).
    static float EnemyHitDamage(float fDamage, int nCampaign, int nMission);
    // Hit points / 10, rounded to the nearest whole number, halves to the even one: 1000 shows "100".
    static std::string HealthText(float fHitPoints);
    // 1 above 0.1, -1 below -0.1, else 0: movement is digital.
    static float GetDir(float val);
    // The death figures of the character slots, "Player/PlayerDeath_01" for slot 0.
    static std::string DeathFigure(int nCharSlot);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Explosions (through the "Damage" message) and falls. Ignored once the battle has ended;
    // no defence and no lower bound.
    void Damage(float damage);
    // The one entry point for an enemy soldier's hit of D: the hit effect, then the damage by
    // the campaign rule.
    void OnEnemyHit(float fDamage);
    // A 25 % chance of the hit effect at the camera and the pain voice.
    void PlayerDamageEffect();
    // Automatic fire: fires while the gun points at an enemy, stops at anything else.
    void UpdateRay();

    // Tuning values; the scene may override them.
    bool respondstoInput = true;
    float jumpHeight = 2;    // upward speed of a jump
    float jumpinterval = 1.5f;
    float nextjump = 1.2f;   // seconds since start
    float gravity = 20;
    float normalspeed = 4;
    float runspeed = 8;
    float normalHeight = 2;
    float crouchHeight = 1;
    float camerahighposition = 1.75f;
    float cameralowposition = 0.9f;
    float dampTime = 2;
    float climbspeed = 2;
    bool canclimb = true;
    float falldamage = 0;    // per second of fall time
    float falltreshold = 2;  // seconds of fall before landing hurts

    // The clips by resource path (a path the manifest lacks is silent) and the hit effect's template.
    std::string walkloopPath, runloopPath, climbloopPath, jumpclipPath, landclipPath;
    std::vector<std::string> hurtsoundPaths;  // three per character, in character order

    // Ladder data, set by the ladder the player touches (Ladder.h).
    bool climbladder = false;
    platform::Vector3 ladderposition, ladderforward, climbdirection;

    // State.
    float maxhitpoints = BASE_HIT_POINTS;
    float hitpoints = BASE_HIT_POINTS;
    float speed = 0;
    bool running = false;
    bool canrun = true;
    float cameranextposition = 0;
    float airTime = 0;
    bool prevGrounded = false;
    float nextcheck = 0;
    bool m_bHurtSound = false;
    float m_fHurtSoundTime = 0;
    float m_fHurtSoundRand = 0.5f;
    float m_fHPBlinkTime = 0;
    bool m_bHPBlink = false;

    // Bound by the template: the eye camera and the automatic-fire origin.
    platform::Ref<platform::GameObject> mycamera, m_objRay;
    platform::Ref<platform::AudioSource> myAudioSource, myAudioSource2;  // footsteps; one-shots

private:
    struct ViewInput {
        platform::Vector3 forward, right;
        float x = 0, y = 0;          // the joystick, each -1, 0 or 1
        platform::Vector3 localVelocity;  // the controller's, in the view frame
    };

    // Set-up (PlayerController.cpp).
    void FindPlayManager();
    void FindHud();
    void LoadClips();
    void SetNearCullDistance() const;

    // Movement (PlayerMovement.cpp).
    ViewInput ReadInput() const;
    bool IsGrounded() const;
    bool IsClimbing() const;
    void Climb(const ViewInput& input);
    void Walk(const ViewInput& input);
    void WalkGrounded(const ViewInput& input);
    void SetPosture(bool bCrouched);
    bool TryJump();
    void UpdateSpeed(const ViewInput& input);
    void PlayLoop(const Clip& clip);
    void PauseLoop();
    void StopLoop();
    void UpdateCamera(const ViewInput& input);
    void UpdateGroundContact();
    void SetAnimators(std::string_view parameter, bool value);
    void ShowWeapons(bool bShow);

    // Damage and death (PlayerDamage.cpp).
    void UpdateHurtSoundPause(float deltaTime);
    void PlayHurtCry();
    void Die();

    // The HUD (PlayerHealthDisplay.cpp).
    void UpdateHealthText();
    void UpdateLowHealth(float deltaTime);

    PlayManager* m_pPlayManager = nullptr;
    platform::CharacterController* controller = nullptr;
    WeaponSelector* inventory = nullptr;
    LookYaw* m_pYaw = nullptr;
    std::vector<platform::Animator*> m_animators;  // of "weaponroot" and "head", where there are
    platform::Ref<platform::Label> healthtext;
    AlphaFade painflash;  // the HUD's "painflashtexture"

    Clip walkloop, runloop, climbloop, jumpclip, landclip;
    std::vector<Clip> hurtsounds;

    float m_fFeet = 0;          // the feet's height in the body's own space: heights count from there
    platform::Vector3 m_vMove;  // this frame's motion per second; its y is the vertical speed
    bool m_bStepsPaused = false;
    bool m_bJumped = false;      // the take-off was a jump, whose sound has played
    bool m_bWeaponsShown = true;  // as last told to the weapon selector
};
