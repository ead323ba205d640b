// Errors of the object system.
//
// They are host errors (`kx::HostError`, raised through `kxErrMsgId`) of the component
// "nexo:object", whose English texts this library registers when it is loaded. Catch
// `kx::HostError` and compare `messageID().key()` with the constants below. The functions raise
// and never return.
#pragma once

#include "kx/HostError.hpp"

#include <string>
#include <utility>

namespace nexo::errors {

constexpr char const* COMPONENT = "nexo:object";

// Keys ({n}: the message arguments, in order).
constexpr char const* WRONG_NUMBER_OF_INPUTS = "WrongNumberOfInputs";  // method, given, min, max
constexpr char const* TOO_MANY_OUTPUTS = "TooManyOutputs";             // method, asked, max
constexpr char const* NOT_A_STRING = "NotAString";
constexpr char const* MUST_BE_CELL_ARRAY = "MustBeCellArray";
constexpr char const* MUST_BE_STRING = "MustBeString";             // 1-based cell index
constexpr char const* NOT_A_LOGICAL_SCALAR = "NotALogicalScalar";  // 1-based input index
constexpr char const* NOT_A_NUMERIC_SCALAR = "NotANumericScalar";  // type string
constexpr char const* NO_SUCH_CLASS = "NoSuchClass";               // class
constexpr char const* NO_SUCH_METHOD = "NoSuchMethod";             // method, class
constexpr char const* NO_SUCH_PROPERTY = "NoSuchProperty";         // property, class
constexpr char const* READ_ONLY_PROPERTY = "ReadOnlyProperty";     // property, class
constexpr char const* NO_OBJECT_BEHIND_RECEIVER = "NoObjectBehindReceiver";
constexpr char const* NAME_ALREADY_DEFINED = "NameAlreadyDefined";  // name
constexpr char const* NO_SUCH_PACKAGE = "NoSuchPackage";            // package path
constexpr char const* UNKNOWN_TYPE_STRING = "UnknownTypeString";    // type string
constexpr char const* TOO_MANY_INPUT_TYPES = "TooManyInputTypes";   // count
constexpr char const* STRING_TYPES_NOT_READY = "StringTypesNotReady";
constexpr char const* NOT_AN_ENUMERATION = "NotAnEnumeration";  // class
constexpr char const* NO_SUCH_LITERAL = "NoSuchLiteral";        // literal, class
constexpr char const* NOT_AN_OBJECT = "NotAnObject";
constexpr char const* ALREADY_BOUND = "AlreadyBound";           // class
constexpr char const* ABSTRACT_CLASS = "AbstractClass";         // class
constexpr char const* NOT_CONSTRUCTED = "NotConstructed";       // class
constexpr char const* MODULE_LOAD_FAILED = "ModuleLoadFailed";  // path, reason
constexpr char const* NO_MODULE_ENTRY = "NoModuleEntry";        // symbol, path

/// Registers the texts of "nexo:object" (idempotent; done at load time as well).
void registerCatalog();

/// "nexo:object:<key>", the identifier `kxErrMsgId` takes.
std::string identifier(char const* key);

/// Raises the host error ("nexo:object", key) with the given arguments (integers, 8-bit or UTF-16
/// strings).
template <class... Args>
[[noreturn]] void raise(char const* key, Args&&... args) {
    kxErrMsgId(identifier(key).c_str(), std::forward<Args>(args)...);
}

}  // namespace nexo::errors
