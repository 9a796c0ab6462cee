#pragma once
// The reply bodies the game reads: "id|payload", and the leaderboard rows
// "rank!name!character!level!score!wave!kills!head" each ended by a line feed, where the
// character is its id in the game's character table (1001 to 1004), not the slot.

#include <cstdint>
#include <string>
#include <string_view>

#include "server/Store.h"

namespace server {

// Message ids of the replies; 0 carries a plain payload (the login verdict, a report's receipt).
inline constexpr std::int32_t kPlainReply = 0;
inline constexpr std::int32_t kRankListReply = 1001;
inline constexpr std::int32_t kNameAcceptedReply = 1002;
inline constexpr std::int32_t kNameRefusedReply = 1003;
inline constexpr std::int32_t kRankUpdatedReply = 1004;

// The name of a row whose account shows none.
inline constexpr std::string_view kGuestName = "Guest";

std::string ReplyBody(std::int32_t messageId, std::string_view payload = {});

// The own row first, then the top rows. A name is checked once more as it is written: one that
// could break a row is written as the guest name.
std::string BoardPayload(const BoardView& view);

}  // namespace server
