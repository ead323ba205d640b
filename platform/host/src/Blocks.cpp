#include "host/Blocks.hpp"

#include "host/ValidateHandle.hpp"

#include "Catalog.hpp"
#include "LoadedSet.hpp"

#include "lt/I18n.hpp"

namespace {

using host::impl::LoadedSet;

// Splits a BVID at its ':' separators; model names and SIDs hold none.
std::vector<std::string> splitBVID(std::string const& bvid) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t const colon = bvid.find(':', start);
        parts.push_back(bvid.substr(start, colon - start));
        if (colon == std::string::npos) {
            return parts;
        }
        start = colon + 1;
    }
}

/// A part of a BVID in UTF-8; SIDs are ASCII, so that is the short way.
std::string utf8Of(std::u16string_view part) {
    for (char16_t const unit : part) {
        if (unit >= 0x80) {
            return lt::i18n::to_string(std::u16string(part));
        }
    }
    // Built from the units at once: no zero fill of a buffer that is overwritten next.
    return std::string(part.begin(), part.end());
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
    return block ? block->handle() : INVALID_HANDLE;
}

std::string bvidOfHandle(double handle) {
    Block const* block = blockOfHandle(handle);
    if (block == nullptr) {
        impl::fail("host:blockdiagram", "InvalidHandle", impl::handleText(handle));
    }
    return block->bvid();
}

Block const* blockOfHandle(double handle) {
    return LoadedSet::instance().findFirst<Block>(
        [handle](BVRootBD const& diagram) { return diagram.findBlockByHandle(handle); });
}

Block const* blockOfBVID(std::string const& bvid) {
    std::vector<std::string> const parts = splitBVID(bvid);
    if (parts.size() != 2) {
        return nullptr;
    }
    BVRootBD const* diagram = diagramNamed(parts[0]);
    return diagram ? diagram->findBlockBySID(parts[1]) : nullptr;
}

Block const* blockOfPath(std::u16string const& path) {
    std::size_t const slash = path.find(u'/');
    if (slash == std::u16string::npos) {
        return nullptr;
    }
    BVRootBD const* diagram = LoadedSet::instance().find(path.substr(0, slash));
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

std::vector<Block const*> parentChain(Block const& block) {
    std::vector<Block const*> chain;
    for (Block const* up = block.parent(); up != nullptr; up = up->parent()) {
        chain.push_back(up);
    }
    return chain;
}

ItemRef findItem(std::u16string const& item) {
    // Filters ask this once per filter and item, so the BVID is read in place, in one pass: no
    // copy of the item, no conversion of it as a whole, no list of its parts.
    constexpr std::size_t none = std::u16string::npos;
    std::size_t separator = none;
    std::size_t second = none;
    bool unpaired = false;
    for (std::size_t i = 0; i < item.size(); ++i) {
        char16_t const c = item[i];
        if (c == u'/' && separator == none) {
            return {blockOfPath(item), nullptr};
        }
        if (c == u':') {
            if (separator == none) {
                separator = i;
            } else if (second == none) {
                second = i;
            } else {
                return {};  // four parts or more name nothing
            }
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && i + 1 < item.size() && item[i + 1] >= 0xDC00 &&
                item[i + 1] <= 0xDFFF) {
                ++i;
            } else {
                unpaired = true;
            }
        }
    }
    if (separator == none || unpaired) {
        return {};  // no separator, or unpaired surrogates: no BVID has them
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
    return element ? ItemRef{&element->chart(), element} : ItemRef{};
}

}  // namespace host

namespace bvgc {

bool bvuValidateHandle(double handle) {
    return host::blockOfHandle(handle) != nullptr;
}

}  // namespace bvgc
