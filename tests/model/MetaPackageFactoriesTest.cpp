// The factories that the metamodel package registers for its classes, called the way the
// framework calls them: through the registered class.
#include <memory>

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include "vantor/filter/FilterSpecificationImpl.hpp"
#include "vantor/filter/MetadataImpl.hpp"

#include "MetaPackageTestSupport.hpp"
#include "support/NewModel.hpp"

namespace {

using namespace metapackage_test;

using vantor::testing::newModel;

// Supplies what a collection factory needs: an owning element of a registered class, in a model
// that is new for each test.
class MetaPackageFactories : public ::testing::Test {
protected:
    void SetUp() override {
        std::unique_ptr<oz::ModelElement::Builder> builder =
            package().cls_FilterManager->instantiateBuilder(model);
        // The owner is also made through its registered class. The fatal assertion below keeps a
        // test body from running without an owner.
        owner = oz::ModelElement::Builder::create(*builder, boost::uuids::nil_uuid());
        ASSERT_TRUE(owner);
    }

    // The element class comes from the class whose factory is asked, FilterSpecification, while
    // the property only decides the kind of collection. That is why a probe property declared for
    // nothing else can be passed in. The unique_ptr takes over the result.
    std::unique_ptr<oz::AbstractOwnedCollection> collectionOfSpecifications(
        ozm::Property const& property) const {
        ozm::CollectionFactory factory = package().cls_FilterSpecification->getCollectionFactory();
        return std::unique_ptr<oz::AbstractOwnedCollection>(factory(owner, property));
    }

    // Declared before the owner, so that the owner's handle is released first.
    oz::Model model = newModel();
    oz::ModelElement owner;
};

TEST_F(MetaPackageFactories, OrderedPropertyGetsASequenceOfTheClassWithTheSameUniqueness) {
    ozm::Property const& filters = package().prop_FilterManager_filters;
    auto collection = collectionOfSpecifications(filters);

    // The cast succeeds only for a sequence of exactly this element class, which the generic
    // interface's kind alone would not show.
    auto* sequence =
        dynamic_cast<oz::ElementSequence<vantor::filter::FilterSpecification>*>(collection.get());
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->isUnique(), filters->isUnique());
    EXPECT_EQ(sequence->getOwner(), owner.get()) << "refers to its owner";
    EXPECT_EQ(sequence->getProperty(), filters);
    EXPECT_TRUE(sequence->empty());
    ASSERT_NE(sequence->getGenericInterface(), nullptr);
    EXPECT_EQ(sequence->getGenericInterface()->getInterfaceKind(),
              oz::CollectionInterfaceKind::SEQUENCE);
}

// Every property of the package is ordered; a scratch property (its own element, outside the
// registry) stands for the other kinds.
TEST_F(MetaPackageFactories, FollowsTheOrderedAndUniqueFlagsOfAnyProperty) {
    struct Case {
        bool ordered, unique;
        oz::CollectionInterfaceKind kind;
    };
    // Order alone chooses between SEQUENCE and SET here; for a sequence, the unique flag shows up
    // only in isUnique().
    for (Case const c : {Case{true, true, oz::CollectionInterfaceKind::SEQUENCE},
                         Case{true, false, oz::CollectionInterfaceKind::SEQUENCE},
                         Case{false, false, oz::CollectionInterfaceKind::SET}}) {
        SCOPED_TRACE(std::string("ordered ") + (c.ordered ? "yes" : "no") + ", unique " +
                     (c.unique ? "yes" : "no"));
        // A model for each case keeps the probes apart from each other and out of the fixture's
        // model.
        oz::Model scratch = newModel();
        ozm::Property probe(new ozm::Property::Impl(scratch, boost::uuids::nil_uuid(), u"probe",
                                                    ozm::ValueFlags::MANY, false));
        // Both flags have to be set before the factory runs, since the collection is expected to
        // follow the values it finds then.
        probe->setIsOrdered(c.ordered);
        probe->setIsUnique(c.unique);

        // Declared after the probe and its model, so the collection is destroyed before the
        // property it refers to.
        auto collection = collectionOfSpecifications(probe);
        ASSERT_NE(collection, nullptr);
        EXPECT_TRUE(collection->empty());
        EXPECT_EQ(collection->getProperty(), probe);
        ASSERT_NE(collection->getGenericInterface(), nullptr);
        EXPECT_EQ(collection->getGenericInterface()->getInterfaceKind(), c.kind);
        using Specification = vantor::filter::FilterSpecification;
        if (c.ordered) {
            auto* sequence = dynamic_cast<oz::ElementSequence<Specification>*>(collection.get());
            ASSERT_NE(sequence, nullptr);
            EXPECT_EQ(sequence->isUnique(), c.unique);
        } else {
            EXPECT_NE(dynamic_cast<oz::UnorderedElementSet<Specification>*>(collection.get()),
                      nullptr);
        }
    }
}

TEST_F(MetaPackageFactories, BuilderFactoryMakesTheClassesBuilderForTheModel) {
    ozm::Class const& metadata = package().cls_Metadata;
    // Calls the stored factory directly; the last two lines repeat this through
    // instantiateBuilder. Neither builder is used to create an element, so only the builder's
    // class and, for the direct call, its metaclass and model are compared.
    std::unique_ptr<oz::ModelElement::Builder> builder = metadata->getBuilderFactory()(model);
    ASSERT_NE(builder, nullptr);
    EXPECT_NE(dynamic_cast<vantor::filter::Metadata::Builder*>(builder.get()), nullptr);
    EXPECT_EQ(builder->getMetaClass(), metadata);
    EXPECT_EQ(builder->getModel(), model);

    // And the framework reaches the same factory through the class.
    std::unique_ptr<oz::ModelElement::Builder> viaClass = metadata->instantiateBuilder(model);
    EXPECT_NE(dynamic_cast<vantor::filter::Metadata::Builder*>(viaClass.get()), nullptr);
}

}  // namespace
