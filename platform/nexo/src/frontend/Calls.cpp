// Calls of methods and properties as a host makes them.
#include "nexo/frontend/FrontEnd.hpp"

#include "../Conversions.hpp"
#include "../Registry.hpp"
#include "kx/Objects.hpp"
#include "nexo/Errors.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/Nx.hpp"
#include "nexo/factory/NexoProperty.hpp"
#include "nexo/factory/impl/Invoker.hpp"
#include "nexo/factory/impl/NativeSlots.hpp"
#include "nexo/factory/impl/PropertyAdapters.hpp"

#include <cstdint>
#include <cstring>

namespace nexo::frontend {

namespace {

using factory::NexoMethod;
using factory::NexoProperty;
using factory::TypeKind;

NXOClass& classNamed(std::string const& className) {
    return internal::requireClass(internal::makeInterned(className));
}

// The class of an object value: its own class (object arrays and enumerations).
NXOClass& classOfObject(kxArray const* value) {
    char const* const canonical = kxGetObjectClass(value);
    if (canonical == nullptr) {
        errors::raise(errors::NOT_AN_OBJECT);
    }
    return internal::requireClass(internal::Interned::fromCanonical(canonical));
}

NexoMethod* findMethod(NXOClass& cls, std::string const& name) {
    for (NXOClass* level : cls.getLineage()) {
        if (NexoMethod* method = level->findOwnMethod(name)) {
            return method;
        }
    }
    errors::raise(errors::NO_SUCH_METHOD, name, cls.getIdentifier().c_str());
}

NexoProperty* findProperty(NXOClass& cls, std::string const& name) {
    for (NXOClass* level : cls.getLineage()) {
        if (NexoProperty* property = level->findOwnProperty(name)) {
            return property;
        }
    }
    errors::raise(errors::NO_SUCH_PROPERTY, name, cls.getIdentifier().c_str());
}

// A host refuses to set a read-only property before the property object is asked.
void setChecked(NXOClass& cls, std::string const& name, kxArray* self, kxArray* value) {
    NexoProperty* const property = findProperty(cls, name);
    if (!property->isSettable()) {
        errors::raise(errors::READ_ONLY_PROPERTY, name, cls.getIdentifier().c_str());
    }
    property->set(self, value);
}

// The native value of type T in a result slot, as a host value (as a property gives it).
template <class T>
kxArray* hostValueOf(kxArray** slot) {
    return factory::impl::ValueTraits<T>::toHost(factory::impl::readNativeSlot<T>(slot));
}

// A native result, read from the slot by the declared type, as a host value.
kxArray* nativeResult(TypeKind kind, kxArray** slot) {
    switch (kind) {
        case TypeKind::LOGICAL_SCALAR:
            return hostValueOf<bool>(slot);
        case TypeKind::UINT8_SCALAR:
            return hostValueOf<std::uint8_t>(slot);
        case TypeKind::UINT16_SCALAR:
            return hostValueOf<std::uint16_t>(slot);
        default:
            return *slot;
    }
}

}  // namespace

namespace detail {

// Checks the call as a host does, then invokes. `constructed` is the object under construction
// for a constructor (its result slot), else null.
Value invokeChecked(NexoMethod& method, Inputs const& inputs, int nargout, kxArray* constructed) {
    factory::Signature const& signature = method.signature();
    int const given = static_cast<int>(inputs.size());
    if (given < signature.getMinimumInputs() || given > signature.getInputCount()) {
        errors::raise(errors::WRONG_NUMBER_OF_INPUTS, method.getName(), given,
                      signature.getMinimumInputs(), signature.getInputCount());
    }
    bool const isVoid = signature.getOutputKind() == TypeKind::VOID;
    int const maximum = isVoid ? 0 : 1;
    if (nargout < 0 || nargout > maximum) {
        errors::raise(errors::TOO_MANY_OUTPUTS, method.getName(), nargout, maximum);
    }
    std::vector<kxArray*> slots(inputs);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (signature.getInputKinds()[i] == TypeKind::LOGICAL_SCALAR) {
            bool const native =
                internal::logicalScalar(inputs[i], static_cast<std::int64_t>(i + 1));
            slots[i] = nullptr;
            factory::impl::writeNativeResult(&slots[i], native);
        }
    }
    kxArray* resultSlot = constructed;
    bool const wantResult = constructed != nullptr || nargout > 0;
    int nOut = 0;
    method.invoke(&nOut, wantResult ? &resultSlot : nullptr, given, slots.data());
    if (constructed != nullptr || !wantResult || nOut == 0) {
        // A constructor's object is the caller's; a method that produced nothing gave nothing.
        return Value();
    }
    return Value(nativeResult(signature.getOutputKind(), &resultSlot));
}

}  // namespace detail

