// Metamodel packages: names, URIs, imports, sub-packages and owned types.
#include "MetaDetail.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"

namespace okf::zero::meta {

namespace {

// Clears a back link only if it still names this package; a child that has moved elsewhere keeps
// its new parent. After basicDisassociateAll the lists are empty, so the second call from the
// destructor finds nothing to do.
void detachOwned(Package::Impl& package) {
    Package::Impl::Data& d = MetaAccess::data(package);
    for (Package const& sub : d.subPackages) {
        if (sub.get() && MetaAccess::data(*sub.get()).parent == &package) {
            MetaAccess::data(*sub.get()).parent = nullptr;
        }
    }
    for (Type const& type : d.ownedTypes) {
        if (type.get() && MetaAccess::owningPackage(*type.get()) == &package) {
            MetaAccess::owningPackage(*type.get()) = nullptr;
        }
    }
}

}  // namespace

Package::Impl::Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name)
    : MetaElementImpl(model, id, std::move(name)), m_data(std::make_unique<Data>()) {
    // Imports name no property: changing them announces nothing (the registration transaction
    // that creates the package takes them away with it).
    m_data->imports =
        std::make_unique<PrimitiveSequence<std::u16string>>(CollectionTag{}, this, Property());
}

// Changes only the text returned by getDisplayName. Qualified names are built from getName(), not
// from this field.
void Package::Impl::setName(std::u16string const& name) {
    checkModifiable();
    m_data->displayName = name;
}

std::u16string const& Package::Impl::getDisplayName() const noexcept {
    return m_data->displayName;
}

std::u16string const& Package::Impl::getUri() const noexcept {
    return m_data->uri;
}

void Package::Impl::setUri(std::u16string const& uri) {
    checkModifiable();
    m_data->uri = uri;
}

PrimitiveSequence<std::u16string>& Package::Impl::getImportedPackageURIsMutable() {
    return *m_data->imports;
}

PrimitiveSequence<std::u16string> const& Package::Impl::getImportedPackageURIs() const {
    return *m_data->imports;
}

// Makes a counted handle from the raw back link, so the parent stays alive while the caller holds
// the result. A package without a parent gives an empty handle.
Package Package::Impl::getParentPackage() const {
    return Package(m_data->parent);
}

// Keeps both directions in step: the raw link here and the counted handle in the parent's list.
// Setting the current parent again returns early, which avoids a duplicate entry; an empty handle
// takes the package out of its parent.
void Package::Impl::setParentPackage(Package const& parent) {
    checkModifiable();
    if (parent.get() == m_data->parent)
        return;
    // Climbs from the new parent to its root. With b inside a, making b the parent of a visits b,
    // then a, and is refused before either list is touched.
    for (Package::Impl* p = parent.get(); p; p = MetaAccess::data(*p).parent) {
        if (p == this)
            reportException(messages::InvalidValue());  // a package in itself
    }
    // The old parent's list may hold the last counted handle. Without this one, erasing the entry
    // could destroy the package in the middle of the move.
    Package self(this);
    if (m_data->parent)
        eraseFrom(MetaAccess::data(*m_data->parent).subPackages, this);
    m_data->parent = parent.get();
    if (m_data->parent)
        MetaAccess::data(*m_data->parent).subPackages.push_back(self);
}

std::vector<Package> const& Package::Impl::getSubPackages() const noexcept {
    return m_data->subPackages;
}

std::vector<Type> const& Package::Impl::getOwnedTypes() const noexcept {
    return m_data->ownedTypes;
}

// Built recursively from the outermost package inwards: c in b in a gives "a.b.c". A parent whose
// qualified name is empty adds neither text nor a dot. Nothing is cached, so a move shows at once
// in the names of all nested packages.
std::u16string Package::Impl::getQualifiedName() const {
    if (!m_data->parent)
        return getName();
    std::u16string parentName = m_data->parent->getQualifiedName();
    return parentName.empty() ? getName() : parentName + u"." + getName();
}

meta::Class const& Package::Impl::getMetaClass() const {
    return frameworkTypes().package;
}

// Sub-packages go first, then types, then the package itself. Children that are already dead are
// skipped.
void Package::Impl::doDestroy(bool notify, bool disassociate) {
    // Copies: a destroyed child may well be taken out of these lists by its class.
    std::vector<Package> subPackages = m_data->subPackages;
    std::vector<Type> types = m_data->ownedTypes;
    for (Package const& sub : subPackages) {
        if (sub)
            sub->destroyRecursively(notify, false, disassociate);
    }
    for (Type const& type : types) {
        if (type)
            type->destroyRecursively(notify, false, disassociate);
    }
    ModelElement::Impl::doDestroy(notify, disassociate);
}

// Back links are cleared while the lists still name the children; after the swap there would be
// nothing to walk. The handles are released when the locals go out of scope, at which point the
// package's own lists are already empty.
void Package::Impl::basicDisassociateAll() {
    detachOwned(*this);
    std::vector<Package> subPackages;
    std::vector<Type> types;
    subPackages.swap(m_data->subPackages);
    types.swap(m_data->ownedTypes);
    bumpMetamodelStamp();
}

// Children may survive through handles held elsewhere, so their raw links to this package are
// cleared before its memory goes.
Package::Impl::~Impl() {
    markDeleting();
    detachOwned(*this);
}

Package Package::Impl::create(Model const& registryModel, boost::uuids::uuid const& id) {
    Package package(new Impl(registryModel, id, std::u16string()));
    package->notifyCreated();
    return package;
}

}  // namespace okf::zero::meta
