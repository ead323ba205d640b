// The choice of a filter class by FilterType.
#include "vantor/filter/base/Filters.hpp"

#include <cstdint>

namespace vantor::filter {

namespace {

// Converts the concrete handle to IFilter on return, so that every kind fits the one Maker
// signature.
template <class Filter>
IFilter make(okf::zero::Model const& model) {
    // The nil identity is handed on unchanged to the constructor of the new element.
    return Filter::create(model, boost::uuids::uuid{});
}

using Maker = IFilter (*)(okf::zero::Model const&);
using ClassOf = okf::zero::meta::Class const& (*)();

// Both pointers are null in a gap of the table, so testing one of them is enough.
struct Choice {
    Maker make;
    ClassOf metaClass;
};

template <class Filter>
constexpr Choice choice() {
    return {&make<Filter>, &Filter::metaClass};
}

// Indexed by the FilterType number; the numbers that name no kind have no entry.
constexpr Choice CHOICES[] = {
    {},
    choice<BlockFilter>(),
    choice<BlockTypeFilter>(),
    {},
    choice<SubsystemFilter>(),
    choice<MaskTypeFilter>(),
    choice<LibraryFilter>(),
    choice<StringFilter>(),
    {},
    choice<LOCFilter>(),
    choice<StateFilter>(),
    choice<TransitionFilter>(),
    choice<EventFilter>(),
    choice<JunctionFilter>(),
    choice<GraphicalFunctionFilter>(),
    choice<TruthTableFilter>(),
    choice<BrevantFunctionFilter>(),
    choice<KorvaneFunctionFilter>(),
    choice<BrevantBasedStateFilter>(),
    choice<ChartFilter>(),
};

// Gives null for a gap such as 3, whose entry is empty, and for 20 or more, which lies past the
// table. A negative number becomes a large unsigned one and fails the same bound.
Choice const* choiceOf(FilterType type) {
    auto number = static_cast<std::uint32_t>(type);
    if (number >= std::size(CHOICES) || !CHOICES[number].make)
        return nullptr;
    return &CHOICES[number];
}

}  // namespace

// A type without a class yields an empty handle, and no transaction is opened for it.
IFilter createFilterOfType(okf::zero::Model const& model, FilterType type) {
    Choice const* chosen = choiceOf(type);
    return chosen ? chosen->make(model) : IFilter();
}

// The pointer refers to the class handle kept by the metamodel package, so the caller must not
// delete it.
okf::zero::meta::Class const* filterClassOfType(FilterType type) {
    Choice const* chosen = choiceOf(type);
    return chosen ? &chosen->metaClass() : nullptr;
}

}  // namespace vantor::filter
