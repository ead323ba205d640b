// Builders of the six classes: staging, creating whole trees in one creation, and the createInto
// operations.
#include "ElementTestSupport.hpp"

#include <algorithm>

namespace {

using namespace element_test;
using Builder = oz::ModelElement::Builder;

// Hands back the builder through its base type, because setFilteredItem and setOrAdd take a child
// in that form and own it from then on. No model is named here: in the tests the item is created
// as part of its parent's creation.
std::unique_ptr<Builder> itemBuilder(std::u16string const& id) {
    auto builder = std::make_unique<vf::BlockFilter::Builder>();
    builder->setID(id);
    return builder;
}

std::unique_ptr<Builder> metadataBuilder(std::u16string const& summary) {
    auto builder = std::make_unique<vf::Metadata::Builder>();
    builder->setSummary(summary);
    return builder;
}

// Handle can't be deduced from the arguments and has to be named at each call, since the builder
// arrives as its base type. The cast only gives a usable handle if the element really is of that
// class, so tests that care about the class assert the result. The builder isn't used up: a second
// call makes another element.
template <class Handle>
Handle build(Builder& builder) {
    return oz::element_cast<Handle>(Builder::create(builder, nil()));
}

// Measures creation order as the position in getElements(). The list is held in a local so that
// begin and end belong to the same vector. An element that isn't listed gives the size of the
// list, for example 10 in a model of ten.
std::size_t creationIndex(oz::Model const& model, oz::ModelElement const& element) {
    std::vector<oz::ModelElement> const all = model->getElements();
    return static_cast<std::size_t>(std::find(all.begin(), all.end(), element) - all.begin());
}

using ElementBuilder = ElementTest;

TEST_F(ElementBuilder, EmptyBuildersBuildElementsAtTheirInitialValues) {
    vf::FilterSpecification::Builder specificationBuilder(model);
    vf::FilterSpecification specification = build<vf::FilterSpecification>(specificationBuilder);
    ASSERT_TRUE(specification);
    EXPECT_EQ(specification->getMode(), vf::FilterMode::Justify);
    EXPECT_FALSE(specification->hasFilteredItem());
    EXPECT_FALSE(specification->hasMetadata());

    vf::Metadata::Builder metadataBuilder(model);
    vf::Metadata metadata = build<vf::Metadata>(metadataBuilder);
    // The joined string is empty only if all three parts are, so this one check covers three
    // properties.
    EXPECT_EQ(metadata->getSummary() + metadata->getUser() + metadata->getDescription(), u"");
    // An untouched time stamp is the epoch and not not-a-date-time. The two have to stay distinct,
    // because a staged value without data does give not-a-date-time.
    EXPECT_EQ(metadata->getTimeStamp(), epoch());

    vf::FilterResult::Builder resultBuilder(model);
    vf::FilterResult result = build<vf::FilterResult>(resultBuilder);
    EXPECT_FALSE(result->getStatus());
    EXPECT_EQ(result->getData(), u"");
    EXPECT_FALSE(result->hasSpecification());

    vf::VantorFilterManager::Builder managerBuilder(model);
    EXPECT_EQ(managerBuilder.getMetaClass(), vf::VantorFilterManager::metaClass());
    // The mask is indexed by property index, and a derived class goes on counting where its parent
    // stopped. The parent manager has 3 bits, with filters at bit 2; modelName follows at index 3,
    // which makes 4.
    EXPECT_EQ(managerBuilder.getSetMask().size(), 4u);
    vf::VantorFilterManager manager = build<vf::VantorFilterManager>(managerBuilder);
    ASSERT_TRUE(manager) << "a builder makes an element of its own class";
    EXPECT_EQ(manager->getModelName(), u"");
    EXPECT_TRUE(manager->getFilters().empty());

    EXPECT_EQ(vf::FilterManager::Builder().getSetMask().size(), 3u);
    EXPECT_EQ(vf::FilterSpecification::Builder().getSetMask().size(), 4u);
    EXPECT_EQ(vf::VantorFilterSpecification::Builder().getSetMask().size(), 5u);
    EXPECT_EQ(vf::FilterResult::Builder().getSetMask().size(), 4u);
    EXPECT_EQ(vf::Metadata::Builder().getSetMask().size(), 5u);
}

TEST_F(ElementBuilder, AManagerAndThreeSpecificationsAreMadeInOneCreation) {
    vf::VantorFilterManager::Builder builder(model);
    builder.setModelName(u"m").setFileName(u"filters.xml");
    // Each round stages a specification with one metadata and one item builder, so the whole tree
    // holds 1 + 3 * 3 = 10 elements, the number expected in the change set below.
    for (std::u16string id : {u"m:1", u"m:2", u"m:3"}) {
        auto specification = std::make_unique<vf::VantorFilterSpecification::Builder>();
        specification->setMode(vf::FilterMode::Exclude).addChecks({u"C1", u"C2"});
        specification->setMetadata(metadataBuilder(u"reason " + id));
        specification->setFilteredItem(itemBuilder(id));  // staged after, created before
        // Ownership moves into the manager's builder, so every round needs a fresh specification
        // builder and must finish staging on it before this line.
        builder.addFilters(std::move(specification));
    }
    // Has to exist before the build, or the single commit under test would go by unseen.
    Recorder recorder(model);
    vf::VantorFilterManager manager = build<vf::VantorFilterManager>(builder);

    ASSERT_EQ(recorder.sets.size(), 1u) << "one commit";
    EXPECT_EQ(recorder.sets[0].created.size(), 10u);
    EXPECT_TRUE(recorder.sets[0].changes.empty()) << "new elements report no changes";
    EXPECT_EQ(manager->getModelName(), u"m");
    EXPECT_EQ(manager->getFileName(), u"filters.xml");
    ASSERT_EQ(manager->getFilters().size(), 3u);
    std::u16string const ids[] = {u"m:1", u"m:2", u"m:3"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        vf::VantorFilterSpecification specification =
            oz::element_cast<vf::VantorFilterSpecification>(manager->getFilters().get(i));
        ASSERT_TRUE(specification);
        // A handle's get() gives the raw implementation pointer, which is the form getContainer()
        // reports the owner in.
        EXPECT_EQ(specification->getContainer(), manager.get());
        EXPECT_EQ(specification->getId(), ids[i]) << "in staging order";
        EXPECT_EQ(specification->getMode(), vf::FilterMode::Exclude);
        EXPECT_EQ(specification->getChecks().values(), (std::vector<std::u16string>{u"C1", u"C2"}));
        EXPECT_EQ(specification->getMetadata()->getSummary(), u"reason " + ids[i]);
        EXPECT_EQ(specification->getFilteredItem()->getContainer(), specification.get());
        EXPECT_LT(creationIndex(model, specification->getFilteredItem()),
                  creationIndex(model, specification->getMetadata()))
            << "the filtered item is created before the metadata";
    }
    // The model holds ten elements, but nine of them have a container, which leaves the manager as
    // the only top-level one.
    EXPECT_EQ(model->getTopLevelElements(), std::vector<oz::ModelElement>{manager});

    Builder::create(builder, nil());
    EXPECT_EQ(model->getTopLevelElements().size(), 2u) << "the staged values stay for another";
}

// Follows setOrAdd through four situations, each in its own scope with its own builder: single and
// list values on two class levels, a value of the wrong type, a value without data, and a link
// into another model.
TEST_F(ElementBuilder, SetOrAddStagesByPropertyAndMarksItsIndex) {
    MetaPackageVantor_filter& p = package();
    {
        vf::VantorFilterSpecification::Builder builder(model);
        builder.setOrAdd(p.prop_FilterSpecification_mode, modeValue(vf::FilterMode::Exclude));
        builder.setOrAdd(p.prop_VantorFilterSpecification_checks, stringValue(u"A"));
        // The property holds a list, so a second call appends where a single-valued property would
        // be overwritten. Equal entries are not merged: the result is A, A.
        builder.setOrAdd(p.prop_VantorFilterSpecification_checks, stringValue(u"A"));
        EXPECT_TRUE(builder.getSetMask().test(3)) << "the parent level";
        EXPECT_TRUE(builder.getSetMask().test(4)) << "the class's own level";
        vf::VantorFilterSpecification built = build<vf::VantorFilterSpecification>(builder);
        EXPECT_EQ(built->getMode(), vf::FilterMode::Exclude);
        EXPECT_EQ(built->getChecks().values(), (std::vector<std::u16string>{u"A", u"A"}));
    }
    {
        vf::FilterSpecification::Builder builder(model);
        EXPECT_EQ(
            thrown([&] {
                // The second half of the expected pair, String, is the type of the value that was
                // offered, not the type the property wants.
                builder.setOrAdd(p.prop_FilterSpecification_mode, stringValue(u"Exclude"));
            }),
            std::make_pair(std::string("CannotCastIncompatibleTypes"), std::u16string(u"String")));
        // A refused value must leave no trace. If the bit were set before the cast, the builder
        // would claim a staged mode it never received; the build on the next line shows the
        // initial Justify instead.
        EXPECT_FALSE(builder.getSetMask().test(3));
        EXPECT_EQ(build<vf::FilterSpecification>(builder)->getMode(), vf::FilterMode::Justify);
    }
    {
        vf::Metadata::Builder builder(model);
        // The value has a type but an empty payload. It has to count as staged, since skipping it
        // would leave the epoch in place and lose the difference between "no time" and "not set".
        builder.setOrAdd(p.prop_Metadata_timeStamp,
                         oz::Value(type(u"DateTime"), oz::Value::Payload()));
        builder.setOrAdd(p.prop_Metadata_user, stringValue(u"me"));
        EXPECT_TRUE(builder.getSetMask().test(4)) << "a value without data is staged too";
        vf::Metadata built = build<vf::Metadata>(builder);
        EXPECT_TRUE(built->getTimeStamp().is_not_a_date_time());
        EXPECT_EQ(built->getUser(), u"me");
    }
    {
        // The model handle stays in scope to the end of the block because the linked element lives
        // in it; elements are invalidated when their model goes.
        oz::Model other = newModel();
        vf::FilterSpecification elsewhere = vf::FilterSpecification::create(other, nil());
        vf::FilterResult::Builder builder(model);
        builder.setOrAdd(p.prop_FilterResult_status, booleanValue(true));
        builder.setOrAdd(p.prop_FilterResult_specification, elementValue(elsewhere));
        Recorder recorder(model);
        vf::FilterResult built = build<vf::FilterResult>(builder);
        EXPECT_TRUE(built->getStatus());
        EXPECT_EQ(built->getSpecification(), elsewhere) << "through the setter, across models";
        EXPECT_EQ(recorder.sets.size(), 1u);
    }
}

TEST_F(ElementBuilder, AStagedSpecificationIsSetThroughTheFullSetter) {
    // The full setter's model check refuses a dead element; storing the staged handle as it is
    // would build a result that refers to it.
    vf::FilterSpecification dead = vf::FilterSpecification::create(model, nil());
    // The value is made while the element is still alive and goes stale with the next line, so
    // staging receives a handle to a dead element.
    oz::Value const staged = elementValue(dead);
    dead->destroy();
    vf::FilterResult::Builder builder(model);
    // Staging doesn't look at the element's state, so no exception is expected here. The refusal
    // comes during the build, when the staged handle goes through the setter.
    builder.setOrAdd(package().prop_FilterResult_specification, staged);
    Recorder recorder(model);
    // Taken after the destruction, so the dead specification doesn't blur the comparison with the
    // size after the failed build.
    std::size_t const before = model->size();
    EXPECT_EQ(thrown([&] { build<vf::FilterResult>(builder); }).first, "IncompatibleModel");
    EXPECT_EQ(model->size(), before) << "the partly built result was never announced";
    EXPECT_TRUE(recorder.sets.empty());
}

TEST_F(ElementBuilder, ChildBuildersThatNoLevelTakesStayWithTheCaller) {
    MetaPackageVantor_filter& p = package();
    vf::VantorFilterManager::Builder manager(model);
    std::unique_ptr<Builder> wrongClass = metadataBuilder(u"x");
    // The pointer is passed without std::move: setOrAdd takes it over only if some class level
    // accepts both the property and the builder. After a refusal the caller still owns the builder
    // and can offer it elsewhere.
    EXPECT_EQ(thrown([&] { manager.setOrAdd(p.prop_FilterManager_filters, wrongClass); }).first,
              "NoSuchProperty");
    EXPECT_TRUE(wrongClass) << "handed on untouched";
    EXPECT_FALSE(manager.getSetMask().test(2));

    vf::FilterSpecification::Builder specification(model);
    std::unique_ptr<Builder> empty;
    EXPECT_EQ(thrown([&] {
                  // An empty pointer is refused in the same way as a builder of the wrong class,
                  // and the bit stays clear, so a null child never counts as staged.
                  specification.setOrAdd(p.prop_FilterSpecification_filteredItem, empty);
              }).first,
              "NoSuchProperty");
    EXPECT_FALSE(specification.getSetMask().test(1));
    std::unique_ptr<Builder> item = itemBuilder(u"m:1");
    EXPECT_EQ(
        thrown([&] { specification.setOrAdd(p.prop_FilterSpecification_metadata, item); }).first,
        "NoSuchProperty");
    EXPECT_TRUE(item);
    EXPECT_EQ(thrown([&] {
                  // This call passes a value, not a builder. An existing element can't be staged
                  // for a containment, even though its class would fit.
                  specification.setOrAdd(p.prop_FilterSpecification_filteredItem,
                                         elementValue(newItem(model)));
              }).first,
              "NoSuchProperty")
        << "a containment is staged only as a child builder";

    // A specification builder of the derived class is a specification builder.
    std::unique_ptr<Builder> derived = std::make_unique<vf::VantorFilterSpecification::Builder>();
    manager.setOrAdd(p.prop_FilterManager_filters, derived);
    EXPECT_FALSE(derived) << "taken over";
    EXPECT_TRUE(manager.getSetMask().test(2));
}

TEST_F(ElementBuilder, ClearingTheStagedFiltersKeepsTheirBit) {
    vf::FilterManager::Builder builder(model);
    builder.addFilters(std::make_unique<vf::FilterSpecification::Builder>());
    // The child builder is dropped before anything is created, so the model ends up with the
    // manager alone. The bit records that filters was touched, not that it has entries.
    builder.clearFilters();
    EXPECT_TRUE(builder.getSetMask().test(2));
    vf::FilterManager manager = build<vf::FilterManager>(builder);
    EXPECT_TRUE(manager->getFilters().empty());
    EXPECT_EQ(model->size(), 1u);
}

TEST_F(ElementBuilder, ConstructOnlyBuildsTheStagedValuesAndNothingElse) {
    vf::VantorFilterSpecification::Builder builder(model);
    builder.setMode(vf::FilterMode::Exclude).addChecks(u"A");
    builder.setFilteredItem(itemBuilder(u"m:1"));
    // Calls doCreate directly with its construct-only flag set, in place of Builder::create. Plain
    // values such as mode and checks are filled in, while the staged item is passed over and the
    // element never enters the model.
    oz::ModelElement const element = builder.doCreate(true, nil());
    vf::VantorFilterSpecification specification =
        oz::element_cast<vf::VantorFilterSpecification>(element);
    ASSERT_TRUE(specification);
    EXPECT_EQ(specification->getMode(), vf::FilterMode::Exclude);
    EXPECT_EQ(specification->getChecks().values(), std::vector<std::u16string>{u"A"});
    EXPECT_FALSE(specification->hasFilteredItem()) << "no contained elements";
    EXPECT_EQ(model->size(), 0u) << "not announced";
}

TEST_F(ElementBuilder, WithinOneCreationABuilderYieldsOneElement) {
    vf::Metadata::Builder builder(model);
    oz::ModelElement first, second;
    {
        // The outer orchestrator spans both create calls and makes them one creation, in which the
        // builder remembers its element. Without it each call would be a creation of its own and
        // yield a second element, as in the manager test above. It has to be committed before the
        // scope ends.
        Builder::Orchestrator orchestrator(builder);
        first = Builder::create(builder, nil());
        second = Builder::create(builder, nil());
        orchestrator.commit();
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(model->size(), 1u);
}

TEST_F(ElementBuilder, CreateIntoAppendsOrReplacesInsideAnExistingElement) {
    vf::FilterManager manager = vf::FilterManager::create(model, nil());
    vf::FilterSpecification existing = vf::FilterSpecification::create(model, nil());
    manager->getFiltersMutable().add(existing);

    vf::VantorFilterSpecification::Builder specificationBuilder;  // gets the manager's model
    specificationBuilder.setFilteredItem(itemBuilder(u"m:5"));
    Recorder recorder(model);
    // The wrapper lets a builder of a derived class stand in where the declared class is expected.
    // The returned handle has the declared type, but the element keeps the builder's class, as the
    // cast below confirms.
    vf::FilterSpecification created = manager->createIntoFilters(
        vf::FilterSpecification::BuilderWrapper(specificationBuilder), nil());
    EXPECT_EQ(recorder.sets.size(), 1u);
    // The new element goes behind the existing one. Creating it, creating its item and adding it
    // to the list all fall into the single commit counted above.
    EXPECT_EQ(manager->getFilters().basicElements(),
              (std::vector<oz::ModelElement>{existing, created}));
    EXPECT_EQ(created->getId(), u"m:5");
    EXPECT_TRUE(oz::element_cast<vf::VantorFilterSpecification>(created));

    // Keeps a handle to the first item, since after the replacement the specification no longer
    // leads to it.
    vf::IFilter const oldItem = created->getFilteredItem();
    vf::EventFilter::Builder eventBuilder;
    eventBuilder.setID(u"m:6");
    vf::IFilter newItem =
        created->createIntoFilteredItem(vf::IFilter::BuilderWrapper(eventBuilder), nil());
    EXPECT_EQ(created->getFilteredItem(), newItem);
    EXPECT_EQ(static_cast<int>(created->getType()), 12);
    EXPECT_TRUE(oldItem) << "replaced, not destroyed";
    EXPECT_EQ(oldItem->getContainer(), nullptr);

    vf::Metadata::Builder metadata;
    metadata.setUser(u"me");
    // Here the slot is empty, so nothing is replaced. The same builder serves again for the proxy
    // below, its staged user still in place.
    EXPECT_EQ(created->createIntoMetadata(vf::Metadata::BuilderWrapper(metadata), nil())->getUser(),
              u"me");

    // On a proxy the element is made first and the setter refuses it: the whole call is undone.
    vf::FilterSpecification proxy =
        newProxy<vf::FilterSpecification>(model, oz::ElementImpl::generateNewUuid());
    // Taken once the proxy exists, so an equal size afterwards means that the metadata made for
    // the refused call is gone again.
    std::size_t const before = model->size();
    EXPECT_EQ(thrown([&] {
                  proxy->createIntoMetadata(vf::Metadata::BuilderWrapper(metadata), nil());
              }).first,
              "CannotModifyProxy");
    EXPECT_EQ(model->size(), before);
}

}  // namespace
