// The option menu: five graphics levels (the resolution cap applies when a scene is created,
// the quality level when the menu closes), the chromatic-aberration switch, the two control
// sensitivities; and the name change, which the game server must accept before it is stored.

#include <algorithm>
#include <array>
#include <string_view>

#include "flow/GraphicsResolution.h"
#include "lobby/Lobby.h"
#include "platform/ui/WidgetSwitches.h"
#include "net/PHP.h"
#include "net/ServerEndpoints.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "state/DataManager.h"
#include "state/Protocol.h"

using widgets::Show;

namespace {

constexpr int TEXT_NAME_REFUSED = 1104;
// The highest level index, not the count: levels run from 0 to 4, and the table below is sized
// from it as MAX_GRAPHICS + 1.
constexpr int MAX_GRAPHICS = 4;

// One row per level, found by its position, so the row order must match the numbers kept in the
// account's m_nGraphics.
struct GraphicsLevel {
    std::string_view english;
    std::string_view korean;
    int quality;  // an index into the engine's quality settings
};

// The top three rows share quality 6, so moving between them leaves the engine's quality index
// unchanged; the level number itself still goes to ApplyGraphicsResolution.
constexpr std::array<GraphicsLevel, MAX_GRAPHICS + 1> kGraphicsLevels{{
    {"Very Low", "매우낮음", 0},
    {"Low", "낮음", 1},
    {"Normal", "보통", 6},
    {"High", "높음", 6},
    {"Very High", "매우높음", 6},
}};

// Clamps before the cast, so a stored level outside the table still finds a row: 7 gives "Very
// High", and -1 gives "Very Low" instead of turning into a huge index.
const GraphicsLevel& LevelOf(int nGraphics) { return kGraphicsLevels[static_cast<size_t>(std::clamp(nGraphics, 0, MAX_GRAPHICS))]; }

}  // namespace

// Applies both halves of the stored level, resolution and quality; the option menu itself only
// sets the quality again when it closes.
void Lobby::InitGraphicsOption() {
    DataManager& data = DataManager::Instance();
    platform::Device& device = GetEngine().GetDevice();
    const int nGraphics = data.GetAccount().m_nGraphics;
    ApplyGraphicsResolution(device, data.m_Resolution, nGraphics);
    device.SetQualityLevel(LevelOf(nGraphics).quality);
}

// Brings the switch and the camera effect in line with the account, so the two agree before the
// menu is first opened.
void Lobby::InitOptionMenu() {
    const bool bCromatic = DataManager::Instance().GetAccount().m_bCromatic;
    if (platform::Toggle* toggle = m_tgChromatic.Get()) toggle->SetValue(bCromatic, false);
    if (platform::PostEffects* effects = m_CameraEffect.Get()) effects->SetChromaticAberration(bCromatic);
    m_bOptionMenu = false;
    Show(m_objOptionMenu, false);
}

// Fills the sliders and the level name from the account on each opening. The chromatic switch is
// not refilled, as InitOptionMenu sets it and OnPressChromatic copies each change to the account.
void Lobby::OnPressOptionMenuButton() {
    const Account& account = DataManager::Instance().GetAccount();
    m_bOptionMenu = true;
    Show(m_objOptionMenu, true);
    if (platform::Slider* x = m_sldSenseX.Get()) x->SetValue(account.m_fControlSensitiveX, false);
    if (platform::Slider* y = m_sldSenseY.Get()) y->SetValue(account.m_fControlSensitiveY, false);
    if (platform::Label* label = m_lbGraphicsOption.Get()) label->SetText(GraphicsLevelName(account.m_nGraphics));
    if (!m_Ads.m_bShowBanner) m_Ads.ShowBanner();
}

void Lobby::OnPressChangeGraphics(platform::GameObject& button) {
    // A reference into the account, so each press changes the stored level in memory at once;
    // applying the quality and saving wait for OnPressOptionClose.
    int& nGraphics = DataManager::Instance().GetAccount().m_nGraphics;
    if (button.GetName() == "btn_QualityLT") nGraphics = std::max(nGraphics - 1, 0);
    // Steps stop at the ends rather than wrap: pressing right at level 4 stays at 4, and left at 0
    // stays at 0.
    if (button.GetName() == "btn_QualityRT") nGraphics = std::min(nGraphics + 1, MAX_GRAPHICS);
    if (platform::Label* label = m_lbGraphicsOption.Get()) label->SetText(GraphicsLevelName(nGraphics));
}

