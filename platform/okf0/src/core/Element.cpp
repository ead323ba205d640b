// The element base: construction, announcement, change notification, the base behaviour of the
// virtual operations, and proxies.
#include "okf/zero/ModelElement.hpp"

#include "CoreAccess.hpp"
#include "PropertyLookup.hpp"
#include "okf/zero/Builder.hpp"
#include "okf/zero/Collections.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Invoker.hpp"
#include "okf/zero/meta/Meta.hpp"
#include "okf/zero/testing/FaultInjection.hpp"

namespace okf::zero {

namespace {

// Counts elements across every model in the process: the main constructor adds one and the
// destructor takes one off. Relaxed ordering is enough because the count guards no other data.
std::atomic<std::int64_t> g_liveElements{0};

// getContainingProperty returns a reference, so it needs an object that outlives the call even
// when there is no property. This static null property is that object.
meta::Property const& emptyProperty() {
    static meta::Property const empty;
    return empty;
}

}  // namespace

using detail::isPropertyOf;
using detail::qualifiedNameOf;

std::int64_t ModelElement::Impl::liveElementCount() noexcept {
    return g_liveElements.load(std::memory_order_relaxed);
}

// A nil id asks for a fresh identity, while another id is kept as given. The model is held as a
// plain pointer that doesn't keep it alive, so the model's destructor sets the link to null in its
// elements before it goes.
ModelElement::Impl::Impl(Model const& model, boost::uuids::uuid const& id)
    : m_model(model.get()), m_id(id.is_nil() ? generateNewUuid() : id) {
    g_liveElements.fetch_add(1, std::memory_order_relaxed);
}

// Delegates to the constructor above, so the element is still counted once.
ModelElement::Impl::Impl(Builder const& builder, boost::uuids::uuid const& id)
    : Impl(builder.getModel(), id) {
}

ModelElement::Impl::~Impl() {
    markDeleting();
    // A live announced element is freed only by a reference-count error; keep the model's
    // lists free of it all the same.
    if (m_model && m_announced) {
        // kill moves an announced element from its lookup index to the graveyard, so m_alive tells
        // which of the two still points here.
        Model::Impl::State& s = detail::CoreAccess::state(*m_model);
        if (m_alive) {
            (m_proxy ? s.proxies : s.index).erase(this);
            if (m_position < s.order.size() && s.order[m_position] == this) {
                // The slot is emptied, not erased: erasing would shift the later entries and make
                // their m_position wrong. compact closes the holes later.
                s.order[m_position] = nullptr;
                ++s.holes;
            }
        } else {
            detail::CoreAccess::unbury(s, *this);
        }
    }
    // A container's m_childCount covers living children only. A dead child was already taken off,
    // so subtracting it here again would leave the count one too low.
    if (m_alive && m_container)
        --m_container->m_childCount;
    g_liveElements.fetch_sub(1, std::memory_order_relaxed);
}

Model ModelElement::Impl::getModel() const {
    return Model(m_model);
}

meta::Class const& ModelElement::Impl::getMetaClass() const {
    return ModelElement::metaClass();
}

// The last handle to let go frees the element. For an announced element the model holds one
// reference too, so it stays in memory until release or the model's teardown drops that one.
void ModelElement::Impl::removeRef() const noexcept {
    if (releaseRef())
        delete this;
}

// Hook run on each living element when its model is torn down, before indexes are cleared and
// links cut. An exception from it is swallowed there.
void ModelElement::Impl::invalidate() {
}

bool ModelElement::Impl::hasPropertyValue(meta::Property const&,
                                          ReflectionPrivateTag const&) const {
    return false;
}

// The base class has no properties, so each request ends in an exception; reportException throws,
// which is why no value is returned.
Value ModelElement::Impl::getPropertyValue(meta::Property const& property,
                                           ReflectionPrivateTag const&) const {
    reportException(messages::NoSuchProperty(qualifiedNameOf(property)));
}

// Fallback for many-valued properties: it replaces the whole content of the collection that
// getPropertyValue exposes. Single-valued, null or foreign properties end in NoSuchProperty, as
// does a collection that holds neither elements nor strings.
void ModelElement::Impl::setPropertyValue(meta::Property const& property, Value const& value,
                                          ReflectionPrivateTag const& tag) {
    if (!property.get() || !property->isMany() || !isPropertyOf(getMetaClass(), property)) {
        reportException(messages::NoSuchProperty(qualifiedNameOf(property)));
    }
    // The class exposes the collection through reflection; its announcing operations then
    // track the change like any other list change.
    Value current = getPropertyValue(property, tag);
    auto* collection = const_cast<AbstractCollection*>(current.getCollection());
    if (!collection)
        reportException(messages::NoSuchProperty(qualifiedNameOf(property)));
    // The new value is checked in full before the collection is touched, so a wrong type leaves
    // the old content in place.
    value.checkCompatible(property->getType());
    if (auto* sequence = dynamic_cast<ElementSequenceBase*>(collection)) {
        // This local vector holds counted handles, so elements that are in both the old and the
        // new list stay in memory when clear() drops them from the collection.
        std::vector<ModelElement> elements = value.elements();
        for (ModelElement const& e : elements) {
            if (e.isNull())
                reportException(messages::InvalidValue());
            if (!e->getMetaClass()->conformsTo(property->getType().get())) {
                reportException(messages::CannotCastIncompatibleTypes(
                    e->getMetaClass()->getQualifiedNameU16()));
            }
        }
        // Clearing and refilling form one transaction: if an addElement throws, commit is not
        // reached and the emptied list is not kept as a result. An element without a model works
        // with an empty Transaction.
        Transaction tx = m_model ? m_model->beginTransaction(false) : Transaction();
        sequence->clear();
        for (ModelElement const& e : elements)
            sequence->addElement(e);
        tx.commit();
    } else if (auto* strings = dynamic_cast<PrimitiveSequence<std::u16string>*>(collection)) {
        // Copied out before clear(), so that the new strings are still there if the value refers
        // to this same collection.
        std::vector<std::u16string> values = value.strings();
        Transaction tx = m_model ? m_model->beginTransaction(false) : Transaction();
        strings->clear();
        for (std::u16string const& s : values)
            strings->push_back(s);
        tx.commit();
    } else {
        reportException(messages::NoSuchProperty(qualifiedNameOf(property)));
    }
}

// Calls through the invoker registered on the operation. A null operation and one without an
// invoker are both refused with InvalidValue, before the arguments are looked at.
boost::optional<Value> ModelElement::Impl::invoke(meta::Operation const& operation,
                                                  std::vector<Value> const& arguments) {
    if (!operation.get())
        reportException(messages::InvalidValue());
    meta::AbstractMethodInvoker const* invoker = operation->getInvoker();
    if (!invoker)
        reportException(messages::InvalidValue());
    return invoker->invoke(this, arguments);
}

boost::uuids::uuid const& ModelElement::Impl::identifier() const {
    return m_id;
}

void ModelElement::Impl::inverseAdd(ModelElement const&, meta::Property const&) {
}

void ModelElement::Impl::inverseRemove(ModelElement const& element,
                                       meta::Property const& property) {
    // Classes take their own lists out; this covers a many-valued property that a class only
    // exposes through reflection.
    if (!property.get() || !property->isMany())
        return;
    // getPropertyValue throws for a property the class doesn't have, as the base version does. For
    // a removal that means there is nothing to take out, so the exception ends here.
    try {
        Value current = getPropertyValue(property, ReflectionPrivateTag::NO_PROXY_RESOLVE);
        auto* sequence = dynamic_cast<ElementSequenceBase*>(
            const_cast<AbstractCollection*>(current.getCollection()));
        if (sequence)
            sequence->_basicRemove(element);
    } catch (lithar::core::except::IException const&) {
        // No such property on this class: nothing holds the element here.
    }
}

bool ModelElement::Impl::inverseContainsProxyTo(ModelElement const&, meta::Property const&) const {
    return false;
}

// Saves the values of the containment properties before destruction, so that undo can give the
// children back. Properties whose index is 0 or less are passed over. The link to the element's
// own container is recorded last, while it still exists.
void ModelElement::Impl::notifyDestroying() {
    meta::Class const& cls = getMetaClass();
    if (cls.get()) {
        for (meta::Property const& p : cls->getAllProperties()) {
            if (p->isContainment() && p->getIndex() > 0) {
                notifyModifying(static_cast<unsigned>(p->getIndex()));
            }
        }
    }
    if (m_container)
        detail::CoreAccess::recordContainer(*this);
}

void ModelElement::Impl::disassociateIncoming() {
}

void ModelElement::Impl::convertReferencesToProxies(bool, boost::optional<ProxyId>&) {
}

void ModelElement::Impl::aboutToDestroy() {
}

// Called as the last step of notifyCreated, when the element can already be found in the model and
// is in its lists.
void ModelElement::Impl::didCreate() {
}

// Called by release and by the model's teardown so that a dead element lets go of the others. The
// base class holds no such references.
void ModelElement::Impl::basicDisassociateAll() {
}

// Keeps the identity, so a lookup by the same id now finds the element among the proxies. An
// element that already is a proxy is left alone.
void ModelElement::Impl::convertToProxy() {
    if (!m_proxy)
        makeProxy(m_id);
}

std::unique_ptr<ModelElement::Impl::Changes> ModelElement::Impl::createChanges() const {
    return std::make_unique<Changes>(m_id, getModel(), getMetaClass(), 0);
}

// CoreAccess::record calls this for the first change to an element in a transaction. A null result
// means that no record is kept.
std::unique_ptr<ModelElement::Impl::Storage> ModelElement::Impl::createStorage() const {
    return std::make_unique<Storage>(m_id, getModel(), getMetaClass(), 1);
}

// notifyModifying calls this to save the value of one property, named by its index, before it
// changes. The base class has no values to save.
void ModelElement::Impl::copyValue(Storage*, unsigned) const {
}

void ModelElement::Impl::copyStateFromStorage(Storage*) {
}

meta::Property ModelElement::Impl::getPropertyByIndex(std::uint64_t) const {
    return meta::Property();
}

meta::Property const& ModelElement::Impl::getContainingProperty() const noexcept {
    auto const* property = static_cast<meta::Property::Impl const*>(m_containingProperty.get());
    return property ? property->self() : emptyProperty();
}

// Announces the element to its model, which then holds a reference to it. A second call does
// nothing. What can refuse the element comes first, so a frozen model, a failed allocation or a
// duplicate id leaves the lists without it.
void ModelElement::Impl::notifyCreated() {
    if (m_announced)
        return;
    testing::faultPoint(testing::FaultSite::ELEMENT_CREATION);
    Model::Impl* model = m_model;
    if (!model)
        reportException(messages::CannotCreateWithoutModel());
    Model::Impl::State& s = detail::CoreAccess::state(*model);
    if (s.tearingDown || model->isFrozen())
        reportException(messages::ModelFrozen());
    // The model's reference first: its atomic increment would otherwise wait for the stores
    // into the lists below. Taken back, without freeing, if the element is refused.
    addRef();
    // Gives the reference back on every exit by exception until the element pointer is cleared.
    // The result of releaseRef is ignored because the caller still uses the element and must free
    // it itself.
    struct Refused {
        ModelElement::Impl const* element;
        ~Refused() {
            if (element)
                (void)element->releaseRef();
        }
    } refused{this};
    // Room first, then the one lookup that can refuse: nothing below fails after it.
    // (Growth is geometric: reserving one more each time would copy the list every time.)
    detail::ensureRoom(s.order);
    if (detail::CoreAccess::txSerial(*model) != 0)
        detail::ensureRoom(s.created);
    if (m_proxy) {
        s.proxies.assign(this);  // a newer proxy of the same identity takes over its lookups
    } else if (!s.index.insert(this)) {
        reportException(messages::DuplicateIdentifier(detail::uuidText(m_id)));
    }
    // The element is accepted: from here on the reference belongs to the model.
    refused.element = nullptr;

    // Serials rise with each announcement. findElement compares them to pick the latest of several
    // dead elements with the same identity.
    m_serial = ++s.nextElementSerial;
    m_position = s.order.size();
    s.order.push_back(this);
    ++s.live;
    m_announced = true;
    std::uint64_t serial = detail::CoreAccess::txSerial(*model);
    if (serial != 0) {
        // Marks the element as new in this transaction, so notifyModifying saves no old values for
        // it: undoing the creation leaves no earlier state to restore.
        m_createdIn = serial;
        s.created.push_back(this);
    }
    didCreate();
}

// Must be called before the property changes, since it saves the value as it is now. With property
// 3 set twice in one transaction, the first call copies the value and the second finds it marked
// as changed, so undo returns to the value from before the transaction.
void ModelElement::Impl::notifyModifying(unsigned index) {
    if (!m_model)
        return;
    std::uint64_t serial = detail::CoreAccess::txSerial(*m_model);
    if (serial == 0 || m_createdIn == serial || m_proxy)
        return;
    detail::Record* record = detail::CoreAccess::record(*this);
    if (!record)
        return;
    Storage* storage = record->storage.get();
    if (!storage->isChanged(index)) {
        // Copy first, mark second: if copyValue throws, the property isn't marked as saved and a
        // later call tries again.
        copyValue(storage, index);
        storage->setChanged(index);
    }
}

// Null is accepted and a dead element is refused for every property. An element of another model
// is refused for containment only, so a plain reference may cross from one model to another.
void ModelElement::Impl::checkCompatibleModel(ModelElement const& newElement,
                                              meta::Property const& property) const {
    Impl const* e = newElement.get();
    if (!e)
        return;
    if (!e->m_alive)
        reportException(messages::IncompatibleModel(qualifiedNameOf(property)));
    bool containment = property.get() && property->isContainment();
    if (containment && e->m_model != m_model) {
        reportException(messages::IncompatibleModel(qualifiedNameOf(property)));
    }
}

// Makes this element the container of the child. A null child, the element itself and a link that
// already stands are ignored without an error.
void ModelElement::Impl::_setContainedByThis(ModelElement const& child,
                                             meta::Property const& property) {
    Impl* c = child.get();
    if (!c || c == this)
        return;
    meta::Property const* self = property.get() ? &property->self() : nullptr;
    if (c->m_container == this && c->m_containingProperty.get() == property.get())
        return;
    // An element has one container: the one that held it lets go first (announced there, so
    // that undo puts it back).
    if (Impl* old = c->m_container) {
        // Both handles are needed: the old container may lose its last other reference while it
        // lets go, and the child's own property link may be reset by inverseRemove.
        ModelElement holdOld(old);
        meta::Property oldProperty = c->getContainingProperty();
        if (oldProperty.get() && oldProperty->getIndex() > 0) {
            old->notifyModifying(static_cast<unsigned>(oldProperty->getIndex()));
        }
        old->inverseRemove(child, oldProperty);
    }
    // The old link is recorded before it is replaced. If inverseRemove already recorded it, the
    // first record stands.
    detail::CoreAccess::recordContainer(*c);
    detail::CoreAccess::linkContainer(*c, this, self);
}

void ModelElement::Impl::_basicSetUncontained() {
    if (!m_container)
        return;
    detail::CoreAccess::recordContainer(*this);
    detail::CoreAccess::linkContainer(*this, nullptr, nullptr);
}

void ModelElement::Impl::_basicCopyValues(ElementSequenceBase& target,
                                          ElementSequenceBase const* source) {
    if (source) {
        target.m_items = source->m_items;
    } else {
        target.m_items.clear();
    }
}

// The element leaves its index while it still has the identity it was entered under; changing m_id
// first would make the old entry hard to find. An element not yet announced just takes the id and
// the flag, and notifyCreated enters it among the proxies.
void ModelElement::Impl::makeProxy(boost::uuids::uuid const& id) {
    if (m_announced && m_model && m_alive) {
        Model::Impl::State& s = detail::CoreAccess::state(*m_model);
        (m_proxy ? s.proxies : s.index).erase(this);
        m_id = id;  // the proxies' index finds the element by the identity it now holds
        m_proxy = true;
        s.proxies.assign(this);
        return;
    }
    m_id = id;
    m_proxy = true;
}

}  // namespace okf::zero
