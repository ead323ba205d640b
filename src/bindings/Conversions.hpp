// The conversions every scripting class shares: names, receivers, inputs and results.
//
// Receivers and element values are found through the object system's interface query by the
// qualified name of a model class; element results are bound through the binding registry, the
// binding holding one reference on its element (taken here when the call bound it). Strings
// cross as UTF-16 with their length, so an embedded U+0000 survives. Nothing here keeps state
// between calls; every interned name is made again when it is needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kx/Kx.hpp"
#include "nexo/factory/impl/HandleConversion.hpp"
#include "nexo/internal/Interned.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/meta/Meta.hpp"
#include "vantor/filter/base/FilterMode.hpp"
#include "vantor/filter/base/FilterType.hpp"

namespace vantor::filter::ki {

/// Type strings of signatures and properties.
inline constexpr char const* STRING_SCALAR = "NexoFactoryString scalar";
inline constexpr char const* STRING_VECTOR = "NexoFactoryString vector";
inline constexpr char const* LOGICAL_SCALAR = "logical scalar";

inline constexpr char const* FILTER_TYPE_CLASS = "vantor.filter.FilterType";
inline constexpr char const* FILTER_MODE_CLASS = "vantor.filter.FilterMode";

/// The interned identifier of `name`; null or "" gives the null identifier without asking the
/// object system.
nexo::internal::Interned internName(char const* name);

/// The qualified name that `cls` carries ("vantor.filter.FilterManager").
std::string const& classNameOf(okf::zero::meta::Class const& cls);

/// The receiver conversion: the handle of the element of class X behind object 0 of `value`,
/// with a reference of its own; empty when the value has no elements or holds no element of X.
template <class X>
X toReceiver(kxArray const* value) {
    return nexo::factory::impl::handleFromValue<X>(value,
                                                   internName(classNameOf(X::metaClass()).c_str()));
}

/// The value of an enumeration input of class `className`: no elements gives 0, an enumeration
/// value of that class its first underlying int32, anything else 0. Never raises.
std::int32_t enumerationValue(kxArray const* value, char const* className);

/// `FilterType` inputs of the two manager classes.
FilterType toFilterType(kxArray const* value);

/// "NexoFactoryString scalar" inputs.
std::u16string toString(kxArray const* value);
/// "NexoFactoryString vector" inputs: a string vector, or a cell array of character arrays.
std::vector<std::u16string> toStrings(kxArray const* value);

/// A new host character array holding `text`, its length included.
kxArray* fromString(std::u16string const& text);

/// The scripting object of `element` (a new value owned by the caller), bound under the
/// element's own class, or under `declared` for an empty handle.
kxArray* bindElement(okf::zero::ModelElement const& element,
                     okf::zero::meta::Class const& declared);

/// The marshaler type strings of `FilterType` and `FilterMode` inputs.
char const* filterTypeTypeString();
char const* filterModeTypeString();

/// Raises "Korvane:class" "InvalidHandle"; never returns.
[[noreturn]] void raiseInvalidHandle();
/// Raises "okf0:messages" "InvalidValue" (inputs in a combination that is refused).
[[noreturn]] void raiseInvalidValue();

}  // namespace vantor::filter::ki
