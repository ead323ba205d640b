// The one walk that every search of a manager's specifications makes (list order, first hit),
// and the identifier test that the searches share.
//
// Internal to the library. Each entry is taken through the sequence, which resolves a proxy
// entry, and is held by a handle while it is asked, so that a predicate that changes the model
// cannot free it under the walk.
#pragma once

#include <cstddef>
#include <string>

#include "okf/zero/Collections.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace vantor::filter::detail {

/// Whether `entry`'s identifier (getId) equals `id`, compared in place: searches over many
/// entries must not copy every identifier they look at.
inline bool hasId(FilterSpecification::Impl const& entry, std::u16string const& id) {
    IFilter const item = entry.getFilteredItem();
    return item ? item->getID() == id : id.empty();
}

/// The first live entry of `filters` for which `matches(entry)` holds; a null handle when none.
template <class Predicate>
FilterSpecification firstEntry(okf::zero::ElementSequence<FilterSpecification> const& filters,
                               Predicate&& matches) {
    for (std::size_t i = 0; i < filters.size(); ++i) {
        FilterSpecification entry = filters.get(i);
        if (entry && matches(*entry.get()))
            return entry;
    }
    return FilterSpecification();
}

}  // namespace vantor::filter::detail
