// Structures to builders: how a script's structure becomes the staged values of an element that
// a constructor or a createInto method is about to create.
//
// Each field names a property of the class (inherited properties too) and gives its value:
// - a single-valued attribute (string, Boolean, number, date-time, enumeration): one host value,
//   converted by the marshaler of the property's type (ValueMarshaler.hpp);
// - a many-valued attribute: a string array, or a cell array whose cells are each converted by
//   the marshaler; one `setOrAdd` per entry, in order;
// - a containment: a nested structure, 1x1 for a single-valued property, 1xN (any count) for a
//   many-valued one; each element becomes a child builder of the property's class, built by the
//   same rules one level deeper;
// - a plain reference: an element object (one for a single-valued property, an object array
//   for a many-valued one), or an empty value for none.
// A field that is not set in that element of the structure is left out. A structure is a host
// value whose class code, with the object bit (16) cleared, is 2, so code 18 passes too.
//
// Errors (raised before anything is created; the builder made so far is discarded):
//   unknown field                      "okf0:messages" "NoSuchProperty" (class.field)
//   derived or read-only property      "okf0:messages" "CannotSetReadOnlyProperty"
//   value of the wrong type or shape   "okf0:messages" "CannotCastIncompatibleTypes"
//   nested deeper than MAX_DEPTH       "okf0ki:messages" "StructureTooDeep"
//   `index` outside the structure, or not a structure   "okf0:messages" "InvalidValue"
//   a class without builder            the framework's "NoSuchType"
#pragma once

#include <cstddef>
#include <memory>

#include "okf/zero/Builder.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/meta/Meta.hpp"

struct kxArray;

namespace okf::zero::ki::detail {

/// Levels of nested structures below the top one, as many as the framework's parsers accept.
inline constexpr std::size_t MAX_DEPTH = 30;

/// True for a structure (class code 2 or 18).
bool isStructure(kxArray const* value);

/// A builder of `metaClass` for `model` staging the fields of element `index` of `structure`.
std::unique_ptr<ModelElement::Builder> createBuilderFromStruct(kxArray const* structure,
                                                               std::size_t index,
                                                               Model const& model,
                                                               meta::Class const& metaClass);

/// The same for a structure of any size: element `index` when it has one; a structure without
/// elements stages nothing (the plain builder of the class).
std::unique_ptr<ModelElement::Builder> createBuilderFromStructFirst(kxArray const* structure,
                                                                    std::size_t index,
                                                                    Model const& model,
                                                                    meta::Class const& metaClass);

}  // namespace okf::zero::ki::detail