// The effect changes at once, so the player sees the result with the menu still open; the save
// comes on closing. Without a toggle the stored value stays and is simply applied again.
void Lobby::OnPressChromatic() {
    bool& bCromatic = DataManager::Instance().GetAccount().m_bCromatic;
    if (const platform::Toggle* toggle = m_tgChromatic.Get()) bCromatic = toggle->GetValue();
    if (platform::PostEffects* effects = m_CameraEffect.Get()) effects->SetChromaticAberration(bCromatic);
}

// Closing is what commits the menu: there is no cancel path here, and the changes made by the
// other handlers are saved with the sliders.
void Lobby::OnPressOptionClose() {
    DataManager& data = DataManager::Instance();
    Account& account = data.GetAccount();
    // The sliders are read only here, so this must come before the save; a missing slider leaves
    // its stored sensitivity alone.
    if (const platform::Slider* x = m_sldSenseX.Get()) account.m_fControlSensitiveX = x->GetValue();
    if (const platform::Slider* y = m_sldSenseY.Get()) account.m_fControlSensitiveY = y->GetValue();
    m_bOptionMenu = false;
    Show(m_objOptionMenu, false);
    GetEngine().GetDevice().SetQualityLevel(LevelOf(account.m_nGraphics).quality);
    if (platform::PostEffects* effects = m_CameraEffect.Get()) effects->SetChromaticAberration(account.m_bCromatic);
    SaveOrTell();
    if (m_Ads.m_bShowBanner) m_Ads.HideBanner();
}

void Lobby::OnPressNameChange(platform::GameObject& button) {
    const std::string& name = button.GetName();
    if (name == "btn_NameChangeOpen") {
        Show(m_objRagistration, true);
        // The entry holds the current name as its value, so CHANGE without typing sends that name.
        if (platform::TextInput* input = m_ipRegistration.Get()) {
            input->SetValue(DataManager::Instance().GetAccount().GetName().value_or(""), false);
        }
    } else if (name == "btn_NameChange") {
        // Kept in a member because the reply handler takes no name: OnRecvRegistrationAck stores
        // this one.
        if (const platform::TextInput* input = m_ipRegistration.Get()) m_strRegistName = input->GetValue();
        const std::string id = DataManager::Instance().GetAccount().m_strdeviceUniqueIdentifier.value_or("");
        const ServerEndpoints endpoints(Protocol::URL(GetEngine().GetSettings()));
        PHP::Instance(GetEngine()).SendPacket(endpoints.UpdateName(id, m_strRegistName), false);
        Show(m_objRagistration, false);
        // The waiting panel stays up until the accepting or the refusing handler below hides it.
        Show(m_objWaiting, true);
    } else if (name == "btn_NameChangeClose") {
        Show(m_objRagistration, false);
    }
}

// The account's name changes here and not when the request is sent, so a refused name never
// reaches the save.
void Lobby::OnRecvRegistrationAck() {
    DataManager& data = DataManager::Instance();
    data.GetAccount().SetName(m_strRegistName);
    SaveOrTell();
    Show(m_objWaiting, false);
}

void Lobby::OnRecvRegistrationNak() {
    // Brings the entry back so the player can try another name; the account still has the old one.
    Show(m_objRagistration, true);
    Show(m_objWaiting, false);
    // With e_None as the message type, pressing OK just closes the box.
    SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_NAME_REFUSED), MESSAGE_TYPE::e_None);
}

std::string Lobby::GraphicsLevelName(int nGraphics) const {
    const GraphicsLevel& level = LevelOf(nGraphics);
    // Every language other than Korean gets the English name.
    const bool korean = DataManager::Instance().GetAccount().m_eLanguageOption == SystemLanguage::Korean;
    return std::string(korean ? level.korean : level.english);
}
