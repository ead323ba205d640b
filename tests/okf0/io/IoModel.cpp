/*
 * Implements a small model of two classes, Item and Tagged, on the okf::zero framework, and prints
 * such models as text that can be compared. The metadata is built once, on the first
 * IoMeta::get(), and elements, builders and the dump all find their properties there by index.
 * Setters open a transaction and announce the change before touching a field, while the storage
 * methods copy values out of an element and back without either. Builders collect values under a
 * set mask, and doCreate() turns them into an element with the help of an Orchestrator. A
 * process-wide countdown can make a builder step throw.
 */
#include "io/IoModel.hpp"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include <boost/date_time/posix_time/posix_time_io.hpp>
#include <boost/date_time/posix_time/time_formatters.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "okf/zero/meta/ElementFactories.hpp"
#include "okf/zero/meta/PackageSupport.hpp"

namespace iomodel {

using namespace okf::zero;
using meta::Property;

namespace {

// Tells which properties live as plain values in m_values. The range test depends on NAME to KEY
// being consecutive in the enumeration. Index 0, the answer for an unknown property, must stay
// outside, so that callers pass such a property on to the base class.
bool isAttribute(unsigned i) noexcept {
    return (i >= NAME && i <= KEY) || i == NOTE || i == ID || i == CLASS || i == TAG;
}

// The payload alternative has to suit the property: COUNT and MODE are signed, BIG is unsigned.
// Everything else falls to the empty string, including KEY, whose type is Uuid but whose payload
// is text.
Value defaultValue(unsigned i) {
    meta::Type const& type = IoMeta::get()[i]->getType();
    switch (i) {
        case FLAG:
            return Value(type, Value::Payload(false));
        case MODE:
            return Value(type, Value::Payload(std::int64_t{0}));
        case STAMP:
            return Value(
                type, Value::Payload(boost::posix_time::ptime(boost::posix_time::not_a_date_time)));
        case COUNT:
            return Value(type, Value::Payload(std::int64_t{0}));
        case BIG:
            return Value(type, Value::Payload(std::uint64_t{0}));
        case RATIO:
            return Value(type, Value::Payload(0.0));
        default:
            return Value(type, Value::Payload(std::u16string()));
    }
}

/// Equal payloads; doubles bit for bit, so that -0.0 replaces 0.0 and NaN is NaN.
bool samePayload(Value::Payload const& a, Value::Payload const& b) {
    // With == a stored NaN would never equal a new one, and setting it again would count as a
    // change each time.
    auto const* x = std::get_if<double>(&a);
    auto const* y = std::get_if<double>(&b);
    if (x && y)
        return std::memcmp(x, y, sizeof *x) == 0;
    return a == b;
}

// With the countdown at 3, two calls pass and the third throws, leaving 0. Zero means disarmed, so
// later calls pass until someone sets the counter again.
void step() {
    int& n = failingStep();
    if (n > 0 && --n == 0)
        throw std::runtime_error("injected fault");
}

std::unique_ptr<ModelElement::Builder> itemBuilder(Model const& model) {
    return std::make_unique<Item::Builder>(model, IoMeta::get().item);
}

// Tagged has no C++ class of its own; the same builder serves both, and only the metaclass handed
// to it differs.
std::unique_ptr<ModelElement::Builder> taggedBuilder(Model const& model) {
    return std::make_unique<Item::Builder>(model, IoMeta::get().tagged);
}

class IoPackage : public meta::AbstractMetaPackage {
public:
    IoMeta meta;

