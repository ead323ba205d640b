#include "vantor/filter/VantorFilterService.hpp"

#include <algorithm>
#include <memory>

#include <boost/uuid/nil_generator.hpp>

#include "ServiceDiagnostics.hpp"
#include "host/BlockDiagramSet.hpp"
#include "host/Diagnostic.hpp"
#include "host/FilterCatalog.hpp"
#include "host/HostFunctions.hpp"
#include "host/KxStrings.hpp"
#include "kx/Kx.hpp"
#include "kx/Matrix.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/io/IO.hpp"
#include "vantor/filter/FilterResultImpl.hpp"
#include "vantor/filter/Metadata.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterSpecification.hpp"
#include "vantor/filter/base/Filters.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace vantor::filter {

// A plain pointer, so program exit does not by itself run the service's destructor; getInstance
// fills it on the first call.
VantorFilterService* VantorFilterService::m_filterServiceInstance = nullptr;

namespace {

/// A UTF-16 character array for a host function's input; a failed creation becomes the empty
/// 0-by-0 double array.
kxArray* makeStringInput(std::u16string const& text) {
    kxArray* array = matrix::create(text.data(), text.size());
    return array ? array : matrix::detail::do_create_numeric();
}

// A logical scalar, with the same fallback as makeStringInput when the creation yields null.
kxArray* makeFlagInput(bool flag) {
    kxArray* array = kxCreateLogicalScalar(flag);
    return array ? array : matrix::detail::do_create_numeric();
}

/// Destroys the inputs of a host-function call when the call is over. Made empty and filled
/// one input at a time, so that inputs made before a failing one are destroyed too.
template <std::size_t N>
struct Inputs {
    kxArray* arrays[N] = {};
    ~Inputs() {
        for (kxArray* array : arrays)
            kxDestroyArray(array);
    }
};

/// The output converted into `target` (a character array), or an empty target.
void takeOutput(kxArray* output, std::u16string& target) {
    if (output && bvsvKxIsChar(output)) {
        target = bvsvGetUStringFromKxArray(output, 0, 0);
    } else {
        target.clear();
    }
}

/// Stores the pair under the name, then gives the manager that name and the file name; a
/// manager whose names cannot be set leaves the cache again.
void storeNamed(VantorFilterService::ManagerCache& cache, std::u16string const& modelName,
                VantorFilterService::ManagerEntry const& entry, std::u16string const& fileName) {
    // The iterator lets the rollback remove exactly this entry. The callers have already looked
    // the name up without success, so this normally adds an entry rather than overwriting one.
    auto const stored = cache.insert_or_assign(modelName, entry).first;
    try {
        entry.first->setModelName(modelName);
        entry.first->setFileName(fileName);
    } catch (...) {
        cache.erase(stored);
        throw;
    }
}

}  // namespace

namespace detail {
void throwServiceDiagnostic(lithar::core::except::MessageID const& message) {
    bvsvThrowIExceptionFromDiagnostic(bvsvCreateDiagnostic(message, u""), nullptr);
}
}  // namespace detail

VantorFilterService::VantorFilterService()
    : transientModel(newModel()), resultsReleaseThreshold(MIN_RESULTS_BEFORE_RELEASE) {
}

// Sets the release order here instead of leaving it to the order of the member declarations: the
// transient model goes first, while the managers are still cached, then the justification
// managers, then the filter managers.
VantorFilterService::~VantorFilterService() {
    transientModel = okf::zero::Model();
    justificationManagers.clear();
    filterManagers.clear();
}

VantorFilterService* VantorFilterService::getInstance() {
    if (!m_filterServiceInstance)
        m_filterServiceInstance = new VantorFilterService();
    return m_filterServiceInstance;
}

// Every call gives a separate model with a work queue factory of its own, so managers of different
// names do not share one.
okf::zero::Model VantorFilterService::newModel() {
    return okf::zero::Model::create(boost::uuids::nil_uuid(), okf::zero::ModelConstellation(),
                                    std::make_shared<okf::zero::DefaultWorkQueueFactory>());
}

