// The metamodel registry: the framework's own package, package registration, rebuilds, failed
// builds, lookups, conformance and destruction of packages.
#include <algorithm>
#include <memory>
#include <mutex>

#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

#include "ShapesPackage.hpp"
#include "support/LiveElements.hpp"
#include "support/MessageOf.hpp"

namespace shapes {
namespace {

using namespace okf::zero;
using namespace okf::zero::meta;

MetaRegistry& registry() {
    return *MetaRegistry::getInstance();
}

using vantor::testing::thrownKey;

// Counts matches instead of stopping at the first, so a URI registered twice shows up as 2.
// findRootPackage() returns a single package and could not reveal that.
std::size_t rootsWithUri(std::u16string const& uri) {
    auto roots = registry().getRootPackages();
    return std::count_if(roots.begin(), roots.end(),
                         [&](Package const& p) { return p->getUri() == uri; });
}

// The test body's locals, and with them the handles of any ShapesPackage, are gone before TearDown
// runs. A test may therefore end with its package still registered, and the fixture clears it
// away.
class MetaRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is obtained before counting starts, so elements made by its first use are
        // not charged to the test.
        registry();
        m_live.start();
    }
    void TearDown() override {
        // Removal has to precede the check, because a package that is still registered would keep
        // its elements alive.
        ShapesPackage::remove();
        m_live.expectNoneLeft();
    }

private:
    vantor::testing::LiveElements m_live;
};

TEST_F(MetaRegistryTest, TheFrameworkPackageIsThereOnFirstUse) {
    char16_t const* const primitives[] = {u"String",     u"Boolean",    u"DateTime",   u"Integer8",
                                          u"Integer16",  u"Integer32",  u"Integer64",  u"UInteger8",
                                          u"UInteger16", u"UInteger32", u"UInteger64", u"Double",
                                          u"Float",      u"Uuid"};
    for (char16_t const* name : primitives) {
        PrimitiveType type = registry().getPrimitiveType(name);
        // ASSERT rather than EXPECT, since the lines below dereference the handle. The message
        // narrows the name character by character, which is enough for these ASCII names.
        ASSERT_TRUE(type) << std::string(name, name + std::char_traits<char16_t>::length(name));
        EXPECT_EQ(type->getQualifiedNameU16(), name);
        EXPECT_EQ(registry().getType(name), type);
        EXPECT_EQ(type->getMetaClass()->getQualifiedName(), "okf.zero.meta.PrimitiveType");
    }
    EXPECT_EQ(registry().getPrimitiveType(u"String")->getKind(), PrimitiveKind::STRING);
    EXPECT_EQ(registry().getPrimitiveType(u"UInteger8")->getKind(), PrimitiveKind::UINTEGER8);

    Class const& root = ModelElement::metaClass();
    EXPECT_EQ(root->getQualifiedName(), "okf.zero.ModelElement");
    EXPECT_EQ(registry().getType(u"okf.zero.ModelElement"), root);
    // The narrow-string overload takes the C++ spelling with "::", while the UTF-16 lookups use
    // dotted names. Both must lead to the same element.
    EXPECT_EQ(registry().findType(std::string("okf::zero::ModelElement")), root);
    EXPECT_TRUE(registry().findType(u"okf.zero.Model"));
    EXPECT_EQ(root->getMetaClass()->getQualifiedName(), "okf.zero.meta.Class");
    EXPECT_TRUE(Class::cast(registry().getType(u"okf.zero.meta.Class"))
                    ->isSubclassOf(Class::cast(registry().getType(u"okf.zero.meta.Type")).get()));
    EXPECT_EQ(root->getOwningPackage()->getQualifiedName(), u"okf.zero");

    EXPECT_TRUE(registry().getModel()->isFrozen());
    // A write to the frozen model is refused with an exception, so the superclass of ModelElement
    // stays as it was for the tests that follow.
    EXPECT_EQ(thrownKey([&] { root->setSuperclass(Class()); }), "ModelFrozen");
    // The two lookups differ on an unknown name: getType() throws, findType() returns an empty
    // handle. getPrimitiveType() also returns an empty handle, even for a known name whose type is
    // not primitive.
    EXPECT_EQ(thrownKey([] { registry().getType(u"No.Such"); }), "NoSuchType");
    EXPECT_FALSE(registry().findType(u"No.Such"));
    EXPECT_FALSE(registry().getPrimitiveType(u"okf.zero.ModelElement"));  // not primitive
}

