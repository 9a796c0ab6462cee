#include "server/ReplyText.h"

#include "server/TextRules.h"

namespace server {

namespace {

constexpr std::int32_t kFirstCharacterId = 1001;  // the character of slot 0; slot s is 1001 + s
constexpr std::int32_t kSlots = 4;

// A player without a record has no character, as it has no level; a slot outside 0 to 3 (only a
// store written before submissions were checked holds one) shows as the first character.
std::int32_t CharacterId(const BoardRow& row) {
    if (row.rank == 0) return 0;
    return kFirstCharacterId + (row.slot >= 0 && row.slot < kSlots ? row.slot : 0);
}

void AppendRow(std::string& out, const BoardRow& row) {
    const bool showable = row.name && !NameProblem(*row.name);
    const BestResults& best = row.results;
    out += std::to_string(row.rank);
    out += '!';
    out += showable ? std::string_view(*row.name) : kGuestName;
    for (const std::int32_t field : {CharacterId(row), row.level, best.score, best.wave, best.kills, best.headShots}) {
        out += '!';
        out += std::to_string(field);
    }
    out += '\n';
}

}  // namespace

std::string ReplyBody(std::int32_t messageId, std::string_view payload) {
    std::string body = std::to_string(messageId);
    body += '|';
    body += payload;
    return body;
}

std::string BoardPayload(const BoardView& view) {
    std::string payload;
    payload.reserve(40 * (view.top.size() + 1));
    AppendRow(payload, view.own);
    for (const BoardRow& row : view.top) AppendRow(payload, row);
    return payload;
}

}  // namespace server
