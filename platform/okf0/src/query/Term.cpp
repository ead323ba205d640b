// Combinators of query terms.
#include "okf/zero/query/Query.hpp"

namespace okf::zero::query {

// Both predicates are copied into the new term, so it does not depend on its operands' lifetime.
// The right one runs only for elements the left one accepts.
Term Term::operator&&(Term const& other) const {
    return Term([a = m_predicate, b = other.m_predicate](ModelElement::Impl const& e) {
        return a(e) && b(e);
    });
}

Term Term::operator||(Term const& other) const {
    return Term([a = m_predicate, b = other.m_predicate](ModelElement::Impl const& e) {
        return a(e) || b(e);
    });
}

Term Term::operator!() const {
    return Term([a = m_predicate](ModelElement::Impl const& e) { return !a(e); });
}

}  // namespace okf::zero::query
