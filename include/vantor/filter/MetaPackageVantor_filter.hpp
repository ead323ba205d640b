// The metamodel package `vantor.filter`: the process-wide description of the filter model that
// the model framework works from (six classes with their properties, operations and arguments,
// their types, multiplicities and invokers, and each class's registration with its factories).
//
// Built once, on the first `getInstance()` (which every model class's `metaClass()` makes), in
// one registration transaction on the metamodel registry's model, under the registry's recursive
// mutex; it relies on the base filter package of the sibling filter library, which it builds
// first, for the types "vantor.filter.FilterType", "vantor.filter.FilterMode" and
// "vantor.filter.IFilter". A failed build leaves nothing registered and no instance; the next
// `getInstance()` tries again.
//
// Ownership: the object holds one counted handle per metamodel element, in creation order (its
// slots, 134 in all), for the life of the process; the registry keeps the registered root package
// reachable for the framework. The object is never freed. After the build it is only read, and
// reading the handles takes no lock.
#pragma once

#include "okf/zero/meta/AbstractMetaPackage.hpp"
#include "okf/zero/meta/Meta.hpp"

class MetaPackageVantor_filter : public okf::zero::meta::AbstractMetaPackage {
public:
    /// The built package; builds and registers it on the first call. Never null: a failed build
    /// throws the framework's error (for example "NoSuchType") and leaves the instance unset.
    static MetaPackageVantor_filter* getInstance();

    MetaPackageVantor_filter(MetaPackageVantor_filter const&) = delete;
    MetaPackageVantor_filter& operator=(MetaPackageVantor_filter const&) = delete;

    // ---- the element handles, in slot order --------------------------------------------------

    // Packages (slots 0-2).
    okf::zero::meta::Package pkg_root;
    okf::zero::meta::Package pkg_vantor;
    okf::zero::meta::Package pkg_filter;

    // VantorFilterManager (slot 3).
    okf::zero::meta::Class cls_VantorFilterManager;
    okf::zero::meta::Property prop_VantorFilterManager_modelName;
    okf::zero::meta::Operation op_VantorFilterManager_isCheckFiltered;
    okf::zero::meta::Argument arg_VantorFilterManager_isCheckFiltered_check;
    okf::zero::meta::Argument arg_VantorFilterManager_isCheckFiltered_data;
    okf::zero::meta::Operation op_VantorFilterManager_isCheckJustified;
    okf::zero::meta::Argument arg_VantorFilterManager_isCheckJustified_data;
    okf::zero::meta::Argument arg_VantorFilterManager_isCheckJustified_check;
    okf::zero::meta::Operation op_VantorFilterManager_getFilterResults;
    okf::zero::meta::Argument arg_VantorFilterManager_getFilterResults_check;
    okf::zero::meta::Argument arg_VantorFilterManager_getFilterResults_dataArray;
    okf::zero::meta::Argument arg_VantorFilterManager_getFilterResults_mode;
    okf::zero::meta::Operation op_VantorFilterManager_excludeCheck;
    okf::zero::meta::Argument arg_VantorFilterManager_excludeCheck_id;
    okf::zero::meta::Argument arg_VantorFilterManager_excludeCheck_type;
    okf::zero::meta::Argument arg_VantorFilterManager_excludeCheck_reason;
    okf::zero::meta::Argument arg_VantorFilterManager_excludeCheck_check;
    okf::zero::meta::Operation op_VantorFilterManager_justifyViolation;
    okf::zero::meta::Argument arg_VantorFilterManager_justifyViolation_id;
    okf::zero::meta::Argument arg_VantorFilterManager_justifyViolation_reason;
    okf::zero::meta::Argument arg_VantorFilterManager_justifyViolation_check;
    okf::zero::meta::Operation op_VantorFilterManager_justifyCheck;
    okf::zero::meta::Argument arg_VantorFilterManager_justifyCheck_checkID;
    okf::zero::meta::Argument arg_VantorFilterManager_justifyCheck_reason;
    okf::zero::meta::Operation op_VantorFilterManager_addVantorFilterSpecificationArray;
    okf::zero::meta::Argument arg_VantorFilterManager_addVantorFilterSpecificationArray_id;
    okf::zero::meta::Argument arg_VantorFilterManager_addVantorFilterSpecificationArray_type;
    okf::zero::meta::Argument arg_VantorFilterManager_addVantorFilterSpecificationArray_mode;
    okf::zero::meta::Argument arg_VantorFilterManager_addVantorFilterSpecificationArray_reason;
    okf::zero::meta::Argument arg_VantorFilterManager_addVantorFilterSpecificationArray_checks;
    okf::zero::meta::Operation op_VantorFilterManager_restoreFromJSONString;
    okf::zero::meta::Argument arg_VantorFilterManager_restoreFromJSONString_jsonString;
    okf::zero::meta::Operation op_VantorFilterManager_saveAsJSONString;
    okf::zero::meta::Operation op_VantorFilterManager_hasVantorFilterSpecification;
    okf::zero::meta::Argument arg_VantorFilterManager_hasVantorFilterSpecification_type;
    okf::zero::meta::Argument arg_VantorFilterManager_hasVantorFilterSpecification_id;
    okf::zero::meta::Argument arg_VantorFilterManager_hasVantorFilterSpecification_check;
    okf::zero::meta::Operation op_VantorFilterManager_getVantorFilterSpecification;
    okf::zero::meta::Argument arg_VantorFilterManager_getVantorFilterSpecification_type;
    okf::zero::meta::Argument arg_VantorFilterManager_getVantorFilterSpecification_id;
    okf::zero::meta::Argument arg_VantorFilterManager_getVantorFilterSpecification_check;
    okf::zero::meta::Operation op_VantorFilterManager_addVantorFilterSpecification;
    okf::zero::meta::Argument arg_VantorFilterManager_addVantorFilterSpecification_id;
    okf::zero::meta::Argument arg_VantorFilterManager_addVantorFilterSpecification_type;
    okf::zero::meta::Argument arg_VantorFilterManager_addVantorFilterSpecification_mode;
    okf::zero::meta::Argument arg_VantorFilterManager_addVantorFilterSpecification_reason;
    okf::zero::meta::Argument arg_VantorFilterManager_addVantorFilterSpecification_check;
    okf::zero::meta::Operation op_VantorFilterManager_createSpecification;
    okf::zero::meta::Argument arg_VantorFilterManager_createSpecification_id;
    okf::zero::meta::Argument arg_VantorFilterManager_createSpecification_type;
    okf::zero::meta::Argument arg_VantorFilterManager_createSpecification_mode;
    okf::zero::meta::Argument arg_VantorFilterManager_createSpecification_reason;
    okf::zero::meta::Operation op_VantorFilterManager_getFilterResult;
    okf::zero::meta::Argument arg_VantorFilterManager_getFilterResult_check;
    okf::zero::meta::Argument arg_VantorFilterManager_getFilterResult_data;

