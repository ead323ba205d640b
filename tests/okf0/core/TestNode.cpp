/*
 * Defines a small element type whose five properties cover one value or many, plain or containing,
 * for the core tests. Its metadata is built once, on first use, and gives each property an index.
 * The indexes tie the rest together: setters announce a change under one, copyValue saves the old
 * value in a Storage, copyStateFromStorage puts it back, and getPropertyByIndex leads from index
 * to property. The dump functions turn a whole model into text, so that tests can compare its
 * state before and after a rollback.
 */
#include "TestNode.hpp"

#include "okf/zero/meta/ElementFactories.hpp"
#include "okf/zero/meta/PackageSupport.hpp"
#include "support/NewModel.hpp"

namespace test {

using namespace okf::zero;
using meta::Property;

namespace {

class NodeBuilder : public ModelElement::Builder {
public:
    // The property indexes run from 1 to 5, and 6 is one past the highest; createStorage passes
    // the same number, so a further property concerns both places.
    explicit NodeBuilder(Model const& model) : Builder(model, 6) {}
    meta::Class const& getMetaClass() const override { return Node::metaClass(); }
    ModelElement doCreate(bool constructOnly, boost::uuids::uuid const& id) override {
        Node node(new Node::Impl(getModel(), id));
        // With constructOnly the node is returned without the creation notice.
        if (!constructOnly)
            node->notifyCreated();
        return node;
    }
};

// Builds the metadata in its constructor. Code here must use meta.node and not Node::metaClass()
// or NodeMeta::get(): those would re-enter the static initialisation that is running this
// constructor.
class NodePackage : public meta::AbstractMetaPackage {
public:
    NodeMeta meta;

    NodePackage() {
        meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
        meta::RegistrationScope scope(*registry);
        Model const& model = scope.model();
        Transaction tx = model->beginTransaction(true);
        meta.root = meta::Package::Impl::create(
            model, meta::uuidOf("4e0de000-0000-4000-8000-000000000001"));
        meta.root->setName(u"");
        meta.root->setUri(u"test:/core");
        meta.package = createPackage(u"testcore", u"test:/core/testcore");
        meta.node =
            createClass(u"Node", "testcore.Node", false, "4e0de000-0000-4000-8000-000000000002");
        // A null type name stands for Node itself. The index given here must match the numbers in
        // the setters, the Storage and the switches below, since nothing else connects a field to
        // its property.
        auto property = [&](char16_t const* name, meta::ValueFlags flags, bool containment,
                            char const* uuid, int index, char16_t const* type) {
            meta::Property p = createProperty(name, flags, containment, uuid);
            p->setIsOrdered(true);
            setPropertyIndex(p, index);
            p->setOwningType(meta.node);
            p->setType(type ? registry->getType(type) : meta::Type(meta.node));
            return p;
        };
        meta.package->setParentPackage(meta.root);
        meta.node->setOwningPackage(meta.package);
        meta.node->setSuperclass(ModelElement::metaClass());
        meta.name = property(u"name", meta::ValueFlags::SINGLE, false,
                             "4e0de000-0000-4000-8000-000000000011", 1, u"String");
        meta.children = property(u"children", meta::ValueFlags::MANY, true,
                                 "4e0de000-0000-4000-8000-000000000012", 2, nullptr);
        meta.link = property(u"link", meta::ValueFlags::SINGLE, false,
                             "4e0de000-0000-4000-8000-000000000013", 3, nullptr);
        meta.tags = property(u"tags", meta::ValueFlags::MANY, false,
                             "4e0de000-0000-4000-8000-000000000014", 4, u"String");
        meta.part = property(u"part", meta::ValueFlags::SINGLE, true,
                             "4e0de000-0000-4000-8000-000000000015", 5, nullptr);
        registry->registerType(meta.node, &meta::createCollection<Node>,
                               &meta::createBuilder<NodeBuilder>);
        registry->registerTypeNames(meta.node, "test::Node", "testcore.Node", "");
        tx.commit();
        registerRootPackage(meta.root);
    }
};

}  // namespace

NodeMeta const& NodeMeta::get() {
    // The static is initialised once, even with several threads, and the object is never deleted,
    // so the metadata stays usable during the destruction of other statics.
    static NodePackage const* const package = new NodePackage();
    return package->meta;
}

meta::Class const& Node::metaClass() {
    return NodeMeta::get().node;
}

Node Node::create(Model const& model, boost::uuids::uuid const& id) {
    return meta::createElement<Node>(model, id);
}

int Node::Impl::s_invalidated = 0;

// Old values of one node. A field means something only while isChanged is true for its index; the
// others keep their defaults.
class Node::Impl::Storage : public ModelElement::Impl::Storage {
public:
    using ModelElement::Impl::Storage::Storage;
    std::u16string name;
    std::unique_ptr<ElementSequence<Node>> children;
    Node link;
    std::unique_ptr<PrimitiveSequence<std::u16string>> tags;
    Node part;

