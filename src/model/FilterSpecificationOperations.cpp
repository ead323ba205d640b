// FilterSpecification::Impl: the filtering operations of a plain specification. A plain
// specification has no check list, so its check operations answer "no" without looking at
// anything; VantorFilterSpecification::Impl gives them their meaning.
#include "vantor/filter/FilterSpecificationImpl.hpp"

#include "FilterSearch.hpp"

namespace vantor::filter {

bool FilterSpecification::Impl::isResolvedItemFiltered(std::u16string const& data) const {
    // Resolved into a handle first, which keeps the item for the call even if resolving
    // changes the model.
    IFilter const item = getFilteredItem();
    return item ? item->isFiltered(data) : false;
}

bool FilterSpecification::Impl::isType(FilterType const& type, std::u16string const& id) const {
    return getType() == type && detail::hasId(*this, id);
}

void FilterSpecification::Impl::addCheck(std::u16string const& /*check*/) {
}

unsigned char FilterSpecification::Impl::isCheckType(FilterType const& /*type*/,
                                                     std::u16string const& /*id*/,
                                                     std::u16string const& /*check*/) const {
    return 0;
}

bool FilterSpecification::Impl::isCheckFiltered(std::u16string const& /*check*/,
                                                std::u16string const& /*data*/) const {
    return false;
}

}  // namespace vantor::filter
