// Methods of factory classes: the attribute word, the signature and the method object.
//
// A library subclasses `NexoMethod` once per scripting method, overrides `invoke`, makes the
// object with `new` (zero-filled `calloc` through `ZeroedAllocation`; a null answer throws
// `lithar::core::except::bad_alloc`, a throwing constructor releases the memory with `ylFree`),
// fills its signature with `impl::Invoker::createSignature` and hands it to the class object's
// `addMethod`, which owns it from then on (and disposes of it with `delete`).
//
// The invoke protocol (what a host, and the front end, do):
// - `nOut` points to the number of outputs produced, 0 on entry; the method sets it (1 for a
//   result, 0 for none);
// - `result` is null when the caller wants no result; otherwise it points to a zeroed,
//   pointer-aligned slot of at least 8 bytes, into which the method writes either a new host value
//   it gives to the caller (`*result = kxCreate...`) or, for the output types "logical scalar",
//   "uint8 scalar" and "uint16 scalar", the native value itself (impl/NativeSlots.hpp). For a
//   constructor `*result` is the object under construction (see BindingRegistry);
// - `nIn` inputs `in[0 .. nIn)`, lent for the call; input 0 is the receiver of an instance
//   method. Inputs typed "logical scalar" arrive as native bools in their slot; every other
//   input arrives as the host value the caller gave, unconverted.
// Before calling `invoke` the caller has checked the input count against the signature (between
// its input count minus the optional count and its input count) and the output count (at most 1
// for a result, 0 for "void").
#pragma once

#include "nexo/Allocation.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct kxArray;

namespace nexo::factory {

namespace impl {
class Invoker;
}

/// A method's attribute word: bits as the object system reads them.
class MethodAttributes {
public:
    static constexpr std::uint32_t NOT_LOCKED = 0x1;
    static constexpr std::uint32_t HIDDEN = 0x2;
    static constexpr std::uint32_t SEALED = 0x4;
    static constexpr std::uint32_t STATIC = 0x8;
    static constexpr std::uint32_t ABSTRACT = 0x10;
    static constexpr std::uint32_t DESTRUCTIBLE = 0x20;
    static constexpr std::uint32_t ACCESS_MASK = 0x1c0;  ///< member access other than the default
    static constexpr std::uint32_t OVERRIDES_ALL_SIGNATURES = 0x200;

    constexpr MethodAttributes(std::uint32_t word = 0) noexcept : m_word(word) {}
    constexpr std::uint32_t word() const noexcept { return m_word; }
    constexpr bool has(std::uint32_t bits) const noexcept { return (m_word & bits) == bits; }
    constexpr bool isStatic() const noexcept { return has(STATIC); }

private:
    std::uint32_t m_word = 0;
};

/// The kind of a type string (see impl/Invoker.hpp for the strings).
enum class TypeKind : std::uint8_t {
    STRING_SCALAR,   ///< "NexoFactoryString scalar"
    STRING_VECTOR,   ///< "NexoFactoryString vector"
    LOGICAL_SCALAR,  ///< "logical scalar"
    UINT8_SCALAR,    ///< "uint8 scalar"
    UINT16_SCALAR,   ///< "uint16 scalar"
    VOID,            ///< "void"
    ANY,             ///< "any"
    CHAR,            ///< "char"
    CLASS_NAME,      ///< a dotted class name (classes and enumerations)
};

/// A method's signature: input names, output type, input types and the optional count. Filled
/// by `impl::Invoker::createSignature`; owned by its method object.
class Signature {
public:
    /// Input names as given (space separated, "" for none).
    std::string const& getInputNames() const noexcept { return m_inputNames; }
    std::string const& getOutputType() const noexcept { return m_outputType; }
    TypeKind getOutputKind() const noexcept { return m_outputKind; }
    std::vector<std::string> const& getInputTypes() const noexcept { return m_inputTypes; }
    std::vector<TypeKind> const& getInputKinds() const noexcept { return m_inputKinds; }
    int getInputCount() const noexcept { return static_cast<int>(m_inputTypes.size()); }

    /// The optional-count operation: that many trailing inputs may be left out by the caller
    /// (0 up to the input count; anything else raises "nexo:object" "WrongNumberOfInputs").
    void setOptionalCount(int count);
    int getOptionalCount() const noexcept { return m_optionalCount; }
    /// The least number of inputs a caller must give.
    int getMinimumInputs() const noexcept { return getInputCount() - m_optionalCount; }

private:
    friend class impl::Invoker;
    std::string m_inputNames;
    std::string m_outputType;
    TypeKind m_outputKind = TypeKind::VOID;
    std::vector<std::string> m_inputTypes;
    std::vector<TypeKind> m_inputKinds;
    int m_optionalCount = 0;
};

/// Base of method objects. Virtual operations, in slot order: destructor, deleting destructor
/// (releases with `ylFree`), `invoke`.
class NexoMethod : public ZeroedAllocation {
public:
    NexoMethod(char const* name, MethodAttributes attributes, char const* description);
    virtual ~NexoMethod();
    virtual void invoke(int* nOut, kxArray** result, int nIn, kxArray** in) = 0;

    std::string const& getName() const noexcept { return m_name; }
    std::string const& getDescription() const noexcept { return m_description; }
    MethodAttributes getAttributes() const noexcept { return m_attributes; }
    /// The method's signature slot, to be filled by `impl::Invoker::createSignature`.
    Signature& signature() noexcept { return m_signature; }
    Signature const& signature() const noexcept { return m_signature; }

    NexoMethod(NexoMethod const&) = delete;
    NexoMethod& operator=(NexoMethod const&) = delete;

private:
    std::string m_name;
    std::string m_description;
    MethodAttributes m_attributes;
    Signature m_signature;
};

}  // namespace nexo::factory
