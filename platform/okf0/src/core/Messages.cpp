// The "okf0:messages" catalog and the message factories of the framework.
#include "okf/zero/Messages.hpp"

#include "lithar/core/Msgcat.hpp"

namespace okf::zero {

namespace {

// Registered on first use (every factory and reportException pass here), so that a message
// made before any throw still formats with its text.
void ensureCatalog() {
    // A function-local static is initialised once, even when several threads arrive together. If
    // the registration throws, the next call tries again.
    static bool const registered = [] {
        lithar::core::msgcat::registerCatalog(
            messages::COMPONENT,
            {
                {"CannotModifyProxy", "The element is an unresolved proxy and cannot be modified."},
                {"CannotCastIncompatibleTypes",
                 "A value of type '{1}' is not compatible with the type expected here."},
                {"CannotSetReadOnlyProperty", "The property '{1}' is read-only."},
                {"NoSuchType", "There is no registered type named '{1}'."},
                {"InvalidValue", "The value is not valid here."},
                {"CannotCreateWithoutModel", "An element cannot be created without a model."},
                {"NoSuchProperty", "The element has no property '{1}'."},
                {"ModelFrozen", "The model is frozen and cannot be changed."},
                {"TransactionAborted",
                 "The transaction was undone: a transaction nested in it ended without commit."},
                {"DuplicateIdentifier", "The model already holds an element with identifier {1}."},
                {"IncompatibleModel",
                 "The element cannot be given to '{1}': it belongs to another model or is no "
                 "longer alive."},
                {"ParseError", "Cannot read {1} at line {2}, column {3}: {4}"},
                {"FileError", "File '{1}': {2}"},
                {"CharacterNotAllowed",
                 "Property '{3}' of element {2} (class '{1}') holds the character {4}, which XML "
                 "does not allow: the model cannot be written as XML."},
            });
        return true;
    }();
    (void)registered;
}

// Arguments fill the placeholders by position: the first becomes {1}, the second {2}. Their order
// in each factory below must therefore match the numbers in the catalog text, and the key must be
// spelled exactly as it is there.
messages::MessageID make(char const* key,
                         std::vector<lithar::core::except::MessageArgument> args = {}) {
    ensureCatalog();
    return messages::MessageID(messages::COMPONENT, key, std::move(args));
}

}  // namespace

// Never returns normally. Callers rely on this: they go on to use a pointer right after the null
// check that calls it, or end a function with a return type here. The catalog is registered again
// for messages that were not built by make.
void reportException(lithar::core::except::MessageID const& message) {
    ensureCatalog();
    throw lithar::core::except::MessageException(message);
}

namespace messages {

MessageID CannotModifyProxy() {
    return make("CannotModifyProxy");
}
// The name is that of the value's type, not of the type expected: setPropertyValue passes the
// class of the element that doesn't fit.
MessageID CannotCastIncompatibleTypes(std::u16string const& valueTypeName) {
    return make("CannotCastIncompatibleTypes", {valueTypeName});
}
MessageID CannotSetReadOnlyProperty(std::u16string const& qualifiedPropertyName) {
    return make("CannotSetReadOnlyProperty", {qualifiedPropertyName});
}
MessageID NoSuchType(std::u16string const& typeName) {
    return make("NoSuchType", {typeName});
}
MessageID InvalidValue() {
    return make("InvalidValue");
}
// Raised by notifyCreated when the element has no model link.
MessageID CannotCreateWithoutModel() {
    return make("CannotCreateWithoutModel");
}
// The base setPropertyValue also uses this for a property that exists but is not many-valued.
MessageID NoSuchProperty(std::u16string const& qualifiedPropertyName) {
    return make("NoSuchProperty", {qualifiedPropertyName});
}
MessageID ModelFrozen() {
    return make("ModelFrozen");
}
MessageID TransactionAborted() {
    return make("TransactionAborted");
}
// Expects the text form made by detail::uuidText: 36 characters, with lowercase hex digits and
// four hyphens.
MessageID DuplicateIdentifier(std::u16string const& uuidText) {
    return make("DuplicateIdentifier", {uuidText});
}
// One message serves two cases in checkCompatibleModel, a dead element and one from another model.
// The name is that of the property that was to receive the element.
MessageID IncompatibleModel(std::u16string const& qualifiedPropertyName) {
    return make("IncompatibleModel", {qualifiedPropertyName});
}
MessageID ParseError(std::u16string const& source, std::int64_t line, std::int64_t column,
                     std::u16string const& description) {
    return make("ParseError", {source, line, column, description});
}
MessageID FileError(std::u16string const& fileName, std::u16string const& reason) {
    return make("FileError", {fileName, reason});
}
// The text names its placeholders out of order: it starts with {3}, the property, then {2}, the
// identifier, and {1}, the class. Reordering the arguments to follow the sentence would mix them
// up.
MessageID CharacterNotAllowed(std::u16string const& className, std::u16string const& uuidText,
                              std::u16string const& propertyName, std::u16string const& character) {
    return make("CharacterNotAllowed", {className, uuidText, propertyName, character});
}

}  // namespace messages
}  // namespace okf::zero
