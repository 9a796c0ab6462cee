#pragma once
// The value ranges of the objects being read. An object's member or element values must lie
// side by side in Graph::values, yet records written inside it add values of their own while
// it is read. So the innermost object appends straight to Graph::values; when a record inside
// it opens a range, the values the outer one has so far move aside, and they join
// Graph::values when it closes. Nothing is held for what a record claims it holds, only for
// values actually read, so memory follows the bytes read however deep the nesting.

#include <cstdint>
#include <vector>

#include "state/nrbf/Graph.h"

namespace nrbf {

class ValueBlocks {
public:
    explicit ValueBlocks(std::vector<Value>& values) : m_values(values) {}

    void Open() {
        if (!m_open.empty() && !m_open.back().aside) {
            Range& outer = m_open.back();
            const size_t asideStart = m_aside.size();
            m_aside.insert(m_aside.end(), m_values.begin() + static_cast<std::ptrdiff_t>(outer.start), m_values.end());
            m_values.resize(outer.start);
            outer = Range{true, asideStart};
        }
        m_open.push_back(Range{false, m_values.size()});
    }

    void Add(const Value& value) { Next() = value; }

    // A new value at the end of the innermost range, to fill in place: a value built aside and
    // copied in stalls on reading back what was just written.
    Value& Next() { return Tail().emplace_back(); }
    // Where the innermost range's values go, for runs of them appended one after another while
    // nothing else opens or closes a range.
    std::vector<Value>& Tail() { return m_open.back().aside ? m_aside : m_values; }

    // Ends the innermost range: where it starts in Graph::values; count is its length.
    uint32_t Close(uint32_t& count) {
        const Range range = m_open.back();
        m_open.pop_back();
        if (!range.aside) {
            count = static_cast<uint32_t>(m_values.size() - range.start);
            return static_cast<uint32_t>(range.start);
        }
        const size_t first = m_values.size();
        m_values.insert(m_values.end(), m_aside.begin() + static_cast<std::ptrdiff_t>(range.start), m_aside.end());
        m_aside.resize(range.start);
        count = static_cast<uint32_t>(m_values.size() - first);
        return static_cast<uint32_t>(first);
    }

private:
    struct Range {
        bool aside;    // moved aside: a record inside it opened a range of its own
        size_t start;  // in Graph::values, or in m_aside once aside
    };

    std::vector<Value>& m_values;
    std::vector<Value> m_aside;
    std::vector<Range> m_open;  // innermost last
};

}  // namespace nrbf
