// Metamodel classes: superclass chain, conformance, properties and operations, factories.
#include "MetaDetail.hpp"
#include "okf/zero/Builder.hpp"
#include "okf/zero/Messages.hpp"

namespace okf::zero::meta {

namespace {

// Bounds the superclass walk: setSuperclass refuses cycles, this guards against corruption.
constexpr int MAX_DEPTH = 4096;

// Clears only the back links that still point at this class. A property or operation that has
// since moved to another class has that class as its owner and must keep it, hence the comparison
// with &cls.
void detachOwned(Class::Impl& cls) {
    Class::Impl::Data& d = MetaAccess::data(cls);
    for (Property const& p : d.ownedProperties) {
        if (p.get() && MetaAccess::owningType(*p.get()) == &cls) {
            MetaAccess::owningType(*p.get()) = nullptr;
        }
    }
    for (Operation const& o : d.ownedOperations) {
        if (o.get() && MetaAccess::data(*o.get()).owningType == &cls) {
            MetaAccess::data(*o.get()).owningType = nullptr;
        }
    }
}

}  // namespace

Class::Impl::Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name,
                  std::string qualifiedName, bool isAbstract)
    : StructuredType::Impl(model, id, std::move(name), std::move(qualifiedName)),
      m_data(std::make_unique<Data>()) {
    m_data->isAbstract = isAbstract;
}

// Properties and operations can outlive the class through handles held elsewhere. Their owner
// links are raw pointers, so they are cleared here, while m_data and its lists still exist.
Class::Impl::~Impl() {
    markDeleting();
    detachOwned(*this);
}

bool Class::Impl::isAbstract() const noexcept {
    return m_data->isAbstract;
}

Class const& Class::Impl::getSuperclass() const noexcept {
    return m_data->superclass;
}

// The check walks up from the proposed superclass, and isSubclassOf counts a class as its own
// subclass, so both a direct self-reference and a longer loop are refused. With B derived from A,
// calling A.setSuperclass(B) visits B, then A, finds this class and reports InvalidValue before
// the link is changed. An empty handle skips the check and makes the class a root.
void Class::Impl::setSuperclass(Class const& superclass) {
    checkModifiable();
    if (superclass.get() && superclass->isSubclassOf(this)) {
        reportException(messages::InvalidValue());  // a class cannot derive from itself
    }
    m_data->superclass = superclass;
}

// Reflexive: the walk starts at this class, so a class is a subclass of itself. A null argument
// gives false, as does a chain that ends, or reaches MAX_DEPTH steps, without a match.
bool Class::Impl::isSubclassOf(Class::Impl const* other) const noexcept {
    if (!other)
        return false;
    Class::Impl const* c = this;
    for (int depth = 0; c && depth < MAX_DEPTH; ++depth) {
        if (c == other)
            return true;
        c = c->m_data->superclass.get();
    }
    return false;
}

bool Class::Impl::conformsTo(Type::Impl const* target) const noexcept {
    if (target == this)
        return true;
    // A null target or a type that is not a class yields null here, so that conformance is false
    // unless the identity test above has already matched.
    auto const* cls = dynamic_cast<Class::Impl const*>(target);
    return cls && isSubclassOf(cls);
}

std::vector<Property> const& Class::Impl::getOwnedProperties() const noexcept {
    return m_data->ownedProperties;
}

std::vector<Operation> const& Class::Impl::getOwnedOperations() const noexcept {
    return m_data->ownedOperations;
}

