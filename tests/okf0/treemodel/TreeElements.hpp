// The tree model's element implementations: fields, announced setters, reflection, hooks.
#pragma once

#include <algorithm>
#include <stdexcept>

#include "treemodel/TreePackage.hpp"

namespace treemodel {

// Gives Node and Special their behaviour: a handle wraps an Impl, and the Impl holds the fields
// and does the work. Each setter reports proxies, ignores an equal value, and otherwise opens a
// transaction and announces the property's index before it writes. Reflection compares the given
// property with those of TreePackage, sends writes to the same setters and passes what it does not
// know to the superclass. The indexes 1 to 4 used here must stay equal to those TreePackage
// assigns.
inline Node::Node(Impl* impl) noexcept : oz::ModelElement(impl) {
}
inline Node::Impl* Node::get() const noexcept {
    // The cast is unchecked. It relies on the constructor above taking nothing but a Node's Impl.
    return static_cast<Impl*>(m_impl);
}
inline Special::Special(Impl* impl) noexcept : Node(impl) {
}
inline Special::Impl* Special::get() const noexcept {
    return static_cast<Impl*>(m_impl);
}

inline Node Node::create(oz::Model const& model, std::u16string const& name, Color color) {
    // This transaction stays open around the setters, which begin their own on the same model, so
    // creation, name and colour belong to one outer change. If a step throws, commit is not
    // reached.
    oz::Transaction tx = model->beginTransaction(false);
    Node node(new Impl(model, boost::uuids::uuid{}));
    // Must come before the setters, because they call notifyModifying on the element.
    node->notifyCreated();
    // Created in this transaction: setting its fields records nothing.
    node->setName(name);
    node->setColor(color);
    tx.commit();
    return node;
}

inline Special Special::create(oz::Model const& model, std::u16string const& name,
                               std::u16string const& label) {
    // Works as in Node::create, with the label in place of the colour. The colour keeps the value
    // the constructor gave it.
    oz::Transaction tx = model->beginTransaction(false);
    Special special(new Impl(model, boost::uuids::uuid{}));
    special->notifyCreated();
    special->setName(name);
    special->setLabel(label);
    tx.commit();
    return special;
}

inline Node::NameTerm const& Node::name() {
    // Built on the first call and then shared, so the returned reference stays valid. The first
    // call also builds the TreePackage if nothing has done so yet. The term is attached to the
    // class, while the Constrainables below attach theirs to one instance.
    static NameTerm const term(oz::query::MetaclassAttachment<Node>(),
                               TreePackage::getInstance().nodeName);
    return term;
}
inline Node::ChildrenTerm const& Node::children() {
    static ChildrenTerm const term(oz::query::MetaclassAttachment<Node>(),
                                   TreePackage::getInstance().nodeChildren);
    return term;
}
inline Node::ColorTerm const& Node::color() {
    static ColorTerm const term(oz::query::MetaclassAttachment<Node>(),
                                TreePackage::getInstance().nodeColor);
    return term;
}
inline Special::LabelTerm const& Special::label() {
    static LabelTerm const term(oz::query::MetaclassAttachment<Special>(),
                                TreePackage::getInstance().specialLabel);
    return term;
}

// The base is built first, with the query, class and match mode, and the three terms then attach
// to this object.
inline Node::Constrainables::Constrainables(oz::query::AbstractQuery& query,
                                            oz::meta::Class const& cls,
                                            oz::query::SearchClassMatchMode mode)
    : oz::ModelElement::Constrainables(query, cls, mode),
      name(oz::query::InstanceAttachment(*this), TreePackage::getInstance().nodeName),
      children(oz::query::InstanceAttachment(*this), TreePackage::getInstance().nodeChildren),
      color(oz::query::InstanceAttachment(*this), TreePackage::getInstance().nodeColor) {
}

// ---- Node::Impl ------------------------------------------------------------------------------

inline Node::Impl::Impl(oz::Model const& model, boost::uuids::uuid const& id)
    : oz::ModelElement::Impl(model, id),
      m_children(std::make_unique<oz::ElementSequence<Node>>(
          this, TreePackage::getInstance().nodeChildren, false)) {
}

// Copies the builder's values straight into the fields, with no setter, transaction or
// notification. The children sequence starts empty, and cascadeCreation fills it from the staged
// builders.
inline Node::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& id)
    : oz::ModelElement::Impl(builder.framework(), id),
      m_name(builder.getName()),
      m_color(builder.getColor()),
      m_children(std::make_unique<oz::ElementSequence<Node>>(
          this, TreePackage::getInstance().nodeChildren, false)) {
    // The counter is held by reference, so it keeps counting across constructions. With 3, two
    // builder constructions succeed, the third throws and the counter rests at 0, which turns the
    // fault off. Elements made by create use the other constructor and do not count.
    int& countdown = failingConstruction();
    if (countdown > 0 && --countdown == 0)
        throw std::runtime_error("injected construction fault");
}

