/*
 * Builds the benchmark's input once per size and keeps it for the run. dataSet loads the bench
 * model, then has build fill a manager and the plain structs from the same ids and checks in one
 * loop, save the manager as XML and JSON, and read those files back. The legacy file is put
 * together as text from the same helper functions, so all forms describe the same specifications.
 * The files live in a folder of this process, which removeScratch deletes, so that call belongs
 * after the last use.
 */
#include "DataSet.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/nil_generator.hpp>

#include "host/BlockDiagramSet.hpp"
#include "lt/I18n.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

namespace fs = std::filesystem;
using namespace vantor::filter;

namespace bench {

// The extern declaration in the header gives this constant external linkage; a const without one
// would be local to this file.
std::u16string const MODEL_NAME = u"bench";
std::u16string const COMMON_CHECK = u"vt_0001";

namespace {

std::string const USER = "bench.user";

fs::path const& scratchFolder() {
    // Made on the first call and then only returned. The process id in the name keeps two runs at
    // the same time out of each other's files.
    static fs::path const folder = [] {
        fs::path path =
            fs::temp_directory_path() / ("vantor-filter-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

std::string checkId(std::size_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "vt_%04zu", number);
    return text;
}

/// The three checks of the n-th specification: the common one and two that vary.
std::vector<std::u16string> checksOf(std::size_t n) {
    // The varying numbers lie in 2 to 51 and 100 to 149, so they never repeat the common check or
    // each other. n = 1 gives vt_0001, vt_0003 and vt_0101; n = 50 gives vt_0001, vt_0002 and
    // vt_0100.
    return {COMMON_CHECK, lt::i18n::to_ustring(checkId(2 + n % 50)),
            lt::i18n::to_ustring(checkId(100 + n % 50))};
}

/// A summary of exactly 40 characters.
std::string summaryOf(std::size_t n) {
    char text[48];
    // The fixed text has 34 characters and the number six. The remainder keeps the number at six
    // digits, since %06zu would print a larger one in full.
    std::snprintf(text, sizeof text, "Reviewed: calibrated by supplier #%06zu", n % 1000000);
    return text;
}

std::string readBytes(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

void writeBytes(fs::path const& path, std::string const& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string legacyText(std::size_t n) {
    std::string text;
    text.reserve(n * 420 + 256);
    text +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsccat version=\"1.0\">\n"
        "  <SystemList>\n    <System name=\"" +
        lt::i18n::to_string(MODEL_NAME) + "\">\n      <ExclusionList>\n";
    // The values go in without XML escaping, which is right only while summaries, block ids and
    // check ids hold no markup characters such as < or &.
    for (std::size_t i = 1; i <= n; ++i) {
        text += "        <Exclusion Rationale=\"" + summaryOf(i) + "\">\n";
        text +=
            "          <RuleList>\n            <Rule BVID=\"on\" Type=\"Block\" "
            "RegExp=\"off\">\n              <paramValue>" +
            lt::i18n::to_string(blockId(i)) +
            "</paramValue>\n            </Rule>\n          </RuleList>\n";
        text += "          <CheckIDList>\n";
        for (std::u16string const& check : checksOf(i)) {
            text += "            <CheckID>" + lt::i18n::to_string(check) + "</CheckID>\n";
        }
        text += "          </CheckIDList>\n        </Exclusion>\n";
    }
    text += "      </ExclusionList>\n    </System>\n  </SystemList>\n</rsccat>\n";
    return text;
}

std::unique_ptr<DataSet> build(std::size_t n) {
    auto data = std::make_unique<DataSet>();
    data->size = n;
    data->model = newModel();
    boost::uuids::uuid const nil = boost::uuids::nil_uuid();
    data->manager = VantorFilterManager::create(data->model, nil);
    data->manager->setModelName(MODEL_NAME);

    std::u16string const user = lt::i18n::to_ustring(USER);
    boost::posix_time::ptime const start(boost::gregorian::date(2026, 1, 2));
    // One transaction for the whole build, as a bulk import would do: outside one, every
    // addition would be a transaction of its own that saves the list it changes.
    okf::zero::Transaction transaction = data->model->beginTransaction(false);
    auto& filters = data->manager->getFiltersMutable();
    filters.reserve(n);
    data->plain.reserve(n);
    // Counts from 1, as blockId does, so the ids run from "bench:1" to "bench:<n>".
    for (std::size_t i = 1; i <= n; ++i) {
        std::u16string const id = blockId(i);
        std::vector<std::u16string> const checks = checksOf(i);
        VantorFilterSpecification specification =
            VantorFilterSpecification::create(data->model, nil);
        specification->addVantorFilter(id, FilterType::Block, FilterMode::Exclude);
        Metadata metadata = Metadata::create(data->model, nil);
        metadata->setSummary(lt::i18n::to_ustring(summaryOf(i)));
        metadata->setUser(user);
        // Gives each specification its own time, one second after the one before; the first is
        // 00:00:01 on the start date.
        metadata->setTimeStamp(start + boost::posix_time::seconds(static_cast<long>(i)));
        specification->setMetadata(metadata);
        for (std::u16string const& check : checks)
            specification->getChecksMutable().push_back(check);
        filters.add(specification);
        // Gets the same id and checks in the same order as the library's list, so a query that
        // stops at the first match goes equally far on both sides.
        data->plain.push_back(PlainSpecification{id, checks});
    }
    // Committed before the saves below, so the files are written from the finished list.
    transaction.commit();

    fs::path const folder = scratchFolder() / std::to_string(n);
    fs::create_directories(folder);
    data->xmlFile = (folder / "filters.xml").u16string();
    data->jsonFile = (folder / "filters.json").u16string();
    data->legacyFile = (folder / "exclusions.xml").u16string();
    // The flag chooses the format: false writes XML, true writes JSON.
    data->manager->saveToFile(data->xmlFile, false);
    data->manager->saveToFile(data->jsonFile, true);
    // Read back from disk, so the baselines parse exactly what the library wrote, and throughput
    // is worked out from the real file size.
    data->xmlBytes = readBytes(data->xmlFile);
    data->jsonBytes = readBytes(data->jsonFile);
    data->jsonText = data->manager->saveAsJSONString();
    data->legacyBytes = legacyText(n);
    writeBytes(data->legacyFile, data->legacyBytes);
    return data;
}

}  // namespace

std::u16string blockId(std::size_t n) {
    return MODEL_NAME + u":" + lt::i18n::to_ustring(std::to_string(n));
}

DataSet const& dataSet(std::size_t n) {
    static std::map<std::size_t, std::unique_ptr<DataSet>> sets;
    // Looking up a new size inserts an empty pointer. If the build throws, the pointer stays empty
    // and the next call tries again. The set itself is on the heap and is not replaced once built,
    // so references handed out stay valid as other sizes are added.
    std::unique_ptr<DataSet>& entry = sets[n];
    if (!entry) {
        loadBenchModel();
        entry = build(n);
    }
    return *entry;
}

std::u16string scratchFile(std::string const& name) {
    return (scratchFolder() / name).u16string();
}

void loadBenchModel() {
    // Asks the host by name first, so that repeated calls, one per new size, load the diagram only
    // once.
    if (!bvBlockDiagramSet::nameToBlockDiagram(bvsvString(MODEL_NAME))) {
        bvBlockDiagramSet::load(std::make_unique<BVRootBD>(MODEL_NAME));
    }
}

void removeScratch() {
    std::error_code ignored;
    // With the error code argument a failed delete does not throw, so cleaning up cannot turn a
    // finished run into a failed one.
    fs::remove_all(scratchFolder(), ignored);
}

okf::zero::Model newModel() {
    return okf::zero::Model::create(boost::uuids::nil_uuid(), okf::zero::ModelConstellation(),
                                    std::make_shared<okf::zero::DefaultWorkQueueFactory>());
}

}  // namespace bench
