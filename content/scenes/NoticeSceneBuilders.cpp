/*
 * Builds the two scenes that stop the player with a message, one for an outdated version and one
 * for a blocked account. Both go through BuildNotice and differ only in their text, which
 * Localised picks when the scene is built.
 */
#include "content/scenes/SceneBuilders.h"

#include <string_view>

#include "content/scenes/UiBuild.h"
#include "state/SystemLanguage.h"

using platform::Engine;
using platform::GameObject;

namespace {

struct NoticeText {
    // Views of string literals, which last as long as the program, so the constants own nothing.
    std::string_view english;
    std::string_view korean;
};

constexpr NoticeText kVersionUpdate{
    "A newer version of the game is out. Please update it to go on playing.",
    "새 버전이 나왔습니다. 게임을 업데이트한 뒤 계속 즐겨 주세요.",
};
constexpr NoticeText kBlocked{
    "This account has been blocked. Please contact customer support.",
    "이 계정은 이용이 정지되었습니다. 고객센터로 문의해 주세요.",
};
constexpr NoticeText kOk{"OK", "확인"};

std::string Localised(Engine& engine, const NoticeText& text) {
    // Any device language other than Korean gets the English text.
    const bool korean = engine.GetDevice().SystemLanguage() == static_cast<int>(SystemLanguage::Korean);
    return std::string(korean ? text.korean : text.english);
}

// A message and a button that closes the game: there is nothing more to do here.
void BuildNotice(Engine& engine, const NoticeText& message) {
    GameObject& root = engine.CreateObject("UI Root");
    content::AddTexture(engine, "Background", root, "Notice_BG", content::FULL_SCREEN);
    content::AddLabel(engine, "m_lbMessage", root, Localised(engine, message), {{0, 60}, {960, 160}}, 32);
    platform::Button& ok = content::AddButton(engine, "btn_OK", root, "btn_OK", {{0, -160}, {240, 72}});
    content::AddLabel(engine, "Label", ok.GetGameObject(), Localised(engine, kOk), {{0, 0}, {240, 72}}, 30);
    // The handler keeps a reference to the engine, so the engine must outlive the button.
    ok.SetOnClick([&engine](GameObject&) { engine.GetDevice().Quit(); });
}

}  // namespace

void BuildVersionUpdateScene(Engine& engine) { BuildNotice(engine, kVersionUpdate); }

void BuildBlockedScene(Engine& engine) { BuildNotice(engine, kBlocked); }
