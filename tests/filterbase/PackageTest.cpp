// The filter library's metamodel packages as the registry sees them.
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

#include <algorithm>

#include "FilterPartPackage.hpp"
#include "FilterTestSupport.hpp"
#include "vantor/filter/base/Filters.hpp"

namespace vantor::filter::test {
namespace {

namespace meta = okf::zero::meta;

// Counts root packages by URI because findRootPackage() hands back a single package and so could
// not reveal a second registration under the same URI.
std::size_t rootPackagesWithURI(std::u16string const& uri) {
    auto packages = meta::MetaRegistry::getInstance()->getRootPackages();
    return std::count_if(packages.begin(), packages.end(),
                         [&](meta::Package const& p) { return p->getUri() == uri; });
}

// Builds or fetches the base package and then checks the same facts from both ends: what the
// package reports about itself and what the registry holds. The pointer comparison and the count
// of 1 together rule out a second instance and a second registration.
TEST(BasePackage, IsBuiltOnceAndRegisteredUnderItsURI) {
    MetaPackageVantor_filter_base* base = MetaPackageVantor_filter_base::getInstance();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(MetaPackageVantor_filter_base::getInstance(), base);
    EXPECT_EQ(MetaPackageVantor_filter_base::getURI(),
              u"http://schema.vantor.example/okf0/vantor_filter_base/E4013a");
    EXPECT_EQ(MetaPackageVantor_filter_base::getSchemaHost(), u"http://schema.vantor.example");

    meta::Package const& root = base->getRootPackage();
    // A fatal check, since the lines below dereference root.
    ASSERT_TRUE(root);
    EXPECT_EQ(root->identifier(), MetaPackageVantor_filter_base::getRootPackageId());
    EXPECT_EQ(root->getUri(), MetaPackageVantor_filter_base::getURI());
    meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
    EXPECT_EQ(registry->findRootPackage(MetaPackageVantor_filter_base::getURI()), root);
    EXPECT_EQ(rootPackagesWithURI(MetaPackageVantor_filter_base::getURI()), 1u);
}

// Compares the enumeration reached by qualified name with the one the package hands out. Comparing
// get() means they must be the same object, not merely equal in content.
TEST(BasePackage, DefinesTheFilterTypeLiterals) {
    meta::Enumeration const& type = MetaPackageVantor_filter_base::getInstance()->getFilterType();
    EXPECT_EQ(meta::MetaRegistry::getInstance()->getType(u"vantor.filter.FilterType").get(),
              type.get());
    EXPECT_EQ(type->getQualifiedName(), "vantor.filter.FilterType");
    struct Literal {
        char16_t const* name;
        std::int32_t value;
    };
    // The 17 values run from 1 to 19 with gaps at 3 and 8, so a value is not a position in the
    // list: LOC is the seventh entry but has value 9. A new literal needs an entry here as well.
    Literal const literals[] = {
        {u"Block", 1},
        {u"BlockType", 2},
        {u"Subsystem", 4},
        {u"MaskType", 5},
        {u"Library", 6},
        {u"String", 7},
        {u"LOC", 9},
        {u"State", 10},
        {u"Transition", 11},
        {u"Event", 12},
        {u"Junction", 13},
        {u"GraphicalFunction", 14},
        {u"TruthTable", 15},
        {u"BrevantFunction", 16},
        {u"KorvaneFunction", 17},
        {u"BrevantBasedState", 18},
        {u"Chart", 19},
    };
    // The loop below notices only missing or misnamed literals; the size check is what catches an
    // extra one.
    ASSERT_EQ(type->getLiterals().size(), std::size(literals));
    for (Literal const& literal : literals) {
        meta::EnumerationLiteral const* found = type->findLiteral(literal.value);
        ASSERT_NE(found, nullptr) << literal.value;
        EXPECT_EQ(found->name, literal.name);
    }
    // Covers both gaps (3 and 8), the neighbours of the range (0 and 20) and a negative number. An
    // unknown value yields null, so callers have to test the result before using it.
    for (std::int32_t none : {0, 3, 8, 20, -1})
        EXPECT_EQ(type->findLiteral(none), nullptr);
}

// Looks literals up by name, the opposite direction to the filter type test.
TEST(BasePackage, DefinesTheFilterModeLiterals) {
    meta::Enumeration const& mode = MetaPackageVantor_filter_base::getInstance()->getFilterMode();
    EXPECT_EQ(meta::MetaRegistry::getInstance()->getType(u"vantor.filter.FilterMode").get(),
              mode.get());
    ASSERT_EQ(mode->getLiterals().size(), 2u);
    ASSERT_NE(mode->findLiteral(u"Justify"), nullptr);
    EXPECT_EQ(mode->findLiteral(u"Justify")->value, 1);
    ASSERT_NE(mode->findLiteral(u"Exclude"), nullptr);
    EXPECT_EQ(mode->findLiteral(u"Exclude")->value, 2);
    // The C++ enumerators and the metamodel literals must carry the same numbers, so a change to
    // one side has to be made on the other too.
    EXPECT_EQ(static_cast<int>(FilterMode::Justify), 1);
    EXPECT_EQ(static_cast<int>(FilterMode::Exclude), 2);
}

// The class is reached by three routes, the interface's metaClass(), the package accessor and the
// registry, and all must end at one object. Its superclass is the framework's ModelElement, and it
// is abstract, so filters are created from concrete subclasses.
TEST(BasePackage, DefinesTheAbstractFilterClassWithItsIdentifier) {
    MetaPackageVantor_filter_base* base = MetaPackageVantor_filter_base::getInstance();
    meta::Class const& cls = IFilter::metaClass();
    EXPECT_EQ(cls.get(), base->getIFilter().get());
    EXPECT_EQ(meta::MetaRegistry::getInstance()->getType(u"vantor.filter.IFilter").get(),
              cls.get());
    EXPECT_EQ(cls->getQualifiedName(), "vantor.filter.IFilter");
    EXPECT_TRUE(cls->isAbstract());
    EXPECT_EQ(cls->getSuperclass().get(), okf::zero::ModelElement::metaClass().get());

    meta::Property const& id = base->getIFilter_id();
    // Guards the [0] access below and pins the identifier as the sole property the class itself
    // declares.
    ASSERT_EQ(cls->getOwnedProperties().size(), 1u);
    EXPECT_EQ(cls->getOwnedProperties()[0].get(), id.get());
    EXPECT_EQ(cls->findProperty(u"id").get(), id.get());
    // The index is 1 although the property sits at position 0 of the owned list, so the two
    // numbers must not be used for each other.
    EXPECT_EQ(id->getIndex(), 1);
    EXPECT_EQ(id->getType().get(), meta::MetaRegistry::getInstance()->getType(u"String").get());
    EXPECT_FALSE(id->isMany());
    EXPECT_FALSE(id->isContainment());
    EXPECT_TRUE(id->isStored());
    EXPECT_EQ(id->getQualifiedName(), u"vantor.filter.IFilter.id");
    EXPECT_EQ(id->getOwningType().get(), cls.get());
}

// The types do not sit in the root package but in a package named vantor.filter, whose URI is the
// root's with "/vantor.filter" appended. Both enumerations share that package with the class.
TEST(BasePackage, TypesLiveInThePackageVantorFilter) {
    MetaPackageVantor_filter_base* base = MetaPackageVantor_filter_base::getInstance();
    meta::Package owner = base->getIFilter()->getOwningPackage();
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->getQualifiedName(), u"vantor.filter");
    EXPECT_EQ(owner->getUri(), MetaPackageVantor_filter_base::getURI() + u"/vantor.filter");
    EXPECT_EQ(base->getFilterType()->getOwningPackage(), owner);
    EXPECT_EQ(base->getFilterMode()->getOwningPackage(), owner);
}

// One row for each part package. The functions are plain pointers, and instance returns the common
// base type, so that a single loop can check parts that are otherwise unrelated classes.
struct PartCase {
    char const* part;
    std::u16string const& (*uri)();
    detail::FilterPartPackage const* (*instance)();
    std::vector<FilterType> types;
};

// Checks for each part that it is registered once, imports just the base package, and holds a
// class for every filter type in its row.
TEST(PartPackages, EachPartRegistersItsClassesAndImportsTheBase) {
    PartCase const parts[] = {
        {"block diagram",
         &MetaPackageVantor_filter_blockdiagram::getURI,
         [] {
             // A concrete class is used before the package is asked for, so both ways in are
             // exercised in that order. The lambda captures nothing, which lets it convert to the
             // function pointer in PartCase.
             BlockFilter::metaClass();
             return static_cast<detail::FilterPartPackage const*>(
                 MetaPackageVantor_filter_blockdiagram::getInstance());
         },
         {FilterType::Block, FilterType::BlockType, FilterType::Subsystem, FilterType::MaskType,
          FilterType::Library, FilterType::String, FilterType::LOC}},
        {"state chart",
         &MetaPackageVantor_filter_statechart::getURI,
         [] {
             TransitionFilter::metaClass();
             return static_cast<detail::FilterPartPackage const*>(
                 MetaPackageVantor_filter_statechart::getInstance());
         },
         {FilterType::State, FilterType::Transition, FilterType::Event, FilterType::Junction,
          FilterType::GraphicalFunction, FilterType::TruthTable, FilterType::BrevantFunction,
          FilterType::KorvaneFunction, FilterType::BrevantBasedState, FilterType::Chart}},
    };
    meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
    for (PartCase const& part : parts) {
        SCOPED_TRACE(part.part);
        // Must come before the registry lookups, because a part is built and registered on first
        // use.
        detail::FilterPartPackage const* package = part.instance();
        meta::Package const& root = package->getRootPackage();
        EXPECT_EQ(registry->findRootPackage(part.uri()), root);
        EXPECT_EQ(rootPackagesWithURI(part.uri()), 1u);
        ASSERT_EQ(root->getImportedPackageURIs().size(), 1u);
        EXPECT_EQ(root->getImportedPackageURIs()[0], MetaPackageVantor_filter_base::getURI());
        for (FilterType type : part.types) {
            meta::Class const& cls = package->getClass(type);
            ASSERT_TRUE(cls) << static_cast<int>(type);
            // Each part has its own package called vantor.filter; the URI tells them apart. For
            // the state chart part it ends in "E4013c/vantor.filter", so a class registered under
            // the base or the other part fails here.
            EXPECT_EQ(cls->getOwningPackage()->getUri(), part.uri() + u"/vantor.filter");
            // The lookup by type that spans the parts must arrive at the same class object as the
            // part's own table.
            EXPECT_EQ(filterClassOfType(type)->get(), cls.get());
        }
    }
    // The loop takes its URIs from getURI(), so a changed text would pass there. These literals
    // pin the actual text.
    EXPECT_EQ(MetaPackageVantor_filter_blockdiagram::getURI(),
              u"http://schema.vantor.example/okf0/vantor_filter_blockdiagram/E4013b");
    EXPECT_EQ(MetaPackageVantor_filter_statechart::getURI(),
              u"http://schema.vantor.example/okf0/vantor_filter_statechart/E4013c");
}

}  // namespace
}  // namespace vantor::filter::test
