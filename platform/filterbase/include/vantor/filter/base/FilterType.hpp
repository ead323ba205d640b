// The kind of a filtered item, and with it the concrete filter class that represents it.
//
// The metamodel type "vantor.filter.FilterType" of the base filter package describes it, one
// literal per enumerator, named as the enumerator. The numbering is fixed by the stored filter
// files: 0, 3, 8 and 20 or more are representable (a file or a script may carry them) but name
// no kind and select no filter class.
#pragma once

#include <cstdint>

namespace vantor::filter {

enum class FilterType : std::int32_t {
    Block = 1,
    BlockType = 2,
    Subsystem = 4,
    MaskType = 5,
    Library = 6,
    String = 7,
    LOC = 9,
    State = 10,
    Transition = 11,
    Event = 12,
    Junction = 13,
    GraphicalFunction = 14,
    TruthTable = 15,
    BrevantFunction = 16,
    KorvaneFunction = 17,
    BrevantBasedState = 18,
    Chart = 19,
};

}  // namespace vantor::filter
