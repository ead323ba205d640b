// The query engine: a scan of the model's live elements in creation order.
#include "okf/zero/query/Query.hpp"

#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"

namespace okf::zero::query {

AbstractQuery::~AbstractQuery() = default;

Query::Query(Model const& model, meta::Class const& cls, SearchClassMatchMode mode)
    : m_model(model), m_class(cls), m_mode(mode) {
    if (!m_model || !m_class.get())
        reportException(messages::InvalidValue());
}

void Query::where(Term term) {
    m_terms.push_back(std::move(term));
}

std::vector<ModelElement> Query::execute() const {
    meta::Class::Impl const* wanted = m_class.get();
    std::vector<ModelElement> hits;
    for (ModelElement& element : m_model->getElements()) {
        ModelElement::Impl const& e = *element;
        // A proxy only stands for an element of another model; its fields are not that element's.
        if (e.isProxy() || !e.isAlive())
            continue;
        meta::Class::Impl const* cls = e.getMetaClass().get();
        bool classMatches = m_mode == SearchClassMatchMode::EXACT_CLASS
                                ? cls == wanted
                                : cls && cls->isSubclassOf(wanted);
        if (!classMatches)
            continue;
        bool accepted = true;
        for (Term const& term : m_terms) {
            if (!term(e)) {
                accepted = false;
                break;
            }
        }
        if (accepted)
            hits.push_back(std::move(element));
    }
    return hits;
}

}  // namespace okf::zero::query
