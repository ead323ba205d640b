// VantorFilterSpecification: the static query accessors and the per-query Constrainables.
#include "vantor/filter/VantorFilterSpecification.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/Metadata.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace vantor::filter {

using okf::zero::query::AbstractQuery;
using okf::zero::query::SearchClassMatchMode;

// Each term is built once, on first use (which builds the metamodel package), and lives until the
// process ends.

VantorFilterSpecification::AttributeQuery<FilterMode> const& VantorFilterSpecification::mode() {
    // `mode` is declared by FilterSpecification, so the term uses that class's property. The empty
    // first argument ties it to no particular query.
    static AttributeQuery<FilterMode> const term({},
                                                 detail::package().prop_FilterSpecification_mode);
    // Every call returns this same object, so callers may hold on to the reference.
    return term;
}

// The target type is IFilter, matching the property's metamodel row; a relation term is used
// because the value is an element and not a plain value.
VantorFilterSpecification::RelationQuery<IFilter> const& VantorFilterSpecification::filteredItem() {
    static RelationQuery<IFilter> const term(
        {}, detail::package().prop_FilterSpecification_filteredItem);
    return term;
}

VantorFilterSpecification::RelationQuery<Metadata> const& VantorFilterSpecification::metadata() {
    // Like `filteredItem`, this points at a contained element, here a Metadata, so it too is a
    // relation term.
    static RelationQuery<Metadata> const term({},
                                              detail::package().prop_FilterSpecification_metadata);
    return term;
}

// Initializes nothing beyond the base, so the constraints come from FilterSpecification's part,
// built for the class and match mode given.
VantorFilterSpecification::Constrainables::Constrainables(AbstractQuery& query,
                                                          okf::zero::meta::Class const& cls,
                                                          SearchClassMatchMode matchMode)
    : FilterSpecification::Constrainables(query, cls, matchMode) {
}

// Supplies this class's metaclass and delegates, so both constructors share one path. The pair
// carries the query by reference, not as a copy.
VantorFilterSpecification::Constrainables::Constrainables(
    std::pair<AbstractQuery&, SearchClassMatchMode const> const& queryAndMode)
    : Constrainables(queryAndMode.first, VantorFilterSpecification::metaClass(),
                     queryAndMode.second) {
}

}  // namespace vantor::filter
