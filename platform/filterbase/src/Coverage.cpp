#include "Coverage.hpp"

#include <cstring>

namespace vantor::filter::detail {

namespace {

/// Equality of two texts, lengths first, then their characters as bytes: the library's string
/// comparison walks the common part of two texts of different lengths before it answers, and
/// orders the characters one by one where equality needs one test; a filter asked about many
/// items mostly sees items of other lengths than its identifier.
bool same(std::u16string const& a, std::u16string const& b) noexcept {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

bool startsWith(std::u16string const& text, std::u16string const& prefix, char16_t separator) {
    return text.size() > prefix.size() && text[prefix.size()] == separator &&
           text.compare(0, prefix.size(), prefix) == 0;
}

/// The block an item names, when it names a block (not a chart element).
host::Block const* blockNamedBy(std::u16string const& item) {
    host::ItemRef ref = host::findItem(item);
    return ref.chartElement ? nullptr : ref.block;
}

host::ChartElementKind chartElementKindOf(FilterType kind) {
    switch (kind) {
        case FilterType::State:
            return host::ChartElementKind::State;
        case FilterType::Transition:
            return host::ChartElementKind::Transition;
        case FilterType::Event:
            return host::ChartElementKind::Event;
        case FilterType::Junction:
            return host::ChartElementKind::Junction;
        case FilterType::GraphicalFunction:
            return host::ChartElementKind::GraphicalFunction;
        case FilterType::TruthTable:
            return host::ChartElementKind::TruthTable;
        case FilterType::BrevantFunction:
            return host::ChartElementKind::BrevantFunction;
        case FilterType::KorvaneFunction:
            return host::ChartElementKind::KorvaneFunction;
        case FilterType::BrevantBasedState:
            return host::ChartElementKind::BrevantBasedState;
        default:
            return host::ChartElementKind::Chart;
    }
}

/// Position of the separator after the model name ("<model>:" or "<model>/"), 0 when none.
std::size_t modelNameEnd(std::u16string const& id) {
    std::size_t separator = id.find_first_of(u":/");
    return separator == std::u16string::npos ? 0 : separator;
}

}  // namespace

// An identifier that names nothing loaded (the diagram is closed, the block is gone) still
// names the same thing as an item spelled the same way: every element-naming rule falls back on
// exact equality then, so that a filter keeps its meaning while its model is not loaded. An
// identifier that names something of another kind covers nothing. An empty identifier names
// nothing and covers nothing.

bool coversBlock(std::u16string const& id, host::ItemRef target, std::u16string const& item) {
    if (id.empty())
        return false;
    if (!target)
        return same(item, id);
    if (target.chartElement)
        return false;
    host::ItemRef named = host::findItem(item);
    return named.block == target.block && !named.chartElement;
}

bool coversSubsystem(std::u16string const& id, host::ItemRef target, std::u16string const& item) {
    if (id.empty())
        return false;
    if (!target)
        return same(item, id) || startsWith(item, id, u'/');
    if (target.chartElement)
        return false;
    host::ItemRef named = host::findItem(item);
    return named && (named.block == target.block || named.block->isInside(*target.block));
}

bool coversBlockType(std::u16string const& id, std::u16string const& item) {
    if (id.empty())
        return false;
    host::Block const* block = blockNamedBy(item);
    return block && same(block->blockType(), id);
}

bool coversMaskType(std::u16string const& id, std::u16string const& item) {
    if (id.empty())
        return false;
    host::Block const* block = blockNamedBy(item);
    return block && same(block->maskType(), id);
}

bool coversLibraryLink(std::u16string const& id, host::ItemRef target, std::u16string const& item) {
    if (id.empty())
        return false;
    if (target.chartElement)
        return false;
    host::Block const* block = blockNamedBy(item);
    if (!target) {
        // The identifier may name a library block of a library that is not loaded.
        return same(item, id) || (block && same(block->libraryLink(), id));
    }
    if (!block)
        return false;
    if (block == target.block)
        return true;
    // A linked block stands for its library block; a block without a link is the library block.
    std::u16string libraryBlock =
        target.block->libraryLink().empty() ? target.block->path() : target.block->libraryLink();
    return block->libraryLink() == libraryBlock || block->path() == libraryBlock;
}

bool coversText(std::u16string const& id, std::u16string const& item) {
    return !id.empty() && same(item, id);
}

bool coversCode(std::u16string const& id, std::u16string const& item) {
    if (id.empty())
        return false;
    return same(item, id) || startsWith(item, id, u':') || startsWith(item, id, u'/');
}

bool coversChartElement(FilterType kind, std::u16string const& id, host::ItemRef target,
                        std::u16string const& item) {
    if (id.empty())
        return false;
    if (!target)
        return same(item, id);
    if (!target.chartElement || target.chartElement->kind() != chartElementKindOf(kind)) {
        return false;
    }
    return host::findItem(item).chartElement == target.chartElement;
}

bool coversChart(std::u16string const& id, host::ItemRef target, std::u16string const& item) {
    if (id.empty())
        return false;
    if (!target)
        return same(item, id) || startsWith(item, id, u':') || startsWith(item, id, u'/');
    // The chart is named by its block, or by its own chart element of kind Chart.
    if (target.chartElement && target.chartElement->kind() != host::ChartElementKind::Chart) {
        return false;
    }
    host::ItemRef named = host::findItem(item);
    return named && (named.block == target.block || named.block->isInside(*target.block));
}

std::u16string renamedElementIdentifier(std::u16string const& id,
                                        std::u16string const& newModelName) {
    std::size_t end = modelNameEnd(id);
    if (end == 0 || newModelName.empty())
        return id;
    return newModelName + id.substr(end);
}

std::u16string renamedPath(std::u16string const& id, std::u16string const& newModelName) {
    std::size_t end = modelNameEnd(id);
    if (end == 0 || id[end] != u'/' || newModelName.empty())
        return id;
    return newModelName + id.substr(end);
}

}  // namespace vantor::filter::detail
