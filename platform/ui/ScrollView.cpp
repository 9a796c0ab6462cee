/*
 * Scrolls by setting the content's local position to its remembered origin plus the offset, so
 * repeated calls do not accumulate.
 */
#include "platform/ui/ScrollView.h"

#include "platform/scene/GameObject.h"

namespace platform {

void ScrollView::SetContent(Transform* content) {
    m_content = content != nullptr ? &content->GetGameObject() : nullptr;
    m_contentOrigin = content != nullptr ? content->GetLocalPosition() : Vector3{};
    // The offset restarts at zero because the position just recorded counts as unscrolled.
    m_offset = {};
}

Transform* ScrollView::GetContent() const {
    GameObject* content = m_content.Get();
    return content != nullptr ? &content->GetTransform() : nullptr;
}

void ScrollView::SetScrollOffset(Vector2 offset) {
    m_offset = offset;
    if (Transform* content = GetContent()) {
        content->SetLocalPosition(m_contentOrigin + Vector3{offset.x, offset.y, 0});
    }
}

}  // namespace platform
