// The model: identity, element lookup, top-level elements, proxies, listeners and teardown.
#include "okf/zero/ModelImpl.hpp"

#include <algorithm>

#include "CoreAccess.hpp"
#include "okf/zero/Builder.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero {

namespace detail {

// The model is declared before the lock, so if the push throws, the lock is released first. The
// model's destructor locks the same mutex and would otherwise block on it.
Model::Impl* CoreAccess::create(boost::uuids::uuid const& id, ModelConstellation const& c) {
    std::unique_ptr<Model::Impl> model(
        new Model::Impl(id.is_nil() ? ElementImpl::generateNewUuid() : id, c));
    auto const& group = c.group();
    std::lock_guard<std::mutex> lock(group->mutex);
    group->models.push_back(model.get());
    return model.release();
}

}  // namespace detail

namespace {

ModelElement::Impl* liveNonProxy(Model::Impl const& model, boost::uuids::uuid const& id) {
    return detail::CoreAccess::state(model).index.find(id);
}

}  // namespace

Model::Impl::Impl(boost::uuids::uuid const& id, ModelConstellation const& constellation)
    : m_state(std::make_unique<State>()) {
    m_state->id = id;
    m_state->constellation = constellation;
}

Model::Impl::Callback Model::Impl::m_callback = nullptr;

Model::Impl::~Impl() {
    using Element = ModelElement::Impl;
    if (Callback callback = m_callback)
        callback(this);
    State& s = *m_state;
    s.tearingDown = true;
    {
        auto const& group = s.constellation.group();
        std::lock_guard<std::mutex> lock(group->mutex);
        auto& models = group->models;
        models.erase(std::remove(models.begin(), models.end(), this), models.end());
    }
    // No transaction can be open here: open transactions hold a reference on the model.
    std::vector<Element*> elements;
    elements.reserve(s.live);
    for (Element* e : s.order) {
        if (e)
            elements.push_back(e);
    }
    for (Element* e : elements) {
        if (!e->isAlive())
            continue;
        try {
            e->invalidate();
        } catch (...) {}
    }
    for (ModelElement::Impl* e : s.graveyard)
        detail::CoreAccess::setModelLink(*e, nullptr);
    s.graveyard.clear();
    s.index.clear();
    s.proxies.clear();
    s.order.clear();
    // One pass over the elements, in creation order: each lets go of the others, so that no
    // cycle of references outlives the model, then dies, loses its model link and the model's
    // reference. Every element is still in memory when its turn comes, held by the model's
    // reference; one reached earlier may be gone by then, so a dying element leaves its
    // container without reading it (child counts no longer matter once every element dies).
    for (Element* e : elements) {
        try {
            e->basicDisassociateAll();
        } catch (...) {}
        detail::CoreAccess::alive(*e) = false;
        detail::CoreAccess::linkContainer(*e, nullptr, nullptr);
        detail::CoreAccess::setModelLink(*e, nullptr);
        e->removeRef();
    }
}

void Model::Impl::addRef() const noexcept {
    m_state->refCount.fetch_add(1, std::memory_order_relaxed);
}

void Model::Impl::removeRef() const noexcept {
    // fetch_sub gives the count from before, so 1 means that this was the last reference. The
    // ordering lets the deleting thread see what the others wrote before they let go.
    if (m_state->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // Elements asked for their model during teardown take and drop references; the marker
        // keeps those from reaching zero a second time.
        m_state->refCount.store(ElementImpl::REFCOUNT_DELETING, std::memory_order_relaxed);
        delete this;
    }
}

boost::uuids::uuid const& Model::Impl::identifier() const noexcept {
    return m_state->id;
}

std::u16string const& Model::Impl::getURI() const noexcept {
    return m_state->uri;
}

void Model::Impl::setURI(std::u16string const& uri) {
    m_state->uri = uri;
}

ModelConstellation const& Model::Impl::getConstellation() const noexcept {
    return m_state->constellation;
}

// Elements come in the order of their announcement. Proxies are left out, even though they have no
// container.
std::vector<ModelElement> Model::Impl::getTopLevelElements() const {
    std::vector<ModelElement> result;
    for (ModelElement::Impl* e : m_state->order) {
        if (e && e->isAlive() && !e->isProxy() && !e->getContainer())
            result.emplace_back(e);
    }
    return result;
}

