// What the robustness tests share: a scratch folder per test, the state that a failed road
// must leave as it was (a model's text, the service's caches, the files of a folder), and the
// message ID of whatever a road threw.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "okf/zero/Model.hpp"

namespace vantor::robustness {

namespace fs = std::filesystem;

/// Every regular file under a folder with its bytes.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot snapshot(fs::path const& folder);

std::string readFile(fs::path const& file);
void writeFile(fs::path const& file, std::string const& bytes);

/// The model's XML text and its element count, as one comparable string.
std::string modelState(okf::zero::Model const& model);

/// The names the service has cached, sorted.
std::vector<std::u16string> cachedModels();

/// "component:key" of the exception that `road` throws, "" when it throws none, "unknown" for
/// one without a message ID.
template <typename Road>
std::string errorOf(Road&& road);

/// A fresh scratch folder, removed afterwards; the service's caches emptied on both ends.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    fs::path m_folder;
};

}  // namespace vantor::robustness

#include <cstdio>
#include <cstdlib>

#include "lithar/core/Except.hpp"

template <typename Road>
std::string vantor::robustness::errorOf(Road&& road) {
    try {
        road();
    } catch (lithar::core::except::IException const& error) {
        if (std::getenv("VANTOR_SHOW_ERRORS"))
            std::printf("  %s\n", error.messageID().text().c_str());
        return error.messageID().component() + ":" + error.messageID().key();
    } catch (...) {
        return "unknown";
    }
    return "";
}
