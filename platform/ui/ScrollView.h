#pragma once
// A clipped view over a content object (a list, usually a grid) that scrolls. The view's own
// rectangle is the visible window; scrolling moves the content from where it was placed.

#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widget.h"

namespace platform {

class ScrollView : public Widget {
public:
    // The object that scrolls; its current local position is the unscrolled one.
    void SetContent(Transform* content);
    Transform* GetContent() const;
    Vector2 GetScrollOffset() const { return m_offset; }
    void SetScrollOffset(Vector2 offset);
    // Back to the top of the content.
    void ResetPosition() { SetScrollOffset({}); }

private:
    Ref<GameObject> m_content;  // may be destroyed before the view
    Vector3 m_contentOrigin;    // the content's local position at offset zero
    Vector2 m_offset;
};

}  // namespace platform
