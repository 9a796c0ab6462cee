#include "server/ReplyText.h"

#include "server/TextRules.h"

namespace server {

namespace {

void AppendRow(std::string& out, const BoardRow& row) {
    const bool showable = row.name && !NameProblem(*row.name);
    const BestResults& best = row.results;
    out += std::to_string(row.rank);
    out += '!';
    out += showable ? std::string_view(*row.name) : kGuestName;
    for (const std::int32_t field : {row.slot, row.level, best.score, best.wave, best.kills, best.headShots}) {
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
