// The choice of a filter class by FilterType.
#include "CreateFilter.hpp"

#include <cstdint>

#include <boost/uuid/nil_generator.hpp>

#include "Messages.hpp"
#include "vantor/filter/base/Filters.hpp"

namespace vantor::filter {

IFilter createFilter(okf::zero::Model const& model, FilterType const& type) {
    boost::uuids::uuid const nil = boost::uuids::nil_uuid();
    std::uint32_t const number = static_cast<std::uint32_t>(type);
    switch (number) {
        case 1:
            return BlockFilter::create(model, nil);
        case 2:
            return BlockTypeFilter::create(model, nil);
        case 4:
            return SubsystemFilter::create(model, nil);
        case 5:
            return MaskTypeFilter::create(model, nil);
        case 6:
            return LibraryFilter::create(model, nil);
        case 7:
            return StringFilter::create(model, nil);
        case 9:
            return LOCFilter::create(model, nil);
        case 10:
            return StateFilter::create(model, nil);
        case 11:
            return TransitionFilter::create(model, nil);
        case 12:
            return EventFilter::create(model, nil);
        case 13:
            return JunctionFilter::create(model, nil);
        case 14:
            return GraphicalFunctionFilter::create(model, nil);
        case 15:
            return TruthTableFilter::create(model, nil);
        case 16:
            return BrevantFunctionFilter::create(model, nil);
        case 17:
            return KorvaneFunctionFilter::create(model, nil);
        case 18:
            return BrevantBasedStateFilter::create(model, nil);
        case 19:
            return ChartFilter::create(model, nil);
        default:
            // An item-less specification would answer every query as if it filtered nothing,
            // and would be saved that way: refusing the type up front keeps the model as it was.
            messages::raise(messages::UnknownFilterType(number));
    }
}

}  // namespace vantor::filter
