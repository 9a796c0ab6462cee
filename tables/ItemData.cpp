/*
 * Supplies XmlTable with ReadItem, which fills one Items from an "item" row of "item_data", and
 * looks up ids by either name.
 */
#include "tables/ItemData.h"

namespace {

Items ReadItem(XmlRow& row) {
    Items i;
    i.nID = row.Int("id");
    i.strName = row.Name("name");
    i.strNamekr = row.Name("name_kr");
    i.strPicture = row.Name("pic");
    // The enum's base is int32_t, so the cast keeps a number without an enumerator, such as 8.
    i.eType = static_cast<ITEM_TYPE>(row.Int("type"));
    i.nWidth = row.Int("width", kAmount);
    i.nHeight = row.Int("height", kAmount);
    i.strComment = row.ChildText("comment", std::string());
    i.strComment_kr = row.ChildText("comment_kr", std::nullopt);
    i.nLevel = row.ChildInt("level", 0, kAmount);
    i.nStack = row.ChildInt("stack", 99, kAmount);
    i.nGold = row.ChildInt("gold", 0, kAmount);
    i.nCash = row.ChildInt("cash", 0, kAmount);
    i.nGauge = row.ChildInt("gauge", 0, kAmount);
    return i;
}

}  // namespace

ItemData::ItemData(platform::TextResources resources) : XmlTable(std::move(resources), "item_data", "item", ReadItem) {}

int ItemData::GetID(const std::string& strName) const {
    // One pass tests both names, so an earlier row's Korean match beats a later English one.
    return IdOfFirst([&](const Items& i) { return i.strName == strName || i.strNamekr == strName; });
}

Items ItemData::GetItems(int nID) const { return RowOf(nID); }
