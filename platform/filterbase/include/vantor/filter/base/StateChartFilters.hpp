// The state-chart filters: one per kind of chart element, and the chart as a whole.
//
// Chart elements are named by their BVID "<model>:<chart sid>:<element sid>" and looked up in
// the block diagrams loaded in the host (host/blocks.hpp), with the rules common to all filters
// given in BlockDiagramFilters.hpp (an empty identifier covers nothing; one that names nothing
// loaded covers only the item spelled like it; one that names an element of another kind covers
// nothing). Renaming rewrites the model part of the identifier.
//
// An element filter covers the one chart element its identifier names, provided that element is
// of the filter's kind (host::ChartElementKind of the same name): a StateFilter names a state, a
// TransitionFilter a transition, and so on.
//
// The classes belong to the package "<schema host>/okf0/vantor_filter_statechart/E4013c",
// built and registered on the first `metaClass()` of any of them.
#pragma once

#include "vantor/filter/base/FilterClass.hpp"

namespace vantor::filter {

/// FilterType 10: a state.
VANTOR_FILTER_CLASS(StateFilter, State)
/// FilterType 11: a transition.
VANTOR_FILTER_CLASS(TransitionFilter, Transition)
/// FilterType 12: an event.
VANTOR_FILTER_CLASS(EventFilter, Event)
/// FilterType 13: a junction.
VANTOR_FILTER_CLASS(JunctionFilter, Junction)
/// FilterType 14: a graphical function.
VANTOR_FILTER_CLASS(GraphicalFunctionFilter, GraphicalFunction)
/// FilterType 15: a truth table.
VANTOR_FILTER_CLASS(TruthTableFilter, TruthTable)
/// FilterType 16: a Brevant function.
VANTOR_FILTER_CLASS(BrevantFunctionFilter, BrevantFunction)
/// FilterType 17: a Korvane function.
VANTOR_FILTER_CLASS(KorvaneFunctionFilter, KorvaneFunction)
/// FilterType 18: a Brevant-based state.
VANTOR_FILTER_CLASS(BrevantBasedStateFilter, BrevantBasedState)

/// FilterType 19. Covers everything in the chart its identifier names, by the chart block's
/// BVID or path, or by the chart's own element of kind Chart: the chart block, every element of
/// the chart and every block inside the chart block. An identifier that names nothing loaded
/// covers itself and the items that continue it with ':' or '/'.
VANTOR_FILTER_CLASS(ChartFilter, Chart)

}  // namespace vantor::filter
