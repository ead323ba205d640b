// How the filters decide that they cover an item, and how their identifiers follow a renamed
// model: one function per rule, shared by the filter classes (the rules are documented with the
// classes, in Filters.hpp).
//
// Items and identifiers name blocks and chart elements by BVID ("<model>:<sid>",
// "<model>:<chart sid>:<element sid>") or by full path ("<model>/Controller/Gain"); they are
// looked up in the loaded block diagrams of the host (host/Blocks.hpp). Nothing here changes
// anything.
//
// The rules of filters that name an element take `target`, what `id` names in the host
// (`host::findItem(id)`), which the filter resolves once and keeps (IFilter::Impl::target).
#pragma once

#include <string>

#include "host/Blocks.hpp"
#include "vantor/filter/base/FilterType.hpp"

namespace vantor::filter::detail {

bool coversBlock(std::u16string const& id, host::ItemRef target, std::u16string const& item);
bool coversSubsystem(std::u16string const& id, host::ItemRef target, std::u16string const& item);
bool coversBlockType(std::u16string const& id, std::u16string const& item);
bool coversMaskType(std::u16string const& id, std::u16string const& item);
bool coversLibraryLink(std::u16string const& id, host::ItemRef target, std::u16string const& item);
bool coversText(std::u16string const& id, std::u16string const& item);
bool coversCode(std::u16string const& id, std::u16string const& item);
/// `kind` is one of the chart-element kinds (State ... BrevantBasedState).
bool coversChartElement(FilterType kind, std::u16string const& id, host::ItemRef target,
                        std::u16string const& item);
bool coversChart(std::u16string const& id, host::ItemRef target, std::u16string const& item);

/// "<model>:<rest>" and "<model>/<rest>" become "<newModelName>:<rest>" and
/// "<newModelName>/<rest>"; anything else (and any id for an empty new name) stays.
std::u16string renamedElementIdentifier(std::u16string const& id,
                                        std::u16string const& newModelName);
/// The same for paths only: "<model>/<rest>" becomes "<newModelName>/<rest>".
std::u16string renamedPath(std::u16string const& id, std::u16string const& newModelName);

}  // namespace vantor::filter::detail
