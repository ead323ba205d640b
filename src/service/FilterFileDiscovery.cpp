// Which file holds a model's filters (or its legacy exclusions), whether that file is in the
// legacy format, and how it becomes a model holding a VantorFilterManager.
#include <istream>

#include <boost/uuid/nil_generator.hpp>

#include "VantorOldXMLReader.hpp"
#include "host/Diagnostic.hpp"
#include "host/FilterCatalog.hpp"
#include "host/LoadSave.hpp"
#include "host/ModelParameters.hpp"
#include "lt/Filesystem.hpp"
#include "lt/I18n.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/io/IO.hpp"
#include "vantor/filter/Metadata.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterService.hpp"
#include "vantor/filter/VantorFilterSpecification.hpp"
#include "vantor/filter/base/Filters.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace vantor::filter {

namespace {
bvsPartName const filtersPartName(u"/vantor/filters.xml");
bvsPartName const exclusionsPartName(u"/vantor/exclusions.xml");
}  // namespace

std::u16string VantorFilterService::getModelParameterString(BVRootBD const* blockDiagram,
                                                            std::u16string const& parameterName) {
    return bvobject::blockDiagram::getParamAsStr(blockDiagram, lt::i18n::to_string(parameterName));
}

// The model parameter is tried first; only an empty parameter leads to the part stored in the
// package. On true, `fileName` is the file to read and `embedded` tells whether it was extracted
// from the package. On false, `fileName` is empty but `embedded` may already be true, so test the
// result before reading it.
bool VantorFilterService::hasExistingFilters(BVRootBD const* blockDiagram, std::u16string& fileName,
                                             bool& embedded, bool exclusions) {
    // getFilterManager passes the same two variables to two calls in a row. Without the reset, a
    // first call that found no package part would leave `embedded` true for a second call that
    // succeeds through the parameter.
    fileName.clear();
    embedded = false;
    if (!blockDiagram)
        return false;
    std::u16string const parameter = getModelParameterString(
        blockDiagram, exclusions ? u"VTModelExclusionFile" : u"VTModelFilterFile");
    if (!parameter.empty()) {
        // A parameter that names a missing file means no file, without a look at the package.
        if (!lt::filesystem::exists(parameter))
            return false;
        fileName = parameter;
        return true;
    }
    embedded = true;
    std::u16string extracted = bvBlockDiagramLoadSave::get(blockDiagram)
                                   ->extractPart(exclusions ? exclusionsPartName : filtersPartName);
    if (extracted.empty())
        return false;
    fileName = std::move(extracted);
    return true;
}

bool VantorFilterService::isOldFile(std::u16string const& fileName) {
    // A name without an 8-bit form names no file that could be opened: the answer is false, and
    // the XML parser reports the name.
    std::string nativeName;
    try {
        nativeName = lt::i18n::to_string(fileName);
    } catch (lithar::core::except::IException const&) {
        return false;
    }
    lt::filesystem::ifstream in(nativeName, std::ios_base::in);
    if (!in)
        return false;
    // The current format names itself on its second non-blank line; a read that finds
    // nothing left keeps what the buffer held.
    std::string line;
    for (int lineNumber = 0; lineNumber < 2; ++lineNumber) {
        in >> std::ws;
        if (in.peek() == std::char_traits<char>::eof())
            break;
        std::getline(in, line);
    }
    return line.find("OKF0") == std::string::npos;
}

okf::zero::Model VantorFilterService::restoreFromFile(std::u16string const& modelName,
                                                      std::u16string const& fileName) {
    okf::zero::Model model = newModel();
    try {
        if (isOldFile(fileName)) {
            // One transaction for the whole file: on its own, every addition to the manager's
            // list would save a copy of the list, which makes a long file quadratic.
            okf::zero::Transaction transaction = model->beginTransaction(false);
            VantorOldXMLReader reader;
            std::vector<VantorFilterSpecification> specifications =
                reader.read(fileName, modelName, model);
            VantorFilterManager manager =
                VantorFilterManager::create(model, boost::uuids::nil_uuid());
            manager->setModelName(modelName);
            auto& filters = manager->getFiltersMutable();
            filters.reserve(specifications.size());
            for (VantorFilterSpecification const& specification : specifications) {
                filters.add(specification);
            }
            transaction.commit();
        } else {
            VantorFilterManager::metaClass();
            VantorFilterSpecification::metaClass();
            IFilter::metaClass();
            BlockFilter::metaClass();
            TransitionFilter::metaClass();
            Metadata::metaClass();
            okf::zero::io::XmlParser(model).parseFile(fileName,
                                                      okf::zero::io::DO_NOT_UPDATE_MODEL_URI);
        }
    } catch (lithar::core::except::IException const& error) {
        bvsvThrowIExceptionFromDiagnostic(bvsvCreateDiagnosticFromIException(error, true), nullptr);
    } catch (...) {
        throwDiagnostic(bvcheck::filtercatalog::SerializationFileBadFormat(fileName));
    }
    return model;
}

}  // namespace vantor::filter
