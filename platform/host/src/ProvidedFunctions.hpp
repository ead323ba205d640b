// The host functions that the stand-in provides ("bdtop", "bvcheck.writeFiltersToNewFile").
#pragma once

#include "host/HostFunctions.hpp"

#include <map>
#include <string>

namespace host::impl {

void addProvidedFunctions(std::map<std::string, HostFunction>& table);

}  // namespace host::impl
