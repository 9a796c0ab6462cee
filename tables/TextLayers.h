#pragma once
// One row of the text table: a message in English and Korean.

#include <optional>
#include <string>

struct TextLayers {
    int nID = 0;
    std::optional<std::string> strComment;     // English
    std::optional<std::string> strComment_kr;  // Korean
};

template <typename Visitor>
void ForEachField(const TextLayers& t, Visitor&& visit) {
    visit("nID", t.nID);
    visit("strComment", t.strComment);
    visit("strComment_kr", t.strComment_kr);
}
