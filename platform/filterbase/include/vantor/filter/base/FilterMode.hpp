// What a filter specification does with the results of its checks on its item.
//
// The metamodel type "vantor.filter.FilterMode" of the base filter package describes it;
// "Justify" is the default mode of a filter specification. Other numbers are representable and
// carry no literal.
#pragma once

#include <cstdint>

namespace vantor::filter {

enum class FilterMode : std::int32_t {
    Justify = 1,  ///< a violation found on the item is accepted
    Exclude = 2,  ///< the checks are not applied to the item
};

}  // namespace vantor::filter
