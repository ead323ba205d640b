// The empty-parent registration: an existing parent, a missing one, several missing levels, and
// the failures that leave nothing half registered.
#include "KiTestSupport.hpp"
#include "nexo/NXOPackage.hpp"
#include "nexo/testing/Testing.hpp"
#include "okf/zero/ki/EmptyParentPackage.hpp"

namespace kitest {
namespace {

using okf::zero::ki::EmptyParentPackage;
using okf::zero::ki::registerWithEmptyParents;
using okf::zero::ki::splitPackageName;
namespace fe = nexo::frontend;

/// A package of the tests, counting its initialisations.
class Counted : public EmptyParentPackage {
public:
    using EmptyParentPackage::EmptyParentPackage;
    // The count is shared by all Counted objects in the process, so a test has to compare it with
    // an earlier reading and not with a fixed number.
    void initializePackage(nexo::NXOPackage*) override { ++initialized(); }
    static int& initialized() {
        static int count = 0;
        return count;
    }
};

// Splits the full name and makes an unregistered package from the parts. It is returned raw for
// registerWithEmptyParents, which takes it over even when the registration fails.
EmptyParentPackage* described(std::string const& fullName) {
    std::string shortName, parentPath;
    splitPackageName(fullName, shortName, parentPath);
    return new Counted(shortName, parentPath);
}

bool registered(std::string const& path) {
    return nexo::NXOPackage::getPackage(nexo::internal::makeInterned(path)) != nullptr;
}

using PackageRegistrationTest = KiTest;

TEST_F(PackageRegistrationTest, NamesSplitAtTheLastDot) {
    struct Case {
        char const* full;
        char const* shortName;
        char const* parent;
    };
    // Only the last dot counts: "a.b.c" gives "c" under "a.b", and "top", without a dot, gives an
    // empty parent.
    for (Case const& c : {Case{"vantor.filter", "filter", "vantor"}, Case{"a.b.c", "c", "a.b"},
                          Case{"top", "top", ""}}) {
        std::string s, p;
        splitPackageName(c.full, s, p);
        EXPECT_EQ(s, c.shortName);
        EXPECT_EQ(p, c.parent);
    }
}

TEST_F(PackageRegistrationTest, AnExistingParentTakesThePackage) {
    nexo::testing::preRegisterPackage("kiexists");
    // The log starts after the parent has been registered, so it holds only the calls made by
    // registerWithEmptyParents.
    nexo::testing::startCallLog();
    registerWithEmptyParents(described("kiexists.child"));
    auto const log = nexo::testing::takeCallLog();
    nexo::testing::stopCallLog();
    EXPECT_EQ(log,
              (std::vector<nexo::testing::CallLogEntry>{{"addSubPackage", "kiexists.child", 0}}))
        << "no empty parent is made";
    EXPECT_EQ(fe::describePackage("kiexists").subPackages,
              std::vector<std::string>{"kiexists.child"});
}

TEST_F(PackageRegistrationTest, EveryMissingLevelIsMadeEmptyFromTheTopDown) {
    nexo::testing::startCallLog();
    registerWithEmptyParents(described("kione.child"));
    registerWithEmptyParents(described("kia.kib.kic.leaf"));
    auto const log = nexo::testing::takeCallLog();
    nexo::testing::stopCallLog();
    // A top level goes through addPackage and each deeper one through addSubPackage. For
    // "kia.kib.kic.leaf" that is one addPackage and three addSubPackage calls, each parent before
    // its child, as a sub-package needs its parent to be there.
    EXPECT_EQ(log,
              (std::vector<nexo::testing::CallLogEntry>{{"addPackage", "kione", 0},
                                                        {"addSubPackage", "kione.child", 0},
                                                        {"addPackage", "kia", 0},
                                                        {"addSubPackage", "kia.kib", 0},
                                                        {"addSubPackage", "kia.kib.kic", 0},
                                                        {"addSubPackage", "kia.kib.kic.leaf", 0}}));
    for (char const* parent : {"kione", "kia", "kia.kib", "kia.kib.kic"}) {
        // Initialised explicitly, so that the empty class list describes a parent that has been
        // set up and not one still waiting for it.
        nexo::testing::initializePackageNow(parent);
        EXPECT_TRUE(fe::describePackage(parent).classes.empty()) << parent;
        // The name has to be the part of the path after the last dot: "kia.kib" gives "kib". For
        // "kione" rfind finds nothing and returns npos; adding 1 wraps to 0, so the whole path is
        // compared.
        EXPECT_EQ(fe::describePackage(parent).name,
                  fe::describePackage(parent).path.substr(
                      fe::describePackage(parent).path.rfind('.') + 1));
    }
    // Read after the parents were initialised, so the step of one below belongs to the leaf alone.
    int const before = Counted::initialized();
    nexo::testing::initializePackageNow("kia.kib.kic.leaf");
    EXPECT_EQ(Counted::initialized(), before + 1) << "the library's own package is its own";
}

// Two failures at different points: a parent name that is refused, and an allocation that fails.
// "kibad..leaf" splits at its last dot into "leaf" and the parent "kibad.", which itself splits
// into an empty short name under "kibad".
TEST_F(PackageRegistrationTest, AParentThatCannotBeMadeDisposesOfThePackage) {
    // "kibad." cannot be a package (its short name is empty): the object system refuses it, and
    // the package waiting for it is disposed of rather than handed to a null parent.
    EXPECT_EQ(raised([] { registerWithEmptyParents(described("kibad..leaf")); }),
              "nexo:object:NoSuchPackage");
    // Checks both the package and the parent it waited for, so a failure in between shows up as
    // well.
    EXPECT_FALSE(registered("kibad..leaf"));
    EXPECT_FALSE(registered("kibad."));

    // No memory for the missing parent: nothing of the package is registered, and the next try
    // succeeds.
    EmptyParentPackage* d = new Counted("leaf", "kinomemory");
    // Set only once d exists, so that the allocation of d itself is not the one to fail.
    nexo::testing::failNextAllocation();  // the parent's
    // Shows the "<other: ...>" form because this exception is not an IException and raised catches
    // it as a standard one.
    EXPECT_EQ(raised([&] { registerWithEmptyParents(d); }),
              "<other: lithar::core::except::bad_alloc: out of memory>");
    EXPECT_FALSE(registered("kinomemory"));
    EXPECT_FALSE(registered("kinomemory.leaf"));
    // Needs a new object, since d went with the failed attempt. Success here also shows that the
    // failure left no entry behind that blocks the same name.
    registerWithEmptyParents(described("kinomemory.leaf"));
    EXPECT_TRUE(registered("kinomemory.leaf"));
}

}  // namespace
}  // namespace kitest
