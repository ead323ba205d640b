// Forward declarations of the model framework's types.
#pragma once

#include <boost/uuid/uuid.hpp>

namespace okf::zero {

class ElementImpl;
// Nested types such as ModelElement::Builder cannot be forward-declared here; naming them needs
// the full class definition.
class ModelElement;
class Model;
class ModelConstellation;
class Transaction;
class Value;
class ValueMeta;
class AbstractCollection;
class AbstractOwnedCollection;
// Untyped base of the two element templates below; PrimitiveSequence derives from
// AbstractOwnedCollection directly.
class ElementSequenceBase;
template <class T>
class ElementSequence;
template <class T>
class UnorderedElementSet;
template <class T>
class PrimitiveSequence;
class ProxyId;

namespace meta {
class Type;
class PrimitiveType;
class Enumeration;
class StructuredType;
class Class;
class TypedElement;
class Property;
class Operation;
class Argument;
class Package;
class MetaRegistry;
class PropertySerializerRegistry;
class AbstractMethodInvoker;
}  // namespace meta

namespace query {
// The definition must sit in this same namespace, or it declares a different class.
class AbstractQuery;
}

}  // namespace okf::zero
