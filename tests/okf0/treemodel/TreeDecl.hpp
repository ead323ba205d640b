// A small metamodel for the framework's own tests: named, coloured nodes that contain nodes, and
// a derived node class with a label. The classes follow the pattern of generated element classes
// (handle + Impl, builders with a staging part per class level, reflection by property identity,
// one static query accessor per property, Constrainables), small enough to read in one sitting.
//
//   treemodel.Node     name (1, String), children (2, containment of Node, many, ordered),
//                      color (3, treemodel.Color)
//   treemodel.Special  derives from Node; label (4, String)
//
// Operations bound to invokers: Node.rename, greet (virtual, overridden by Special), isColor,
// childCount, childrenNamed, adopt; Special.decorate.
//
// Everything is inline so that each test binary that includes it gets one definition.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "okf/zero/Core.hpp"

namespace treemodel {

namespace oz = okf::zero;

enum class Color : std::int32_t { Red = 0, Green = 1, Blue = 2 };

/// The package singleton: every metamodel element of the tree model.
class TreePackage : public oz::meta::AbstractMetaPackage {
public:
    static TreePackage const& getInstance();

    oz::meta::Package root;
    oz::meta::Package package;
    oz::meta::Enumeration color;
    oz::meta::Class node;
    oz::meta::Property nodeName;
    oz::meta::Property nodeChildren;
    oz::meta::Property nodeColor;
    oz::meta::Operation rename;
    oz::meta::Operation greet;
    oz::meta::Operation isColor;
    oz::meta::Operation childCount;
    oz::meta::Operation childrenNamed;
    oz::meta::Operation adopt;
    oz::meta::Class special;
    oz::meta::Property specialLabel;
    oz::meta::Operation decorate;

private:
    TreePackage();
    void initialize();
    oz::meta::Argument argument(oz::meta::Operation const& op, char16_t const* name,
                                oz::meta::Type const& type, std::uint32_t upper,
                                char const* uuid) const;
    void own(oz::meta::Class const& cls, oz::meta::Property const& p, oz::meta::Type const& type,
             int index) const;
    oz::meta::Operation operation(oz::meta::Class const& cls, char16_t const* name,
                                  oz::meta::Type const& result, std::uint32_t upper,
                                  char const* uuid) const;
};

/// Fault injection: the n-th element constructed from a builder from now on throws (0: none).
inline int& failingConstruction() {
    static int countdown = 0;
    return countdown;
}

class Node : public oz::ModelElement {
public:
    class Impl;
    class Builder;
    class Constrainables;
    using NameTerm = oz::query::ConstrainableWithAttachment<std::u16string,
                                                            oz::query::MetaclassAttachment<Node>>;
    using ColorTerm =
        oz::query::ConstrainableWithAttachment<Color, oz::query::MetaclassAttachment<Node>>;
    using ChildrenTerm =
        oz::query::ConstrainableRelationWithAttachment<Node, oz::query::MetaclassAttachment<Node>>;

    Node() noexcept = default;
    explicit Node(Impl* impl) noexcept;
    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }

    static oz::meta::Class const& metaClass() { return TreePackage::getInstance().node; }
    /// A new node in `model`, announced in a transaction of its own.
    static Node create(oz::Model const& model, std::u16string const& name = u"",
                       Color color = Color::Red);

    static NameTerm const& name();
    static ChildrenTerm const& children();
    static ColorTerm const& color();
};

class Special : public Node {
public:
    class Impl;
    class Builder;
    using LabelTerm =
        oz::query::ConstrainableWithAttachment<std::u16string,
                                               oz::query::MetaclassAttachment<Special>>;

    Special() noexcept = default;
    explicit Special(Impl* impl) noexcept;
    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }

    static oz::meta::Class const& metaClass() { return TreePackage::getInstance().special; }
    static Special create(oz::Model const& model, std::u16string const& name = u"",
                          std::u16string const& label = u"");

    static LabelTerm const& label();
};

class Node::Impl : public oz::ModelElement::Impl {
public:
    class BuilderImpl;
    template <class B>
    class BuilderBase;

    Impl(oz::Model const& model, boost::uuids::uuid const& id);
    Impl(BuilderImpl& builder, boost::uuids::uuid const& id);
    ~Impl() override;

    Node This() const { return Node(const_cast<Impl*>(this)); }
    oz::meta::Class const& getMetaClass() const override { return Node::metaClass(); }

    std::u16string const& getName() const noexcept { return m_name; }
    void setName(std::u16string const& name);
    Color getColor() const noexcept { return m_color; }
    void setColor(Color color);
    oz::ElementSequence<Node> const& getChildren() const { return *m_children; }
    oz::ElementSequence<Node>& getChildrenMutable() { return *m_children; }
    void cascadeCreation(BuilderImpl& builder);

    // Operations reached through invokers.
    void rename(std::u16string const& name);
    virtual std::u16string greet(std::u16string const& who) const;
    bool isColor(Color const& color) const { return m_color == color; }
    unsigned short childCount() const { return static_cast<unsigned short>(m_children->size()); }
    std::vector<Node> childrenNamed(std::vector<std::u16string> const& names) const;
    void adopt(Node child) { m_children->add(child); }

    // Reflection.
    bool hasPropertyValue(oz::meta::Property const& property,
                          ReflectionPrivateTag const& tag) const override;
    oz::Value getPropertyValue(oz::meta::Property const& property,
                               ReflectionPrivateTag const& tag) const override;
    void setPropertyValue(oz::meta::Property const& property, oz::Value const& value,
                          ReflectionPrivateTag const& tag) override;
    oz::meta::Property getPropertyByIndex(std::uint64_t index) const override;

    // Hooks.
    void doDestroy(bool notify, bool disassociate) override;
    void inverseRemove(oz::ModelElement const& element,
                       oz::meta::Property const& property) override;

private:
    std::u16string m_name;
    Color m_color = Color::Red;
    std::unique_ptr<oz::ElementSequence<Node>> m_children;
};

class Special::Impl : public Node::Impl {
public:
    class BuilderImpl;
    template <class B>
    class BuilderBase;

    Impl(oz::Model const& model, boost::uuids::uuid const& id);
    Impl(BuilderImpl& builder, boost::uuids::uuid const& id);
    ~Impl() override;

    oz::meta::Class const& getMetaClass() const override { return Special::metaClass(); }
    std::u16string const& getLabel() const noexcept { return m_label; }
    void setLabel(std::u16string const& label);

    std::u16string greet(std::u16string const& who) const override;
    std::u16string decorate(std::u16string const& prefix) const { return prefix + m_label; }

    bool hasPropertyValue(oz::meta::Property const& property,
                          ReflectionPrivateTag const& tag) const override;
    oz::Value getPropertyValue(oz::meta::Property const& property,
                               ReflectionPrivateTag const& tag) const override;
    void setPropertyValue(oz::meta::Property const& property, oz::Value const& value,
                          ReflectionPrivateTag const& tag) override;
    oz::meta::Property getPropertyByIndex(std::uint64_t index) const override;

private:
    std::u16string m_label;
};

/// Node's per-query constrainables.
class Node::Constrainables : public oz::ModelElement::Constrainables {
public:
    Constrainables(oz::query::AbstractQuery& query, oz::meta::Class const& cls,
                   oz::query::SearchClassMatchMode mode);

    oz::query::ConstrainableWithAttachment<std::u16string, oz::query::InstanceAttachment> name;
    oz::query::ConstrainableRelationWithAttachment<Node, oz::query::InstanceAttachment> children;
    oz::query::ConstrainableWithAttachment<Color, oz::query::InstanceAttachment> color;
};

}  // namespace treemodel
