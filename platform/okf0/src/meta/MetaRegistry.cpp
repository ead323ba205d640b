// The process-wide metamodel registry and the property serializer registry.
#include "okf/zero/meta/MetaRegistry.hpp"

#include <algorithm>

#include "../core/CoreAccess.hpp"
#include "RegistryState.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"

namespace okf::zero::meta {

namespace {

// Keeps a type at most once per name. Registering it again moves it to the end, where findType
// looks first. The caller must hold `tables` exclusively.
void addName(MetaRegistry::State& s, std::string const& name, Type const& type) {
    if (name.empty())
        return;
    std::vector<Type>& entries = s.names[name];
    eraseFrom(entries, type.get());
    entries.push_back(type);
}

// Drops handles that are empty or whose element is dead, then names and roots left with nothing.
// The caller must hold `tables` exclusively. The loop goes on from the iterator that erase
// returns, because the erased one is no longer valid.
void prune(MetaRegistry::State& s) {
    for (auto it = s.names.begin(); it != s.names.end();) {
        auto& entries = it->second;
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [](Type const& t) { return !t; }),
            entries.end());
        it = entries.empty() ? s.names.erase(it) : std::next(it);
    }
    s.roots.erase(std::remove_if(s.roots.begin(), s.roots.end(),
                                 [](auto const& entry) { return !entry.second; }),
                  s.roots.end());
}

// Every type of a registered package tree can be found by its qualified name.
void indexPackage(MetaRegistry::State& s, Package const& package, int depth) {
    // The root has depth 0, so packages down to depth 64 are indexed and deeper ones are passed
    // over. The limit also ends the recursion if packages contain each other.
    if (!package || depth > 64)
        return;
    for (Type const& type : package->getOwnedTypes()) {
        if (!type)
            continue;
        auto& entries = s.names[type->getQualifiedName()];
        // Unlike addName, this leaves a type that is already listed in its place, so indexing a
        // tree again does not change which of several types with one name is newest.
        if (std::none_of(entries.begin(), entries.end(),
                         [&](Type const& t) { return t.get() == type.get(); })) {
            entries.push_back(type);
        }
    }
    for (Package const& sub : package->getSubPackages())
        indexPackage(s, sub, depth + 1);
}

}  // namespace

// The constructor runs inside the initialisation of this static, so code called from it must use
// the registry it is given: calling getInstance again from there would be undefined behaviour.
MetaRegistry* MetaRegistry::getInstance() {
    // Never freed: metaclass references handed out must stay valid until the process ends.
    static MetaRegistry* const instance = new MetaRegistry();
    return instance;
}

// The order of steps matters. The model must exist before the hook and the framework package are
// attached to it, the freezer is made after that package is built, and the framework classes are
// published last.
MetaRegistry::MetaRegistry() : m_state(new State()) {
    m_state->model = Model::create(boost::uuids::uuid(), ModelConstellation(),
                                   std::make_shared<DefaultWorkQueueFactory>());
    // Registrations of a package whose elements just died (a failed build, a replaced
    // package) go with the transaction that killed them.
    State* state = m_state;
    // The hook locks `tables` exclusively and std::shared_mutex is not recursive, so a thread must
    // not end a transaction on this model while it holds that lock. It captures the state pointer,
    // which stays valid as long as the model inside the state does.
    okf::zero::detail::CoreAccess::state(*m_state->model.get()).afterTransaction = [state] {
        std::unique_lock<std::shared_mutex> lock(state->tables);
        prune(*state);
    };
    buildFrameworkPackage(*this, *m_state);
    m_state->freezer = std::make_unique<Model::Freezer>(m_state->model);
    setFrameworkTypes(&m_state->framework);
}

// The published pointer aims into the state, so it is cleared before the state is deleted.
MetaRegistry::~MetaRegistry() {
    setFrameworkTypes(nullptr);
    delete m_state;
}

// The functions in this file do not take this mutex themselves; a caller that needs a whole build
// to be exclusive locks it around its calls.
std::recursive_mutex& MetaRegistry::getMutex() noexcept {
    return m_state->mutex;
}

Model const& MetaRegistry::getModel() const noexcept {
    return m_state->model;
}

Model::Freezer& MetaRegistry::getFreezer() noexcept {
    return *m_state->freezer;
}

// The raising form of findType, for callers that cannot go on without the type.
Type MetaRegistry::getType(std::u16string const& qualifiedName) const {
    Type type = findType(qualifiedName);
    if (!type.get())
        reportException(messages::NoSuchType(qualifiedName));
    return type;
}

// A name that cannot be narrowed counts as unknown, so findType returns an empty handle, and
// getType reports NoSuchType for it like for other missing names.
Type MetaRegistry::findType(std::u16string const& qualifiedName) const {
    std::string name;
    try {
        name = narrow(qualifiedName);
    } catch (...) {
        return Type();  // not text, so not a name
    }
    return findType(name);
}

// Walks from the newest entry back and skips dead ones: if a rebuilt type died with its failed
// build, the earlier live one is found again. The result is a handle of its own, so it remains
// usable after the lock is released.
Type MetaRegistry::findType(std::string const& qualifiedName) const {
    std::shared_lock<std::shared_mutex> lock(m_state->tables);
    auto found = m_state->names.find(qualifiedName);
    if (found == m_state->names.end())
        return Type();
    auto const& entries = found->second;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (*it)
            return *it;
    }
    return Type();
}

