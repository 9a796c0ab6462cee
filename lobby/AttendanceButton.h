#pragma once
// One day entry of the attendance calendar: its button, the labels under it (the day, then the
// item name) and the sprites under it (the frame, the check mark, the item icon), cached from
// the entry's own object and fetched again whenever one of them has gone.

#include <string>
#include <vector>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

class AttendanceButton : public platform::Component {
public:
    static constexpr size_t LABEL_COUNT = 2;
    static constexpr size_t SPRITE_COUNT = 3;
    static constexpr size_t SPRITE_CHECK = 1;

    static platform::ComponentType ContentType();

    void Update() override;

    void InitComponent();
    void SetAttendanceCheck(bool bCheck);  // shows or hides the check mark
    void SetEnableButton(bool bEnable);

    platform::Ref<platform::Button> m_Button;
    std::vector<platform::Ref<platform::Label>> m_ItemLabel;
    std::vector<platform::Ref<platform::Sprite>> m_ItemSprite;

private:
    void FetchButton();
    void FetchLabels();
    void FetchSprites();
};