TEST_F(MetaRegistryTest, ABuiltPackageIsFoundByItsNamesAndUri) {
    // Read before the build, because registering a package has to raise the number.
    auto const generation = registry().getGeneration();
    ShapesPackage p;
    EXPECT_GT(registry().getGeneration(), generation);
    EXPECT_EQ(registry().findRootPackage(ROOT_URI), p.root);
    EXPECT_EQ(rootsWithUri(ROOT_URI), 1u);
    EXPECT_EQ(registry().getType(u"shapes.Circle"), p.circle);
    EXPECT_EQ(registry().findType(std::string("shapes::Wheel")), p.wheel);
    EXPECT_EQ(registry().getType(u"shapes.Color"), p.color);

    EXPECT_EQ(p.root->getQualifiedName(), u"");
    EXPECT_EQ(p.shapes->getQualifiedName(), u"shapes");
    EXPECT_EQ(p.shapes->getParentPackage(), p.root);
    // weave() sets only the child's end with setParentPackage(), so this list shows that the
    // parent's end follows by itself. The same holds for an operation's arguments, which are
    // linked through setOperation() alone.
    EXPECT_EQ(p.root->getSubPackages(), std::vector<Package>{p.shapes});
    EXPECT_EQ(p.root->getImportedPackageURIs().values(),
              std::vector<std::u16string>{u"test:/base"});
    EXPECT_EQ(p.shapes->getOwnedTypes().size(), 4u);
    EXPECT_EQ(p.circle->getOwningPackage(), p.shapes);
    EXPECT_EQ(p.radius->getQualifiedName(), u"shapes.Circle.radius");
    EXPECT_EQ(p.radius->getOwningType(), p.circle);
    EXPECT_EQ(p.parts->getUpper(), UNBOUNDED);  // the value kind is the multiplicity
    EXPECT_EQ(p.name->getUpper(), 1u);
    // The optional separates a default that was set from none at all: instantiate() sets one for
    // name and leaves radius without.
    EXPECT_TRUE(p.name->getDefaultValue() == boost::optional<std::u16string>(u""));
    EXPECT_FALSE(p.radius->getDefaultValue());
    EXPECT_EQ(p.circleArea->getArguments(), std::vector<Argument>{p.circleScale});
    EXPECT_EQ(p.circleScale->getOperation(), p.circleArea);
    EXPECT_TRUE(p.circleArea->hasResult());
    EXPECT_TRUE(p.circleScale->isInput());
    // findLiteral() searches by value or by name. With Red = 1 and Green = 2, the value 3 has no
    // literal and gives a null pointer.
    EXPECT_EQ(p.color->findLiteral(2)->name, u"Green");
    EXPECT_EQ(p.color->findLiteral(u"Red")->value, 1);
    EXPECT_EQ(p.color->findLiteral(3), nullptr);

    // Everything is committed and the registry's model is frozen again.
    EXPECT_TRUE(registry().getModel()->isFrozen());
    EXPECT_FALSE(registry().getModel()->isInTransaction());
    EXPECT_EQ(thrownKey([&] { p.circle->setSuperclass(Class()); }), "ModelFrozen");
}

TEST_F(MetaRegistryTest, RebuildingReplacesTheEarlierRegistration) {
    // Held by pointer so that its handles can be dropped at a chosen moment, while the second
    // package is still alive.
    auto first = std::make_unique<ShapesPackage>();
    // The count with exactly one package built. It is the figure to return to once the first
    // package's elements are freed.
    std::int64_t const withOne = ModelElement::Impl::liveElementCount();
    ShapesPackage second;
    EXPECT_FALSE(first->root);  // destroyed by the rebuild, handles still hold the memory
    EXPECT_FALSE(first->circle);
    EXPECT_FALSE(first->radius);
    EXPECT_FALSE(first->circleScale);
    EXPECT_TRUE(second.root);
    // A destroyed element makes its handle test false, yet its identifier can still be read
    // through that handle. Both roots carry the same identity, which is how the rebuild finds the
    // earlier one.
    EXPECT_EQ(second.root->identifier(), first->root->identifier());
    EXPECT_EQ(rootsWithUri(ROOT_URI), 1u);
    EXPECT_EQ(registry().findRootPackage(ROOT_URI), second.root);
    EXPECT_EQ(registry().getType(u"shapes.Circle"), second.circle);
    EXPECT_EQ(registry().getModel()->findElement(second.root->identifier()), second.root);
    first.reset();  // the old package's elements go with their last handles (no cycles left)
    EXPECT_EQ(ModelElement::Impl::liveElementCount(), withOne);
}

