// The one factory from a FilterType to a new filtered item of the concrete filter class that the
// type selects. Internal to the library: every operation that makes a filtered item goes through
// it, so that an unknown type is refused the same way everywhere.
#pragma once

#include "okf/zero/Model.hpp"
#include "vantor/filter/base/FilterType.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace vantor::filter {

/// A new item of the class that `type` selects, in `model`, with a fresh identity and an empty
/// identifier, announced in a transaction of its own. The type is read as an unsigned 32-bit
/// number; one that selects no class (0, 3, 8, 20 and above, and every negative number) raises
/// "vantor:filter" "UnknownFilterType" with that number, and nothing is created.
IFilter createFilter(okf::zero::Model const& model, FilterType const& type);

}  // namespace vantor::filter
