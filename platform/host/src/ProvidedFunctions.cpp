/*
 * Implements two functions callable from the host's scripting language and enters them in a table
 * by name. Each one checks its argument counts before touching the input array, turns its inputs
 * into text, a handle or a flag check, and resolves them to a loaded diagram. Results go back as
 * new character arrays, stored only in the output slots the caller asked for. Bad input ends in a
 * catalog error instead of a result.
 */
#include "ProvidedFunctions.hpp"

#include "host/Blocks.hpp"
#include "host/KxStrings.hpp"
#include "host/TempDirectory.hpp"

#include "Catalog.hpp"
#include "LoadedSet.hpp"

#include "kx/Matrix.hpp"
#include "lt/Filesystem.hpp"
#include "lt/I18n.hpp"

#include <cstdint>
#include <filesystem>

namespace {

constexpr char const* BDTOP = "bdtop";
constexpr char const* WRITE_FILTERS = "bvcheck.writeFiltersToNewFile";

// Inputs must match exactly, while outputs may be fewer than the maximum. Call this before reading
// prhs, since the later code indexes it without checking nrhs.
void checkCounts(char const* function, int nlhs, int nrhs, int inputs, int maxOutputs) {
    if (nrhs != inputs) {
        host::impl::fail("host:functions", "WrongNumberOfInputs", function,
                         static_cast<std::int64_t>(inputs));
    }
    if (nlhs > maxOutputs) {
        host::impl::fail("host:functions", "TooManyOutputs", function,
                         static_cast<std::int64_t>(maxOutputs));
    }
}

std::u16string inputText(char const* function, kxArray const* const* prhs, int index) {
    kxArray const* input = prhs[index];
    // Only the row count is limited, so a 1-by-N text and an empty 0-by-0 character array both
    // pass, but a character matrix of two or more rows does not.
    if (!kxIsChar(input) || kxGetM(input) > 1) {
        host::impl::fail("host:functions", "InputNotText", function,
                         static_cast<std::int64_t>(index + 1));
    }
    return bvsvGetUStringFromKxArray(input, 0, 0);
}

void setText(kxArray** slot, std::u16string const& text) {
    *slot = matrix::create(text.data(), text.size());
}

// The loaded top-level diagram of a name or path: the text before its first '/'.
BVRootBD const& topDiagram(std::u16string const& nameOrPath) {
    // "m/Sub/Gain" gives "m". Without a '/', find returns npos and substr keeps the whole text.
    std::u16string const top = nameOrPath.substr(0, nameOrPath.find(u'/'));
    BVRootBD const* diagram = host::impl::LoadedSet::instance().find(top);
    if (diagram == nullptr) {
        host::impl::fail("host:functions", "NoSuchBlockDiagram", nameOrPath);
    }
    // The set keeps ownership, so the reference is good only while the diagram stays loaded.
    return *diagram;
}

void bdtop(int nlhs, kxArray** plhs, int nrhs, kxArray const* const* prhs) {
    checkCounts(BDTOP, nlhs, nrhs, 1, 1);
    kxArray const* input = prhs[0];
    std::u16string top;
    // A numeric scalar is taken as a block handle and anything else must be text. Characters and
    // logicals are not numeric classes, so a one-letter model name still goes the text way.
    if (kxIsNumeric(input) && kxIsScalar(input)) {
        double const handle = kxGetScalar(input);
        host::Block const* block = host::blockOfHandle(handle);
        if (block == nullptr) {
            host::impl::fail("host:functions", "NoSuchBlockDiagram",
                             host::impl::handleText(handle));
        }
        top = block->blockDiagram().name();
    } else {
        top = topDiagram(inputText(BDTOP, prhs, 0)).name();
    }
    if (nlhs >= 1) {
        setText(&plhs[0], top);
    }
}

// Where migrated filters go: beside the model file, or in the private temporary directory.
std::u16string migratedFiltersPath(BVRootBD const& diagram) {
    std::u16string const fileName = diagram.name() + u"_filters.xml";
    // A diagram without a file has no folder to write beside. Its name is cleaned here because it
    // may hold characters such as '/' that would change the path.
    if (diagram.fileName().empty()) {
        return lt::i18n::to_ustring(host::privateTempDirectory() + "/" +
                                    host::safeFileNamePart(fileName));
    }
    // For model "m" stored as "/w/m.x" this gives "/w/m_filters.xml". A bare "m.x" has an empty
    // parent path, so the result is the relative "m_filters.xml".
    std::filesystem::path const folder =
        std::filesystem::path(lt::i18n::to_string(diagram.fileName())).parent_path();
    return lt::i18n::to_ustring((folder / lt::i18n::to_string(fileName)).string());
}

// Takes a model name or path, an exclusion file and a logical scalar. Output one is the path for
// the migrated filters and output two repeats the exclusion file's path; the model must be loaded
// and the file must exist even when no output is requested.
void writeFiltersToNewFile(int nlhs, kxArray** plhs, int nrhs, kxArray const* const* prhs) {
    checkCounts(WRITE_FILTERS, nlhs, nrhs, 3, 2);
    std::u16string const modelName = inputText(WRITE_FILTERS, prhs, 0);
    std::u16string const exclusionFile = inputText(WRITE_FILTERS, prhs, 1);
    if (!kxIsLogical(prhs[2]) || !kxIsScalar(prhs[2])) {
        host::impl::fail("host:functions", "InputNotLogical", WRITE_FILTERS, std::int64_t{3});
    }
    // The embedded flag only says where the exclusion file came from (a model-package part or a
    // file of its own); the file is read the same way either way.
    BVRootBD const& diagram = topDiagram(modelName);
    if (!lt::filesystem::exists(exclusionFile)) {
        host::impl::fail("host:functions", "FileNotFound", exclusionFile);
    }
    if (nlhs >= 1) {
        setText(&plhs[0], migratedFiltersPath(diagram));
    }
    if (nlhs >= 2) {
        setText(&plhs[1], exclusionFile);
    }
}

}  // namespace

namespace host::impl {

void addProvidedFunctions(std::map<std::string, HostFunction>& table) {
    // Assignment through the index replaces an entry already stored under the same name.
    table[BDTOP] = bdtop;
    table[WRITE_FILTERS] = writeFiltersToNewFile;
}

}  // namespace host::impl
