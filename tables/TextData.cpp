/*
 * Loads the message rows, one per "text" element; a message absent in either language stays null
 * rather than empty.
 */
#include "tables/TextData.h"

namespace {

TextLayers ReadText(XmlRow& row) {
    TextLayers t;
    t.nID = row.Int("id");
    t.strComment = row.ChildText("comment", std::nullopt);
    t.strComment_kr = row.ChildText("comment_kr", std::nullopt);
    return t;
}

}  // namespace

TextData::TextData(platform::TextResources resources) : XmlTable(std::move(resources), "text_data", "text", ReadText) {}
