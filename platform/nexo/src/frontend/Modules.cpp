// Loading modules from shared libraries.
#include "nexo/frontend/FrontEnd.hpp"

#include "nexo/Errors.hpp"

#include <dlfcn.h>

#include <map>

namespace nexo::frontend {

namespace {

using ModuleEntry = void (*)();

// Modules stay loaded for the process: the descriptions they registered, and their virtual
// tables, live in the library's code.
std::map<std::string, void*>& loadedModules() {
    static auto* const m_modules = new std::map<std::string, void*>();
    return *m_modules;
}

ModuleEntry entryOf(void* library, std::string const& symbol, std::string const& path) {
    dlerror();
    void* const address = dlsym(library, symbol.c_str());
    if (address == nullptr) {
        errors::raise(errors::NO_MODULE_ENTRY, symbol, path);
    }
    return reinterpret_cast<ModuleEntry>(address);
}

}  // namespace

void loadModule(std::string const& path, std::string const& module) {
    void* const library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        char const* const reason = dlerror();
        errors::raise(errors::MODULE_LOAD_FAILED, path, reason ? reason : "");
    }
    loadedModules()[module] = library;
    entryOf(library, "KVInitialize_" + module, path)();
}

void terminateModule(std::string const& module) {
    auto const found = loadedModules().find(module);
    if (found == loadedModules().end()) {
        errors::raise(errors::MODULE_LOAD_FAILED, module, "not loaded");
    }
    entryOf(found->second, "KVTerminate_" + module, module)();
}

}  // namespace nexo::frontend
