#include "nexo/NXOPackage.hpp"

#include "Registry.hpp"
#include "nexo/Errors.hpp"

#include <algorithm>

namespace nexo {

// --- the description's defaults ----------------------------------------------------------------

NXOPackageInfo::~NXOPackageInfo() = default;

char const* NXOPackageInfo::getDescription() const {
    return nullptr;
}

char const* NXOPackageInfo::getDetailedDescription() const {
    return nullptr;
}

bool NXOPackageInfo::attemptToLoadSubPackage(internal::Interned) {
    return false;
}

void NXOPackageInfo::throwErrorForDefinitionOfExistingName(internal::Interned name) {
    errors::raise(errors::NAME_ALREADY_DEFINED, name.c_str());
}

bool NXOPackageInfo::attemptToLoadClass(internal::Interned) {
    return false;
}

bool NXOPackageInfo::attemptToLoadFunction(internal::Interned) {
    return false;
}

bool NXOPackageInfo::attemptToLoadType(internal::Interned) {
    return false;
}

void const* NXOPackageInfo::getMethodSelector() const {
    return nullptr;
}

void NXOPackageInfo::initializePackage(NXOPackage*) {
}

bool NXOPackageInfo::isDestructible() const {
    return true;
}

bool NXOPackageInfo::isLocked() const {
    return true;
}

char const* NXOPackageInfo::getH1Line() const {
    return nullptr;
}

char const* NXOPackageInfo::getHelpText() const {
    return nullptr;
}

// --- package objects ---------------------------------------------------------------------------

struct NXOPackage::ClassEntry {
    std::unique_ptr<NXOClassInfo> info;
    std::unique_ptr<NXOClass> cls;
    int flag = 0;
};

void NXOPackage::Deleter::operator()(NXOPackageInfo* info) const noexcept {
    delete info;
}

NXOPackage::NXOPackage(internal::Interned path, NXOPackage* parent, NXOPackageInfo* info)
    : m_path(path), m_parent(parent), m_info(info) {
}

NXOPackage::~NXOPackage() = default;

void NXOPackage::addPackage(NXOPackageInfo* info) {
    registerPackage(nullptr, info);
}

void NXOPackage::addSubPackage(NXOPackageInfo* info) {
    registerPackage(this, info);
}

void NXOPackage::registerPackage(NXOPackage* parent, NXOPackageInfo* info) {
    if (info == nullptr) {
        return;
    }
    std::unique_ptr<NXOPackageInfo, Deleter> owned(info);
    char const* const name = info->getName();
    std::string path = parent ? std::string(parent->m_path.c_str()) + "." : std::string();
    path += name ? name : "";
    internal::logCall(parent ? "addSubPackage" : "addPackage", path);
    if (name == nullptr || *name == '\0') {
        errors::raise(errors::NO_SUCH_PACKAGE, path);
    }
    internal::Interned const id = internal::makeInterned(path);
    auto& packages = internal::registry().packages;
    if (packages.count(id) != 0) {
        return;  // the registered package stays; `owned` disposes of the new description
    }
    std::unique_ptr<NXOPackage> package(new NXOPackage(id, parent, owned.release()));
    NXOPackage* const added = package.get();
    if (parent != nullptr) {
        parent->m_subPackages.push_back(added);
    }
    try {
        packages.emplace(id, std::move(package));
    } catch (...) {
        if (parent != nullptr) {
            parent->m_subPackages.pop_back();
        }
        throw;
    }
}

NXOPackage* NXOPackage::getPackage(internal::Interned path) {
    auto& packages = internal::registry().packages;
    auto const found = packages.find(path);
    return found == packages.end() ? nullptr : found->second.get();
}

void NXOPackage::addClass(NXOClassInfo* info, int flag) {
    if (info == nullptr) {
        return;
    }
    std::unique_ptr<NXOClassInfo> owned(info);
    std::string const shortName = info->getShortName();
    std::string const fullName = std::string(m_path.c_str()) + "." + shortName;
    internal::logCall("addClass", fullName, flag);
    if (findClass(shortName) != nullptr) {
        owned.reset();
        m_info->throwErrorForDefinitionOfExistingName(internal::makeInterned(shortName));
        return;
    }
    auto entry = std::make_unique<ClassEntry>();
    entry->cls = std::make_unique<NXOClass>(internal::makeInterned(fullName), info, this);
    entry->info = std::move(owned);
    entry->flag = flag;
    m_classes.push_back(std::move(entry));
}

namespace {

void forgetPackage(NXOPackage* package) {
    for (NXOPackage* sub : package->getSubPackages()) {
        forgetPackage(sub);
    }
    internal::registry().packages.erase(package->getPath());
}

}  // namespace

void NXOPackage::ensureInitialized() {
    if (m_initialized || m_initializing) {
        return;
    }
    m_initializing = true;
    std::size_t const classes = m_classes.size();
    std::size_t const subPackages = m_subPackages.size();
    try {
        m_info->initializePackage(this);
    } catch (...) {
        // Undone, so that the next use starts from the same state and may succeed.
        m_classes.resize(classes);
        std::vector<NXOPackage*> added(m_subPackages.begin() + subPackages, m_subPackages.end());
        m_subPackages.resize(subPackages);
        for (NXOPackage* sub : added) {
            forgetPackage(sub);
        }
        m_initializing = false;
        throw;
    }
    m_initializing = false;
    m_initialized = true;
}

std::vector<NXOClass*> NXOPackage::getClasses() const {
    std::vector<NXOClass*> classes;
    classes.reserve(m_classes.size());
    for (auto const& entry : m_classes) {
        classes.push_back(entry->cls.get());
    }
    return classes;
}

std::vector<NXOPackage*> NXOPackage::getSubPackages() const {
    return m_subPackages;
}

NXOClass* NXOPackage::findClass(std::string const& shortName) const {
    for (auto const& entry : m_classes) {
        if (entry->info->getShortName() == shortName) {
            return entry->cls.get();
        }
    }
    return nullptr;
}

int NXOPackage::getClassFlag(NXOClass const* cls) const {
    for (auto const& entry : m_classes) {
        if (entry->cls.get() == cls) {
            return entry->flag;
        }
    }
    return -1;
}

}  // namespace nexo
