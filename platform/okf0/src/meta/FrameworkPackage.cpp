// The framework's own metamodel package, registered when the registry is made.
//
//   ""              (root, URI "okf0:/okf/zero")   primitive types "String", "Boolean", ...
//   okf.zero        ModelElement (the root class of every element class), Model
//   okf.zero.meta   Package, Type, PrimitiveType, Enumeration, StructuredType, Class,
//                   TypedElement, Property, Operation, Argument
//
// Identities are name-based (SHA-1 over the qualified name), so they are the same in every
// process. The metaclasses have no properties: metamodel elements are not serialized.
#include <boost/uuid/name_generator_sha1.hpp>

#include "RegistryState.hpp"
#include "okf/zero/ModelImpl.hpp"

namespace okf::zero::meta {

namespace {

// The same name gives the same identity on every call, so a changed qualified name means a changed
// identity. Packages are hashed with a "package:" prefix, which keeps them apart from a type of
// the same name.
boost::uuids::uuid frameworkId(std::string const& qualifiedName) {
    // A fixed namespace of our own for the framework's element identities.
    static boost::uuids::name_generator_sha1 const generator(
        boost::uuids::uuid{{0x6f, 0x6b, 0x66, 0x30, 0x2d, 0x7a, 0x65, 0x72, 0x6f, 0x2d, 0x6d, 0x65,
                            0x74, 0x61, 0x00, 0x01}});
    return generator(qualifiedName);
}

// Helper for the build: each method creates one element, announces it, links it to its owner and
// returns the handle. It keeps only references, so the registry and model must outlive it.
struct Builder {
    MetaRegistry& registry;
    Model const& model;

    // The URI is the common prefix followed by the dotted name: for "okf.zero" it becomes
    // "okf0:/okf/zero/okf.zero". Setting the parent also puts a counted handle into the parent's
    // list, which keeps the package alive after the local handle is gone.
    Package package(std::u16string const& name, std::string const& qualifiedName,
                    Package const& parent) {
        Package p(new Package::Impl(model, frameworkId("package:" + qualifiedName), name));
        p->notifyCreated();
        p->setUri(u"okf0:/okf/zero/" + widen(qualifiedName));
        p->setParentPackage(parent);
        return p;
    }

    // A primitive has no namespace part: its identity, its name and its qualified name all come
    // from the same bare text, such as "Integer32".
    PrimitiveType primitive(char const* name, PrimitiveKind kind, Package const& owner) {
        PrimitiveType t(new PrimitiveType::Impl(model, frameworkId(name), widen(name), name, kind));
        t->notifyCreated();
        t->setOwningPackage(owner);
        registry.registerTypeNames(t, "", name, "");
        return t;
    }

    // Registers the class under two spellings, so that findType answers both
    // "okf::zero::meta::Class" and "okf.zero.meta.Class" with the same element. The identity comes
    // from the dotted form only.
    Class cls(std::u16string const& name, std::string const& qualifiedName,
              std::string const& namespaceName, bool isAbstract, Class const& superclass,
              Package const& owner) {
        Class c(
            new Class::Impl(model, frameworkId(qualifiedName), name, qualifiedName, isAbstract));
        c->notifyCreated();
        c->setOwningPackage(owner);
        // A root class is passed as an empty handle and simply keeps the empty superclass it was
        // constructed with.
        if (superclass.get())
            c->setSuperclass(superclass);
        registry.registerTypeNames(c, namespaceName, qualifiedName, "");
        return c;
    }
};

}  // namespace

// Runs inside the registry's constructor, so it works on the registry and state passed in and must
// not go through MetaRegistry::getInstance, whose static is still being initialized. Everything is
// created in one transaction, and the tree is registered as a root after the commit.
void buildFrameworkPackage(MetaRegistry& registry, MetaRegistry::State& state) {
    Model const& model = state.model;
    Transaction tx = model->beginTransaction(true);
    Builder b{registry, model};

    Package root = Package::Impl::create(model, frameworkId("package:"));
    root->setName(u"");
    root->setUri(u"okf0:/okf/zero");
    // Parents come before children, because each call links the new package to a parent that must
    // already exist.
    Package okf = b.package(u"okf", "okf", root);
    Package zero = b.package(u"zero", "okf.zero", okf);
    Package metaPackage = b.package(u"meta", "okf.zero.meta", zero);

    struct PrimitiveEntry {
        char const* name;
        PrimitiveKind kind;
    };
    static PrimitiveEntry const primitives[] = {
        {"String", PrimitiveKind::STRING},         {"Boolean", PrimitiveKind::BOOLEAN},
        {"DateTime", PrimitiveKind::DATE_TIME},    {"Integer8", PrimitiveKind::INTEGER8},
        {"Integer16", PrimitiveKind::INTEGER16},   {"Integer32", PrimitiveKind::INTEGER32},
        {"Integer64", PrimitiveKind::INTEGER64},   {"UInteger8", PrimitiveKind::UINTEGER8},
        {"UInteger16", PrimitiveKind::UINTEGER16}, {"UInteger32", PrimitiveKind::UINTEGER32},
        {"UInteger64", PrimitiveKind::UINTEGER64}, {"Double", PrimitiveKind::DOUBLE},
        {"Float", PrimitiveKind::FLOAT},           {"Uuid", PrimitiveKind::UUID},
    };
    for (PrimitiveEntry const& p : primitives)
        b.primitive(p.name, p.kind, root);

    // The fields are filled in order of inheritance: a superclass is handed over by value of its
    // field, so a class built before its superclass would receive an empty handle and become a
    // root by mistake.
    FrameworkTypes& f = state.framework;
    f.modelElement = b.cls(u"ModelElement", "okf.zero.ModelElement", "okf::zero::ModelElement",
                           true, Class(), zero);
    f.model = b.cls(u"Model", "okf.zero.Model", "okf::zero::Model", false, Class(), zero);
    // Derives both spellings from the short name: "Property" gives "okf.zero.meta.Property" and
    // "okf::zero::meta::Property".
    auto metaClass = [&](char const* name, bool isAbstract, Class const& superclass) {
        std::string n(name);
        return b.cls(widen(n), "okf.zero.meta." + n, "okf::zero::meta::" + n, isAbstract,
                     superclass, metaPackage);
    };
    f.package = metaClass("Package", false, f.modelElement);
    f.type = metaClass("Type", true, f.modelElement);
    f.primitiveType = metaClass("PrimitiveType", false, f.type);
    f.enumeration = metaClass("Enumeration", false, f.type);
    f.structuredType = metaClass("StructuredType", true, f.type);
    // The chain from here is Class, StructuredType, Type, ModelElement, so a metaclass lookup for
    // a class conforms to each of these in turn.
    f.cls = metaClass("Class", false, f.structuredType);
    f.typedElement = metaClass("TypedElement", true, f.modelElement);
    f.property = metaClass("Property", false, f.typedElement);
    f.operation = metaClass("Operation", false, f.typedElement);
    f.argument = metaClass("Argument", false, f.typedElement);

    tx.commit();
    // Takes the table lock itself and indexes the tree by qualified name. Types that the helper
    // has already entered under that name are found there and not added twice.
    registry.registerRootPackage(root);
}

}  // namespace okf::zero::meta
