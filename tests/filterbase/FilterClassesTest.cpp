// Every FilterType selects its class: created through the class and through the factory, with
// its kind, its registered metaclass and a builder that the parsers can use.
#include "vantor/filter/base/Filters.hpp"

#include <boost/uuid/uuid.hpp>

#include "FilterTestSupport.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter::test {
namespace {

namespace meta = okf::zero::meta;

// Checks that the filter kinds, their C++ classes, their metaclasses, the factory and the builders
// agree with one another. One table row per concrete class carries its kind, qualified name, a
// creator and a metaclass accessor, and most tests loop over that table. The same class is reached
// by several routes, namely its own create, createFilterOfType, the registry by name and a builder
// from the metaclass, and the results are compared by metaclass identity. A new filter class needs
// a table row and an entry at the same position in the list of type numbers.
struct ClassCase {
    FilterType type;
    char const* qualifiedName;
    // A plain function pointer, so that classes whose create functions return different handle
    // types fit in one array.
    IFilter (*create)(okf::zero::Model const&);
    meta::Class const& (*metaClass)();
};

// Takes kind, creator and metaclass from the same template argument, so a row cannot mix two
// classes. Only the name is typed by hand, and the tests compare it with the metaclass.
template <class Filter>
ClassCase classCase(char const* qualifiedName) {
    // The lambda captures nothing, which lets it convert to the function pointer in ClassCase; its
    // return type turns the concrete handle into an IFilter.
    return {Filter::TYPE, qualifiedName,
            [](okf::zero::Model const& model) -> IFilter {
                return Filter::create(model, boost::uuids::uuid{});
            },
            &Filter::metaClass};
}

// The order is that of the type numbers and is compared by position below. Building the table
// takes the address of metaClass without calling it, so no metaclass is requested during static
// initialisation.
ClassCase const CLASSES[] = {
    classCase<BlockFilter>("vantor.filter.BlockFilter"),
    classCase<BlockTypeFilter>("vantor.filter.BlockTypeFilter"),
    classCase<SubsystemFilter>("vantor.filter.SubsystemFilter"),
    classCase<MaskTypeFilter>("vantor.filter.MaskTypeFilter"),
    classCase<LibraryFilter>("vantor.filter.LibraryFilter"),
    classCase<StringFilter>("vantor.filter.StringFilter"),
    classCase<LOCFilter>("vantor.filter.LOCFilter"),
    classCase<StateFilter>("vantor.filter.StateFilter"),
    classCase<TransitionFilter>("vantor.filter.TransitionFilter"),
    classCase<EventFilter>("vantor.filter.EventFilter"),
    classCase<JunctionFilter>("vantor.filter.JunctionFilter"),
    classCase<GraphicalFunctionFilter>("vantor.filter.GraphicalFunctionFilter"),
    classCase<TruthTableFilter>("vantor.filter.TruthTableFilter"),
    classCase<BrevantFunctionFilter>("vantor.filter.BrevantFunctionFilter"),
    classCase<KorvaneFunctionFilter>("vantor.filter.KorvaneFunctionFilter"),
    classCase<BrevantBasedStateFilter>("vantor.filter.BrevantBasedStateFilter"),
    classCase<ChartFilter>("vantor.filter.ChartFilter"),
};

TEST(FilterClasses, EachTypeNumberHasItsOwnClass) {
    // Written out as literals so that renumbering the enum fails here. The numbers have gaps at 3
    // and 8: SubsystemFilter, third in the table, has 4, and LOCFilter, seventh, has 9.
    int const numbers[] = {1, 2, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    // Guards the loop, which indexes both arrays with one counter.
    ASSERT_EQ(std::size(CLASSES), std::size(numbers));
    for (std::size_t i = 0; i < std::size(CLASSES); ++i) {
        EXPECT_EQ(static_cast<int>(CLASSES[i].type), numbers[i]) << CLASSES[i].qualifiedName;
    }
}

TEST(FilterClasses, CreateGivesALiveFilterOfItsKindAndClass) {
    okf::zero::Model model = newModel();
    meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
    for (ClassCase const& c : CLASSES) {
        SCOPED_TRACE(c.qualifiedName);
        IFilter filter = c.create(model);
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->getType(), c.type);
        EXPECT_EQ(filter->getID(), u"");
        // The creator passes a nil UUID, so an identity must have been generated for the element.
        EXPECT_FALSE(filter->identifier().is_nil());
        EXPECT_EQ(filter->getModel(), model);

        meta::Class const& cls = c.metaClass();
        // Comparing get() tests for the same metaclass object, not for one with equal contents.
        EXPECT_EQ(filter->getMetaClass().get(), cls.get());
        EXPECT_EQ(cls->getQualifiedName(), c.qualifiedName);
        EXPECT_FALSE(cls->isAbstract());
        EXPECT_EQ(cls->getSuperclass().get(), IFilter::metaClass().get());
        EXPECT_EQ(registry->findType(std::string(c.qualifiedName)).get(), cls.get());
        // The registry must also know the C++ spelling. The sizeof counts the terminating null, so
        // subtracting 1 gives the 14 characters of the prefix; skipping them in
        // "vantor.filter.BlockFilter" leaves "BlockFilter", looked up as
        // "vantor::filter::BlockFilter".
        EXPECT_EQ(registry
                      ->findType(std::string("vantor::filter::") +
                                 (c.qualifiedName + sizeof("vantor.filter.") - 1))
                      .get(),
                  cls.get());
    }
    // The handles went out of scope with each pass of the loop, yet the model still holds one
    // top-level element per class.
    EXPECT_EQ(model->getTopLevelElements().size(), std::size(CLASSES));
}

TEST(FilterClasses, FactoryCreatesTheClassOfEachTypeAndNoneForTheOthers) {
    okf::zero::Model model = newModel();
    for (ClassCase const& c : CLASSES) {
        SCOPED_TRACE(c.qualifiedName);
        IFilter filter = createFilterOfType(model, c.type);
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->getMetaClass().get(), c.metaClass().get());
        ASSERT_NE(filterClassOfType(c.type), nullptr);
        EXPECT_EQ(filterClassOfType(c.type)->get(), c.metaClass().get());
    }
    // Taken after the valid kinds were created, so the final comparison shows that refused kinds
    // add nothing to the model.
    std::size_t const created = model->size();
    // Covers the values next to the range (0 and 20), the gaps inside it (3 and 8), and negative
    // and far-off numbers.
    for (std::int32_t none : {0, 3, 8, 20, 21, 1000, -1, INT32_MIN}) {
        SCOPED_TRACE(none);
        EXPECT_FALSE(createFilterOfType(model, static_cast<FilterType>(none)));
        EXPECT_EQ(filterClassOfType(static_cast<FilterType>(none)), nullptr);
    }
    EXPECT_EQ(model->size(), created);
}

