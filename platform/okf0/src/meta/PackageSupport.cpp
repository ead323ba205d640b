/*
 * Parses UUID text, which throws if malformed, and removes a root package left by an earlier
 * registration from the registry's model.
 */
#include "okf/zero/meta/PackageSupport.hpp"

#include <boost/uuid/string_generator.hpp>

#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::meta {

boost::uuids::uuid uuidOf(char const* text) {
    return boost::uuids::string_generator()(text);
}

void removeEarlierRegistration(MetaRegistry& registry, Model const& registryModel,
                               boost::uuids::uuid const& rootId) {
    ModelElement found = registryModel->findElement(rootId, 1);
    if (!found)
        return;  // none, or one that is no longer alive: nothing to remove
    Transaction tx = registryModel->beginTransaction(true);
    // The URI is read and the root unregistered before the package is destroyed, while it can
    // still be asked for its URI.
    if (Package package = Package::cast(found))
        registry.unregisterRootPackage(package->getUri());
    found->destroy();
    tx.commit();
}

}  // namespace okf::zero::meta
