// Builders: staging the property values and contained elements of an element that does not
// exist yet, then creating it (and its whole tree) in one creation.
//
// `ModelElement::Builder` is the framework part of every builder: the model, the set mask (bit i:
// property index i staged; N bits, N given by the class) and the orchestrator of the creation
// under way. Element classes derive their builders from it and override the virtual operations
// below (slot order: destructor, getMetaClass, setOrAdd(value), setOrAdd(child builder),
// doCreate).
//
// `Builder::create(builder, id)` calls `doCreate(false, id)` and, within an orchestration,
// records the element so that `getCreatedElement` finds it. The top-level doCreate makes an
// `Orchestrator`, which opens the creation's transaction on the builder's model: `commit`
// commits it; destroying the orchestrator without commit undoes the whole creation.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <boost/container/small_vector.hpp>
#include <boost/dynamic_bitset.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/uuid/uuid.hpp>

#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"

namespace okf::zero {

class ModelElement::Builder {
public:
    class Orchestrator;

    /// The framework part for a class with property indices below `n`.
    explicit Builder(std::size_t n);
    Builder(Model const& model, std::size_t n);
    virtual ~Builder();
    Builder(Builder const&) = delete;
    Builder& operator=(Builder const&) = delete;

    /// Builders are made and dropped by the thousand on a load: their memory is kept for the
    /// next builder while the load lasts (the framework's BuilderMemory), and is otherwise the
    /// global operator's.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    // ---- virtual operations, in slot order ----
    virtual meta::Class const& getMetaClass() const = 0;
    /// Framework fallback for a property that no level stages: raises "NoSuchProperty" (or
    /// "CannotCastIncompatibleTypes" for a value that no level accepts).
    virtual void setOrAdd(meta::Property const& property, Value const& value);
    /// Framework fallback for a child builder that no level takes: raises "NoSuchProperty";
    /// the child builder stays with the caller.
    virtual void setOrAdd(meta::Property const& property, std::unique_ptr<Builder>& child);
    virtual ModelElement doCreate(bool constructOnly, boost::uuids::uuid const& id) = 0;

    /// Creates the element of `builder` with identity `id` (nil: fresh identity).
    static ModelElement create(Builder& builder, boost::uuids::uuid const& id);

    void setModel(Model const& model) { m_model = model; }
    Model const& getModel() const noexcept { return m_model; }
    boost::dynamic_bitset<>& getSetMask() noexcept { return m_setMask; }
    boost::dynamic_bitset<> const& getSetMask() const noexcept { return m_setMask; }
    Orchestrator* getOrchestrator() const noexcept { return m_orchestrator; }

private:
    friend class Orchestrator;
    Model m_model;
    boost::dynamic_bitset<> m_setMask;
    Orchestrator* m_orchestrator = nullptr;
};

class ModelElement::Builder::Orchestrator {
public:
    /// Becomes `root`'s orchestrator and opens the creation's transaction on its model
    /// ("CannotCreateWithoutModel" when it has none). `root` outlives the orchestrator (the
    /// top-level doCreate holds both).
    explicit Orchestrator(Builder& root);
    /// Without `commit`, the creation is undone. Detaches every builder it orchestrated.
    ~Orchestrator();
    Orchestrator(Orchestrator const&) = delete;
    Orchestrator& operator=(Orchestrator const&) = delete;

    /// Attaches a child builder to this creation. A creation builds one tree in one model, so
    /// the child is given the root builder's model.
    void addBuilder(Builder& child);
    /// The element made from `builder` in this creation, or an empty handle.
    ModelElement getCreatedElement(Builder const& builder) const;
    /// Records the element made from `builder` (Builder::create does this).
    void setCreatedElement(Builder const& builder, ModelElement const& element);
    void commit();

private:
    friend class ModelElement::Builder;
    /// A builder that goes away during the creation leaves it (its address may be reused).
    void forget(Builder const& builder) noexcept;

    Builder& m_root;
    Transaction m_transaction;
    // A creation orchestrates its root and the few builders of its contained elements: kept in
    // place, so that creating one element (as a load does, element by element) allocates nothing.
    boost::container::small_vector<Builder*, 4> m_builders;
    // Flat: a creation of one element (a load makes one per element) records nothing, and an
    // empty flat map is made and dropped without touching memory.
    boost::unordered_flat_map<Builder const*, ModelElement> m_created;
    bool m_committed = false;
};

/// A value that carries the builder to use for a contained element of class T (or of a class
/// derived from it). It does not own the builder.
template <class T>
class BuilderWrapper {
public:
    explicit BuilderWrapper(ModelElement::Builder& builder) noexcept : m_builder(&builder) {}
    ModelElement::Builder& getBuilder() const noexcept { return *m_builder; }

private:
    ModelElement::Builder* m_builder;
};

}  // namespace okf::zero
