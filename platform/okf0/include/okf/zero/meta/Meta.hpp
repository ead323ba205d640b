// The metamodel's elements: packages, types (primitive types, enumerations, classes), typed
// elements (properties, operations, arguments).
//
// The metamodel is itself a model: every element here is a ModelElement::Impl of the metamodel
// registry's model (MetaRegistry::getModel), created by AbstractMetaPackage while the registry's
// model is thawed, inside the registration transaction. Setters raise "ModelFrozen" when the
// registry's model is frozen. Destroying a package destroys everything it owns (sub-packages,
// types, their properties and operations, their arguments). Packages own what `setParentPackage`
// and `setOwningPackage` give them; classes own their properties and operations
// (`setOwningType`), operations their arguments (`setOperation`).
//
// Links from an owner to what it owns are counted; back links (owning package, owning type,
// parent package, an argument's operation) are not, so that no reference cycle keeps a removed
// package alive. Private members are the framework's to change.
//
// Handles mirror the element hierarchy (a Class handle is a StructuredType handle is a Type
// handle), so "a Type handle made from a class handle" is a plain copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/optional.hpp>

#include "okf/zero/ModelElement.hpp"

namespace okf::zero::meta {

/// Value kind given to `createProperty`: 1 single, 2 many.
enum class ValueFlags : int { SINGLE = 1, MANY = 2 };

/// The framework's unbounded upper bound.
constexpr std::uint32_t UNBOUNDED = 4294967295u;

/// Function types of the factories registered per class (MetaRegistry::registerType).
using CollectionFactory = AbstractOwnedCollection* (*)(ModelElement const& owner,
                                                       Property const& property);
using BuilderFactory = std::unique_ptr<ModelElement::Builder> (*)(Model const& model);

#define OKF0_META_HANDLE(Name, Base)                        \
    class Name : public Base {                              \
    public:                                                 \
        class Impl;                                         \
        Name() noexcept = default;                          \
        explicit Name(Impl* impl) noexcept;                 \
        Impl* get() const noexcept;                         \
        Impl* operator->() const noexcept { return get(); } \
        static Name cast(ModelElement const& element);      \
    };

class Type;
OKF0_META_HANDLE(Package, ModelElement)
OKF0_META_HANDLE(Type, ModelElement)
OKF0_META_HANDLE(PrimitiveType, Type)
OKF0_META_HANDLE(Enumeration, Type)
OKF0_META_HANDLE(StructuredType, Type)

/// A class of the metamodel. Its own class is "okf.zero.meta.Class" (`metaClass`).
class Class : public StructuredType {
public:
    class Impl;
    Class() noexcept = default;
    explicit Class(Impl* impl) noexcept;
    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }
    static Class cast(ModelElement const& element);
    /// The framework's class of metaclasses, "okf.zero.meta.Class".
    static Class const& metaClass();
};
OKF0_META_HANDLE(TypedElement, ModelElement)
OKF0_META_HANDLE(Property, TypedElement)
OKF0_META_HANDLE(Operation, TypedElement)
OKF0_META_HANDLE(Argument, TypedElement)
#undef OKF0_META_HANDLE

/// The framework's access to the private parts of metamodel elements (links between owners
/// and what they own).
struct MetaAccess;

/// The base of the metamodel's element implementations: a name.
class MetaElementImpl : public ModelElement::Impl {
public:
    MetaElementImpl(Model const& model, boost::uuids::uuid const& id, std::u16string name);
    std::u16string const& getName() const noexcept { return m_name; }

protected:
    /// Raises "ModelFrozen" unless the element's model can be changed.
    void checkModifiable() const;

private:
    std::u16string m_name;
};

