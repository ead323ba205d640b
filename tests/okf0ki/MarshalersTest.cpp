// Marshalers: the type names, and round trips of enumerations and date-times through the
// registry and through a primitive property, with the values they refuse.
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "KiTestClasses.hpp"
#include "kx/Objects.hpp"
#include "okf/zero/ki/ValueMarshaler.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"

namespace kitest {
namespace {

using kimodel::Package;
using kimodel::Record;
using okf::zero::ki::MetaMarshalerRegistry;
using okf::zero::ki::ValueMarshaler;
namespace fe = nexo::frontend;
namespace pt = boost::posix_time;

using MarshalersTest = KiTest;

// Returns the registry's own object by reference, which lets the first test compare addresses.
ValueMarshaler const& marshalerOf(oz::meta::Type const& type) {
    return MetaMarshalerRegistry::getInstance()->getPropertyMarshaler(type);
}
oz::meta::Type primitive(char16_t const* name) {
    return oz::meta::MetaRegistry::getInstance()->getType(name);
}

TEST_F(MarshalersTest, EachTypeHasItsTypeName) {
    struct Case {
        oz::meta::Type type;
        char const* name;
    };
    Case const cases[] = {
        {primitive(u"String"), "NexoFactoryString scalar"},
        {primitive(u"Boolean"), "logical scalar"},
        {primitive(u"UInteger8"), "uint8 scalar"},
        {primitive(u"UInteger16"), "uint16 scalar"},
        {primitive(u"DateTime"), "char"},
        {Package::get().shade, "kimodel.Shade"},
        {Record::metaClass(), "kimodel.Record"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(marshalerOf(c.type).getTypeName(), c.name);
    // Compares addresses, not names: a second lookup of the same type has to find the same
    // marshaler.
    EXPECT_EQ(&marshalerOf(primitive(u"String")), &marshalerOf(primitive(u"String")))
        << "one marshaler per type";
    // Both the type lookup and the marshaler lookup run inside the lambda, so the key is caught
    // whichever of them raises it.
    EXPECT_EQ(raised([] { marshalerOf(primitive(u"Double")); }), "okf0:messages:NoSuchType");
}

TEST_F(MarshalersTest, EnumerationsCrossAsObjectsOfTheirOwnClassOnly) {
    ValueMarshaler const& shade = marshalerOf(Package::get().shade);
    // Comes before the first toHost, as defineClass also does before it adds a property.
    shade.initializeDependencies();
    // A number without a literal still has to make the round trip: 7 becomes a kimodel.Shade
    // object and comes back as 7, so the marshaler carries the number and does not check it
    // against Light and Dark.
    for (std::int32_t number : {1, 2, 7}) {  // 7 has no literal
        Host host(shade.toHost(
            oz::Value(Package::get().shade, oz::Value::Payload(std::int64_t{number}))));
        EXPECT_EQ(host.className(), "kimodel.Shade");
        EXPECT_EQ(host.enumerationValue(), number);
        oz::Value back = shade.toModel(host.get());
        EXPECT_EQ(back.getValue<std::int32_t>(), number);
        EXPECT_EQ(back.getType(), Package::get().shade);
    }
    EXPECT_EQ(
        Host(shade.toHost(oz::Value(Package::get().shade, oz::Value::Payload(std::int64_t{2}))))
            .enumerationLiteral(),
        "Dark");
    // Each of these is close to a Shade without being one: the plain number 2 equals Dark, and
    // Warm of kimodel.Tone has number 1 just like Light. The class decides, not the number.
    Host plain = Host::number(2);
    Host other = fe::makeEnumeration("kimodel.Tone", "Warm");
    Host empty = Host::empty();
    for (Host const* refused : {&plain, &other, &empty}) {
        EXPECT_EQ(raised([&] { shade.toModel(refused->get()); }),
                  "okf0:messages:CannotCastIncompatibleTypes");
    }
}

TEST_F(MarshalersTest, DateTimesCrossAsIsoTextToTheMicrosecond) {
    ValueMarshaler const& stamp = marshalerOf(primitive(u"DateTime"));
    struct Case {
        pt::ptime time;
        char16_t const* text;
    };
    pt::ptime const day(boost::gregorian::date(2026, 12, 30));
    // The fraction is left out when it is zero and otherwise written with six digits: one
    // microsecond past midnight gives ".000001", the time 01:02:03 gives no fraction. The last
    // three cases are special values, which have names instead of digits.
    Case const cases[] = {
        {day + pt::hours(1) + pt::minutes(2) + pt::seconds(3), u"2026-12-30T01:02:03"},
        {day + pt::microseconds(1), u"2026-12-30T00:00:00.000001"},
        {day + pt::microseconds(999999), u"2026-12-30T00:00:00.999999"},
        {pt::ptime(pt::not_a_date_time), u"not-a-date-time"},
        {pt::ptime(pt::pos_infin), u"+infinity"},
        {pt::ptime(pt::neg_infin), u"-infinity"},
    };
    for (Case const& c : cases) {
        Host host(stamp.toHost(oz::Value(primitive(u"DateTime"), oz::Value::Payload(c.time))));
        EXPECT_EQ(host.toString(), c.text);
        pt::ptime const back = stamp.toModel(host.get()).getValue<pt::ptime>();
        // Ordinary times must come back equal. For special values it is enough that both are
        // special and agree on being not-a-date-time, so the check does not depend on how ptime
        // compares them.
        EXPECT_TRUE(back == c.time || (back.is_special() && c.time.is_special() &&
                                       back.is_not_a_date_time() == c.time.is_not_a_date_time()))
            << host.toString().size();
    }
    // A Value made without type or payload is still accepted by toHost.
    Host empty(stamp.toHost(oz::Value()));
    EXPECT_EQ(empty.toString(), u"not-a-date-time") << "no payload is the empty date-time";
}

TEST_F(MarshalersTest, APrimitivePropertyReadsAndWritesThroughItsMarshaler) {
    oz::Model model = newModel();
    Record r = Record::create(model, u"r");
    Host object = bindAs(r, "kitest.Stamped");

    // Describes the class, not the object, so this is what StampedWrapper defined: five members in
    // the order it added them, with type names taken from the marshalers.
    fe::ClassDescription const described = fe::describeClass("kitest.Stamped");
    std::vector<std::pair<std::string, std::string>> types;
    for (auto const& m : described.members)
        types.emplace_back(m.name, m.outputType);
    EXPECT_EQ(types, (std::vector<std::pair<std::string, std::string>>{
                         {"stamp", "char"},
                         {"shade", "kimodel.Shade"},
                         {"tags", "NexoFactoryString vector"},
                         {"title", "NexoFactoryString scalar"},
                         {"summary", "NexoFactoryString scalar"}}));
    // Index 4 is summary and index 2 is tags, following the order checked just above.
    EXPECT_FALSE(described.members[4].settable) << "derived";
    EXPECT_FALSE(described.members[2].settable) << "many-valued";

    // Half a second and a leap day: ".5" is read as 500 milliseconds and written back with six
    // digits as ".500000".
    Host stamp = Host::string(u"2024-02-29T23:59:59.5");
    fe::setProperty(object.get(), "stamp", stamp.get());
    EXPECT_EQ(r->stamp(),
              pt::ptime(boost::gregorian::date(2024, 2, 29),
                        pt::hours(23) + pt::minutes(59) + pt::seconds(59) + pt::milliseconds(500)));
    EXPECT_EQ(fe::getProperty(object.get(), "stamp").toString(), u"2024-02-29T23:59:59.500000");

    // The first is well formed but names a day that 2023 did not have, the second is no date, and
    // the third lacks the time part. They share one key with the number refused further down.
    for (char16_t const* bad : {u"2023-02-29T00:00:00", u"soon", u"2024-02-29", u""}) {
        Host value = Host::string(bad);
        EXPECT_EQ(raised([&] { fe::setProperty(object.get(), "stamp", value.get()); }),
                  "okf0:messages:CannotCastIncompatibleTypes");
    }
    Host notText = Host::number(3);
    EXPECT_EQ(raised([&] { fe::setProperty(object.get(), "stamp", notText.get()); }),
              "okf0:messages:CannotCastIncompatibleTypes");
    // Read after all the refused writes: a write that raises leaves the earlier value in place.
    EXPECT_EQ(fe::getProperty(object.get(), "stamp").toString(), u"2024-02-29T23:59:59.500000")
        << "nothing was stored";

    Host dark = fe::makeEnumeration("kimodel.Shade", "Dark");
    fe::setProperty(object.get(), "shade", dark.get());
    EXPECT_EQ(r->shade(), kimodel::Shade::Dark);
    EXPECT_EQ(fe::getProperty(object.get(), "shade").enumerationValue(), 2);

    // tags cannot be set from the script side, so the values are added on the element itself, and
    // the property then reads them as a string array.
    r->tags().push_back(u"x");
    r->tags().push_back(u"y");
    Host tags = fe::getProperty(object.get(), "tags");
    EXPECT_TRUE(kxIsStringArray(tags.get()));
    EXPECT_EQ(kxGetNumberOfElements(tags.get()), 2u);
    // Computed from the title "r" the element was created with; nothing has written summary.
    EXPECT_EQ(fe::getProperty(object.get(), "summary").toString(), u"r!");

    // The Host outlives the element here. The handle stays usable, but reading and writing through
    // it now raise an error that names the missing object.
    r->destroy();
    EXPECT_EQ(raised([&] { fe::getProperty(object.get(), "title"); }),
              "nexo:object:NoObjectBehindReceiver");
    EXPECT_EQ(raised([&] { fe::setProperty(object.get(), "stamp", stamp.get()); }),
              "nexo:object:NoObjectBehindReceiver");
}

}  // namespace
}  // namespace kitest