// Returns inherited properties before own ones, from a cached list that is rebuilt when the
// metamodel stamp has moved. The first test takes no lock; the acquire load pairs with the release
// store below, so a reader that sees the current stamp also sees the list that was stored before
// it.
std::vector<Property> const& Class::Impl::getAllProperties() const {
    Data& d = *m_data;
    // Read once, before the links are walked. If the metamodel changes during the rebuild, the
    // list is filed under the older stamp and the next call computes it again.
    std::uint64_t stamp = metamodelStamp();
    if (d.cacheStamp.load(std::memory_order_acquire) == stamp)
        return d.allProperties;
    std::lock_guard<std::mutex> lock(d.cacheMutex);
    // Tested again under the lock, since another thread may have rebuilt the list while this one
    // waited.
    if (d.cacheStamp.load(std::memory_order_acquire) != stamp) {
        std::vector<Class::Impl const*> chain;
        for (Class::Impl const* c = this; c && chain.size() < MAX_DEPTH;
             c = c->m_data->superclass.get()) {
            chain.push_back(c);
        }
        std::vector<Property> all;
        // The chain was collected from this class upwards, so it is read backwards. For C derived
        // from B derived from A it holds C, B, A, and the result lists the properties of A, then
        // B, then C.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            auto const& own = (*it)->m_data->ownedProperties;
            all.insert(all.end(), own.begin(), own.end());
        }
        // Callers may hold the list while the metamodel changes elsewhere: it is replaced only
        // when its contents really differ.
        if (all != d.allProperties)
            d.allProperties.swap(all);
        d.cacheStamp.store(stamp, std::memory_order_release);
    }
    return d.allProperties;
}

// Searches this class first and then each superclass, so a property declared lower down hides one
// of the same name above it. The owned lists are read directly, not the cached one; an unknown
// name gives an empty handle.
Property Class::Impl::findProperty(std::u16string const& name) const {
    for (Class::Impl const* c = this; c; c = c->m_data->superclass.get()) {
        for (Property const& p : c->m_data->ownedProperties) {
            if (p->getName() == name)
                return p;
        }
    }
    return Property();
}

Operation Class::Impl::findOperation(std::u16string const& name) const {
    for (Class::Impl const* c = this; c; c = c->m_data->superclass.get()) {
        for (Operation const& o : c->m_data->ownedOperations) {
            if (o->getName() == name)
                return o;
        }
    }
    return Operation();
}

// The factory stays null until setFactories supplies one, which MetaRegistry::registerType does. A
// class entered through registerTypeNames alone has none, and asking it for a builder reports
// NoSuchType with its qualified name.
std::unique_ptr<ModelElement::Builder> Class::Impl::instantiateBuilder(Model const& model) const {
    if (!m_data->builderFactory)
        reportException(messages::NoSuchType(getQualifiedNameU16()));
    return m_data->builderFactory(model);
}

CollectionFactory Class::Impl::getCollectionFactory() const noexcept {
    return m_data->collectionFactory;
}

BuilderFactory Class::Impl::getBuilderFactory() const noexcept {
    return m_data->builderFactory;
}

void Class::Impl::setFactories(CollectionFactory collectionFactory, BuilderFactory builderFactory) {
    m_data->collectionFactory = collectionFactory;
    m_data->builderFactory = builderFactory;
}

meta::Class const& Class::Impl::getMetaClass() const {
    return frameworkTypes().cls;
}

// Members are destroyed before the class itself. The loops run over copies, because a member that
// leaves its class is erased from the owned lists, which would invalidate an iterator over them.
void Class::Impl::doDestroy(bool notify, bool disassociate) {
    std::vector<Property> properties = m_data->ownedProperties;
    std::vector<Operation> operations = m_data->ownedOperations;
    for (Property const& p : properties) {
        if (p)
            p->destroyRecursively(notify, false, disassociate);
    }
    for (Operation const& o : operations) {
        if (o)
            o->destroyRecursively(notify, false, disassociate);
    }
    ModelElement::Impl::doDestroy(notify, disassociate);
}

// Moves the links into locals so that the class is already empty when the handles are released.
// Locals die in reverse order: the cache lock goes first, then the operations, properties and
// superclass, so these handles are dropped with the mutex free.
void Class::Impl::basicDisassociateAll() {
    detachOwned(*this);
    Class superclass;
    std::vector<Property> properties;
    std::vector<Operation> operations;
    superclass = m_data->superclass;
    m_data->superclass = Class();
    properties.swap(m_data->ownedProperties);
    operations.swap(m_data->ownedOperations);
    // Subclasses may have cached lists that include the properties just removed; the new stamp
    // makes them rebuild.
    bumpMetamodelStamp();
    std::lock_guard<std::mutex> lock(m_data->cacheMutex);
    m_data->allProperties.clear();
    // Back to the initial value of the stamp, which marks the cache as not computed.
    m_data->cacheStamp.store(~std::uint64_t{0}, std::memory_order_release);
}

}  // namespace okf::zero::meta