class Package::Impl : public MetaElementImpl {
public:
    Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name);
    /// The first operation beyond those of every model element: the package's display name
    /// (the root package of a metamodel package is given "").
    virtual void setName(std::u16string const& name);

    std::u16string const& getDisplayName() const noexcept;
    std::u16string const& getUri() const noexcept;
    void setUri(std::u16string const& uri);
    /// Imported package URIs (unique entries, in order).
    PrimitiveSequence<std::u16string>& getImportedPackageURIsMutable();
    PrimitiveSequence<std::u16string> const& getImportedPackageURIs() const;
    Package getParentPackage() const;
    void setParentPackage(Package const& parent);
    std::vector<Package> const& getSubPackages() const noexcept;
    std::vector<Type> const& getOwnedTypes() const noexcept;
    /// Dotted qualified name ("vantor.filter"); the root package has "".
    std::u16string getQualifiedName() const;

    meta::Class const& getMetaClass() const override;
    void doDestroy(bool notify, bool disassociate) override;
    /// Lets go of sub-packages and types (the registry's model calls it on a dead package).
    void basicDisassociateAll() override;
    ~Impl() override;

    /// A root package in `registryModel` with identity `id` (nil: fresh).
    static Package create(Model const& registryModel, boost::uuids::uuid const& id);

    struct Data;

private:
    friend struct MetaAccess;
    std::unique_ptr<Data> m_data;
};

class Type::Impl : public MetaElementImpl {
public:
    Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name,
         std::string qualifiedName);
    ~Impl() override;
    /// Dotted qualified name, 8-bit ("vantor.filter.FilterManager", "String").
    std::string const& getQualifiedName() const noexcept { return m_qualifiedName; }
    std::u16string const& getQualifiedNameU16() const noexcept { return m_qualifiedNameU16; }
    Package getOwningPackage() const;
    void setOwningPackage(Package const& package);
    /// True when a value of this type can stand where `target` is expected (the same type, or
    /// a class derived from it).
    virtual bool conformsTo(Type::Impl const* target) const noexcept;

private:
    friend struct MetaAccess;
    std::string m_qualifiedName;
    std::u16string m_qualifiedNameU16;
    Package::Impl* m_owningPackage = nullptr;  ///< back link, not counted
};

/// The primitive kinds of the framework's own package.
enum class PrimitiveKind {
    STRING,
    BOOLEAN,
    DATE_TIME,
    INTEGER8,
    INTEGER16,
    INTEGER32,
    INTEGER64,
    UINTEGER8,
    UINTEGER16,
    UINTEGER32,
    UINTEGER64,
    DOUBLE,
    FLOAT,
    UUID
};

class PrimitiveType::Impl : public Type::Impl {
public:
    Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name,
         std::string qualifiedName, PrimitiveKind kind);
    PrimitiveKind getKind() const noexcept { return m_kind; }
    meta::Class const& getMetaClass() const override;

private:
    PrimitiveKind m_kind;
};

struct EnumerationLiteral {
    std::u16string name;
    std::int32_t value;
};

class Enumeration::Impl : public Type::Impl {
public:
    using Type::Impl::Impl;
    void addLiteral(std::u16string const& name, std::int32_t value);
    std::vector<EnumerationLiteral> const& getLiterals() const noexcept { return m_literals; }
    /// The literal of `value`, or none (values without a literal are legal).
    EnumerationLiteral const* findLiteral(std::int32_t value) const noexcept;
    EnumerationLiteral const* findLiteral(std::u16string const& name) const noexcept;
    meta::Class const& getMetaClass() const override;

private:
    std::vector<EnumerationLiteral> m_literals;
};

class StructuredType::Impl : public Type::Impl {
public:
    using Type::Impl::Impl;
};

