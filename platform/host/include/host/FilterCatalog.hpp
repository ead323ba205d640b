// Messages of the host checking tool's filter catalog ("bvcheck:filtercatalog"), which the filter
// service raises as host diagnostics. Each message class is a `MessageID` with its argument, so
// it can be passed wherever a message ID is taken:
//     bvsvCreateDiagnostic(bvcheck::filtercatalog::ModelNotLoaded(name), u"")
// The English texts are registered when the library is loaded and again on first use.
#pragma once

#include "lithar/core/Except.hpp"

#include <string>

namespace bvcheck::filtercatalog {

constexpr char const* COMPONENT = "bvcheck:filtercatalog";

/// Registers the English texts of the catalog (idempotent).
void registerCatalog();

/// {1}: the model name that names no loaded model.
class ModelNotLoaded : public lithar::core::except::MessageID {
public:
    explicit ModelNotLoaded(std::u16string const& modelName);
};

/// {1}: the model name that the legacy exclusion reader could not open.
class UnableToOpenModel : public lithar::core::except::MessageID {
public:
    explicit UnableToOpenModel(std::u16string const& modelName);
};

/// {1}: the file name of a filter file that could not be read.
class SerializationFileBadFormat : public lithar::core::except::MessageID {
public:
    explicit SerializationFileBadFormat(std::u16string const& fileName);
};

}  // namespace bvcheck::filtercatalog
