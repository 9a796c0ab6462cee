#pragma once
// The game's texts by id: Korean when the account's language option is Korean, English
// otherwise; nullopt for an id the text table does not have.

#include <optional>
#include <string>

class DataManager;

std::optional<std::string> GameText(DataManager& data, int nID);
