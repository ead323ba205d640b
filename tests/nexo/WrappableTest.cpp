/*
 * Checks that the release action given to the binding registry runs once, whether the binding ends
 * through retract or through the destruction of a Wrappable object. Bindings are keyed by address,
 * so for a class with several bases the address of the Wrappable subobject counts. The tests share
 * one registry instance, so each ends the bindings it makes.
 */
#include "nexo/factory/Wrappable.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using nexo::factory::basic::BindingRegistry;
using nexo::factory::full::Wrappable;

class Service : public Wrappable {
public:
    int value = 0;
};

// A second base first, so that the Wrappable subobject does not sit at the object's address.
struct OtherBase {
    virtual ~OtherBase() = default;
    long padding[4] = {};
};
class MixedService : public OtherBase, public Wrappable {};

TEST(Wrappable, DestructorRetractsTheBindingAndReleasesOnce) {
    BindingRegistry& registry = BindingRegistry::instance();
    int releases = 0;
    auto service = std::make_unique<Service>();
    // After the reset below, this pointer serves only as a lookup key and is never dereferenced.
    Wrappable const* key = service.get();
    ASSERT_TRUE(registry.bind(key, [&] { ++releases; }));
    EXPECT_TRUE(registry.isBound(key));

    service.reset();
    EXPECT_FALSE(registry.isBound(key));
    EXPECT_EQ(releases, 1);
}

TEST(Wrappable, RetractsTheWrappableSubobjectOfAMixedClass) {
    BindingRegistry& registry = BindingRegistry::instance();
    int releases = 0;
    auto service = std::make_unique<MixedService>();
    Wrappable const* key = static_cast<Wrappable const*>(service.get());
    // Both sides are cast to void pointers to compare raw addresses. Compared as Wrappable
    // pointers, the right side would be converted to the subobject and always match.
    ASSERT_NE(static_cast<void const*>(key), static_cast<void const*>(service.get()));
    registry.bind(key, [&] { ++releases; });
    service.reset();
    EXPECT_FALSE(registry.isBound(key));
    EXPECT_EQ(releases, 1);
}

TEST(BindingRegistry, KeepsTheFirstBindingAndIgnoresUnboundRetracts) {
    BindingRegistry& registry = BindingRegistry::instance();
    // The registry is shared by the whole process, so the size is compared with its starting
    // value, not with zero.
    std::size_t const before = registry.size();
    int first = 0;
    int second = 0;
    int object = 0;
    EXPECT_TRUE(registry.bind(&object, [&] { ++first; }));
    EXPECT_FALSE(registry.bind(&object, [&] { ++second; }));
    EXPECT_EQ(registry.size(), before + 1);

    registry.retract(&object);
    registry.retract(&object);  // no binding any more: nothing runs
    registry.retract(nullptr);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(registry.size(), before);
    EXPECT_FALSE(registry.bind(nullptr));
}

TEST(BindingRegistry, AReleaseActionMayBindAgain) {
    // Actions run outside the registry's lock, so re-entering it must not deadlock.
    BindingRegistry& registry = BindingRegistry::instance();
    int a = 0;
    int b = 0;
    registry.bind(&a, [&] { registry.bind(&b); });
    registry.retract(&a);
    EXPECT_TRUE(registry.isBound(&b));
    // The key is the address of a local; left bound, it could clash with a later object at that
    // address.
    registry.retract(&b);
}

}  // namespace
