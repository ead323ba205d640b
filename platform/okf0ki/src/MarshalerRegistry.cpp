// The marshaler registry, the marshalers of enumerations and element references, and the names
// of host classes for messages.
#include <cstdint>

#include "PrimitiveMarshalers.hpp"
#include "Support.hpp"
#include "kx/Kx.hpp"
#include "kx/Objects.hpp"
#include "nexo/NXOClass.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/Nx.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"
#include "okf/zero/ki/NativeObjects.hpp"
#include "okf/zero/ki/ValueMarshaler.hpp"

namespace okf::zero::ki {

// Converts enumeration values and element references between model and scripts, and keeps one
// marshaler per metamodel type in a process-wide registry. A request looks in the map first; on a
// miss it makes a primitive, enumeration or element marshaler by the kind of type and stores it.
// The conversions rely on the scripting classes: enumerations are wrapped as class-based arrays
// over an int32, and elements are recognised by an interface query on the object. A rejected host
// value ends in `raiseIncompatible`, whose message names the value's class.
ValueMarshaler::ValueMarshaler(meta::Type const& type, std::string typeName)
    : m_type(type), m_typeName(std::move(typeName)) {
}

ValueMarshaler::~ValueMarshaler() = default;

void ValueMarshaler::initializeDependencies() const {
}

namespace {

class EnumerationMarshaler : public ValueMarshaler {
public:
    explicit EnumerationMarshaler(meta::Enumeration const& type)
        : ValueMarshaler(type, type->getQualifiedName()) {}

    kxArray* toHost(Value const& value) const override {
        nexo::NXOClass* cls = nexo::NXOClass::getClass(detail::intern(getTypeName()));
        if (!cls)
            reportException(messages::NoSuchType(getType()->getQualifiedNameU16()));
        // The array is created as one real int32, the type through which the next line writes its
        // data. It stays owned here and is freed on return or when a call raises.
        detail::OwnedArray underlying(kxCreateNumericMatrix(1, 1, kxInt32Class, kxReal));
        *static_cast<std::int32_t*>(kxGetData(underlying.get())) = value.getValue<std::int32_t>();
        return nxCreateBuiltinBasedArrayFromUnderlyingArray(cls->getIdentifier(), underlying.get());
    }

    Value toModel(kxArray const* host) const override {
        if (!nxIsNEXO(host) || !kxIsClass(host, getTypeName().c_str()))
            raiseIncompatible(host);
        kxArray const* underlying = nxGetUnderlyingArray(host);
        // Class and count are verified before the raw data is read as an int32; data of another
        // class would be misread, and an empty array has no first entry.
        if (!underlying || kxGetClassID(underlying) != kxInt32Class ||
            kxGetNumberOfElements(underlying) != 1) {
            raiseIncompatible(host);
        }
        std::int32_t const number = *static_cast<std::int32_t const*>(kxGetData(underlying));
        // The payload carries the number widened to 64 bits, and `toHost` asks for it as an int32
        // again.
        return Value(getType(), Value::Payload(static_cast<std::int64_t>(number)));
    }

    /// Its scripting class is made known (and defined) now.
    void initializeDependencies() const override {
        // The loader has to be registered before the lookup, which may need it to make the class.
        // The lookup's result is ignored, as loading is the purpose.
        ensureClassLoader();
        nexo::NXOClass::getClass(detail::intern(getTypeName()));
    }
};

class ElementMarshaler : public ValueMarshaler {
public:
    explicit ElementMarshaler(meta::Class const& type)
        : ValueMarshaler(type, type->getQualifiedName()) {}

    kxArray* toHost(Value const& value) const override {
        return elementObject(value.getValue<ModelElement>());
    }

