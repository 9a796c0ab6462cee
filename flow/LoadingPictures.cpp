/*
 * Keeps the drawn index in the state root and enables the picture there; an unset reference can
 * still be drawn, and then none shows.
 */
#include "flow/LoadingPictures.h"

#include "state/DataManager.h"

namespace loading_pictures {

void DrawNext(platform::Random& random, const Pictures& pictures) {
    DataManager& data = DataManager::Instance();
    data.m_nLoadImageIndex = random.Range(0, COUNT);
    for (int i = 0; i < COUNT; ++i) {
        if (platform::Texture* picture = pictures[static_cast<size_t>(i)].Get()) picture->SetEnabled(i == data.m_nLoadImageIndex);
    }
}

}  // namespace loading_pictures
