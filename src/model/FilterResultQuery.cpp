// FilterResult: the static query accessors and the per-query Constrainables.
#include "vantor/filter/FilterResult.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/FilterSpecification.hpp"

namespace vantor::filter {

using okf::zero::query::AbstractQuery;
using okf::zero::query::InstanceAttachment;
using okf::zero::query::SearchClassMatchMode;

// Each term is built once, on first use (which builds the metamodel package), and lives until the
// process ends.

FilterResult::AttributeQuery<bool> const& FilterResult::status() {
    // The first argument is empty here, where the matching Constrainables member gets an
    // attachment to its own instance, so this term belongs to no particular query. Initialization
    // of a local static is thread-safe.
    static AttributeQuery<bool> const term({}, detail::package().prop_FilterResult_status);
    return term;
}

FilterResult::AttributeQuery<std::u16string> const& FilterResult::data() {
    static AttributeQuery<std::u16string> const term({}, detail::package().prop_FilterResult_data);
    return term;
}

FilterResult::RelationQuery<FilterSpecification> const& FilterResult::specification() {
    // A relation term, not an attribute term, because the property refers to another element.
    static RelationQuery<FilterSpecification> const term(
        {}, detail::package().prop_FilterResult_specification);
    return term;
}

// The base is initialized before the members, so it already holds the query when they attach to
// this object. The caller chooses the class to search through cls.
FilterResult::Constrainables::Constrainables(AbstractQuery& query,
                                             okf::zero::meta::Class const& cls,
                                             SearchClassMatchMode matchMode)
    : ModelElement::Constrainables(query, cls, matchMode),
      status(InstanceAttachment(*this), detail::package().prop_FilterResult_status),
      data(InstanceAttachment(*this), detail::package().prop_FilterResult_data),
      specification(InstanceAttachment(*this), detail::package().prop_FilterResult_specification) {
}

// Fixes the class to FilterResult. The pair holds a reference, so the caller's own query is
// constrained and not a copy.
FilterResult::Constrainables::Constrainables(
    std::pair<AbstractQuery&, SearchClassMatchMode const> const& queryAndMode)
    : Constrainables(queryAndMode.first, FilterResult::metaClass(), queryAndMode.second) {
}

}  // namespace vantor::filter
