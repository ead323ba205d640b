// A live root package left in the registry under the base package's identity (an earlier load
// of the library) is removed and the package registered anew. Needs a process in which no filter
// package was built yet.
#include <algorithm>
#include <mutex>

#include "FilterTestSupport.hpp"
#include "vantor/filter/base/IFilter.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter::test {
namespace {

namespace meta = okf::zero::meta;

TEST(PackageRegistration, ALiveEarlierRegistrationIsReplaced) {
    meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
    std::u16string const& uri = MetaPackageVantor_filter_base::getURI();
    meta::Package earlier;
    {
        std::unique_lock<std::recursive_mutex> lock(registry->getMutex());
        okf::zero::Model model = registry->getModel();
        okf::zero::Model::Thawer thawer = registry->getFreezer().thaw();
        okf::zero::Transaction tx = model->beginTransaction(true);
        earlier =
            meta::Package::Impl::create(model, MetaPackageVantor_filter_base::getRootPackageId());
        earlier->setName(u"");
        earlier->setUri(uri);
        tx.commit();
        registry->registerRootPackage(earlier);
    }
    ASSERT_EQ(registry->findRootPackage(uri), earlier);

    MetaPackageVantor_filter_base* base = MetaPackageVantor_filter_base::getInstance();
    EXPECT_FALSE(earlier);
    meta::Package const& root = base->getRootPackage();
    ASSERT_TRUE(root);
    EXPECT_NE(root, earlier);
    EXPECT_EQ(root->identifier(), MetaPackageVantor_filter_base::getRootPackageId());
    EXPECT_EQ(registry->findRootPackage(uri), root);
    auto packages = registry->getRootPackages();
    EXPECT_EQ(std::count_if(packages.begin(), packages.end(),
                            [&](meta::Package const& p) { return p->getUri() == uri; }),
              1);
    EXPECT_EQ(registry->getModel()->findElement(root->identifier()), root);
    EXPECT_TRUE(IFilter::metaClass());
}

}  // namespace
}  // namespace vantor::filter::test
