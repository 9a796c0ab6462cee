#pragma once
// The controller of the notice scenes "VersionUpdate" and "blocked": a message from the text
// table and a button that closes the game, since there is nothing more to do here. The texts
// follow the device's language, as the login that led here does not change the account.

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Label.h"

class NoticeScene : public platform::Component {
public:
    static constexpr int OK_TEXT_ID = 9003;

    static platform::ComponentType ContentType();

    void Start() override;

    // The notice's "OK" button.
    void OnPressOK();

    int m_nMessageId = 0;  // the message's text id, set in the scene
    platform::Ref<platform::Label> m_lbMessage;
    platform::Ref<platform::Label> m_lbOK;
};
