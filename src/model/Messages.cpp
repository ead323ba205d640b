// The "vantor:filter" catalog and its message factories.
#include "Messages.hpp"

#include <utility>

#include "lithar/core/Msgcat.hpp"

namespace vantor::filter::messages {

namespace {

// The function-local static runs the lambda once, even when several threads arrive together on the
// first call. If the registration throws, the static stays uninitialised and the next call tries
// again.
void ensureCatalog() {
    static bool const registered = [] {
        lithar::core::msgcat::registerCatalog(
            COMPONENT,
            {
                {"UnknownFilterType",
                 "Filter type {1} names no kind of filtered item; no filter can be made for it."},
            });
        return true;
    }();
    (void)registered;
}

}  // namespace

lithar::core::except::MessageID UnknownFilterType(std::int64_t typeNumber) {
    ensureCatalog();
    return lithar::core::except::MessageID(COMPONENT, "UnknownFilterType", {typeNumber});
}

// The catalog is ensured here too, because the message may have been built without this file's
// factory.
void raise(lithar::core::except::MessageID const& message) {
    ensureCatalog();
    lithar::core::except::throwMessage(message);
}

}  // namespace vantor::filter::messages