TEST(FilterClasses, RegisteredBuilderRecreatesEachClassWithItsIdentifier) {
    okf::zero::Model model = newModel();
    meta::Property const& id = MetaPackageVantor_filter_base::getInstance()->getIFilter_id();
    meta::Type const& string = meta::MetaRegistry::getInstance()->getType(u"String");
    for (ClassCase const& c : CLASSES) {
        SCOPED_TRACE(c.qualifiedName);
        // Goes the way of code that knows a class by its metaclass alone: the identifier is staged
        // through its property descriptor, not through a typed setter.
        std::unique_ptr<okf::zero::ModelElement::Builder> builder =
            c.metaClass()->instantiateBuilder(model);
        ASSERT_TRUE(builder);
        EXPECT_EQ(builder->getMetaClass().get(), c.metaClass().get());
        builder->setOrAdd(id, okf::zero::Value(string, std::u16string(u"demo:42")));
        IFilter filter = okf::zero::element_cast<IFilter>(
            okf::zero::ModelElement::Builder::create(*builder, boost::uuids::uuid{}));
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->getMetaClass().get(), c.metaClass().get());
        EXPECT_EQ(filter->getType(), c.type);
        EXPECT_EQ(filter->getID(), u"demo:42");
    }
}

TEST(FilterClasses, HandlesOfTheConcreteClassesAreIFilters) {
    static_assert(std::is_base_of_v<IFilter, BlockFilter>);
    static_assert(std::is_base_of_v<IFilter::Impl, ChartFilter::Impl>);
    // The upcast is implicit, but the way back has to go through element_cast, which can fail.
    static_assert(!std::is_convertible_v<IFilter, BlockFilter>,
                  "a filter handle never silently becomes a handle of a concrete class");
    okf::zero::Model model = newModel();
    TransitionFilter transition = TransitionFilter::create(model, boost::uuids::uuid{});
    EXPECT_TRUE(okf::zero::element_cast<TransitionFilter>(transition));
    // A cast to a sibling class gives an empty handle instead of throwing.
    EXPECT_FALSE(okf::zero::element_cast<StateFilter>(transition));
    EXPECT_EQ(transition->This(), transition);
}

}  // namespace
}  // namespace vantor::filter::test