TEST_F(MetaRegistryTest, ABuildThatFailsLeavesNothingAndCanBeRepeated) {
    std::int64_t const before = ModelElement::Impl::liveElementCount();
    // Each pass starts from an empty registration, so a leftover of one failed step would also
    // disturb the next. Step::NONE is not in the list because it lets the build succeed.
    for (Step step : ALL_STEPS) {
        SCOPED_TRACE(static_cast<int>(step));
        EXPECT_THROW(ShapesPackage{step}, InjectedFailure);
        EXPECT_FALSE(registry().findRootPackage(ROOT_URI));
        EXPECT_EQ(rootsWithUri(ROOT_URI), 0u);
        // For BEFORE_COMMIT the three classes already have their names registered when the
        // exception is thrown, so an empty result here means that the rollback takes back name
        // registrations as well as elements.
        EXPECT_FALSE(registry().findType(u"shapes.Circle"));
        EXPECT_FALSE(registry().findType(u"shapes.Color"));
        EXPECT_FALSE(registry().findType(std::string("shapes::Wheel")));
        EXPECT_TRUE(
            registry().getModel()->findElement(boost::uuids::string_generator()(ROOT_ID)).isNull());
        EXPECT_TRUE(registry().getModel()->isFrozen());
        EXPECT_FALSE(registry().getModel()->isInTransaction());
        // The constructor threw, so no object remains to hold handles. An equal count shows that
        // the elements of the abandoned transaction were freed, not just hidden from lookup.
        EXPECT_EQ(ModelElement::Impl::liveElementCount(), before);
    }
    ShapesPackage p;
    EXPECT_EQ(registry().getType(u"shapes.Circle"), p.circle);
}

TEST_F(MetaRegistryTest, AFailedRebuildLeavesNeitherPackage) {
    auto first = std::make_unique<ShapesPackage>();
    EXPECT_THROW(ShapesPackage{Step::WEAVE}, InjectedFailure);
    EXPECT_FALSE(first->root);  // removed in its own committed transaction before the build
    EXPECT_FALSE(registry().findRootPackage(ROOT_URI));
    EXPECT_FALSE(registry().findType(u"shapes.Circle"));
    first.reset();
    ShapesPackage again;
    EXPECT_TRUE(registry().findRootPackage(ROOT_URI));
}

TEST_F(MetaRegistryTest, AMissingPrimitiveTypeFailsTheBuildWithNoSuchType) {
    PrimitiveType uint16 = registry().getPrimitiveType(u"UInteger16");
    // Only the names are taken away; the local handle keeps the type at hand for putting them
    // back. instantiate() then gets an empty handle for UInteger16 and reports NoSuchType before
    // weave() is reached.
    registry().unregisterTypeNames(uint16);
    EXPECT_FALSE(registry().getPrimitiveType(u"UInteger16"));
    std::string key = thrownKey([] { ShapesPackage p; });
    // The registry is shared by the whole process, so the name is restored before any result is
    // checked. The dotted name goes in the middle position, as in weave().
    registry().registerTypeNames(uint16, "", "UInteger16", "");
    EXPECT_EQ(key, "NoSuchType");
    EXPECT_FALSE(registry().findRootPackage(ROOT_URI));
    EXPECT_EQ(registry().getPrimitiveType(u"UInteger16"), uint16);
}

TEST_F(MetaRegistryTest, ClassConformanceAndPropertyOrder) {
    ShapesPackage p;
    // Base classes come first: name and parts from Shape, radius from Circle, spokes from Wheel,
    // in line with indexes 1 to 4. The extra parentheses keep the preprocessor from splitting the
    // braced list at its commas.
    EXPECT_EQ(p.wheel->getAllProperties(),
              (std::vector<Property>{p.name, p.parts, p.radius, p.spokes}));  // inherited first
    EXPECT_EQ(p.circle->getAllProperties(), (std::vector<Property>{p.name, p.parts, p.radius}));
    EXPECT_EQ(p.wheel->getOwnedProperties(), std::vector<Property>{p.spokes});
    EXPECT_TRUE(ModelElement::metaClass()->getAllProperties().empty());

    EXPECT_TRUE(p.wheel->isSubclassOf(p.shape.get()));
    EXPECT_TRUE(p.wheel->isSubclassOf(ModelElement::metaClass().get()));
    EXPECT_FALSE(p.shape->isSubclassOf(p.circle.get()));
    // Conformance runs from derived to base and includes the class itself. For a type that is not
    // a class, on either side, the answer is false and not an exception.
    EXPECT_TRUE(p.wheel->conformsTo(p.circle.get()));
    EXPECT_TRUE(p.circle->conformsTo(p.circle.get()));
    EXPECT_FALSE(p.circle->conformsTo(p.wheel.get()));
    EXPECT_FALSE(p.circle->conformsTo(registry().getType(u"String").get()));
    EXPECT_FALSE(p.color->conformsTo(p.circle.get()));
    EXPECT_TRUE(p.shape->isAbstract());

    EXPECT_EQ(p.wheel->findProperty(u"radius"), p.radius);
    EXPECT_TRUE(p.wheel->findProperty(u"none").isNull());
    // Wheel has no area of its own, so the search goes up and meets Circle's before Shape's.
    EXPECT_EQ(p.wheel->findOperation(u"area"), p.circleArea);  // nearest first
    EXPECT_EQ(p.shape->findOperation(u"area"), p.shapeArea);

    // A class cannot become its own ancestor.
    std::unique_lock<std::recursive_mutex> lock(registry().getMutex());
    // Without the thaw the call would fail with ModelFrozen and never reach the ancestor check.
    // Locals are destroyed in reverse order, so the thawer goes before the lock is released.
    Model::Thawer thaw = registry().getFreezer().thaw();
    // Wheel already derives from Circle and Circle from Shape, so this link would close a loop.
    // The refused call must leave the old superclass in place.
    EXPECT_EQ(thrownKey([&] { p.shape->setSuperclass(p.wheel); }), "InvalidValue");
    EXPECT_EQ(p.shape->getSuperclass(), ModelElement::metaClass());
}

