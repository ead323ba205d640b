// The XML parser's direct road (the serializer's own form read straight from the bytes) against
// its general reader: any text is read twice into a fresh model, once with the direct road
// allowed and once by the general reader alone, and then once more into the same model (which
// updates every element in place). Both runs must end alike: the same model, written out, or
// the same error with its line and column.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.hpp"
#include "lithar/core/Except.hpp"
#include "okf/zero/io/IO.hpp"
#include "okf/zero/testing/XmlReading.hpp"

namespace {

/// The model written out after a read, or the read's error.
std::string outcome(okf::zero::Model const& model, std::string const& text) {
    try {
        okf::zero::io::XmlParser(model).parseString(text);
    } catch (lithar::core::except::IException const& e) {
        return std::string("refused: ") + e.what();
    }
    return vantor::fuzz::fingerprint(model);
}

/// The outcomes of a read into a fresh model and of a second read into the same one.
std::string outcomes(std::string const& text, bool direct) {
    okf::zero::testing::setXmlDirectReading(direct);
    okf::zero::Model model = vantor::fuzz::newModel();
    std::string result = outcome(model, text);
    result += "\n--- again ---\n";
    result += outcome(model, text);
    okf::zero::testing::setXmlDirectReading(true);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    vantor::fuzz::setUp();
    std::string const text(reinterpret_cast<char const*>(data), size);
    if (outcomes(text, true) != outcomes(text, false))
        vantor::fuzz::fail("the direct road and the general reader disagree");
    return 0;
}
