// The orchestrator of one creation: the transaction that makes a whole tree of elements appear
// (or, without commit, leaves no trace of it), and which element each builder has yielded.
#include "okf/zero/Builder.hpp"

#include <algorithm>

#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"

namespace okf::zero {

namespace {

Transaction openCreation(Model const& model) {
    if (!model)
        reportException(messages::CannotCreateWithoutModel());
    return model->beginTransaction(false);
}

}  // namespace

// The transaction first: a frozen model refuses it and the builder is left untouched.
ModelElement::Builder::Orchestrator::Orchestrator(Builder& root)
    : m_root(root), m_transaction(openCreation(root.m_model)) {
    // Recorded before it points here: should the record fail, nothing points at an
    // orchestrator that never was.
    m_builders.push_back(&root);
    root.m_orchestrator = this;
}

ModelElement::Builder::Orchestrator::~Orchestrator() {
    // Ending an uncommitted transaction undoes the creation (or dooms the enclosing one). The
    // builders are detached in every case: they outlive the creation and may start another.
    if (!m_committed)
        m_transaction.end();
    for (Builder* builder : m_builders) {
        if (builder->m_orchestrator == this)
            builder->m_orchestrator = nullptr;
    }
}

void ModelElement::Builder::Orchestrator::addBuilder(Builder& child) {
    if (child.m_orchestrator == this)
        return;
    // Recorded first, as in the constructor: a builder that points here is always one that the
    // destructor detaches.
    m_builders.push_back(&child);
    child.m_model = m_root.m_model;
    child.m_orchestrator = this;
}

ModelElement ModelElement::Builder::Orchestrator::getCreatedElement(Builder const& builder) const {
    auto found = m_created.find(&builder);
    return found == m_created.end() ? ModelElement() : found->second;
}

void ModelElement::Builder::Orchestrator::setCreatedElement(Builder const& builder,
                                                            ModelElement const& element) {
    m_created[&builder] = element;
}

void ModelElement::Builder::Orchestrator::commit() {
    m_transaction.commit();
    m_committed = true;
}

void ModelElement::Builder::Orchestrator::forget(Builder const& builder) noexcept {
    m_builders.erase(std::remove(m_builders.begin(), m_builders.end(), &builder), m_builders.end());
    m_created.erase(&builder);
}

}  // namespace okf::zero
