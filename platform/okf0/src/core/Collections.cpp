// Element collections: announcement, containment bookkeeping and proxy resolution.
#include "okf/zero/Collections.hpp"

#include <algorithm>

#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"

namespace okf::zero {

// Implements an ordered element list that keeps transactions and containment in step with its
// entries. With an owner, a public change opens a transaction, announces the property while the
// old entries are still in place, then alters entries and containers and commits. Without an owner
// the same calls merely edit the vector. Reading an entry by index may replace a proxy by its
// target, whereas searches compare pointers and resolve nothing. The `_basic` methods skip
// announcement and containment, which stay with their caller.
GenericCollectionInterface::~GenericCollectionInterface() = default;

AbstractCollection::~AbstractCollection() = default;

void AbstractCollection::setGenericInterface(
    std::unique_ptr<GenericCollectionInterface> interface) {
    m_interface = std::move(interface);
}

AbstractOwnedCollection::AbstractOwnedCollection(ModelElement::Impl* owner,
                                                 meta::Property const& property)
    : m_owner(owner), m_property(property) {
}

void AbstractOwnedCollection::beginAnnounce(Transaction& tx) {
    if (m_owner->isProxy())
        reportException(messages::CannotModifyProxy());
    Model::Impl* model = m_owner->modelLink();
    // `tx` stays empty here, and the callers go on to change the list and commit it all the same.
    if (!model)
        return;  // the owner's model is gone: nothing left to track
    tx = model->beginTransaction(false);
    // Index 0 is not announced, since bit 0 of a storage stands for the container.
    if (m_property.get() && m_property->getIndex() > 0) {
        m_owner->notifyModifying(static_cast<unsigned>(m_property->getIndex()));
    }
}

ElementSequenceBase::ElementSequenceBase(ModelElement::Impl* owner, meta::Property const& property,
                                         bool unique)
    : AbstractOwnedCollection(owner, property), m_unique(unique) {
}

namespace {

bool containedHere(ModelElement::Impl const* owner, meta::Property const& property,
                   ModelElement const& element) {
    // The property counts too: one owner may contain the element through a different list.
    return owner && element.get() && element->getContainer() == owner &&
           element->getContainingProperty().get() == property.get();
}

}  // namespace

ModelElement ElementSequenceBase::getElement(std::size_t index) const {
    return ModelElement(elementPointer(index));
}

ModelElement::Impl* ElementSequenceBase::elementPointer(std::size_t index) const {
    // A reference into the list, so that the assignment below stores the resolved element for
    // later reads; `at` throws when the index is out of range. An unresolvable proxy stays and is
    // returned as it is.
    ModelElement& entry = m_items.at(index);
    if (entry.get() && entry->isProxy() && entry->isAlive()) {
        ModelElement::Impl* owner = getOwner();
        Model::Impl* model = owner ? owner->modelLink() : entry->modelLink();
        if (model) {
            ModelElement resolved = model->resolveProxy(owner, entry);
            if (resolved && !resolved->isProxy())
                entry = resolved;
        }
    }
    return entry.get();
}

std::ptrdiff_t ElementSequenceBase::indexOf(ModelElement const& element) const noexcept {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == element.get())
            return static_cast<std::ptrdiff_t>(i);
    }
    // Finds the first occurrence only; -1 means absent, also when the list holds just a proxy for
    // the element.
    return -1;
}

void ElementSequenceBase::addElement(ModelElement const& element) {
    insertElement(m_items.size(), element);
}

