// The seventeen concrete filter classes, and the choice of a class by FilterType.
//
// | FilterType | class                   | FilterType | class                   |
// |------------|-------------------------|------------|-------------------------|
// |  1         | BlockFilter             | 12         | EventFilter             |
// |  2         | BlockTypeFilter         | 13         | JunctionFilter          |
// |  4         | SubsystemFilter         | 14         | GraphicalFunctionFilter |
// |  5         | MaskTypeFilter          | 15         | TruthTableFilter        |
// |  6         | LibraryFilter           | 16         | BrevantFunctionFilter   |
// |  7         | StringFilter            | 17         | KorvaneFunctionFilter   |
// |  9         | LOCFilter               | 18         | BrevantBasedStateFilter |
// | 10         | StateFilter             | 19         | ChartFilter             |
// | 11         | TransitionFilter        | 0, 3, 8, 20 and above: none          |
//
// The block-diagram classes (1 to 9) are declared in BlockDiagramFilters.hpp, the state-chart
// classes (10 to 19) in StateChartFilters.hpp, each with the rule by which it covers items.
#pragma once

#include "vantor/filter/base/BlockDiagramFilters.hpp"
#include "vantor/filter/base/StateChartFilters.hpp"

namespace vantor::filter {

/// A new filter of the class that `type` selects, in `model`, with a fresh identity and an
/// empty identifier; a null handle when the type selects no class. The type is read as an
/// unsigned number, so a value that is negative as a signed one selects none.
IFilter createFilterOfType(okf::zero::Model const& model, FilterType type);

/// The metaclass of the class that `type` selects (building its package), or null.
okf::zero::meta::Class const* filterClassOfType(FilterType type);

}  // namespace vantor::filter
