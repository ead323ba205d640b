// Lookups of blocks and chart elements across the loaded block diagrams, for the sibling filter
// library: turning a path into a handle and a handle into a BVID, and finding what an item names
// when a filter decides whether it covers that item.
//
// An item is named either by a BVID ("<model>:<sid>" for a block,
// "<model>:<chart sid>:<element sid>" for a chart element) or by a full path
// ("<model>/Controller/Gain"). Model names hold neither '/' nor ':', so the first of those two
// characters in the text tells which form it is.
//
// Every pointer returned here stays valid until its diagram is closed (BlockDiagramSet.hpp).
//
// `changeCount` tells a caller that keeps what a lookup answered when to ask again: it grows on
// every load and close of a diagram and on every edit of a block (a block added, its block type,
// mask type or library link set, a chart element added), so an answer kept together with the
// count it was found at still holds while the count is unchanged.
#pragma once

#include "host/BlockDiagram.hpp"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

/// What `findBlockByPath` answers for a path that names no block.
constexpr double INVALID_HANDLE = -1.0;

/// The handle of the block at that full path, or `INVALID_HANDLE`.
double findBlockByPath(std::u16string const& path);
/// The BVID of a valid handle; an invalid handle raises "host:blockdiagram" "InvalidHandle".
std::string bvidOfHandle(double handle);

/// The block of a handle, BVID or full path; null when none is loaded.
Block const* blockOfHandle(double handle);
Block const* blockOfBVID(std::string const& bvid);
Block const* blockOfPath(std::u16string const& path);
/// The chart element of a BVID "<model>:<chart sid>:<element sid>"; null when none.
ChartElement const* chartElementOfBVID(std::string const& bvid);

/// The subsystems enclosing `block`, innermost first (empty at the top of the diagram).
std::vector<Block const*> parentChain(Block const& block);

/// What an item names: a block, or a chart element (with its chart as `block`), or nothing.
struct ItemRef {
    Block const* block = nullptr;
    ChartElement const* chartElement = nullptr;

    explicit operator bool() const noexcept { return block != nullptr; }
};

/// Resolves an item given as a BVID or a full path (UTF-16; see the header comment).
ItemRef findItem(std::u16string const& item);

namespace impl {
/// The count behind `changeCount`, read inline: filters read it on every question.
extern std::atomic<std::uint64_t> m_changes;
}  // namespace impl

/// The count of changes to the loaded diagrams and their blocks so far; never 0.
inline std::uint64_t changeCount() noexcept {
    return impl::m_changes.load(std::memory_order_acquire);
}

}  // namespace host
