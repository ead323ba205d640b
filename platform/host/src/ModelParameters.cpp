/*
 * Reads a diagram parameter as text, with a null diagram giving empty text.
 */
#include "host/ModelParameters.hpp"

namespace bvobject::blockDiagram {

std::u16string getParamAsStr(BVRootBD const* diagram, std::string const& name) {
    return diagram ? diagram->getParam(name) : std::u16string();
}

}  // namespace bvobject::blockDiagram
