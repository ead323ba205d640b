// The data every case of the benchmark works on, generated in the program.
//
// A data set of N specifications is a VantorFilterManager built through the library's own API
// (one VantorFilterSpecification per block "<model>:<n>", exclusion mode, metadata with a
// 40-character summary, a user and a time stamp, three check IDs), the files the library writes
// for it (XML and JSON filter files), a legacy exclusion file of N exclusions written as text,
// and the same specifications as plain structs for the hand-written query loop.
//
// Data sets are built on first use and kept for the whole run (`dataSet(n)` hands out a
// reference that stays valid); their files live in one scratch folder that `removeScratch`
// deletes at the end. The bench model "bench" is loaded as an empty block diagram, so that
// the service and the legacy reader find it; no block of it is loaded, so block filters match
// items spelled the same way.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "okf/zero/Model.hpp"
#include "vantor/filter/VantorFilterManager.hpp"

namespace bench {

/// The model every identifier of the data sets names.
extern std::u16string const MODEL_NAME;

/// A check ID that every specification lists (first), so that a query with it asks every
/// specification's filtered item.
extern std::u16string const COMMON_CHECK;

/// A specification as a plain struct: the strings the library compares, nothing else.
struct PlainSpecification {
    std::u16string id;
    std::vector<std::u16string> checks;
};

struct DataSet {
    std::size_t size = 0;
    okf::zero::Model model;
    vantor::filter::VantorFilterManager manager;

    std::u16string xmlFile;
    std::u16string jsonFile;
    std::u16string legacyFile;
    std::string xmlBytes;
    std::string jsonBytes;    ///< the JSON file as written (UTF-8)
    std::u16string jsonText;  ///< the same document as saveAsJSONString gives it
    std::string legacyBytes;

    std::vector<PlainSpecification> plain;
};

/// The data set of `n` specifications, built on first use.
DataSet const& dataSet(std::size_t n);

/// The identifier of the n-th block (1-based) of the bench model: "bench:<n>".
std::u16string blockId(std::size_t n);

/// A scratch file name for output of one case (in the scratch folder).
std::u16string scratchFile(std::string const& name);

/// Loads the bench model into the host (once).
void loadBenchModel();

/// Deletes the scratch folder and everything in it.
void removeScratch();

/// A fresh, empty model of the kind the service restores into.
okf::zero::Model newModel();

}  // namespace bench
