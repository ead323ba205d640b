// VantorFilterManager: the static query accessors and the per-query Constrainables.
#include "vantor/filter/VantorFilterManager.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/FilterSpecification.hpp"

namespace vantor::filter {

using okf::zero::query::AbstractQuery;
using okf::zero::query::InstanceAttachment;
using okf::zero::query::SearchClassMatchMode;

// Each term is built once, on first use (which builds the metamodel package), and lives until the
// process ends.

VantorFilterManager::AttributeQuery<std::u16string> const& VantorFilterManager::fileName() {
    // The empty first argument stands where the Constrainables constructor below passes
    // InstanceAttachment(*this), so this shared term is not attached to any one query. The
    // property is the one FilterManager declares, not a copy owned by this class.
    static AttributeQuery<std::u16string> const term({},
                                                     detail::package().prop_FilterManager_fileName);
    // The static makes the returned reference safe to keep: later calls hand back the same object.
    return term;
}

VantorFilterManager::AttributeQuery<std::u16string> const& VantorFilterManager::modelName() {
    static AttributeQuery<std::u16string> const term(
        {}, detail::package().prop_VantorFilterManager_modelName);
    return term;
}

VantorFilterManager::RelationQuery<FilterSpecification> const& VantorFilterManager::filters() {
    // A relation term rather than an attribute term, because `filters` holds FilterSpecification
    // elements and not plain values.
    static RelationQuery<FilterSpecification> const term(
        {}, detail::package().prop_FilterManager_filters);
    return term;
}

// The base part is built first and covers what FilterManager can constrain. `modelName` then
// attaches to *this, so conditions placed on it belong to this query.
VantorFilterManager::Constrainables::Constrainables(AbstractQuery& query,
                                                    okf::zero::meta::Class const& cls,
                                                    SearchClassMatchMode matchMode)
    : FilterManager::Constrainables(query, cls, matchMode),
      modelName(InstanceAttachment(*this), detail::package().prop_VantorFilterManager_modelName) {
}

// Fixes the class to VantorFilterManager and forwards the rest. The pair holds a reference, so the
// constraints work on the caller's query object itself.
VantorFilterManager::Constrainables::Constrainables(
    std::pair<AbstractQuery&, SearchClassMatchMode const> const& queryAndMode)
    : Constrainables(queryAndMode.first, VantorFilterManager::metaClass(), queryAndMode.second) {
}

}  // namespace vantor::filter
