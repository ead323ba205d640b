// The classes of the package and their own properties, in creation order.
//
// A property row gives: slot, name, type, value kind, the flags set to true (containment is
// given at creation), the default (none, explicitly empty, or a literal in the form the framework
// parses for the type), the property index (0: none) and the identifier.
#include "MetaPackageTables.hpp"

namespace vantor::filter::metapackage {
namespace {

using P = Package;

// clang-format off
constexpr PropertyRow vantorFilterManagerProperties[] = {
    {&P::prop_VantorFilterManager_modelName, u"modelName", named(STRING), SINGLE,
     ORDERED | UNIQUE, EMPTY_DEFAULT, 3,
     "072a9fd9-54e8-3ae1-9ca7-826c0c27e98b"},
};

// Ordered but not unique, so the same check may appear twice and positions are kept; this fits the
// builder and addCheck, which append without searching. Index 4 follows FilterSpecification's 1 to
// 3. The number is repeated as a literal in the builder's set mask, getPropertyByIndex and the
// storage's change flags, so changing it here means changing it there.
constexpr PropertyRow vantorFilterSpecificationProperties[] = {
    {&P::prop_VantorFilterSpecification_checks, u"checks", named(STRING), MANY,
     ORDERED, NO_DEFAULT, 4,
     "69c1845f-41d5-32f6-88d9-7fbc3adb45eb"},
};

// These take indexes 1 and 2, and VantorFilterManager continues with 3 for `modelName`. A further
// indexed property here would collide with that 3 unless the subclass is renumbered along with its
// switch cases and change flags. `filters` is a containment, so the manager holds its
// specifications as parts, whereas `fileName` is transient.
constexpr PropertyRow filterManagerProperties[] = {
    {&P::prop_FilterManager_fileName, u"fileName", named(STRING), SINGLE,
     ORDERED | UNIQUE | TRANSIENT, EMPTY_DEFAULT, 1,
     "38bed067-475b-379b-9608-6f543f7bf284"},
    {&P::prop_FilterManager_filters, u"filters", ofClass(&P::cls_FilterSpecification), MANY,
     CONTAINMENT | ORDERED, NO_DEFAULT, 2,
     "d99f41af-0caa-334b-ac38-7b8da2857dd3"},
};

// Every property here is transient. `specification` lacks the containment flag, so a result only
// refers to a specification, while FilterManager's `filters` contains them. The default of
// `status` is text that the framework parses as a boolean, not a C++ value. No class in this table
// derives from FilterResult, so its indexes can grow without shifting a subclass.
constexpr PropertyRow filterResultProperties[] = {
    {&P::prop_FilterResult_status, u"status", named(BOOLEAN), SINGLE,
     ORDERED | UNIQUE | TRANSIENT, literal(u"false"), 1,
     "07217d6a-5b74-37ca-b5aa-1a1ccb0319b8"},
    {&P::prop_FilterResult_data, u"data", named(STRING), SINGLE,
     ORDERED | UNIQUE | TRANSIENT, EMPTY_DEFAULT, 2,
     "6acf28a4-1f43-37d9-8544-9e6a03f08f00"},
    {&P::prop_FilterResult_specification, u"specification",
     ofClass(&P::cls_FilterSpecification), SINGLE,
     ORDERED | UNIQUE | TRANSIENT, NO_DEFAULT, 3,
     "5e268958-058d-3d22-b0e8-c86e2925f4d4"},
};

// Only the first three rows have an index. `type` and `id` are derived and read-only, and with
// index 0 they take no number, which leaves 4 as the next free one for the subclass's `checks`.
// `filteredItem` and `metadata` are contained parts. The default of `mode` has to be spelled
// exactly as a literal of its enumeration, because the framework parses it from this text.
constexpr PropertyRow filterSpecificationProperties[] = {
    {&P::prop_FilterSpecification_filteredItem, u"filteredItem", named(IFILTER), SINGLE,
     CONTAINMENT | ORDERED | UNIQUE, NO_DEFAULT, 1,
     "0b6dd93a-a344-3aea-bf97-ee6c84802d4e"},
    {&P::prop_FilterSpecification_metadata, u"metadata", ofClass(&P::cls_Metadata), SINGLE,
     CONTAINMENT | ORDERED | UNIQUE, NO_DEFAULT, 2,
     "a6569774-5719-3f6b-a2ef-86777e3fc1cc"},
    {&P::prop_FilterSpecification_mode, u"mode", named(FILTER_MODE), SINGLE,
     ORDERED | UNIQUE, literal(u"Justify"), 3,
     "d59f04a0-a386-36e0-93b5-2b495950c229"},
    {&P::prop_FilterSpecification_type, u"type", named(FILTER_TYPE), SINGLE,
     ORDERED | UNIQUE | TRANSIENT | DERIVED_READ_ONLY, NO_DEFAULT, 0,
     "bcc780be-eede-3b42-92f4-c56b73249ff3"},
    {&P::prop_FilterSpecification_id, u"id", named(STRING), SINGLE,
     ORDERED | UNIQUE | TRANSIENT | DERIVED_READ_ONLY, NO_DEFAULT, 0,
     "ea7a4ffa-65d2-3498-89dd-305224b7e91f"},
};

// None of these is transient, unlike `fileName` or the FilterResult rows. Each default is
// explicitly empty, which the table keeps distinct from having no default; this holds for
// `timeStamp` too, although its type is a date and not a string. A Metadata is reached through the
// `metadata` containment of FilterSpecification.
constexpr PropertyRow metadataProperties[] = {
    {&P::prop_Metadata_summary, u"summary", named(STRING), SINGLE,
     ORDERED | UNIQUE, EMPTY_DEFAULT, 1,
     "32407d45-e3ea-321a-a43a-3a109a425ba2"},
    {&P::prop_Metadata_user, u"user", named(STRING), SINGLE,
     ORDERED | UNIQUE, EMPTY_DEFAULT, 2,
     "8c02f60b-d414-3cc3-b3f7-2854660f9cf2"},
    {&P::prop_Metadata_description, u"description", named(STRING), SINGLE,
     ORDERED | UNIQUE, EMPTY_DEFAULT, 3,
     "c6fe3eeb-3d08-378a-aedc-9cfc2b7ad593"},
    {&P::prop_Metadata_timeStamp, u"timeStamp", named(DATE_TIME), SINGLE,
     ORDERED | UNIQUE, EMPTY_DEFAULT, 4,
     "79898893-98b6-32eb-9a1f-bdac111055ba"},
};
// clang-format on

}  // namespace
}  // namespace vantor::filter::metapackage

