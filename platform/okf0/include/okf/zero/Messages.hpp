// The framework's error reporting: message IDs of component "okf0:messages".
//
// `reportException` throws the exception of a message ID (a lithar::core::except::IException)
// and never returns. The factories below make the framework's messages; each key has an English
// text in the "okf0:messages" catalog.
#pragma once

#include <cstdint>
#include <string>

#include "lithar/core/Except.hpp"

namespace okf::zero {

[[noreturn]] void reportException(lithar::core::except::MessageID const& message);

namespace messages {
using lithar::core::except::MessageID;
inline constexpr char const* COMPONENT = "okf0:messages";

MessageID CannotModifyProxy();
MessageID CannotCastIncompatibleTypes(std::u16string const& valueTypeName);
MessageID CannotSetReadOnlyProperty(std::u16string const& qualifiedPropertyName);
MessageID NoSuchType(std::u16string const& typeName);
MessageID InvalidValue();
MessageID CannotCreateWithoutModel();
// The framework's own:
MessageID NoSuchProperty(std::u16string const& qualifiedPropertyName);
MessageID ModelFrozen();
MessageID TransactionAborted();
MessageID DuplicateIdentifier(std::u16string const& uuidText);
MessageID IncompatibleModel(std::u16string const& qualifiedPropertyName);
/// A document could not be read: file (or "<string>"), line or offset, what was wrong.
MessageID ParseError(std::u16string const& source, std::int64_t line, std::int64_t column,
                     std::u16string const& description);
/// A file could not be opened, written or replaced.
MessageID FileError(std::u16string const& fileName, std::u16string const& reason);
/// A value that the XML form cannot carry: the element's class and identity, the property, and
/// the character ("U+0001").
MessageID CharacterNotAllowed(std::u16string const& className, std::u16string const& uuidText,
                              std::u16string const& propertyName, std::u16string const& character);
}  // namespace messages

}  // namespace okf::zero
