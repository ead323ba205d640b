// Builders of the tree model, in the generated pattern: the framework part
// (okf::zero::ModelElement::Builder), then one staging part per class level. A level stages the
// properties its class declares (recognised by identity) and answers their index; the builder
// sets that bit; what no level takes goes to the framework's fallback.
#pragma once

#include "treemodel/TreeDecl.hpp"

namespace treemodel {

// Holds Node's values until the element is constructed. The index a doSetOrAdd returns is also the
// bit its caller sets in the framework's mask, and -1 means the property was not taken.
class Node::Impl::BuilderImpl {
public:
    explicit BuilderImpl(oz::ModelElement::Builder& framework) : m_framework(framework) {}
    virtual ~BuilderImpl() = default;

    int doSetOrAdd(oz::meta::Property const& property, oz::Value const& value) {
        TreePackage const& pkg = TreePackage::getInstance();
        if (property.get() == pkg.nodeName.get()) {
            // Checked before anything is stored, so an incompatible value that raises here leaves
            // both the staged name and its bit as they were.
            value.checkCompatible(pkg.nodeName->getType());
            m_name = value.getValue<std::u16string>();
            return 1;
        }
        if (property.get() == pkg.nodeColor.get()) {
            value.checkCompatible(pkg.nodeColor->getType());
            m_color = value.getValue<Color>();
            return 3;
        }
        return -1;
    }
    // The child comes by reference and is moved from only on acceptance. After -1 the caller still
    // owns it and can offer it to the next level.
    int doSetOrAdd(oz::meta::Property const& property,
                   std::unique_ptr<oz::ModelElement::Builder>& child) {
        TreePackage const& pkg = TreePackage::getInstance();
        if (property.get() != pkg.nodeChildren.get() || !child)
            return -1;
        // Accepts subclasses too: a builder for Special passes, because Special derives from Node.
        if (!child->getMetaClass()->conformsTo(pkg.nodeChildren->getType().get()))
            return -1;
        m_children.push_back(std::move(child));
        return 2;
    }

    // The mask decides, not the stored member: without bit 1 the name reads as empty, whatever
    // m_name holds.
    std::u16string getName() const { return bit(1) ? m_name : std::u16string(); }
    Color getColor() const { return bit(3) ? m_color : Color::Red; }
    std::vector<std::unique_ptr<oz::ModelElement::Builder>> const& stagedChildren() const {
        return m_children;
    }
    oz::ModelElement::Builder& framework() const noexcept { return m_framework; }
    // Special's staging part has a method of the same name that returns its parent, so construct()
    // can reach Node's staging from either level.
    BuilderImpl& nodeLevel() noexcept { return *this; }

private:
    bool bit(std::size_t i) const { return m_framework.getSetMask().test(i); }

    oz::ModelElement::Builder& m_framework;
    std::u16string m_name;
    Color m_color = Color::Red;
    std::vector<std::unique_ptr<oz::ModelElement::Builder>> m_children;
};

// The framework builder is the first base because the staging part keeps a reference to it and
// must be constructed after it.
template <class B>
class Node::Impl::BuilderBase : public oz::ModelElement::Builder, private Node::Impl::BuilderImpl {
public:
    // The default n is one more than Node's highest index, 3; Special passes 5 for its index 4.
    explicit BuilderBase(oz::Model const& model, std::size_t n = 4)
        : oz::ModelElement::Builder(model, n),
          Node::Impl::BuilderImpl(static_cast<oz::ModelElement::Builder&>(*this)) {}
    explicit BuilderBase(std::size_t n = 4)
        : oz::ModelElement::Builder(n),
          Node::Impl::BuilderImpl(static_cast<oz::ModelElement::Builder&>(*this)) {}

    oz::meta::Class const& getMetaClass() const override { return Node::metaClass(); }
    void setOrAdd(oz::meta::Property const& property, oz::Value const& value) override {
        int index = nodeLevel().doSetOrAdd(property, value);
        // The qualified call bypasses virtual dispatch, which would lead straight back into this
        // override.
        if (index < 0)
            return oz::ModelElement::Builder::setOrAdd(property, value);
        getSetMask().set(static_cast<std::size_t>(index));
    }
    void setOrAdd(oz::meta::Property const& property,
                  std::unique_ptr<oz::ModelElement::Builder>& child) override {
        int index = nodeLevel().doSetOrAdd(property, child);
        if (index < 0)
            return oz::ModelElement::Builder::setOrAdd(property, child);
        // Adding a second child just sets bit 2 again; the children themselves pile up in
        // m_children.
        getSetMask().set(static_cast<std::size_t>(index));
    }
    oz::ModelElement doCreate(bool constructOnly, boost::uuids::uuid const& id) override {
        return createFrom<Node::Impl>(nodeLevel(), constructOnly, id);
    }

protected:
    // The staging part is a private base, so derived builders get at it through this protected
    // accessor.
    Node::Impl::BuilderImpl& nodeLevel() noexcept { return *this; }

