// Reading a model parameter of a block diagram.
#pragma once

#include "host/BlockDiagram.hpp"

#include <string>

namespace bvobject::blockDiagram {

/// The parameter's text; empty when it is unset or when `diagram` is null.
std::u16string getParamAsStr(BVRootBD const* diagram, std::string const& name);

}  // namespace bvobject::blockDiagram
