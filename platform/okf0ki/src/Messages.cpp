// The "okf0ki:messages" catalog, registered on first use.
#include "okf/zero/ki/Messages.hpp"

#include "lithar/core/Msgcat.hpp"

namespace okf::zero::ki::messages {

namespace {

// Builds the message identifiers of this component from a key and its arguments. The functions
// below all go through `make`, which registers the catalog before it returns the first identifier,
// so no separate setup call is needed.
lithar::core::except::MessageID make(char const* key,
                                     std::vector<lithar::core::except::MessageArgument> args) {
    // Initialised once, even under concurrent first calls.
    static bool const registered = [] {
        lithar::core::msgcat::registerCatalog(
            COMPONENT,
            {
                {"StructureTooDeep", "A structure cannot nest elements deeper than {1} levels."},
                {"CollectionOwnerDead",
                 "The collection belongs to an element that is no longer alive."},
                {"IndexOutOfRange", "Index {1} is outside the collection (1 to {2})."},
            });
        return true;
    }();
    (void)registered;
    return lithar::core::except::MessageID(COMPONENT, key, std::move(args));
}

}  // namespace

lithar::core::except::MessageID StructureTooDeep(std::int64_t limit) {
    return make("StructureTooDeep", {limit});
}
lithar::core::except::MessageID CollectionOwnerDead() {
    return make("CollectionOwnerDead", {});
}
lithar::core::except::MessageID IndexOutOfRange(std::int64_t index, std::int64_t size) {
    // Argument order matters: {1} is the index and {2} the size, so (4, 3) reads "Index 4 is
    // outside the collection (1 to 3)."
    return make("IndexOutOfRange", {index, size});
}

}  // namespace okf::zero::ki::messages
