#pragma once
// Objects by name (or by tag), each list in creation order, so that a search by name costs a
// look-up instead of a walk over the whole scene.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

class NameIndex {
public:
    void Add(const std::string& key, GameObject& object);
    void Remove(const std::string& key, const GameObject& object);
    // Every object under key, oldest first; empty when there is none.
    const std::vector<GameObject*>& Lookup(std::string_view key) const;
    void Clear() { m_lists.clear(); }

private:
    std::map<std::string, std::vector<GameObject*>, std::less<>> m_lists;
};

}  // namespace platform
