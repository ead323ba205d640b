// The host's way into the filters of a block-diagram model.
//
// Given a model name the service returns that model's VantorFilterManager: on the first request
// it finds the model's filter file (model parameter or package part), restores it, migrates
// legacy exclusions into it, or starts an empty manager, and caches the (manager, model) pair
// under the exact name until the host reports that the model was closed or renamed. A second,
// independent cache holds one justification manager per model, read from the model's JSON
// justification file. The service also owns the transient model in which FilterResult objects
// are created; results that nothing but that model refers to any more are released from time
// to time, so that a long checking session does not accumulate them.
//
// A process-wide singleton, created on first use and never freed; it takes no lock (the host
// calls it from one thread at a time). Errors are host diagnostics (bvcheck:filtercatalog).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lithar/core/Except.hpp"
#include "nexo/factory/Wrappable.hpp"
#include "okf/zero/Model.hpp"
#include "vantor/filter/VantorFilterManager.hpp"

class BVRootBD;
struct kxArray;
class bvsvDiagnosticImpl;

namespace vantor::filter {

class VantorFilterService : public nexo::factory::full::Wrappable {
public:
    using ManagerEntry = std::pair<VantorFilterManager, okf::zero::Model>;
    /// Model names as keys, equal when spelled exactly alike. Compared lengths first: a cache of
    /// a few names is searched name by name, and the standard comparison of UTF-16 strings
    /// walks the common part of names of different lengths before it answers.
    struct SameName {
        bool operator()(std::u16string const& a, std::u16string const& b) const noexcept {
            return std::u16string_view(a) == std::u16string_view(b);
        }
    };
    using ManagerCache =
        std::unordered_map<std::u16string, ManagerEntry, std::hash<std::u16string>, SameName>;

    static VantorFilterService* getInstance();

    VantorFilterManager getFilterManager(std::u16string const& modelName);
    VantorFilterManager getFilterManagerFromFile(std::u16string const& modelName,
                                                 std::u16string const& fileName);
    VantorFilterManager getJustificationManager(std::u16string const& modelName);
    okf::zero::Model getTransientModel();
    VantorFilterManager getVantorManager(okf::zero::Model model);
    BVRootBD* getBlockDiagram(std::u16string const& modelName);
    std::vector<std::u16string> getCurrentModels() const;
    void remove(std::u16string const& modelName);
    void clear();
    void handleModelNameChange(BVRootBD* blockDiagram, std::u16string const& modelName);
    void handleModelClose(std::u16string const& modelName);

    // ---- finding and reading a model's files ----
    bool hasExistingFilters(BVRootBD const* blockDiagram, std::u16string& fileName, bool& embedded,
                            bool exclusions);
    std::u16string getModelParameterString(BVRootBD const* blockDiagram,
                                           std::u16string const& parameterName);
    bool isOldFile(std::u16string const& fileName);
    okf::zero::Model restoreFromFile(std::u16string const& modelName,
                                     std::u16string const& fileName);

    /// Results are released no earlier than this many elements in the transient model.
    static constexpr std::size_t MIN_RESULTS_BEFORE_RELEASE = 4096;

    ~VantorFilterService() override;

private:
    VantorFilterService();
    VantorFilterService(VantorFilterService const&) = delete;
    VantorFilterService& operator=(VantorFilterService const&) = delete;

    [[noreturn]] static void throwDiagnostic(lithar::core::except::MessageID const& message);
    static okf::zero::Model newModel();
    bvsvDiagnosticImpl* evalHostFunction(std::string const& functionName, kxArray* inputs[1],
                                         std::u16string& output);
    bvsvDiagnosticImpl* evalHostFunctionPair(std::string const& functionName, kxArray* inputs[3],
                                             std::u16string& firstOutput,
                                             std::u16string& secondOutput);
    /// Releases the results of the transient model that only the model still refers to, once
    /// the model has grown to twice its size after the previous release.
    void releaseUnreferencedResults();

    ManagerCache filterManagers;
    ManagerCache justificationManagers;
    okf::zero::Model transientModel;
    std::size_t resultsReleaseThreshold;

    static VantorFilterService* m_filterServiceInstance;
};

}  // namespace vantor::filter
