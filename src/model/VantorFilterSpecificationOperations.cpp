// VantorFilterSpecification::Impl: the check list's part of filtering, and making the filtered
// item from a type and an identifier.
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

#include "CreateFilter.hpp"
#include "FilterSearch.hpp"

#include <string_view>

namespace vantor::filter {

namespace {

/// The check entry that matches every check ID when a check is asked to be filtered. It is a
/// literal two-character entry, never a pattern.
constexpr std::u16string_view WILDCARD = u".*";

}  // namespace

void VantorFilterSpecification::Impl::addCheck(std::u16string const& check) {
    getChecksMutable().push_back(check);
}

unsigned char VantorFilterSpecification::Impl::isCheckType(FilterType const& type,
                                                           std::u16string const& id,
                                                           std::u16string const& check) const {
    if (getType() != type || !detail::hasId(*this, id))
        return 0;
    for (std::u16string const& entry : getChecks()) {
        if (detail::sameText(entry, check))
            return 1;
    }
    return 2;
}

bool VantorFilterSpecification::Impl::isCheckFiltered(std::u16string const& check,
                                                      std::u16string const& data) const {
    // The filtered item may be costly to ask (it reads the block diagrams): only a matching
    // entry consults it, and the first "yes" ends the walk.
    for (std::u16string const& entry : getChecks()) {
        if ((detail::sameText(entry, check) || detail::sameText(entry, WILDCARD)) &&
            isFiltered(data))
            return true;
    }
    return false;
}

void VantorFilterSpecification::Impl::addVantorFilter(std::u16string const& id,
                                                      FilterType const& type,
                                                      FilterMode const& mode) {
    IFilter const item = createFilter(getModel(), type);
    item->setID(id);
    setFilteredItem(item);
    setMode(mode);
}

}  // namespace vantor::filter
