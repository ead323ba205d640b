// The demo module: a package "nexotest.demo" of native classes, registered and defined the way a
// library's scripting package is, so that the object system's roads can be tested end to end.
#include "DemoNative.hpp"
#include "DemoSupport.hpp"

#include "kx/HostError.hpp"
#include "nexo/NXOPackage.hpp"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace demo {

namespace {

// Armed by failNextInitialization and cleared by the run that throws, so one call spoils one
// initialisation.
bool m_failInitialization = false;
int m_initializations = 0;
std::atomic<long> m_liveDescriptions{0};

class DemoPackageInfo : public nexo::NXOPackageInfo {
public:
    DemoPackageInfo(std::string name, bool withClasses)
        : m_name(std::move(name)), m_withClasses(withClasses) {
        ++m_liveDescriptions;
    }
    ~DemoPackageInfo() override { --m_liveDescriptions; }
    char const* getName() const override { return m_name.c_str(); }
    void initializePackage(nexo::NXOPackage* package) override {
        if (!m_withClasses) {
            return;
        }
        package->addClass(newBaseInfo(), 2);
        package->addClass(newThingInfo(), 2);
        // The exchange clears the flag before the throw, which lets the retry pass. It sits
        // between the additions on purpose: two classes are already in the package, so a test can
        // see that a half-filled package is emptied again.
        if (std::exchange(m_failInitialization, false)) {
            throw std::runtime_error("initialisation fails once");
        }
        package->addClass(newGadgetInfo(), 2);
        package->addClass(newOtherInfo(), 2);
        package->addClass(newColorInfo(), 2);
        // Reached after the last addClass, so a run that throws is not counted.
        ++m_initializations;
    }

private:
    std::string m_name;
    bool m_withClasses;
};

}  // namespace

void countDescription(int delta) noexcept {
    m_liveDescriptions += delta;
}

void failNextInitialization() noexcept {
    m_failInitialization = true;
}

int initializationCount() noexcept {
    return m_initializations;
}

long liveDescriptions() noexcept {
    return m_liveDescriptions.load();
}

void registerDemoPackage() {
    using nexo::internal::makeInterned;
    // The parent has no classes and is made once, only to hold the subpackage. The "demo"
    // description is made on each call and handed over to addSubPackage; a second registration
    // leaves the live count as it was.
    if (nexo::NXOPackage::getPackage(makeInterned("nexotest")) == nullptr) {
        nexo::NXOPackage::addPackage(new DemoPackageInfo("nexotest", false));
    }
    nexo::NXOPackage::getPackage(makeInterned("nexotest"))
        ->addSubPackage(new DemoPackageInfo("demo", true));
}

}  // namespace demo

extern "C" void KVInitialize_nexo_demo() {
    demo::registerDemoPackage();
}

extern "C" void KVTerminate_nexo_demo() {
}
