#include "nexo/frontend/FrontEnd.hpp"

#include "../Registry.hpp"
#include "kx/Matrix.hpp"
#include "kx/Objects.hpp"
#include "nexo/Errors.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/Nx.hpp"
#include "nexo/factory/Strings.hpp"

namespace nexo::frontend {

Value Value::string(std::u16string const& text) {
    return Value(matrix::create(text.data(), text.size()));
}

Value Value::logical(bool value) {
    return Value(kxCreateLogicalScalar(value));
}

Value Value::number(double value) {
    return Value(kxCreateDoubleScalar(value));
}

Value Value::int32(std::int32_t value) {
    Value made(kxCreateNumericMatrix(1, 1, kxInt32Class, kxReal));
    *static_cast<std::int32_t*>(kxGetData(made.get())) = value;
    return made;
}

Value Value::strings(std::vector<std::u16string> const& texts) {
    Value made(kxCreateStringArray(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        kxSetStringElement(made.get(), i, texts[i].data(), texts[i].size());
    }
    return made;
}

Value Value::cellOfStrings(std::vector<std::u16string> const& texts) {
    Value made(kxCreateCellMatrix(1, texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        kxSetCell(made.get(), i, matrix::create(texts[i].data(), texts[i].size()));
    }
    return made;
}

Value Value::empty() {
    return Value(matrix::detail::do_create_numeric());
}

std::u16string Value::toString() const {
    return factory::extractString(get());
}

bool Value::toLogical() const {
    if (!kxIsLogical(get()) || !kxIsScalar(get())) {
        errors::raise(errors::NOT_A_LOGICAL_SCALAR, 1);
    }
    return kxGetLogicals(get())[0];
}

double Value::toNumber() const {
    return kxGetScalar(get());
}

std::string Value::className() const {
    char const* const name = kxGetObjectClass(get());
    return name ? name : "";
}

std::size_t Value::size() const noexcept {
    return kxGetNumberOfElements(get());
}

Value Value::element(std::size_t index) const {
    NXOObject* const object = nxGetArrayElement(get(), index);
    if (object == nullptr) {
        errors::raise(errors::NOT_AN_OBJECT);
    }
    return Value(internal::objectValue(object));
}

std::int32_t Value::enumerationValue() const {
    kxArray const* const underlying = nxGetUnderlyingArray(static_cast<kxArray const*>(get()));
    if (underlying == nullptr || kxIsEmpty(underlying)) {
        errors::raise(errors::NOT_AN_ENUMERATION, className());
    }
    return *static_cast<std::int32_t const*>(kxGetData(underlying));
}

std::optional<std::string> Value::enumerationLiteral() const {
    std::int32_t const value = enumerationValue();
    NXOClass* const cls = internal::lookupClass(internal::makeInterned(className()));
    if (cls != nullptr) {
        for (EnumerationLiteral const& literal : cls->getLiterals()) {
            if (literal.value == value) {
                return literal.name;
            }
        }
    }
    return std::nullopt;
}

bool Value::sameObject(Value const& other) const {
    if (!kxIsObjectArray(get()) || !kxIsObjectArray(other.get()) || size() == 0 ||
        other.size() == 0) {
        return false;
    }
    return kxGetObject(get(), 0) == kxGetObject(other.get(), 0);
}

}  // namespace nexo::frontend
