// A method's signature and the kinds of type strings. Filled by
// `impl::Invoker::createSignature` (nexo/factory/impl/Invoker.hpp, which lists the type strings);
// owned by its method object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nexo::factory {

namespace impl {
class Invoker;
}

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

}  // namespace nexo::factory
