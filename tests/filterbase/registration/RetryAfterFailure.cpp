// A package build that fails leaves nothing registered and is attempted again by the next call.
// Needs a process in which no filter package was built yet.
#include <algorithm>

#include "FilterPartPackage.hpp"
#include "FilterTestSupport.hpp"
#include "vantor/filter/base/Filters.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter::test {
namespace {

namespace meta = okf::zero::meta;

// Makes the build fail by removing something it needs, checks that nothing stays behind, then
// restores it and expects the next call to succeed.
TEST(PackageRegistration, AFailedBuildLeavesNothingAndIsRetried) {
    meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
    // Without the primitive type "String" the identifier property cannot be typed.
    meta::Type string = registry->getType(u"String");
    // The type object stays held in string, because the same object is registered again further
    // down.
    registry->unregisterTypeNames(string);

    EXPECT_EQ(messageOf([] { MetaPackageVantor_filter_base::getInstance(); }),
              "okf0:messages/NoSuchType");
    // The block diagram package imports the base, so a failed base build has to surface here with
    // the same message.
    EXPECT_EQ(messageOf([] { BlockFilter::metaClass(); }), "okf0:messages/NoSuchType");
    EXPECT_TRUE(registry->findRootPackage(MetaPackageVantor_filter_base::getURI()).isNull());
    EXPECT_TRUE(
        registry->findRootPackage(MetaPackageVantor_filter_blockdiagram::getURI()).isNull());
    // Only IFilter carries the property that cannot be typed, yet the other type names must be
    // gone too.
    EXPECT_TRUE(registry->findType(std::u16string(u"vantor.filter.IFilter")).isNull());
    EXPECT_TRUE(registry->findType(std::u16string(u"vantor.filter.FilterType")).isNull());
    EXPECT_TRUE(registry->findType(std::u16string(u"vantor.filter.BlockFilter")).isNull());

    // Has to precede the next getInstance(). The checks so far are non-fatal, so this is reached
    // even when one of them fails.
    registry->registerTypeNames(string, "", "String", "");
    MetaPackageVantor_filter_base* base = MetaPackageVantor_filter_base::getInstance();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(registry->getType(u"vantor.filter.IFilter").get(), base->getIFilter().get());
    EXPECT_EQ(registry->findRootPackage(MetaPackageVantor_filter_base::getURI()),
              base->getRootPackage());
    auto packages = registry->getRootPackages();
    // Two failed attempts and one successful build must add up to a single registration.
    EXPECT_EQ(std::count_if(packages.begin(), packages.end(),
                            [](meta::Package const& p) {
                                return p->getUri() == MetaPackageVantor_filter_base::getURI();
                            }),
              1);

    // Shows that the part package recovered as well, and that its class derives from the base
    // class of the successful build.
    okf::zero::Model model = newModel();
    BlockFilter filter = BlockFilter::create(model, {});
    EXPECT_TRUE(filter);
    EXPECT_EQ(filter->getMetaClass()->getSuperclass().get(), base->getIFilter().get());
}

}  // namespace
}  // namespace vantor::filter::test
