#pragma once
// The builders of the game's scenes, one file each (GameScenes.cpp lists them by name).

#include <string>

#include "platform/engine/Engine.h"

// "Title": the camera "m_CameraEffect", and under "UI Root" (which carries TitleScene) the
// background, "m_lbTouchtoStart", "m_objLoading" with its spinner, and the full-screen tap
// button "btn_Start".
void BuildTitleScene(platform::Engine& engine);
// "Loading": "UI Root" (LoadingScene) with the backgrounds "m_texLoading_0" to "m_texLoading_7"
// and the spinner "NetworkLoading".
void BuildLoadingScene(platform::Engine& engine);
// "VersionUpdate" and "blocked": a message in English or Korean (by the device's language) in
// "m_lbMessage" and "btn_OK", which closes the game.
void BuildVersionUpdateScene(platform::Engine& engine);
void BuildBlockedScene(platform::Engine& engine);
// A scene that only says where the player is: the label "m_lbWhere" shows its name.
platform::SceneBuilder PlaceholderScene(std::string name);
