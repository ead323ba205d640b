// The operations and arguments of the built metamodel package: order, owners, flags, result
// types and bounds, argument types and bounds, identifiers.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "MetaPackageTestSupport.hpp"

namespace {

using namespace metapackage_test;
using P = MetaPackageVantor_filter;

// Compares the operations of the built package with a table of expected values, then checks
// primitive result types and identifiers. The text helpers turn an operation's result and
// arguments into short strings, so that one table row can state a whole signature. The rows name
// slots of the package object through member pointers, and the loop in the first test resolves
// them against the instance that package() returns. Rows of one class must stay together and in
// creation order, because the loop derives the expected position of an operation from its place in
// the table.
constexpr bool PUBLIC = true;
constexpr bool NOT_PUBLIC = false;

/// A type name without the package's own prefix.
std::string shortName(ozm::Type const& type) {
    // Only a leading prefix is cut: "vantor.filter.FilterMode" becomes "FilterMode", while
    // "String" comes back unchanged. A name shorter than the prefix is no special case, since
    // compare() then looks at the whole name and finds a difference.
    std::string name = typeName(type);
    std::string const prefix = "vantor.filter.";
    return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
}

/// "Boolean", "FilterResult[0..*]"; bounds are shown only when they are not exactly one.
std::string compact(ozm::TypedElement const& element) {
    // The text must match the table character for character. A single String gives "String",
    // whereas a list argument gives "String[0..*,ordered]", with the bounds in the form boundsOf()
    // writes them.
    std::string text = shortName(element->getType());
    std::string const bounds = boundsOf(element);
    return bounds == "[1..1]" ? text : text + bounds;
}

/// The result (nothing for a void operation).
std::string resultOf(ozm::Operation const& operation) {
    // An operation is itself a typed element whose type and bounds describe its result, so
    // compact() serves results and arguments alike. Without a result its type is not asked for,
    // and the empty string matches the "" in the table.
    return operation->hasResult() ? compact(operation) : std::string();
}

/// The arguments in order: "check:String dataArray:String[0..*,ordered]".
std::string argumentsOf(ozm::Operation const& operation) {
    std::string text;
    for (ozm::Argument const& argument : operation->getArguments()) {
        // The separator goes before the second and later arguments only, so there is no trailing
        // space and an operation without arguments gives "".
        if (!text.empty())
            text += ' ';
        text += narrow(argument->getName()) + ':' + compact(argument);
    }
    return text;
}

// One expected operation. The member pointers name slots, not values, so the table can be set up
// before any package has been built; they gain a meaning only when applied to the instance inside
// the test.
struct OperationCase {
    ozm::Class P::*owner;
    ozm::Operation P::*operation;
    bool isPublic;
    // Text as resultOf() gives it; "" stands for a void operation.
    char const* result;
    // Text as argumentsOf() gives it, so the order of the arguments is part of the expectation.
    char const* arguments;
};

// clang-format off
OperationCase const OPERATIONS[] = {
    {&P::cls_VantorFilterManager, &P::op_VantorFilterManager_isCheckFiltered, PUBLIC,
     "Boolean", "check:String data:String"},
    {&P::cls_VantorFilterManager, &P::op_VantorFilterManager_isCheckJustified, PUBLIC,
     "Boolean", "data:String check:String"},
    {&P::cls_VantorFilterManager, &P::op_VantorFilterManager_getFilterResults, PUBLIC,
     "FilterResult[0..*]", "check:String dataArray:String[0..*,ordered] mode:FilterMode"},
    {&P::cls_VantorFilterManager, &P::op_VantorFilterManager_excludeCheck, PUBLIC,
     "", "id:String type:FilterType reason:String check:String"},
    {&P::cls_VantorFilterManager, &P::op_VantorFilterManager_justifyViolation, PUBLIC,
     "", "id:String reason:String check:String"},
    {&P::cls_VantorFilterManager, &P::op_VantorFilterManager_justifyCheck, PUBLIC,
     "", "checkID:String reason:String"},
    {&P::cls_VantorFilterManager,
     &P::op_VantorFilterManager_addVantorFilterSpecificationArray, PUBLIC,
     "", "id:String type:FilterType mode:FilterMode reason:String checks:String[0..*,ordered]"},
    {&P::cls_VantorFilterManager, &P::op_VantorFilterManager_restoreFromJSONString, PUBLIC,
     "", "jsonString:String"},
    {&P::cls_VantorFilterManager, &P::op_VantorFilterManager_saveAsJSONString, PUBLIC,
     "String", ""},
    {&P::cls_VantorFilterManager, &P::op_VantorFilterManager_hasVantorFilterSpecification, PUBLIC,
     "UInteger8", "type:FilterType id:String check:String"},
    {&P::cls_VantorFilterManager, &P::op_VantorFilterManager_getVantorFilterSpecification, PUBLIC,
     "VantorFilterSpecification", "type:FilterType id:String check:String"},
    {&P::cls_VantorFilterManager,
     &P::op_VantorFilterManager_addVantorFilterSpecification, NOT_PUBLIC,
     "", "id:String type:FilterType mode:FilterMode reason:String check:String"},
    {&P::cls_VantorFilterManager, &P::op_VantorFilterManager_createSpecification, NOT_PUBLIC,
     "VantorFilterSpecification", "id:String type:FilterType mode:FilterMode reason:String"},
    {&P::cls_VantorFilterManager, &P::op_VantorFilterManager_getFilterResult, NOT_PUBLIC,
     "FilterResult", "check:String data:String"},
    {&P::cls_VantorFilterSpecification, &P::op_VantorFilterSpecification_addVantorFilter, PUBLIC,
     "", "id:String type:FilterType mode:FilterMode"},
    {&P::cls_FilterManager, &P::op_FilterManager_isFiltered, PUBLIC,
     "Boolean", "data:String"},
    {&P::cls_FilterManager, &P::op_FilterManager_addFilterSpecification, PUBLIC,
     "", "id:String type:FilterType mode:FilterMode reason:String"},
    {&P::cls_FilterManager, &P::op_FilterManager_justify, PUBLIC,
     "", "id:String type:FilterType reason:String"},
    {&P::cls_FilterManager, &P::op_FilterManager_getFilterCount, PUBLIC,
     "UInteger16", ""},
    {&P::cls_FilterManager, &P::op_FilterManager_getFilterSpecification, PUBLIC,
     "FilterSpecification", "type:FilterType id:String"},
    {&P::cls_FilterManager, &P::op_FilterManager_hasFilterSpecification, PUBLIC,
     "Boolean", "type:FilterType id:String"},
    {&P::cls_FilterManager, &P::op_FilterManager_hasAnnotation, PUBLIC,
     "Boolean", "id:String"},
    {&P::cls_FilterManager, &P::op_FilterManager_save, PUBLIC,
     "", "bToJSON:Boolean"},
    {&P::cls_FilterManager, &P::op_FilterManager_saveToFile, PUBLIC,
     "", "filename:String bToJSON:Boolean"},
    {&P::cls_FilterManager, &P::op_FilterManager_restore, PUBLIC,
     "", ""},
    {&P::cls_FilterManager, &P::op_FilterManager_restoreFromFile, PUBLIC,
     "", "filename:String"},
    {&P::cls_FilterManager, &P::op_FilterManager_clear, PUBLIC,
     "", ""},
    {&P::cls_FilterManager, &P::op_FilterManager_renameBVIDs, PUBLIC,
     "", "newModelName:String"},
    {&P::cls_FilterManager, &P::op_FilterManager_removeFilterSpecification, PUBLIC,
     "Boolean", "type:FilterType id:String"},
    {&P::cls_FilterManager, &P::op_FilterManager_removeAnnotation, PUBLIC,
     "Boolean", "id:String"},
    {&P::cls_FilterSpecification, &P::op_FilterSpecification_isFiltered, PUBLIC,
     "Boolean", "data:String"},
    {&P::cls_FilterSpecification, &P::op_FilterSpecification_isType, PUBLIC,
     "Boolean", "type:FilterType id:String"},
    {&P::cls_FilterSpecification, &P::op_FilterSpecification_addCheck, PUBLIC,
     "", "check:String"},
    {&P::cls_FilterSpecification, &P::op_FilterSpecification_isCheckType, PUBLIC,
     "UInteger8", "type:FilterType id:String check:String"},
    {&P::cls_FilterSpecification, &P::op_FilterSpecification_isCheckFiltered, PUBLIC,
     "Boolean", "check:String data:String"},

};
// clang-format on

TEST(MetaPackageOperations, ThirtyFiveOperationsWithTheirResultsAndArgumentsInOrder) {
    P& p = package();
    // The totals come from the classes, not from the table. An operation that the package has but
    // the table lacks therefore shows up here, even in FilterResult and Metadata, which have no
    // rows.
    std::size_t operations = 0;
    std::size_t arguments = 0;
    for (ozm::Class const* cls :
         {&p.cls_VantorFilterManager, &p.cls_VantorFilterSpecification, &p.cls_FilterManager,
          &p.cls_FilterResult, &p.cls_FilterSpecification, &p.cls_Metadata}) {
        operations += (*cls)->getOwnedOperations().size();
        for (ozm::Operation const& operation : (*cls)->getOwnedOperations())
            arguments += operation->getArguments().size();
    }
    // By class in table order: 14 + 1 + 15 + 5 = 35 operations, with 39 + 3 + 21 + 9 = 72
    // arguments.
    EXPECT_EQ(operations, 35u);
    EXPECT_EQ(arguments, 72u);

    std::size_t position = 0;
    ozm::Class const* previousOwner = nullptr;
    for (OperationCase const& c : OPERATIONS) {
        // Both references point at slots inside the package object, so rows with the same owner
        // give the same address.
        ozm::Operation const& operation = p.*c.operation;
        ozm::Class const& owner = p.*c.owner;
        ASSERT_TRUE(operation);
        SCOPED_TRACE(owner->getQualifiedName() + "." + narrow(operation->getName()));
        // Counts up within one class and restarts at 0 when the owner's slot changes. The fourteen
        // VantorFilterManager rows get 0 to 13, and the single VantorFilterSpecification row that
        // follows gets 0 again.
        position = &owner == previousOwner ? position + 1 : 0;
        previousOwner = &owner;
        // Fatal, because the next line indexes the list with this position.
        ASSERT_LT(position, owner->getOwnedOperations().size());
        // Compares the element itself, so an operation of equal name at this position would not
        // do.
        EXPECT_EQ(owner->getOwnedOperations()[position], operation) << "creation order";
        EXPECT_EQ(operation->getOwningType(), owner);
        EXPECT_EQ(operation->isPublic(), c.isPublic);
        EXPECT_FALSE(operation->isAbstract());
        EXPECT_FALSE(operation->isStatic());
        EXPECT_FALSE(operation->isEvent());
        EXPECT_EQ(resultOf(operation), c.result);
        EXPECT_EQ(argumentsOf(operation), c.arguments);
        for (ozm::Argument const& argument : operation->getArguments()) {
            // Arguments carry a link back to their operation, which is checked apart from the list
            // that led to them.
            EXPECT_TRUE(argument->isInput());
            EXPECT_EQ(argument->getOperation(), operation);
        }
    }
}

// The table compares types by name only. Here the handles are compared, so a second type that
// merely has the same name would be noticed.
TEST(MetaPackageOperations, ResultsOfTheFrameworksPrimitiveTypesAreTheLookedUpOnes) {
    P& p = package();
    EXPECT_EQ(p.prim_UInteger16, registry().getPrimitiveType(u"UInteger16"));
    EXPECT_EQ(p.prim_UInteger8, registry().getPrimitiveType(u"UInteger8"));
    EXPECT_EQ(p.op_FilterManager_getFilterCount->getType(), p.prim_UInteger16);
    EXPECT_EQ(p.op_FilterSpecification_isCheckType->getType(), p.prim_UInteger8);
    EXPECT_EQ(p.op_VantorFilterManager_hasVantorFilterSpecification->getType(), p.prim_UInteger8);
}

TEST(MetaPackageOperations, IdentifiersAreTheFixedSixteenByteValues) {
    P& p = package();
    // Canonical text, bytes in text order.
    EXPECT_EQ(textOf(p.op_VantorFilterManager_isCheckFiltered->identifier()),
              "da1d8062-e53d-342e-a02c-2573a049006d");
    // Pins the storage order without going through textOf(): the first byte holds the first two
    // hex digits of the text above.
    EXPECT_EQ(p.op_VantorFilterManager_isCheckFiltered->identifier().data[0], 0xda);
    EXPECT_EQ(
        textOf(p.arg_VantorFilterManager_addVantorFilterSpecificationArray_checks->identifier()),
        "8a46f23e-698c-3aaf-9287-102312e4241a");
    EXPECT_EQ(textOf(p.op_FilterSpecification_isCheckFiltered->identifier()),
              "db8efaac-a416-3dc4-bd4d-d6b2f04ec27f");
    EXPECT_EQ(textOf(p.arg_FilterSpecification_isCheckFiltered_data->identifier()),
              "ced8aecf-3e64-3e8e-b380-a1cbc468e42e");

    // Every element of the package has its own identity and is found by it in the registry.
    std::set<boost::uuids::uuid> ids;
    std::size_t elements = 0;
    // Counts each call but stores identifiers in a set, where duplicates collapse. Two elements
    // sharing one identifier would leave 131 entries for 132 calls.
    auto add = [&](oz::ModelElement const& element) {
        ++elements;
        ids.insert(element->identifier());
        EXPECT_EQ(registry().getModel()->findElement(element->identifier()), element);
    };
    add(p.pkg_root);
    add(p.pkg_vantor);
    add(p.pkg_filter);
    for (ozm::Type const& type : p.pkg_filter->getOwnedTypes()) {
        // The list is typed as general types, and the members can be reached only through the
        // class.
        ozm::Class cls = ozm::Class::cast(type);
        add(cls);
        // Owned members only: with inherited ones, the properties of FilterManager would be
        // counted again for VantorFilterManager.
        for (ozm::Property const& property : cls->getOwnedProperties())
            add(property);
        for (ozm::Operation const& operation : cls->getOwnedOperations()) {
            add(operation);
            for (ozm::Argument const& argument : operation->getArguments())
                add(argument);
        }
    }
    // 3 packages + 6 classes + 16 properties + 35 operations + 72 arguments = 132.
    EXPECT_EQ(elements, 132u);
    EXPECT_EQ(ids.size(), elements);
}

}  // namespace
