#pragma once
// The store's weapon list, on a grid object: when it starts, one entry per row of the weapon
// table, in table order, from the template "UI/Lobby/BuyWeaponItem".

#include <string>
#include <string_view>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class StoreWeaponItemAddList : public platform::Component {
public:
    static constexpr std::string_view ENTRY_TEMPLATE = "UI/Lobby/BuyWeaponItem";
    static constexpr float ENTRY_SPACING = 340;
    static constexpr float FIRST_ENTRY_X = -60;

    static platform::ComponentType ContentType();

    void Start() override;

    void InitItemList();
    void AddItem(const std::string& strName, const std::string& strPic, int nPrice, bool bCash);

    int m_nItemCount = 0;  // entries added so far
};
