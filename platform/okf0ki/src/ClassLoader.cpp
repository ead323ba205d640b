// The framework's class loader: the scripting classes of the framework and of the metamodel.
#include <string>

#include "CollectionClasses.hpp"
#include "ElementClasses.hpp"
#include "EnumerationClass.hpp"
#include "ModelClass.hpp"
#include "Support.hpp"
#include "okf/zero/Collections.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"

namespace okf::zero::ki {

namespace {

// Turns a class name into a fresh class description by trying fixed collection names, then the
// model class, then the metamodel registry, with null for names that match none. The object system
// calls this through the registration in `ensureClassLoader`, which also runs while the library's
// static objects are set up. `collectionClassName` works the other way round, from a live
// collection to the name its scripting object should carry.
nexo::NXOClassInfo* loadFrameworkClass(nexo::internal::Interned interned) {
    std::string const name(interned.view());
    if (name.empty())
        return nullptr;
    std::string const shortName = detail::shortNameOf(name);
    bool ofElements = false;
    if (detail::isCollectionClassName(name, ofElements))
        return new detail::CollectionClassInfo(shortName, name, ofElements);
    if (name == Model::metaClass()->getQualifiedName())
        return new detail::ModelClassInfo(shortName, name);
    meta::Type const type = meta::MetaRegistry::getInstance()->findType(name);
    if (meta::Enumeration::cast(type))
        return new detail::EnumerationClassInfo(shortName, name);
    if (meta::Class::cast(type))
        return new detail::ElementClassInfo(shortName, name);
    return nullptr;
}

// The framework's classes are there as soon as this library is loaded.
bool const g_loaderAtLoad = (ensureClassLoader(), true);

}  // namespace

void ensureClassLoader() {
    // The function-local static makes the registration happen once, even when several threads
    // arrive together; later calls just pass through.
    static int const id = nexo::NXOClass::registerClassLoader(&loadFrameworkClass);
    (void)id;
}

char const* collectionClassName(AbstractCollection const* collection) {
    if (!collection)
        return SET_CLASS;
    // A non-zero kind marks a primitive collection and decides the name by itself. Kind 0 falls
    // through to the generic interface below.
    if (collection->getKind() != 0) {
        switch (collection->getKind()) {
            case 1:
                return PRIMITIVE_SEQUENCE_CLASS;
            case 2:
                return PRIMITIVE_ASSOCIATIVE_CLASS;
            default:
                return PRIMITIVE_SET_CLASS;
        }
    }
    GenericCollectionInterface const* generic = collection->getGenericInterface();
    // Without a generic interface the answer is the set class, the same as for a null collection.
    if (!generic)
        return SET_CLASS;
    switch (generic->getInterfaceKind()) {
        case CollectionInterfaceKind::SEQUENCE:
            return SEQUENCE_CLASS;
        case CollectionInterfaceKind::MAP:
            return MAP_CLASS;
        case CollectionInterfaceKind::MULTIMAP:
            return MULTIMAP_CLASS;
        default:
            return SET_CLASS;
    }
}

}  // namespace okf::zero::ki
