// Second phase of the build: packages into packages, classes into their package and onto their
// superclass, properties and operations into their class, arguments into their operation; types
// and multiplicities; the invoker of every operation; the registration of every class. Runs under
// the lock and the thaw that `initialize` holds, inside its registration transaction.
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"
#include "vantor/filter/MetaPackageVantor_filter.hpp"

#include "MetaPackageTables.hpp"

using namespace vantor::filter::metapackage;

void MetaPackageVantor_filter::weave_vantor(okf::zero::meta::MetaRegistry*,
                                            okf::zero::meta::PropertySerializerRegistry*) {
    pkg_vantor->setParentPackage(pkg_root);
}

void MetaPackageVantor_filter::weave_vantor_filter(okf::zero::meta::MetaRegistry* registry,
                                                   okf::zero::meta::PropertySerializerRegistry*) {
    pkg_filter->setParentPackage(pkg_vantor);

    // Registered types are looked up afresh for every element that needs one.
    auto typeOf = [this, registry](TypeRef const& type) -> okf::zero::meta::Type {
        if (type.cls)
            return this->*type.cls;
        return registry->getType(type.name);
    };

    auto weaveOperation = [this, registry, &typeOf](ClassRow const& cls, OperationRow const& row) {
        okf::zero::meta::Operation const& operation = this->*row.slot;
        operation->setOwningType(this->*cls.slot);
        for (ArgumentRow const& argumentRow : row.argumentRows()) {
            okf::zero::meta::Argument const& argument = this->*argumentRow.slot;
            argument->setType(registry->getType(argumentRow.type));
            argument->setOperation(operation);
            argument->setLower(argumentRow.multiplicity.lower);
            argument->setUpper(argumentRow.multiplicity.upper);
            if (argumentRow.multiplicity.ordered)
                argument->setIsOrdered(true);
        }
        if (!row.result.type.isNone()) {
            operation->setType(typeOf(row.result.type));
            operation->setLower(row.result.multiplicity.lower);
            operation->setUpper(row.result.multiplicity.upper);
        }
        (this->*cls.bindInvokers)(operation);
    };

    // Subclasses come before their superclasses; every element exists already.
    for (ClassRow const& row : Tables::classes()) {
        okf::zero::meta::Class const& cls = this->*row.slot;
        cls->setOwningPackage(pkg_filter);
        cls->setSuperclass(row.superclass ? this->*row.superclass
                                          : okf::zero::ModelElement::metaClass());
        for (PropertyRow const& propertyRow : row.properties) {
            okf::zero::meta::Property const& property = this->*propertyRow.slot;
            property->setOwningType(cls);
            property->setType(typeOf(propertyRow.type));
            property->setIsQualificationUnique(true);
        }
        for (OperationRow const& operation : row.operations)
            weaveOperation(row, operation);
        // The class is complete (linked, typed, invokers bound) when the registry receives it.
        registerClassType(*registry, row.slot, cls, row.qualifiedName);
    }
}
