// okf::zero::ki, the model framework's scripting support: how model elements, models,
// metaclasses, collections and metamodel values reach scripts through the object system.
//
// Built on the model framework (okf0) and the object system (nexo, kx); nothing here knows the
// libraries that use it. The pieces, one header each:
//   EmptyParentPackage.hpp  package descriptions and the registration that makes missing parents
//   OKF0WrapperInfo.hpp     base of class descriptions over element handles: interface query,
//                           release, the default definition with "destroy"
//   FrameworkClasses.hpp    the framework's scripting classes and the class loader
//   NativeObjects.hpp       scripting objects of models, elements and collections, and back
//   ValueMarshaler.hpp      marshalers per metamodel type and their registry (host forms)
//   PrimitiveProperty.hpp   a property served by a metamodel property and its marshaler
//   StructBuilders.hpp      structures to builders
//   Uuid.hpp                identities given as text
//   Messages.hpp            the messages of "okf0ki:messages"
//
// Decisions (what the scripting support's users may rely on):
// - Every framework class is made by one class loader and joins no package, so a library's own
//   package registration (of any path) is never disturbed.
// - Elements are bound by their `ModelElement::Impl*` address and collections by their
//   `AbstractCollection*` address; a binding holds one reference on the element, or on the
//   collection's owner, which the object's release drops.
// - A model's object holds no reference; the end of the model's life (okf0's model callback)
//   retracts its binding.
// - Host forms of values: ValueMarshaler.hpp (date-times as ISO 8601 text to the microsecond).
// - Indices that scripts give are 1-based, as in the host language.
// Single-threaded like the object system, except the marshaler registry, which is guarded.
#pragma once

#include "okf/zero/ki/EmptyParentPackage.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"
#include "okf/zero/ki/Messages.hpp"
#include "okf/zero/ki/NativeObjects.hpp"
#include "okf/zero/ki/OKF0WrapperInfo.hpp"
#include "okf/zero/ki/PrimitiveProperty.hpp"
#include "okf/zero/ki/StructBuilders.hpp"
#include "okf/zero/ki/Uuid.hpp"
#include "okf/zero/ki/ValueMarshaler.hpp"
