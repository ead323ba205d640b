// The built metamodel package as the framework sees it: packages, classes, properties,
// operations and arguments, their links, flags, types and registration.
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "vantor/filter/FilterManager.hpp"
#include "vantor/filter/FilterResult.hpp"
#include "vantor/filter/FilterSpecification.hpp"
#include "vantor/filter/Metadata.hpp"
#include "vantor/filter/VantorFilterManager.hpp"
#include "vantor/filter/VantorFilterSpecification.hpp"

#include "MetaPackageTestSupport.hpp"

namespace {

using namespace metapackage_test;
using P = MetaPackageVantor_filter;

// Checks the finished package from several sides: access through the generated classes, the state
// the build leaves in the registry, the package tree, and the classes and properties. The tests
// obtain the instance through package() and only read it, so they do not depend on each other's
// order. Two tables drive the larger tests, with member pointers that are applied to that
// instance; the class table also tells the property test which classes to count over. Object links
// are compared as handles and property types by qualified name.
TEST(MetaPackageBuild, MetaClassesReadTheSlotsOfOneInstanceWithoutTouchingTheRegistry) {
    P& p = package();
    // Taken after package(), so that a build done by that call is not counted. Whatever follows up
    // to the last check must leave the number unchanged.
    std::uint64_t const generation = registry().getGeneration();
    EXPECT_EQ(&p, MetaPackageVantor_filter::getInstance());
    // Addresses are compared, not handles: metaClass() has to return a reference to the slot in
    // the package object, and a copy of the handle would fail.
    EXPECT_EQ(&vantor::filter::VantorFilterManager::metaClass(), &p.cls_VantorFilterManager);
    EXPECT_EQ(&vantor::filter::VantorFilterSpecification::metaClass(),
              &p.cls_VantorFilterSpecification);
    EXPECT_EQ(&vantor::filter::FilterManager::metaClass(), &p.cls_FilterManager);
    EXPECT_EQ(&vantor::filter::FilterResult::metaClass(), &p.cls_FilterResult);
    EXPECT_EQ(&vantor::filter::FilterSpecification::metaClass(), &p.cls_FilterSpecification);
    EXPECT_EQ(&vantor::filter::Metadata::metaClass(), &p.cls_Metadata);
    // The checks above would also pass if two slots held the same class, so this one compares the
    // contents.
    EXPECT_NE(vantor::filter::VantorFilterManager::metaClass(),
              vantor::filter::FilterManager::metaClass());
    EXPECT_EQ(registry().getGeneration(), generation);
}

TEST(MetaPackageBuild, LeavesTheRegistryCommittedFrozenAndUnlocked) {
    package();
    oz::Model const& model = registry().getModel();
    EXPECT_FALSE(model->isInTransaction());
    EXPECT_TRUE(model->isFrozen());
    bool lockedElsewhere = false;
    // The probe needs a thread of its own. The mutex is recursive, so the test's thread could lock
    // it again even while still holding it from the build. Trying instead of waiting turns a mutex
    // that is still held into a failed check, not a hang.
    std::thread([&] {
        std::unique_lock<std::recursive_mutex> lock(registry().getMutex(), std::try_to_lock);
        // The guard gives the mutex up when the lambda ends, and the join makes the result visible
        // to the check below.
        lockedElsewhere = lock.owns_lock();
    }).join();
    EXPECT_TRUE(lockedElsewhere);
}

TEST(MetaPackagePackages, RootIsRegisteredOnceUnderItsUriAndImportsTheBasePackage) {
    P& p = package();
    ASSERT_TRUE(p.pkg_root);
    std::u16string const uri = p.pkg_root->getUri();
    // Only the end is compared, because the host in front of it is not fixed by this test.
    EXPECT_TRUE(endsWith(uri, ROOT_PATH)) << narrow(uri);
    EXPECT_EQ(textOf(p.pkg_root->identifier()), ROOT_PACKAGE_ID);
    EXPECT_EQ(p.pkg_root->getDisplayName(), u"");
    EXPECT_EQ(registry().findRootPackage(uri), p.pkg_root);

    // A lookup by URI yields a single package and cannot reveal a second one under the same URI,
    // so the list is counted. Each comparison adds 0 or 1.
    int withUri = 0;
    for (ozm::Package const& root : registry().getRootPackages())
        withUri += root->getUri() == uri;
    EXPECT_EQ(withUri, 1);

    // Exactly one import: the base package under the same schema namespace host.
    std::u16string const host = uri.substr(0, uri.size() - std::u16string(ROOT_PATH).size());
    auto const& imported = p.pkg_root->getImportedPackageURIs();
    // Fatal, because the first entry is read next.
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0], host + BASE_PATH);
    EXPECT_TRUE(registry().findRootPackage(imported[0])) << "the base package is registered";
}