class Class::Impl : public StructuredType::Impl {
public:
    Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name,
         std::string qualifiedName, bool isAbstract);
    ~Impl() override;

    bool isAbstract() const noexcept;
    Class const& getSuperclass() const noexcept;
    void setSuperclass(Class const& superclass);
    /// This class or one of its superclasses is `other`.
    bool isSubclassOf(Class::Impl const* other) const noexcept;
    bool conformsTo(Type::Impl const* target) const noexcept override;

    /// Own properties and operations, in the order they were given their owning type.
    std::vector<Property> const& getOwnedProperties() const noexcept;
    std::vector<Operation> const& getOwnedOperations() const noexcept;
    /// All properties, inherited first (superclass chain from the root), then own; computed
    /// once when first asked after the package is committed.
    std::vector<Property> const& getAllProperties() const;
    Property findProperty(std::u16string const& name) const;
    /// An operation of this class or a superclass (nearest first).
    Operation findOperation(std::u16string const& name) const;

    /// An empty builder of this class for `model` (through the registered builder factory);
    /// raises "NoSuchType" when the class has none.
    std::unique_ptr<ModelElement::Builder> instantiateBuilder(Model const& model) const;
    CollectionFactory getCollectionFactory() const noexcept;
    BuilderFactory getBuilderFactory() const noexcept;
    void setFactories(CollectionFactory collectionFactory, BuilderFactory builderFactory);

    meta::Class const& getMetaClass() const override;
    void doDestroy(bool notify, bool disassociate) override;
    /// Lets go of the superclass, properties and operations (called on a dead class).
    void basicDisassociateAll() override;

    struct Data;

private:
    friend class Property;
    friend class Operation;
    friend struct MetaAccess;
    std::unique_ptr<Data> m_data;
};

class TypedElement::Impl : public MetaElementImpl {
public:
    using MetaElementImpl::MetaElementImpl;
    ~Impl() override;
    /// Read on every reflective read of a value: inline.
    Type const& getType() const noexcept { return m_type ? *m_type : noType(); }
    void setType(Type const& type);
    std::uint32_t getLower() const noexcept { return m_lower; }
    std::uint32_t getUpper() const noexcept { return m_upper; }
    void setLower(std::uint32_t lower);
    void setUpper(std::uint32_t upper);
    bool isOrdered() const noexcept { return m_ordered; }
    void setIsOrdered(bool ordered);
    /// Lets go of the type (called on a dead element).
    void basicDisassociateAll() override;

private:
    friend struct MetaAccess;
    /// The empty handle that getType gives before a type is set.
    static Type const& noType() noexcept;
    std::unique_ptr<Type> m_type;
    std::uint32_t m_lower = 0;
    std::uint32_t m_upper = 1;
    bool m_ordered = false;
};

class Property::Impl : public TypedElement::Impl {
public:
    Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name, ValueFlags flags,
         bool containment);
    ~Impl() override;

    ValueFlags getValueFlags() const noexcept { return m_flags; }
    bool isMany() const noexcept { return m_flags == ValueFlags::MANY; }
    bool isContainment() const noexcept { return m_containment; }
    bool isDerived() const noexcept { return m_derived; }
    bool isReadOnly() const noexcept { return m_readOnly; }
    bool isUnique() const noexcept { return m_unique; }
    bool isTransient() const noexcept { return m_transient; }
    bool isQualificationUnique() const noexcept { return m_qualificationUnique; }
    void setIsDerived(bool v);
    void setIsReadOnly(bool v);
    void setIsUnique(bool v);
    void setIsTransient(bool v);
    void setIsQualificationUnique(bool v);
    /// The default literal in the form the framework parses for the property's type; an empty
    /// optional means no default.
    boost::optional<std::u16string> const& getDefaultValue() const noexcept { return m_default; }
    void setDefaultValue(boost::optional<std::u16string> const& literal);
    /// Property index (1-based along the class chain), 0 when none.
    int getIndex() const noexcept { return m_index; }
    void setIndex(int index);
    StructuredType getOwningType() const;
    void setOwningType(StructuredType const& owner);
    /// "vantor.filter.FilterSpecification.type"
    std::u16string getQualifiedName() const;
    /// A property that the serializers write: not transient, not derived.
    bool isStored() const noexcept { return !m_transient && !m_derived; }
    /// The property's own handle, uncounted: a `Property const&` whose address is stable for
    /// as long as the property lives (containing properties and change reports point at it).
    Property const& self() const noexcept { return m_self; }

    meta::Class const& getMetaClass() const override;

