// Scripting objects of models, elements and collections, and the natives behind objects.
#include "okf/zero/ki/NativeObjects.hpp"

#include "CollectionClasses.hpp"
#include "ModelClass.hpp"
#include "Support.hpp"
#include "nexo/NXOClass.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/factory/BindingRegistry.hpp"
#include "okf/zero/Collections.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::ki {

namespace {

using nexo::factory::basic::BindingRegistry;

// The class name comes from the model's metaclass on each call, so modelObject binds and modelOf
// queries under the same name.
nexo::internal::Interned modelClassName() {
    return detail::intern(Model::metaClass()->getQualifiedName());
}

}  // namespace

// Takes no reference on the model, so newlyBound goes unread. Instead the end of the model
// retracts the binding by the same pointer, which is why the callback is installed before anything
// is announced.
kxArray* modelObject(Model const& model) {
    ensureClassLoader();
    detail::ensureModelEndRetractsBinding();
    bool newlyBound = false;
    return BindingRegistry::announce(model.get(), modelClassName(), newlyBound);
}

kxArray* elementObject(ModelElement const& element) {
    ensureClassLoader();
    bool newlyBound = false;
    if (element.isNull())
        return BindingRegistry::announce(nullptr, detail::intern(MODEL_ELEMENT_CLASS), newlyBound);
    kxArray* object = BindingRegistry::announce(
        static_cast<void*>(element.get()),
        detail::intern(element->getMetaClass()->getQualifiedName()), newlyBound);
    // A reference is added just for a new binding. Asking twice for one element finds the first
    // binding again, and a second addRef would have no matching release.
    if (newlyBound)
        element.addRef();  // the binding's reference
    return object;
}

kxArray* collectionObject(AbstractCollection const* collection) {
    ensureClassLoader();
    bool newlyBound = false;
    if (!collection)
        return BindingRegistry::announce(nullptr, detail::intern(SET_CLASS), newlyBound);
    // A collection that is not an owned one and an owned one without an owner both end with a null
    // owner and are refused here. The code below dereferences owner, so reportException must not
    // return.
    auto const* owned = dynamic_cast<AbstractOwnedCollection const*>(collection);
    ModelElement::Impl* owner = owned ? owned->getOwner() : nullptr;
    if (!owner)
        reportException(messages::InvalidValue());
    // The pointer is stored as the address of the AbstractCollection base, and collectionOf casts
    // the void pointer back to that same type; both casts must change together.
    kxArray* object =
        BindingRegistry::announce(const_cast<void*>(static_cast<void const*>(collection)),
                                  detail::intern(collectionClassName(collection)), newlyBound);
    if (newlyBound)
        owner->addRef();  // the binding keeps the owner, and so the collection, alive
    return object;
}

Model modelOf(kxArray const* value) {
    detail::HeldObject object(value);
    // The class info test comes first, so an object of another class gives a null Model and is
    // never queried as a model. The constructor code turns that null into its own error.
    if (!object || !dynamic_cast<detail::ModelClassInfo const*>(object->getClass()->getInfo()))
        return Model();
    return Model(static_cast<Model::Impl*>(object->queryInterface(modelClassName())));
}

ModelElement elementOf(kxArray const* value) {
    detail::HeldObject object(value);
    if (!object)
        return ModelElement();
    return ModelElement(static_cast<ModelElement::Impl*>(
        object->queryInterface(detail::intern(MODEL_ELEMENT_CLASS))));
}

AbstractCollection const* collectionOf(kxArray const* value) {
    detail::HeldObject object(value);
    if (!object ||
        !dynamic_cast<detail::CollectionClassInfo const*>(object->getClass()->getInfo())) {
        return nullptr;
    }
    // The query uses the object's own class name because collections are bound under differing
    // names. The result is borrowed: the held reference ends on return, and no other is passed on.
    return static_cast<AbstractCollection const*>(object->queryInterface(object->getClassName()));
}

}  // namespace okf::zero::ki
