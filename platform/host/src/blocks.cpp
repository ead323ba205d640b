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
        parts.push_back(bvid.substr(start, colon - start));
        if (colon == std::string::npos) {
            return parts;
        }
        start = colon + 1;
    }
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
    std::size_t const separator = item.find_first_of(u":/");
    if (separator == std::u16string::npos) {
        return {};
    }
    if (item[separator] == u'/') {
        return {blockOfPath(item), nullptr};
    }
    std::string bvid;
    try {
        bvid = lt::i18n::to_string(item);
    } catch (lithar::core::except::IException const&) {
        return {};  // unpaired surrogates: no BVID has them
    }
    if (Block const* block = blockOfBVID(bvid)) {
        return {block, nullptr};
    }
    if (ChartElement const* element = chartElementOfBVID(bvid)) {
        return {&element->chart(), element};
    }
    return {};
}

}  // namespace host

namespace bvgc {

bool bvuValidateHandle(double handle) {
    return host::blockOfHandle(handle) != nullptr;
}

}  // namespace bvgc
