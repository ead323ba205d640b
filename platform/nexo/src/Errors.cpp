#include "nexo/Errors.hpp"

#include "lithar/core/Msgcat.hpp"

namespace nexo::errors {

void registerCatalog() {
    static bool const registered = [] {
        lithar::core::msgcat::registerCatalog(
            COMPONENT,
            {{WRONG_NUMBER_OF_INPUTS, "{1} takes {3} to {4} inputs, not {2}."},
             {TOO_MANY_OUTPUTS, "{1} gives at most {3} outputs; {2} were asked for."},
             {NOT_A_STRING, "The value must be a string."},
             {MUST_BE_CELL_ARRAY, "The value must be a string array or a cell array of strings."},
             {MUST_BE_STRING, "Cell {1} of the cell array must be a string."},
             {NOT_A_LOGICAL_SCALAR, "Input {1} must be a logical or real numeric scalar."},
             {NOT_A_NUMERIC_SCALAR, "The value must be a real numeric scalar fitting '{1}'."},
             {NO_SUCH_CLASS, "There is no class '{1}'."},
             {NO_SUCH_METHOD, "There is no method '{1}' for class '{2}'."},
             {NO_SUCH_PROPERTY, "There is no property '{1}' for class '{2}'."},
             {READ_ONLY_PROPERTY, "The property '{1}' of class '{2}' cannot be set."},
             {NO_OBJECT_BEHIND_RECEIVER, "There is no valid object behind the receiver."},
             {NAME_ALREADY_DEFINED, "The name '{1}' is defined already."},
             {NO_SUCH_PACKAGE, "There is no package '{1}'."},
             {UNKNOWN_TYPE_STRING, "'{1}' is not a type of a signature."},
             {TOO_MANY_INPUT_TYPES, "A signature takes at most six input types, not {1}."},
             {STRING_TYPES_NOT_READY,
              "String types are used before the string data types were initialised."},
             {NOT_AN_ENUMERATION, "The class '{1}' is not an enumeration."},
             {NO_SUCH_LITERAL, "The enumeration '{2}' has no literal '{1}'."},
             {NOT_AN_OBJECT, "The value must be an object."},
             {ALREADY_BOUND, "The native object is bound to another object of class '{1}'."},
             {ABSTRACT_CLASS, "The abstract class '{1}' cannot be constructed."},
             {NOT_CONSTRUCTED, "The constructor of '{1}' bound no native object."},
             {MODULE_LOAD_FAILED, "The module '{1}' could not be loaded: {2}"},
             {NO_MODULE_ENTRY, "The module '{2}' has no entry point '{1}'."}});
        return true;
    }();
    (void)registered;
}

namespace {
// Registered when the library is loaded, so that texts are there for every error raised later.
bool const m_catalogAtLoad = (registerCatalog(), true);
}  // namespace

std::string identifier(char const* key) {
    registerCatalog();
    return std::string(COMPONENT) + ":" + key;
}

}  // namespace nexo::errors