TEST(MetaPackagePackages, NestedPackagesExtendTheRootUri) {
    P& p = package();
    std::u16string const root = p.pkg_root->getUri();

    // Nested URIs do not stack up. Each is the root's URI plus "/" and the dotted qualified name,
    // so the inner package ends in "/vantor.filter" and not in "/vantor/filter".
    EXPECT_EQ(p.pkg_vantor->getName(), u"vantor");
    EXPECT_EQ(p.pkg_vantor->getUri(), root + u"/vantor");
    EXPECT_TRUE(endsWith(p.pkg_vantor->getUri(), u"/okf0/vantor_filter/E4012c/vantor"));
    EXPECT_EQ(p.pkg_vantor->getParentPackage(), p.pkg_root);

    EXPECT_EQ(p.pkg_filter->getName(), u"filter");
    EXPECT_EQ(p.pkg_filter->getUri(), root + u"/vantor.filter");
    EXPECT_TRUE(endsWith(p.pkg_filter->getUri(), u"/okf0/vantor_filter/E4012c/vantor.filter"));
    EXPECT_EQ(p.pkg_filter->getParentPackage(), p.pkg_vantor);
    // The root contributes nothing to the qualified name, not even a leading dot.
    EXPECT_EQ(p.pkg_filter->getQualifiedName(), u"vantor.filter");

    // Comparing with one-element lists also rules out further subpackages.
    EXPECT_EQ(p.pkg_root->getSubPackages(), std::vector<ozm::Package>{p.pkg_vantor});
    EXPECT_EQ(p.pkg_vantor->getSubPackages(), std::vector<ozm::Package>{p.pkg_filter});
}

// One expected class; the slots are given as member pointers and read once the package exists.
struct ClassCase {
    ozm::Class P::*cls;
    char16_t const* name;
    // The second name under which the class can be looked up, spelled with "::" in place of dots.
    char const* namespaceName;
    char const* uuid;
    ozm::Class P::*superclass;  // null: okf::zero::ModelElement
};

// The rows follow the order in which the package lists its types. This is not the order of
// inheritance: VantorFilterManager comes before its superclass FilterManager.
ClassCase const CLASSES[] = {
    {&P::cls_VantorFilterManager, u"VantorFilterManager", "vantor::filter::VantorFilterManager",
     "7b996a0d-a996-3dad-832f-2a716deb4f6f", &P::cls_FilterManager},
    {&P::cls_VantorFilterSpecification, u"VantorFilterSpecification",
     "vantor::filter::VantorFilterSpecification", "d664f6ff-36e5-387b-839f-b2905eee2a65",
     &P::cls_FilterSpecification},
    {&P::cls_FilterManager, u"FilterManager", "vantor::filter::FilterManager",
     "af82cd02-97c5-319b-9c59-107b153739d6", nullptr},
    {&P::cls_FilterResult, u"FilterResult", "vantor::filter::FilterResult",
     "c5a2a1c0-b69e-309d-970f-8e043d6d3e7c", nullptr},
    {&P::cls_FilterSpecification, u"FilterSpecification", "vantor::filter::FilterSpecification",
     "6d4d85f6-00c9-3685-afff-baf1bcfc712b", nullptr},
    {&P::cls_Metadata, u"Metadata", "vantor::filter::Metadata",
     "b227a1dd-9f14-3716-ae5a-bf8ce10f878f", nullptr},
};

