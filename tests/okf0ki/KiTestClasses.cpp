/*
 * Adds the scripting package "kitest" with two classes over Record, and binds elements under a
 * class chosen by name. The package is registered once; its classes are added when
 * initializePackage runs, and the properties of the second when defineClass runs. bindAs registers
 * the package first, then announces the element to the binding registry and wraps the result in a
 * Host.
 */
#include "KiTestClasses.hpp"

#include "lt/I18n.hpp"
#include "nexo/factory/BindingRegistry.hpp"
#include "okf/zero/ki/EmptyParentPackage.hpp"
#include "okf/zero/ki/OKF0WrapperInfo.hpp"
#include "okf/zero/ki/PrimitiveProperty.hpp"
#include "okf/zero/ki/ValueMarshaler.hpp"

namespace kitest {

namespace {

using kimodel::Package;
using kimodel::Record;

class StampedWrapper : public okf::zero::ki::OKF0WrapperInfo<Record> {
public:
    using OKF0WrapperInfo::OKF0WrapperInfo;
    void defineClass(nexo::NXOClass* cls) override {
        cls->addSuperclass(nexo::internal::makeInterned("kimodel.Record"), 1, 0, 1);
        Package const& p = Package::get();
        // The order of this list is the order of the described members: the marshaler test expects
        // tags at index 2 and summary at index 4.
        for (auto const* property : {&p.stamp, &p.shadeProperty, &p.tags, &p.title, &p.summary}) {
            auto* made = new okf::zero::ki::PrimitiveProperty(
                lt::i18n::to_string((*property)->getName()).c_str(), "", 0, *property);
            okf::zero::ki::MetaMarshalerRegistry::getInstance()
                ->getPropertyMarshaler((*property)->getType())
                .initializeDependencies();
            cls->addProperty(made);
        }
    }
};

class TestPackage : public okf::zero::ki::EmptyParentPackage {
public:
    using EmptyParentPackage::EmptyParentPackage;
    void initializePackage(nexo::NXOPackage* package) override {
        package->addClass(new okf::zero::ki::OKF0WrapperInfo<Record>("Plain", "kitest.Plain"), 2);
        package->addClass(new StampedWrapper("Stamped", "kitest.Stamped"), 2);
    }
};

}  // namespace

void ensureTestPackage() {
    static bool const registered = [] {
        okf::zero::ki::registerWithEmptyParents(new TestPackage("kitest", ""));
        return true;
    }();
    (void)registered;
}

Host bindAs(oz::ModelElement const& element, char const* className) {
    ensureTestPackage();
    bool newlyBound = false;
    Host object(nexo::factory::basic::BindingRegistry::announce(
        element.get(), nexo::internal::makeInterned(className), newlyBound));
    // Only a new binding takes a reference. Binding the same element again finds newlyBound false
    // and leaves the count alone, so there is one reference per binding, not one per Host.
    if (newlyBound)
        element.addRef();
    return object;
}

}  // namespace kitest
