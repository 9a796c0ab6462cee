/*
 * Builds the title screen's object tree: a camera object with post effects, then a root that
 * carries the controller and parents the widgets. The controller is added before them, so each
 * object it drives can be stored in its fields as it is made, and the tap callback can hold a
 * reference to it.
 */
#include "content/scenes/SceneBuilders.h"

#include "content/scenes/UiBuild.h"
#include "flow/NetworkLoading.h"
#include "flow/TitleScene.h"
#include "platform/camera/PostEffects.h"

using platform::Engine;
using platform::GameObject;

void BuildTitleScene(Engine& engine) {
    GameObject& camera = engine.CreateObject("m_CameraEffect");
    camera.AddComponent<platform::PostEffects>().SetVignette(true);

    GameObject& root = engine.CreateObject("UI Root");
    TitleScene& title = root.AddComponent<TitleScene>();
    title.m_CameraEffect = &camera;

    content::AddTexture(engine, "Background", root, "Title_BG", content::FULL_SCREEN);
    content::AddTexture(engine, "Logo", root, "Title_Logo", {{0, 120}, {640, 240}});
    title.m_lbTouchtoStart = &content::AddLabel(engine, "m_lbTouchtoStart", root, "TOUCH TO START", {{0, -200}, {480, 48}}, 36);

    GameObject& loading = content::AddObject(engine, "m_objLoading", root, {0, -290});
    // The spinner and its text are children of the loading object, so switching that object on or
    // off shows or hides both.
    content::AddSprite(engine, "NetworkLoading", loading, "Loading_Spinner", {{-110, 0}, {48, 48}})
        .GetGameObject()
        .AddComponent<NetworkLoading>();
    content::AddLabel(engine, "Loading Text", loading, "LOADING", {{30, 0}, {200, 48}}, 30);
    title.m_objLoading = &loading;

    // The whole screen takes the tap; it is the last widget so it lies on top.
    content::AddButton(engine, "btn_Start", root, "", content::FULL_SCREEN)
        .SetOnClick([&title](GameObject&) { title.OnStartButton(); });
}
