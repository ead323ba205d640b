// A save killed at any moment: a child process saves a large model over an existing filter
// file and is killed after a random delay, many times over. The file on disk is always either
// the old complete file or the new complete file, never a mixture, a truncation or nothing.
#include <chrono>
#include <csignal>
#include <random>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FuzzSupport.hpp"
#include "RobustnessSupport.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterService.hpp"

namespace vantor::robustness {
namespace {

using filter::VantorFilterManager;
using filter::VantorFilterService;

class CrashSafeSaveTest : public ScratchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CrashSafeSaveTest, AKilledSaveLeavesTheOldFileOrTheNewOne) {
    bool const json = GetParam();
    VantorFilterService* service = VantorFilterService::getInstance();
    fs::path const file = m_folder / "filters";
    service->getVantorManager(vantor::fuzz::sampleModel(3))->saveToFile(file.u16string(), json);
    std::string const oldBytes = readFile(file);

    okf::zero::Model model = vantor::fuzz::sampleModel(3000);
    VantorFilterManager manager = service->getVantorManager(model);
    fs::path const reference = m_folder / "reference";
    auto const start = std::chrono::steady_clock::now();
    manager->saveToFile(reference.u16string(), json);
    auto const saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
    std::string const newBytes = readFile(reference);
    fs::remove(reference);
    ASSERT_NE(oldBytes, newBytes);

    unsigned const seed = std::random_device{}();
    std::mt19937 random(seed);
    // Up to twice the time of a whole save (a forked child starts slower), so that every stage
    // of the save gets its share of the kills.
    std::uniform_int_distribution<long> delay(0, 2 * saveTime + 1);
    constexpr int ROUNDS = 120;
    int sawOld = 0;
    int sawNew = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        pid_t const child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                manager->saveToFile(file.u16string(), json);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the save itself failed";

        std::string const onDisk = readFile(file);
        bool const isOld = onDisk == oldBytes;
        bool const isNew = onDisk == newBytes;
        ASSERT_TRUE(isOld || isNew) << "round " << round << " (seed " << seed
                                    << "): " << onDisk.size() << " bytes, neither file";
        if (isNew) {
            ++sawNew;
            writeFile(file, oldBytes);
        } else {
            ++sawOld;
        }
        // What a killed save leaves behind is its temporary file, never the target's name.
        for (auto const& entry : fs::directory_iterator(m_folder)) {
            if (entry.path() != file)
                fs::remove(entry.path());
        }
    }
    RecordProperty("old", sawOld);
    RecordProperty("new", sawNew);
    // Both outcomes happen, or the delays did not reach into the save.
    EXPECT_GT(sawOld, 0) << "seed " << seed;
    EXPECT_GT(sawNew, 0) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Formats, CrashSafeSaveTest, ::testing::Values(false, true),
                         [](::testing::TestParamInfo<bool> const& info) {
                             return info.param ? "JSON" : "XML";
                         });

}  // namespace
}  // namespace vantor::robustness