// An unknown name does not raise here, as it would in getType; the empty handle goes to the cast.
PrimitiveType MetaRegistry::getPrimitiveType(std::u16string const& name) const {
    return PrimitiveType::cast(findType(name));
}

// The factories are kept for classes alone and are ignored for other types. They are set before
// the name enters the table, so a lookup that finds a newly added class also finds its factories.
void MetaRegistry::registerType(Type const& type, CollectionFactory collectionFactory,
                                BuilderFactory builderFactory) {
    if (!type)
        reportException(messages::InvalidValue());
    if (Class::Impl* cls = dynamic_cast<Class::Impl*>(type.get())) {
        cls->setFactories(collectionFactory, builderFactory);
    }
    std::unique_lock<std::shared_mutex> lock(m_state->tables);
    prune(*m_state);
    addName(*m_state, type->getQualifiedName(), type);
    // Raised while the tables are still locked, so a reader that sees the new number and then
    // looks a name up waits for, or already sees, the changed tables.
    m_state->generation.fetch_add(1, std::memory_order_acq_rel);
}

// The names go in under one lock, so a lookup never sees just some of them. Empty names are
// skipped, and equal ones leave a single entry.
void MetaRegistry::registerTypeNames(Type const& type, std::string const& namespaceName,
                                     std::string const& qualifiedName,
                                     std::string const& thirdName) {
    if (!type)
        reportException(messages::InvalidValue());
    std::unique_lock<std::shared_mutex> lock(m_state->tables);
    prune(*m_state);
    addName(*m_state, namespaceName, type);
    addName(*m_state, qualifiedName, type);
    addName(*m_state, thirdName, type);
    m_state->generation.fetch_add(1, std::memory_order_acq_rel);
}

// Works by identity, so it needs no names and also removes a type that is already dead. One erase
// per list is enough, because addName and indexPackage list a type once per name. Only the vectors
// change in the loop; prune then removes the names left empty.
void MetaRegistry::unregisterTypeNames(Type const& type) {
    std::unique_lock<std::shared_mutex> lock(m_state->tables);
    for (auto& entry : m_state->names)
        eraseFrom(entry.second, type.get());
    prune(*m_state);
    m_state->generation.fetch_add(1, std::memory_order_acq_rel);
}

// The new package replaces a root of the same URI and goes to the end of the list. Types of the
// replaced package stay in the name table while they are alive, behind newly indexed types of the
// same name.
void MetaRegistry::registerRootPackage(Package const& package) {
    if (!package)
        reportException(messages::InvalidValue());
    std::unique_lock<std::shared_mutex> lock(m_state->tables);
    prune(*m_state);
    std::u16string const& uri = package->getUri();
    auto& roots = m_state->roots;
    roots.erase(std::remove_if(roots.begin(), roots.end(),
                               [&](auto const& entry) { return entry.first == uri; }),
                roots.end());
    roots.emplace_back(uri, package);
    indexPackage(*m_state, package, 0);
    m_state->generation.fetch_add(1, std::memory_order_acq_rel);
}

// Removes the root entry alone: the package's types can still be found by name until they die or
// are unregistered themselves. An unknown URI removes nothing but still raises the generation.
void MetaRegistry::unregisterRootPackage(std::u16string const& uri) {
    std::unique_lock<std::shared_mutex> lock(m_state->tables);
    auto& roots = m_state->roots;
    roots.erase(std::remove_if(roots.begin(), roots.end(),
                               [&](auto const& entry) { return entry.first == uri; }),
                roots.end());
    prune(*m_state);
    m_state->generation.fetch_add(1, std::memory_order_acq_rel);
}

Package MetaRegistry::findRootPackage(std::u16string const& uri) const {
    std::shared_lock<std::shared_mutex> lock(m_state->tables);
    for (auto it = m_state->roots.rbegin(); it != m_state->roots.rend(); ++it) {
        if (it->first == uri && it->second)
            return it->second;
    }
    return Package();
}

// Returns a copy in registration order, so the caller can walk it without a lock while others
// register packages.
std::vector<Package> MetaRegistry::getRootPackages() const {
    std::shared_lock<std::shared_mutex> lock(m_state->tables);
    std::vector<Package> result;
    for (auto const& entry : m_state->roots) {
        if (entry.second)
            result.push_back(entry.second);
    }
    return result;
}

// The acquire load pairs with the increments made by the registration functions.
std::uint64_t MetaRegistry::getGeneration() const noexcept {
    return m_state->generation.load(std::memory_order_acquire);
}

PropertySerializerRegistry* PropertySerializerRegistry::getInstance() {
    static PropertySerializerRegistry instance;
    return &instance;
}

}  // namespace okf::zero::meta

namespace okf::zero {

// The reference points into the registry's state, which is never freed, so it can be kept. The
// first call may have to build the registry.
meta::Class const& ModelElement::metaClass() {
    return meta::frameworkTypes().modelElement;
}

meta::Class const& Model::metaClass() {
    return meta::frameworkTypes().model;
}

meta::Class const& meta::Class::metaClass() {
    return meta::frameworkTypes().cls;
}

}  // namespace okf::zero
