/*
 * Gives fuzz targets a loaded block diagram, a scratch file for their input, sample models, a text
 * form for comparing models, and a way to report failure. The diagram and the scratch path are
 * function-local statics, built on first use and kept for the whole process. Building a sample
 * model runs the setup itself; the other helpers leave that to the caller.
 */
#include "FuzzSupport.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include <unistd.h>

#include <boost/uuid/nil_generator.hpp>

#include "host/BlockDiagramSet.hpp"
#include "lt/I18n.hpp"
#include "okf/zero/Core.hpp"
#include "okf/zero/io/IO.hpp"
#include "support/FilterTypes.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"
#include "vantor/filter/base/Filters.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace vantor::fuzz {

void setUp() {
    static bool const done = [] {
        using namespace vantor::filter;
        VantorFilterManager::metaClass();
        VantorFilterSpecification::metaClass();
        IFilter::metaClass();
        BlockFilter::metaClass();
        Metadata::metaClass();
        auto diagram = std::make_unique<BVRootBD>(MODEL_NAME);
        diagram->addBlock(u"Controller", "1", u"SubSystem");
        diagram->addBlock(u"Controller/Gain", "2", u"Gain");
        diagram->addBlock(u"Plant", "3", u"SubSystem");
        bvBlockDiagramSet::load(std::move(diagram));
        return true;
    }();
    (void)done;
}

std::string fingerprint(okf::zero::Model const& model) {
    std::u16string text;
    {
        // The inner scope destroys the output before the text is read, so anything written on
        // destruction is included.
        std::unique_ptr<okf::zero::io::Output> output = okf::zero::io::Output::forUTF16String(text);
        okf::zero::io::XmlSerializer().serialize(model, *output);
    }
    return lt::i18n::to_string(text);
}

std::u16string writeScratchFile(std::uint8_t const* data, std::size_t size) {
    // The process id keeps fuzzers running in parallel apart. Within one process each call
    // overwrites the previous input.
    static std::string const path = [] {
        char const* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/vantor-fuzz-" +
               std::to_string(::getpid()) + ".xml";
    }();
    {
        // Leaving this scope closes the stream, so buffered bytes reach the file before the caller
        // opens it by path.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
        if (!out)
            fail("cannot write the scratch file");
    }
    return lt::i18n::to_ustring(path);
}

okf::zero::Model sampleModel(int count) {
    using namespace vantor::filter;
    setUp();
    okf::zero::Model model = newModel();
    VantorFilterManager manager = VantorFilterManager::create(model, boost::uuids::nil_uuid());
    manager->setModelName(MODEL_NAME);
    for (int i = 0; i < count; ++i) {
        FilterType const type =
            vantor::testing::ALL_FILTER_TYPES[i % std::size(vantor::testing::ALL_FILTER_TYPES)];
        // Numbering starts at 1, so the first three ids match the blocks added in setUp and later
        // ones match none.
        std::u16string const id =
            std::u16string(MODEL_NAME) + u":" + lt::i18n::to_ustring(std::to_string(i + 1));
        std::u16string const check = u"vt_" + lt::i18n::to_ustring(std::to_string(1000 + i));
        if (i % 3 == 2) {
            manager->justifyViolation(id, u"accepted after review \u00e9 <&> \"q\"", check);
        } else {
            manager->excludeCheck(
                id, type, u"reason \u4e2d\u6587 number " + lt::i18n::to_ustring(std::to_string(i)),
                check);
            // Reached for i = 0, 4, 6, 10: these ids get a second exclusion with an empty reason
            // and a pattern as the check.
            if (i % 2 == 0)
                manager->excludeCheck(id, type, u"", u".*");
        }
    }
    return model;
}

// Aborting ends the process abnormally, which a fuzzing driver records as a crash on the current
// input.
void fail(char const* what) {
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace vantor::fuzz
