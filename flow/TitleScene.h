#pragma once
// The controller of the scene "Title", the first scene the game shows. It brings the state root
// into being, fits the render resolution to the account's graphics option, loads the saved
// account or creates and saves a new guest account, sends the login, blinks its touch-to-start
// label, and two seconds after the player's tap moves on to the scene "Lobby".
//
// It passes through three states: waiting (the first 3 seconds: taps ignored, label hidden),
// ready (label blinking, a tap accepted) and leaving (loading indicator shown). The login's
// verdicts ("999" a newer version is needed, "1000" the account is blocked) leave for their
// own scenes at any time.
//
// Its members are defined per concern: TitleScene.cpp (start-up, blink, touch and the move to
// the lobby) and TitleSceneLogin.cpp (the login and its verdicts).

#include <string>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Label.h"

class TitleScene : public platform::Component {
public:
    static constexpr float TOUCH_LOCK_SECONDS = 3.0f;  // taps are ignored until then
    static constexpr float LEAVE_SECONDS = 2.0f;       // from the tap to the lobby
    static constexpr float BLINK_RATE = 2.0f;          // blink phase per second: half a second each way

    // Its fields and handlers as the scene file binds them.
    static platform::ComponentType ContentType();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Records the native screen size, lowers the resolution to the graphics option's target
    // when the screen is larger in both directions, and keeps the screen awake.
    void InitGraphicsOption();
    // The camera's chromatic aberration follows the account's option.
    void SetOption();
    std::string CreateInstanceID();

    // The per-frame steps, in this order.
    void UpdateBlinkText();
    void UpdateLoading();
    void UpdateNetwork();
    void UpdateEnableTouch();

    // The title screen's tap button.
    void OnStartButton();

    // Set in the scene.
    platform::Ref<platform::GameObject> m_CameraEffect;  // carries the post-effect switches
    platform::Ref<platform::GameObject> m_objLoading;    // shown after the tap
    platform::Ref<platform::Label> m_lbTouchtoStart;

    bool m_bBlink = false;        // the label's current phase: shown or hidden
    float m_fBlink = 0;           // blink phase, 0 to 1
    float m_floadingCount = 0;    // seconds since the tap
    bool m_bLoading = false;      // the move to the lobby is under way
    float m_fTouchTime = 0;       // seconds since the scene started, up to the lock's end
    bool m_bTouch = false;        // taps are accepted

private:
    // The login, named by the identifier the device reports now.
    void SendLogin(const std::string& strDeviceId);
    void SetTouchLabelVisible(bool bVisible);
};
