#include "nexo/NXOClass.hpp"

#include "Registry.hpp"
#include "nexo/Errors.hpp"
#include "nexo/factory/NexoFactoryClassInfo.hpp"
#include "nexo/factory/NexoMethod.hpp"
#include "nexo/factory/NexoProperty.hpp"

#include <algorithm>
#include <deque>
#include <unordered_set>

namespace nexo {

// --- the description's defaults ----------------------------------------------------------------

NXOClassInfo::NXOClassInfo(std::string shortName, std::string fullName)
    : m_shortName(std::move(shortName)), m_fullName(std::move(fullName)) {
}

NXOClassInfo::~NXOClassInfo() = default;

void NXOClassInfo::defineClass(NXOClass*) {
}

bool NXOClassInfo::isAbstract() const {
    return false;
}

void* NXOClassInfo::queryInterface(void* native, internal::Interned className,
                                   NXOClass const& objectClass) const {
    if (native == nullptr || className.isNull()) {
        return nullptr;
    }
    return const_cast<NXOClass&>(objectClass).conformsTo(className) ? native : nullptr;
}

void NXOClassInfo::releaseNative(void*) noexcept {
}

// --- class objects -----------------------------------------------------------------------------

NXOClass::NXOClass(internal::Interned name, NXOClassInfo* info, NXOPackage* package)
    : m_name(name), m_info(info), m_package(package) {
}

NXOClass::~NXOClass() {
    discardMembers();
}

void NXOClass::discardMembers() noexcept {
    for (Member const& member : m_members) {
        delete member.method;
        delete member.property;
    }
    m_members.clear();
    m_superclasses.clear();
    m_literals.clear();
    m_enumeration = false;
}

void NXOClass::ensureDefined() {
    if (m_defined || m_defining) {
        return;
    }
    m_defining = true;
    internal::logCall("defineClass", m_name.c_str());
    try {
        m_info->defineClass(this);
    } catch (...) {
        // Undone, so that the next use defines the class afresh.
        discardMembers();
        m_defining = false;
        throw;
    }
    m_defining = false;
    m_defined = true;
}

void NXOClass::addSuperclass(internal::Interned name, int first, int second, int third) {
    m_superclasses.push_back({name, first, second, third});
}

namespace {

// Appends a member that was given to the class: on failure it is disposed of, not left to the
// caller.
void appendMember(std::vector<NXOClass::Member>& members, NXOClass::Member member) {
    try {
        members.push_back(member);
    } catch (...) {
        delete member.method;
        delete member.property;
        throw;
    }
}

}  // namespace

void NXOClass::addMethod(factory::NexoMethod* method) {
    if (method != nullptr) {
        appendMember(m_members, {method, nullptr});
    }
}

void NXOClass::addProperty(factory::NexoProperty* property) {
    if (property != nullptr) {
        appendMember(m_members, {nullptr, property});
        property->setOwnerClass(m_name);
    }
}

void NXOClass::addEnumerationLiteral(std::string name, std::int32_t value) {
    m_enumeration = true;
    m_literals.push_back({std::move(name), value});
}

std::vector<NXOClass::Member> NXOClass::getMembers() const {
    return m_members;
}

factory::NexoMethod* NXOClass::findOwnMethod(std::string const& name) const {
    for (Member const& member : m_members) {
        if (member.method != nullptr && member.method->getName() == name) {
            return member.method;
        }
    }
    return nullptr;
}

factory::NexoProperty* NXOClass::findOwnProperty(std::string const& name) const {
    for (Member const& member : m_members) {
        if (member.property != nullptr && member.property->getName() == name) {
            return member.property;
        }
    }
    return nullptr;
}

std::vector<NXOClass*> NXOClass::getLineage() {
    std::vector<NXOClass*> lineage{this};
    std::unordered_set<NXOClass const*> seen{this};
    for (std::size_t next = 0; next < lineage.size(); ++next) {
        // Copied: resolving a superclass may define it, but never changes this record list.
        std::vector<SuperclassRecord> const records = lineage[next]->m_superclasses;
        for (SuperclassRecord const& record : records) {
            NXOClass* const super = internal::lookupClass(record.name);
            if (super != nullptr && seen.insert(super).second) {
                lineage.push_back(super);
            }
        }
    }
    return lineage;
}

bool NXOClass::conformsTo(NXOClass const* other) {
    if (other == nullptr) {
        return false;
    }
    return conformsTo(other->m_name);
}

bool NXOClass::conformsTo(internal::Interned name) {
    if (name.isNull()) {
        return false;
    }
    // By the recorded names, so that a superclass no lookup finds still counts.
    std::vector<NXOClass*> const lineage = getLineage();
    for (NXOClass* cls : lineage) {
        if (cls->m_name == name) {
            return true;
        }
        for (SuperclassRecord const& record : cls->m_superclasses) {
            if (record.name == name) {
                return true;
            }
        }
    }
    return false;
}

NXOClass* NXOClass::getClass(internal::Interned name, void const* functionHandle) {
    internal::logCall("getClass", name.c_str(), functionHandle != nullptr ? 1 : 0);
    return internal::lookupClass(name);
}

int NXOClass::registerClassLoader(ClassLoader loader) {
    internal::Registry& state = internal::registry();
    int const id = state.nextLoaderId++;
    state.loaders.emplace_back(id, std::move(loader));
    return id;
}

void NXOClass::removeClassLoader(int id) noexcept {
    auto& loaders = internal::registry().loaders;
    loaders.erase(std::remove_if(loaders.begin(), loaders.end(),
                                 [id](auto const& entry) { return entry.first == id; }),
                  loaders.end());
}

}  // namespace nexo

