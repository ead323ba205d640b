#include "host/HostFunctions.hpp"

#include "Catalog.hpp"
#include "ProvidedFunctions.hpp"

#include <map>
#include <mutex>

namespace {

class FunctionTable {
public:
    static FunctionTable& instance() {
        static FunctionTable m_instance;
        return m_instance;
    }

    FunctionTable() { reset(); }

    void reset() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_functions.clear();
        host::impl::addProvidedFunctions(m_functions);
    }

    void set(std::string const& name, host::HostFunction function) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_functions[name] = std::move(function);
    }

    bool erase(std::string const& name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_functions.erase(name) != 0;
    }

    host::HostFunction find(std::string const& name) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_functions.find(name);
        return found == m_functions.end() ? host::HostFunction() : found->second;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, host::HostFunction> m_functions;
};

}  // namespace

namespace host {

void HostFunctions::registerFunction(std::string const& name, HostFunction function) {
    if (!function) {
        FunctionTable::instance().erase(name);
        return;
    }
    FunctionTable::instance().set(name, std::move(function));
}

bool HostFunctions::unregisterFunction(std::string const& name) {
    return FunctionTable::instance().erase(name);
}

bool HostFunctions::isRegistered(std::string const& name) {
    return static_cast<bool>(FunctionTable::instance().find(name));
}

HostFunction HostFunctions::find(std::string const& name) {
    return FunctionTable::instance().find(name);
}

void HostFunctions::resetToDefaults() {
    FunctionTable::instance().reset();
}

}  // namespace host

bvsvDiagnosticImpl* bvsvFEVAL_NoThrow(int nlhs, kxArray** plhs, int nrhs, kxArray** prhs,
                                      char const* name, void* /*reserved1*/, bool /*flag*/,
                                      void* /*reserved2*/) {
    bool const slotsUsable = nlhs >= 0 && (nlhs == 0 || plhs != nullptr);
    if (slotsUsable) {
        for (int i = 0; i < nlhs; ++i) {
            plhs[i] = nullptr;
        }
    }
    try {
        std::string const functionName = name ? name : "";
        if (!slotsUsable || nrhs < 0 || (nrhs > 0 && prhs == nullptr)) {
            host::impl::fail("host:functions", "InvalidCall", functionName);
        }
        host::HostFunction const function = host::HostFunctions::find(functionName);
        if (!function) {
            host::impl::fail("host:functions", "UndefinedFunction", functionName);
        }
        function(nlhs, plhs, nrhs, prhs);
        return nullptr;
    } catch (...) {
        // A failed call leaves no outputs behind: the caller sees null slots and the diagnostic.
        if (slotsUsable) {
            for (int i = 0; i < nlhs; ++i) {
                kxDestroyArray(plhs[i]);
                plhs[i] = nullptr;
            }
        }
        return bvsvCreateDiagnosticFromCatchClause();
    }
}