// Proxies are included here, unlike in getTopLevelElements; the live count covers them as well.
std::vector<ModelElement> Model::Impl::getElements() const {
    std::vector<ModelElement> result;
    result.reserve(m_state->live);
    for (ModelElement::Impl* e : m_state->order) {
        if (e && e->isAlive())
            result.emplace_back(e);
    }
    return result;
}

std::size_t Model::Impl::size() const noexcept {
    return m_state->live;
}

// A live element wins, and proxies are not found. With findBehaviour 1 the dead elements are
// searched next, and of two with serials 4 and 9 the one with 9 is returned. That handle tests
// false although it is not null.
ModelElement Model::Impl::findElement(boost::uuids::uuid const& id, int findBehaviour) const {
    if (ModelElement::Impl* e = liveNonProxy(*this, id))
        return ModelElement(e);
    if (findBehaviour == 1) {
        ModelElement::Impl* latest = nullptr;
        for (ModelElement::Impl* e : m_state->graveyard) {
            if (e->identifier() == id &&
                (!latest || detail::CoreAccess::serial(*e) > detail::CoreAccess::serial(*latest))) {
                latest = e;
            }
        }
        return ModelElement(latest);
    }
    return ModelElement();
}

// Looks in the holder's model first, then in this one, then in the rest of the holder's
// constellation. A handle that is null or no proxy comes back unchanged, and so does a proxy
// without a match, so callers must still check isProxy.
ModelElement Model::Impl::peekResolveProxy(ModelElement::Impl const* holder,
                                           ModelElement const& proxy) const {
    if (proxy.isNull() || !proxy->isProxy())
        return proxy;
    boost::uuids::uuid const& id = proxy->identifier();
    Model::Impl const* home = holder && holder->modelLink() ? holder->modelLink() : this;
    if (ModelElement::Impl* e = liveNonProxy(*home, id))
        return ModelElement(e);
    if (home != this) {
        if (ModelElement::Impl* e = liveNonProxy(*this, id))
            return ModelElement(e);
    }
    auto const& group = home->m_state->constellation.group();
    // Guards the list of models, which other models change as they are created and destroyed.
    std::lock_guard<std::mutex> lock(group->mutex);
    for (Model::Impl const* other : group->models) {
        if (other == home || other == this)
            continue;
        if (ModelElement::Impl* e = liveNonProxy(*other, id))
            return ModelElement(e);
    }
    return proxy;
}

ModelElement Model::Impl::resolveProxy(ModelElement::Impl const* holder,
                                       ModelElement const& proxy) {
    return peekResolveProxy(holder, proxy);
}

ModelElement Model::Impl::createProxy(meta::Class const& cls, boost::uuids::uuid const& id) {
    if (!cls.get())
        reportException(messages::InvalidValue());
    // One proxy per identity serves every holder whose property the proxy's class fits.
    ModelElement::Impl* found = m_state->proxies.find(id);
    if (found != nullptr && found->getMetaClass()->conformsTo(cls.get()))
        return ModelElement(found);
    meta::BuilderFactory factory = cls->getBuilderFactory();
    if (!factory)
        reportException(messages::NoSuchType(cls->getQualifiedNameU16()));
    std::unique_ptr<ModelElement::Builder> builder = factory(Model(this));
    if (!builder)
        reportException(messages::NoSuchType(cls->getQualifiedNameU16()));
    ModelElement element = builder->doCreate(true, id);
    if (element.isNull())
        reportException(messages::InvalidValue());
    element->makeProxy(id);
    element->notifyCreated();
    return element;
}

// A single thaw outweighs any number of freezes: 2 freezes and 1 thaw mean not frozen.
bool Model::Impl::isFrozen() const noexcept {
    return m_state->freezes > 0 && m_state->thaws == 0;
}

// Null and repeated listeners are ignored. The model keeps the bare pointer, so a listener has to
// be removed before it is destroyed.
void Model::Impl::addListener(ModelListener* listener) {
    auto& listeners = m_state->listeners;
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) {
        listeners.push_back(listener);
    }
}

void Model::Impl::removeListener(ModelListener* listener) {
    auto& listeners = m_state->listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

}  // namespace okf::zero
