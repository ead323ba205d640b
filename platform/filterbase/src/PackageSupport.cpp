/*
 * Parses identity texts into UUIDs and clears a root element left in the registry's model under a
 * given identity.
 */
#include "PackageSupport.hpp"

#include <boost/uuid/string_generator.hpp>

#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace vantor::filter::detail {

// Malformed text makes the Boost generator throw std::runtime_error.
boost::uuids::uuid uuidOf(char const* text) {
    return boost::uuids::string_generator()(text);
}

void removeEarlierRegistration(okf::zero::meta::MetaRegistry& registry,
                               okf::zero::Model const& registryModel,
                               boost::uuids::uuid const& rootId) {
    okf::zero::ModelElement found = registryModel->findElement(rootId, 1);
    if (!found)
        return;  // none, or one that is no longer alive: nothing to remove
    okf::zero::Transaction tx = registryModel->beginTransaction(true);
    // The URI is read from the package itself, so unregistering must come before destroy(); an
    // element that is no package is only destroyed.
    if (okf::zero::meta::Package package = okf::zero::meta::Package::cast(found)) {
        registry.unregisterRootPackage(package->getUri());
    }
    found->destroy();
    tx.commit();
}

}  // namespace vantor::filter::detail
