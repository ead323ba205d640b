// The one walk that every search of a manager's specifications makes (list order, first hit),
// and the identifier test that the searches share.
//
// Internal to the library. Each entry is taken through the sequence, which resolves a proxy
// entry, and is held by a handle while it is asked, so that a predicate that changes the model
// cannot free it under the walk. Questions that only read (whether an item is filtered) walk
// with `firstEntryReading` instead, which spares every entry that handle.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "okf/zero/Collections.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace vantor::filter::detail {

/// Whether two texts are equal: lengths first, then their characters as bytes. The standard
/// comparison of UTF-16 strings orders them character by character, two tests per character
/// and the common part of texts of different lengths walked first; a search over many entries
/// only needs to know whether they are the same.
inline bool sameText(std::u16string_view a, std::u16string_view b) noexcept {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

/// Whether `entry`'s identifier (getId) equals `id`, compared in place: searches over many
/// entries must not copy every identifier they look at.
inline bool hasId(FilterSpecification::Impl const& entry, std::u16string const& id) {
    IFilter const item = entry.getFilteredItem();
    return item ? sameText(item->getID(), id) : id.empty();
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

/// The same walk for a predicate that only reads: it changes neither the model nor the list,
/// so the list's own handle keeps every entry alive while it is asked, and an entry that is
/// neither a proxy nor dead is asked in place. Queries ask every entry, and a counted handle
/// per entry (two atomic operations) was a good part of their cost. Any other entry goes the
/// way of `firstEntry`. The entry found is handed out as a handle.
template <class Predicate>
FilterSpecification firstEntryReading(
    okf::zero::ElementSequence<FilterSpecification> const& filters, Predicate&& matches) {
    // The stored entries themselves, not the sequence's virtual size and checked access: a
    // proxy entry resolved below is replaced in place, the list keeps its length.
    std::vector<okf::zero::ModelElement> const& entries = filters.basicElements();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto const* stored = static_cast<FilterSpecification::Impl const*>(entries[i].get());
        if (stored && stored->isAlive() && !stored->isProxy()) {
            if (matches(*stored))
                return filters.get(i);
            continue;
        }
        FilterSpecification entry = filters.get(i);
        if (entry && matches(*entry.get()))
            return entry;
    }
    return FilterSpecification();
}

}  // namespace vantor::filter::detail
