/*
 * Describes VantorFilterManager to the scripting host as a subclass of FilterManager with one
 * property and a table of methods. All methods but "getFilterResults" are ModelMethod classes that
 * derive their conversions from the C++ operation. "getFilterResults" is written out here, as
 * ModelMethod has no output form for a vector of results: it converts its inputs, calls the
 * manager and lets resultArray turn the vector into one host array.
 */
#include "VantorFilterManagerWrapper.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "ClassDefinition.hpp"
#include "Conversions.hpp"
#include "PropertyValues.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/Nx.hpp"
#include "vantor/filter/FilterResultImpl.hpp"

namespace vantor::filter::ki {
namespace {

using W = VantorFilterManagerWrapper;

// The class the result array has while it is filled, so that elements of differing classes can sit
// side by side; resultArray calls nxSetClassOfHeterogeneousArray once they are in.
constexpr char const* HETEROGENEOUS_CLASS = "korvane.mixin.Heterogeneous";

std::u16string getModelNameAccessor(VantorFilterManager* self) {
    return (*self)->getModelName();
}
void setModelNameAccessor(VantorFilterManager* self, std::u16string modelName) {
    (*self)->setModelName(modelName);
}

// clang-format off
constexpr PropertyRow PROPERTIES[] = {
    {"modelName", &accessorProperty<VantorFilterManager, std::u16string, StringValue,
                                    &getModelNameAccessor, &setModelNameAccessor>},
};

// GetFilterResults is the one row not built on ModelMethod. A change to its operation's parameters
// must be carried by hand into both its createSignature and its invoke.
constexpr MethodRow METHODS[] = {
    {"isCheckFiltered",                   SEALED, 0, &methodOf<W::IsCheckFiltered>},
    {"isCheckJustified",                  SEALED, 0, &methodOf<W::IsCheckJustified>},
    {"getFilterResults",                  SEALED, 1, &methodOf<W::GetFilterResults>},
    {"excludeCheck",                      SEALED, 0, &methodOf<W::ExcludeCheck>},
    {"justifyViolation",                  SEALED, 0, &methodOf<W::JustifyViolation>},
    {"justifyCheck",                      SEALED, 0, &methodOf<W::JustifyCheck>},
    {"addVantorFilterSpecificationArray", SEALED, 0, &methodOf<W::AddVantorFilterSpecificationArray>},
    {"restoreFromJSONString",             SEALED, 0, &methodOf<W::RestoreFromJSONString>},
    {"saveAsJSONString",                  SEALED, 0, &methodOf<W::SaveAsJSONString>},
    {"hasVantorFilterSpecification",      SEALED, 0, &methodOf<W::HasVantorFilterSpecification>},
    {"getVantorFilterSpecification",      SEALED, 0, &methodOf<W::GetVantorFilterSpecification>},
};
// clang-format on

constexpr ClassTable TABLE{&VantorFilterManager::metaClass,
                           &FilterManager::metaClass,
                           &constructorOf<W::Construct>,
                           rowsOf(PROPERTIES),
                           {},
                           rowsOf(METHODS)};

struct DestroyArray {
    void operator()(kxArray* array) const noexcept { kxDestroyArray(array); }
};
using OwnedArray = std::unique_ptr<kxArray, DestroyArray>;

// Objects are given back with release(), not delete. unique_ptr skips the deleter for a null
// pointer, so the dereference here does not meet one.
struct ReleaseObject {
    void operator()(nexo::NXOObject* object) const noexcept { object->release(); }
};

/// The 1-by-N array of the results' objects, each bound under its own class.
kxArray* resultArray(std::vector<FilterResult> const& results) {
    // With no elements there is nothing to take a class from, so the empty array is created under
    // the FilterResult class directly.
    if (results.empty())
        return nxCreateNEXOEmpty(internName(classNameOf(FilterResult::metaClass()).c_str()));
    OwnedArray array(nxCreateNEXOMatrix(1, results.size(), internName(HETEROGENEOUS_CLASS)));
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Bound through the general ModelElement metaclass, and not through FilterResult as the
        // declared type would suggest.
        OwnedArray bound(bindElement(results[i], okf::zero::ModelElement::metaClass()));
        // An empty binding has no element 0 to fetch. Its slot is skipped, not closed up, so
        // results keep their positions: with three results and an empty second one, indices 0 and
        // 2 are written and index 1 stays as nxCreateNEXOMatrix made it.
        if (kxGetNumberOfElements(bound.get()) == 0)
            continue;
        // Declared after `bound`, so on each pass the object is released before the array it came
        // from is destroyed.
        std::unique_ptr<nexo::NXOObject, ReleaseObject> object(nxGetArrayElement(bound.get(), 0));
        nxSetArrayElement(array.get(), i, object.get());
    }
    // Comes after the loop because it needs the elements in place, and before release() so that an
    // exception still destroys the array.
    nxSetClassOfHeterogeneousArray(array.get());
    return array.release();
}

}  // namespace

VantorFilterManager toVantorFilterManagerHandle(kxArray const* value) {
    return toReceiver<VantorFilterManager>(value);
}

void VantorFilterManagerWrapper::GetFilterResults::createSignature() {
    // The types stand in the order in which invoke reads in[0] to in[3]; the mode is listed
    // although a caller may leave it out.
    nexo::factory::impl::Invoker::createSignature(
        "", classNameOf(FilterResult::metaClass()).c_str(),
        {classNameOf(VantorFilterManager::metaClass()).c_str(), STRING_SCALAR, STRING_VECTOR,
         filterModeTypeString()},
        signature());
}

void VantorFilterManagerWrapper::GetFilterResults::invoke(int* nOut, kxArray** result, int nIn,
                                                          kxArray** in) {
    // Comes first, as in ModelMethod::invoke, so a dead receiver raises "InvalidHandle" before any
    // other input is converted.
    VantorFilterManager receiver = liveReceiver<VantorFilterManagerBinding>(nIn, in);
    std::u16string const check = toString(in[1]);
    std::vector<std::u16string> const dataArray = toStrings(in[2]);
    // Left out, the mode is an exclusion; it does not change the results.
    FilterMode const mode =
        nIn > 3 ? static_cast<FilterMode>(enumerationValue(in[3], FILTER_MODE_CLASS))
                : FilterMode::Exclude;
    // Runs before the output count is set and even when `result` is null, so an exception of the
    // operation leaves both outputs untouched.
    std::vector<FilterResult> const results = receiver->getFilterResults(check, dataArray, mode);
    *nOut = 1;
    // A null `result` still gets the count of 1, but no array is built for it.
    if (result != nullptr)
        *result = resultArray(results);
}

VantorFilterManagerWrapper::VantorFilterManagerWrapper(std::string shortName, std::string fullName)
    : OKF0WrapperInfo(std::move(shortName), std::move(fullName)) {
}

VantorFilterManagerWrapper::~VantorFilterManagerWrapper() = default;

// TABLE's second entry names FilterManager as the parent, so the tables list just what this class
// declares for itself.
void VantorFilterManagerWrapper::defineClass(nexo::NXOClass* cls) {
    defineElementClass(cls, getShortName(), TABLE);
}

bool VantorFilterManagerWrapper::isAbstract() const {
    return false;
}

}  // namespace vantor::filter::ki
