/*
 * The language option is read at each call, so a change applies from the next lookup on.
 */
#include "flow/GameText.h"

#include "state/DataManager.h"
#include "state/SystemLanguage.h"

std::optional<std::string> GameText(DataManager& data, int nID) {
    const TextData& texts = data.GetTextData();
    return data.GetAccount().m_eLanguageOption == SystemLanguage::Korean ? texts.GetComment_kr(nID) : texts.GetComment(nID);
}
