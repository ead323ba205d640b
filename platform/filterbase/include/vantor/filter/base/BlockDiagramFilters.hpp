// The block-diagram filters: blocks, subsystems, block types, mask types, library links, texts
// and code items.
//
// Every filter is an IFilter (IFilter.hpp) whose identifier says what it names. Items, and the
// identifiers of the filters that name elements, are BVIDs ("<model>:<sid>" for a block,
// "<model>:<chart sid>:<element sid>" for a chart element) or full block paths
// ("<model>/Controller/Gain"), looked up in the block diagrams loaded in the host
// (host/blocks.hpp). Rules common to all:
//  - an empty identifier covers nothing;
//  - an identifier that names an element but names nothing loaded (its diagram is not loaded,
//    or the element is gone) covers the item spelled exactly like it, and no other item (the
//    SubsystemFilter also the paths below it, the LibraryFilter also blocks linked to it);
//  - an identifier that names an element of another kind than the filter's covers nothing.
//
// Renaming (`renameBVIDs` with the model's new name): the filters that name elements rewrite
// the model part of their identifier ("<old>:<sid>" to "<new>:<sid>", "<old>/a/b" to
// "<new>/a/b"); the StringFilter rewrites a path-like text only; the type filters keep theirs.
//
// The classes belong to the package "<schema host>/okf0/vantor_filter_blockdiagram/E4013b",
// built and registered on the first `metaClass()` of any of them.
#pragma once

#include "vantor/filter/base/FilterClass.hpp"

namespace vantor::filter {

/// FilterType 1. Covers the block its identifier names: an item naming the same block, by
/// BVID or by path. A chart element is not its chart block.
VANTOR_FILTER_CLASS(BlockFilter, Block)

/// FilterType 2. The identifier is a block type ("Gain"). Covers every loaded block whose
/// block type equals it exactly; chart elements and unknown items are not covered.
VANTOR_FILTER_CLASS(BlockTypeFilter, BlockType)

/// FilterType 4. Covers the subsystem its identifier names and everything at any depth inside
/// it: its blocks, and the chart elements of the charts among them. An identifier that names
/// nothing loaded covers itself and the paths below it ("<id>/...").
VANTOR_FILTER_CLASS(SubsystemFilter, Subsystem)

/// FilterType 5. The identifier is a mask type. Covers every loaded block whose mask type
/// equals it exactly (an unmasked block has none, so it is never covered).
VANTOR_FILTER_CLASS(MaskTypeFilter, MaskType)

/// FilterType 6. Covers the block its identifier names and every block linked to the same
/// library block: a block with a library link stands for the library block it links to, a
/// block without one is itself the library block (by its path), and that library block, when
/// its library is loaded, is covered too. An identifier that names nothing loaded also covers
/// the blocks whose library link equals it (a library block of a library that is not loaded).
VANTOR_FILTER_CLASS(LibraryFilter, Library)

/// FilterType 7. Covers the item whose text equals the identifier exactly; nothing is looked
/// up. It is also the class that a builder of the abstract IFilter makes.
VANTOR_FILTER_CLASS(StringFilter, String)

/// FilterType 9. The identifier names a code item (a BVID or a path). Covers that item and its
/// sub-items: the item spelled like the identifier, and every item that continues it with ':'
/// or '/' ("<id>:12", "<id>/fcn"). Nothing is looked up.
VANTOR_FILTER_CLASS(LOCFilter, LOC)

}  // namespace vantor::filter
