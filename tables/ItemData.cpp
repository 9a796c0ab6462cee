/*
 * Fills one Items row per "item" element and finds ids by name; the base constructor does the
 * loading and calls ReadItem for each element.
 */
#include "tables/ItemData.h"

namespace {

Items ReadItem(XmlRow& row) {
    Items i;
    i.nID = row.Int("id");
    i.strName = row.Text("name");
    i.strNamekr = row.Text("name_kr");
    i.strPicture = row.Text("pic");
    i.eType = static_cast<ITEM_TYPE>(row.Int("type"));
    i.nWidth = row.Int("width");
    i.nHeight = row.Int("height");
    // Each child call consumes an element, so these calls must follow the file's order. An absent
    // comment becomes an empty string, an absent comment_kr stays null.
    i.strComment = row.ChildText("comment", std::string());
    i.strComment_kr = row.ChildText("comment_kr", std::nullopt);
    i.nLevel = row.ChildInt("level", 0);
    i.nStack = row.ChildInt("stack", 99);
    i.nGold = row.ChildInt("gold", 0);
    i.nCash = row.ChildInt("cash", 0);
    i.nGauge = row.ChildInt("gauge", 0);
    return i;
}

}  // namespace

ItemData::ItemData(platform::TextResources resources) : XmlTable(std::move(resources), "item_data", "item", ReadItem) {}

int ItemData::GetID(const std::string& strName) const {
    // Both names are tested row by row, so an earlier Korean match beats a later English one.
    return IdOfFirst([&](const Items& i) { return i.strName == strName || i.strNamekr == strName; });
}

Items ItemData::GetItems(int nID) const { return RowOf(nID); }
