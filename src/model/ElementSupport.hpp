// The steps that the six element classes share: the proxy test and the transaction of a setter,
// creating an element in a model or from a builder, reading a link with proxy resolution, and
// converting between field values and framework values.
//
// Internal to the library. Everything here works through the framework's public protocol
// (transactions, notifyModifying, the orchestrator of a creation); nothing keeps state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/uuid/uuid.hpp>

#include "okf/zero/Builder.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"
#include "vantor/filter/MetaPackageVantor_filter.hpp"
#include "vantor/filter/base/FilterMode.hpp"

namespace vantor::filter::detail {

using okf::zero::ModelElement;
using okf::zero::Value;
using okf::zero::meta::Property;
using Tag = okf::zero::ModelElement::Impl::ReflectionPrivateTag;

/// The metamodel package; the first call builds it. Kept here once built (it is never replaced),
/// so that every reflective read does not go back to the package for it; a build that fails
/// leaves nothing kept and the next call tries again.
inline MetaPackageVantor_filter const& package() {
    static MetaPackageVantor_filter const* const instance = MetaPackageVantor_filter::getInstance();
    return *instance;
}

/// True when `property` is the very metamodel property `own` (identity, never the name).
inline bool is(Property const& property, Property const& own) noexcept {
    return property.get() == own.get();
}

/// Raises "CannotModifyProxy" when `element` is an unresolved proxy: a proxy stands for an
/// element elsewhere, so changing it would change nothing real.
inline void refuseProxy(ModelElement::Impl const& element) {
    if (element.isProxy()) {
        okf::zero::reportException(okf::zero::messages::CannotModifyProxy());
    }
}

/// One announced change of property `index`: opens (or joins) a transaction on the element's
/// model and announces the index before the caller assigns. Leaving without `commit` ends the
/// transaction without a commit, which undoes it. An element whose model is gone has no history
/// to keep: the change is then neither announced nor recorded.
class AnnouncedChange {
public:
    AnnouncedChange(ModelElement::Impl& element, unsigned index) {
        // The transaction holds the model; a handle of its own would only count it twice more.
        if (okf::zero::Model::Impl* model = element.modelLink()) {
            m_transaction = model->beginTransaction(false);
            element.notifyModifying(index);
        }
    }
    void commit() {
        if (m_transaction.isOpen())
            m_transaction.commit();
    }

private:
    okf::zero::Transaction m_transaction;
};

/// A new element of class `Handle` in `model`, announced inside a transaction of its own (or
/// of the open one). A constructor that throws frees the memory; a later failure releases the
/// handle; either way the transaction ends without commit.
template <class Handle>
Handle createElement(okf::zero::Model const& model, boost::uuids::uuid const& id) {
    if (!model)
        okf::zero::reportException(okf::zero::messages::CannotCreateWithoutModel());
    okf::zero::Transaction transaction = model->beginTransaction(false);
    Handle element(new typename Handle::Impl(model, id));
    element->notifyCreated();
    transaction.commit();
    return element;
}

/// Reads a single-valued link of `holder`. A destroyed element of the holder's own model is
/// returned as it is (its handle is false); one of another model (or whose model is gone) is
/// dropped from the link. A proxy is resolved through the holder's model and replaced by the
/// element it stands for when that is a live element of the link's class.
template <class Handle>
Handle resolveLink(ModelElement::Impl const& holder, Handle& field) {
    ModelElement::Impl const* linked = static_cast<ModelElement const&>(field).get();
    if (!linked)
        return Handle();
    if (!linked->isAlive()) {
        if (linked->modelLink() == holder.modelLink())
            return field;
        field.reset();
        return Handle();
    }
    if (!linked->isProxy())
        return field;
    okf::zero::Model model = holder.getModel();
    if (model) {
        ModelElement resolved = model->resolveProxy(&holder, field);
        if (resolved && !resolved->isProxy()) {
            Handle typed = okf::zero::element_cast<Handle>(resolved);
            if (!typed.isNull())
                field = typed;
        }
    }
    return field;
}

/// `element` as a handle of class `Handle`; "CannotCastIncompatibleTypes" with the element's
/// class when it is of another class (a builder of the wrong class handed to a creation).
template <class Handle>
Handle typed(ModelElement const& element) {
    Handle result = okf::zero::element_cast<Handle>(element);
    if (result.isNull() && !element.isNull()) {
        okf::zero::reportException(okf::zero::messages::CannotCastIncompatibleTypes(
            element->getMetaClass()->getQualifiedNameU16()));
    }
    return result;
}

// ---- values ----

/// The framework's types that conversions expect, looked up once by name.
struct ValueTypes {
    okf::zero::meta::Type string;
    okf::zero::meta::Type boolean;
    okf::zero::meta::Type dateTime;
    okf::zero::meta::Type filterMode;
};
ValueTypes const& valueTypes();

/// The qualified name of a value's type ("" for a value without one), for error messages.
std::u16string typeName(Value const& value);

/// Raises "CannotCastIncompatibleTypes" unless `value` is a single value whose type conforms
/// to `target`.
void requireSingle(Value const& value, okf::zero::meta::Type const& target);

/// Conversions of a reflective or staged value to a field type; a value without payload gives
/// the type's empty value. A text is handed out as the value holds it: the caller copies it once,
/// into the field that keeps it.
std::u16string const& toString(Value const& value);
bool toBoolean(Value const& value);
boost::posix_time::ptime toDateTime(Value const& value);
FilterMode toFilterMode(Value const& value);
template <class Handle>
Handle toElement(Value const& value) {
    requireSingle(value, Handle::metaClass());
    // The value's own handle is cast where it is: a copy of it would only be counted and dropped.
    auto const* element = std::get_if<ModelElement>(&value.payload());
    if (element != nullptr && !element->isNull()) {
        Handle typed = okf::zero::element_cast<Handle>(*element);
        if (!typed.isNull())
            return typed;
    }
    return value.getValue<Handle>();  // the empty handle, or the same refusal as ever
}

/// A single value of the property's declared type holding `field` (a string, Boolean, 64-bit
/// integer or time), made in place: a field read is one copy, a computed text none. Of the
/// property's own type: nothing to check it against.
template <class Field>
Value attributeValue(Property const& property, Field&& field) {
    return Value(property->getType(), std::in_place_type<std::decay_t<Field>>,
                 std::forward<Field>(field));
}
/// A single value holding `element`, typed by the element's own class while it is alive and by
/// the property's declared type otherwise.
Value linkValue(Property const& property, ModelElement const& element);

// ---- builders ----

/// True when `child` is a builder of the property's declared class or of a class derived from
/// it.
bool conforms(std::unique_ptr<ModelElement::Builder> const& child, Property const& property);

/// Creates the element of a staged child builder within the creation of `parent`: the child
/// joins the parent's orchestrator and its element gets a fresh identity.
ModelElement createChild(ModelElement::Builder const& parent, ModelElement::Builder& child);

/// The element of class `ElementImpl` built from the staging part `staging`: announced and
/// given its contained elements unless `constructOnly`.
template <class ElementImpl, class Staging>
ModelElement constructFromBuilder(Staging& staging, bool constructOnly,
                                  boost::uuids::uuid const& id) {
    ModelElement element(new ElementImpl(staging, id));
    if (!constructOnly) {
        element->notifyCreated();
        static_cast<ElementImpl*>(element.get())->cascadeCreation(staging);
    }
    return element;
}

/// doCreate of every builder: within a creation under way, the element already made from this
/// builder or a new one; otherwise a creation of its own, with one commit for the whole tree.
template <class ElementImpl, class Staging>
ModelElement createFromBuilder(ModelElement::Builder& builder, Staging& staging, bool constructOnly,
                               boost::uuids::uuid const& id) {
    if (ModelElement::Builder::Orchestrator* orchestrator = builder.getOrchestrator()) {
        ModelElement existing = orchestrator->getCreatedElement(builder);
        if (existing)
            return existing;
        return constructFromBuilder<ElementImpl>(staging, constructOnly, id);
    }
    ModelElement::Builder::Orchestrator orchestrator(builder);
    ModelElement element = constructFromBuilder<ElementImpl>(staging, constructOnly, id);
    orchestrator.commit();
    return element;
}

/// Steps 1-3 of every createInto operation: the builder is given the owner's model and its
/// element is created inside `transaction`, which is opened (or joined) on that model.
ModelElement createInto(ModelElement::Impl const& owner, ModelElement::Builder& builder,
                        boost::uuids::uuid const& id, okf::zero::Transaction& transaction);

}  // namespace vantor::filter::detail
