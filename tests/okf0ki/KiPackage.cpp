// The scripting support's test metamodel: its package, classes, properties and enumerations.
#include "KiModel.hpp"

#include "okf/zero/meta/PackageSupport.hpp"

namespace kimodel {

namespace {

// Factory that registerType stores for Record. The flag is the builder's forNote, so both classes
// share Record::Builder and differ only in the class it is told to build.
std::unique_ptr<oz::ModelElement::Builder> recordBuilder(oz::Model const& model) {
    return std::make_unique<Record::Builder>(model, false);
}
std::unique_ptr<oz::ModelElement::Builder> noteBuilder(oz::Model const& model) {
    return std::make_unique<Record::Builder>(model, true);
}
// Fills the collection slot of registerType for both classes and yields null whatever element or
// property is asked for.
oz::AbstractOwnedCollection* noCollection(oz::ModelElement const&, oz::meta::Property const&) {
    return nullptr;
}

}  // namespace

// The first call builds the metamodel; C++ runs this initialisation once even with concurrent
// callers. The constructor must not come back here, directly or through Record::metaClass(),
// because re-entering a static that is still being initialised is undefined. That is why it works
// on its own members throughout.
Package const& Package::get() {
    static Package* const instance = new Package();  // lives as long as the process
    return *instance;
}

// Does what the properties have in common; read-only, derived and transient are set by the
// constructor afterwards. A single property keeps the bounds createProperty gave it, while a
// many-valued one becomes unbounded and ordered: tags (index 3, many) gets MANY, UNBOUNDED and
// ordered, title (index 1) just SINGLE.
oz::meta::Property Package::property(oz::meta::Class const& owner, char16_t const* name,
                                     oz::meta::Type const& type, int index, bool many,
                                     bool containment, char const* uuid) const {
    using namespace oz::meta;
    Property p =
        createProperty(name, many ? ValueFlags::MANY : ValueFlags::SINGLE, containment, uuid);
    setPropertyIndex(p, index);
    p->setOwningType(owner);
    p->setType(type);
    if (many) {
        p->setUpper(UNBOUNDED);
        p->setIsOrdered(true);
    }
    return p;
}

// The order matters: packages, then enumerations and classes, then the properties whose owners and
// types those are, then the registry entries, and last the root package.
Package::Package() {
    using namespace oz::meta;
    MetaRegistry* registry = MetaRegistry::getInstance();
    RegistrationScope const scope(*registry);
    oz::Model const& model = scope.model();
    // The metamodel's elements are created inside this transaction, on the model the registration
    // scope supplies, and stay pending until the commit near the end.
    oz::Transaction tx = model->beginTransaction(true);

    root = oz::meta::Package::Impl::create(model, uuidOf("9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c01"));
    root->setName(u"");
    root->setUri(u"urn:okf0ki-tests:kimodel");
    package = createPackage(u"kimodel", u"urn:okf0ki-tests:kimodel/kimodel");
    package->setParentPackage(root);

    shade = createEnumeration(u"Shade", "kimodel.Shade", "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c02");
    shade->setOwningPackage(package);
    addEnumerationLiteral(shade, u"Light", 1);
    addEnumerationLiteral(shade, u"Dark", 2);
    tone = createEnumeration(u"Tone", "kimodel.Tone", "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c05");
    tone->setOwningPackage(package);
    addEnumerationLiteral(tone, u"Warm", 1);

    record =
        createClass(u"Record", "kimodel.Record", false, "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c03");
    record->setOwningPackage(package);
    record->setSuperclass(oz::ModelElement::metaClass());
    note = createClass(u"Note", "kimodel.Note", false, "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c04");
    note->setOwningPackage(package);
    // Needs record to be set already, so Note is created second.
    note->setSuperclass(record);

    Type const string = registry->getType(u"String");
    title =
        property(record, u"title", string, 1, false, false, "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c11");
    stamp = property(record, u"stamp", registry->getType(u"DateTime"), 2, false, false,
                     "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c12");
    tags =
        property(record, u"tags", string, 3, true, false, "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c13");
    // The member is called shadeProperty because shade already holds the enumeration, which is
    // passed here as the type; the property's own name is still "shade".
    shadeProperty =
        property(record, u"shade", shade, 4, false, false, "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c14");
    flag = property(record, u"flag", registry->getType(u"Boolean"), 5, false, false,
                    "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c15");
    level = property(record, u"level", registry->getType(u"UInteger8"), 6, false, false,
                     "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c16");
    count = property(record, u"count", registry->getType(u"UInteger16"), 7, false, false,
                     "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c17");
    // Record is its own property type here. detail and items pass true for containment and so own
    // their targets; buddy below has the same type but passes false and only refers.
    detail =
        property(record, u"detail", record, 8, false, true, "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c18");
    items =
        property(record, u"items", record, 9, true, true, "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c19");
    buddy = property(record, u"buddy", record, 10, false, false,
                     "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c1a");
    serial = property(record, u"serial", string, 11, false, false,
                      "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c1b");
    serial->setIsReadOnly(true);
    summary = property(record, u"summary", string, 12, false, false,
                       "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c1c");
    summary->setIsDerived(true);
    summary->setIsTransient(true);
    // Owned by note, with an index that continues after Record's 1 to 12, so a Note has no two
    // properties with the same index.
    text =
        property(note, u"text", string, 13, false, false, "9d0d5f0e-3b0a-4e55-9d39-5f3c1a1b2c1d");

    // Classes are registered with a builder factory and with names; the two enumerations below get
    // names only.
    registry->registerType(note, &noCollection, &noteBuilder);
    registry->registerTypeNames(note, "kimodel::Note", "kimodel.Note", "");
    registry->registerType(record, &noCollection, &recordBuilder);
    registry->registerTypeNames(record, "kimodel::Record", "kimodel.Record", "");
    registry->registerTypeNames(shade, "kimodel::Shade", "kimodel.Shade", "");
    registry->registerTypeNames(tone, "kimodel::Tone", "kimodel.Tone", "");

    // The root is registered only after the commit, when the whole package tree is complete.
    tx.commit();
    registerRootPackage(root);
}

}  // namespace kimodel
