// The framework's scripting classes and the class loader that makes them.
//
// Nothing here is registered in a package: one class loader, registered with the object system
// when this library is loaded (and again, idempotently, by `ensureClassLoader`), answers
// `NXOClass::getClass` for names that no package defines:
// - "okf.zero.ModelElement": the root of every element class; no members;
// - the class of models, under the name of `okf::zero::Model::metaClass()` ("okf.zero.Model"):
//   its objects stand for models without keeping them alive (NativeObjects.hpp); no members;
// - the collection classes "okf.zero.Sequence", "okf.zero.Set", "okf.zero.Map",
//   "okf.zero.Multimap" (element collections) and "okf.zero.PrimitiveSequence",
//   "okf.zero.PrimitiveSet", "okf.zero.PrimitiveAssociativeCollection" (collections of values),
//   each with the read-only methods
//     "size"     () -> "any"      the number of entries, a double scalar
//     "at"       ("any") -> ...   the entry at a 1-based index: an element bound under its own
//                                 class (declared "okf.zero.ModelElement"), a value as a
//                                 character row (declared "any"); another index raises
//                                 "okf0ki:messages" "IndexOutOfRange"
//     "toArray"  () -> "any"      every entry: elements as a 1-by-N object array of their most
//                                 specific common class (0-by-0 of "okf.zero.ModelElement" when
//                                 empty), values as a 1-by-N string array
//   A collection object whose owner is no longer alive (or that stands for nothing) refuses
//   every method with "Korvane:class" "InvalidHandle". Values are read from collections of
//   strings; another value type raises the framework's "NoSuchType".
// - an enumeration class for every metamodel enumeration, named by its qualified name, its
//   literals those of the metamodel ("vantor.filter.FilterType", "vantor.filter.FilterMode");
// - a scripting class for every other metamodel class, under its qualified name, made on first
//   use: its superclass is the scripting class of the metaclass's superclass (down to
//   "okf.zero.ModelElement"), it answers the element interface query (OKF0WrapperInfo.hpp) and
//   has no members. "okf.zero.meta.Class" (the class of metaclass objects) comes this way, as
//   do the sibling filter library's "vantor.filter.IFilter" and its filter classes.
// A name that the metamodel does not know (yet) gets no class; asking again later may.
#pragma once

#include <string>

namespace okf::zero {
class AbstractCollection;
}

namespace okf::zero::ki {

inline constexpr char const* MODEL_ELEMENT_CLASS = "okf.zero.ModelElement";
inline constexpr char const* SEQUENCE_CLASS = "okf.zero.Sequence";
inline constexpr char const* SET_CLASS = "okf.zero.Set";
inline constexpr char const* MAP_CLASS = "okf.zero.Map";
inline constexpr char const* MULTIMAP_CLASS = "okf.zero.Multimap";
inline constexpr char const* PRIMITIVE_SEQUENCE_CLASS = "okf.zero.PrimitiveSequence";
inline constexpr char const* PRIMITIVE_SET_CLASS = "okf.zero.PrimitiveSet";
inline constexpr char const* PRIMITIVE_ASSOCIATIVE_CLASS =
    "okf.zero.PrimitiveAssociativeCollection";

/// Registers the framework's class loader with the object system once per process.
void ensureClassLoader();

/// The scripting class of a collection: an element collection by its generic interface
/// (sequence, else map, else multimap, else set, also without an interface); a collection of
/// values by its kind (1 sequence, 2 associative, otherwise set). Null: "okf.zero.Set".
char const* collectionClassName(AbstractCollection const* collection);

}  // namespace okf::zero::ki