TEST(MetaPackageClasses, SixClassesInOrderWithSuperclassesIdentitiesAndRegisteredNames) {
    P& p = package();
    std::vector<ozm::Type> expectedTypes;
    for (ClassCase const& c : CLASSES) {
        ozm::Class const& cls = p.*c.cls;
        SCOPED_TRACE(narrow(c.name));
        ASSERT_TRUE(cls);
        // Collected in table order for the comparison after the loop.
        expectedTypes.push_back(cls);
        std::string const qualified = "vantor.filter." + narrow(c.name);
        EXPECT_EQ(cls->getName(), c.name);
        EXPECT_EQ(cls->getQualifiedName(), qualified);
        EXPECT_EQ(textOf(cls->identifier()), c.uuid);
        EXPECT_FALSE(cls->isAbstract());
        EXPECT_EQ(cls->getOwningPackage(), p.pkg_filter);
        // A null member pointer must not be applied, hence the choice. VantorFilterManager expects
        // the package's own FilterManager slot, and Metadata expects the framework's ModelElement
        // class.
        EXPECT_EQ(cls->getSuperclass(),
                  c.superclass ? p.*c.superclass : oz::ModelElement::metaClass());
        // The dotted name and the "::" name have to lead to the same class object, and so does the
        // identifier.
        EXPECT_EQ(registry().findType(qualified), cls);
        EXPECT_EQ(registry().findType(std::string(c.namespaceName)), cls);
        EXPECT_EQ(registry().getModel()->findElement(cls->identifier()), cls);
        EXPECT_TRUE(cls->getCollectionFactory());
        EXPECT_TRUE(cls->getBuilderFactory());
    }
    // Comparing whole lists checks the order and also that the package owns no type besides these
    // six.
    EXPECT_EQ(p.pkg_filter->getOwnedTypes(), expectedTypes);
}

// One expected property. Some flags have no column because they follow from others or are the same
// throughout: read-only goes with derived, and ordered and qualification-unique hold for all rows.
struct PropertyCase {
    ozm::Class P::*owner;
    ozm::Property P::*property;
    char16_t const* name;
    // The qualified name, with the package prefix kept.
    char const* type;
    bool many, containment, unique, transient, derived;
    char16_t const* defaultValue;  // null: none (not set, or set explicitly empty)
    // Position in the numbering along the class chain; the derived properties have 0.
    int index;
    char const* uuid;
};

// clang-format off
PropertyCase const PROPERTIES[] = {
    {&P::cls_VantorFilterManager, &P::prop_VantorFilterManager_modelName, u"modelName", "String",
     false, false, true, false, false, nullptr, 3, "072a9fd9-54e8-3ae1-9ca7-826c0c27e98b"},
    {&P::cls_VantorFilterSpecification, &P::prop_VantorFilterSpecification_checks, u"checks",
     "String",
     true, false, false, false, false, nullptr, 4, "69c1845f-41d5-32f6-88d9-7fbc3adb45eb"},
    {&P::cls_FilterManager, &P::prop_FilterManager_fileName, u"fileName", "String",
     false, false, true, true, false, nullptr, 1, "38bed067-475b-379b-9608-6f543f7bf284"},
    {&P::cls_FilterManager, &P::prop_FilterManager_filters, u"filters",
     "vantor.filter.FilterSpecification",
     true, true, false, false, false, nullptr, 2, "d99f41af-0caa-334b-ac38-7b8da2857dd3"},
    {&P::cls_FilterResult, &P::prop_FilterResult_status, u"status", "Boolean",
     false, false, true, true, false, u"false", 1, "07217d6a-5b74-37ca-b5aa-1a1ccb0319b8"},
    {&P::cls_FilterResult, &P::prop_FilterResult_data, u"data", "String",
     false, false, true, true, false, nullptr, 2, "6acf28a4-1f43-37d9-8544-9e6a03f08f00"},
    {&P::cls_FilterResult, &P::prop_FilterResult_specification, u"specification",
     "vantor.filter.FilterSpecification",
     false, false, true, true, false, nullptr, 3, "5e268958-058d-3d22-b0e8-c86e2925f4d4"},
    {&P::cls_FilterSpecification, &P::prop_FilterSpecification_filteredItem, u"filteredItem",
     "vantor.filter.IFilter",
     false, true, true, false, false, nullptr, 1, "0b6dd93a-a344-3aea-bf97-ee6c84802d4e"},
    {&P::cls_FilterSpecification, &P::prop_FilterSpecification_metadata, u"metadata",
     "vantor.filter.Metadata",
     false, true, true, false, false, nullptr, 2, "a6569774-5719-3f6b-a2ef-86777e3fc1cc"},
    {&P::cls_FilterSpecification, &P::prop_FilterSpecification_mode, u"mode",
     "vantor.filter.FilterMode",
     false, false, true, false, false, u"Justify", 3, "d59f04a0-a386-36e0-93b5-2b495950c229"},
    {&P::cls_FilterSpecification, &P::prop_FilterSpecification_type, u"type",
     "vantor.filter.FilterType",
     false, false, true, true, true, nullptr, 0, "bcc780be-eede-3b42-92f4-c56b73249ff3"},
    {&P::cls_FilterSpecification, &P::prop_FilterSpecification_id, u"id", "String",
     false, false, true, true, true, nullptr, 0, "ea7a4ffa-65d2-3498-89dd-305224b7e91f"},
    {&P::cls_Metadata, &P::prop_Metadata_summary, u"summary", "String",
     false, false, true, false, false, nullptr, 1, "32407d45-e3ea-321a-a43a-3a109a425ba2"},
    {&P::cls_Metadata, &P::prop_Metadata_user, u"user", "String",
     false, false, true, false, false, nullptr, 2, "8c02f60b-d414-3cc3-b3f7-2854660f9cf2"},
    {&P::cls_Metadata, &P::prop_Metadata_description, u"description", "String",
     false, false, true, false, false, nullptr, 3, "c6fe3eeb-3d08-378a-aedc-9cfc2b7ad593"},
    {&P::cls_Metadata, &P::prop_Metadata_timeStamp, u"timeStamp", "DateTime",
     false, false, true, false, false, nullptr, 4, "79898893-98b6-32eb-9a1f-bdac111055ba"},
};
// clang-format on

