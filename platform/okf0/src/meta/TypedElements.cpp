// Typed metamodel elements: properties, operations and their arguments.
#include "MetaDetail.hpp"
#include "okf/zero/Messages.hpp"

namespace okf::zero::meta {

namespace {

// Gives null for a null owner and for an owner that is not a class. The setters below rely on
// this: such an owner is recorded as the back link, but no list is updated.
Class::Impl* asClass(StructuredType::Impl* owner) {
    return dynamic_cast<Class::Impl*>(owner);
}

}  // namespace

// ---- TypedElement ----

TypedElement::Impl::~Impl() {
    // The body runs before the members are destroyed, so the mark is set before the type handle is
    // let go.
    markDeleting();
}

// One shared empty handle, so that a reference can be returned for an element without a type and
// no handle has to be allocated.
Type const& TypedElement::Impl::noType() noexcept {
    static Type const empty;
    return empty;
}

void TypedElement::Impl::setType(Type const& type) {
    checkModifiable();
    // In place: references handed out by getType stay valid.
    if (m_type) {
        *m_type = type;
    } else if (type.get()) {
        // The handle is allocated when the first real type arrives; setting an empty type before
        // that costs nothing.
        m_type = std::make_unique<Type>(type);
    }
}

// Like the other setters here, this calls checkModifiable before it stores anything, so a refused
// change leaves the element as it was.
void TypedElement::Impl::setLower(std::uint32_t lower) {
    checkModifiable();
    m_lower = lower;
}

void TypedElement::Impl::setUpper(std::uint32_t upper) {
    checkModifiable();
    m_upper = upper;
}

void TypedElement::Impl::setIsOrdered(bool ordered) {
    checkModifiable();
    m_ordered = ordered;
}

// Empties the handle but keeps the object, so that references to it stay valid and now read as no
// type. There is no checkModifiable, since this is part of releasing a dead element and not an
// edit.
void TypedElement::Impl::basicDisassociateAll() {
    if (m_type)
        *m_type = Type();
}

// ---- Property ----

Property::Impl::Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name,
                     ValueFlags flags, bool containment)
    : TypedElement::Impl(model, id, std::move(name)), m_flags(flags), m_containment(containment) {
    // The value kind is the whole multiplicity of a property.
    if (flags == ValueFlags::MANY)
        MetaAccess::upper(*this) = UNBOUNDED;
}

Property::Impl::~Impl() {
    markDeleting();
}

void Property::Impl::setIsDerived(bool v) {
    checkModifiable();
    m_derived = v;
}

void Property::Impl::setIsReadOnly(bool v) {
    checkModifiable();
    m_readOnly = v;
}

void Property::Impl::setIsUnique(bool v) {
    checkModifiable();
    m_unique = v;
}

void Property::Impl::setIsTransient(bool v) {
    checkModifiable();
    m_transient = v;
}

void Property::Impl::setIsQualificationUnique(bool v) {
    checkModifiable();
    m_qualificationUnique = v;
}

// boost::none means no default, which is kept apart from a default that is the empty string.
void Property::Impl::setDefaultValue(boost::optional<std::u16string> const& literal) {
    checkModifiable();
    m_default = literal;
}

// Accepts 0 to 63; 64 raises and leaves the old index in place.
void Property::Impl::setIndex(int index) {
    checkModifiable();
    if (index < 0 || index > 63)
        reportException(messages::InvalidValue());  // one mask bit each
    m_index = index;
}

StructuredType Property::Impl::getOwningType() const {
    return StructuredType(m_owningType);
}

// Moves the property between the lists of its classes and keeps the raw back link in step. An
// empty owner detaches it. Setting the present owner again returns early, so the property keeps
// its place in the list and is not listed twice.
void Property::Impl::setOwningType(StructuredType const& owner) {
    checkModifiable();
    if (owner.get() == m_owningType)
        return;
    // Holds this property during the move: the old class's list may have the last counted handle,
    // and erasing it would otherwise delete the object in the middle of this function.
    Property self(this);
    if (Class::Impl* old = asClass(m_owningType))
        eraseFrom(MetaAccess::data(*old).ownedProperties, this);
    m_owningType = owner.get();
    if (Class::Impl* now = asClass(m_owningType))
        MetaAccess::data(*now).ownedProperties.push_back(self);
}

// Built anew on each call, so it follows a renamed or changed owner. Property "c" of type "a.B"
// gives "a.B.c", and without an owner just "c".
std::u16string Property::Impl::getQualifiedName() const {
    if (!m_owningType)
        return getName();
    return m_owningType->getQualifiedNameU16() + u"." + getName();
}

meta::Class const& Property::Impl::getMetaClass() const {
    return frameworkTypes().property;
}

// ---- Operation ----

Operation::Impl::Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name)
    : TypedElement::Impl(model, id, std::move(name)), m_data(std::make_unique<Data>()) {
}

