#pragma once
// A battle map with the player's body running, moved as a thumb moves it: the "Joystick" and
// "Touchpad" axes and the "Jump" button set between frames, the HUD's buttons tapped. The body
// can be put anywhere on the map, standing, and read back by its feet.

#include <string>
#include <string_view>
#include <vector>

#include "battle/player/PlayerController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/CharacterController.h"
#include "tests/battle/BattleFixture.h"

class PlayerFixture : public BattleFixture {
protected:
    platform::GameObject& BodyObject() const { return *m_engine->FindAllNamed("playerController").front(); }
    playercontroller& Body() const { return *BodyObject().GetComponent<playercontroller>(); }
    platform::Transform& Eye() const { return BodyObject().GetTransform().Find("Main Camera")->GetGameObject().GetTransform(); }

    // The bottom of the body's capsule.
    platform::Vector3 Feet() const {
        const platform::GameObject& body = BodyObject();
        const auto& capsule = *body.GetComponent<platform::CharacterController>();
        return body.GetTransform().TransformPoint(capsule.GetCenter() - platform::Vector3{0, capsule.GetHeight() / 2, 0});
    }
    // Stands the body with its feet at that point, facing along the yaw (degrees), and lets it settle.
    void StandAt(platform::Vector3 feet, float yaw = 0) {
        platform::Transform& body = BodyObject().GetTransform();
        body.SetPosition(body.GetPosition() + (feet - Feet()));
        body.SetEulerAngles({0, yaw, 0});
        Eye().SetLocalEulerAngles({0, 0, 0});
        RunFor(0.2);
    }

    void Joystick(float x, float y) { m_engine->GetInput().SetAxis("Joystick", {x, y}); }
    void Touchpad(float x, float y) { m_engine->GetInput().SetAxis("Touchpad", {x, y}); }
    void JumpButton(bool held) { m_engine->GetInput().SetButton("Jump", held); }

    // The clips started since the test began whose path starts so, in order.
    std::vector<std::string> SoundsStarting(std::string_view prefix) const {
        std::vector<std::string> clips;
        for (const platform::RecordedSound& sound : m_engine->GetAudio().Recording().Sounds()) {
            if (sound.start.clip.starts_with(prefix)) clips.push_back(sound.start.clip);
        }
        return clips;
    }
    static float Horizontal(platform::Vector3 v) { return platform::Vector3{v.x, 0, v.z}.Magnitude(); }
};
