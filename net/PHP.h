#pragma once
// The per-scene request runner: sends the game's requests to the game server, completes them
// in a resumable task, splits each reply into a message id and a payload, stores ranking lists
// in the state root, and flags a watched request that got no answer within 30 seconds.
// Scene controllers poll its fields from their own per-frame steps; a controller made before
// the runner's object sees a reply before the runner's own per-frame step consumes it.

#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/HttpRequest.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"
#include "state/Enumerations.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

class PHP : public platform::Component {
public:
    static constexpr float NO_ANSWER_SECONDS = 30.0f;  // a watched request waits this long

    // The runner of the engine's current scene; the first use in a scene makes the scene object
    // "PHP" that carries it. It goes with its scene, pending replies and all.
    static PHP& Instance(platform::Engine& engine);
    static void ResetInstanceForTests();

    // A request sent with bLog false is watched for an answer, and its reply is the one the
    // fields below await; with true it is not watched, and its reply reaches them only while no
    // watched request awaits one (the title's login), so it never overwrites nor cancels theirs.
    void SendPacket(const std::string& strURL, bool bLog);
    std::shared_ptr<const platform::HttpRequest> GET(const std::string& url);
    std::shared_ptr<const platform::HttpRequest> POST(const std::string& url, const std::map<std::string, std::string>& post);

    const std::optional<std::string>& GetReqMsg() const { return m_strReqMsg; }
    // Splits a reply "id|payload"; a reply whose id is not a decimal number is dropped (false).
    bool ParketParsing(std::string_view strMsg);
    // The reply of a request, once it comes; a ranking list in it is kept as the kind asked for.
    platform::Task WaitForRequest(std::shared_ptr<const platform::HttpRequest> request, RANK_TYPE eAskedRankType);

    void Update() override;
    void UpdatePacketTime();
    void UpdatePacket();
    // Sends every kept report of a saved change (DataManager::Reports) that is not on its way,
    // oldest first, numbered. An answered report leaves the device, and so does one the server
    // refuses as malformed, which it never will take; after any other failure the reports wait
    // REPORT_RETRY_SECONDS before they go again. Their replies never reach the fields above.
    // A report on its way stays so when the scene and its runner go: the next scene's runner
    // reads its answer rather than sending it again.
    void UpdateReports();
    void OnDestroy() override;

    static constexpr double REPORT_RETRY_SECONDS = 10.0;  // of unscaled time

    static PHP* s_Instance;                    // the current scene's runner
    static platform::GameObject* container;    // the scene object that carries it
    // The reports on their way, by request number: they outlive the runner that sent them.
    static std::map<std::int64_t, std::shared_ptr<const platform::HttpRequest>> s_ReportsOnTheirWay;

    bool m_bRecvMsg = false;                   // a reply was received and split, not yet processed
    bool m_bRecvComplete = false;              // a reply with id 1001 to 1004 was processed
    int m_nMsgID = 0;                          // message id of the last reply
    std::optional<std::string> m_strReqMsg;    // payload of the last reply
    float m_fSendTime = 0;                     // seconds since the watched request was sent
    bool m_bPacketSend = false;                // a watched request is outstanding
    bool m_bNoAnswer = false;                  // the watched request got no reply in time

private:
    // Takes the answers that have come: an answered report leaves the outbox.
    void SettleReports();
    // The watched request's reply was unreadable: as if it had not come in time.
    void GiveUpWaiting();

    std::shared_ptr<const platform::HttpRequest> m_Awaited;  // the watched request whose reply is awaited
    RANK_TYPE m_eReplyRankType = RANK_TYPE::e_SCORE;         // the kind a ranking list in the reply was asked as

    double m_dReportsDueAt = 0;  // unscaled time before which no report is sent

    // Stores the ranking rows of the payload as that rank type; false when a row is malformed
    // (the rows before it are kept).
    bool StoreRankList(std::string_view payload, RANK_TYPE eType);
};