using namespace vantor::filter::metapackage;

// Each row gives the class's slot, name, qualified name, identifier, superclass, properties,
// operations and the function that binds its invokers. Subclasses can stand before their
// superclass because the superclass is named by a member pointer, not by a class object that would
// have to exist already. A null superclass means none in this package, and FilterResult and
// Metadata pair an empty operation list with a null binder. Since `rows` is static, the array
// outlives the call. The order is the creation order, so moving a row changes it.
Rows<ClassRow> MetaPackageVantor_filter::Tables::classes() {
    // Made on first use rather than at load time: the operation rows live in another file.
    // clang-format off
    static ClassRow const rows[] = {
        {&P::cls_VantorFilterManager, u"VantorFilterManager",
         "vantor.filter.VantorFilterManager", "7b996a0d-a996-3dad-832f-2a716deb4f6f",
         &P::cls_FilterManager, rowsOf(vantorFilterManagerProperties),
         vantorFilterManagerOperations(), &P::bindInvokers_VantorFilterManager},
        {&P::cls_VantorFilterSpecification, u"VantorFilterSpecification",
         "vantor.filter.VantorFilterSpecification", "d664f6ff-36e5-387b-839f-b2905eee2a65",
         &P::cls_FilterSpecification, rowsOf(vantorFilterSpecificationProperties),
         vantorFilterSpecificationOperations(), &P::bindInvokers_VantorFilterSpecification},
        {&P::cls_FilterManager, u"FilterManager",
         "vantor.filter.FilterManager", "af82cd02-97c5-319b-9c59-107b153739d6",
         nullptr, rowsOf(filterManagerProperties),
         filterManagerOperations(), &P::bindInvokers_FilterManager},
        {&P::cls_FilterResult, u"FilterResult",
         "vantor.filter.FilterResult", "c5a2a1c0-b69e-309d-970f-8e043d6d3e7c",
         nullptr, rowsOf(filterResultProperties),
         {}, nullptr},
        {&P::cls_FilterSpecification, u"FilterSpecification",
         "vantor.filter.FilterSpecification", "6d4d85f6-00c9-3685-afff-baf1bcfc712b",
         nullptr, rowsOf(filterSpecificationProperties),
         filterSpecificationOperations(), &P::bindInvokers_FilterSpecification},
        {&P::cls_Metadata, u"Metadata",
         "vantor.filter.Metadata", "b227a1dd-9f14-3716-ae5a-bf8ce10f878f",
         nullptr, rowsOf(metadataProperties),
         {}, nullptr},
    };
    // clang-format on
    return rowsOf(rows);
}
