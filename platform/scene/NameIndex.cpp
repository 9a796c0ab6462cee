/*
 * Files objects under string keys, keeping each list sorted by ascending id so that Add can find
 * an object's place by binary search.
 */
#include "platform/scene/NameIndex.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace platform {

namespace {
// World hands out ids from a rising counter, so the lower id is the older object.
bool OlderThan(const GameObject* a, const GameObject* b) { return a->GetId() < b->GetId(); }
}  // namespace

void NameIndex::Add(const std::string& key, GameObject& object) {
    std::vector<GameObject*>& list = m_lists[key];
    // New objects go last; a renamed older object goes to its place by creation order.
    list.insert(std::upper_bound(list.begin(), list.end(), &object, OlderThan), &object);
}

void NameIndex::Remove(const std::string& key, const GameObject& object) {
    const auto found = m_lists.find(key);
    if (found == m_lists.end()) return;
    std::erase(found->second, &object);
    // The key goes with its last object, and a reference that Lookup returned for it dies too.
    if (found->second.empty()) m_lists.erase(found);
}

const std::vector<GameObject*>& NameIndex::Lookup(std::string_view key) const {
    static const std::vector<GameObject*> kNone;
    const auto found = m_lists.find(key);
    return found != m_lists.end() ? found->second : kNone;
}

}  // namespace platform
