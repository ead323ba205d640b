/*
 * Builds the host's enumeration object for a C++ enumeration value by looking up the class by name
 * and wrapping an int32 scalar in it.
 */
#include "PropertyValues.hpp"

#include "nexo/Errors.hpp"
#include "nexo/NXOClass.hpp"
#include "nexo/Nx.hpp"

namespace vantor::filter::ki {

kxArray* enumerationObject(char const* className, std::int32_t value) {
    nexo::NXOClass* cls = nexo::NXOClass::getClass(internName(className), nullptr);
    if (cls == nullptr)
        nexo::errors::raise(nexo::errors::NO_SUCH_CLASS, className);
    struct Destroy {
        void operator()(kxArray* array) const noexcept { kxDestroyArray(array); }
    };
    // A temporary 1-by-1 array, destroyed on return even if the wrapping below throws; for value 2
    // it holds the single int32 2.
    std::unique_ptr<kxArray, Destroy> number(kxCreateNumericMatrix(1, 1, kxInt32Class, kxReal));
    static_cast<std::int32_t*>(kxGetData(number.get()))[0] = value;
    return nxCreateBuiltinBasedArrayFromUnderlyingArray(cls->getIdentifier(), number.get());
}

}  // namespace vantor::filter::ki
