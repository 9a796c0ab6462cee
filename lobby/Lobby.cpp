/*
 * Starts the lobby, runs its frame and turns finished server replies into screen changes. Start
 * prepares the adverts, the version label, the account and the network object before InitVariable
 * opens a menu and lets the screens set themselves up. From then on Update redraws the account bar
 * and polls the flags the network object raises, so replies are handled on the lobby's own frame.
 * The account in DataManager is the state these steps share.
 */
#include "lobby/Lobby.h"

#include "flow/AccountStart.h"
#include "flow/GameText.h"
#include "flow/GuestName.h"
#include "net/PHP.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "state/DataManager.h"
#include "state/GameState.h"
#include "state/Protocol.h"

namespace {

constexpr int TEXT_NO_ANSWER = 1101;
constexpr int TEXT_NO_VIDEO = 1029;

}  // namespace

// Both callbacks capture this, so they are valid only while this lobby exists at the same address.
// The first raises the loading covers, the second reports text 1029 in an OK box.
Lobby::Lobby()
    : m_Ads(ADS_REWARD::e_GOLD, {[this] { ShowLoadingBG(); },
                                 [this] { SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_NO_VIDEO), MESSAGE_TYPE::e_None); }}) {}

void Lobby::Awake() { InitGraphicsOption(); }

// The account has to be loaded before its device identifier is passed on, and before InitVariable,
// whose screens read it.
void Lobby::Start() {
    m_Ads.InitAds(GetEngine());
    if (platform::Label* version = m_lbVersion.Get()) version->SetText(GetEngine().GetDevice().ApplicationVersion());
    LoadOrCreateAccount();
    DataManager& data = DataManager::Instance();
    data.SetIdentifier(data.GetAccount().m_strdeviceUniqueIdentifier);
    PHP::Instance(GetEngine());  // made after this controller, so its replies are seen here first
    InitVariable();
}

void Lobby::LoadOrCreateAccount() { ::LoadOrCreateAccount(GetEngine()); }

void Lobby::InitVariable() {
    DataManager& data = DataManager::Instance();
    // Hidden before the first menu opens, so a level earned in the last battle shows at once.
    if (platform::GameObject* popup = m_objLevelUpPopup.Get()) popup->SetActive(false);
    SetLobbyStatus(data.m_nGameState == GameState::PLAY ? LOBBY_STATUS::e_BATTLE : LOBBY_STATUS::e_TOPMENU);
    // Overwritten only after the line above has read it: a lobby entered from PLAY opens on the
    // battle menu, any other on the top menu.
    data.m_nGameState = GameState::LOBBY;
    InitInventory();
    InitMessageBox();
    InitRandomBoxItem();
    InitCharacterInfo();
    InitOptionMenu();
    InitAttendance();
    for (const ObjectRef& hidden : {m_objCredit, m_objWaiting, m_objLoading}) {
        if (platform::GameObject* object = hidden.Get()) object->SetActive(false);
    }
    loading_pictures::DrawNext(GetEngine().GetRandom(), m_texLoading);
}

std::string Lobby::CreateInstanceID() { return MakeGuestName(GetEngine().GetRandom()); }

void Lobby::Update() {
    if (!CheckWalletIntegrity()) return;
    UpdateAccountInfo();
    UpdateNotify();
    UpdateNetwork();
    UpdateAdReward();
    m_Ads.UpdateAdInterstitial();
    // The device's back key is polled and does nothing: it never leaves the lobby.
    UpdateMissionBoard();
}

bool Lobby::CheckWalletIntegrity() const { return true; }

// Runs each frame, so a change of gold, gems, name or experience shows without a refresh call. An
// account without a name shows an empty label.
void Lobby::UpdateAccountInfo() {
    const Account& account = DataManager::Instance().GetAccount();
    const Player& player = CurrentPlayer();
    const std::string name = account.GetName().value_or("");
    if (platform::Label* gold = m_lbGold.Get()) gold->SetText(DataManager::GetThousandCommaText(account.GetGold()));
    if (platform::Label* gem = m_lbGem.Get()) {
        // Paid gems have no cap, so with the free ones they may pass 32 bits.
        gem->SetText(DataManager::GetThousandCommaText(int64_t{account.GetCash()} + account.GetFreeCash()));
    }
    for (const platform::Ref<platform::Label>& label : {m_lbName, m_lbCharacterName}) {
        if (platform::Label* shown = label.Get()) shown->SetText(name);
    }
    if (platform::Label* level = m_lbLevel.Get()) level->SetText("Lv." + std::to_string(player.GetLevel()));
    if (platform::Sprite* exp = m_sprExp.Get()) {
        // The casts keep the fraction: 30 of 120 experience fills 0.25, where integer division
        // would give 0. A maximum of zero or less leaves the bar empty instead of dividing by it.
        const int maxExp = account.GetMaxExp(player.GetLevel());
        exp->SetFillAmount(maxExp > 0 ? static_cast<float>(player.GetExp()) / static_cast<float>(maxExp) : 0.0f);
    }
}

// Each flag is cleared before it is acted on, so one reply is handled once and a flag raised by a
// handler survives until the next frame. A timeout doesn't end the method: a completed reply can
// still be handled in the same frame.
void Lobby::UpdateNetwork() {
    PHP& php = PHP::Instance(GetEngine());
    if (php.m_bNoAnswer) {
        php.m_bNoAnswer = false;
        if (platform::GameObject* waiting = m_objWaiting.Get()) waiting->SetActive(false);
        SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_NO_ANSWER), MESSAGE_TYPE::e_None);
    }
    if (!php.m_bRecvComplete) return;
    php.m_bRecvComplete = false;
    switch (php.m_nMsgID) {
        case Protocol::RECV_RANK_ACK: OnRecvRankList(); return;
        case Protocol::RECV_REGISTRATION_ACK: OnRecvRegistrationAck(); return;
        case Protocol::RECV_REGISTRATION_NAK: OnRecvRegistrationNak(); return;
        // The rank list is requested only once the server has acknowledged the player's record.
        case Protocol::RECV_RANK_UPDATE_ACK: SendReadRankListReq(); return;
        default: return;  // no other reply is the lobby's
    }
}

std::string Lobby::GetText(int nID) const { return GameText(DataManager::Instance(), nID).value_or(""); }

// The returned reference is to m_strMessage, which the next call overwrites; copy the text to hold
// two at once.
const std::string& Lobby::MessageText(int nID) {
    m_strMessage = GetText(nID);
    return m_strMessage;
}

Player& Lobby::CurrentPlayer() const { return DataManager::Instance().GetAccount().GetPlayer(); }

void Lobby::ShowLoadingBG() {
    for (const ObjectRef& cover : {m_objLoading, m_objWaiting}) {
        if (platform::GameObject* object = cover.Get()) object->SetActive(true);
    }
}
