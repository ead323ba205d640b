// FilterManager: the static query accessors and the per-query Constrainables.
#include "vantor/filter/FilterManager.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/FilterSpecification.hpp"

namespace vantor::filter {

using okf::zero::query::AbstractQuery;
using okf::zero::query::InstanceAttachment;
using okf::zero::query::SearchClassMatchMode;

// Each term is built once, on first use (which builds the metamodel package), and lives until the
// process ends.

FilterManager::AttributeQuery<std::u16string> const& FilterManager::fileName() {
    static AttributeQuery<std::u16string> const term({},
                                                     detail::package().prop_FilterManager_fileName);
    return term;
}

FilterManager::RelationQuery<FilterSpecification> const& FilterManager::filters() {
    static RelationQuery<FilterSpecification> const term(
        {}, detail::package().prop_FilterManager_filters);
    return term;
}

FilterManager::Constrainables::Constrainables(AbstractQuery& query,
                                              okf::zero::meta::Class const& cls,
                                              SearchClassMatchMode matchMode)
    : ModelElement::Constrainables(query, cls, matchMode),
      fileName(InstanceAttachment(*this), detail::package().prop_FilterManager_fileName),
      filters(InstanceAttachment(*this), detail::package().prop_FilterManager_filters) {
}

FilterManager::Constrainables::Constrainables(
    std::pair<AbstractQuery&, SearchClassMatchMode const> const& queryAndMode)
    : Constrainables(queryAndMode.first, FilterManager::metaClass(), queryAndMode.second) {
}

}  // namespace vantor::filter