namespace nexo::internal {

namespace {

constexpr char const* HETEROGENEOUS = "korvane.mixin.Heterogeneous";

NXOClass* adoptLoaded(Interned name, NXOClassInfo* info) {
    LoadedClass loaded;
    loaded.info.reset(info);
    loaded.cls = std::make_unique<NXOClass>(name, info, nullptr);
    NXOClass* const cls = loaded.cls.get();
    registry().loadedClasses.emplace(name, std::move(loaded));
    return cls;
}

NXOClass* builtinClass(Interned name) {
    if (name.view() != HETEROGENEOUS) {
        return nullptr;
    }
    return adoptLoaded(name, new factory::NexoFactoryClassInfo("Heterogeneous", HETEROGENEOUS));
}

}  // namespace

NXOClass* findClassObject(Interned name) {
    if (name.isNull()) {
        return nullptr;
    }
    std::string_view const full = name.view();
    std::size_t const dot = full.rfind('.');
    if (dot != std::string_view::npos) {
        NXOPackage* const package = NXOPackage::getPackage(makeInterned(full.substr(0, dot)));
        if (package != nullptr) {
            package->ensureInitialized();
            std::string const shortName(full.substr(dot + 1));
            NXOClass* cls = package->findClass(shortName);
            if (cls == nullptr && package->getInfo()->attemptToLoadClass(makeInterned(shortName))) {
                cls = package->findClass(shortName);
            }
            if (cls != nullptr) {
                return cls;
            }
        }
    }
    Registry& state = registry();
    auto const loaded = state.loadedClasses.find(name);
    if (loaded != state.loadedClasses.end()) {
        return loaded->second.cls.get();
    }
    if (NXOClass* const builtin = builtinClass(name)) {
        return builtin;
    }
    // Copied: a loader may register further loaders.
    auto const loaders = state.loaders;
    for (auto const& entry : loaders) {
        if (NXOClassInfo* const info = entry.second(name)) {
            return adoptLoaded(name, info);
        }
    }
    return nullptr;
}

NXOClass* lookupClass(Interned name) {
    NXOClass* const cls = findClassObject(name);
    if (cls != nullptr) {
        cls->ensureDefined();
    }
    return cls;
}

NXOClass& requireClass(Interned name) {
    NXOClass* const cls = lookupClass(name);
    if (cls == nullptr) {
        errors::raise(errors::NO_SUCH_CLASS, name.c_str());
    }
    return *cls;
}

}  // namespace nexo::internal
