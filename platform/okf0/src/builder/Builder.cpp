// The framework part of every builder: model, set mask, the orchestrator of the creation under
// way, and the fallbacks for what no level of an element class's builder stages.
#include "okf/zero/Builder.hpp"

#include "../core/PropertyLookup.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero {

using detail::isPropertyOf;
using detail::qualifiedNameOf;

ModelElement::Builder::Builder(std::size_t n) : m_setMask(n) {
}

ModelElement::Builder::Builder(Model const& model, std::size_t n) : m_model(model), m_setMask(n) {
}

ModelElement::Builder::~Builder() {
    if (m_orchestrator)
        m_orchestrator->forget(*this);
}

void ModelElement::Builder::setOrAdd(meta::Property const& property, Value const& value) {
    // A property of the class that no level staged: a wrongly typed value is the more useful
    // report, since that is what usually went wrong (a parser or script handing text for a
    // number). A well-typed value for such a property (a containment given as a value, a derived
    // property) is as unknown to the builder as a foreign property.
    if (isPropertyOf(getMetaClass(), property) && property->getType().get()) {
        value.checkCompatible(property->getType());
    }
    reportException(messages::NoSuchProperty(qualifiedNameOf(property)));
}

void ModelElement::Builder::setOrAdd(meta::Property const& property,
                                     std::unique_ptr<Builder>& /*child stays with the caller*/) {
    reportException(messages::NoSuchProperty(qualifiedNameOf(property)));
}

ModelElement ModelElement::Builder::create(Builder& builder, boost::uuids::uuid const& id) {
    if (!builder.m_model)
        reportException(messages::CannotCreateWithoutModel());
    ModelElement element = builder.doCreate(false, id);
    // The top-level doCreate has already dropped its own orchestrator; only builders that are
    // part of a creation under way are recorded.
    if (builder.m_orchestrator)
        builder.m_orchestrator->setCreatedElement(builder, element);
    return element;
}

}  // namespace okf::zero
