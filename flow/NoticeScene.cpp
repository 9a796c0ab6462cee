/*
 * Fills two labels once, at the start, from the text table in the device's language, and closes
 * the game on the button press. The message id must be set before Start, which reads it.
 */
#include "flow/NoticeScene.h"

#include "platform/content/ComponentTypeOf.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "state/DataManager.h"
#include "state/SystemLanguage.h"

platform::ComponentType NoticeScene::ContentType() {
    return platform::ComponentTypeOf<NoticeScene>("NoticeScene")
        .Property<platform::TextId>("messageId", [](NoticeScene& notice, platform::TextId id) { notice.m_nMessageId = id.id; })
        .Field("m_lbMessage", &NoticeScene::m_lbMessage)
        .Field("m_lbOK", &NoticeScene::m_lbOK)
        .Handler("OnPressOK", &NoticeScene::OnPressOK)
        .Done();
}

void NoticeScene::Start() {
    const TextData& texts = DataManager::Instance().GetTextData();
    const bool korean = GetEngine().GetDevice().SystemLanguage() == static_cast<int>(SystemLanguage::Korean);
    // An id the table lacks gives an empty label, not an error.
    const auto text = [&](int id) { return (korean ? texts.GetComment_kr(id) : texts.GetComment(id)).value_or(""); };
    // Both labels are used without a test, so the scene must bind them.
    m_lbMessage->SetText(text(m_nMessageId));
    m_lbOK->SetText(text(OK_TEXT_ID));
}

void NoticeScene::OnPressOK() { GetEngine().GetDevice().Quit(); }
