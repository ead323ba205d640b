#include "nexo/factory/NexoMethod.hpp"

#include "nexo/Errors.hpp"
#include "nexo/factory/Strings.hpp"
#include "nexo/factory/impl/Invoker.hpp"
#include "nexo/factory/impl/MethodImpl.hpp"

#include <cstring>
#include <string_view>
#include <utility>

namespace nexo::factory {

void Signature::setOptionalCount(int count) {
    if (count < 0 || count > getInputCount()) {
        errors::raise(errors::WRONG_NUMBER_OF_INPUTS, "setOptionalCount", count, 0,
                      getInputCount());
    }
    m_optionalCount = count;
}

NexoMethod::NexoMethod(char const* name, MethodAttributes attributes, char const* description)
    : m_name(name ? name : ""),
      m_description(description ? description : ""),
      m_attributes(attributes) {
}

NexoMethod::~NexoMethod() = default;

namespace impl {

void MethodImpl::invoke(int* nOut, kxArray** result, int nIn, kxArray** in) {
    m_invoke(*this, nOut, result, nIn, in);
}

TypeKind Invoker::classify(char const* typeString) {
    std::string_view const type = typeString ? typeString : "";
    struct Named {
        std::string_view text;
        TypeKind kind;
    };
    static constexpr Named NAMED[] = {
        {"NexoFactoryString scalar", TypeKind::STRING_SCALAR},
        {"NexoFactoryString vector", TypeKind::STRING_VECTOR},
        {"logical scalar", TypeKind::LOGICAL_SCALAR},
        {"uint8 scalar", TypeKind::UINT8_SCALAR},
        {"uint16 scalar", TypeKind::UINT16_SCALAR},
        {"void", TypeKind::VOID},
        {"any", TypeKind::ANY},
        {"char", TypeKind::CHAR},
    };
    for (Named const& named : NAMED) {
        if (type == named.text) {
            if ((named.kind == TypeKind::STRING_SCALAR || named.kind == TypeKind::STRING_VECTOR) &&
                !detail::stringDataTypesReady()) {
                errors::raise(errors::STRING_TYPES_NOT_READY);
            }
            return named.kind;
        }
    }
    if (type.empty() || type.find(' ') != std::string_view::npos) {
        errors::raise(errors::UNKNOWN_TYPE_STRING, std::string(type));
    }
    return TypeKind::CLASS_NAME;
}

void Invoker::createSignature(char const* inputNames, char const* outputType,
                              std::initializer_list<char const*> inputTypes, Signature& slot) {
    Signature made;
    made.m_inputNames = inputNames ? inputNames : "";
    made.m_outputType = outputType ? outputType : "";
    made.m_outputKind = classify(outputType);
    bool const none = inputTypes.size() == 1 && *inputTypes.begin() == nullptr;
    if (!none) {
        if (inputTypes.size() > 6) {
            errors::raise(errors::TOO_MANY_INPUT_TYPES, inputTypes.size());
        }
        for (char const* type : inputTypes) {
            TypeKind const kind = classify(type);
            if (kind == TypeKind::VOID) {
                errors::raise(errors::UNKNOWN_TYPE_STRING, "void");
            }
            made.m_inputTypes.emplace_back(type);
            made.m_inputKinds.push_back(kind);
        }
    }
    slot = std::move(made);
}

}  // namespace impl
}  // namespace nexo::factory
