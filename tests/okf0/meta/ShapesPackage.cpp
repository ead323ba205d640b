/*
 * Builds and removes the shapes metamodel package. The constructor clears an earlier registration,
 * then runs instantiate() and weave() inside one transaction: the first creates elements that are
 * not yet linked, the second connects them and registers the class names. Both work on the public
 * handle members, so weave() relies on instantiate() having filled them. Calls to fail() between
 * the steps can abort the build, and the uncommitted transaction then undoes it.
 */
#include "ShapesPackage.hpp"

#include <mutex>

#include "okf/zero/meta/PackageSupport.hpp"

namespace shapes {

using namespace okf::zero;
using namespace okf::zero::meta;

namespace {

MetaRegistry& registry() {
    return *MetaRegistry::getInstance();
}

}  // namespace

ShapesPackage::ShapesPackage(Step failAfter) : m_failAfter(failAfter) {
    RegistrationScope scope(registry());
    Model const& model = scope.model();
    // Runs before the build's transaction begins, so a failure further down does not bring the
    // earlier package back.
    removeEarlierRegistration(registry(), model, uuidOf(ROOT_ID));
    Transaction tx = model->beginTransaction(true);
    root = Package::Impl::create(model, uuidOf(ROOT_ID));
    root->setName(u"");
    root->setUri(ROOT_URI);
    root->getImportedPackageURIsMutable().push_back(u"test:/base");
    fail(Step::ROOT);
    instantiate();
    weave();
    fail(Step::BEFORE_COMMIT);
    tx.commit();
    // Comes after the commit, so a build that fails at any step never shows up under ROOT_URI.
    registerRootPackage(root);
}

void ShapesPackage::instantiate() {
    // Generated packages take the lock and the thaw again in each phase.
    std::unique_lock<std::recursive_mutex> lock(registry().getMutex());
    Model::Thawer thaw = registry().getFreezer().thaw();
    shapes = createPackage(u"shapes", u"test:/meta/shapes");
    shape = createClass(u"Shape", "shapes.Shape", true, "5a0e0000-0000-4000-8000-000000000001");
    circle = createClass(u"Circle", "shapes.Circle", false, "5a0e0000-0000-4000-8000-000000000002");
    wheel = createClass(u"Wheel", "shapes.Wheel", false, "5a0e0000-0000-4000-8000-000000000003");
    color = createEnumeration(u"Color", "shapes.Color", "5a0e0000-0000-4000-8000-000000000004");
    addEnumerationLiteral(color, u"Red", 1);
    addEnumerationLiteral(color, u"Green", 2);
    fail(Step::CLASSES);
    // Indexes run on through the inheritance chain, 1 to 4 from Shape to Wheel, so an inherited
    // property never shares its index with one of a subclass.
    auto property = [&](char16_t const* n, ValueFlags flags, bool containment, char const* uuid,
                        int index) {
        Property p = createProperty(n, flags, containment, uuid);
        p->setIsOrdered(true);
        if (flags == ValueFlags::SINGLE)
            p->setIsUnique(true);
        setPropertyIndex(p, index);
        return p;
    };
    name = property(u"name", ValueFlags::SINGLE, false, "5a0e0000-0000-4000-8000-000000000011", 1);
    name->setDefaultValue(std::u16string());
    parts = property(u"parts", ValueFlags::MANY, true, "5a0e0000-0000-4000-8000-000000000012", 2);
    radius =
        property(u"radius", ValueFlags::SINGLE, false, "5a0e0000-0000-4000-8000-000000000013", 3);
    spokes =
        property(u"spokes", ValueFlags::SINGLE, false, "5a0e0000-0000-4000-8000-000000000014", 4);
    fail(Step::PROPERTIES);
    auto operation = [&](char16_t const* n, char const* uuid) {
        Operation o = createOperation(n, uuidOf(uuid));
        o->setIsAbstract(false);
        o->setIsStatic(false);
        o->setIsPublic(true);
        o->setIsEvent(false);
        return o;
    };
    // Both operations are called area and both arguments scale. Their UUIDs tell them apart, and
    // each stays without an owner until weave().
    shapeArea = operation(u"area", "5a0e0000-0000-4000-8000-000000000021");
    shapeScale = createArgument(u"scale", uuidOf("5a0e0000-0000-4000-8000-000000000022"));
    shapeScale->setIsInput(true);
    circleArea = operation(u"area", "5a0e0000-0000-4000-8000-000000000023");
    circleScale = createArgument(u"scale", uuidOf("5a0e0000-0000-4000-8000-000000000024"));
    circleScale->setIsInput(true);
    fail(Step::OPERATIONS);
    // getPrimitiveType() returns an empty handle for an unknown name, so the error has to be
    // raised here.
    uint16 = registry().getPrimitiveType(u"UInteger16");
    if (!uint16)
        reportException(messages::NoSuchType(u"UInteger16"));
}

void ShapesPackage::weave() {
    MetaRegistry& r = registry();
    shapes->setParentPackage(root);
    Class const* classes[] = {&shape, &circle, &wheel};
    for (Class const* c : classes)
        (*c)->setOwningPackage(shapes);
    color->setOwningPackage(shapes);
    shape->setSuperclass(ModelElement::metaClass());
    circle->setSuperclass(shape);
    wheel->setSuperclass(circle);
    // The owner and property refer to the package's members. The type is held by value because
    // shape must be converted from Class to Type.
    struct Link {
        Property const& p;
        Class const& owner;
        Type type;
    };
    Link const links[] = {{name, shape, r.getType(u"String")},
                          {parts, shape, shape},
                          {radius, circle, r.getType(u"UInteger16")},
                          {spokes, wheel, r.getType(u"UInteger8")}};
    for (Link const& link : links) {
        link.p->setOwningType(link.owner);
        link.p->setType(link.type);
        link.p->setIsQualificationUnique(true);
    }
    // Stops the build half linked: the properties have their owners and types, the operations do
    // not.
    fail(Step::WEAVE);
    // The tuples hold copies of the handles, but a copy refers to the same element, so the setters
    // reach the members' elements.
    for (auto [operation, argument, owner] :
         {std::tuple{shapeArea, shapeScale, shape}, std::tuple{circleArea, circleScale, circle}}) {
        operation->setOwningType(owner);
        argument->setType(r.getType(u"Double"));
        argument->setOperation(operation);
        argument->setLower(1);
        argument->setUpper(1);
        operation->setType(r.getType(u"Double"));
        operation->setLower(1);
        operation->setUpper(1);
    }
    for (Class const* c : classes) {
        r.registerType(*c, nullptr, nullptr);
        // For "shapes.Circle" the dot is at index 6, so substr(7) gives "Circle" and the C++ name
        // becomes "shapes::Circle".
        std::string qualified = (*c)->getQualifiedName();
        std::string namespaced = "shapes::" + qualified.substr(qualified.find('.') + 1);
        r.registerTypeNames(*c, namespaced, qualified, "");
        // Throws in the first pass, when Shape is registered and Circle and Wheel are not.
        fail(Step::REGISTER);
    }
}

// Does nothing when no package is registered, so it can be called after a failed build or twice in
// a row.
void ShapesPackage::remove() {
    std::unique_lock<std::recursive_mutex> lock(registry().getMutex());
    Model model = registry().getModel();
    Model::Thawer thaw = registry().getFreezer().thaw();
    Package registered = registry().findRootPackage(ROOT_URI);
    if (!registered)
        return;
    Transaction tx = model->beginTransaction(true);
    // The URI entry goes first, while the local handle still holds the package for destroy(). Both
    // changes are committed together.
    registry().unregisterRootPackage(ROOT_URI);
    registered->destroy();
    tx.commit();
}

}  // namespace shapes
