/*
 * Helpers for the demo classes: bookkeeping of planned failures and finished definitions, and
 * conversions between scripting arrays and native values. A definition asks definitionFails first,
 * which either uses up a planned failure or counts a success. Both maps live inside functions, so
 * they are built on first use.
 */
#include "DemoSupport.hpp"

#include "kx/HostError.hpp"
#include "kx/Objects.hpp"
#include "nexo/Nx.hpp"
#include "nexo/factory/BindingRegistry.hpp"
#include "nexo/factory/Strings.hpp"

#include <map>

namespace demo {

namespace {
std::map<std::string, int>& failures() {
    static std::map<std::string, int> m_failures;
    return m_failures;
}
std::map<std::string, int>& definitions() {
    static std::map<std::string, int> m_definitions;
    return m_definitions;
}
}  // namespace

void failNextDefinition(std::string const& fullName) {
    failures()[fullName] = 1;
}

int definitionCount(std::string const& fullName) noexcept {
    auto const found = definitions().find(fullName);
    return found == definitions().end() ? 0 : found->second;
}

bool definitionFails(std::string const& fullName) {
    // An unknown name is inserted with 0 and so does not fail. After failNextDefinition the entry
    // is 1: the first call returns true and leaves 0, the second returns false and makes the
    // definition count 1.
    int& pending = failures()[fullName];
    if (pending > 0) {
        --pending;
        return true;
    }
    ++definitions()[fullName];
    return false;
}

ThingHandle receiver(kxArray* value, char const* className) {
    ThingHandle handle = nexo::factory::HandleClassInfo<ThingHandle, false>::toHandle(
        value, nexo::internal::makeInterned(className));
    if (!handle) {
        kxErrMsgId("Korvane:class:InvalidHandle");
    }
    return handle;
}

kxArray* bindThing(Thing* thing, char const* className) {
    bool newlyBound = false;
    kxArray* object = nexo::factory::basic::BindingRegistry::announce(
        thing, nexo::internal::makeInterned(className), newlyBound);
    // Only a new binding takes a reference. Adding one each time an existing object is found would
    // keep the thing from ever being freed.
    if (newlyBound && thing != nullptr) {
        thing->addRef();
    }
    return object;
}

std::vector<std::u16string> toStrings(kxArray const* value) {
    if (nexo::factory::isStringVector(value)) {
        return nexo::factory::extractFromStringVector(value);
    }
    if (!kxIsCell(value)) {
        nexo::factory::errorMustBeCellArray();
    }
    std::vector<std::u16string> strings;
    for (std::size_t i = 0; i < kxGetNumberOfElements(value); ++i) {
        kxArray const* cell = kxGetCell(value, i);
        if (!kxIsChar(cell)) {
            nexo::factory::errorMustBeString(i);
        }
        strings.push_back(nexo::factory::extractString(cell));
    }
    return strings;
}

std::int32_t toColor(kxArray const* value) {
    // Emptiness is checked before the data is read, as there must be a first element. Anything but
    // a Color gives 0.
    if (kxGetNumberOfElements(value) == 0 || !nxIsNEXO(value) || !kxIsClass(value, COLOR)) {
        return 0;
    }
    return *static_cast<std::int32_t const*>(kxGetData(nxGetUnderlyingArray(value)));
}

}  // namespace demo