inline Node::Impl::~Impl() {
    // Runs before the members are destroyed, so the element is already marked when its children
    // sequence goes away.
    markDeleting();
}

inline void Node::Impl::setName(std::u16string const& name) {
    // Comes before the comparison, so a proxy is reported even when the new name equals the old
    // one.
    if (isProxy())
        oz::reportException(oz::messages::CannotModifyProxy());
    // An equal name opens no transaction and announces nothing.
    if (name == m_name)
        return;
    oz::Transaction tx = getModel()->beginTransaction(false);
    // The announcement comes before the assignment, while m_name still holds the old value. The 1
    // is the index of nodeName in getPropertyByIndex.
    notifyModifying(1);
    m_name = name;
    tx.commit();
}

inline void Node::Impl::setColor(Color color) {
    if (isProxy())
        oz::reportException(oz::messages::CannotModifyProxy());
    if (color == m_color)
        return;
    oz::Transaction tx = getModel()->beginTransaction(false);
    // 3 is the index of nodeColor; 2 belongs to the children.
    notifyModifying(3);
    m_color = color;
    tx.commit();
}

// Turns the staged child builders into children. Each builder goes to the orchestrator before an
// element is created from it, and elements are appended one by one, so the children keep the
// staged order.
inline void Node::Impl::cascadeCreation(BuilderImpl& builder) {
    auto* orchestrator = builder.framework().getOrchestrator();
    m_children->reserve(builder.stagedChildren().size());
    for (auto const& child : builder.stagedChildren()) {
        orchestrator->addBuilder(*child);
        m_children->addElement(oz::ModelElement::Builder::create(*child, boost::uuids::uuid{}));
    }
}

inline void Node::Impl::rename(std::u16string const& name) {
    // This check belongs to the rename operation alone: setName, and so setPropertyValue, takes an
    // empty name.
    if (name.empty())
        throw std::invalid_argument("a node needs a name");
    setName(name);
}

inline std::u16string Node::Impl::greet(std::u16string const& who) const {
    return u"node " + m_name + u" greets " + who;
}

// Looks up each requested name in turn and takes the first child that bears it, so the result
// follows the order of names, not of the children. With children a, b, a and names b, x, a, a the
// result is b, then the first a twice; x adds nothing.
inline std::vector<Node> Node::Impl::childrenNamed(std::vector<std::u16string> const& names) const {
    std::vector<Node> found;
    for (std::u16string const& name : names) {
        for (Node const& child : *m_children) {
            if (child->getName() == name) {
                found.push_back(child);
                break;
            }
        }
    }
    return found;
}

inline bool Node::Impl::hasPropertyValue(oz::meta::Property const& property,
                                         ReflectionPrivateTag const& tag) const {
    TreePackage const& pkg = TreePackage::getInstance();
    // Properties are compared by the identity of their implementation, not by name. Name and
    // colour count as present whatever they hold, while children count only when there are some.
    if (property.get() == pkg.nodeName.get() || property.get() == pkg.nodeColor.get())
        return true;
    if (property.get() == pkg.nodeChildren.get())
        return !m_children->empty();
    return oz::ModelElement::Impl::hasPropertyValue(property, tag);
}

inline oz::Value Node::Impl::getPropertyValue(oz::meta::Property const& property,
                                              ReflectionPrivateTag const& tag) const {
    TreePackage const& pkg = TreePackage::getInstance();
    if (property.get() == pkg.nodeName.get()) {
        return oz::Value(property->getType(), oz::Value::Payload(m_name));
    }
    if (property.get() == pkg.nodeColor.get()) {
        // The enum travels as a 64-bit integer, the same form colorValue uses. TreePackage's
        // literal values must therefore match the enumerators.
        return oz::Value(property->getType(),
                         oz::Value::Payload(static_cast<std::int64_t>(m_color)));
    }
    if (property.get() == pkg.nodeChildren.get()) {
        // Proxies among the children are resolved before the sequence is handed out, unless the
        // tag forbids it.
        if (!tag.forbidsProxyResolution())
            m_children->resolveAllProxies();
        // Passes the sequence's plain pointer; m_children keeps ownership.
        return oz::Value(oz::ValueMeta(property), m_children.get());
    }
    return oz::ModelElement::Impl::getPropertyValue(property, tag);
}

