#include "nexo/testing/Testing.hpp"

#include "Registry.hpp"
#include "kx/Kx.hpp"
#include "kx/testing/ClassCode.hpp"
#include "nexo/Errors.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/factory/BindingRegistry.hpp"

namespace nexo::testing {

namespace {

// The description of a package that another library registers and leaves empty.
class PreRegisteredPackage : public NXOPackageInfo {
public:
    explicit PreRegisteredPackage(std::string name) : m_name(std::move(name)) {}
    char const* getName() const override { return m_name.c_str(); }

private:
    std::string m_name;
};

}  // namespace

void setUsingUSM(bool value) noexcept {
    internal::registry().usingUSM = value;
}

void initializePackageNow(std::string const& path) {
    NXOPackage* const package = NXOPackage::getPackage(internal::makeInterned(path));
    if (package == nullptr) {
        errors::raise(errors::NO_SUCH_PACKAGE, path);
    }
    package->ensureInitialized();
}

void preRegisterPackage(std::string const& path) {
    NXOPackage* parent = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t const dot = path.find('.', start);
        std::size_t const end = dot == std::string::npos ? path.size() : dot;
        internal::Interned const prefix = internal::makeInterned(path.substr(0, end));
        NXOPackage* package = NXOPackage::getPackage(prefix);
        if (package == nullptr) {
            auto* info = new PreRegisteredPackage(path.substr(start, end - start));
            if (parent == nullptr) {
                NXOPackage::addPackage(info);
            } else {
                parent->addSubPackage(info);
            }
            package = NXOPackage::getPackage(prefix);
        }
        parent = package;
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
}

void startCallLog() {
    internal::registry().log.clear();
    internal::registry().logging = true;
}

std::vector<CallLogEntry> takeCallLog() {
    std::vector<CallLogEntry> log;
    log.swap(internal::registry().log);
    return log;
}

void stopCallLog() {
    internal::registry().logging = false;
    internal::registry().log.clear();
}

kxArray* makeHostValue(std::int32_t classCode, std::size_t m, std::size_t n) {
    return kx::testing::setClassCode(kxCreateStructMatrix(m, n, 0, nullptr), classCode);
}

void failNextAllocation() noexcept {
    internal::registry().failNextAllocation = true;
}

std::size_t liveObjectCount() noexcept {
    return NXOObject::liveCount();
}

std::size_t bindingCount() {
    return factory::basic::BindingRegistry::instance().size();
}

}  // namespace nexo::testing