void ElementSequenceBase::insertElement(std::size_t position, ModelElement const& element) {
    if (element.isNull())
        reportException(messages::InvalidValue());
    if (position > m_items.size())
        reportException(messages::InvalidValue());
    ModelElement::Impl* owner = getOwner();
    if (!owner) {
        if (m_unique && indexOf(element) >= 0)
            return;
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(position), element);
        return;
    }
    meta::Property const& property = getProperty();
    bool containment = property.get() && property->isContainment();
    if (m_unique && indexOf(element) >= 0)
        return;
    // A containment list holds an element at most once: adding it again changes nothing.
    if (containment && containedHere(owner, property, element) && indexOf(element) >= 0)
        return;
    // Checked before the transaction opens, so a refused element leaves the list unannounced.
    owner->checkCompatibleModel(element, property);
    Transaction tx;
    beginAnnounce(tx);
    if (containment)
        owner->_setContainedByThis(element, property);
    // If the list shrank from 3 entries to 2 meanwhile, position 3 becomes 2 and the element is
    // appended; unclamped, the iterator would lie past the end.
    position = std::min(position, m_items.size());  // the old container may have been this one
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(position), element);
    tx.commit();
}

bool ElementSequenceBase::removeElement(ModelElement const& element) {
    std::ptrdiff_t i = indexOf(element);
    if (i < 0)
        return false;
    removeElementAt(static_cast<std::size_t>(i));
    return true;
}

void ElementSequenceBase::removeElementAt(std::size_t position) {
    if (position >= m_items.size())
        reportException(messages::InvalidValue());
    if (!getOwner()) {
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
        return;
    }
    Transaction tx;
    beginAnnounce(tx);
    // This handle keeps the element in memory once its entry is erased.
    ModelElement element = m_items[position];
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
    // The container link goes only with the last entry: taking index 0 from [A, B, A] leaves A
    // contained. Plain references fail the first test and keep their container.
    if (containedHere(getOwner(), getProperty(), element) && indexOf(element) < 0) {
        element->_basicSetUncontained();
    }
    tx.commit();
}

void ElementSequenceBase::clear() {
    if (!getOwner()) {
        m_items.clear();
        return;
    }
    if (m_items.empty())
        return;
    Transaction tx;
    beginAnnounce(tx);
    std::vector<ModelElement> old;
    // The list is already empty when the elements lose their container; they stay alive, unlike in
    // destroyAllContents.
    old.swap(m_items);
    for (ModelElement const& element : old) {
        if (containedHere(getOwner(), getProperty(), element))
            element->_basicSetUncontained();
    }
    tx.commit();
}

void ElementSequenceBase::destroyAllContents() {
    if (m_items.empty())
        return;
    if (!getOwner()) {
        // Iterates over a copy, because destroying an element may change the list.
        std::vector<ModelElement> entries = m_items;
        for (ModelElement const& element : entries) {
            if (element)
                element->destroy();
        }
        m_items.clear();
        return;
    }
    Transaction tx;
    beginAnnounce(tx);
    // The list empties at once (the announcement saved it), so that its contained entries die
    // without being searched for and taken out one by one.
    std::vector<ModelElement> entries;
    entries.swap(m_items);
    for (ModelElement const& element : entries) {
        // Skips entries that died along with an earlier one, such as a duplicate or its child.
        if (!element)
            continue;
        if (containedHere(getOwner(), getProperty(), element)) {
            // The second argument is false because the list has already let go of the element.
            element->destroyRecursively(true, false, true);
        } else if (element->modelLink() == getOwner()->modelLink()) {
            // Contained elsewhere or nowhere, so a container it may have must announce the loss
            // and take it out; this joins the transaction already open.
            element->destroyRecursively(true, true, true);
        } else {
            element->destroy();  // a plain reference into another model: its own transaction
        }
    }
    tx.commit();
}

void ElementSequenceBase::resolveAllProxies() const {
    // Called for its side effect of storing resolved targets; the size is read afresh on each
    // pass.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        getElement(i);
}

void ElementSequenceBase::_basicAdd(ModelElement const& element) {
    // In a unique list a duplicate is silently ignored.
    if (m_unique && indexOf(element) >= 0)
        return;
    m_items.push_back(element);
}

bool ElementSequenceBase::_basicRemove(ModelElement const& element) {
    std::ptrdiff_t i = indexOf(element);
    if (i < 0)
        return false;
    m_items.erase(m_items.begin() + i);
    return true;
}

void ElementSequenceBase::_basicClear() noexcept {
    m_items.clear();
}

}  // namespace okf::zero
