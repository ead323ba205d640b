// The main road of the filter library, on a small block diagram built in code:
// a model whose exclusions are still in the legacy format is loaded, its filter manager is
// obtained (which migrates the legacy file), checks are asked about, an exclusion and a
// justification are added, filter results are reported, a script does the same through the
// manager's scripting object, the filters are saved as XML and JSON, the model is closed, and the
// manager obtained again from the saved file holds everything.
//
// Everything is written to a fresh folder under the system's temporary directory, which is kept
// for a look afterwards; the legacy exclusion file shipped beside this program
// (data/demo_exclusions.xml) is copied there first.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/BlockDiagramSet.hpp"
#include "lithar/core/Except.hpp"
#include "lt/I18n.hpp"
#include "nexo/frontend/FrontEnd.hpp"
#include "okf/zero/ki/NativeObjects.hpp"
#include "vantor/filter/FilterResultImpl.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterService.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

namespace fs = std::filesystem;
using namespace vantor::filter;

namespace {

std::string text(std::u16string const& s) {
    return lt::i18n::to_string(s);
}

char const* modeName(FilterMode mode) {
    return mode == FilterMode::Exclude ? "exclusion" : "justification";
}

char const* typeName(FilterType type) {
    switch (type) {
        case FilterType::Block:
            return "block";
        case FilterType::BlockType:
            return "block type";
        case FilterType::Subsystem:
            return "subsystem";
        default:
            return "item";
    }
}

/// An element identifier with the block path it stands for, when it names a block of "demo":
/// "demo:2 (Controller/Gain)".
std::string describe(std::u16string const& id) {
    std::string const bvid = text(id);
    std::string const prefix = "demo:";
    if (bvid.compare(0, prefix.size(), prefix) == 0) {
        BVRootBD const* diagram = bvBlockDiagramSet::nameToBlockDiagram(bvsvString(u"demo"));
        if (diagram) {
            if (auto const* block = diagram->findBlockBySID(bvid.substr(prefix.size()))) {
                return bvid + " (" + text(block->relativePath()) + ")";
            }
        }
    }
    return bvid;
}

/// The specifications of a manager, one per line.
void printFilters(VantorFilterManager const& manager) {
    auto const& filters = manager->getFilters();
    std::cout << "   " << filters.size() << " filter specifications:\n";
    for (FilterSpecification const& specification : filters) {
        std::cout << "   - " << modeName(specification->getMode()) << " of "
                  << typeName(specification->getType()) << ' ' << describe(specification->getId());
        if (auto vantor = okf::zero::element_cast<VantorFilterSpecification>(specification)) {
            std::cout << ", checks:";
            for (std::u16string const& check : vantor->getChecks())
                std::cout << ' ' << text(check);
        }
        if (Metadata metadata = specification->getMetadata()) {
            std::cout << "\n     reason \"" << text(metadata->getSummary()) << '"';
            if (!metadata->getUser().empty())
                std::cout << ", by " << text(metadata->getUser());
        }
        std::cout << '\n';
    }
}

/// The demo model: a controller and a plant, each a subsystem with a few blocks. Its model
/// parameters name its legacy exclusion file and, once saved, its filter file.
BVRootBD* loadDemoModel(fs::path const& directory, fs::path const& legacyFile,
                        std::u16string const& filterFile) {
    auto diagram = std::make_unique<BVRootBD>(u"demo");
    diagram->setFileName((directory / "demo.mdl").u16string());
    diagram->addBlock(u"Controller", "1", u"SubSystem");
    diagram->addBlock(u"Controller/Gain", "2", u"Gain");
    diagram->addBlock(u"Controller/Limit", "3", u"Saturate");
    diagram->addBlock(u"Plant", "4", u"SubSystem");
    diagram->addBlock(u"Plant/Integrator", "5", u"Integrator");
    diagram->setParam("VTModelExclusionFile", legacyFile.u16string());
    diagram->setParam("VTModelFilterFile", filterFile);
    return bvBlockDiagramSet::load(std::move(diagram));
}

/// What a script does with the manager that the host hands it: it asks, excludes and reads the
/// results through the scripting class "vantor.filter.VantorFilterManager", reached through the
/// object system's front end with the library loaded as a module by its path.
void scriptStep(VantorFilterManager const& manager) {
    namespace fe = nexo::frontend;
    using fe::Value;
    fe::loadModule(VANTOR_FILTER_LIBRARY, "vantor_filter");
    Value object(okf::zero::ki::elementObject(manager));
    std::cout << "   the script holds a " << object.className() << '\n';
    Value check = Value::string(u"vt_0007"), item = Value::string(u"demo:2");
    auto askFiltered = [&] {
        return fe::callMethod("isCheckFiltered", {object.get(), check.get(), item.get()})
                       .toLogical()
                   ? "filtered"
                   : "not filtered";
    };
    std::cout << "   isCheckFiltered vt_0007 on " << describe(u"demo:2") << ": " << askFiltered()
              << '\n';
    Value type = fe::makeEnumeration("vantor.filter.FilterType", "Block");
    Value reason = Value::string(u"The gain is tuned on the bench");
    fe::callMethod("excludeCheck",
                   {object.get(), item.get(), type.get(), reason.get(), check.get()}, 0);
    std::cout << "   excludeCheck vt_0007 on " << describe(u"demo:2") << "\n"
              << "   isCheckFiltered vt_0007 on " << describe(u"demo:2") << ": " << askFiltered()
              << '\n';
    Value items = Value::strings({u"demo:2", u"demo:3"});
    Value results = fe::callMethod("getFilterResults", {object.get(), check.get(), items.get()});
    std::cout << "   getFilterResults vt_0007 gives " << results.size() << " objects of class "
              << results.className() << ":\n";
    for (std::size_t i = 0; i < results.size(); ++i) {
        Value result = results.element(i);
        std::cout << "   " << describe(fe::getProperty(result.get(), "data").toString()) << ": "
                  << (fe::getProperty(result.get(), "status").toLogical() ? "filtered"
                                                                          : "not filtered")
                  << '\n';
    }
}

}  // namespace

