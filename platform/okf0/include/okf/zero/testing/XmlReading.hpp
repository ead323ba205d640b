// Test-only switch of the XML parser's direct road (the serializer's own form read straight
// from the bytes, before the general reader): on by default. Tests and the differential fuzz
// target turn it off to read the same document through the general reader alone and compare.
#pragma once

#include <cstdint>

namespace okf::zero::testing {

/// Whether XmlParser tries the direct road first (process-wide; relaxed atomic).
void setXmlDirectReading(bool enabled) noexcept;
bool xmlDirectReading() noexcept;

/// How many documents the direct road has read in this process (those it gave way on not
/// counted), so that a test can tell which road read a document.
std::uint64_t xmlDirectReadCount() noexcept;
void countXmlDirectRead() noexcept;  ///< the direct road's own

}  // namespace okf::zero::testing