    Value toModel(kxArray const* host) const override {
        // Emptiness is tested before the class, so an empty array of another class, such as an
        // empty double, also means "no element". That value carries the declared type.
        if (kxGetNumberOfElements(host) == 0)  // no element
            return Value(getType(), Value::Payload(ModelElement()));
        if (!kxIsObjectArray(host) || kxGetNumberOfElements(host) != 1)
            raiseIncompatible(host);
        detail::HeldObject object(host);
        // The query, not a comparison of class names, lets an object of a subclass through.
        void* native = object ? object->queryInterface(detail::intern(getTypeName())) : nullptr;
        if (!native)
            raiseIncompatible(host);
        ModelElement element(static_cast<ModelElement::Impl*>(native));
        // Read before `element` is moved into the payload. The value carries the element's own
        // metaclass: if B derives from A, the marshaler of A returns a value of type B for a B
        // element.
        meta::Type const type = element->getMetaClass();
        return Value(type, Value::Payload(std::move(element)));
    }
};

}  // namespace

MetaMarshalerRegistry* MetaMarshalerRegistry::getInstance() {
    // Allocated and never deleted, so references handed out earlier remain valid even while static
    // objects are destroyed at exit.
    static MetaMarshalerRegistry* const instance = new MetaMarshalerRegistry();  // process-long
    return instance;
}

ValueMarshaler const& MetaMarshalerRegistry::getPropertyMarshaler(meta::Type const& type) {
    if (!type)
        reportException(messages::NoSuchType(u""));
    // Held during lookup, creation and insertion, so two threads asking for the same type get the
    // same marshaler. The mutex is not recursive: making a marshaler must not ask this registry
    // for another.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_marshalers.find(type.get());
    if (found != m_marshalers.end())
        return *found->second;
    std::unique_ptr<ValueMarshaler> made;
    if (meta::PrimitiveType const primitive = meta::PrimitiveType::cast(type))
        made = detail::makePrimitiveMarshaler(primitive);
    else if (meta::Enumeration const enumeration = meta::Enumeration::cast(type))
        made = std::make_unique<EnumerationMarshaler>(enumeration);
    else if (meta::Class const cls = meta::Class::cast(type))
        made = std::make_unique<ElementMarshaler>(cls);
    // Raised before anything is stored, so an unsupported type leaves no entry and a later request
    // tries again.
    if (!made)
        reportException(messages::NoSuchType(type->getQualifiedNameU16()));
    // Taken before the pointer is moved into the map. The marshaler itself stays at its heap
    // address, so the reference survives later rehashing.
    ValueMarshaler const& result = *made;
    m_marshalers.emplace(type.get(), std::move(made));
    return result;
}

// An object's own class name wins over its storage class. The name is widened byte by byte, which
// suits ASCII names.
std::u16string hostClassName(kxArray const* value) {
    if (char const* objectClass = kxGetObjectClass(value)) {
        std::string const name(objectClass);
        return std::u16string(name.begin(), name.end());
    }
    // The object bit is masked out so that the switch compares the plain class number.
    switch (kxGetClassID(value) & ~kxObjectClassBit) {
        case kxCellClass:
            return u"cell";
        case kxStructClass:
            return u"struct";
        case kxLogicalClass:
            return u"logical";
        case kxCharClass:
            return u"char";
        case kxDoubleClass:
            return u"double";
        case kxSingleClass:
            return u"single";
        case kxInt8Class:
            return u"int8";
        case kxUInt8Class:
            return u"uint8";
        case kxInt16Class:
            return u"int16";
        case kxUInt16Class:
            return u"uint16";
        case kxInt32Class:
            return u"int32";
        case kxUInt32Class:
            return u"uint32";
        case kxInt64Class:
            return u"int64";
        case kxUInt64Class:
            return u"uint64";
        case kxStringClass:
            return u"string";
        default:
            return u"unknown";
    }
}

void raiseIncompatible(kxArray const* host) {
    reportException(messages::CannotCastIncompatibleTypes(hostClassName(host)));
}

}  // namespace okf::zero::ki