int main() {
    try {
        std::string folder = (fs::temp_directory_path() / "vantor-filter-demo-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            throw std::runtime_error("cannot make " + folder);
        fs::path const directory = folder;
        fs::path const legacyFile = directory / "demo_exclusions.xml";
        fs::copy_file(fs::path(VANTOR_EXAMPLE_DATA) / "demo_exclusions.xml", legacyFile);
        std::cout << "Files of this run are in " << directory.string() << "\n\n";

        std::cout << "1. Load the model \"demo\". Its exclusions are still in the legacy format,\n"
                     "   in "
                  << legacyFile.filename().string() << ".\n";
        loadDemoModel(directory, legacyFile, u"");

        VantorFilterService* service = VantorFilterService::getInstance();
        std::cout << "\n2. Get its filter manager; the legacy exclusions are migrated:\n";
        VantorFilterManager manager = service->getFilterManager(u"demo");
        printFilters(manager);
        std::cout << "   migrated filters saved as " << text(manager->getFileName()) << '\n';

        std::cout << "\n3. Is a check filtered on an item?\n";
        struct Question {
            std::u16string check;
            std::u16string item;
        };
        std::vector<Question> const questions = {{u"vt_0001", u"demo:2"},
                                                 {u"vt_0002", u"demo:2"},
                                                 {u"vt_0002", u"demo:3"},
                                                 {u"vt_0009", u"demo:5"}};
        for (Question const& q : questions) {
            std::cout << "   " << text(q.check) << " on " << describe(q.item) << ": "
                      << (manager->isCheckFiltered(q.check, q.item) ? "filtered" : "not filtered")
                      << '\n';
        }

        std::cout << "\n4. Add an exclusion of vt_0005 on Controller/Limit and a justification "
                     "of vt_0006\n   on Controller:\n";
        manager->excludeCheck(u"demo:3", FilterType::Block, u"Limits are set by the plant",
                              u"vt_0005");
        manager->justifyViolation(u"demo:1", u"Layout accepted after review", u"vt_0006");
        printFilters(manager);
        std::cout << "   vt_0006 on " << describe(u"demo:1") << " justified: "
                  << (manager->isCheckJustified(u"demo:1", u"vt_0006") ? "yes" : "no") << '\n';

        std::cout << "\n5. Filter results of vt_0005 for three items:\n";
        std::vector<std::u16string> const items = {u"demo:2", u"demo:3", u"demo:5"};
        for (FilterResult const& result :
             manager->getFilterResults(u"vt_0005", items, FilterMode::Exclude)) {
            std::cout << "   " << describe(result->getData()) << ": "
                      << (result->getStatus() ? "filtered" : "not filtered");
            if (FilterSpecification specification = result->getSpecification()) {
                std::cout << " by the " << modeName(specification->getMode()) << " of "
                          << describe(specification->getId());
            }
            std::cout << '\n';
        }

        std::cout << "\n6. A script gets the manager's scripting object from the host:\n";
        scriptStep(manager);

        std::cout << "\n7. Save as XML and as JSON:\n";
        std::u16string const jsonFile = (directory / "demo_filters.json").u16string();
        std::u16string const xmlFile = (directory / "demo_filters.xml").u16string();
        manager->saveToFile(jsonFile, true);
        manager->saveToFile(xmlFile, false);
        std::cout << "   " << text(xmlFile) << " (" << fs::file_size(xmlFile) << " bytes)\n"
                  << "   " << text(jsonFile) << " (" << fs::file_size(jsonFile) << " bytes)\n";
        std::size_t const countBefore = manager->getFilterCount();
        std::u16string const jsonBefore = manager->saveAsJSONString();

        std::cout << "\n8. Close the model, load it again with its filter file set to the saved "
                     "XML,\n   and get the manager again:\n";
        manager = VantorFilterManager();
        service->handleModelClose(u"demo");
        bvBlockDiagramSet::close(u"demo");
        // The filter file is found first, so the legacy file is no longer migrated.
        loadDemoModel(directory, legacyFile, xmlFile);
        VantorFilterManager restored = service->getFilterManager(u"demo");
        printFilters(restored);
        bool const same =
            restored->getFilterCount() == countBefore && restored->saveAsJSONString() == jsonBefore;
        std::cout << (same ? "   Nothing was lost: the restored filters equal the saved ones.\n"
                           : "   The restored filters differ from the saved ones!\n");
        bvBlockDiagramSet::closeAll();
        return same ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (lithar::core::except::IException const& error) {
        std::cerr << "error: " << error.messageID().identifier() << ": " << error.what() << '\n';
        return EXIT_FAILURE;
    } catch (std::exception const& error) {
        std::cerr << "error: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
