// The second-line format test on a file of any content, against a plain reading of its rule:
// skip white space, read a line, skip white space, read a line; the file is in the current
// format when the last line read names "OKF0".
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.hpp"
#include "vantor/filter/VantorFilterService.hpp"

namespace {

bool expectedOld(std::string const& text) {
    std::size_t i = 0;
    std::string line;
    for (int n = 0; n < 2; ++n) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i == text.size())
            break;
        std::size_t const end = text.find('\n', i);
        std::size_t const stop = end == std::string::npos ? text.size() : end;
        line = text.substr(i, stop - i);
        i = end == std::string::npos ? text.size() : end + 1;
    }
    return line.find("OKF0") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    vantor::fuzz::setUp();
    std::u16string const file = vantor::fuzz::writeScratchFile(data, size);
    std::string const text(reinterpret_cast<char const*>(data), size);
    bool const old = vantor::filter::VantorFilterService::getInstance()->isOldFile(file);
    if (old != expectedOld(text))
        vantor::fuzz::fail("the format test disagrees with its rule");
    return 0;
}
