// The framework's XML parser reading any text into a model where the filter metamodel is
// registered. A refused text must leave the model as it was; an accepted one must survive a
// write and a second read unchanged (what was stored is not lost).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.hpp"
#include "lithar/core/Except.hpp"
#include "okf/zero/io/IO.hpp"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    vantor::fuzz::setUp();
    std::string const text(reinterpret_cast<char const*>(data), size);
    okf::zero::Model model = vantor::fuzz::newModel();
    std::string const before = vantor::fuzz::fingerprint(model);
    try {
        okf::zero::io::XmlParser(model).parseString(text);
    } catch (lithar::core::except::IException const&) {
        if (vantor::fuzz::fingerprint(model) != before)
            vantor::fuzz::fail("a refused text changed the model");
        return 0;
    }
    std::string const written = vantor::fuzz::fingerprint(model);
    okf::zero::Model again = vantor::fuzz::newModel();
    try {
        okf::zero::io::XmlParser(again).parseString(written);
    } catch (lithar::core::except::IException const&) {
        vantor::fuzz::fail("the parser refused what the serializer wrote");
    }
    if (vantor::fuzz::fingerprint(again) != written)
        vantor::fuzz::fail("a second read lost data");
    return 0;
}
