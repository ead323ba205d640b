// First phase of the build: every package, class, property, operation and argument with the
// attributes that belong to it alone, in slot order. Links between elements wait for weaving, so
// a property may name a class that is created after it.
#include <mutex>

#include "okf/zero/Messages.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"
#include "vantor/filter/MetaPackageVantor_filter.hpp"

#include "MetaPackageTables.hpp"
#include "PackageIdentity.hpp"

using namespace vantor::filter::metapackage;

namespace {

/// Each first-phase step holds the registry's (recursive) mutex and a thaw of its model for its
/// own duration; members are released in reverse order: thaw, model, mutex.
class BuildScope {
public:
    explicit BuildScope(okf::zero::meta::MetaRegistry* registry)
        : m_lock(registry->getMutex()),
          m_model(registry->getModel()),
          m_thawer(registry->getFreezer().thaw()) {}

private:
    std::unique_lock<std::recursive_mutex> m_lock;
    okf::zero::Model m_model;
    okf::zero::Model::Thawer m_thawer;
};

}  // namespace

void MetaPackageVantor_filter::instantiate_vantor(okf::zero::meta::MetaRegistry* registry) {
    BuildScope scope(registry);
    pkg_vantor = createPackage(u"vantor", packageUri(u"vantor"));
}

void MetaPackageVantor_filter::instantiate_vantor_filter(okf::zero::meta::MetaRegistry* registry) {
    BuildScope scope(registry);
    pkg_filter = createPackage(u"filter", packageUri(u"vantor.filter"));

    auto instantiateProperty = [this](PropertyRow const& row) {
        okf::zero::meta::Property& property = this->*row.slot;
        property = createProperty(row.name, row.valueFlags, row.has(CONTAINMENT), row.uuid);
        bool const derived = row.has(DERIVED_READ_ONLY);
        if (derived) {
            property->setIsDerived(true);
            property->setIsReadOnly(true);
        }
        if (row.has(ORDERED))
            property->setIsOrdered(true);
        if (row.has(UNIQUE))
            property->setIsUnique(true);
        if (row.has(TRANSIENT))
            property->setIsTransient(true);
        if (row.defaultValue.kind == Default::EMPTY)
            property->setDefaultValue(boost::none);
        else if (row.defaultValue.kind == Default::LITERAL)
            property->setDefaultValue(std::u16string(row.defaultValue.literal));
        if (!derived)
            setPropertyIndex(property, row.index);
    };

    auto instantiateOperation = [this](OperationRow const& row) {
        okf::zero::meta::Operation& operation = this->*row.slot;
        operation = createOperation(row.name, row.uuid);
        operation->setIsAbstract(false);
        operation->setIsStatic(false);
        operation->setIsPublic(row.visibility == PUBLIC);
        operation->setIsEvent(false);
        // Arguments are linked to their operation when the package is woven.
        for (ArgumentRow const& argumentRow : row.argumentRows()) {
            okf::zero::meta::Argument& argument = this->*argumentRow.slot;
            argument = createArgument(argumentRow.name, argumentRow.uuid);
            argument->setIsInput(true);
        }
    };

    for (ClassRow const& row : Tables::classes()) {
        this->*row.slot = createClass(row.name, row.qualifiedName, false, row.uuid);
        for (PropertyRow const& property : row.properties)
            instantiateProperty(property);
        for (OperationRow const& operation : row.operations)
            instantiateOperation(operation);
    }

    // Without "UInteger16" the build fails before "UInteger8" is looked up.
    prim_UInteger16 = registry->getPrimitiveType(UINTEGER16);
    if (!prim_UInteger16)
        okf::zero::reportException(okf::zero::messages::NoSuchType(UINTEGER16));
    prim_UInteger8 = registry->getPrimitiveType(UINTEGER8);
    if (!prim_UInteger8)
        okf::zero::reportException(okf::zero::messages::NoSuchType(UINTEGER8));
}
