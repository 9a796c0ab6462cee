#pragma once
// Lays its children out in cells, in child order: along x (or y) up to maxPerLine cells a
// line, lines going down (or right). Reposition after adding or removing children.

#include "platform/ui/Widget.h"

namespace platform {

class Grid : public Widget {
public:
    enum class Arrangement { Horizontal, Vertical };

    void SetArrangement(Arrangement arrangement) { m_arrangement = arrangement; }
    void SetCellSize(Vector2 size) { m_cell = size; }
    Vector2 GetCellSize() const { return m_cell; }
    // 0: one line without end.
    void SetMaxPerLine(int count) { m_maxPerLine = count > 0 ? count : 0; }
    // Inactive children take no cell unless this is off.
    void SetHideInactive(bool hide) { m_hideInactive = hide; }

    void Reposition();

private:
    Arrangement m_arrangement = Arrangement::Horizontal;
    Vector2 m_cell{200, 200};
    int m_maxPerLine = 0;
    bool m_hideInactive = true;
};

}  // namespace platform
