/*
 * Forwards block path and handle lookups to the host's block functions, adding no checks of its
 * own.
 */
#include "vantor/filter/base/FilterHelper.hpp"

#include "host/Blocks.hpp"

namespace vantor::filter {

double FilterHelper::stringToHandle(std::u16string const& blockPath) {
    return host::findBlockByPath(blockPath);
}

std::string FilterHelper::handleToBVID(double handle) {
    return host::bvidOfHandle(handle);
}

}  // namespace vantor::filter
