// Fixture and helpers of the io tests: models of the io test metamodel, a sample model with
// every kind of value, saving to and reading from strings, and error capture.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "io/IoModel.hpp"
#include "okf/zero/io/IO.hpp"
#include "support/LiveElements.hpp"

namespace iotest {

namespace oz = okf::zero;
using iomodel::Item;

/// An Output that keeps the bytes it is given, and whether it was finished.
class BytesOutput : public oz::io::Output {
public:
    void write(char const* data, std::size_t size) override { bytes.append(data, size); }
    void finish() override { finished = true; }
    std::string bytes;
    bool finished = false;
};

/// What an exception carried: its message key and arguments (empty key: nothing was thrown).
struct Raised {
    std::string key;
    std::u16string source;     ///< ParseError / FileError: argument 1
    std::int64_t line = -1;    ///< ParseError: argument 2
    std::int64_t column = -1;  ///< ParseError: argument 3
    std::string text;          ///< what()
};
Raised raised(std::function<void()> const& f);

/// Base of the io tests: no element may outlive a test.
class IoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static oz::Model newModel(oz::ModelConstellation const& c = oz::ModelConstellation());
    static std::string saveXml(oz::Model const& model);
    static std::u16string saveJson(oz::Model const& model);
    static void loadXml(oz::Model const& model, std::string const& text);
    static void loadJson(oz::Model const& model, std::u16string const& text);

    /// Fills `model` with the sample: every kind of value, containments two levels deep,
    /// references inside the model and one to `outside` (an element of another model).
    static void buildSample(oz::Model const& model, Item const& outside);

    /// A directory of its own for the test, removed at the end.
    std::string tempDir();

private:
    vantor::testing::LiveElements m_live;
    std::string m_dir;
};

std::u16string u16(std::string const& utf8);
std::string u8(std::u16string const& utf16);

}  // namespace iotest
