// FilterSpecification: the static query accessors and the per-query Constrainables.
#include "vantor/filter/FilterSpecification.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/Metadata.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace vantor::filter {

using okf::zero::query::AbstractQuery;
using okf::zero::query::InstanceAttachment;
using okf::zero::query::SearchClassMatchMode;

// Each term is built once, on first use (which builds the metamodel package), and lives until the
// process ends.

FilterSpecification::AttributeQuery<FilterMode> const& FilterSpecification::mode() {
    // A function-local static avoids depending on the initialisation order of globals in other
    // source files, and the language makes its first construction thread-safe.
    static AttributeQuery<FilterMode> const term({},
                                                 detail::package().prop_FilterSpecification_mode);
    return term;
}

FilterSpecification::RelationQuery<IFilter> const& FilterSpecification::filteredItem() {
    // The filtered item is a link to another element and so gets a relation term, where mode, a
    // plain value, gets an attribute term.
    static RelationQuery<IFilter> const term(
        {}, detail::package().prop_FilterSpecification_filteredItem);
    return term;
}

FilterSpecification::RelationQuery<Metadata> const& FilterSpecification::metadata() {
    static RelationQuery<Metadata> const term({},
                                              detail::package().prop_FilterSpecification_metadata);
    return term;
}

// Unlike the static terms, these members belong to one query and are attached to this very
// instance. The base comes first, so it is constructed before the members refer to it. The class
// is a parameter, which lets a caller constrain the search to a class other than the plain
// specification.
FilterSpecification::Constrainables::Constrainables(AbstractQuery& query,
                                                    okf::zero::meta::Class const& cls,
                                                    SearchClassMatchMode matchMode)
    : ModelElement::Constrainables(query, cls, matchMode),
      mode(InstanceAttachment(*this), detail::package().prop_FilterSpecification_mode),
      filteredItem(InstanceAttachment(*this),
                   detail::package().prop_FilterSpecification_filteredItem),
      metadata(InstanceAttachment(*this), detail::package().prop_FilterSpecification_metadata) {
}

// Delegates with the specification's own metaclass. The pair holds a reference to the query, so
// the terms work on the caller's query and not on a copy.
FilterSpecification::Constrainables::Constrainables(
    std::pair<AbstractQuery&, SearchClassMatchMode const> const& queryAndMode)
    : Constrainables(queryAndMode.first, FilterSpecification::metaClass(), queryAndMode.second) {
}

}  // namespace vantor::filter