TEST(MetaPackageProperties, SixteenPropertiesWithTheirFlagsDefaultsIndicesAndTypes) {
    P& p = package();
    std::size_t owned = 0;
    // Counted from the classes, so a property missing from the table is noticed: 1 + 1 + 2 + 3 + 5
    // + 4 = 16.
    for (ClassCase const& c : CLASSES)
        owned += (p.*c.cls)->getOwnedProperties().size();
    EXPECT_EQ(owned, 16u);

    for (PropertyCase const& c : PROPERTIES) {
        ozm::Property const& property = p.*c.property;
        SCOPED_TRACE(narrow(c.name));
        ASSERT_TRUE(property);
        EXPECT_EQ(property->getName(), c.name);
        EXPECT_EQ(textOf(property->identifier()), c.uuid);
        EXPECT_EQ(property->getOwningType(), p.*c.owner);
        // Compared by name, since IFilter, FilterMode and FilterType are not among the types this
        // package owns and have no row in the class table.
        EXPECT_EQ(typeName(property->getType()), c.type);
        EXPECT_EQ(property->isMany(), c.many);
        EXPECT_EQ(property->isContainment(), c.containment);
        // Expected of single-valued properties too, not just of lists.
        EXPECT_TRUE(property->isOrdered());
        EXPECT_EQ(property->isUnique(), c.unique);
        EXPECT_EQ(property->isTransient(), c.transient);
        EXPECT_EQ(property->isDerived(), c.derived);
        // Uses the derived column on purpose: the two derived properties, type and id, are the
        // read-only ones.
        EXPECT_EQ(property->isReadOnly(), c.derived);
        EXPECT_TRUE(property->isQualificationUnique());
        EXPECT_EQ(property->getIndex(), c.index);
        // An explicitly empty default and no default read the same: no default value.
        boost::optional<std::u16string> const& defaultValue = property->getDefaultValue();
        EXPECT_EQ(defaultValue.value_or(u"<none>"), c.defaultValue ? c.defaultValue : u"<none>");
    }
}

TEST(MetaPackageProperties, IndicesFollowTheClassChain) {
    P& p = package();
    // Lists inherited properties first, then the class's own, as "name=index" with a space after
    // each, which is why the expected texts end in a space.
    auto indexed = [](ozm::Class const& cls) {
        std::string text;
        for (ozm::Property const& property : cls->getAllProperties())
            text += narrow(property->getName()) + '=' + std::to_string(property->getIndex()) + ' ';
        return text;
    };
    // A subclass continues the numbering of its superclass: FilterManager uses 1 and 2, so
    // modelName gets 3.
    EXPECT_EQ(indexed(p.cls_VantorFilterManager), "fileName=1 filters=2 modelName=3 ");
    // The derived type and id keep 0 and use up no number, so checks follows mode=3 with 4,
    // although five properties come before it.
    EXPECT_EQ(indexed(p.cls_VantorFilterSpecification),
              "filteredItem=1 metadata=2 mode=3 type=0 id=0 checks=4 ");
    EXPECT_EQ(indexed(p.cls_FilterResult), "status=1 data=2 specification=3 ");
    EXPECT_EQ(indexed(p.cls_Metadata), "summary=1 user=2 description=3 timeStamp=4 ");
}

}  // namespace
