// Element collections: owned sequences and sets of elements, and sequences of primitive values.
//
// An owned collection belongs to one element (its owner, not counted) and names one metamodel
// property (counted). Its changing operations announce the owner's property index inside a
// transaction (opened when none is), so that change tracking and undo see them; the `_basic...`
// operations announce nothing. Adding an element to a containment collection takes it out of
// the container that held it (that container's inverseRemove, announced on it) and makes the
// owner its container; removing it uncontains it without destroying it. A detached collection
// (no owner) is a plain list of counted handles or values, used for saved old values.
//
// Element access resolves proxy entries in place (`get`); `basicGet` never resolves.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "okf/zero/ModelElement.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero {

/// What a collection's generic interface reports it is (for scripting and generic clients).
enum class CollectionInterfaceKind { SEQUENCE, SET, MAP, MULTIMAP };

class GenericCollectionInterface {
public:
    virtual ~GenericCollectionInterface();
    virtual CollectionInterfaceKind getInterfaceKind() const noexcept = 0;
    virtual std::size_t size() const = 0;
    virtual ModelElement elementAt(std::size_t index) const = 0;
};

class AbstractCollection {
public:
    virtual ~AbstractCollection();
    AbstractCollection(AbstractCollection const&) = delete;
    AbstractCollection& operator=(AbstractCollection const&) = delete;

    virtual std::size_t size() const noexcept = 0;
    bool empty() const noexcept { return size() == 0; }
    /// 0 for element collections; primitive collections: 1 sequence, 2 associative, 3 set.
    virtual int getKind() const noexcept { return 0; }

    /// The generic interface attached by the collection factory, else the collection's own
    /// (every owned element sequence has one); null when neither.
    GenericCollectionInterface const* getGenericInterface() const noexcept {
        return m_interface ? m_interface.get() : ownInterface();
    }
    void setGenericInterface(std::unique_ptr<GenericCollectionInterface> interface);

protected:
    AbstractCollection() = default;
    /// The interface a collection kind carries by itself, without an allocation of its own.
    virtual GenericCollectionInterface const* ownInterface() const noexcept { return nullptr; }

private:
    std::unique_ptr<GenericCollectionInterface> m_interface;
};

class AbstractOwnedCollection : public AbstractCollection {
public:
    /// The owner (not counted); null for a detached collection.
    ModelElement::Impl* getOwner() const noexcept { return m_owner; }
    meta::Property const& getProperty() const noexcept { return m_property; }

protected:
    AbstractOwnedCollection(ModelElement::Impl* owner, meta::Property const& property);
    /// Runs `change` with the owner's property index announced inside a transaction (joined or
    /// opened and committed); detached collections just run it.
    template <class F>
    void announced(F&& change);
    void beginAnnounce(Transaction& tx);

private:
    ModelElement::Impl* m_owner;
    meta::Property m_property;
};

class ElementSequenceBase;

/// A sequence of elements as generic clients see it: a SEQUENCE, entries resolved.
class ElementSequenceView : public GenericCollectionInterface {
public:
    explicit ElementSequenceView(ElementSequenceBase const& sequence) noexcept
        : m_sequence(sequence) {}
    CollectionInterfaceKind getInterfaceKind() const noexcept override {
        return CollectionInterfaceKind::SEQUENCE;
    }
    std::size_t size() const override;
    ModelElement elementAt(std::size_t index) const override;

private:
    ElementSequenceBase const& m_sequence;
};

/// The untyped part of every element sequence: counted handles in order.
class ElementSequenceBase : public AbstractOwnedCollection {
public:
    std::size_t size() const noexcept override { return m_items.size(); }
    bool isUnique() const noexcept { return m_unique; }

    /// The entry at `index`, a proxy entry resolved (and replaced) first.
    ModelElement getElement(std::size_t index) const;
    /// The entry at `index` as stored.
    ModelElement const& basicGetElement(std::size_t index) const noexcept { return m_items[index]; }
    std::vector<ModelElement> const& basicElements() const noexcept { return m_items; }
    /// Position of `element`, or -1.
    std::ptrdiff_t indexOf(ModelElement const& element) const noexcept;

    /// Appends (announced; model check; containment; a unique sequence ignores an element it
    /// already holds).
    void addElement(ModelElement const& element);
    void insertElement(std::size_t position, ModelElement const& element);
    /// Removes the first occurrence (announced; uncontained, not destroyed); false when absent.
    bool removeElement(ModelElement const& element);
    void removeElementAt(std::size_t position);
    /// Removes every entry (announced; uncontained).
    void clear();
    void reserve(std::size_t n) { m_items.reserve(n); }
    /// Destroys every entry (each leaves the sequence as it dies).
    void destroyAllContents();
    /// Resolves every proxy entry in place.
    void resolveAllProxies() const;

    void _basicAdd(ModelElement const& element);
    bool _basicRemove(ModelElement const& element);
    void _basicClear() noexcept;

protected:
    ElementSequenceBase(ModelElement::Impl* owner, meta::Property const& property, bool unique);
    /// The sequence view of this collection (what an owned ordered sequence reports).
    GenericCollectionInterface const& sequenceInterface() const noexcept { return m_sequence; }
    /// What getElement hands out, held by this sequence rather than by a new handle, so that a
    /// typed handle can be made from it with one reference instead of two.
    ModelElement::Impl* elementPointer(std::size_t index) const;

private:
    friend class ModelElement::Impl;
    mutable std::vector<ModelElement> m_items;
    bool m_unique;
    ElementSequenceView m_sequence{*this};
};