inline void Node::Impl::setPropertyValue(oz::meta::Property const& property, oz::Value const& value,
                                         ReflectionPrivateTag const& tag) {
    TreePackage const& pkg = TreePackage::getInstance();
    if (property.get() == pkg.nodeName.get()) {
        // The type is checked before the value is extracted. The write then goes through setName,
        // so the proxy check, the equality test and the notification apply to reflection too.
        value.checkCompatible(property->getType());
        return setName(value.getValue<std::u16string>());
    }
    if (property.get() == pkg.nodeColor.get()) {
        value.checkCompatible(property->getType());
        return setColor(value.getValue<Color>());
    }
    // Children have no branch here, so writing that property is left to the base class, as is any
    // unknown one.
    oz::ModelElement::Impl::setPropertyValue(property, value, tag);
}

inline oz::meta::Property Node::Impl::getPropertyByIndex(std::uint64_t index) const {
    TreePackage const& pkg = TreePackage::getInstance();
    // The inverse of the indexes given to own in TreePackage. A new property needs the same number
    // here, there and in its setter's notifyModifying call.
    switch (index) {
        case 1:
            return pkg.nodeName;
        case 2:
            return pkg.nodeChildren;
        case 3:
            return pkg.nodeColor;
        default:
            return oz::ModelElement::Impl::getPropertyByIndex(index);
    }
}

inline void Node::Impl::doDestroy(bool notify, bool disassociate) {
    // Children first, each leaving the sequence as it dies.
    std::vector<oz::ModelElement> children = m_children->basicElements();
    // Walks the local copy, because destroying a child may change m_children during the loop.
    // Empty handles are skipped.
    for (oz::ModelElement const& child : children) {
        if (child)
            child->destroyRecursively(notify, false, disassociate);
    }
    // Drops whatever is still in the sequence before the base class finishes the destruction.
    m_children->_basicClear();
    oz::ModelElement::Impl::doDestroy(notify, disassociate);
}

inline void Node::Impl::inverseRemove(oz::ModelElement const& element,
                                      oz::meta::Property const& property) {
    // Removes the element through the sequence's basic call and stops there; other properties go
    // on to the base class.
    if (property.get() == TreePackage::getInstance().nodeChildren.get()) {
        m_children->_basicRemove(element);
        return;
    }
    oz::ModelElement::Impl::inverseRemove(element, property);
}

// ---- Special::Impl ---------------------------------------------------------------------------

inline Special::Impl::Impl(oz::Model const& model, boost::uuids::uuid const& id)
    : Node::Impl(model, id) {
}

// The Node part is built first from the builder's node level, so the injected fault counts
// Specials as well and strikes before m_label is set.
inline Special::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& id)
    : Node::Impl(builder.nodeLevel(), id), m_label(builder.getLabel()) {
}

inline Special::Impl::~Impl() {
    // Called here as well as in Node's destructor, so that the element is marked before m_label is
    // destroyed.
    markDeleting();
}

inline void Special::Impl::setLabel(std::u16string const& label) {
    if (isProxy())
        oz::reportException(oz::messages::CannotModifyProxy());
    if (label == m_label)
        return;
    oz::Transaction tx = getModel()->beginTransaction(false);
    // 4 continues the numbering after Node's three properties.
    notifyModifying(4);
    m_label = label;
    tx.commit();
}

inline std::u16string Special::Impl::greet(std::u16string const& who) const {
    // With name a, label b and who c this gives "special a [b] greets c".
    return u"special " + getName() + u" [" + m_label + u"] greets " + who;
}

inline bool Special::Impl::hasPropertyValue(oz::meta::Property const& property,
                                            ReflectionPrivateTag const& tag) const {
    // The label counts as present even when empty. Other properties go to Node and from there to
    // ModelElement.
    if (property.get() == TreePackage::getInstance().specialLabel.get())
        return true;
    return Node::Impl::hasPropertyValue(property, tag);
}

inline oz::Value Special::Impl::getPropertyValue(oz::meta::Property const& property,
                                                 ReflectionPrivateTag const& tag) const {
    if (property.get() == TreePackage::getInstance().specialLabel.get()) {
        return oz::Value(property->getType(), oz::Value::Payload(m_label));
    }
    return Node::Impl::getPropertyValue(property, tag);
}

inline void Special::Impl::setPropertyValue(oz::meta::Property const& property,
                                            oz::Value const& value,
                                            ReflectionPrivateTag const& tag) {
    if (property.get() == TreePackage::getInstance().specialLabel.get()) {
        // As in Node, the type is checked first and the setter does the write, so a reflective
        // change is announced like a direct one.
        value.checkCompatible(property->getType());
        return setLabel(value.getValue<std::u16string>());
    }
    Node::Impl::setPropertyValue(property, value, tag);
}

inline oz::meta::Property Special::Impl::getPropertyByIndex(std::uint64_t index) const {
    // Only 4 is answered here; 1 to 3 are resolved by Node and the rest by ModelElement.
    if (index == 4)
        return TreePackage::getInstance().specialLabel;
    return Node::Impl::getPropertyByIndex(index);
}

}  // namespace treemodel
