// Shared pieces of the service tests: a fixture that starts and ends every test with an empty
// service cache, no loaded diagram, the provided host functions only and a private folder for
// files, plus helpers to write legacy exclusion files and to name thrown diagnostics.
//
// The service is a process-wide singleton, so a test that leaves a manager cached would decide
// what the next test sees; the fixture clears it on both sides of every test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include "host/BlockDiagramSet.hpp"
#include "host/DiagnosticException.hpp"
#include "host/HostFunctions.hpp"
#include "lithar/core/Except.hpp"
#include "lt/I18n.hpp"
#include "okf/zero/Core.hpp"
#include "support/MessageOf.hpp"
#include "support/NewModel.hpp"
#include "vantor/filter/FilterResultImpl.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterService.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace vantor::filter::test {

using vantor::testing::newModel;

inline std::string utf8(std::u16string const& text) {
    return lt::i18n::to_string(text);
}
inline std::u16string utf16(std::string const& text) {
    return lt::i18n::to_ustring(text);
}

using vantor::testing::messageOf;

/// The thrown host diagnostic of `f` (fails the test when `f` throws none).
template <class F>
std::unique_ptr<bvsvDiagnosticImpl> diagnosticOf(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (host::DiagnosticException const& error) {
        return std::make_unique<bvsvDiagnosticImpl>(error.diagnostic());
    } catch (std::exception const& error) {
        ADD_FAILURE() << "not a host diagnostic: " << error.what();
        return nullptr;
    }
    ADD_FAILURE() << "no error";
    return nullptr;
}

/// The single UTF-16 argument of a message, or "<none>".
inline std::u16string stringArgument(lithar::core::except::MessageID const& id) {
    if (id.arguments().size() != 1)
        return u"<none>";
    if (auto const* text = std::get_if<std::u16string>(&id.arguments()[0]))
        return *text;
    return u"<not a UTF-16 string>";
}

/// A legacy exclusion file holding `exclusions` (the ExclusionList's content).
inline std::string legacyDocument(std::string const& exclusions) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsccat>\n <SystemList>\n"
           "  <System>\n   <ExclusionList>\n" +
           exclusions + "\n   </ExclusionList>\n  </System>\n </SystemList>\n</rsccat>\n";
}

/// One Exclusion element with one rule and the given checks.
inline std::string legacyExclusion(std::string const& ruleAttributes, std::string const& value,
                                   std::string const& checks = "<CheckID>vt_0001</CheckID>") {
    return "<Exclusion Rationale=\"why\"><RuleList><Rule " + ruleAttributes + "><paramValue>" +
           value + "</paramValue></Rule></RuleList><CheckIDList>" + checks +
           "</CheckIDList></Exclusion>";
}

/// The specifications of a manager, as VantorFilterSpecification handles (null for plain ones).
inline std::vector<VantorFilterSpecification> specificationsOf(VantorFilterManager const& m) {
    std::vector<VantorFilterSpecification> result;
    for (FilterSpecification const& entry : m->getFilters()) {
        result.push_back(okf::zero::element_cast<VantorFilterSpecification>(entry));
    }
    return result;
}

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor-service-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }

    void TearDown() override {
        m_models.clear();
        reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    static void reset() {
        VantorFilterService::getInstance()->clear();
        bvBlockDiagramSet::closeAll();
        host::HostFunctions::resetToDefaults();
    }

    static VantorFilterService& service() { return *VantorFilterService::getInstance(); }

    /// "demo" (or `name`), saved beside the test's files: Controller (subsystem) with Gain and
    /// Limit, and Plant (subsystem) with Integrator; SIDs 1 to 5 in that order.
    BVRootBD* loadModel(std::u16string const& name = u"demo") {
        auto diagram = std::make_unique<BVRootBD>(name);
        diagram->setFileName(utf16((m_folder / (utf8(name) + ".mdl")).string()));
        diagram->addBlock(u"Controller", "1", u"SubSystem");
        diagram->addBlock(u"Controller/Gain", "2", u"Gain").setMaskType(u"PIDMask");
        diagram->addBlock(u"Controller/Limit", "3", u"Saturate").setLibraryLink(u"vantorlib/Limit");
        diagram->addBlock(u"Plant", "4", u"SubSystem");
        diagram->addBlock(u"Plant/Integrator", "5", u"Integrator");
        return bvBlockDiagramSet::load(std::move(diagram));
    }

    /// Writes `bytes` to a file of the test's folder and returns its path.
    std::u16string writeFile(std::string const& name, std::string const& bytes) const {
        std::filesystem::path const path = m_folder / name;
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        return utf16(path.string());
    }

    std::u16string pathOf(std::string const& name) const {
        return utf16((m_folder / name).string());
    }

    /// A file of tests/data/legacy.
    static std::u16string dataFile(std::string const& name) {
        char const* root = std::getenv("VANTOR_TEST_DATA");
        std::string const folder = root ? root : "tests/data";
        return utf16(folder + "/legacy/" + name);
    }

    /// The manager of a restored file (restoreFromFile, then getVantorManager); the fixture
    /// keeps the restored model for the rest of the test.
    VantorFilterManager restore(std::u16string const& file,
                                std::u16string const& modelName = u"demo") {
        m_models.push_back(service().restoreFromFile(modelName, file));
        return service().getVantorManager(m_models.back());
    }

    /// The checks of a specification, in order.
    static std::vector<std::u16string> checksOf(VantorFilterSpecification const& s) {
        return std::vector<std::u16string>(s->getChecks().begin(), s->getChecks().end());
    }

    std::filesystem::path m_folder;
    std::vector<okf::zero::Model> m_models;
};

}  // namespace vantor::filter::test
