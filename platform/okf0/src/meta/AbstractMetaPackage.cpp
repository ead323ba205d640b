// The framework base of metamodel packages: element creation in the registry's model.
#include "okf/zero/meta/AbstractMetaPackage.hpp"

#include <boost/uuid/string_generator.hpp>

#include "MetaDetail.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"

namespace okf::zero::meta {

namespace {

// The one place that decides which model new metamodel elements belong to; all the create methods
// below go through it.
Model const& registryModel() {
    return MetaRegistry::getInstance()->getModel();
}

// Malformed text is reported as InvalidValue instead of letting Boost's exception out. There is no
// return after the handler, so this relies on reportException() not returning.
boost::uuids::uuid parseUuid(std::string const& text) {
    try {
        return boost::uuids::string_generator()(text);
    } catch (std::exception const&) {
        reportException(messages::InvalidValue());
    }
}

// Takes over a new element: announced to the registry's model, or freed if that fails.
template <class Handle>
Handle announce(typename Handle::Impl* impl) {
    // The handle comes first, so that the raw pointer already has an owner if notifyCreated()
    // throws.
    Handle handle(impl);
    handle->notifyCreated();
    return handle;
}

}  // namespace

Package AbstractMetaPackage::createPackage(std::u16string const& name,
                                           std::u16string const& uri) const {
    // Unlike classes, a package takes no UUID from the caller and gets a value-initialised one.
    // Its URI is set only after it has been announced.
    Package package =
        announce<Package>(new Package::Impl(registryModel(), boost::uuids::uuid(), name));
    package->setUri(uri);
    return package;
}

// Types can be found by qualified name as soon as they exist (a package may look its own types
// up while it is woven); a failed build's types die and drop out of the lookups with it.
Class AbstractMetaPackage::createClass(std::u16string const& name, std::string const& qualifiedName,
                                       bool isAbstract, std::string const& uuidText) const {
    // A bad UUID throws while the constructor's arguments are evaluated, so nothing has been
    // announced or registered by then.
    Class cls = announce<Class>(
        new Class::Impl(registryModel(), parseUuid(uuidText), name, qualifiedName, isAbstract));
    // Follows the announcement, so a class whose announcement throws does not get its names
    // registered.
    MetaRegistry::getInstance()->registerTypeNames(cls, "", qualifiedName, "");
    return cls;
}

Property AbstractMetaPackage::createProperty(std::u16string const& name, ValueFlags flags,
                                             bool containment, std::string const& uuidText) const {
    // Nothing is registered by name here, and the index is given separately through
    // setPropertyIndex().
    return announce<Property>(
        new Property::Impl(registryModel(), parseUuid(uuidText), name, flags, containment));
}

Operation AbstractMetaPackage::createOperation(std::u16string const& name,
                                               boost::uuids::uuid const& uuid) const {
    // Takes a finished UUID instead of text, so there is no parsing that could fail;
    // createArgument() does the same.
    return announce<Operation>(new Operation::Impl(registryModel(), uuid, name));
}

Argument AbstractMetaPackage::createArgument(std::u16string const& name,
                                             boost::uuids::uuid const& uuid) const {
    return announce<Argument>(new Argument::Impl(registryModel(), uuid, name));
}

void AbstractMetaPackage::setPropertyIndex(Property const& property, int index) const {
    // The handle is tested before it is dereferenced, so an empty one ends in InvalidValue.
    if (!property.get())
        reportException(messages::InvalidValue());
    property->setIndex(index);
}

void AbstractMetaPackage::setInvoker(Operation const& operation,
                                     std::unique_ptr<AbstractMethodInvoker> invoker) const {
    if (!operation.get())
        reportException(messages::InvalidValue());
    // Ownership of the invoker passes to the operation. If the check above throws, the invoker is
    // destroyed with the parameter.
    operation->setInvoker(std::move(invoker));
}

void AbstractMetaPackage::registerRootPackage(Package const& rootPackage) const {
    MetaRegistry::getInstance()->registerRootPackage(rootPackage);
}

// Goes by URI, so the caller needs no handle to the package.
void AbstractMetaPackage::unregisterRootPackage(std::u16string const& uri) const {
    MetaRegistry::getInstance()->unregisterRootPackage(uri);
}

Enumeration AbstractMetaPackage::createEnumeration(std::u16string const& name,
                                                   std::string const& qualifiedName,
                                                   std::string const& uuidText) const {
    Enumeration enumeration = announce<Enumeration>(
        new Enumeration::Impl(registryModel(), parseUuid(uuidText), name, qualifiedName));
    // Same order as in createClass(): announced first, then found by its qualified name.
    MetaRegistry::getInstance()->registerTypeNames(enumeration, "", qualifiedName, "");
    return enumeration;
}

void AbstractMetaPackage::addEnumerationLiteral(Enumeration const& enumeration,
                                                std::u16string const& name,
                                                std::int32_t value) const {
    if (!enumeration.get())
        reportException(messages::InvalidValue());
    // Name and value are passed on as they are; repeated names or values are not looked for here.
    enumeration->addLiteral(name, value);
}

}  // namespace okf::zero::meta
