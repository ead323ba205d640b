/*
 * Reduces a folder, a model and the service's caches to plain strings, maps and vectors, so that a
 * test can take them before a road and compare them with == afterwards. File contents are copied
 * through readFile, so a snapshot stays as it was while the files change. The fixture and
 * cachedModels work on the same service instance, so a derived fixture runs the base SetUp before
 * it builds anything.
 */
#include "RobustnessSupport.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>

#include <unistd.h>

#include "FuzzSupport.hpp"
#include "okf/zero/Core.hpp"
#include "vantor/filter/VantorFilterService.hpp"

namespace vantor::robustness {

// Keys are paths relative to the folder. Directories leave no entry, and a missing folder compares
// equal to an empty one.
FolderSnapshot snapshot(fs::path const& folder) {
    FolderSnapshot files;
    if (!fs::exists(folder))
        return files;
    for (auto const& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = readFile(entry.path());
        }
    }
    return files;
}

std::string readFile(fs::path const& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(fs::path const& file, std::string const& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string modelState(okf::zero::Model const& model) {
    return std::to_string(model->size()) + "\n" + vantor::fuzz::fingerprint(model);
}

std::vector<std::u16string> cachedModels() {
    std::vector<std::u16string> names =
        filter::VantorFilterService::getInstance()->getCurrentModels();
    std::sort(names.begin(), names.end());
    return names;
}

void ScratchTest::SetUp() {
    vantor::fuzz::setUp();
    filter::VantorFilterService::getInstance()->clear();
    std::string const name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string safe;
    // Only letters and digits are kept, so the name stays one path component. The cast is needed
    // because isalnum is undefined for negative char values.
    for (char c : name)
        safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    m_folder = fs::temp_directory_path() /
               ("vantor-robustness-" + std::to_string(::getpid()) + "-" + safe);
    // Clears what an earlier process with the same ID may have left behind.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
}

void ScratchTest::TearDown() {
    filter::VantorFilterService::getInstance()->clear();
    fs::remove_all(m_folder);
}

}  // namespace vantor::robustness
