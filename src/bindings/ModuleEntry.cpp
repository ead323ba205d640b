// The module entry points that the host's module loader calls, exported under their plain
// names.
#include <mutex>

#include "FilterPackage.hpp"
#include "nexo/Nx.hpp"

#define VANTOR_FILTER_EXPORT __attribute__((visibility("default")))

extern "C" {
VANTOR_FILTER_EXPORT void KVInitialize_vantor_filter();
VANTOR_FILTER_EXPORT void KVTerminate_vantor_filter();
}

namespace {
/// Once per process in the once-guarded mode; a registration that throws leaves it unset, so
/// that a later call tries again.
std::once_flag registrationOnce;
}  // namespace

void KVInitialize_vantor_filter() {
    if (nxGetNexoUsingUSM()) {
        vantor::filter::ki::registerFilterPackage();
        return;
    }
    std::call_once(registrationOnce, &vantor::filter::ki::registerFilterPackage);
}

void KVTerminate_vantor_filter() {
    // The package and its classes belong to the object system, which keeps them.
}
