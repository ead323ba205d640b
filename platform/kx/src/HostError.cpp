#include "kx/HostError.hpp"

#include "lithar/core/Msgcat.hpp"

namespace kx {

void registerHostErrorCatalog() {
    static bool const registered = [] {
        lithar::core::msgcat::registerCatalog("Korvane:class",
                                              {{"InvalidHandle", "Invalid or deleted object."}});
        lithar::core::msgcat::registerCatalog(
            "kx:array",
            {{"TooLarge", "An array of {1}-by-{2} elements is too large."},
             {"NotNumericClass", "Class code {1} is not a numeric class."},
             {"ComplexNotSupported", "Complex numeric arrays are not supported."},
             {"IndexOutOfRange", "Index {1} is out of range for an array of {2} elements."},
             {"NullArray", "{1} needs an array, not a null pointer."},
             {"NotAStructure", "{1} needs a structure array."},
             {"NotACellArray", "{1} needs a cell array."},
             {"InvalidFieldName", "'{1}' is not a valid field name."},
             {"DuplicateFieldName", "The field name '{1}' is given twice."},
             {"NoSuchField", "The structure has no field '{1}'."},
             {"SelfReference", "{1} cannot store an array in itself."},
             {"NotAScalarValue", "An array of class code {1} has no first element to read."},
             {"NotAnObjectArray", "{1} needs an object array."},
             {"NotAStringArray", "{1} needs a string array."},
             {"EnumerationNotInt32",
              "An enumeration value needs an int32 array, not one of class code {1}."}});
        return true;
    }();
    (void)registered;
}

namespace {
// Registered when the library is loaded, so that texts are there for message IDs made elsewhere.
bool const m_catalogAtLoad = (registerHostErrorCatalog(), true);
}  // namespace

HostError::HostError(lithar::core::except::MessageID id) : m_id(std::move(id)) {
    registerHostErrorCatalog();
}

std::unique_ptr<lithar::core::except::IException> HostError::clone() const {
    return std::make_unique<HostError>(*this);
}

void HostError::rethrow() const {
    throw *this;
}

lithar::core::except::MessageID messageIDFromIdentifier(
    char const* identifier, std::vector<lithar::core::except::MessageArgument> arguments) {
    std::string const text = identifier ? identifier : "";
    std::size_t const colon = text.rfind(':');
    if (colon == std::string::npos) {
        return {std::string(), text, std::move(arguments)};
    }
    return {text.substr(0, colon), text.substr(colon + 1), std::move(arguments)};
}

namespace detail {

void raise(char const* identifier, std::vector<lithar::core::except::MessageArgument> arguments) {
    throw HostError(messageIDFromIdentifier(identifier, std::move(arguments)));
}

}  // namespace detail
}  // namespace kx

void kxErrMsgId(char const* identifier) {
    kx::detail::raise(identifier, {});
}

void kxErrMsgId(lithar::core::except::MessageID const& id) {
    throw kx::HostError(id);
}
