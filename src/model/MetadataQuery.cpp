// Metadata: the static query accessors and the per-query Constrainables.
#include "vantor/filter/Metadata.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

using okf::zero::query::AbstractQuery;
using okf::zero::query::InstanceAttachment;
using okf::zero::query::SearchClassMatchMode;

// Each term is built once, on first use (which builds the metamodel package), and lives until the
// process ends.

Metadata::AttributeQuery<std::u16string> const& Metadata::summary() {
    // Being local to the function, the term does not depend on the order in which source files
    // initialise their globals, and C++ makes its first construction safe across threads. The
    // accessors below work the same way.
    static AttributeQuery<std::u16string> const term({}, detail::package().prop_Metadata_summary);
    return term;
}

Metadata::AttributeQuery<std::u16string> const& Metadata::user() {
    static AttributeQuery<std::u16string> const term({}, detail::package().prop_Metadata_user);
    return term;
}

Metadata::AttributeQuery<std::u16string> const& Metadata::description() {
    static AttributeQuery<std::u16string> const term({},
                                                     detail::package().prop_Metadata_description);
    return term;
}

// The value type is ptime here, matching the type of the element's time stamp field, where the
// other three terms use text.
Metadata::AttributeQuery<boost::posix_time::ptime> const& Metadata::timeStamp() {
    static AttributeQuery<boost::posix_time::ptime> const term(
        {}, detail::package().prop_Metadata_timeStamp);
    return term;
}

// Unlike the static terms above, these members belong to one query: each is attached to this
// object, whose base part is built first from the query, class and match mode. The class is a
// parameter, so a caller can name another one than Metadata's.
Metadata::Constrainables::Constrainables(AbstractQuery& query, okf::zero::meta::Class const& cls,
                                         SearchClassMatchMode matchMode)
    : ModelElement::Constrainables(query, cls, matchMode),
      summary(InstanceAttachment(*this), detail::package().prop_Metadata_summary),
      user(InstanceAttachment(*this), detail::package().prop_Metadata_user),
      description(InstanceAttachment(*this), detail::package().prop_Metadata_description),
      timeStamp(InstanceAttachment(*this), detail::package().prop_Metadata_timeStamp) {
}

// Lets a query and its match mode arrive as one argument, and fills in Metadata's own class. The
// pair holds a reference, so the constraints work on the caller's query and not on a copy.
Metadata::Constrainables::Constrainables(
    std::pair<AbstractQuery&, SearchClassMatchMode const> const& queryAndMode)
    : Constrainables(queryAndMode.first, Metadata::metaClass(), queryAndMode.second) {
}

}  // namespace vantor::filter