    // VantorFilterSpecification (slot 58).
    okf::zero::meta::Class cls_VantorFilterSpecification;
    okf::zero::meta::Property prop_VantorFilterSpecification_checks;
    okf::zero::meta::Operation op_VantorFilterSpecification_addVantorFilter;
    okf::zero::meta::Argument arg_VantorFilterSpecification_addVantorFilter_id;
    okf::zero::meta::Argument arg_VantorFilterSpecification_addVantorFilter_type;
    okf::zero::meta::Argument arg_VantorFilterSpecification_addVantorFilter_mode;

    // FilterManager (slot 64).
    okf::zero::meta::Class cls_FilterManager;
    okf::zero::meta::Property prop_FilterManager_fileName;
    okf::zero::meta::Property prop_FilterManager_filters;
    okf::zero::meta::Operation op_FilterManager_isFiltered;
    okf::zero::meta::Argument arg_FilterManager_isFiltered_data;
    okf::zero::meta::Operation op_FilterManager_addFilterSpecification;
    okf::zero::meta::Argument arg_FilterManager_addFilterSpecification_id;
    okf::zero::meta::Argument arg_FilterManager_addFilterSpecification_type;
    okf::zero::meta::Argument arg_FilterManager_addFilterSpecification_mode;
    okf::zero::meta::Argument arg_FilterManager_addFilterSpecification_reason;
    okf::zero::meta::Operation op_FilterManager_justify;
    okf::zero::meta::Argument arg_FilterManager_justify_id;
    okf::zero::meta::Argument arg_FilterManager_justify_type;
    okf::zero::meta::Argument arg_FilterManager_justify_reason;
    okf::zero::meta::Operation op_FilterManager_getFilterCount;
    okf::zero::meta::Operation op_FilterManager_getFilterSpecification;
    okf::zero::meta::Argument arg_FilterManager_getFilterSpecification_type;
    okf::zero::meta::Argument arg_FilterManager_getFilterSpecification_id;
    okf::zero::meta::Operation op_FilterManager_hasFilterSpecification;
    okf::zero::meta::Argument arg_FilterManager_hasFilterSpecification_type;
    okf::zero::meta::Argument arg_FilterManager_hasFilterSpecification_id;
    okf::zero::meta::Operation op_FilterManager_hasAnnotation;
    okf::zero::meta::Argument arg_FilterManager_hasAnnotation_id;
    okf::zero::meta::Operation op_FilterManager_save;
    okf::zero::meta::Argument arg_FilterManager_save_bToJSON;
    okf::zero::meta::Operation op_FilterManager_saveToFile;
    okf::zero::meta::Argument arg_FilterManager_saveToFile_filename;
    okf::zero::meta::Argument arg_FilterManager_saveToFile_bToJSON;
    okf::zero::meta::Operation op_FilterManager_restore;
    okf::zero::meta::Operation op_FilterManager_restoreFromFile;
    okf::zero::meta::Argument arg_FilterManager_restoreFromFile_filename;
    okf::zero::meta::Operation op_FilterManager_clear;
    okf::zero::meta::Operation op_FilterManager_renameBVIDs;
    okf::zero::meta::Argument arg_FilterManager_renameBVIDs_newModelName;
    okf::zero::meta::Operation op_FilterManager_removeFilterSpecification;
    okf::zero::meta::Argument arg_FilterManager_removeFilterSpecification_type;
    okf::zero::meta::Argument arg_FilterManager_removeFilterSpecification_id;
    okf::zero::meta::Operation op_FilterManager_removeAnnotation;
    okf::zero::meta::Argument arg_FilterManager_removeAnnotation_id;

