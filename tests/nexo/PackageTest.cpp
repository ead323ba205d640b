// Packages and classes: registration, lazy initialisation and definition (once, retried after a
// throw), duplicates, class loaders, the call log of these roads, and failed allocations of
// descriptions and members.
#include "nexo/NXOPackage.hpp"

#include "LocalClasses.hpp"
#include "NexoFixture.hpp"
#include "lithar/core/Except.hpp"
#include "nexo/factory/impl/PropertyImpl.hpp"

#include <cstdlib>
#include <memory>
#include <string>

namespace nexotest {
namespace {

using nexo::NXOClass;
using nexo::NXOPackage;
using nexo::internal::makeInterned;
using nexo::testing::CallLogEntry;

class Packages : public NexoTest {
protected:
    static NXOPackage* top(std::string const& name, std::vector<std::string> classes = {},
                           int failures = 0) {
        NXOPackage::addPackage(new LocalPackage(name, std::move(classes), failures));
        return NXOPackage::getPackage(makeInterned(name));
    }
};

TEST_F(Packages, AreInitialisedOnFirstUseOnceAndTheirClassesDefinedOnce) {
    NXOPackage* package = top("lazy", {"A", "B"});
    ASSERT_NE(package, nullptr);
    int const initializations = counts().initializations;
    int const definitions = counts().definitions;
    EXPECT_FALSE(package->isInitialized());
    EXPECT_TRUE(package->getClasses().empty());

    NXOClass* a = NXOClass::getClass(makeInterned("lazy.A"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(package->isInitialized());
    EXPECT_EQ(counts().initializations, initializations + 1);
    EXPECT_EQ(counts().definitions, definitions + 1);  // B is registered, not yet defined
    EXPECT_FALSE(package->findClass("B")->isDefined());

    EXPECT_EQ(NXOClass::getClass(makeInterned("lazy.A")), a);
    nexo::testing::initializePackageNow("lazy");
    EXPECT_EQ(counts().initializations, initializations + 1);
    EXPECT_EQ(counts().definitions, definitions + 1);
    EXPECT_EQ(a->getIdentifier(), makeInterned("lazy.A"));
    EXPECT_EQ(a->getPackage(), package);
}

TEST_F(Packages, AThrowingInitialisationIsUndoneAndRetried) {
    int const classes = counts().classesAlive;
    NXOPackage* package = top("retried", {"A"}, 1);
    EXPECT_THROW(NXOClass::getClass(makeInterned("retried.A")), std::runtime_error);
    EXPECT_FALSE(package->isInitialized());
    EXPECT_TRUE(package->getClasses().empty());
    EXPECT_TRUE(package->getSubPackages().empty());
    EXPECT_EQ(NXOPackage::getPackage(makeInterned("retried.inner")), nullptr);
    EXPECT_EQ(counts().classesAlive, classes);  // the added class description was disposed of

    NXOClass* a = NXOClass::getClass(makeInterned("retried.A"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(package->isInitialized());
    EXPECT_EQ(package->getClasses().size(), 1u);
}

TEST_F(Packages, AThrowingDefinitionIsUndoneAndRetried) {
    NXOPackage* package = top("redefined");
    package->ensureInitialized();
    package->addClass(new LocalClass("A", "redefined.A", 2), 2);
    NXOClass* a = package->findClass("A");
    int const methods = counts().methodsAlive;
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(NXOClass::getClass(makeInterned("redefined.A")), std::runtime_error);
        EXPECT_FALSE(a->isDefined());
        EXPECT_TRUE(a->getMembers().empty());
        EXPECT_EQ(counts().methodsAlive, methods);  // the added method was disposed of
    }
    EXPECT_EQ(NXOClass::getClass(makeInterned("redefined.A")), a);
    EXPECT_TRUE(a->isDefined());
    EXPECT_EQ(a->getMembers().size(), 1u);
}

TEST_F(Packages, DuplicatesAreDisposedOf) {
    int const packages = counts().packagesAlive;
    NXOPackage* first = top("dup");
    NXOPackage::addPackage(new LocalPackage("dup", {"X"}));
    EXPECT_EQ(NXOPackage::getPackage(makeInterned("dup")), first);
    EXPECT_EQ(counts().packagesAlive, packages + 1);

    first->addSubPackage(new LocalPackage("sub"));
    NXOPackage* sub = NXOPackage::getPackage(makeInterned("dup.sub"));
    first->addSubPackage(new LocalPackage("sub"));
    EXPECT_EQ(NXOPackage::getPackage(makeInterned("dup.sub")), sub);
    EXPECT_EQ(first->getSubPackages().size(), 1u);
    EXPECT_EQ(counts().packagesAlive, packages + 2);

    int const classes = counts().classesAlive;
    first->addClass(new LocalClass("C", "dup.C"), 2);
    EXPECT_EQ(errorKey([&] { first->addClass(new LocalClass("C", "dup.C"), 2); }),
              "nexo:object:NameAlreadyDefined");
    EXPECT_EQ(counts().classesAlive, classes + 1);
    EXPECT_EQ(first->getClasses().size(), 1u);
}

TEST_F(Packages, DescriptionsAnswerTheObjectSystemsDefaults) {
    top("described");
    auto const described = nexo::frontend::describePackage("described");
    EXPECT_EQ(described.name, "described");
    EXPECT_FALSE(described.initialized);
    EXPECT_EQ(described.description, std::nullopt);
    EXPECT_EQ(described.detailedDescription, std::nullopt);
    EXPECT_FALSE(described.hasMethodSelector);
    EXPECT_TRUE(described.isDestructible);
    EXPECT_TRUE(described.isLocked);
    EXPECT_EQ(described.h1Line, std::nullopt);
    EXPECT_EQ(described.helpText, std::nullopt);
    EXPECT_EQ(errorKey([] { nexo::frontend::describePackage("described.none"); }),
              "nexo:object:NoSuchPackage");
}

TEST_F(Packages, PreRegisteredPackagesAndTheirParents) {
    nexo::testing::preRegisterPackage("outer.middle.inner");
    for (char const* path : {"outer", "outer.middle", "outer.middle.inner"}) {
        EXPECT_NE(NXOPackage::getPackage(makeInterned(path)), nullptr) << path;
    }
    NXOPackage* middle = NXOPackage::getPackage(makeInterned("outer.middle"));
    nexo::testing::preRegisterPackage("outer.middle");
    EXPECT_EQ(NXOPackage::getPackage(makeInterned("outer.middle")), middle);
    EXPECT_EQ(middle->getParent(), NXOPackage::getPackage(makeInterned("outer")));
}

TEST_F(Packages, GetClassOfAnUnknownNameIsNullAndLoadersAnswerOutsideEveryPackage) {
    EXPECT_EQ(NXOClass::getClass(makeInterned("nowhere.Nothing")), nullptr);
    EXPECT_EQ(NXOClass::getClass(nexo::internal::Interned()), nullptr);

    int asked = 0;
    int const id = NXOClass::registerClassLoader([&](nexo::internal::Interned name) {
        ++asked;
        return name.view() == "loaded.Thing" ? new LocalClass("Thing", "loaded.Thing") : nullptr;
    });
    NXOClass* loaded = NXOClass::getClass(makeInterned("loaded.Thing"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getPackage(), nullptr);
    EXPECT_TRUE(loaded->isDefined());
    EXPECT_EQ(NXOPackage::getPackage(makeInterned("loaded")), nullptr);
    EXPECT_EQ(NXOClass::getClass(makeInterned("loaded.Thing")), loaded);  // asked once
    EXPECT_EQ(asked, 1);

    // A library registering the package later: its class is the one found from then on.
    NXOPackage* package = top("loaded", {"Thing"});
    NXOClass* own = NXOClass::getClass(makeInterned("loaded.Thing"));
    EXPECT_EQ(own->getPackage(), package);
    NXOClass::removeClassLoader(id);
    EXPECT_EQ(NXOClass::getClass(makeInterned("loaded.Other")), nullptr);
    EXPECT_EQ(asked, 1);

    NXOClass* heterogeneous = NXOClass::getClass(makeInterned("korvane.mixin.Heterogeneous"));
    ASSERT_NE(heterogeneous, nullptr);
    EXPECT_EQ(heterogeneous->getPackage(), nullptr);
}

TEST_F(Packages, TheCallLogNamesEachDescriptionAndClass) {
    nexo::testing::startCallLog();
    NXOPackage* package = top("logged");
    package->addSubPackage(new LocalPackage("inner", {"K"}));
    int handle = 0;
    NXOClass::getClass(makeInterned("logged.inner.K"), &handle);
    NXOClass::getClass(makeInterned("logged.inner.K"));
    std::vector<CallLogEntry> const expected = {
        {"addPackage", "logged", 0},          {"addSubPackage", "logged.inner", 0},
        {"getClass", "logged.inner.K", 1},    {"addClass", "logged.inner.K", 2},
        {"defineClass", "logged.inner.K", 0}, {"getClass", "logged.inner.K", 0}};
    EXPECT_EQ(nexo::testing::takeCallLog(), expected);
}

TEST_F(Packages, AFailedDescriptionAllocationThrowsTheHostsOutOfMemoryError) {
    int const classes = counts().classesAlive;
    nexo::testing::failNextAllocation();
    EXPECT_THROW(new LocalClass("A", "x.A"), lithar::core::except::bad_alloc);
    EXPECT_EQ(counts().classesAlive, classes);  // nothing was constructed
    // The next allocation works again, and a method's allocation failure inside a definition
    // is undone like any other throw.
    NXOPackage* package = top("allocation");
    package->ensureInitialized();
    package->addClass(new LocalClass("A", "allocation.A"), 2);
    nexo::testing::failNextAllocation();
    EXPECT_THROW(NXOClass::getClass(makeInterned("allocation.A")), lithar::core::except::bad_alloc);
    EXPECT_NE(NXOClass::getClass(makeInterned("allocation.A")), nullptr);
}

// A handle type for adapters that are made and released but never called.
struct NoHandle {
    struct Impl {};
    NoHandle() = default;
    explicit NoHandle(Impl*) {}
    explicit operator bool() const { return false; }
    Impl* get() const { return nullptr; }
    void removeRef() {}
};

std::u16string noName(NoHandle*) {
    return {};
}
void setNoName(NoHandle*, std::u16string const&) {
}

int& adaptersAlive() {
    static int m_alive = 0;
    return m_alive;
}

template <class Adapter>
class CountedAdapter : public Adapter {
public:
    template <class Function>
    explicit CountedAdapter(Function function) : Adapter(function) {
        ++adaptersAlive();
    }
    ~CountedAdapter() override { --adaptersAlive(); }
};

TEST_F(Packages, APropertyOwnsItsAdaptersOnlyOnceItIsMade) {
    using namespace nexo::factory::impl;
    std::unique_ptr<PropertyGetter> getter(
        new CountedAdapter<GetterAdapter<NoHandle, std::u16string>>(&noName));
    std::unique_ptr<PropertySetter> setter(
        new CountedAdapter<SetterAdapter<NoHandle, std::u16string const&>>(&setNoName));
    ASSERT_EQ(adaptersAlive(), 2);
    // The property's own allocation fails: the adapters are still the caller's, freed once.
    nexo::testing::failNextAllocation();
    EXPECT_THROW(new PropertyImpl("p", "", 0, getter.get(), setter.get()),
                 lithar::core::except::bad_alloc);
    EXPECT_EQ(adaptersAlive(), 2);
    auto* property = new PropertyImpl("p", "", 0, getter.get(), setter.get());
    getter.release();
    setter.release();
    EXPECT_TRUE(property->isSettable());
    delete property;
    EXPECT_EQ(adaptersAlive(), 0);
}

// A description whose constructor throws after its base was built: the memory goes back with
// ylFree (LSan and ASan see any other outcome).
class ThrowingClass : public nexo::factory::NexoFactoryClassInfo {
public:
    ThrowingClass() : NexoFactoryClassInfo("T", "x.T") { throw std::runtime_error("no names"); }
};

TEST_F(Packages, ADescriptionWhoseConstructorThrowsIsReleased) {
    EXPECT_THROW(new ThrowingClass(), std::runtime_error);
    // calloc and placement new, as a library may write it, end in the same release.
    void* memory = std::calloc(1, sizeof(LocalClass));
    nexo::NXOClassInfo* info = new (memory) LocalClass("P", "x.P");
    delete info;
}

}  // namespace
}  // namespace nexotest
