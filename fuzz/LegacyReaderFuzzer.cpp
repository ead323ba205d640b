// A filter file of any content through the service's restore road: the second-line test picks
// the legacy exclusion reader or the framework's XML parser. Either way the road ends with a
// model or with a host diagnostic; anything else escaping is a finding, and so is a crash.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.hpp"
#include "host/DiagnosticException.hpp"
#include "vantor/filter/VantorFilterService.hpp"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    vantor::fuzz::setUp();
    std::u16string const file = vantor::fuzz::writeScratchFile(data, size);
    vantor::filter::VantorFilterService* service =
        vantor::filter::VantorFilterService::getInstance();
    try {
        okf::zero::Model model = service->restoreFromFile(vantor::fuzz::MODEL_NAME, file);
        (void)service->getVantorManager(model);
    } catch (host::DiagnosticException const&) {}
    if (!service->getCurrentModels().empty())
        vantor::fuzz::fail("a restore cached a manager");
    return 0;
}
