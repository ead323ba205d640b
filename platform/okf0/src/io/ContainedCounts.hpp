// How many elements an element being read contains through each of its properties, for the
// readers of the XML form: a link is told how many to expect, so that a list is sized once.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "ClassInfo.hpp"

namespace okf::zero::io::detail {

/// The counts of one element at a time; `clear` starts the next. An element has a handful of
/// containing properties, so a short list searched in order costs less than a map.
class ContainedCounts {
public:
    /// The count for `p`, zero the first time it is asked.
    std::size_t& of(PropertyInfo const& p) {
        for (auto& [property, count] : m_counts) {
            if (property == &p)
                return count;
        }
        return m_counts.emplace_back(&p, 0).second;
    }

    void clear() noexcept { m_counts.clear(); }

private:
    std::vector<std::pair<PropertyInfo const*, std::size_t>> m_counts;
};

}  // namespace okf::zero::io::detail