inline std::size_t ElementSequenceView::size() const {
    return m_sequence.size();
}
inline ModelElement ElementSequenceView::elementAt(std::size_t index) const {
    return m_sequence.getElement(index);
}

/// An ordered sequence of elements of class T (a handle class).
template <class T>
class ElementSequence : public ElementSequenceBase {
public:
    class GenericSequence;

    /// Owned by `owner` through `property`.
    ElementSequence(ModelElement const& owner, meta::Property const& property, bool unique)
        : ElementSequenceBase(owner.get(), property, unique) {}
    ElementSequence(ModelElement::Impl* owner, meta::Property const& property, bool unique)
        : ElementSequenceBase(owner, property, unique) {}
    /// Detached: no owner, names `property`.
    explicit ElementSequence(meta::Property const& property)
        : ElementSequenceBase(nullptr, property, false) {}

    T get(std::size_t index) const {
        return T(static_cast<typename T::Impl*>(elementPointer(index)));
    }
    T operator[](std::size_t index) const { return get(index); }
    T basicGet(std::size_t index) const { return typed(basicGetElement(index)); }
    void add(T const& element) { addElement(element); }
    void push_back(T const& element) { addElement(element); }
    bool remove(T const& element) { return removeElement(element); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T;
        const_iterator(ElementSequence const* seq, std::size_t i) : m_seq(seq), m_i(i) {}
        T operator*() const { return m_seq->get(m_i); }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        bool operator==(const_iterator const& o) const { return m_i == o.m_i; }
        bool operator!=(const_iterator const& o) const { return m_i != o.m_i; }

    private:
        ElementSequence const* m_seq;
        std::size_t m_i;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

protected:
    /// An owned sequence reports itself as a sequence to generic clients (scripts reach a
    /// manager's "filters" that way); a detached one, a plain list of old values, does not.
    GenericCollectionInterface const* ownInterface() const noexcept override {
        return getOwner() ? &sequenceInterface() : nullptr;
    }

private:
    static T typed(ModelElement const& e) { return T(static_cast<typename T::Impl*>(e.get())); }
};

template <class T>
class ElementSequence<T>::GenericSequence : public ElementSequenceView {
public:
    explicit GenericSequence(ElementSequence const& seq) : ElementSequenceView(seq) {}
};

/// An unordered set of elements of class T (for properties that are not ordered).
template <class T>
class UnorderedElementSet : public ElementSequenceBase {
public:
    UnorderedElementSet(ModelElement const& owner, meta::Property const& property)
        : ElementSequenceBase(owner.get(), property, true) {}
    bool insert(T const& element) {
        bool had = indexOf(element) >= 0;
        addElement(element);
        return !had;
    }
    bool erase(T const& element) { return removeElement(element); }
    bool contains(T const& element) const { return indexOf(element) >= 0; }
};

/// The generic interface of an unordered set.
class WrapperInterface : public GenericCollectionInterface {
public:
    explicit WrapperInterface(ElementSequenceBase const& set) : m_set(set) {}
    CollectionInterfaceKind getInterfaceKind() const noexcept override {
        return CollectionInterfaceKind::SET;
    }
    std::size_t size() const override { return m_set.size(); }
    ModelElement elementAt(std::size_t index) const override { return m_set.getElement(index); }

private:
    ElementSequenceBase const& m_set;
};

/// Selects the owned constructor of primitive collections.
struct CollectionTag {};

/// An ordered sequence of primitive values (duplicates kept, entries stored unchanged).
template <class T>
class PrimitiveSequence : public AbstractOwnedCollection {
public:
    /// Owned by `owner` through `property`.
    PrimitiveSequence(CollectionTag, ModelElement::Impl* owner, meta::Property const& property)
        : AbstractOwnedCollection(owner, property) {}
    /// Detached: no owner, names `property`.
    explicit PrimitiveSequence(meta::Property const& property)
        : AbstractOwnedCollection(nullptr, property) {}

    std::size_t size() const noexcept override { return m_values.size(); }
    int getKind() const noexcept override { return 1; }

    T const& operator[](std::size_t i) const noexcept { return m_values[i]; }
    T const& at(std::size_t i) const { return m_values.at(i); }
    typename std::vector<T>::const_iterator begin() const noexcept { return m_values.begin(); }
    typename std::vector<T>::const_iterator end() const noexcept { return m_values.end(); }
    std::vector<T> const& values() const noexcept { return m_values; }

    void push_back(T const& value) {
        announced([&] { m_values.push_back(value); });
    }
    void insert(std::size_t position, T const& value) {
        announced([&] { m_values.insert(m_values.begin() + position, value); });
    }
    void set(std::size_t position, T const& value) {
        announced([&] { m_values.at(position) = value; });
    }
    void erase(std::size_t position) {
        announced([&] { m_values.erase(m_values.begin() + position); });
    }
    void clear() {
        announced([&] { m_values.clear(); });
    }
    void reserve(std::size_t n) { m_values.reserve(n); }
    /// Appends copies of `source`'s values; announces nothing.
    void copyValues(PrimitiveSequence const& source) {
        m_values.insert(m_values.end(), source.m_values.begin(), source.m_values.end());
    }
    void _basicPushBack(T const& value) { m_values.push_back(value); }
    void _basicClear() noexcept { m_values.clear(); }

private:
    std::vector<T> m_values;
};

template <class F>
void AbstractOwnedCollection::announced(F&& change) {
    if (!m_owner) {
        change();
        return;
    }
    Transaction tx;
    beginAnnounce(tx);  // proxy test, transaction, notifyModifying(index)
    change();
    tx.commit();
}

}  // namespace okf::zero
