/*
 * Builds the metamodel package for a given list of filter classes and looks those classes up by
 * filter type. The constructor makes the nested packages and then a class for each entry inside
 * one transaction, and registers the root once that has committed. getClass reads the table that
 * the constructor filled.
 */
#include "FilterPartPackage.hpp"

#include "okf/zero/Collections.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/meta/PackageSupport.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter::detail {

FilterPartPackage::FilterPartPackage(char const* rootId, std::u16string const& uri,
                                     std::vector<FilterClassEntry> const& classes) {
    using namespace okf::zero::meta;

    MetaRegistry* registry = MetaRegistry::getInstance();
    RegistrationScope scope(*registry);
    MetaPackageVantor_filter_base* base = MetaPackageVantor_filter_base::getInstance();
    boost::uuids::uuid const rootIdentity = uuidOf(rootId);
    removeEarlierRegistration(*registry, scope.model(), rootIdentity);

    okf::zero::Transaction tx = scope.model()->beginTransaction(true);
    m_root = Package::Impl::create(scope.model(), rootIdentity);
    m_root->setName(u"");
    m_root->setUri(uri);
    m_root->getImportedPackageURIsMutable().push_back(MetaPackageVantor_filter_base::getURI());
    m_vantor = createPackage(u"vantor", uri + u"/vantor");
    m_vantor->setParentPackage(m_root);
    m_filter = createPackage(u"filter", uri + u"/vantor.filter");
    m_filter->setParentPackage(m_vantor);

    for (FilterClassEntry const& entry : classes) {
        // The filter type's number is the slot. A number of 20 or more makes at() throw, before
        // the transaction commits, instead of writing past the table.
        Class& cls = m_classes.at(static_cast<std::size_t>(entry.type));
        cls = createClass(entry.name, entry.qualifiedName, false, entry.uuid);
        cls->setOwningPackage(m_filter);
        cls->setSuperclass(base->getIFilter());
        registry->registerType(cls, entry.collectionFactory, entry.builderFactory);
        registry->registerTypeNames(cls, entry.namespaceName, entry.qualifiedName, "");
    }

    tx.commit();
    registerRootPackage(m_root);
}

okf::zero::meta::Class const& FilterPartPackage::getClass(FilterType type) const noexcept {
    // Returned by reference, so the empty handle is static. A negative type becomes a huge
    // unsigned slot, -1 giving 4294967295, and gets this handle too.
    static okf::zero::meta::Class const none;
    auto slot = static_cast<std::uint32_t>(type);
    return slot < SLOTS ? m_classes[slot] : none;
}

}  // namespace vantor::filter::detail
