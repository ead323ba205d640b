// The block-diagram filters and their package.
#include "vantor/filter/base/BlockDiagramFilters.hpp"

#include "Coverage.hpp"
#include "FilterDefinition.hpp"
#include "okf/zero/meta/PackageSupport.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter {

VANTOR_FILTER_DEFINE(BlockFilter, MetaPackageVantor_filter_blockdiagram)
VANTOR_FILTER_DEFINE(BlockTypeFilter, MetaPackageVantor_filter_blockdiagram)
VANTOR_FILTER_DEFINE(SubsystemFilter, MetaPackageVantor_filter_blockdiagram)
VANTOR_FILTER_DEFINE(MaskTypeFilter, MetaPackageVantor_filter_blockdiagram)
VANTOR_FILTER_DEFINE(LibraryFilter, MetaPackageVantor_filter_blockdiagram)
VANTOR_FILTER_DEFINE(StringFilter, MetaPackageVantor_filter_blockdiagram)
VANTOR_FILTER_DEFINE(LOCFilter, MetaPackageVantor_filter_blockdiagram)

// ---- coverage ---------------------------------------------------------------------------------

bool BlockFilter::Impl::isFiltered(std::u16string const& data) const {
    // Once the identifier resolves, blocks are compared by pointer, not by spelling, so any text
    // the host resolves to the same block is covered. Without a target only the identical text is.
    return detail::coversBlock(getID(), target(), data);
}
bool BlockTypeFilter::Impl::isFiltered(std::u16string const& data) const {
    // Takes no target, since the identifier is a type name; the item is looked up instead. An item
    // that names no loaded block, or names a chart element, is not covered.
    return detail::coversBlockType(getID(), data);
}
bool SubsystemFilter::Impl::isFiltered(std::u16string const& data) const {
    // Adds containment to the block rule, and chart elements count through the block that holds
    // them. Unresolved, the identifier works as a path prefix ending at '/': "m/Sub" covers
    // "m/Sub/Gain" but not "m/Subway".
    return detail::coversSubsystem(getID(), target(), data);
}
bool MaskTypeFilter::Impl::isFiltered(std::u16string const& data) const {
    return detail::coversMaskType(getID(), data);
}
bool LibraryFilter::Impl::isFiltered(std::u16string const& data) const {
    // Works through the link: if the target links to "lib/Gain", every block with that link is
    // covered, and so is the block at that path. A target without a link stands for its own path.
    return detail::coversLibraryLink(getID(), target(), data);
}
bool StringFilter::Impl::isFiltered(std::u16string const& data) const {
    return detail::coversText(getID(), data);
}
bool LOCFilter::Impl::isFiltered(std::u16string const& data) const {
    // Compares text only, cutting at ':' or '/': "m:5" covers "m:5:3" but not "m:51".
    return detail::coversCode(getID(), data);
}

// ---- renaming ---------------------------------------------------------------------------------

void BlockFilter::Impl::renameBVIDs(std::u16string const& newModelName) {
    // The qualified name calls the base form directly; an unqualified call would dispatch back to
    // this override and recurse without end.
    IFilter::Impl::renameBVIDs(newModelName);
}
void BlockTypeFilter::Impl::renameBVIDs(std::u16string const& /*a block type names no model*/) {
}
void SubsystemFilter::Impl::renameBVIDs(std::u16string const& newModelName) {
    IFilter::Impl::renameBVIDs(newModelName);
}
// Must stay empty: the base form would take the text before a '/' or ':' in a mask type for a
// model name and replace it.
void MaskTypeFilter::Impl::renameBVIDs(std::u16string const& /*a mask type names no model*/) {
}
void LibraryFilter::Impl::renameBVIDs(std::u16string const& newModelName) {
    IFilter::Impl::renameBVIDs(newModelName);
}
void StringFilter::Impl::renameBVIDs(std::u16string const& newModelName) {
    // Only a text that reads as a block path of the model follows it (a migrated filter whose
    // path did not resolve); any other text is kept as it is.
    std::u16string renamed = detail::renamedPath(getID(), newModelName);
    // "old/Gain" becomes "new/Gain", while "old:12" stays, unlike in the base form. Unchanged text
    // skips setID, which refuses a proxy even when the identifier is equal.
    if (renamed != getID())
        setID(renamed);
}
void LOCFilter::Impl::renameBVIDs(std::u16string const& newModelName) {
    IFilter::Impl::renameBVIDs(newModelName);
}

}  // namespace vantor::filter

// ---- the package ------------------------------------------------------------------------------

MetaPackageVantor_filter_blockdiagram* MetaPackageVantor_filter_blockdiagram::getInstance() {
    static std::atomic<MetaPackageVantor_filter_blockdiagram*> m_instance{nullptr};
    // The base package builds every part with itself, so that all filter classes are found
    // once any is: a part is never built on its own.
    MetaPackageVantor_filter_base::getInstance();
    return okf::zero::meta::buildOnce(m_instance,
                                      [] { return new MetaPackageVantor_filter_blockdiagram(); });
}

std::u16string const& MetaPackageVantor_filter_blockdiagram::getURI() {
    // Composed on the first call, so it does not depend on the initialization order of statics in
    // other source files.
    static std::u16string const uri =
        MetaPackageVantor_filter_base::getSchemaHost() + u"/okf0/vantor_filter_blockdiagram/E4013b";
    return uri;
}

namespace vantor::filter {
namespace {

std::vector<detail::FilterClassEntry> blockDiagramClasses() {
    return {
        VANTOR_FILTER_ENTRY(BlockFilter, "f97539ba-a37f-585e-8186-c257d279f5b7"),
        VANTOR_FILTER_ENTRY(BlockTypeFilter, "977e454f-e8db-5403-bb56-7b055cda5f9a"),
        VANTOR_FILTER_ENTRY(SubsystemFilter, "273da02a-46a2-592c-bc47-7cdb8ea86261"),
        VANTOR_FILTER_ENTRY(MaskTypeFilter, "a9e9081f-3d2b-528c-bd8a-29d52e033def"),
        VANTOR_FILTER_ENTRY(LibraryFilter, "8e92aead-5d5a-50be-93dd-03797ab2cb64"),
        VANTOR_FILTER_ENTRY(StringFilter, "4e222def-9ebd-5c75-9adb-15505a7f7952"),
        VANTOR_FILTER_ENTRY(LOCFilter, "e86a7e0c-64cf-5b74-9864-e19a3bc34d03"),
    };
}

}  // namespace
}  // namespace vantor::filter

// getURI() is static, so it can be called here before the base class is constructed.
MetaPackageVantor_filter_blockdiagram::MetaPackageVantor_filter_blockdiagram()
    : FilterPartPackage("e40f9d8d-d439-5837-9a2b-89d32c7da0b0", getURI(),
                        vantor::filter::blockDiagramClasses()) {
}
