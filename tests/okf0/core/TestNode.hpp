// A small element class for the core's tests, written the way generated element classes are:
// a handle `Node` and its `Impl` with five properties (index in brackets):
//   name [1]      attribute, String
//   children [2]  containment, many, ordered (ElementSequence<Node>)
//   link [3]      plain reference, single
//   tags [4]      strings, many (PrimitiveSequence)
//   part [5]      containment, single
// Setters announce their index inside a transaction; the storage saves and restores every
// property; doDestroy destroys `part` and then `children`; inverseRemove and
// basicDisassociateAll keep both sides of the containments in step.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "okf/zero/Core.hpp"
#include "support/LiveElements.hpp"
#include "support/MessageOf.hpp"

namespace test {

using okf::zero::Model;
using okf::zero::ModelElement;

class Node : public ModelElement {
public:
    class Impl;
    Node() noexcept = default;
    explicit Node(Impl* impl) noexcept;
    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }

    static okf::zero::meta::Class const& metaClass();
    /// A new node in `model`, created in a transaction of its own.
    static Node create(Model const& model, boost::uuids::uuid const& id = {});
};

/// The metamodel elements of Node, built once into the registry.
struct NodeMeta {
    okf::zero::meta::Package root;
    okf::zero::meta::Package package;
    okf::zero::meta::Class node;
    okf::zero::meta::Property name, children, link, tags, part;
    static NodeMeta const& get();
};

class Node::Impl : public ModelElement::Impl {
public:
    class Storage;
    Impl(Model const& model, boost::uuids::uuid const& id);
    ~Impl() override;
    Node This() const { return Node(const_cast<Impl*>(this)); }

    okf::zero::meta::Class const& getMetaClass() const override;
    void invalidate() override;
    bool hasPropertyValue(okf::zero::meta::Property const& p,
                          ReflectionPrivateTag const& tag) const override;
    okf::zero::Value getPropertyValue(okf::zero::meta::Property const& p,
                                      ReflectionPrivateTag const& tag) const override;
    void doDestroy(bool notify, bool disassociate) override;
    void inverseRemove(ModelElement const& element, okf::zero::meta::Property const& p) override;
    void basicDisassociateAll() override;
    std::unique_ptr<ModelElement::Impl::Storage> createStorage() const override;
    void copyValue(ModelElement::Impl::Storage* storage, unsigned index) const override;
    void copyStateFromStorage(ModelElement::Impl::Storage* storage) override;
    okf::zero::meta::Property getPropertyByIndex(std::uint64_t index) const override;

    std::u16string const& getName() const { return m_name; }
    void setName(std::u16string const& name);
    okf::zero::ElementSequence<Node>& children() { return *m_children; }
    okf::zero::ElementSequence<Node> const& children() const { return *m_children; }
    Node getLink() const;
    Node const& basicGetLink() const { return m_link; }
    void setLink(Node const& target);
    okf::zero::PrimitiveSequence<std::u16string>& tags() { return *m_tags; }
    Node getPart() const { return m_part; }
    void setPart(Node const& part);

    /// Number of invalidate calls so far (a test hook).
    static int s_invalidated;

private:
    std::u16string m_name;
    std::unique_ptr<okf::zero::ElementSequence<Node>> m_children;
    mutable Node m_link;
    std::unique_ptr<okf::zero::PrimitiveSequence<std::u16string>> m_tags;
    Node m_part;
};

inline Node::Node(Impl* impl) noexcept : ModelElement(impl) {
}
inline Node::Impl* Node::get() const noexcept {
    return static_cast<Impl*>(m_impl);
}

/// Base of the core's test fixtures: no element may outlive a test.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Model newModel(okf::zero::ModelConstellation const& c = okf::zero::ModelConstellation()) const;

private:
    vantor::testing::LiveElements m_live;
};

/// A text picture of a model for before/after comparisons: element count, then every top-level
/// element in order with its whole tree (name, tags, link, part, children).
std::string dump(Model const& model);

using vantor::testing::thrownKey;

}  // namespace test