TEST_F(MetaRegistryTest, DestroyingAPackageDestroysWhatItOwns) {
    ShapesPackage p;
    ShapesPackage::remove();
    // The list type is spelled out because the addresses have different handle types and only
    // their common base fits them all. Pointers are used so that the package's own handles are
    // tested, not copies.
    for (ModelElement const* e : std::initializer_list<ModelElement const*>{
             &p.root, &p.shapes, &p.shape, &p.circle, &p.wheel, &p.name, &p.parts, &p.radius,
             &p.spokes, &p.shapeArea, &p.circleArea, &p.shapeScale, &p.circleScale, &p.color}) {
        EXPECT_FALSE(*e);
    }
    EXPECT_TRUE(p.uint16);  // the framework's type is not the package's
    EXPECT_FALSE(registry().findType(u"shapes.Circle"));
    EXPECT_EQ(rootsWithUri(ROOT_URI), 0u);
}

TEST_F(MetaRegistryTest, AnUndoneDestructionBringsTheWholeClassBack) {
    ShapesPackage p;
    {
        std::unique_lock<std::recursive_mutex> lock(registry().getMutex());
        Model::Thawer thaw = registry().getFreezer().thaw();
        // Declared last, so it ends first: the undo runs while the model is still thawed and
        // locked.
        Transaction tx = registry().getModel()->beginTransaction(true);
        p.circle->destroy();
        // Destruction goes down two levels, from the class to its operation and from there to the
        // operation's argument.
        EXPECT_FALSE(p.circle || p.radius || p.circleArea || p.circleScale);
        EXPECT_FALSE(registry().findType(u"shapes.Circle"));
    }  // ends without commit
    // The same handles become valid again, so the undo revives the original elements and does not
    // create replacements.
    EXPECT_TRUE(p.circle && p.radius && p.circleArea && p.circleScale);
    EXPECT_EQ(registry().getType(u"shapes.Circle"), p.circle);
    EXPECT_EQ(p.circle->getOwnedProperties(), std::vector<Property>{p.radius});
    EXPECT_EQ(p.radius->getOwningType(), p.circle);
    // Four again: name, parts, radius and spokes. Wheel reaches radius only through Circle, so its
    // superclass link must be intact too.
    EXPECT_EQ(p.wheel->getAllProperties().size(), 4u);
}

TEST_F(MetaRegistryTest, BuildersComeFromTheRegisteredFactory) {
    ShapesPackage p;
    // weave() registers the classes without a factory, and asking such a class for a builder is an
    // error.
    EXPECT_EQ(thrownKey([&] { p.circle->instantiateBuilder(registry().getModel()); }),
              "NoSuchType");
    // Static so that the lambda can count without a capture. The separate reset matters when the
    // test is repeated within one process.
    static int calls = 0;
    calls = 0;
    BuilderFactory factory = [](Model const&) -> std::unique_ptr<ModelElement::Builder> {
        ++calls;
        return nullptr;
    };
    registry().registerType(p.circle, nullptr, factory);
    EXPECT_EQ(p.circle->getBuilderFactory(), factory);
    // The factory's null result is handed on unchanged. The count of 1 below also shows that
    // getBuilderFactory() does not call the factory.
    EXPECT_EQ(p.circle->instantiateBuilder(registry().getModel()), nullptr);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace shapes
