// TitleScene: the login sent at start-up and the verdicts its reply may carry.

#include "flow/TitleScene.h"

#include "net/PHP.h"
#include "net/ServerEndpoints.h"
#include "platform/engine/Engine.h"
#include "platform/log/DebugLog.h"
#include "state/DataManager.h"
#include "state/Protocol.h"
#include "state/SceneNames.h"

namespace {

constexpr std::string_view kNewerVersionNeeded = "999";
constexpr std::string_view kAccountBlocked = "1000";

}  // namespace

void TitleScene::SendLogin(const std::string& strDeviceId) {
    const ServerEndpoints endpoints(Protocol::URL(GetEngine().GetSettings()));
    const std::string url = endpoints.LoginAccount(strDeviceId, DataManager::Instance().GetAccount().m_nCount);
    platform::DebugLog::Write(url);
    // Not watched: the title never waits for the server.
    PHP::Instance(GetEngine()).SendPacket(url, true);
}

void TitleScene::UpdateNetwork() {
    // This controller is made before the scene's runner, so it sees a reply before the runner's
    // own step clears the flag. Only the payload decides, never the message id.
    PHP& php = PHP::Instance(GetEngine());
    if (!php.m_bRecvMsg) return;
    const std::string payload = php.GetReqMsg().value_or("");
    if (payload == kNewerVersionNeeded) {
        GetEngine().LoadScene(SceneNames::VersionUpdate);
    } else if (payload == kAccountBlocked) {
        GetEngine().LoadScene(SceneNames::blocked);
    }
    php.m_bRecvMsg = false;
}
