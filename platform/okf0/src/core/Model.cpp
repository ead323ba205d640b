// Model handles, constellations, freezing and the accepted-but-idle work queues.
#include "okf/zero/Model.hpp"

#include <algorithm>

#include "CoreAccess.hpp"
#include "CountedPointer.hpp"
#include "okf/zero/ModelImpl.hpp"

namespace okf::zero {

ModelConstellation::ModelConstellation() : m_group(std::make_shared<Group>()) {
}

WorkQueueFactory::~WorkQueueFactory() = default;

ModelListener::~ModelListener() = default;

Model::Model(Impl* impl) noexcept : m_impl(impl) {
    detail::retain(m_impl);
}

Model::Model(Model const& other) noexcept : m_impl(other.m_impl) {
    detail::retain(m_impl);
}

Model& Model::operator=(Model const& other) noexcept {
    detail::assignCounted(m_impl, other.m_impl);
    return *this;
}

Model& Model::operator=(Model&& other) noexcept {
    detail::moveCounted(m_impl, other.m_impl);
    return *this;
}

Model::~Model() {
    detail::release(m_impl);
}

Model Model::create(boost::uuids::uuid const& id, ModelConstellation const& constellation,
                    WorkQueueFactoryHolder const&) {
    // The new model comes back as a bare pointer, so it goes straight into a handle, whose
    // reference then keeps it alive.
    return Model(detail::CoreAccess::create(id, constellation));
}

// Freezing is a count, so freezers may overlap: with two of them, the model stays frozen until
// both are gone.
Model::Freezer::Freezer(Model const& model) : m_model(model) {
    if (m_model)
        ++detail::CoreAccess::state(*m_model.get()).freezes;
}

Model::Freezer::~Freezer() {
    if (m_model)
        --detail::CoreAccess::state(*m_model.get()).freezes;
}

Model::Thawer Model::Freezer::thaw() {
    return Thawer(m_model);
}

// Lifts the freeze for the lifetime of this object without touching the freezers; once the last
// thawer goes, a remaining freezer takes effect again.
Model::Thawer::Thawer(Model const& model) : m_model(model) {
    if (m_model)
        ++detail::CoreAccess::state(*m_model.get()).thaws;
}

// The model moves over without a new count, and the emptied source takes nothing off in its
// destructor.
Model::Thawer::Thawer(Thawer&& other) noexcept : m_model(std::move(other.m_model)) {
}

Model::Thawer::~Thawer() {
    if (m_model)
        --detail::CoreAccess::state(*m_model.get()).thaws;
}

}  // namespace okf::zero
