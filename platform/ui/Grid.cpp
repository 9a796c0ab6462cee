/*
 * Places children by a running index over the ones it counts, so a skipped inactive child leaves
 * no gap.
 */
#include "platform/ui/Grid.h"

#include "platform/scene/GameObject.h"

namespace platform {

void Grid::Reposition() {
    int index = 0;
    for (Transform* child : GetTransform().Children()) {
        if (m_hideInactive && !child->GetGameObject().IsActiveSelf()) continue;
        const int along = m_maxPerLine > 0 ? index % m_maxPerLine : index;
        const int line = m_maxPerLine > 0 ? index / m_maxPerLine : 0;
        const Vector3 place = m_arrangement == Arrangement::Horizontal
                                  ? Vector3{along * m_cell.x, -line * m_cell.y, 0}
                                  : Vector3{line * m_cell.x, -along * m_cell.y, 0};
        child->SetLocalPosition({place.x, place.y, child->GetLocalPosition().z});
        ++index;
    }
}

}  // namespace platform