    // A builder that already has an orchestrator leaves the commit to whoever made it. Otherwise
    // this call makes its own and commits once construction has succeeded; if construct() throws,
    // the commit is skipped.
    template <class ImplT, class Level>
    oz::ModelElement createFrom(Level& level, bool constructOnly, boost::uuids::uuid const& id) {
        if (Orchestrator* orchestrator = getOrchestrator()) {
            // Asking the same builder again gives back the element it already produced instead of
            // a second one.
            oz::ModelElement existing = orchestrator->getCreatedElement(*this);
            if (existing)
                return existing;
            return construct<ImplT>(level, constructOnly, id);
        }
        Orchestrator orchestrator(*this);
        oz::ModelElement element = construct<ImplT>(level, constructOnly, id);
        orchestrator.commit();
        return element;
    }

private:
    template <class ImplT, class Level>
    static oz::ModelElement construct(Level& level, bool constructOnly,
                                      boost::uuids::uuid const& id) {
        auto* impl = new ImplT(level, id);  // a throwing constructor frees it
        // The handle takes the object before the callbacks, so it is held while they run.
        oz::ModelElement element(impl);
        // With constructOnly neither step happens. Otherwise the element is announced before the
        // cascade, which works on Node's staging level even for a Special.
        if (!constructOnly) {
            impl->notifyCreated();
            impl->cascadeCreation(level.nodeLevel());
        }
        return element;
    }
};

// Adds the label to Node's staging without a mask of its own: it goes through m_parent to the
// shared one, where Node uses bits 1 to 3 and this level bit 4.
class Special::Impl::BuilderImpl {
public:
    explicit BuilderImpl(Node::Impl::BuilderImpl& parent) : m_parent(parent) {}
    virtual ~BuilderImpl() = default;

    int doSetOrAdd(oz::meta::Property const& property, oz::Value const& value) {
        TreePackage const& pkg = TreePackage::getInstance();
        if (property.get() != pkg.specialLabel.get())
            return -1;
        value.checkCompatible(pkg.specialLabel->getType());
        m_label = value.getValue<std::u16string>();
        return 4;
    }
    // Special declares no containment property, so it refuses each child untouched and Node's
    // level gets its turn.
    int doSetOrAdd(oz::meta::Property const&, std::unique_ptr<oz::ModelElement::Builder>&) {
        return -1;
    }

    std::u16string getLabel() const {
        return m_parent.framework().getSetMask().test(4) ? m_label : std::u16string();
    }
    Node::Impl::BuilderImpl& nodeLevel() noexcept { return m_parent; }

private:
    Node::Impl::BuilderImpl& m_parent;
    std::u16string m_label;
};

template <class B>
class Special::Impl::BuilderBase : public Node::Impl::BuilderBase<B>,
                                   private Special::Impl::BuilderImpl {
    using Parent = Node::Impl::BuilderBase<B>;

public:
    // Parent is constructed first, so its staging part exists when it is handed over. The
    // qualification matters: the other nodeLevel() reads m_parent, which is only now being
    // initialised.
    explicit BuilderBase(oz::Model const& model)
        : Parent(model, 5), Special::Impl::BuilderImpl(Parent::nodeLevel()) {}
    BuilderBase() : Parent(5), Special::Impl::BuilderImpl(Parent::nodeLevel()) {}

    oz::meta::Class const& getMetaClass() const override { return Special::metaClass(); }
    // Tries the most derived level first. For the name property Special answers -1, Node stages it
    // and answers 1, and bit 1 is set.
    void setOrAdd(oz::meta::Property const& property, oz::Value const& value) override {
        int index = specialLevel().doSetOrAdd(property, value);
        if (index < 0)
            index = Parent::nodeLevel().doSetOrAdd(property, value);
        if (index < 0)
            return oz::ModelElement::Builder::setOrAdd(property, value);
        this->getSetMask().set(static_cast<std::size_t>(index));
    }
    void setOrAdd(oz::meta::Property const& property,
                  std::unique_ptr<oz::ModelElement::Builder>& child) override {
        int index = specialLevel().doSetOrAdd(property, child);
        if (index < 0)
            index = Parent::nodeLevel().doSetOrAdd(property, child);
        if (index < 0)
            return oz::ModelElement::Builder::setOrAdd(property, child);
        this->getSetMask().set(static_cast<std::size_t>(index));
    }
    oz::ModelElement doCreate(bool constructOnly, boost::uuids::uuid const& id) override {
        // Passing the Special level selects the Special::Impl constructor that reads the label as
        // well. The template keyword is required because createFrom is a dependent name here.
        return this->template createFrom<Special::Impl>(specialLevel(), constructOnly, id);
    }

private:
    Special::Impl::BuilderImpl& specialLevel() noexcept { return *this; }
};

class Node::Builder : public Node::Impl::BuilderBase<Node::Builder> {
public:
    using Node::Impl::BuilderBase<Node::Builder>::BuilderBase;
};

// Inherits its constructors, so it can be made with a model or without one.
class Special::Builder : public Special::Impl::BuilderBase<Special::Builder> {
public:
    using Special::Impl::BuilderBase<Special::Builder>::BuilderBase;
};

}  // namespace treemodel
