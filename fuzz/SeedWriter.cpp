// Writes the seed corpora of the fuzz targets: filter files that the library's own saves write
// (XML and JSON, from empty to every filter type) and the legacy exclusion samples.
//
//   vantor_fuzz_seeds <corpus folder> <source root>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.hpp"
#include "lt/I18n.hpp"
#include "okf/zero/Core.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterService.hpp"

namespace fs = std::filesystem;

namespace {

std::string readAll(fs::path const& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(fs::path const& file, std::string const& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

/// The file that saveToFile writes for a sample model of `count` specifications.
std::string savedSample(int count, bool json, fs::path const& scratch) {
    okf::zero::Model model = vantor::fuzz::sampleModel(count);
    vantor::filter::VantorFilterManager manager =
        vantor::filter::VantorFilterService::getInstance()->getVantorManager(model);
    manager->saveToFile(scratch.u16string(), json);
    return readAll(scratch);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <source root>\n", argv[0]);
        return 2;
    }
    fs::path const corpus = argv[1];
    fs::path const root = argv[2];
    fs::path const scratch = fs::temp_directory_path() / "vantor-fuzz-seed";
    vantor::fuzz::setUp();

    std::vector<fs::path> legacy = {root / "examples/data/demo_exclusions.xml"};
    if (fs::is_directory(root / "tests/data/legacy")) {
        for (auto const& entry : fs::directory_iterator(root / "tests/data/legacy")) {
            if (entry.path().extension() == ".xml")
                legacy.push_back(entry.path());
        }
    }
    for (int count : {0, 1, 3, 17, 40}) {
        std::string const name = "saved_" + std::to_string(count);
        std::string const xml = savedSample(count, false, scratch);
        std::string const json = savedSample(count, true, scratch);
        writeAll(corpus / "xml_parser" / (name + ".xml"), xml);
        writeAll(corpus / "xml_direct" / (name + ".xml"), xml);
        // The JSON target's first byte 0 asks for the bytes as they are.
        writeAll(corpus / "json_parser" / (name + ".json"), std::string(1, '\0') + json);
        writeAll(corpus / "legacy_reader" / (name + ".xml"), xml);
        writeAll(corpus / "format_test" / (name + ".xml"), xml);
        writeAll(corpus / "format_test" / (name + ".json"), json);
    }
    for (fs::path const& file : legacy) {
        std::string const bytes = readAll(file);
        writeAll(corpus / "legacy_reader" / ("legacy_" + file.filename().string()), bytes);
        writeAll(corpus / "format_test" / ("legacy_" + file.filename().string()), bytes);
    }
    fs::remove(scratch);
    std::printf("seeds written to %s\n", corpus.string().c_str());
    return 0;
}
