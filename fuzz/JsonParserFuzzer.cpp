// The framework's JSON parser reading any text into a model where the filter metamodel is
// registered. The first byte chooses how the rest becomes UTF-16: even, each byte widened (the
// JSON structure stays easy to mutate); odd, the bytes taken as UTF-16LE code units (unpaired
// surrogates included). A refused text must leave the model as it was; an accepted one must
// survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.hpp"
#include "lithar/core/Except.hpp"
#include "okf/zero/io/IO.hpp"

namespace {

std::u16string toUtf16(std::uint8_t const* data, std::size_t size) {
    std::u16string text;
    if (size == 0)
        return text;
    bool const pairs = (data[0] & 1u) != 0;
    ++data;
    --size;
    if (pairs) {
        for (std::size_t i = 0; i + 1 < size; i += 2) {
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
        }
    } else {
        text.assign(data, data + size);
    }
    return text;
}

std::u16string jsonOf(okf::zero::Model const& model) {
    std::u16string text;
    {
        std::unique_ptr<okf::zero::io::Output> output = okf::zero::io::Output::forUTF16String(text);
        okf::zero::io::JSONSerializer().serialize(model, *output);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    vantor::fuzz::setUp();
    std::u16string const text = toUtf16(data, size);
    okf::zero::Model model = vantor::fuzz::newModel();
    std::string const before = vantor::fuzz::fingerprint(model);
    try {
        okf::zero::io::JSONParser(model).parseString(text);
    } catch (lithar::core::except::IException const&) {
        if (vantor::fuzz::fingerprint(model) != before)
            vantor::fuzz::fail("a refused text changed the model");
        return 0;
    }
    std::u16string const written = jsonOf(model);
    okf::zero::Model again = vantor::fuzz::newModel();
    try {
        okf::zero::io::JSONParser(again).parseString(written);
    } catch (lithar::core::except::IException const&) {
        vantor::fuzz::fail("the parser refused what the serializer wrote");
    }
    if (jsonOf(again) != written)
        vantor::fuzz::fail("a second read lost data");
    return 0;
}
