// Making signatures.
//
// `createSignature` fills a method's signature slot from its input names, output type and input
// types. Type strings:
//   "NexoFactoryString scalar"  a string (the method converts it: `extractString`)
//   "NexoFactoryString vector"  a list of strings (`isStringVector` / a cell array of strings)
//   "logical scalar"            a bool: as an input the caller converts a logical or real numeric
//                               scalar and passes the native value; as an output the method
//                               writes the native value (impl/NativeSlots.hpp)
//   "uint8 scalar", "uint16 scalar"  native outputs written raw
//   "void"                      no result (outputs only)
//   "any", "char"               host values passed unconverted
//   a dotted class name         an object of that class (or an enumeration value of it)
// The two string types need `detail::initStringDataTypes` to have run in the process (else
// "nexo:object" "StringTypesNotReady"); any other string with a space raises
// "UnknownTypeString"; an empty output type raises "UnknownTypeString" too.
#pragma once

#include "nexo/factory/NexoMethod.hpp"

#include <initializer_list>

namespace nexo::factory::impl {

class Invoker {
public:
    /// Fills `slot`: `inputNames` as given (null is ""), `outputType`, and up to six input types
    /// (a single null pointer for none; more than six raise "TooManyInputTypes"). The optional
    /// count is reset to 0. On error `slot` is left unchanged.
    static void createSignature(char const* inputNames, char const* outputType,
                                std::initializer_list<char const*> inputTypes, Signature& slot);
    static void createSignature(char const* inputNames, char const* outputType,
                                std::initializer_list<char const*> inputTypes, Signature* slot) {
        createSignature(inputNames, outputType, inputTypes, *slot);
    }

    /// The kind of a type string (raises as described above).
    static TypeKind classify(char const* typeString);
};

}  // namespace nexo::factory::impl