void VantorFilterService::throwDiagnostic(lithar::core::except::MessageID const& message) {
    detail::throwServiceDiagnostic(message);
}

// ---- the main road ------------------------------------------------------------------------

VantorFilterManager VantorFilterService::getFilterManager(std::u16string const& modelName) {
    // The key is the name exactly as the caller gave it, even where getBlockDiagram resolves that
    // name to the diagram's top level.
    if (auto cached = filterManagers.find(modelName); cached != filterManagers.end()) {
        return cached->second.first;
    }
    BVRootBD* blockDiagram = getBlockDiagram(modelName);

    std::u16string fileName;
    bool embedded = false;
    // A filter file wins: exclusions are not even looked for when one exists.
    if (hasExistingFilters(blockDiagram, fileName, embedded, false)) {
        return getFilterManagerFromFile(modelName, fileName);
    }
    // With neither filters nor exclusions, the empty file name asks for an empty manager. That one
    // is cached too, so later requests do not search again.
    if (!hasExistingFilters(blockDiagram, fileName, embedded, true)) {
        return getFilterManagerFromFile(modelName, u"");
    }

    // Legacy exclusions: the checking tool converts them and names where to keep the result.
    std::u16string saveAs;
    std::u16string restoreFrom;
    bvsvDiagnosticImpl* diagnostic = nullptr;
    {
        // The inner block ends the life of the three inputs before a diagnostic is thrown below.
        Inputs<3> inputs;
        inputs.arrays[0] = makeStringInput(modelName);
        inputs.arrays[1] = makeStringInput(fileName);
        inputs.arrays[2] = makeFlagInput(embedded);
        // The outputs come in this order: first the file to save the converted filters to, then
        // the file to load them from.
        diagnostic = evalHostFunctionPair("bvcheck.writeFiltersToNewFile", inputs.arrays, saveAs,
                                          restoreFrom);
    }
    if (diagnostic)
        bvsvThrowIExceptionFromDiagnostic(diagnostic, nullptr);
    VantorFilterManager manager = getFilterManagerFromFile(modelName, restoreFrom);
    // Cached already: should the save fail, the next request returns this manager and does
    // not migrate again.
    manager->saveToFile(saveAs, false);
    return manager;
}

VantorFilterManager VantorFilterService::getFilterManagerFromFile(std::u16string const& modelName,
                                                                  std::u16string const& fileName) {
    // A cached manager wins even when `fileName` names another file; to load a different file
    // under this name, remove the entry first.
    if (auto cached = filterManagers.find(modelName); cached != filterManagers.end()) {
        return cached->second.first;
    }
    okf::zero::Model model;
    VantorFilterManager manager;
    if (fileName.empty()) {
        model = newModel();
        manager = VantorFilterManager::create(model, boost::uuids::nil_uuid());
    } else {
        model = restoreFromFile(modelName, fileName);
        manager = getVantorManager(model);
        // A file written for model "a" may be loaded for model "b"; its BVIDs are then renamed to
        // "b". This has to happen before storeNamed, which sets the manager's model name and so
        // would make the two names equal. Legacy files skip the rename, because restoreFromFile
        // has already given their manager this name.
        if (manager->getModelName() != modelName)
            manager->renameBVIDs(modelName);
    }
    storeNamed(filterManagers, modelName, ManagerEntry(manager, model), fileName);
    return manager;
}