    // Drops the change mark of a property whose saved value equals the present one. If a name goes
    // from "a" to "b" and back to "a", mark 1 is cleared and the name no longer counts as changed.
    // The saved lists are tested for null before they are compared, and without one the mark
    // stays.
    void revertUnchanged(ModelElement::Impl* element) override {
        auto* node = static_cast<Node::Impl*>(element);
        if (isChanged(1) && name == node->m_name)
            clearChanged(1);
        if (isChanged(2) && children &&
            children->basicElements() == node->m_children->basicElements()) {
            clearChanged(2);
        }
        if (isChanged(3) && link == node->m_link)
            clearChanged(3);
        if (isChanged(4) && tags && tags->values() == node->m_tags->values())
            clearChanged(4);
        if (isChanged(5) && part == node->m_part)
            clearChanged(5);
        ModelElement::Impl::Storage::revertUnchanged(element);
    }

    Value getOldValue(Property const& p, ReflectionPrivateTag const& tag) const override {
        NodeMeta const& m = NodeMeta::get();
        if (p == m.name && isChanged(1))
            return Value(p->getType(), Value::Payload(name));
        if (p == m.link && isChanged(3))
            return Value(p->getType(), Value::Payload(ModelElement(link)));
        if (p == m.part && isChanged(5))
            return Value(p->getType(), Value::Payload(ModelElement(part)));
        if (p == m.children && isChanged(2))
            return Value(ValueMeta(p), children.get());
        if (p == m.tags && isChanged(4))
            return Value(ValueMeta(p), tags.get());
        // Properties not changed, and those of the base class, are left to the base.
        return ModelElement::Impl::Storage::getOldValue(p, tag);
    }
};

Node::Impl::Impl(Model const& model, boost::uuids::uuid const& id)
    : ModelElement::Impl(model, id),
      m_children(std::make_unique<ElementSequence<Node>>(this, NodeMeta::get().children, false)),
      m_tags(std::make_unique<PrimitiveSequence<std::u16string>>(CollectionTag{}, this,
                                                                 NodeMeta::get().tags)) {
}

Node::Impl::~Impl() {
    // Marked before the members let go, because releasing a handle can free another node.
    markDeleting();
    m_part.reset();
    m_tags.reset();
    m_link.reset();
    m_children.reset();
}

meta::Class const& Node::Impl::getMetaClass() const {
    return Node::metaClass();
}

void Node::Impl::invalidate() {
    ++s_invalidated;
    // The callback runs before the base class invalidates the element and receives the children
    // sequence while it still exists.
    if (ElementImpl::m_callback)
        ElementImpl::m_callback(this, m_children.get());
    ModelElement::Impl::invalidate();
}

bool Node::Impl::hasPropertyValue(Property const& p, ReflectionPrivateTag const& tag) const {
    NodeMeta const& m = NodeMeta::get();
    if (p == m.name)
        return true;
    if (p == m.children)
        return !m_children->empty();
    if (p == m.tags)
        return !m_tags->empty();
    if (p == m.link)
        return bool(m_link);
    if (p == m.part)
        return bool(m_part);
    return ModelElement::Impl::hasPropertyValue(p, tag);
}

Value Node::Impl::getPropertyValue(Property const& p, ReflectionPrivateTag const& tag) const {
    NodeMeta const& m = NodeMeta::get();
    if (p == m.name)
        return Value(p->getType(), Value::Payload(m_name));
    if (p == m.children)
        return Value(ValueMeta(p), m_children.get());
    if (p == m.tags)
        return Value(ValueMeta(p), m_tags.get());
    if (p == m.link) {
        // Reading through getLink can replace or clear the stored link; a caller that forbids
        // resolution gets the field as it stands.
        Node target = tag.forbidsProxyResolution() ? m_link : getLink();
        return Value(p->getType(), Value::Payload(ModelElement(target)));
    }
    if (p == m.part)
        return Value(p->getType(), Value::Payload(ModelElement(m_part)));
    return ModelElement::Impl::getPropertyValue(p, tag);
}

void Node::Impl::setName(std::u16string const& name) {
    if (isProxy())
        reportException(messages::CannotModifyProxy());
    // An equal name returns before a transaction is opened, so it leaves no change behind.
    if (name == m_name)
        return;
    Transaction tx = getModel()->beginTransaction(false);
    // Announced before the assignment, because the old value is copied from the field itself.
    // After it, a rollback would restore the new name.
    notifyModifying(1);
    m_name = name;
    tx.commit();
}

// Settles the stored link while reading it, and may change it though the method is const. A dead
// target of the same model is returned as it is; one of another model is cleared and null
// returned. A live proxy is replaced by the element it resolves to, or returned itself if it does
// not resolve.
Node Node::Impl::getLink() const {
    if (m_link.isNull())
        return Node();
    if (!m_link->isAlive()) {
        if (m_link->modelLink() == modelLink())
            return m_link;
        m_link.reset();
        return Node();
    }
    if (!m_link->isProxy())
        return m_link;
    ModelElement resolved = getModel()->resolveProxy(this, m_link);
    if (resolved && !resolved->isProxy())
        m_link = Node(static_cast<Impl*>(resolved.get()));
    return m_link;
}

void Node::Impl::setLink(Node const& target) {
    if (isProxy())
        reportException(messages::CannotModifyProxy());
    // Compares with the settled link. If the stored target died in another model, setLink(Node())
    // finds null on both sides and returns without a transaction, the field being already cleared
    // by getLink.
    if (getLink() == target)
        return;
    // Checked before the transaction, so a refused target leaves the node unchanged.
    checkCompatibleModel(target, NodeMeta::get().link);
    Transaction tx = getModel()->beginTransaction(false);
    notifyModifying(3);
    m_link = target;
    tx.commit();
}

void Node::Impl::setPart(Node const& part) {
    if (isProxy())
        reportException(messages::CannotModifyProxy());
    if (m_part == part)
        return;
    checkCompatibleModel(part, NodeMeta::get().part);
    Transaction tx = getModel()->beginTransaction(false);
    notifyModifying(5);
    // The old part must be told that it has no container, or it would go on naming this node. The
    // new part is stored first and then linked back, which also takes it out of its former place.
    if (m_part)
        m_part->_basicSetUncontained();
    m_part = part;
    if (part)
        _setContainedByThis(part, NodeMeta::get().part);
    tx.commit();
}

void Node::Impl::doDestroy(bool notify, bool disassociate) {
    if (m_part) {
        notifyModifying(5);
        m_part->destroyRecursively(notify, false, disassociate);
        m_part.reset();
    }
    // Works on a copy, since destroying a child may change the list being walked.
    std::vector<ModelElement> children = m_children->basicElements();
    for (ModelElement const& child : children) {
        // A proxy is not destroyed; it only leaves the list with the clear below.
        if (!child->isProxy())
            child->destroyRecursively(notify, false, disassociate);
    }
    m_children->_basicClear();
    ModelElement::Impl::doDestroy(notify, disassociate);
}

// Called on the container's side when an element leaves it, so it only removes the entry and does
// not touch the element. The single containment announces its change here itself before the field
// is cleared.
void Node::Impl::inverseRemove(ModelElement const& element, Property const& p) {
    NodeMeta const& m = NodeMeta::get();
    if (p == m.children) {
        m_children->_basicRemove(element);
    } else if (p == m.part) {
        notifyModifying(5);
        m_part.reset();
    } else {
        ModelElement::Impl::inverseRemove(element, p);
    }
}

// Drops the references to other elements without announcing a change; name and tags refer to none
// and stay.
void Node::Impl::basicDisassociateAll() {
    m_children->_basicClear();
    m_link.reset();
    m_part.reset();
}

std::unique_ptr<ModelElement::Impl::Storage> Node::Impl::createStorage() const {
    return std::make_unique<Storage>(identifier(), getModel(), getMetaClass(), 6);
}

void Node::Impl::copyValue(ModelElement::Impl::Storage* base, unsigned index) const {
    auto* s = static_cast<Storage*>(base);
    switch (index) {
        case 1:
            s->name = m_name;
            break;
        case 2:
            // Made with the property alone and no owner, so the saved list is detached: filling it
            // does not move the children out of this node.
            s->children = std::make_unique<ElementSequence<Node>>(NodeMeta::get().children);
            ModelElement::Impl::_basicCopyValues(*s->children, m_children.get());
            break;
        case 3:
            s->link = m_link;
            break;
        case 4:
            s->tags = std::make_unique<PrimitiveSequence<std::u16string>>(NodeMeta::get().tags);
            s->tags->copyValues(*m_tags);
            break;
        case 5:
            s->part = m_part;
            break;
        default:
            ModelElement::Impl::copyValue(base, index);
    }
}

// Writes the fields directly, without setters or announcements, and only those marked as changed;
// the rest already hold the right value.
void Node::Impl::copyStateFromStorage(ModelElement::Impl::Storage* base) {
    auto* s = static_cast<Storage*>(base);
    if (s->isChanged(1))
        m_name = s->name;
    if (s->isChanged(2))
        ModelElement::Impl::_basicCopyValues(*m_children, s->children.get());
    if (s->isChanged(3))
        m_link = s->link;
    if (s->isChanged(4)) {
        // Cleared first so that the old tags replace the present ones. With no saved list the tags
        // end up empty.
        m_tags->_basicClear();
        if (s->tags)
            m_tags->copyValues(*s->tags);
    }
    if (s->isChanged(5))
        m_part = s->part;
    ModelElement::Impl::copyStateFromStorage(base);
}

Property Node::Impl::getPropertyByIndex(std::uint64_t index) const {
    NodeMeta const& m = NodeMeta::get();
    switch (index) {
        case 1:
            return m.name;
        case 2:
            return m.children;
        case 3:
            return m.link;
        case 4:
            return m.tags;
        case 5:
            return m.part;
        default:
            return ModelElement::Impl::getPropertyByIndex(index);
    }
}

namespace {

// Turns each UTF-16 unit into one char, which is exact for ASCII, enough for the names used in
// tests.
std::string narrow(std::u16string const& s) {
    return std::string(s.begin(), s.end());
}

// Each level passes itself down as the expected container, so a child whose back pointer disagrees
// is marked in the text. Depth 1 is indented by two spaces, and its "part:" line by three.
void dumpNode(std::string& out, Node const& node, int depth, Node::Impl const* container) {
    out += std::string(depth * 2, ' ') + narrow(node->getName());
    if (!node)
        out += " (dead)";
    if (node->getContainer() != container)
        out += " (wrong container)";
    out += " tags[";
    for (auto const& t : node->tags())
        out += narrow(t) + ",";
    out += "]";
    // Read without resolving, so that taking a dump does not alter the link it reports.
    Node link = node->basicGetLink();
    if (!link.isNull())
        out += " link=" + narrow(link->getName()) + (link ? "" : "(dead)");
    out += "\n";
    if (Node part = node->getPart(); !part.isNull()) {
        out += std::string(depth * 2 + 1, ' ') + "part:\n";
        dumpNode(out, part, depth + 1, node.get());
    }
    for (std::size_t i = 0; i < node->children().size(); ++i) {
        dumpNode(out, node->children().basicGet(i), depth + 1, node.get());
    }
}

}  // namespace

std::string dump(Model const& model) {
    std::string out = std::to_string(model->size()) + " elements\n";
    for (ModelElement const& e : model->getTopLevelElements()) {
        // The cast relies on the model holding nothing but nodes at its top level.
        dumpNode(out, Node(static_cast<Node::Impl*>(e.get())), 0, nullptr);
    }
    return out;
}

void CoreTest::SetUp() {
    // The metadata lives to the end of the process. Building it before the live count starts keeps
    // it from being reported as left over by the first test.
    NodeMeta::get();
    m_live.start();
}

void CoreTest::TearDown() {
    m_live.expectNoneLeft();
}

Model CoreTest::newModel(ModelConstellation const& c) const {
    return vantor::testing::newModel(c);
}

}  // namespace test
