#pragma once
// What the client and the game server agree on: the client version and the reply ids.

#include <string>
#include <string_view>

#include "platform/settings/Settings.h"

class Protocol {
public:
    static constexpr std::string_view VERSION = "1.0.0";  // sent with the login

    // The game server's base URL is the setting "server.url" (its path ends in "/kestrune/");
    // every endpoint is relative to it.
    static std::string URL(const platform::Settings& settings) { return settings.Get("server.url"); }

    static constexpr int RECV_NONE = -1;
    static constexpr int RECV_OK = 0;
    static constexpr int RECV_RANK_ACK = 1001;
    static constexpr int RECV_REGISTRATION_ACK = 1002;
    static constexpr int RECV_REGISTRATION_NAK = 1003;
    static constexpr int RECV_RANK_UPDATE_ACK = 1004;
};
