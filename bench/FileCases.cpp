// Cases 1-3: the filter file restored and saved, as XML and as JSON.
#include <memory>

#include <boost/json/parse.hpp>
#include <boost/json/serializer.hpp>
#include <boost/uuid/nil_generator.hpp>
#include <pugixml.hpp>

#include "Baselines.hpp"
#include "Cases.hpp"
#include "CrashSafeFile.hpp"
#include "lt/I18n.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterService.hpp"

using vantor::filter::VantorFilterManager;
using vantor::filter::VantorFilterService;

namespace bench {

namespace {

// A restore is timed with the freeing of what it built, on both sides: a model costs something to
// take apart and a parsed document (pugixml's arena, Boost.JSON's monotonic blocks) little, and
// both are paid by whoever restores.

void libraryXmlRestore(benchmark::State& state, DataSet const& data) {
    // Fetched before the loop, so the lookup is not part of the measured time.
    VantorFilterService* service = VantorFilterService::getInstance();
    for (auto _ : state) {
        okf::zero::Model model = service->restoreFromFile(MODEL_NAME, data.xmlFile);
        // Lets go of the restored model within the iteration, so taking it apart is timed.
        model = okf::zero::Model();
    }
    // Both XML restore cases report throughput against the size of the same file, so their rates
    // can be compared directly.
    state.SetBytesProcessed(state.iterations() * data.xmlBytes.size());
}

void baselineXmlRestore(benchmark::State& state, DataSet const& data) {
    std::string const path = lt::i18n::to_string(data.xmlFile);
    for (auto _ : state) {
        auto document = std::make_unique<pugi::xml_document>();
        if (!document->load_file(path.c_str()))
            state.SkipWithError("pugixml could not parse");
        // Uses the walk's sum, so the compiler has to keep the walk and with it the reads of the
        // parsed tree.
        benchmark::DoNotOptimize(walkXml(*document));
        document.reset();
    }
    state.SetBytesProcessed(state.iterations() * data.xmlBytes.size());
}

void libraryXmlSave(benchmark::State& state, DataSet const& data) {
    std::u16string const file = scratchFile("save.xml");
    // Each iteration writes to the same name, so the scratch folder holds one result and not one
    // per iteration.
    for (auto _ : state)
        data.manager->saveToFile(file, false);
    state.SetBytesProcessed(state.iterations() * data.xmlBytes.size());
}

/// pugixml's output into a crash-safe file, through pugixml's own buffered writer.
class FileWriter : public pugi::xml_writer {
public:
    // Keeps only a reference, so the file must outlive the writer. baselineXmlSave declares the
    // file first, and locals are destroyed in reverse order.
    explicit FileWriter(CrashSafeFile& file) : m_file(file) {}
    // pugixml may call this several times for one document, each time with the next piece of
    // output; the pieces must reach the file in that order.
    void write(void const* data, std::size_t size) override {
        m_file.write(static_cast<char const*>(data), size);
    }

private:
    CrashSafeFile& m_file;
};

void baselineXmlSave(benchmark::State& state, DataSet const& data) {
    pugi::xml_document document;
    // Parsed once before the loop, so only the writing is timed.
    document.load_buffer(data.xmlBytes.data(), data.xmlBytes.size());
    // A different name from the library's output, so neither side replaces the other's file.
    std::string const path = lt::i18n::to_string(scratchFile("save-pugixml.xml"));
    for (auto _ : state) {
        CrashSafeFile file(path);
        FileWriter writer(file);
        document.save(writer, "  ");
        // Must follow the save: without it the destructor would delete the temporary file and the
        // target would never appear. It is inside the loop, so the flush to disk is part of the
        // measured save.
        file.commit();
    }
    state.SetBytesProcessed(state.iterations() * data.xmlBytes.size());
}

void libraryJsonRestore(benchmark::State& state, DataSet const& data) {
    for (auto _ : state) {
        // The empty model and its manager are only the place to restore into, so making them is
        // not timed. A new pair per iteration means that no restore finds the contents of the one
        // before.
        state.PauseTiming();
        okf::zero::Model model = newModel();
        VantorFilterManager target = VantorFilterManager::create(model, boost::uuids::nil_uuid());
        state.ResumeTiming();
        target->restoreFromJSONString(data.jsonText);
        // The manager is released before the model it was created in, both with the timer running
        // again, so the freeing is counted.
        target = VantorFilterManager();
        model = okf::zero::Model();
    }
    // Counts the UTF-8 size of the document, although the library is given UTF-16 text, so that
    // both JSON restores report rates for the same number of bytes.
    state.SetBytesProcessed(state.iterations() * data.jsonBytes.size());
}

void baselineJsonRestore(benchmark::State& state, DataSet const& data) {
    for (auto _ : state) {
        auto value = std::make_unique<boost::json::value>(boost::json::parse(data.jsonBytes));
        benchmark::DoNotOptimize(walkJson(*value));
        // Frees the parsed value inside the iteration, to match the release on the library side.
        value.reset();
    }
    state.SetBytesProcessed(state.iterations() * data.jsonBytes.size());
}

void libraryJsonSave(benchmark::State& state, DataSet const& data) {
    std::u16string const file = scratchFile("save.json");
    for (auto _ : state)
        data.manager->saveToFile(file, true);
    state.SetBytesProcessed(state.iterations() * data.jsonBytes.size());
}

void baselineJsonSave(benchmark::State& state, DataSet const& data) {
    // Parsed once and kept outside the loop; the serializer gets only a pointer to it, so it must
    // stay alive until the last read.
    boost::json::value const value = boost::json::parse(data.jsonBytes);
    std::string const path = lt::i18n::to_string(scratchFile("save-boost.json"));
    // Streamed through a fixed buffer, as a writer of large documents does.
    char buffer[1 << 16];
    for (auto _ : state) {
        CrashSafeFile file(path);
        boost::json::serializer serializer;
        serializer.reset(&value);
        // Each read returns the next piece of text, at most 65536 bytes, so a document of 150000
        // bytes takes at least three.
        while (!serializer.done()) {
            boost::json::string_view const chunk = serializer.read(buffer, sizeof buffer);
            // The piece may lie in the shared buffer, which the next read overwrites, so it has to
            // be written out first.
            file.write(chunk.data(), chunk.size());
        }
        file.commit();
    }
    state.SetBytesProcessed(state.iterations() * data.jsonBytes.size());
}

}  // namespace

void registerFileCases() {
    // Each case has its own loop over the sizes, so its runs follow one another from small to
    // large, each library run next to its baseline. The names must match those in cases(), or the
    // table will not find the results.
    for (std::size_t n : sizes()) {
        addComparison("xml_restore", n, libraryXmlRestore, baselineXmlRestore,
                      benchmark::kMillisecond);
    }
    for (std::size_t n : sizes()) {
        addComparison("xml_save", n, libraryXmlSave, baselineXmlSave, benchmark::kMillisecond);
    }
    for (std::size_t n : sizes()) {
        addComparison("json_restore", n, libraryJsonRestore, baselineJsonRestore,
                      benchmark::kMillisecond);
    }
    for (std::size_t n : sizes()) {
        addComparison("json_save", n, libraryJsonSave, baselineJsonSave, benchmark::kMillisecond);
    }
}

}  // namespace bench