private:
    class SelfHandle : public Property {
    public:
        explicit SelfHandle(Impl* impl) noexcept { m_impl = impl; }
        SelfHandle(SelfHandle const&) = delete;
        SelfHandle& operator=(SelfHandle const&) = delete;
        ~SelfHandle() { m_impl = nullptr; }  // never counted, so never released
    };
    SelfHandle m_self{this};
    friend struct MetaAccess;
    ValueFlags m_flags;
    bool m_containment;
    bool m_derived = false;
    bool m_readOnly = false;
    bool m_unique = false;
    bool m_transient = false;
    bool m_qualificationUnique = false;
    boost::optional<std::u16string> m_default;
    int m_index = 0;
    StructuredType::Impl* m_owningType = nullptr;  ///< back link, not counted
};

class Operation::Impl : public TypedElement::Impl {
public:
    Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name);
    ~Impl() override;

    bool isAbstract() const noexcept { return m_abstract; }
    bool isStatic() const noexcept { return m_static; }
    bool isPublic() const noexcept { return m_public; }
    bool isEvent() const noexcept { return m_event; }
    void setIsAbstract(bool v);
    void setIsStatic(bool v);
    void setIsPublic(bool v);
    void setIsEvent(bool v);
    StructuredType getOwningType() const;
    void setOwningType(StructuredType const& owner);
    /// Arguments in the order they were linked (Argument::Impl::setOperation).
    std::vector<Argument> const& getArguments() const noexcept;
    /// The result type (TypedElement::getType); an empty handle for a void operation.
    bool hasResult() const noexcept;
    AbstractMethodInvoker const* getInvoker() const noexcept;
    void setInvoker(std::unique_ptr<AbstractMethodInvoker> invoker);

    meta::Class const& getMetaClass() const override;
    void doDestroy(bool notify, bool disassociate) override;
    /// Lets go of the arguments and the result type (called on a dead operation).
    void basicDisassociateAll() override;

    struct Data;

private:
    friend class Argument;
    friend struct MetaAccess;
    bool m_abstract = false;
    bool m_static = false;
    bool m_public = false;
    bool m_event = false;
    std::unique_ptr<Data> m_data;
};

class Argument::Impl : public TypedElement::Impl {
public:
    Impl(Model const& model, boost::uuids::uuid const& id, std::u16string name);
    ~Impl() override;
    bool isInput() const noexcept { return m_input; }
    void setIsInput(bool v);
    Operation getOperation() const;
    /// Links the argument to `operation` (appended to its argument list).
    void setOperation(Operation const& operation);
    meta::Class const& getMetaClass() const override;

private:
    friend struct MetaAccess;
    bool m_input = false;
    Operation::Impl* m_operation = nullptr;  ///< back link, not counted
};

// ---- handle accessors ----
#define OKF0_META_HANDLE_INLINES(Name, Base)              \
    inline Name::Name(Impl* impl) noexcept : Base(impl) { \
    }                                                     \
    inline Name::Impl* Name::get() const noexcept {       \
        return static_cast<Impl*>(m_impl);                \
    }                                                     \
    inline Name Name::cast(ModelElement const& element) { \
        return Name(dynamic_cast<Impl*>(element.get()));  \
    }
OKF0_META_HANDLE_INLINES(Package, ModelElement)
OKF0_META_HANDLE_INLINES(Type, ModelElement)
OKF0_META_HANDLE_INLINES(PrimitiveType, Type)
OKF0_META_HANDLE_INLINES(Enumeration, Type)
OKF0_META_HANDLE_INLINES(StructuredType, Type)
OKF0_META_HANDLE_INLINES(Class, StructuredType)
OKF0_META_HANDLE_INLINES(TypedElement, ModelElement)
OKF0_META_HANDLE_INLINES(Property, TypedElement)
OKF0_META_HANDLE_INLINES(Operation, TypedElement)
OKF0_META_HANDLE_INLINES(Argument, TypedElement)
#undef OKF0_META_HANDLE_INLINES

}  // namespace okf::zero::meta
