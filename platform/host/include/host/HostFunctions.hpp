// Host functions by name, and their evaluation from native code.
//
// A host function takes input arrays and fills output slots. `bvsvFEVAL_NoThrow` looks the name
// up in the table below and calls it; it reports failure as a diagnostic instead of throwing.
// Two functions are provided:
// - "bdtop" (name or full block path as a character array, or a block handle): the name of the
//   loaded top-level block diagram, that is the text before the first '/', as a character array.
//   A name whose diagram is not loaded raises "host:functions" "NoSuchBlockDiagram".
// - "bvcheck.writeFiltersToNewFile" (model name and exclusion file as character arrays, the
//   embedded flag as a logical scalar): first output, where the migrated filters are to be
//   saved: "<folder of the model file>/<model>_filters.xml", or in the private temporary
//   directory for a diagram without a model file; second output, a filter file that the filter
//   service's restore reads: the legacy exclusion file itself. The model name is resolved as
//   "bdtop" does; a missing exclusion file raises "host:functions" "FileNotFound".
// Tests register others (failing ones, for instance) and restore the defaults afterwards.
//
// Ownership: inputs stay the caller's; each output a function stores in a slot becomes the
// caller's, to free with `kxDestroyArray`. Thread-safe table; functions run outside its lock.
#pragma once

#include "host/Diagnostic.hpp"

#include "kx/Kx.hpp"

#include <functional>
#include <string>

namespace host {

/// A host function: fills up to `nlhs` output slots (each starts null) from `nrhs` inputs, and
/// raises exceptions to fail.
using HostFunction =
    std::function<void(int nlhs, kxArray** plhs, int nrhs, kxArray const* const* prhs)>;

class HostFunctions {
public:
    /// Adds or replaces a function.
    static void registerFunction(std::string const& name, HostFunction function);
    /// Removes a function; false when there was none of that name.
    static bool unregisterFunction(std::string const& name);
    static bool isRegistered(std::string const& name);
    /// The function of that name, or an empty function.
    static HostFunction find(std::string const& name);
    /// Back to the provided functions only.
    static void resetToDefaults();
};

}  // namespace host

/// Evaluates the host function `name` with `nrhs` inputs into `nlhs` output slots. Answers null
/// on success, or a new diagnostic (owned by the caller) when the name is unknown, the call is
/// malformed or the function raised; the output slots are then all null. The slots are set to
/// null before the call (any earlier content is overwritten, not freed). `reserved1`,
/// `reserved2` and `flag` are the host's and unused here. Throws only when even a diagnostic
/// cannot be made (out of memory).
bvsvDiagnosticImpl* bvsvFEVAL_NoThrow(int nlhs, kxArray** plhs, int nrhs, kxArray** prhs,
                                      char const* name, void* reserved1, bool flag,
                                      void* reserved2);