Value callMethod(std::string const& name, Inputs const& inputs, int nargout) {
    if (inputs.empty()) {
        errors::raise(errors::NOT_AN_OBJECT);
    }
    NXOClass& cls = classOfObject(inputs.front());
    return detail::invokeChecked(*findMethod(cls, name), inputs, nargout, nullptr);
}

Value callClassMethod(std::string const& className, std::string const& name, Inputs const& inputs,
                      int nargout) {
    return detail::invokeChecked(*findMethod(classNamed(className), name), inputs, nargout,
                                 nullptr);
}

Value construct(std::string const& className, Inputs const& inputs) {
    NXOClass& cls = classNamed(className);
    if (cls.getInfo()->isAbstract()) {
        errors::raise(errors::ABSTRACT_CLASS, className);
    }
    NexoMethod* const constructor = cls.findOwnMethod(cls.getInfo()->getShortName());
    if (constructor == nullptr) {
        errors::raise(errors::NO_SUCH_METHOD, cls.getInfo()->getShortName(), className);
    }
    // The object under construction; destroying it on any failure leaves no object behind.
    Value object(kxCreateObjectMatrix(1, 1, cls.getIdentifier().get()));
    NXOObject* const fresh = NXOObject::create(&cls);
    kxSetObject(object.get(), 0, fresh);
    fresh->release();
    detail::invokeChecked(*constructor, inputs, 1, object.get());
    NXOObject* const made = nxGetArrayElement(object.get(), 0);
    bool const bound = made != nullptr && made->getNative() != nullptr;
    if (made != nullptr) {
        kxSetObjectClass(object.get(), made->getClassName().get());
        made->release();
    }
    if (!bound) {
        errors::raise(errors::NOT_CONSTRUCTED, className);
    }
    return object;
}

Value getProperty(kxArray* object, std::string const& name) {
    return Value(findProperty(classOfObject(object), name)->get(object));
}

void setProperty(kxArray* object, std::string const& name, kxArray* value) {
    setChecked(classOfObject(object), name, object, value);
}

Value getClassProperty(std::string const& className, std::string const& name, kxArray* self) {
    return Value(findProperty(classNamed(className), name)->get(self));
}

void setClassProperty(std::string const& className, std::string const& name, kxArray* self,
                      kxArray* value) {
    setChecked(classNamed(className), name, self, value);
}

Value makeEnumeration(std::string const& className, std::string const& literal) {
    NXOClass& cls = classNamed(className);
    if (!cls.isEnumeration()) {
        errors::raise(errors::NOT_AN_ENUMERATION, className);
    }
    for (EnumerationLiteral const& entry : cls.getLiterals()) {
        if (entry.name == literal) {
            return makeEnumeration(className, entry.value);
        }
    }
    errors::raise(errors::NO_SUCH_LITERAL, literal, className);
}

Value makeEnumeration(std::string const& className, std::int32_t value) {
    Value underlying = Value::int32(value);
    return Value(nxCreateBuiltinBasedArrayFromUnderlyingArray(internal::makeInterned(className),
                                                              underlying.get()));
}

}  // namespace nexo::frontend