    // FilterResult (slot 103).
    okf::zero::meta::Class cls_FilterResult;
    okf::zero::meta::Property prop_FilterResult_status;
    okf::zero::meta::Property prop_FilterResult_data;
    okf::zero::meta::Property prop_FilterResult_specification;

    // FilterSpecification (slot 107).
    okf::zero::meta::Class cls_FilterSpecification;
    okf::zero::meta::Property prop_FilterSpecification_filteredItem;
    okf::zero::meta::Property prop_FilterSpecification_metadata;
    okf::zero::meta::Property prop_FilterSpecification_mode;
    okf::zero::meta::Property prop_FilterSpecification_type;
    okf::zero::meta::Property prop_FilterSpecification_id;
    okf::zero::meta::Operation op_FilterSpecification_isFiltered;
    okf::zero::meta::Argument arg_FilterSpecification_isFiltered_data;
    okf::zero::meta::Operation op_FilterSpecification_isType;
    okf::zero::meta::Argument arg_FilterSpecification_isType_type;
    okf::zero::meta::Argument arg_FilterSpecification_isType_id;
    okf::zero::meta::Operation op_FilterSpecification_addCheck;
    okf::zero::meta::Argument arg_FilterSpecification_addCheck_check;
    okf::zero::meta::Operation op_FilterSpecification_isCheckType;
    okf::zero::meta::Argument arg_FilterSpecification_isCheckType_type;
    okf::zero::meta::Argument arg_FilterSpecification_isCheckType_id;
    okf::zero::meta::Argument arg_FilterSpecification_isCheckType_check;
    okf::zero::meta::Operation op_FilterSpecification_isCheckFiltered;
    okf::zero::meta::Argument arg_FilterSpecification_isCheckFiltered_check;
    okf::zero::meta::Argument arg_FilterSpecification_isCheckFiltered_data;

    // Metadata (slot 127).
    okf::zero::meta::Class cls_Metadata;
    okf::zero::meta::Property prop_Metadata_summary;
    okf::zero::meta::Property prop_Metadata_user;
    okf::zero::meta::Property prop_Metadata_description;
    okf::zero::meta::Property prop_Metadata_timeStamp;

    // Primitive types looked up by the first phase (slots 132, 133).
    okf::zero::meta::PrimitiveType prim_UInteger16;
    okf::zero::meta::PrimitiveType prim_UInteger8;

private:
    struct Tables;  // the rows that the two phases walk (src/model/meta)

    /// Sets every slot to null, then builds; on failure releases the filled slots in reverse
    /// slot order and lets the exception pass on.
    MetaPackageVantor_filter();
    ~MetaPackageVantor_filter() = default;

    void initialize();
    /// First phase: the elements with their own attributes (slot 1; slots 2-133).
    void instantiate_vantor(okf::zero::meta::MetaRegistry* registry);
    void instantiate_vantor_filter(okf::zero::meta::MetaRegistry* registry);
    /// Second phase: links, types, multiplicities, invokers and type registration.
    void weave_vantor(okf::zero::meta::MetaRegistry* registry,
                      okf::zero::meta::PropertySerializerRegistry* serializers);
    void weave_vantor_filter(okf::zero::meta::MetaRegistry* registry,
                             okf::zero::meta::PropertySerializerRegistry* serializers);

    /// The invoker step of weaving: binds the invoker of one operation of the class, called once
    /// per operation after its arguments and result are typed. `FilterResult` and `Metadata`
    /// have no operations.
    void bindInvokers_VantorFilterManager(okf::zero::meta::Operation const& operation) const;
    void bindInvokers_VantorFilterSpecification(okf::zero::meta::Operation const& operation) const;
    void bindInvokers_FilterManager(okf::zero::meta::Operation const& operation) const;
    void bindInvokers_FilterSpecification(okf::zero::meta::Operation const& operation) const;

    /// Releases every slot, from the last to the first.
    void releaseSlots() noexcept;
};
