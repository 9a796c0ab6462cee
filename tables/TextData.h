#pragma once
// The text table, resource "text_data": every message the game shows, by id. Callers take
// the Korean text when the account's language is Korean and the English one otherwise.

#include <optional>
#include <string>

#include "tables/TextLayers.h"
#include "tables/XmlDataLoad.h"

class TextData : public XmlTable<TextLayers> {
public:
    explicit TextData(platform::TextResources resources = platform::TextResources::Default());

    std::optional<std::string> GetComment(int nID) const { return FieldOf(nID, &TextLayers::strComment); }
    std::optional<std::string> GetComment_kr(int nID) const { return FieldOf(nID, &TextLayers::strComment_kr); }
};
