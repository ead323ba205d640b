// The base part of every class's per-query constrainables.
#include "okf/zero/query/Query.hpp"

namespace okf::zero {

ModelElement::Constrainables::Constrainables(query::AbstractQuery& query, meta::Class const& cls,
                                             query::SearchClassMatchMode mode)
    : m_query(&query), m_class(cls), m_mode(mode) {
}

ModelElement::Constrainables::~Constrainables() = default;

}  // namespace okf::zero