// Arguments may live on through other handles, so their raw back links are cleared here. The
// comparison leaves alone an argument that now points to another operation.
Operation::Impl::~Impl() {
    markDeleting();
    for (Argument const& a : m_data->arguments) {
        if (a.get() && MetaAccess::operation(*a.get()) == this)
            MetaAccess::operation(*a.get()) = nullptr;
    }
}

void Operation::Impl::setIsAbstract(bool v) {
    checkModifiable();
    m_abstract = v;
}

void Operation::Impl::setIsStatic(bool v) {
    checkModifiable();
    m_static = v;
}

void Operation::Impl::setIsPublic(bool v) {
    checkModifiable();
    m_public = v;
}

void Operation::Impl::setIsEvent(bool v) {
    checkModifiable();
    m_event = v;
}

StructuredType Operation::Impl::getOwningType() const {
    return StructuredType(m_data->owningType);
}

// Follows the same steps as Property::Impl::setOwningType, on the class's list of operations.
void Operation::Impl::setOwningType(StructuredType const& owner) {
    checkModifiable();
    if (owner.get() == m_data->owningType)
        return;
    // Keeps the operation alive after the old class drops its handle and until the new class has
    // one.
    Operation self(this);
    if (Class::Impl* old = asClass(m_data->owningType)) {
        eraseFrom(MetaAccess::data(*old).ownedOperations, this);
    }
    m_data->owningType = owner.get();
    if (Class::Impl* now = asClass(m_data->owningType)) {
        MetaAccess::data(*now).ownedOperations.push_back(self);
    }
}

// This is the live list, which setOperation changes; code that moves or destroys arguments while
// walking it needs a copy, as doDestroy makes.
std::vector<Argument> const& Operation::Impl::getArguments() const noexcept {
    return m_data->arguments;
}

// The inherited type of an operation is the type of its result, so no type means no result.
bool Operation::Impl::hasResult() const noexcept {
    return getType().get() != nullptr;
}

// The operation keeps ownership: the pointer is no longer valid once setInvoker replaces the
// invoker or basicDisassociateAll drops it.
AbstractMethodInvoker const* Operation::Impl::getInvoker() const noexcept {
    return m_data->invoker.get();
}

void Operation::Impl::setInvoker(std::unique_ptr<AbstractMethodInvoker> invoker) {
    checkModifiable();
    m_data->invoker = std::move(invoker);
}

meta::Class const& Operation::Impl::getMetaClass() const {
    return frameworkTypes().operation;
}

// Destroys the arguments that are still alive before the operation itself. The copy keeps the walk
// valid, and the arguments in memory, even if destroying one changes the operation's own list.
void Operation::Impl::doDestroy(bool notify, bool disassociate) {
    std::vector<Argument> arguments = m_data->arguments;
    for (Argument const& a : arguments) {
        if (a)
            a->destroyRecursively(notify, false, disassociate);
    }
    ModelElement::Impl::doDestroy(notify, disassociate);
}

void Operation::Impl::basicDisassociateAll() {
    std::vector<Argument> arguments;
    for (Argument const& a : m_data->arguments) {
        if (a.get() && MetaAccess::operation(*a.get()) == this)
            MetaAccess::operation(*a.get()) = nullptr;
    }
    // The handles move to a local list, so the operation no longer lists its arguments when they
    // are released on return.
    arguments.swap(m_data->arguments);
    // The invoker holds a counted handle of this operation: dropping it breaks that cycle.
    std::unique_ptr<AbstractMethodInvoker> invoker = std::move(m_data->invoker);
    // Runs before the locals go out of scope. Releasing the invoker may drop the last handle of
    // this operation, so no member may be used after that point.
    TypedElement::Impl::basicDisassociateAll();
}

// ---- Argument ----

Argument::Impl::Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name)
    : TypedElement::Impl(model, id, std::move(name)) {
}

Argument::Impl::~Impl() {
    markDeleting();
}

void Argument::Impl::setIsInput(bool v) {
    checkModifiable();
    m_input = v;
}

Operation Argument::Impl::getOperation() const {
    return Operation(m_operation);
}

// Keeps the argument's back link and the operations' lists in step. New arguments are appended, so
// the order of these calls is the order of the arguments; an empty operation detaches the
// argument.
void Argument::Impl::setOperation(Operation const& operation) {
    checkModifiable();
    if (operation.get() == m_operation)
        return;
    // Needed for the same reason as in the owner setters: the old operation's list may hold the
    // last handle.
    Argument self(this);
    if (m_operation)
        eraseFrom(MetaAccess::data(*m_operation).arguments, this);
    m_operation = operation.get();
    if (m_operation)
        MetaAccess::data(*m_operation).arguments.push_back(self);
}

meta::Class const& Argument::Impl::getMetaClass() const {
    return frameworkTypes().argument;
}

}  // namespace okf::zero::meta
