#include "host/FilterCatalog.hpp"

#include "lithar/core/Msgcat.hpp"

namespace bvcheck::filtercatalog {

void registerCatalog() {
    static bool const registered = [] {
        lithar::core::msgcat::registerCatalog(
            COMPONENT, {{"ModelNotLoaded", "The model '{1}' is not loaded."},
                        {"UnableToOpenModel", "Unable to open the model '{1}'."},
                        {"SerializationFileBadFormat",
                         "The filter file '{1}' is not in a format that can be read."}});
        return true;
    }();
    (void)registered;
}

namespace {
bool const m_catalogAtLoad = (registerCatalog(), true);
}  // namespace

ModelNotLoaded::ModelNotLoaded(std::u16string const& modelName)
    : MessageID(COMPONENT, "ModelNotLoaded", {modelName}) {
    registerCatalog();
}

UnableToOpenModel::UnableToOpenModel(std::u16string const& modelName)
    : MessageID(COMPONENT, "UnableToOpenModel", {modelName}) {
    registerCatalog();
}

SerializationFileBadFormat::SerializationFileBadFormat(std::u16string const& fileName)
    : MessageID(COMPONENT, "SerializationFileBadFormat", {fileName}) {
    registerCatalog();
}

}  // namespace bvcheck::filtercatalog
