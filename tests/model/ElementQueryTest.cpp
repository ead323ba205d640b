// The static query accessors and Constrainables of the six classes, used by the query engine.
#include "ElementTestSupport.hpp"

namespace {

using namespace element_test;
using okf::zero::query::Query;
using okf::zero::query::SearchClassMatchMode;

using ElementQuery = ElementTest;

/// A static query accessor returns one term, built once and bound to its property.
template <class Term>
void expectOneTerm(char const* name, Term const& (*accessor)(), ozm::Property const& expected) {
    // Names the accessor in the failure output, since the two expectations below are shared by all
    // calls of this template.
    SCOPED_TRACE(name);
    // The accessor runs twice and the addresses of the results are compared, so one that built a
    // new term per call would fail even if both terms were equal.
    EXPECT_EQ(&accessor(), &accessor()) << "the same object on every call";
    EXPECT_EQ(accessor().getProperty().get(), expected.get());
}

// Term is deduced from each function pointer, so one template serves accessors that return
// different term types. The derived classes are checked for the accessors they share with their
// base as well as for their own.
TEST_F(ElementQuery, EachAccessorIsOneTermBoundToItsProperty) {
    MetaPackageVantor_filter& p = package();
    expectOneTerm("FilterManager.fileName", &vf::FilterManager::fileName,
                  p.prop_FilterManager_fileName);
    expectOneTerm("FilterManager.filters", &vf::FilterManager::filters,
                  p.prop_FilterManager_filters);
    // An inherited attribute keeps the property of the base class: VantorFilterManager::fileName
    // must be bound to prop_FilterManager_fileName, while modelName is bound to a property that
    // the derived class declares itself.
    expectOneTerm("VantorFilterManager.fileName", &vf::VantorFilterManager::fileName,
                  p.prop_FilterManager_fileName);
    expectOneTerm("VantorFilterManager.modelName", &vf::VantorFilterManager::modelName,
                  p.prop_VantorFilterManager_modelName);
    expectOneTerm("VantorFilterManager.filters", &vf::VantorFilterManager::filters,
                  p.prop_FilterManager_filters);
    expectOneTerm("FilterSpecification.mode", &vf::FilterSpecification::mode,
                  p.prop_FilterSpecification_mode);
    expectOneTerm("FilterSpecification.filteredItem", &vf::FilterSpecification::filteredItem,
                  p.prop_FilterSpecification_filteredItem);
    expectOneTerm("FilterSpecification.metadata", &vf::FilterSpecification::metadata,
                  p.prop_FilterSpecification_metadata);
    expectOneTerm("VantorFilterSpecification.mode", &vf::VantorFilterSpecification::mode,
                  p.prop_FilterSpecification_mode);
    expectOneTerm("VantorFilterSpecification.filteredItem",
                  &vf::VantorFilterSpecification::filteredItem,
                  p.prop_FilterSpecification_filteredItem);
    expectOneTerm("VantorFilterSpecification.metadata", &vf::VantorFilterSpecification::metadata,
                  p.prop_FilterSpecification_metadata);
    expectOneTerm("FilterResult.status", &vf::FilterResult::status, p.prop_FilterResult_status);
    expectOneTerm("FilterResult.data", &vf::FilterResult::data, p.prop_FilterResult_data);
    expectOneTerm("FilterResult.specification", &vf::FilterResult::specification,
                  p.prop_FilterResult_specification);
    expectOneTerm("Metadata.summary", &vf::Metadata::summary, p.prop_Metadata_summary);
    expectOneTerm("Metadata.user", &vf::Metadata::user, p.prop_Metadata_user);
    expectOneTerm("Metadata.description", &vf::Metadata::description, p.prop_Metadata_description);
    expectOneTerm("Metadata.timeStamp", &vf::Metadata::timeStamp, p.prop_Metadata_timeStamp);

    // The two accessors are bound to the same property but must be separate objects. The casts to
    // void const* allow the addresses to be compared whatever term types the functions return.
    EXPECT_NE(static_cast<void const*>(&vf::VantorFilterSpecification::mode()),
              static_cast<void const*>(&vf::FilterSpecification::mode()));
    EXPECT_EQ(vf::VantorFilterSpecification::mode().getAttachment().getClass(),
              vf::VantorFilterSpecification::metaClass())
        << "a derived class's accessors are typed on it";
}

TEST_F(ElementQuery, AQuerySelectsSpecificationsByMode) {
    // The expected results below refer to positions in this vector: 0 has mode Justify, 1 and 2
    // have mode Exclude.
    std::vector<vf::VantorFilterSpecification> specifications;
    for (vf::FilterMode mode :
         {vf::FilterMode::Justify, vf::FilterMode::Exclude, vf::FilterMode::Exclude}) {
        specifications.push_back(vf::VantorFilterSpecification::create(model, nil()));
        specifications.back()->setMode(mode);
    }
    // An instance of the base class itself, created last and also set to Exclude, so a search from
    // the base class has to return it together with the derived ones.
    vf::FilterSpecification plain = vf::FilterSpecification::create(model, nil());
    plain->setMode(vf::FilterMode::Exclude);

    Query withSubclasses(model, vf::FilterSpecification::metaClass(),
                         SearchClassMatchMode::INCLUDE_SUBCLASSES);
    withSubclasses.where(vf::FilterSpecification::mode() == vf::FilterMode::Exclude);
    // Vectors compare element by element, so the order of the results counts too: the matches are
    // expected in the order of their creation.
    EXPECT_EQ(withSubclasses.execute(),
              (std::vector<oz::ModelElement>{specifications[1], specifications[2], plain}));

    Query exact(model, vf::VantorFilterSpecification::metaClass(),
                SearchClassMatchMode::EXACT_CLASS);
    // Of the modes Justify, Exclude and Exclude, the inequality leaves the first specification.
    exact.where(vf::VantorFilterSpecification::mode() != vf::FilterMode::Exclude);
    EXPECT_EQ(exact.execute(), std::vector<oz::ModelElement>{specifications[0]});

    vf::Metadata metadata = vf::Metadata::create(model, nil());
    specifications[2]->setMetadata(metadata);
    Query linked(model, vf::FilterSpecification::metaClass(),
                 SearchClassMatchMode::INCLUDE_SUBCLASSES);
    // The condition compares the link's target with one given element. The other three
    // specifications have no metadata and must not match.
    linked.where(vf::FilterSpecification::metadata().refersTo(metadata));
    EXPECT_EQ(linked.execute(), std::vector<oz::ModelElement>{specifications[2]});
}

TEST_F(ElementQuery, ConstrainablesHoldTheTermsOfTheClassChainForOneQuery) {
    MetaPackageVantor_filter& p = package();
    Query query(model, vf::VantorFilterManager::metaClass(), SearchClassMatchMode::EXACT_CLASS);
    // The braces pass a query and a mode but no class; the class then comes from the
    // Constrainables type, as the getClass check shows. The mode differs from the EXACT_CLASS
    // given to the query, so the getMode check can tell the two apart.
    vf::VantorFilterManager::Constrainables manager(
        {query, SearchClassMatchMode::INCLUDE_SUBCLASSES});
    EXPECT_EQ(&manager.getQuery(), &query);
    EXPECT_EQ(manager.getClass(), vf::VantorFilterManager::metaClass());
    EXPECT_EQ(manager.getMode(), SearchClassMatchMode::INCLUDE_SUBCLASSES);
    EXPECT_EQ(manager.fileName.getProperty(), p.prop_FilterManager_fileName);
    EXPECT_EQ(manager.filters.getProperty(), p.prop_FilterManager_filters);
    EXPECT_EQ(manager.modelName.getProperty(), p.prop_VantorFilterManager_modelName);
    // The term is attached to the Constrainables object that holds it.
    EXPECT_EQ(&manager.modelName.getAttachment().getOwner(), &manager);

    // This constructor takes the class explicitly. Given the base class, getClass must return that
    // one and not the derived class whose Constrainables are used.
    vf::VantorFilterSpecification::Constrainables specification(
        query, vf::FilterSpecification::metaClass(), SearchClassMatchMode::EXACT_CLASS);
    EXPECT_EQ(specification.getClass(), vf::FilterSpecification::metaClass());
    EXPECT_EQ(specification.mode.getProperty(), p.prop_FilterSpecification_mode);
    EXPECT_EQ(specification.metadata.getProperty(), p.prop_FilterSpecification_metadata);

    vf::FilterResult::Constrainables result({query, SearchClassMatchMode::EXACT_CLASS});
    EXPECT_EQ(result.specification.getProperty(), p.prop_FilterResult_specification);
    vf::Metadata::Constrainables metadata({query, SearchClassMatchMode::EXACT_CLASS});
    EXPECT_EQ(metadata.timeStamp.getProperty(), p.prop_Metadata_timeStamp);

    vf::VantorFilterManager named = vf::VantorFilterManager::create(model, nil());
    named->setModelName(u"m");
    // A second manager without a model name gives the query a candidate of the right class that it
    // has to reject.
    vf::VantorFilterManager::create(model, nil());
    // The condition is built from the member term of manager, which was constructed with this
    // query, and not from the static accessor.
    query.where(manager.modelName == u"m");
    EXPECT_EQ(query.execute(), std::vector<oz::ModelElement>{named});
}

}  // namespace
