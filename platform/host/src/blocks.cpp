/*
 * Resolves handles, paths and BVIDs to blocks or chart elements of the loaded diagrams. A path or
 * BVID first selects the diagram by the text before its first separator, and that diagram then
 * searches its own contents; a handle names no diagram, so the loaded ones are tried in turn. Most
 * lookups answer null or an empty item when nothing matches. The pointers returned are borrowed
 * from diagrams owned by the loaded set.
 */
#include "host/blocks.hpp"

#include "host/validate_handle.hpp"

#include "catalog.hpp"
#include "loaded_set.hpp"

#include <lt/i18n.hpp>

namespace {

using host::impl::LoadedSet;

// Splits a BVID at its ':' separators; model names and SIDs hold none.
std::vector<std::string> splitBVID(std::string const& bvid) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t const colon = bvid.find(':', start);
        // At the last part colon is npos; the oversized count is clamped by substr to the end of
        // the text.
        parts.push_back(bvid.substr(start, colon - start));
        if (colon == std::string::npos) {
            return parts;
        }
        start = colon + 1;
    }
}

// A high surrogate must be followed directly by a low one, and a low one may not stand alone.
bool hasUnpairedSurrogate(std::u16string const& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t const c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                return true;
            }
            // Skips the low half just checked, which would otherwise be reported as unpaired.
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

/// A part of a BVID in UTF-8; SIDs are ASCII, so that is the short way.
std::string utf8Of(std::u16string_view part) {
    std::string ascii;
    ascii.reserve(part.size());
    for (char16_t const c : part) {
        if (c >= 0x80) {
            // One non-ASCII unit sends the whole part through the converter, dropping the bytes
            // gathered so far.
            return lt::i18n::to_string(std::u16string(part));
        }
        ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

BVRootBD const* diagramNamed(std::string const& modelName) {
    std::u16string name;
    try {
        name = lt::i18n::to_ustring(modelName);
    } catch (lithar::core::except::IException const&) {
        return nullptr;  // not UTF-8, so no loaded diagram has that name
    }
    return LoadedSet::instance().find(name);
}

}  // namespace

namespace host {

double findBlockByPath(std::u16string const& path) {
    Block const* block = blockOfPath(path);
    return block ? block->handle() : kInvalidHandle;
}

// Unlike the lookups that answer null, this raises an error for an unknown handle.
std::string bvidOfHandle(double handle) {
    Block const* block = blockOfHandle(handle);
    if (block == nullptr) {
        impl::fail("host:blockdiagram", "InvalidHandle", impl::handleText(handle));
    }
    return block->bvid();
}

Block const* blockOfHandle(double handle) {
    // findFirst holds the set's non-recursive mutex during the visit, so the lambda must not call
    // back into LoadedSet.
    return LoadedSet::instance().findFirst<Block>(
        [handle](BVRootBD const& diagram) { return diagram.findBlockByHandle(handle); });
}

Block const* blockOfBVID(std::string const& bvid) {
    std::vector<std::string> const parts = splitBVID(bvid);
    // Exactly two parts name a block, as in "m:12"; three parts belong to chartElementOfBVID.
    if (parts.size() != 2) {
        return nullptr;
    }
    BVRootBD const* diagram = diagramNamed(parts[0]);
    return diagram ? diagram->findBlockBySID(parts[1]) : nullptr;
}

Block const* blockOfPath(std::u16string const& path) {
    std::size_t const slash = path.find(u'/');
    // A bare diagram name is not a block path.
    if (slash == std::u16string::npos) {
        return nullptr;
    }
    BVRootBD const* diagram = LoadedSet::instance().find(path.substr(0, slash));
    // The diagram receives the full path, its own name included.
    return diagram ? diagram->findBlockByPath(path) : nullptr;
}

ChartElement const* chartElementOfBVID(std::string const& bvid) {
    std::vector<std::string> const parts = splitBVID(bvid);
    if (parts.size() != 3) {
        return nullptr;
    }
    BVRootBD const* diagram = diagramNamed(parts[0]);
    Block const* chart = diagram ? diagram->findBlockBySID(parts[1]) : nullptr;
    return chart ? chart->findChartElement(parts[2]) : nullptr;
}

// Nearest parent first, without the block itself; a block with no parent gives an empty chain.
std::vector<Block const*> parentChain(Block const& block) {
    std::vector<Block const*> chain;
    for (Block const* up = block.parent(); up != nullptr; up = up->parent()) {
        chain.push_back(up);
    }
    return chain;
}

ItemRef findItem(std::u16string const& item) {
    // Filters ask this once per filter and item, so the BVID is read in place: no copy of the
    // item, no conversion of it as a whole, no list of its parts.
    std::size_t const separator = item.find_first_of(u":/");
    if (separator == std::u16string::npos) {
        return {};
    }
    // Whichever separator comes first decides the form: "m/a:b" is a path, while "m:a/b" is read
    // as a BVID.
    if (item[separator] == u'/') {
        return {blockOfPath(item), nullptr};
    }
    if (hasUnpairedSurrogate(item)) {
        return {};  // no BVID has them
    }
    std::size_t const second = item.find(u':', separator + 1);
    // The npos test matters: npos + 1 wraps to 0, and the search would start over and find the
    // first ':' again.
    std::size_t const third =
        second == std::u16string::npos ? std::u16string::npos : item.find(u':', second + 1);
    if (third != std::u16string::npos) {
        return {};  // four parts or more name nothing
    }
    std::u16string_view const text(item);
    BVRootBD const* diagram = LoadedSet::instance().find(text.substr(0, separator));
    if (diagram == nullptr) {
        return {};
    }
    if (second == std::u16string::npos) {
        Block const* block = diagram->findBlockBySID(utf8Of(text.substr(separator + 1)));
        return block ? ItemRef{block, nullptr} : ItemRef{};
    }
    Block const* chart =
        diagram->findBlockBySID(utf8Of(text.substr(separator + 1, second - separator - 1)));
    ChartElement const* element =
        chart ? chart->findChartElement(utf8Of(text.substr(second + 1))) : nullptr;
    // A found element is returned together with the chart it reports as its own. A known chart
    // with an unknown element gives an empty item, not the chart alone.
    return element ? ItemRef{&element->chart(), element} : ItemRef{};
}

}  // namespace host

namespace bvgc {

bool bvuValidateHandle(double handle) {
    // A handle is valid only while some loaded diagram has a block with it, so the answer can
    // change as diagrams are loaded or closed.
    return host::blockOfHandle(handle) != nullptr;
}

}  // namespace bvgc
