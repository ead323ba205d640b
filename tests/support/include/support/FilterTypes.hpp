// Every filter type that names a filter class, in the order of the filter library's enumeration.
// Needs filterbase.
#pragma once

#include "vantor/filter/base/FilterType.hpp"

namespace vantor::testing {

inline constexpr vantor::filter::FilterType ALL_FILTER_TYPES[] = {
    vantor::filter::FilterType::Block,
    vantor::filter::FilterType::BlockType,
    vantor::filter::FilterType::Subsystem,
    vantor::filter::FilterType::MaskType,
    vantor::filter::FilterType::Library,
    vantor::filter::FilterType::String,
    vantor::filter::FilterType::LOC,
    vantor::filter::FilterType::State,
    vantor::filter::FilterType::Transition,
    vantor::filter::FilterType::Event,
    vantor::filter::FilterType::Junction,
    vantor::filter::FilterType::GraphicalFunction,
    vantor::filter::FilterType::TruthTable,
    vantor::filter::FilterType::BrevantFunction,
    vantor::filter::FilterType::KorvaneFunction,
    vantor::filter::FilterType::BrevantBasedState,
    vantor::filter::FilterType::Chart,
};

}  // namespace vantor::testing