    // Runs while the static in IoMeta::get() is being initialised, so nothing called from here may
    // call IoMeta::get(): re-entering that initialisation is undefined behaviour. That is why the
    // code uses its own meta member and passes the builder functions only as pointers.
    IoPackage() {
        using meta::ValueFlags;
        meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
        meta::RegistrationScope scope(*registry);
        Model const& model = scope.model();
        Transaction tx = model->beginTransaction(true);

        meta.root = meta::Package::Impl::create(
            model, meta::uuidOf("10de0000-0000-4000-8000-000000000001"));
        meta.root->setName(u"");
        meta.root->setUri(u"urn:okf0-tests:iomodel");
        meta.package = createPackage(u"iomodel", u"urn:okf0-tests:iomodel/iomodel");
        meta.package->setParentPackage(meta.root);

        // The gap between 1 and 5 is useful: values such as 2 or 9 are valid numbers without a
        // literal.
        meta.mode =
            createEnumeration(u"Mode", "iomodel.Mode", "10de0000-0000-4000-8000-000000000002");
        meta.mode->setOwningPackage(meta.package);
        addEnumerationLiteral(meta.mode, u"Off", 0);
        addEnumerationLiteral(meta.mode, u"On", 1);
        addEnumerationLiteral(meta.mode, u"Auto", 5);

        meta.item =
            createClass(u"Item", "iomodel.Item", false, "10de0000-0000-4000-8000-000000000003");
        meta.tagged =
            createClass(u"Tagged", "iomodel.Tagged", false, "10de0000-0000-4000-8000-000000000004");
        meta.item->setOwningPackage(meta.package);
        meta.item->setSuperclass(ModelElement::metaClass());
        meta.tagged->setOwningPackage(meta.package);
        // Tagged inherits from Item and therefore has all of its properties; only TAG is added
        // below.
        meta.tagged->setSuperclass(meta.item);

        struct Row {
            unsigned index;
            char16_t const* name;
            char16_t const* type;  ///< null: the Item class
            bool many, containment;
        };
        static Row const rows[] = {
            {NAME, u"name", u"String", false, false},
            {FLAG, u"flag", u"Boolean", false, false},
            {MODE, u"mode", nullptr, false, false},
            {STAMP, u"stamp", u"DateTime", false, false},
            {COUNT, u"count", u"Integer32", false, false},
            {BIG, u"big", u"UInteger64", false, false},
            {RATIO, u"ratio", u"Double", false, false},
            {KEY, u"key", u"Uuid", false, false},
            {LABELS, u"labels", u"String", true, false},
            {PART, u"part", nullptr, false, true},
            {PARTS, u"parts", nullptr, true, true},
            {BUDDY, u"buddy", nullptr, false, false},
            {FRIENDS, u"friends", nullptr, true, false},
            {NOTE, u"note", u"String", false, false},
            {ID, u"id", u"String", false, false},
            {CLASS, u"class", u"String", false, false},
            {TAG, u"tag", u"String", false, false},
        };
        for (Row const& row : rows) {
            char id[40];
            // Two decimal digits complete the last group of twelve, so index 7 ends in
            // 000000000107. The 1 in front keeps these identifiers apart from those ending in 0001
            // to 0004 above. An index of 100 or more would make the group too long.
            std::snprintf(id, sizeof id, "10de0000-0000-4000-8000-0000000001%02u", row.index);
            Property p = createProperty(row.name, row.many ? ValueFlags::MANY : ValueFlags::SINGLE,
                                        row.containment, id);
            // The index must equal the enumeration constant, because the element code switches on
            // it and uses it to address its values.
            setPropertyIndex(p, static_cast<int>(row.index));
            p->setOwningType(row.index == TAG ? meta.tagged : meta.item);
            // MODE also has a null type name in the table but takes the enumeration; the remaining
            // null rows, such as PART and FRIENDS, take the Item class.
            meta::Type type = row.type            ? registry->getType(row.type)
                              : row.index == MODE ? meta::Type(meta.mode)
                                                  : meta::Type(meta.item);
            p->setType(type);
            if (row.many) {
                p->setIsOrdered(true);
                p->setUpper(meta::UNBOUNDED);
            }
            meta.properties[row.index] = p;
        }
        // As a transient property NOTE stays out of saved documents, and dumpItem() skips it too,
        // so that a loaded model can match its source.
        meta.properties[NOTE]->setIsTransient(true);

        registry->registerType(meta.item, &meta::createCollection<Item>, &itemBuilder);
        registry->registerTypeNames(meta.item, "iomodel::Item", "iomodel.Item", "");
        registry->registerType(meta.tagged, &meta::createCollection<Item>, &taggedBuilder);
        registry->registerTypeNames(meta.tagged, "iomodel::Tagged", "iomodel.Tagged", "");
        registry->registerTypeNames(meta.mode, "iomodel::Mode", "iomodel.Mode", "");
        tx.commit();
        registerRootPackage(meta.root);
    }
};

}  // namespace

IoMeta const& IoMeta::get() {
    // The language guarantees that one thread initialises this while others wait. If the
    // constructor throws, the next call tries again.
    static IoPackage const* const package = new IoPackage();  // lives as long as the process
    return package->meta;
}

// Compares by identity, not by name. Zero stands for a property that is not in this table, for
// example one inherited from the framework's base class.
unsigned IoMeta::indexOf(Property const& p) const noexcept {
    for (unsigned i = 1; i < PROPERTIES; ++i) {
        if (properties[i].get() == p.get())
            return i;
    }
    return 0;
}

// All callers share one counter; it is armed by assigning through the returned reference, and
// step() counts it down.
int& failingStep() {
    static int countdown = 0;
    return countdown;
}

Item Item::create(Model const& model, std::u16string const& name, meta::Class const& cls,
                  boost::uuids::uuid const& id) {
    Transaction tx = model->beginTransaction(false);
    // The handle takes hold of the new element before anything else can throw. Creation and naming
    // share one transaction, so an exception in between leaves before commit().
    Item item(new Impl(model, id, cls));
    item->notifyCreated();
    item->set(NAME, name);
    tx.commit();
    return item;
}

// ---- storage ---------------------------------------------------------------------------------

class Item::Impl::Storage : public ModelElement::Impl::Storage {
public:
    using ModelElement::Impl::Storage::Storage;
    // Addressed directly by property index, so slot 0 and the slots of lists and references remain
    // unused.
    std::vector<Value> values = std::vector<Value>(PROPERTIES);
    std::vector<std::u16string> labels;
    Item part, buddy;
    // Both stay null until copyValue() is called for their index.
    std::unique_ptr<ElementSequence<Item>> parts, friends;
};

// ---- the element -----------------------------------------------------------------------------

void Item::Impl::initialize() {
    IoMeta const& m = IoMeta::get();
    m_values.resize(PROPERTIES);
    // Starts at 1 because 0 is no property. Slots that are not attributes keep an empty Value, as
    // their contents live in the members set up below.
    for (unsigned i = 1; i < PROPERTIES; ++i) {
        if (isAttribute(i))
            m_values[i] = defaultValue(i);
    }
    m_labels =
        std::make_unique<PrimitiveSequence<std::u16string>>(CollectionTag{}, this, m[LABELS]);
    m_parts = std::make_unique<ElementSequence<Item>>(this, m[PARTS], false);
    m_friends = std::make_unique<ElementSequence<Item>>(this, m[FRIENDS], false);
}

// Keeps the address of cls, not a copy, so the metaclass handle passed in must outlive the
// element. Those held by IoMeta do.
Item::Impl::Impl(Model const& model, boost::uuids::uuid const& id, meta::Class const& cls)
    : ModelElement::Impl(model, id), m_class(&cls) {
    initialize();
}

// Defaults are set first and then replaced only where the builder's mask has a bit, so a property
// that was never given keeps its default. The fields are filled directly, as notifyCreated()
// follows later, if at all, in doCreate().
Item::Impl::Impl(Builder& builder, boost::uuids::uuid const& id)
    : ModelElement::Impl(builder, id), m_class(builder.m_class) {
    step();
    initialize();
    auto const& mask = builder.getSetMask();
    for (unsigned i = 1; i < PROPERTIES; ++i) {
        if (isAttribute(i) && mask.test(i))
            m_values[i] = builder.m_values[i];
    }
    for (std::u16string const& label : builder.m_labels)
        m_labels->_basicPushBack(label);
    m_buddy = builder.m_buddy;
}

// The element is marked as deleting before any member is released, so whatever the releases below
// set off finds the mark in place. Plain references go before contained parts.
Item::Impl::~Impl() {
    markDeleting();
    m_friends.reset();
    m_buddy.reset();
    m_parts.reset();
    m_part.reset();
    m_labels.reset();
}

// Answers 0 for TAG on an element that is not Tagged, which makes the callers treat it like any
// unknown property.
unsigned Item::Impl::own(Property const& p) const noexcept {
    IoMeta const& m = IoMeta::get();
    unsigned i = m.indexOf(p);
    if (i == TAG && m_class->get() != m.tagged.get())
        return 0;
    return i;
}

// Needs an index for which isAttribute() holds. An equal payload returns before a transaction is
// opened, so setting MODE to 0 on a new element does nothing. notifyModifying() has to come before
// the assignment, while the old value is still in place.
void Item::Impl::setValue(unsigned index, Value const& value) {
    if (isProxy())
        reportException(messages::CannotModifyProxy());
    if (samePayload(m_values[index].payload(), value.payload()))
        return;
    Transaction tx = getModel()->beginTransaction(false);
    notifyModifying(index);
    m_values[index] = value;
    tx.commit();
}

void Item::Impl::setPart(Item const& part) {
    if (isProxy())
        reportException(messages::CannotModifyProxy());
    if (m_part == part)
        return;
    checkCompatibleModel(part, IoMeta::get()[PART]);
    Transaction tx = getModel()->beginTransaction(false);
    notifyModifying(PART);
    // The old part must be released while m_part still refers to it; after the assignment it could
    // no longer be reached from here. A null argument simply clears the property.
    if (m_part)
        m_part->_basicSetUncontained();
    m_part = part;
    if (part)
        _setContainedByThis(part, IoMeta::get()[PART]);
    tx.commit();
}

// Replaces a proxy by its target on first use and remembers it, so the next call returns at once.
// If the target cannot be resolved, the proxy itself is returned and the next call tries again. No
// transaction is opened, since the reference still means the same element.
Item Item::Impl::getBuddy() const {
    if (m_buddy.isNull() || !m_buddy->isProxy())
        return m_buddy;
    ModelElement resolved = getModel()->resolveProxy(this, m_buddy);
    if (resolved && !resolved->isProxy())
        m_buddy = Item(static_cast<Impl*>(resolved.get()));
    return m_buddy;
}

// Unlike setPart(), this leaves containment alone, so the buddy may be contained elsewhere, even
// in this very element.
void Item::Impl::setBuddy(Item const& buddy) {
    if (isProxy())
        reportException(messages::CannotModifyProxy());
    if (m_buddy == buddy)
        return;
    checkCompatibleModel(buddy, IoMeta::get()[BUDDY]);
    Transaction tx = getModel()->beginTransaction(false);
    notifyModifying(BUDDY);
    m_buddy = buddy;
    tx.commit();
}

bool Item::Impl::hasPropertyValue(Property const& p, ReflectionPrivateTag const& tag) const {
    unsigned const i = own(p);
    // Attributes count as having a value even at their default; lists and references do so only
    // when they are not empty.
    if (isAttribute(i))
        return true;
    switch (i) {
        case LABELS:
            return !m_labels->empty();
        case PART:
            return static_cast<bool>(m_part);
        case PARTS:
            return !m_parts->empty();
        case BUDDY:
            return static_cast<bool>(m_buddy);
        case FRIENDS:
            return !m_friends->empty();
        default:
            return ModelElement::Impl::hasPropertyValue(p, tag);
    }
}

Value Item::Impl::getPropertyValue(Property const& p, ReflectionPrivateTag const& tag) const {
    unsigned const i = own(p);
    if (isAttribute(i))
        return m_values[i];
    switch (i) {
        case LABELS:
            return Value(ValueMeta(p), m_labels.get());
        case PART:
            return Value(p->getType(), Value::Payload(ModelElement(m_part)));
        case PARTS:
            return Value(ValueMeta(p), m_parts.get());
        case BUDDY: {
            // With resolution forbidden the stored reference is returned as it is, possibly a
            // proxy. The value's type is the buddy's actual class, such as Tagged, and falls back
            // to the declared type when there is none.
            Item buddy = tag.forbidsProxyResolution() ? m_buddy : getBuddy();
            meta::Type type = buddy ? meta::Type(buddy->getMetaClass()) : p->getType();
            return Value(type, Value::Payload(ModelElement(buddy)));
        }
        case FRIENDS:
            if (!tag.forbidsProxyResolution())
                m_friends->resolveAllProxies();
            return Value(ValueMeta(p), m_friends.get());
        default:
            return ModelElement::Impl::getPropertyValue(p, tag);
    }
}

void Item::Impl::setPropertyValue(Property const& p, Value const& value,
                                  ReflectionPrivateTag const& tag) {
    unsigned const i = own(p);
    if (isAttribute(i)) {
        value.checkCompatible(p->getType());
        // Rebuilds the value with the property's declared type, so that m_values does not take
        // over a merely compatible type from the caller.
        return setValue(i, Value(p->getType(), value.payload()));
    }
    if (i == PART || i == BUDDY) {
        // This check has to precede the cast below, which would otherwise turn an element of a
        // foreign class into an Item unchecked. The list properties are left to the base class.
        value.checkCompatible(IoMeta::get().item);
        Item target(static_cast<Impl*>(value.getValue<ModelElement>().get()));
        return i == PART ? setPart(target) : setBuddy(target);
    }
    ModelElement::Impl::setPropertyValue(p, value, tag);
}

Property Item::Impl::getPropertyByIndex(std::uint64_t index) const {
    // The range is tested on the 64-bit number before it is narrowed; with a 32-bit unsigned,
    // 4294967297 would otherwise pass as 1.
    if (index >= 1 && index < PROPERTIES &&
        (index != TAG || m_class->get() == IoMeta::get().tagged.get())) {
        return IoMeta::get()[static_cast<unsigned>(index)];
    }
    return ModelElement::Impl::getPropertyByIndex(index);
}

void Item::Impl::doDestroy(bool notify, bool disassociate) {
    if (m_part) {
        notifyModifying(PART);
        m_part->destroyRecursively(notify, false, disassociate);
        m_part.reset();
    }
    // Works on a copy, because destroying a child may remove it from m_parts through
    // inverseRemove() and upset the loop. Proxies in the list are not destroyed, only dropped by
    // the clear that follows.
    std::vector<ModelElement> parts = m_parts->basicElements();
    for (ModelElement const& child : parts) {
        if (child && !child->isProxy())
            child->destroyRecursively(notify, false, disassociate);
    }
    m_parts->_basicClear();
    ModelElement::Impl::doDestroy(notify, disassociate);
}

// Drops a contained element from this side only. For PART the change is announced before the field
// is cleared, the same order as in the setters.
void Item::Impl::inverseRemove(ModelElement const& element, Property const& p) {
    unsigned const i = own(p);
    if (i == PARTS) {
        m_parts->_basicRemove(element);
    } else if (i == PART) {
        notifyModifying(PART);
        m_part.reset();
    } else {
        ModelElement::Impl::inverseRemove(element, p);
    }
}

// Cuts the links to other items without announcing it; attributes and labels are kept.
void Item::Impl::basicDisassociateAll() {
    m_part.reset();
    m_parts->_basicClear();
    m_buddy.reset();
    m_friends->_basicClear();
}

std::unique_ptr<ModelElement::Impl::Storage> Item::Impl::createStorage() const {
    return std::make_unique<Storage>(identifier(), getModel(), getMetaClass(), PROPERTIES);
}

// Copies a single property into the snapshot, so only the requested indices hold anything
// meaningful there.
void Item::Impl::copyValue(ModelElement::Impl::Storage* base, unsigned index) const {
    auto* s = static_cast<Storage*>(base);
    IoMeta const& m = IoMeta::get();
    if (isAttribute(index)) {
        s->values[index] = m_values[index];
        return;
    }
    switch (index) {
        case LABELS:
            s->labels = m_labels->values();
            break;
        case PART:
            s->part = m_part;
            break;
        case PARTS:
            // This sequence is created without an owning element, unlike the ones made in
            // initialize().
            s->parts = std::make_unique<ElementSequence<Item>>(m[PARTS]);
            ModelElement::Impl::_basicCopyValues(*s->parts, m_parts.get());
            break;
        case BUDDY:
            s->buddy = m_buddy;
            break;
        case FRIENDS:
            s->friends = std::make_unique<ElementSequence<Item>>(m[FRIENDS]);
            ModelElement::Impl::_basicCopyValues(*s->friends, m_friends.get());
            break;
        default:
            ModelElement::Impl::copyValue(base, index);
    }
}

void Item::Impl::copyStateFromStorage(ModelElement::Impl::Storage* base) {
    auto* s = static_cast<Storage*>(base);
    for (unsigned i = 1; i < PROPERTIES; ++i) {
        // Must stay ahead of the switch: for an index that was not copied, the snapshot's parts
        // and friends are null pointers and would be dereferenced below.
        if (!s->isChanged(i))
            continue;
        if (isAttribute(i)) {
            m_values[i] = s->values[i];
            continue;
        }
        switch (i) {
            case LABELS:
                // Appending follows, so without the clear the restored labels would be added to
                // the current ones.
                m_labels->_basicClear();
                for (auto const& l : s->labels)
                    m_labels->_basicPushBack(l);
                break;
            case PART:
                m_part = s->part;
                break;
            case PARTS:
                ModelElement::Impl::_basicCopyValues(*m_parts, s->parts.get());
                break;
            case BUDDY:
                m_buddy = s->buddy;
                break;
            case FRIENDS:
                ModelElement::Impl::_basicCopyValues(*m_friends, s->friends.get());
                break;
            default:
                break;
        }
    }
    ModelElement::Impl::copyStateFromStorage(base);
}

// ---- the builder -----------------------------------------------------------------------------

Item::Builder::Builder(Model const& model, meta::Class const& cls)
    : ModelElement::Builder(model, PROPERTIES), m_class(&cls), m_values(PROPERTIES) {
}

void Item::Builder::setOrAdd(Property const& property, Value const& value) {
    // Comes before any checking, so each call counts as one step, even one whose value is then
    // rejected.
    step();
    IoMeta const& m = IoMeta::get();
    unsigned i = m.indexOf(property);
    if (i == TAG && m_class->get() != m.tagged.get())
        i = 0;
    if (isAttribute(i)) {
        value.checkCompatible(property->getType());
        m_values[i] = Value(property->getType(), value.payload());
    } else if (i == LABELS) {
        value.checkCompatible(property->getType());
        // Each call adds one label, so a list of three takes three calls in order.
        m_labels.push_back(value.getValue<std::u16string>());
    } else if (i == BUDDY) {
        value.checkCompatible(m.item);
        m_buddy = Item(static_cast<Item::Impl*>(value.getValue<ModelElement>().get()));
    } else {
        // Returns without reaching the mask, because i can be 0 here or belong to a property that
        // the base builder keeps.
        return ModelElement::Builder::setOrAdd(property, value);
    }
    getSetMask().set(i);
}

// Contained children are left to the base builder, and this overload does not count as a step.
void Item::Builder::setOrAdd(Property const& property,
                             std::unique_ptr<ModelElement::Builder>& child) {
    ModelElement::Builder::setOrAdd(property, child);
}

ModelElement Item::Builder::doCreate(bool constructOnly, boost::uuids::uuid const& id) {
    auto construct = [&] {
        ModelElement element(new Item::Impl(*this, id));  // a throwing constructor frees it
        if (!constructOnly)
            element->notifyCreated();
        return element;
    };
    // If an orchestrator is already at work, this builder is one of several: an element it has
    // created before is reused, so repeated requests give one object, and committing is left to
    // whoever started it.
    if (Orchestrator* orchestrator = getOrchestrator()) {
        ModelElement existing = orchestrator->getCreatedElement(*this);
        if (existing)
            return existing;
        return construct();
    }
    // As the outermost builder, this call owns the orchestrator. An exception in construct()
    // leaves the scope before commit().
    Orchestrator orchestrator(*this);
    ModelElement element = construct();
    orchestrator.commit();
    return element;
}

// ---- dump ------------------------------------------------------------------------------------

namespace {

std::string narrow(std::u16string const& s) {
    std::string out;
    for (char16_t c : s) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[12];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out;
}

// The text keeps payload kinds apart: a signed 5 prints as "5", an unsigned one as "5u". Doubles
// use hexadecimal notation, which loses no bits and shows -0.0 with its sign.
std::string show(Value const& v) {
    auto const& p = v.payload();
    char buf[64];
    if (auto const* s = std::get_if<std::u16string>(&p))
        return "\"" + narrow(*s) + "\"";
    if (auto const* b = std::get_if<bool>(&p))
        return *b ? "T" : "F";
    if (auto const* i = std::get_if<std::int64_t>(&p))
        return std::to_string(*i);
    if (auto const* u = std::get_if<std::uint64_t>(&p))
        return std::to_string(*u) + "u";
    if (auto const* d = std::get_if<double>(&p)) {
        std::snprintf(buf, sizeof buf, "%a", *d);
        return buf;
    }
    if (auto const* t = std::get_if<boost::posix_time::ptime>(&p)) {
        return boost::posix_time::to_iso_extended_string(*t);
    }
    return "?";
}

std::string idOf(ModelElement const& e) {
    // Has to be first, as a null handle cannot be asked for an identifier. A handle can also be
    // non-null and still test false, which is what "(dead)" marks.
    if (e.isNull())
        return "null";
    std::string s = boost::uuids::to_string(e->identifier());
    if (!e)
        s += "(dead)";
    if (e->isProxy())
        s += "(proxy)";
    return s;
}

// Only contained items are followed; buddy and friends print as identifiers, so circular
// references cannot cause endless recursion. They are read through the basic accessors, which
// keeps proxies visible in the output instead of asking getBuddy() to resolve them.
void dumpItem(std::string& out, Item const& item, int depth) {
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
    out += item->getMetaClass()->getQualifiedName() + " " + idOf(item);
    for (unsigned i = 1; i < PROPERTIES; ++i) {
        if (!isAttribute(i) || i == NOTE ||
            (i == TAG && item->getMetaClass().get() != IoMeta::get().tagged.get())) {
            continue;
        }
        out += " " + std::to_string(i) + "=" + show(item->value(i));
    }
    out += " labels[";
    for (auto const& l : item->labels())
        out += "\"" + narrow(l) + "\",";
    out += "] buddy=" + idOf(item->basicGetBuddy()) + " friends[";
    for (auto const& f : item->friends().basicElements())
        out += idOf(f) + ",";
    out += "]\n";
    if (Item part = item->basicGetPart(); !part.isNull()) {
        // Indented one space more than its owner, so at depth 1 the line starts with three spaces,
        // between the owner's two and the part's four.
        out += std::string(static_cast<std::size_t>(depth) * 2 + 1, ' ') + "part:\n";
        dumpItem(out, part, depth + 1);
    }
    for (std::size_t i = 0; i < item->parts().size(); ++i) {
        dumpItem(out, item->parts().basicGet(i), depth + 1);
    }
}

}  // namespace

// Elements appear in the order the model lists them, so two equal dumps also mean equal order.
// Proxies are left out of the count in the first line.
std::string dump(Model const& model) {
    std::size_t count = 0;
    for (ModelElement const& e : model->getElements())
        count += e->isProxy() ? 0 : 1;
    std::string out = std::to_string(count) + " elements\n";
    for (ModelElement const& e : model->getTopLevelElements()) {
        dumpItem(out, Item(static_cast<Item::Impl*>(e.get())), 0);
    }
    return out;
}

}  // namespace iomodel
