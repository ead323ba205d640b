#include "Catalog.hpp"

#include "lithar/core/Msgcat.hpp"

#include <cstdio>

namespace host::impl {

void registerHostCatalogs() {
    static bool const registered = [] {
        using lithar::core::msgcat::registerCatalog;
        registerCatalog(
            "host:blockdiagram",
            {{"InvalidName", "'{1}' is not a valid block diagram name."},
             {"InvalidBlockPath", "'{1}' is not a valid block path."},
             {"InvalidSID", "'{1}' is not a valid SID."},
             {"NoSuchParent", "The block '{1}' has no parent block in its diagram."},
             {"DuplicateBlock", "The diagram has a block '{1}' already."},
             {"DuplicateSID", "The SID '{1}' is used already."},
             {"NullBlockDiagram", "No block diagram was given."},
             {"AlreadyLoaded", "A block diagram named '{1}' is loaded already."},
             {"InvalidHandle", "{1} is not the handle of a block of a loaded diagram."}});
        registerCatalog(
            "host:functions",
            {{"UndefinedFunction", "There is no host function '{1}'."},
             {"InvalidCall", "The call of host function '{1}' is malformed."},
             {"WrongNumberOfInputs", "Host function '{1}' takes {2} input(s)."},
             {"TooManyOutputs", "Host function '{1}' gives at most {2} output(s)."},
             {"InputNotText", "Input {2} of host function '{1}' must be text."},
             {"InputNotLogical", "Input {2} of host function '{1}' must be a logical scalar."},
             {"NoSuchBlockDiagram", "No block diagram is loaded for '{1}'."},
             {"FileNotFound", "The file '{1}' does not exist."}});
        registerCatalog(
            "host:loadsave",
            {{"CannotCreateTempDirectory", "Cannot create a temporary directory in '{1}': {2}"},
             {"CannotExtractPart", "Cannot extract the part '{1}' to '{2}': {3}"}});
        registerCatalog("host:userinfo",
                        {{"NoUserName", "The name of the current user cannot be found."}});
        registerCatalog("bvsv:diagnostic",
                        {{"UnexpectedException", "An unexpected exception occurred: {1}"},
                         {"UnknownException", "An exception of unknown type occurred."},
                         {"NullDiagnostic", "No diagnostic was given to throw."}});
        registerCatalog(
            "bvsv:string",
            {{"NotText", "An array of class code {1} holds no text."},
             {"IndexOutOfRange", "Text index {1} is out of range; the array holds {2}."},
             {"InvalidHandle", "{1} is not the handle of a block of a loaded diagram."}});
        return true;
    }();
    (void)registered;
}

namespace {
// Registered when the library is loaded, so that texts are there for message IDs made elsewhere.
bool const m_catalogsAtLoad = (registerHostCatalogs(), true);
}  // namespace

std::string handleText(double handle) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", handle);
    return buffer;
}

}  // namespace host::impl
