#include "apps/kestrune/CodeArtNames.h"

#include <source_location>
#include <string_view>

#include "platform/render/WidgetArt.h"
#include "state/Character.h"

namespace {

constexpr int kCampaigns = 3;  // the lobby's campaigns, numbered from 1

std::string Place(const std::source_location& where) {
    return "apps/kestrune/CodeArtNames.cpp line " + std::to_string(where.line());
}

void Literal(std::vector<CodeArtName>& names, std::string_view name, std::source_location where = std::source_location::current()) {
    names.push_back({std::string(name), Place(where)});
}

// prefix + 1 .. prefix + last, as the code forms them from a number.
void Numbered(std::vector<CodeArtName>& names, std::string_view prefix, int last,
              std::source_location where = std::source_location::current()) {
    for (int n = 1; n <= last; ++n) names.push_back({std::string(prefix) + std::to_string(n), Place(where)});
}

}  // namespace

std::vector<CodeArtName> CodeArtNames() {
    std::vector<CodeArtName> names;
    // The inventory and store marks and prices (lobby/InventoryRefresh.cpp, lobby/StoreWeaponItemAddList.cpp).
    for (std::string_view name : {"ui_Lock_white", "ui_coin_gem", "ui_coin_gold", "ui_checkbox_enable", "ui_cash", "ui_gold"}) {
        Literal(names, name);
    }
    // An empty weapon slot in battle (battle/PlayManagerWeapons.cpp).
    Literal(names, "empty");
    // Portraits by character slot (lobby/LobbyMenu.cpp, lobby/CharacterMenu.cpp, lobby/LevelUp.cpp, the result screen).
    Numbered(names, "Char_0", Character::MAX_CHARACTER);
    Numbered(names, "Mission_End_Char_0", Character::MAX_CHARACTER);
    // The campaign's mission icons and pictures (lobby/BattleMenu.cpp, battle/PlayManagerResult.cpp); the
    // endless mode's result picture takes the campaign's number after its own name.
    Numbered(names, "ui_button_campaign_0", kCampaigns);
    Numbered(names, "ui_pic_campaign_0", kCampaigns);
    Numbered(names, "ui_pic_infinity_01", kCampaigns);
    // The window's own control art.
    for (std::string_view name : platform::widget_art::kAll) Literal(names, name);
    return names;
}
