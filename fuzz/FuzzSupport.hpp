// What the fuzz targets share: a process set up once (the filter metamodel registered, a loaded
// block diagram for the legacy reader to resolve paths against), a scratch file per process,
// and a model's fingerprint (its XML text) to tell whether a failed read changed it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "okf/zero/Model.hpp"
#include "support/NewModel.hpp"

namespace vantor::fuzz {

/// The name of the block diagram that setUp() loads.
inline constexpr char16_t const* MODEL_NAME = u"fuzzmodel";

/// Registers the filter metamodel and loads the block diagram; runs once per process.
void setUp();

using vantor::testing::newModel;

/// The model's XML text (deterministic for equal models).
std::string fingerprint(okf::zero::Model const& model);

/// Writes the bytes to this process's scratch file and answers its name.
std::u16string writeScratchFile(std::uint8_t const* data, std::size_t size);

/// Stops the process with a message: libFuzzer reports it as a crash with the input.
[[noreturn]] void fail(char const* what);

}  // namespace vantor::fuzz

namespace vantor::fuzz {

/// A model holding a manager with `count` specifications of varied kinds: exclusions and
/// justifications, every filter type in turn, metadata, check lists, text outside ASCII.
okf::zero::Model sampleModel(int count);

}  // namespace vantor::fuzz
