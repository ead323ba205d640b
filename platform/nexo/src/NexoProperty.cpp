#include "nexo/factory/NexoProperty.hpp"

#include "Conversions.hpp"
#include "nexo/Errors.hpp"
#include "nexo/factory/Strings.hpp"
#include "nexo/factory/impl/PropertyImpl.hpp"

#include <cmath>
#include <limits>

namespace nexo::internal {

bool logicalScalar(kxArray const* value, std::int64_t position) {
    if (kxIsScalar(value) && (kxIsLogical(value) || kxIsNumeric(value))) {
        double const number = kxGetScalar(value);
        if (!std::isnan(number)) {
            return number != 0.0;
        }
    }
    errors::raise(errors::NOT_A_LOGICAL_SCALAR, position);
}

}  // namespace nexo::internal

namespace nexo::factory {

NexoProperty::NexoProperty(char const* name, char const* description, int flags)
    : m_name(name ? name : ""), m_description(description ? description : ""), m_flags(flags) {
}

NexoProperty::~NexoProperty() = default;

namespace impl {

namespace {

template <class T>
T unsignedFrom(kxArray const* value) {
    if (kxIsScalar(value) && (kxIsNumeric(value) || kxIsLogical(value))) {
        double const number = kxGetScalar(value);
        if (number >= 0 && number <= std::numeric_limits<T>::max() &&
            std::floor(number) == number) {
            return static_cast<T>(number);
        }
    }
    errors::raise(errors::NOT_A_NUMERIC_SCALAR, ValueTraits<T>::typeString());
}

template <class T>
kxArray* unsignedScalar(T value, kxClassID classID) {
    kxArray* array = kxCreateNumericMatrix(1, 1, classID, kxReal);
    *static_cast<T*>(kxGetData(array)) = value;
    return array;
}

}  // namespace

kxArray* ValueTraits<std::u16string>::toHost(std::u16string const& value) {
    return kxCreateString_UTF16(value.c_str());
}

std::u16string ValueTraits<std::u16string>::fromHost(kxArray const* value) {
    return extractString(value);
}

kxArray* ValueTraits<bool>::toHost(bool value) {
    return kxCreateLogicalScalar(value);
}

bool ValueTraits<bool>::fromHost(kxArray const* value) {
    return internal::logicalScalar(value, 1);
}

kxArray* ValueTraits<std::uint8_t>::toHost(std::uint8_t value) {
    return unsignedScalar(value, kxUInt8Class);
}

std::uint8_t ValueTraits<std::uint8_t>::fromHost(kxArray const* value) {
    return unsignedFrom<std::uint8_t>(value);
}

kxArray* ValueTraits<std::uint16_t>::toHost(std::uint16_t value) {
    return unsignedScalar(value, kxUInt16Class);
}

std::uint16_t ValueTraits<std::uint16_t>::fromHost(kxArray const* value) {
    return unsignedFrom<std::uint16_t>(value);
}

PropertyImpl::PropertyImpl(char const* name, char const* description, int flags,
                           PropertyGetter* getter, PropertySetter* setter)
    : NexoProperty(name, description, flags), m_getter(getter), m_setter(setter) {
}

PropertyImpl::~PropertyImpl() = default;

char const* PropertyImpl::getTypeString() const {
    if (m_getter != nullptr) {
        return m_getter->getTypeString();
    }
    return m_setter != nullptr ? m_setter->getTypeString() : "any";
}

kxArray* PropertyImpl::get(kxArray const* self) const {
    if (m_getter == nullptr) {
        errors::raise(errors::NO_SUCH_PROPERTY, getName(), getOwnerClass().c_str());
    }
    return m_getter->get(self, getOwnerClass());
}

void PropertyImpl::set(kxArray const* self, kxArray const* value) const {
    if (m_setter == nullptr) {
        errors::raise(errors::READ_ONLY_PROPERTY, getName(), getOwnerClass().c_str());
    }
    m_setter->set(self, getOwnerClass(), value);
}

}  // namespace impl
}  // namespace nexo::factory
