/*
 * Converts between host arrays and model values for the scripting classes: enumerations, strings
 * and string lists come in, strings and bound elements go out. A wrong type gives 0 for an
 * enumeration but raises an error for a string list. Results are bound under a class name interned
 * at the moment of use, and the raising functions at the end give the bindings their shared
 * errors.
 */
#include "Conversions.hpp"

#include "kx/HostError.hpp"
#include "kx/Matrix.hpp"
#include "nexo/Nx.hpp"
#include "nexo/factory/BindingRegistry.hpp"
#include "nexo/factory/Strings.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ki/ValueMarshaler.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter::ki {

nexo::internal::Interned internName(char const* name) {
    // The null test comes first because the second test reads through the pointer.
    if (name == nullptr || *name == '\0')
        return nexo::internal::Interned();
    return nexo::internal::makeInterned(name);
}

std::string const& classNameOf(okf::zero::meta::Class const& cls) {
    return cls->getQualifiedName();
}

std::int32_t enumerationValue(kxArray const* value, char const* className) {
    if (kxGetNumberOfElements(value) == 0)
        return 0;
    // A plain int32 array holding 3 stops here and gives 0; only an enumeration object of
    // `className` goes on.
    if (!nxIsNEXO(value) || !kxIsClass(value, className))
        return 0;
    kxArray const* underlying = nxGetUnderlyingArray(value);
    // The data is read as int32 below, so other storage gives 0 instead of being misread.
    if (kxGetClassID(underlying) != kxInt32Class || kxGetNumberOfElements(underlying) == 0)
        return 0;
    return static_cast<std::int32_t const*>(kxGetData(underlying))[0];
}

FilterType toFilterType(kxArray const* value) {
    return static_cast<FilterType>(enumerationValue(value, FILTER_TYPE_CLASS));
}

std::u16string toString(kxArray const* value) {
    return nexo::factory::extractString(value);
}

std::vector<std::u16string> toStrings(kxArray const* value) {
    if (nexo::factory::isStringVector(value))
        return nexo::factory::extractFromStringVector(value);
    if (!kxIsCell(value))
        nexo::factory::errorMustBeCellArray();
    std::size_t const count = kxGetNumberOfElements(value);
    std::vector<std::u16string> texts;
    texts.reserve(count);
    // Cells are read by linear index, so a 2-by-3 cell array gives six strings and its shape is
    // lost; an empty one gives an empty vector.
    for (std::size_t i = 0; i < count; ++i) {
        kxArray const* cell = kxGetCell(value, i);
        if (!kxIsChar(cell))
            nexo::factory::errorMustBeString(i);
        char16_t const* chars = kxGetChars(cell);
        texts.emplace_back(chars, chars + kxGetNumberOfElements(cell));
    }
    return texts;
}

kxArray* fromString(std::u16string const& text) {
    return matrix::create(text.data(), text.size());
}

kxArray* bindElement(okf::zero::ModelElement const& element,
                     okf::zero::meta::Class const& declared) {
    okf::zero::ModelElement::Impl* impl = element.get();
    okf::zero::meta::Class const& cls = impl != nullptr ? impl->getMetaClass() : declared;
    // Set by the registry for a new binding only, so binding one element twice adds one reference,
    // not two.
    bool newlyBound = false;
    kxArray* object = nexo::factory::basic::BindingRegistry::announce(
        impl, internName(classNameOf(cls).c_str()), newlyBound);
    // The binding keeps the element alive until its object goes.
    if (newlyBound && impl != nullptr)
        impl->addRef();
    return object;
}

namespace {
char const* marshalerTypeString(okf::zero::meta::Type type) {
    return okf::zero::ki::MetaMarshalerRegistry::getInstance()
        ->getPropertyMarshaler(type)
        .getTypeName()
        .c_str();
}
}  // namespace

char const* filterTypeTypeString() {
    return marshalerTypeString(MetaPackageVantor_filter_base::getInstance()->getFilterType());
}

char const* filterModeTypeString() {
    return marshalerTypeString(MetaPackageVantor_filter_base::getInstance()->getFilterMode());
}

void raiseInvalidHandle() {
    kxErrMsgId("Korvane:class:InvalidHandle");
}

// Callers rely on this not returning: `createElementFor` goes straight on to read an optional that
// would be empty.
void raiseInvalidValue() {
    okf::zero::reportException(okf::zero::messages::InvalidValue());
}

}  // namespace vantor::filter::ki
