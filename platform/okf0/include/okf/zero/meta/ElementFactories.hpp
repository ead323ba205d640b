// The factories that a package registers for each of its classes, and the creation of a new
// element in a model, as every generated class of a stand-in does them.
//
// Relies on the framework's collections (Collections.hpp) and transactions (ModelImpl.hpp). The
// collection and builder factories are passed by address to MetaRegistry::registerType; their
// caller owns what they return.
#pragma once

#include <memory>

#include <boost/uuid/uuid.hpp>

#include "okf/zero/Collections.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::meta {

/// The registered collection factory of class T: a sequence for an ordered property (unique
/// when the property is), an unordered set otherwise.
template <class T>
AbstractOwnedCollection* createCollection(ModelElement const& owner, Property const& property) {
    if (property->isOrdered()) {
        auto sequence = std::make_unique<ElementSequence<T>>(owner, property, property->isUnique());
        sequence->setGenericInterface(
            std::make_unique<typename ElementSequence<T>::GenericSequence>(*sequence));
        return sequence.release();
    }
    auto set = std::make_unique<UnorderedElementSet<T>>(owner, property);
    set->setGenericInterface(std::make_unique<WrapperInterface>(*set));
    return set.release();
}

/// The registered builder factory that makes builders of type B for a model.
template <class B>
std::unique_ptr<ModelElement::Builder> createBuilder(Model const& model) {
    return std::make_unique<B>(model);
}

/// A new element of class `Handle` in `model`: constructed and announced in a transaction of its
/// own (or of the open one). A throwing constructor frees the memory; a failing announcement
/// releases the handle; either way the transaction ends without commit and the model is as
/// before. Without a model: "CannotCreateWithoutModel".
template <class Handle>
Handle createElement(Model const& model, boost::uuids::uuid const& id) {
    if (!model)
        reportException(messages::CannotCreateWithoutModel());
    Transaction transaction = model->beginTransaction(false);
    Handle element(new typename Handle::Impl(model, id));
    element->notifyCreated();
    transaction.commit();
    return element;
}

}  // namespace okf::zero::meta
