#pragma once
// Naming a place in the save graph for error messages: "root.m_Account.m_Player[2].nID", and
// what was found there ("a string", "class Account", "null").

#include <cstdint>
#include <string>
#include <string_view>

#include "state/nrbf/Graph.h"

namespace nrbf {

// One step of a path; steps live on the stack of the walk and point at their parent.
struct Where {
    const Where* parent = nullptr;
    std::string_view name;  // a member name, or empty for an array element
    int64_t index = -1;     // the element index, or -1 for a member

    std::string Path() const;
};

std::string Describe(const Graph& graph, const Value& value);

}  // namespace nrbf
