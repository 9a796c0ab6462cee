#pragma once
// A soldier's floating health bar ("UI/InGame/sld_HPBarRed"): it hangs on the canvas where the
// soldier's "HUD_Pos_Cube" is seen through the main camera, its slider showing the share of
// health left. It is transparent until the soldier is hit and opaque for 3 s after the last
// hit. It is shown only while that point is on the screen's side of every axis (not left of or
// below it, not behind the camera), never in the title, and never for the player's own health
// (the object tagged "Player"). When its soldier falls it fades out with the body, and it goes
// when its soldier goes.

#include <optional>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace platform {
class Engine;
class Slider;
}  // namespace platform

class HealthBar {
public:
    static constexpr const char* TEMPLATE = "UI/InGame/sld_HPBarRed";
    static constexpr float SHOW_SECONDS = 3;

    // Makes the bar for the health on owner, transparent; hidden for good on the player's own.
    void Create(platform::Engine& engine, platform::GameObject& owner);
    // A hit: opaque from the next update, for another 3 s.
    void OnHit();
    // Its soldier fell: the bar shows what it shows for fDelay seconds more, then fades to
    // transparent over fSeconds.
    void FadeOut(float fDelay, float fSeconds);
    // Places the bar and shows the share of health left (0 to 1).
    void Update(platform::Engine& engine, float fShare, float fDeltaTime);
    void Destroy(platform::Engine& engine);

    platform::GameObject* GetBar() const { return m_objHPBar.Get(); }
    bool IsMine() const { return m_bIsMine; }

    platform::Ref<platform::GameObject> m_trsHPCube;  // the anchor "HUD_Pos_Cube", by its object
    platform::Ref<platform::GameObject> m_objHPBar;
    platform::Ref<platform::Slider> m_sldHPBar;
    bool m_bDamage = false;
    float m_fDamageHUDTime = 0;
    bool m_bIsMine = false;

private:
    struct FadingOut {
        float fDelay = 0;
        float fSeconds = 0;
        float fElapsed = 0;
    };

    void SetAlpha(float fAlpha) const;
    void UpdateFade(float fDeltaTime);
    // After the hit display, so that a fallen soldier's bar only ever dims.
    void UpdateFadeOut(float fDeltaTime);
    // Where on the canvas the anchor shows, and whether it is on the screen's side of each axis.
    void Place(const platform::Engine& engine);

    std::optional<FadingOut> m_fadingOut;
};
