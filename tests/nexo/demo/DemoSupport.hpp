// Shared by the demo module's sources: the class descriptions and the conversions their methods
// use, written as a library's scripting classes write them.
#pragma once

#include "DemoNative.hpp"

#include "nexo/NXOClass.hpp"
#include "nexo/factory/HandleClassInfo.hpp"

#include <atomic>
#include <string>
#include <vector>

struct kxArray;

namespace demo {

void countDescription(int delta) noexcept;

/// Counts itself among the module's live descriptions.
template <class Base>
class CountedInfo : public Base {
public:
    CountedInfo(std::string shortName, std::string fullName)
        : Base(std::move(shortName), std::move(fullName)) {
        countDescription(1);
    }
    ~CountedInfo() override { countDescription(-1); }
};

nexo::NXOClassInfo* newBaseInfo();
nexo::NXOClassInfo* newThingInfo();
nexo::NXOClassInfo* newGadgetInfo();
nexo::NXOClassInfo* newOtherInfo();
nexo::NXOClassInfo* newColorInfo();

/// Whether this definition of `fullName` is to fail (and count it otherwise).
bool definitionFails(std::string const& fullName);

/// The receiver as a thing handle; raises "Korvane:class" "InvalidHandle" for no live thing.
ThingHandle receiver(kxArray* value, char const* className = THING);
/// The scripting object of a thing (bound on first use, the binding keeps a reference).
kxArray* bindThing(Thing* thing, char const* className);
std::vector<std::u16string> toStrings(kxArray const* value);
std::int32_t toColor(kxArray const* value);

}  // namespace demo