// Simpler than getFilterManager: only the model parameter is consulted, without an existence
// check, package part or legacy format. The file is JSON, and parse errors leave as the parser
// throws them, before anything is cached.
VantorFilterManager VantorFilterService::getJustificationManager(std::u16string const& modelName) {
    if (auto cached = justificationManagers.find(modelName);
        cached != justificationManagers.end()) {
        return cached->second.first;
    }
    BVRootBD* blockDiagram = getBlockDiagram(modelName);
    std::u16string const fileName =
        getModelParameterString(blockDiagram, u"VTModelJustificationFile");
    okf::zero::Model model = newModel();
    VantorFilterManager manager;
    if (!fileName.empty()) {
        VantorFilterManager::metaClass();
        VantorFilterSpecification::metaClass();
        IFilter::metaClass();
        BlockFilter::metaClass();
        Metadata::metaClass();
        okf::zero::io::JSONParser(model).parseFile(fileName,
                                                   okf::zero::io::DO_NOT_UPDATE_MODEL_URI);
        manager = getVantorManager(model);
    } else {
        manager = VantorFilterManager::create(model, boost::uuids::nil_uuid());
    }
    storeNamed(justificationManagers, modelName, ManagerEntry(manager, model), fileName);
    return manager;
}

// Any call may prune first, so whoever wants to keep a result must hold a reference to it; being
// in the model is not enough.
okf::zero::Model VantorFilterService::getTransientModel() {
    releaseUnreferencedResults();
    return transientModel;
}

VantorFilterManager VantorFilterService::getVantorManager(okf::zero::Model model) {
    // An element released from its container (a replaced metadata or filtered item) stays at
    // the top level and is saved there, beside the manager: the one manager among the top-level
    // elements is the model's. With none, or with several (no telling which one holds the
    // filters), a new one is made; the other elements stay as they are.
    VantorFilterManager found;
    for (okf::zero::ModelElement const& element : model->getTopLevelElements()) {
        if (VantorFilterManager manager = okf::zero::element_cast<VantorFilterManager>(element)) {
            if (found)
                return VantorFilterManager::create(model, boost::uuids::nil_uuid());
            found = manager;
        }
    }
    return found ? found : VantorFilterManager::create(model, boost::uuids::nil_uuid());
}

BVRootBD* VantorFilterService::getBlockDiagram(std::u16string const& modelName) {
    if (BVRootBD* found = bvBlockDiagramSet::nameToBlockDiagram(bvsvString(modelName))) {
        return found;
    }
    // The name may be that of a diagram inside a loaded one: ask the host for its top level.
    // A failed evaluation leaves the name as it was; the second lookup then fails too.
    std::u16string topLevel = modelName;
    {
        Inputs<1> inputs;
        inputs.arrays[0] = makeStringInput(modelName);
        // The wrapper gives up the diagnostic to its caller, so one that is not thrown has to be
        // destroyed here.
        if (bvsvDiagnosticImpl* ignored = evalHostFunction("bdtop", inputs.arrays, topLevel)) {
            bvsvDestroyDiagnostic(ignored);
        }
    }
    if (BVRootBD* found = bvBlockDiagramSet::nameToBlockDiagram(bvsvString(topLevel))) {
        return found;
    }
    // The message carries the name that was asked for, not the top level the host may have
    // returned.
    throwDiagnostic(bvcheck::filtercatalog::ModelNotLoaded(modelName));
}

// A name is listed once per cache: a model with both a filter and a justification manager appears
// twice.
std::vector<std::u16string> VantorFilterService::getCurrentModels() const {
    std::vector<std::u16string> names;
    names.reserve(filterManagers.size() + justificationManagers.size());
    for (auto const& entry : filterManagers)
        names.push_back(entry.first);
    for (auto const& entry : justificationManagers)
        names.push_back(entry.first);
    return names;
}

// Drops both managers without saving them here. A name that is not cached is no error, and the
// next request for it loads from the file again.
void VantorFilterService::remove(std::u16string const& modelName) {
    filterManagers.erase(modelName);
    justificationManagers.erase(modelName);
}

// The transient model and its results are not touched.
void VantorFilterService::clear() {
    filterManagers.clear();
    justificationManagers.clear();
}

// The entry is dropped, not moved to another key, so the next request builds its manager anew.
void VantorFilterService::handleModelNameChange(BVRootBD* /*blockDiagram*/,
                                                std::u16string const& modelName) {
    remove(modelName);
}

