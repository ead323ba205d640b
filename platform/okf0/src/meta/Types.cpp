// Named metamodel elements and types: primitive types and enumerations.
#include "MetaDetail.hpp"
#include "lt/I18n.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"

namespace okf::zero::meta {

namespace {

std::atomic<FrameworkTypes const*> g_frameworkTypes{nullptr};
std::atomic<std::uint64_t> g_metamodelStamp{0};

}  // namespace

// The first call may find no table yet, so MetaRegistry::getInstance() is run for its side effect
// and the pointer is loaded again. The result is dereferenced unchecked, so the registry must have
// published a table by the time getInstance() returns.
FrameworkTypes const& frameworkTypes() {
    FrameworkTypes const* types = g_frameworkTypes.load(std::memory_order_acquire);
    if (!types) {
        MetaRegistry::getInstance();
        types = g_frameworkTypes.load(std::memory_order_acquire);
    }
    return *types;
}

// Stores the pointer, not a copy, so the table must outlive its readers. Release pairs with the
// acquire loads in frameworkTypes(): whoever sees the pointer also sees the filled table.
void setFrameworkTypes(FrameworkTypes const* types) noexcept {
    g_frameworkTypes.store(types, std::memory_order_release);
}

std::uint64_t metamodelStamp() noexcept {
    return g_metamodelStamp.load(std::memory_order_acquire);
}

void bumpMetamodelStamp() noexcept {
    g_metamodelStamp.fetch_add(1, std::memory_order_acq_rel);
}

// Pure ASCII is copied unit by unit. One byte of 0x80 or more sends the whole text to the
// converter, because the bytes C3 A9 must become the single unit 00E9, not two.
std::u16string widen(std::string const& text) {
    bool ascii = true;
    for (char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return std::u16string(text.begin(), text.end());
    return lt::i18n::to_ustring(text);
}

std::string narrow(std::u16string const& text) {
    bool ascii = true;
    for (char16_t c : text)
        ascii = ascii && c < 0x80;
    if (ascii)
        return std::string(text.begin(), text.end());
    return lt::i18n::to_string(text);
}

MetaElementImpl::MetaElementImpl(Model const& model, boost::uuids::uuid const& id,
                                 std::u16string name)
    : ModelElement::Impl(model, id), m_name(std::move(name)) {
}

// Mutators call this before touching a field. The stamp moves ahead of the change, and even when
// none follows, as when setOwningPackage() gets the current package.
void MetaElementImpl::checkModifiable() const {
    Model::Impl* model = modelLink();
    if (!model || model->isFrozen())
        reportException(messages::ModelFrozen());
    bumpMetamodelStamp();
}

// The UTF-16 name is widened from the member, since the parameter has been moved from by then;
// m_qualifiedName must therefore stay declared before m_qualifiedNameU16.
Type::Impl::Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name,
                 std::string qualifiedName)
    : MetaElementImpl(model, id, std::move(name)),
      m_qualifiedName(std::move(qualifiedName)),
      m_qualifiedNameU16(widen(m_qualifiedName)) {
}

Type::Impl::~Impl() {
    markDeleting();
}

Package Type::Impl::getOwningPackage() const {
    return Package(m_owningPackage);
}

void Type::Impl::setOwningPackage(Package const& package) {
    checkModifiable();
    if (package.get() == m_owningPackage)
        return;
    // Held across the move, because the entry erased from the old package's list may be the last
    // reference to this type.
    Type self(this);
    if (m_owningPackage)
        eraseFrom(MetaAccess::data(*m_owningPackage).ownedTypes, this);
    m_owningPackage = package.get();
    if (m_owningPackage)
        MetaAccess::data(*m_owningPackage).ownedTypes.push_back(self);
}

bool Type::Impl::conformsTo(Type::Impl const* target) const noexcept {
    return target == this;
}

PrimitiveType::Impl::Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name,
                          std::string qualifiedName, PrimitiveKind kind)
    : Type::Impl(model, id, std::move(name), std::move(qualifiedName)), m_kind(kind) {
}

meta::Class const& PrimitiveType::Impl::getMetaClass() const {
    return frameworkTypes().primitiveType;
}

// Duplicates are not rejected. After adding A=1 and B=1, findLiteral(1) returns A, the earlier
// one.
void Enumeration::Impl::addLiteral(std::u16string const& name, std::int32_t value) {
    checkModifiable();
    m_literals.push_back(EnumerationLiteral{name, value});
}

// The result points into m_literals, so do not keep it across addLiteral(); null means no match.
EnumerationLiteral const* Enumeration::Impl::findLiteral(std::int32_t value) const noexcept {
    for (EnumerationLiteral const& literal : m_literals) {
        if (literal.value == value)
            return &literal;
    }
    return nullptr;
}

EnumerationLiteral const* Enumeration::Impl::findLiteral(
    std::u16string const& name) const noexcept {
    for (EnumerationLiteral const& literal : m_literals) {
        if (literal.name == name)
            return &literal;
    }
    return nullptr;
}

meta::Class const& Enumeration::Impl::getMetaClass() const {
    return frameworkTypes().enumeration;
}

}  // namespace okf::zero::meta
