// Reflective access to the six classes by metamodel property and by property index.
#include "ElementTestSupport.hpp"

namespace {

using namespace element_test;

// Adds the metamodel package to the shared fixture, so that tests can name properties as
// p->prop_... without fetching the package each time.
class ElementReflection : public ElementTest {
protected:
    void SetUp() override {
        // The base fixture is set up first; the package is fetched after that.
        ElementTest::SetUp();
        p = &package();
    }
    // Not owned: it points to the object that package() returns by reference, and is null until
    // SetUp has run.
    MetaPackageVantor_filter* p = nullptr;
};

// Checks hasPropertyValue on fresh elements first and on filled ones afterwards. An attribute
// counts as having a value even if nobody set it, whereas an empty list or an unset link does not.
TEST_F(ElementReflection, AttributesAlwaysHaveAValueListsAndLinksOnlyWhenFilled) {
    vf::VantorFilterManager manager = vf::VantorFilterManager::create(model, nil());
    vf::VantorFilterSpecification specification =
        vf::VantorFilterSpecification::create(model, nil());
    vf::FilterResult result = vf::FilterResult::create(model, nil());
    vf::Metadata metadata = vf::Metadata::create(model, nil());
    // The property is held by reference to the package's own member, so a case stays usable as
    // long as the package does.
    struct Case {
        oz::ModelElement element;
        ozm::Property const& property;
        bool expected;
    };
    // The type and id of a specification count as attributes here: they report a value although no
    // filtered item is linked yet. The last row asks a Metadata for a property of FilterResult and
    // expects a plain false, not an exception.
    Case const fresh[] = {
        {manager, p->prop_FilterManager_fileName, true},
        {manager, p->prop_VantorFilterManager_modelName, true},
        {manager, p->prop_FilterManager_filters, false},
        {specification, p->prop_FilterSpecification_mode, true},
        {specification, p->prop_FilterSpecification_type, true},
        {specification, p->prop_FilterSpecification_id, true},
        {specification, p->prop_FilterSpecification_filteredItem, false},
        {specification, p->prop_FilterSpecification_metadata, false},
        {specification, p->prop_VantorFilterSpecification_checks, false},
        {result, p->prop_FilterResult_status, true},
        {result, p->prop_FilterResult_data, true},
        {result, p->prop_FilterResult_specification, false},
        {metadata, p->prop_Metadata_summary, true},
        {metadata, p->prop_Metadata_user, true},
        {metadata, p->prop_Metadata_description, true},
        {metadata, p->prop_Metadata_timeStamp, true},
        {metadata, p->prop_FilterResult_status, false},  // another class's: the framework's answer
    };
    for (Case const& c : fresh) {
        SCOPED_TRACE(nameOf(c.property));
        EXPECT_EQ(c.element->hasPropertyValue(c.property, Tag::PUBLIC_ACCESS), c.expected);
    }

    // Fills two lists and two links that reported no value above, so that the same question must
    // now be answered with true.
    manager->getFiltersMutable().add(specification);
    specification->getChecksMutable().push_back(u"A");
    specification->setMetadata(metadata);
    result->setSpecification(specification);
    EXPECT_TRUE(manager->hasPropertyValue(p->prop_FilterManager_filters, Tag::PUBLIC_ACCESS));
    EXPECT_TRUE(specification->hasPropertyValue(p->prop_VantorFilterSpecification_checks,
                                                Tag::PUBLIC_ACCESS));
    EXPECT_TRUE(
        specification->hasPropertyValue(p->prop_FilterSpecification_metadata, Tag::PUBLIC_ACCESS));
    EXPECT_TRUE(result->hasPropertyValue(p->prop_FilterResult_specification, Tag::PUBLIC_ACCESS));

    // The result is not told to clear its link. Its answer has to change just because the element
    // it refers to has been destroyed.
    specification->destroy();
    EXPECT_FALSE(result->hasPropertyValue(p->prop_FilterResult_specification, Tag::PUBLIC_ACCESS))
        << "a destroyed element is no value";
}

// A value carries a type next to its content. For an attribute that is the type of the property;
// for a link it is the class of the linked element, or the declared class if the link is empty.
TEST_F(ElementReflection, ValuesAreTypedByThePropertyOrByTheLinkedElementsOwnClass) {
    vf::FilterSpecification specification = vf::FilterSpecification::create(model, nil());
    // The link has not been set yet, so the value holds a null element and there is no concrete
    // class to take the type from.
    oz::Value none = specification->getPropertyValue(p->prop_FilterSpecification_filteredItem,
                                                     Tag::PUBLIC_ACCESS);
    EXPECT_EQ(none.getType(), vf::IFilter::metaClass()) << "the declared class";
    EXPECT_TRUE(none.getValue<oz::ModelElement>().isNull());

    // EventFilter is a concrete class that fits the declared IFilter, so the two possible types of
    // the value can be told apart.
    vf::EventFilter item = vf::EventFilter::create(model, nil());
    item->setID(u"m:7");
    specification->setFilteredItem(item);
    oz::Value linked = specification->getPropertyValue(p->prop_FilterSpecification_filteredItem,
                                                       Tag::PUBLIC_ACCESS);
    EXPECT_EQ(linked.getType(), vf::EventFilter::metaClass()) << "the item's concrete class";
    EXPECT_EQ(linked.getValue<oz::ModelElement>(), item);

    // The value has the type that the property declares, but its content is read as a 64-bit
    // integer.
    oz::Value kind =
        specification->getPropertyValue(p->prop_FilterSpecification_type, Tag::PUBLIC_ACCESS);
    EXPECT_EQ(kind.getType(), p->prop_FilterSpecification_type->getType());
    EXPECT_EQ(kind.getValue<std::int64_t>(), 12);
    // The ID changes from m:7 to m:8 after the item was linked. A copy taken by setFilteredItem
    // would still give m:7.
    item->setID(u"m:8");
    EXPECT_EQ(specification->getPropertyValue(p->prop_FilterSpecification_id, Tag::PUBLIC_ACCESS)
                  .getValue<std::u16string>(),
              u"m:8")
        << "never stored: read from the item";

    vf::Metadata metadata = vf::Metadata::create(model, nil());
    // Nothing has set the time stamp, so this reads the default of a new Metadata, which is the
    // epoch.
    oz::Value stamp = metadata->getPropertyValue(p->prop_Metadata_timeStamp, Tag::PUBLIC_ACCESS);
    EXPECT_EQ(stamp.getType(), type(u"DateTime"));
    EXPECT_EQ(stamp.getValue<boost::posix_time::ptime>(), epoch());

    vf::VantorFilterSpecification checked = vf::VantorFilterSpecification::create(model, nil());
    checked->getChecksMutable().push_back(u"A");
    oz::Value checks =
        checked->getPropertyValue(p->prop_VantorFilterSpecification_checks, Tag::PUBLIC_ACCESS);
    EXPECT_TRUE(checks.isCollection());
    // Compares addresses, not contents: the value refers to the list inside the element, so it is
    // no snapshot of the list.
    EXPECT_EQ(checks.getCollection(), &checked->getChecks()) << "the element's own list";

    // Reading a property of another class throws, although hasPropertyValue merely answers false
    // for such a property.
    EXPECT_EQ(thrown([&] {
                  metadata->getPropertyValue(p->prop_FilterResult_data, Tag::PUBLIC_ACCESS);
              }).first,
              "NoSuchProperty");
}

// Runs every case through the same steps: a write refused by a frozen model, the same write with
// its effect recorded, and a repetition that must change nothing. The list property is written
// separately at the end.
TEST_F(ElementReflection, WritesGoThroughTheSetters) {
    vf::VantorFilterManager manager = vf::VantorFilterManager::create(model, nil());
    vf::VantorFilterSpecification specification =
        vf::VantorFilterSpecification::create(model, nil());
    vf::FilterResult result = vf::FilterResult::create(model, nil());
    vf::Metadata metadata = vf::Metadata::create(model, nil());
    vf::IFilter item = newItem(model);
    boost::posix_time::ptime const when(boost::gregorian::date(2024, 2, 29));
    // The holds function reads the property back through the typed getter, so a reflective write
    // is checked by a path other than reflection. It captures the test's local variables by
    // reference and must not outlive them.
    struct Case {
        oz::ModelElement element;
        ozm::Property const& property;
        oz::Value value;
        std::function<bool()> holds;
    };
    Case const cases[] = {
        {manager, p->prop_FilterManager_fileName, stringValue(u"f.xml"),
         [&] {
             return manager->getFileName() == u"f.xml";
         }},
        {manager, p->prop_VantorFilterManager_modelName, stringValue(u"m"),
         [&] {
             return manager->getModelName() == u"m";
         }},
        {specification, p->prop_FilterSpecification_mode, modeValue(vf::FilterMode::Exclude),
         [&] {
             return specification->getMode() == vf::FilterMode::Exclude;
         }},
        {specification, p->prop_FilterSpecification_filteredItem, elementValue(item),
         [&] {
             return specification->getFilteredItem() == item;
         }},
        {specification, p->prop_FilterSpecification_metadata, elementValue(metadata),
         [&] {
             return specification->getMetadata() == metadata;
         }},
        {result, p->prop_FilterResult_status, booleanValue(true),
         [&] {
             return result->getStatus();
         }},
        {result, p->prop_FilterResult_data, stringValue(u"m:3"),
         [&] {
             return result->getData() == u"m:3";
         }},
        {result, p->prop_FilterResult_specification, elementValue(specification),
         [&] {
             return result->getSpecification() == specification;
         }},
        {metadata, p->prop_Metadata_summary, stringValue(u"s"),
         [&] {
             return metadata->getSummary() == u"s";
         }},
        {metadata, p->prop_Metadata_user, stringValue(u"u"),
         [&] {
             return metadata->getUser() == u"u";
         }},
        {metadata, p->prop_Metadata_description, stringValue(u"d"),
         [&] {
             return metadata->getDescription() == u"d";
         }},
        {metadata, p->prop_Metadata_timeStamp, timeValue(when),
         [&] {
             return metadata->getTimeStamp() == when;
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(nameOf(c.property));
        // One lambda serves the three writes below, so they differ in the state of the model and
        // not in their arguments.
        auto const write = [&] {
            c.element->setPropertyValue(c.property, c.value, Tag::PUBLIC_ACCESS);
        };
        {
            // A frozen model refuses transactions: it shows which writes open one.
            oz::Model::Freezer const freezer(model);
            // The refusal shows that the write reaches the point of opening a transaction. The
            // enclosing block ends right after it, which releases the freezer before the write
            // that has to succeed.
            EXPECT_EQ(thrown(write).first, "ModelFrozen");
        }
        // Created after the refused attempt, so it sees the successful write and the repetition
        // below.
        Recorder recorder(model);
        write();
        EXPECT_TRUE(c.holds());
        // Exactly one entry is expected, carrying the index of the written property. A write that
        // also touched another property of the element would make the vector longer.
        EXPECT_EQ(recorder.indicesOf(c.element), std::vector<int>{c.property->getIndex()});
        // Freezes the model again for the rest of this iteration. Writing the value that is
        // already stored must return before a transaction is opened, or the frozen model would
        // throw.
        oz::Model::Freezer const freezer(model);
        EXPECT_EQ(thrown(write).first, "") << "the current value opens no transaction";
        // The count is still one, so the repeated write was not announced either.
        EXPECT_EQ(recorder.sets.size(), 1u);
    }

    // A value without payload is the type's empty value: it clears a link.
    result->setPropertyValue(p->prop_FilterResult_specification,
                             oz::Value(vf::FilterSpecification::metaClass(), oz::Value::Payload()),
                             Tag::PUBLIC_ACCESS);
    EXPECT_FALSE(result->hasSpecification());

    // The lists are the framework's to replace, through their announcing operations.
    oz::Value const checks(type(u"String"),
                           oz::Value::Payload(std::vector<std::u16string>{u"X", u"Y"}));
    // The property is a list, so the payload is a whole vector, and the write replaces the
    // contents of the list.
    specification->setPropertyValue(p->prop_VantorFilterSpecification_checks, checks,
                                    Tag::PUBLIC_ACCESS);
    EXPECT_EQ(specification->getChecks().values(), (std::vector<std::u16string>{u"X", u"Y"}));
}

// Refused writes must throw the right error and leave the element as it was. The first case also
// fixes an order: the read-only test comes before the type test, so a String written to type
// reports the property as read-only.
TEST_F(ElementReflection, RefusesReadOnlyAndWronglyTypedWrites) {
    vf::VantorFilterSpecification specification =
        vf::VantorFilterSpecification::create(model, nil());
    vf::Metadata metadata = vf::Metadata::create(model, nil());
    vf::FilterResult result = vf::FilterResult::create(model, nil());
    using Expected = std::pair<std::string, std::u16string>;
    // The expected pair holds the name of the error and its argument. A read-only error names the
    // property in full; a cast error names the type of the offered value, so writing the text 2024
    // to timeStamp gives String.
    struct Case {
        char const* name;
        std::function<void()> write;
        Expected expected;
    };
    Case const cases[] = {
        {"type, even with a value of the wrong type",
         [&] {
             specification->setPropertyValue(p->prop_FilterSpecification_type, stringValue(u"1"),
                                             Tag::PUBLIC_ACCESS);
         },
         {"CannotSetReadOnlyProperty", u"vantor.filter.FilterSpecification.type"}},
        {"id",
         [&] {
             specification->setPropertyValue(p->prop_FilterSpecification_id, stringValue(u"x"),
                                             Tag::PUBLIC_ACCESS);
         },
         {"CannotSetReadOnlyProperty", u"vantor.filter.FilterSpecification.id"}},
        {"mode with a FilterType",
         [&] {
             specification->setPropertyValue(p->prop_FilterSpecification_mode, filterTypeValue(2),
                                             Tag::PUBLIC_ACCESS);
         },
         {"CannotCastIncompatibleTypes", u"vantor.filter.FilterType"}},
        {"timeStamp with a String",
         [&] {
             metadata->setPropertyValue(p->prop_Metadata_timeStamp, stringValue(u"2024"),
                                        Tag::PUBLIC_ACCESS);
         },
         {"CannotCastIncompatibleTypes", u"String"}},
        {"status with a list of Booleans",
         [&] {
             result->setPropertyValue(p->prop_FilterResult_status,
                                      oz::Value(oz::ValueMeta(type(u"Boolean"), true), nullptr),
                                      Tag::PUBLIC_ACCESS);
         },
         {"CannotCastIncompatibleTypes", u"Boolean"}},
        {"specification with metadata",
         [&] {
             result->setPropertyValue(p->prop_FilterResult_specification, elementValue(metadata),
                                      Tag::PUBLIC_ACCESS);
         },
         {"CannotCastIncompatibleTypes", u"vantor.filter.Metadata"}},
    };
    // Shared by all the cases, so one check after the loop covers the whole table.
    Recorder recorder(model);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thrown(c.write), c.expected);
    }
    EXPECT_TRUE(recorder.sets.empty());
    // Justify and the epoch are what the new elements started with, since no write in this test
    // has succeeded so far.
    EXPECT_EQ(specification->getMode(), vf::FilterMode::Justify);
    EXPECT_EQ(metadata->getTimeStamp(), epoch());

    // On a proxy the conversion comes first, then the setter's proxy test.
    vf::Metadata proxy = newProxy<vf::Metadata>(model, oz::ElementImpl::generateNewUuid());
    // Both faults are present here, a proxy and a String for a time stamp, so the reported error
    // shows which test runs first.
    EXPECT_EQ(thrown([&] {
                  proxy->setPropertyValue(p->prop_Metadata_timeStamp, stringValue(u"x"),
                                          Tag::PUBLIC_ACCESS);
              }).first,
              "CannotCastIncompatibleTypes");
    // With a value of the right type the conversion succeeds, and the write gets as far as the
    // setter, which refuses to change a proxy.
    EXPECT_EQ(thrown([&] {
                  proxy->setPropertyValue(p->prop_Metadata_timeStamp, timeValue(epoch()),
                                          Tag::PUBLIC_ACCESS);
              }).first,
              "CannotModifyProxy");
}

// Property indices start at 1 and run on through the class chain: FilterManager uses 1 and 2, and
// VantorFilterManager adds modelName as 3. The type and id of a specification do not appear under
// any index tested here.
TEST_F(ElementReflection, IndicesMapToTheClassChainsProperties) {
    vf::VantorFilterManager vantorManager = vf::VantorFilterManager::create(model, nil());
    vf::FilterManager manager = vf::FilterManager::create(model, nil());
    vf::VantorFilterSpecification vantorSpecification =
        vf::VantorFilterSpecification::create(model, nil());
    vf::FilterSpecification specification = vf::FilterSpecification::create(model, nil());
    vf::FilterResult result = vf::FilterResult::create(model, nil());
    vf::Metadata metadata = vf::Metadata::create(model, nil());
    // An empty property handle, the expected answer for index 0 and for an index beyond the last
    // property of the class.
    ozm::Property const none;
    struct Case {
        char const* name;
        oz::ModelElement element;
        // Holds pointers to the property handles, because a vector cannot hold references.
        std::vector<ozm::Property const*> byIndex;  // indices 0 to 5
    };
    Case const cases[] = {
        {"FilterManager",
         manager,
         {&none, &p->prop_FilterManager_fileName, &p->prop_FilterManager_filters, &none, &none,
          &none}},
        {"VantorFilterManager",
         vantorManager,
         {&none, &p->prop_FilterManager_fileName, &p->prop_FilterManager_filters,
          &p->prop_VantorFilterManager_modelName, &none, &none}},
        {"FilterSpecification",
         specification,
         {&none, &p->prop_FilterSpecification_filteredItem, &p->prop_FilterSpecification_metadata,
          &p->prop_FilterSpecification_mode, &none, &none}},
        {"VantorFilterSpecification",
         vantorSpecification,
         {&none, &p->prop_FilterSpecification_filteredItem, &p->prop_FilterSpecification_metadata,
          &p->prop_FilterSpecification_mode, &p->prop_VantorFilterSpecification_checks, &none}},
        {"FilterResult",
         result,
         {&none, &p->prop_FilterResult_status, &p->prop_FilterResult_data,
          &p->prop_FilterResult_specification, &none, &none}},
        {"Metadata",
         metadata,
         {&none, &p->prop_Metadata_summary, &p->prop_Metadata_user, &p->prop_Metadata_description,
          &p->prop_Metadata_timeStamp, &none}},
    };
    for (Case const& c : cases) {
        // Goes past the last index in use, which is 4, so that each class is also asked for at
        // least one index it does not have.
        for (std::uint64_t i = 0; i < c.byIndex.size(); ++i) {
            SCOPED_TRACE(std::string(c.name) + " index " + std::to_string(i));
            // The handles are compared by the object they point to; for an unused index both sides
            // must be null.
            EXPECT_EQ(c.element->getPropertyByIndex(i).get(), c.byIndex[i]->get());
        }
    }
}

// A single link and a list follow the same rule: reading with NO_PROXY_RESOLVE keeps the stored
// proxy, and reading with PUBLIC_ACCESS resolves it and stores the real element in its place.
TEST_F(ElementReflection, ReadingWithoutResolutionLeavesProxiesInPlace) {
    // The real specification lives in another model of the same constellation.
    oz::ModelConstellation const constellation;
    // Replaces the fixture's model with one that belongs to the constellation, because the proxy
    // has to find an element of the other model through it.
    model = newModel(constellation);
    oz::Model elsewhere = newModel(constellation);
    vf::FilterSpecification real = vf::FilterSpecification::create(elsewhere, nil());
    // The proxy lives in this test's model but carries the identifier of the real element, which
    // is how the two are matched.
    vf::FilterSpecification proxy = newProxy<vf::FilterSpecification>(model, real->identifier());
    ASSERT_TRUE(proxy && proxy->isProxy());

    vf::FilterResult result = vf::FilterResult::create(model, nil());
    result->setSpecification(proxy);
    ozm::Property const& link = p->prop_FilterResult_specification;
    // These reads have to come before the one with PUBLIC_ACCESS, which changes what is stored and
    // would leave no proxy to observe.
    for (Tag const* tag : {&Tag::NO_PROXY_RESOLVE, &Tag::IN_MEMORY_ONLY}) {
        EXPECT_EQ(result->getPropertyValue(link, *tag).getValue<oz::ModelElement>(), proxy);
    }
    EXPECT_EQ(result->getPropertyValue(link, Tag::PUBLIC_ACCESS).getValue<oz::ModelElement>(),
              real);
    // The same tag returned the proxy a moment ago. It now returns the real element because the
    // read in between rewrote the link.
    EXPECT_EQ(result->getPropertyValue(link, Tag::NO_PROXY_RESOLVE).getValue<oz::ModelElement>(),
              real)
        << "the resolved element replaced the proxy";

    vf::FilterManager manager = vf::FilterManager::create(model, nil());
    // A new proxy for the list, as the first one has already been replaced in the result's link.
    vf::FilterSpecification listed = newProxy<vf::FilterSpecification>(model, real->identifier());
    manager->getFiltersMutable().add(listed);
    ozm::Property const& filters = p->prop_FilterManager_filters;
    // Called for its effect on the list, so the returned value is ignored. The check reads the
    // entry with basicGet, which does not resolve it.
    manager->getPropertyValue(filters, Tag::NO_PROXY_RESOLVE);
    EXPECT_EQ(manager->getFilters().basicGet(0), listed) << "left unresolved";
    manager->getPropertyValue(filters, Tag::PUBLIC_ACCESS);
    EXPECT_EQ(manager->getFilters().basicGet(0), real) << "resolved in place";
}

// The proxy could be resolved here, since the real element is in the same constellation. The
// recorded old value therefore shows whether the write resolved it on the way.
TEST_F(ElementReflection, WritingWithoutResolutionDropsAStoredProxyQuietly) {
    oz::ModelConstellation const constellation;
    model = newModel(constellation);
    oz::Model elsewhere = newModel(constellation);
    vf::FilterSpecification real = vf::FilterSpecification::create(elsewhere, nil());
    vf::FilterResult result = vf::FilterResult::create(model, nil());
    result->setSpecification(newProxy<vf::FilterSpecification>(model, real->identifier()));

    vf::FilterSpecification replacement = vf::FilterSpecification::create(model, nil());
    // Starts after the proxy has been stored, so that the replacement is the one write it records.
    Recorder recorder(model);
    result->setPropertyValue(p->prop_FilterResult_specification, elementValue(replacement),
                             Tag::NO_PROXY_RESOLVE);
    EXPECT_EQ(result->getSpecification(), replacement);
    ASSERT_EQ(recorder.sets.size(), 1u);
    // Index 3 is the specification link of FilterResult. An old value holding the proxy or the
    // real element would fail here.
    EXPECT_TRUE(recorder.oldValue(result, 3)->getValue<oz::ModelElement>().isNull())
        << "the proxy was dropped before the setter saved the old value";
}

/// A containment link of a specification that holds a proxy of an element of another model of
/// the same constellation.
struct ProxyLinkCase {
    char const* name;
    // Refers to the package's own property, so the table may be returned by value without leaving
    // this reference dangling.
    ozm::Property const& link;
    // Takes the model as an argument, because the test creates the proxy's target in the other
    // model and the replacement in its own.
    std::function<oz::ModelElement(oz::Model const&)> makeReal;
    std::function<oz::ModelElement(oz::Model const&, boost::uuids::uuid const&)> makeProxy;
    // Stores through the basicSet functions, so the proxy gets into the link without passing
    // through the public setter.
    std::function<void(vf::FilterSpecification const&, oz::ModelElement const&)> store;
};

// Describes the two containment links of a specification as data, so that one test body can cover
// both. The functions take and return the general ModelElement, and each store function casts back
// to the type its link needs.
std::vector<ProxyLinkCase> proxyLinkCases() {
    MetaPackageVantor_filter& p = package();
    return {
        {"filteredItem", p.prop_FilterSpecification_filteredItem,
         [](oz::Model const& m) { return newItem(m); },
         [](oz::Model const& m, boost::uuids::uuid const& id) {
             // The link is declared with IFilter, but a proxy is created from a concrete class,
             // here BlockFilter.
             return newProxy<vf::BlockFilter>(m, id);
         },
         [](vf::FilterSpecification const& s, oz::ModelElement const& e) {
             s->basicSetFilteredItem(oz::element_cast<vf::IFilter>(e));
         }},
        {"metadata", p.prop_FilterSpecification_metadata,
         [](oz::Model const& m) { return vf::Metadata::create(m, nil()); },
         [](oz::Model const& m, boost::uuids::uuid const& id) {
             return newProxy<vf::Metadata>(m, id);
         },
         [](vf::FilterSpecification const& s, oz::ModelElement const& e) {
             s->basicSetMetadata(oz::element_cast<vf::Metadata>(e));
         }},
    };
}

// Repeats the checks on reading and writing for links that contain their target. Each case gets
// its own real element, proxy and specification, so nothing carries over from one link to the
// other.
TEST_F(ElementReflection, ContainmentsReadOrWrittenWithoutResolutionLeaveTheirProxyAlone) {
    oz::ModelConstellation const constellation;
    model = newModel(constellation);
    oz::Model elsewhere = newModel(constellation);
    for (ProxyLinkCase const& c : proxyLinkCases()) {
        SCOPED_TRACE(c.name);
        oz::ModelElement const real = c.makeReal(elsewhere);
        oz::ModelElement const proxy = c.makeProxy(model, real->identifier());
        ASSERT_TRUE(proxy && proxy->isProxy());
        vf::FilterSpecification const specification = vf::FilterSpecification::create(model, nil());
        c.store(specification, proxy);

        // Both tags must return the proxy itself, and the second pass also shows that the first
        // one did not replace it.
        for (Tag const* tag : {&Tag::NO_PROXY_RESOLVE, &Tag::IN_MEMORY_ONLY}) {
            EXPECT_EQ(specification->getPropertyValue(c.link, *tag).getValue<oz::ModelElement>(),
                      proxy);
        }
        // The same link read with resolution gives the real element, so the proxy was resolvable
        // all along and the reads above left it alone by choice of tag.
        EXPECT_EQ(specification->getPropertyValue(c.link, Tag::PUBLIC_ACCESS)
                      .getValue<oz::ModelElement>(),
                  real)
            << "the reads above left the proxy to be resolved here";

        // A write without resolution drops the stored proxy unseen: the setter saves no old
        // value that it would have had to resolve first.
        c.store(specification, proxy);
        // Created before the recorder, so that its creation cannot mix with the recorded writes.
        oz::ModelElement const replacement = c.makeReal(model);
        Recorder recorder(model);
        specification->setPropertyValue(c.link, elementValue(replacement), Tag::NO_PROXY_RESOLVE);
        EXPECT_EQ(specification->getPropertyValue(c.link, Tag::NO_PROXY_RESOLVE)
                      .getValue<oz::ModelElement>(),
                  replacement);
        // Looks up the old value by element and property index, since the two cases use different
        // links.
        std::shared_ptr<oz::Value> const old = recorder.oldValue(specification, c.link->getIndex());
        // Tells an absent record from an empty one: the write must have been recorded, and the old
        // value in that record must be a null element.
        ASSERT_TRUE(old);
        EXPECT_TRUE(old->getValue<oz::ModelElement>().isNull());
        // The real element was reached through this link earlier, but after the proxy was stored
        // again and replaced it must not be left with a container.
        EXPECT_EQ(real->getContainer(), nullptr);
    }
}

}  // namespace