void VantorFilterService::handleModelClose(std::u16string const& modelName) {
    remove(modelName);
}

// ---- host functions ----------------------------------------------------------------------

bvsvDiagnosticImpl* VantorFilterService::evalHostFunction(std::string const& functionName,
                                                          kxArray* inputs[1],
                                                          std::u16string& output) {
    // Starts as null so that each exit can destroy the slot whether or not the host filled it. On
    // failure `output` keeps its old value, which getBlockDiagram depends on; on success an output
    // that is not text empties it.
    kxArray* outputs[1] = {nullptr};
    try {
        // A failing host function is reported through the returned diagnostic; the surrounding try
        // is for exceptions, such as one from converting the output, and turns them into a
        // diagnostic as well.
        if (bvsvDiagnosticImpl* diagnostic = bvsvFEVAL_NoThrow(
                1, outputs, 1, inputs, functionName.c_str(), nullptr, true, nullptr)) {
            kxDestroyArray(outputs[0]);
            return diagnostic;
        }
        takeOutput(outputs[0], output);
    } catch (...) {
        kxDestroyArray(outputs[0]);
        return bvsvCreateDiagnosticFromCatchClause();
    }
    kxDestroyArray(outputs[0]);
    return nullptr;
}

// As evalHostFunction, with three inputs and two outputs. Should converting the second output
// throw, a diagnostic is returned although `firstOutput` has already been changed.
bvsvDiagnosticImpl* VantorFilterService::evalHostFunctionPair(std::string const& functionName,
                                                              kxArray* inputs[3],
                                                              std::u16string& firstOutput,
                                                              std::u16string& secondOutput) {
    kxArray* outputs[2] = {nullptr, nullptr};
    auto destroyOutputs = [&outputs] {
        kxDestroyArray(outputs[0]);
        kxDestroyArray(outputs[1]);
    };
    try {
        if (bvsvDiagnosticImpl* diagnostic = bvsvFEVAL_NoThrow(
                2, outputs, 3, inputs, functionName.c_str(), nullptr, true, nullptr)) {
            destroyOutputs();
            return diagnostic;
        }
        takeOutput(outputs[0], firstOutput);
        takeOutput(outputs[1], secondOutput);
    } catch (...) {
        destroyOutputs();
        return bvsvCreateDiagnosticFromCatchClause();
    }
    destroyOutputs();
    return nullptr;
}

// ---- results -------------------------------------------------------------------------------

void VantorFilterService::releaseUnreferencedResults() {
    // A small model is not worth the scan, and with a transaction already open nothing is pruned,
    // so the one begun below is never nested in another.
    okf::zero::Model::Impl* model = transientModel.get();
    if (model->size() < resultsReleaseThreshold || model->isInTransaction())
        return;
    // A list separate from the model, so destroying elements does not disturb the loop. It also
    // adds the second of the two references counted below.
    std::vector<okf::zero::ModelElement> elements = model->getElements();
    {
        okf::zero::Transaction transaction = model->beginTransaction(false);
        for (okf::zero::ModelElement const& element : elements) {
            // One reference is the model's, one this list's: nobody else holds the result.
            // Elements of other classes are someone's on purpose and stay.
            if (element && element->refCount() == 2 &&
                dynamic_cast<FilterResult::Impl const*>(element.get())) {
                element->destroy();
            }
        }
        transaction.commit();
    }
    // The list still refers to the destroyed results; letting go of them here comes before the new
    // threshold is computed.
    elements.clear();
    // The next scan waits until the model has doubled, which keeps repeated calls cheap while many
    // results are in use. With 3000 elements left the threshold becomes 6000; with 1000 left, 2000
    // is below the minimum and it stays at 4096.
    resultsReleaseThreshold = std::max(MIN_RESULTS_BEFORE_RELEASE, 2 * model->size());
}

}  // namespace vantor::filter
