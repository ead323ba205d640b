/*
 * Captures exceptions as plain records, converts between UTF-8 and UTF-16, saves and loads models
 * through strings, and builds the sample model that the tests compare against. Each save or load
 * makes a serializer or parser for that one call, so calls share none. The fixture's state is the
 * live element watch, started in SetUp and checked in TearDown, and a directory that exists only
 * once tempDir was called. A derived fixture must therefore drop its models and elements before it
 * calls the base TearDown.
 */
#include "io/IoTestSupport.hpp"

#include <cstdlib>
#include <filesystem>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/string_generator.hpp>

#include "lt/I18n.hpp"
#include "support/NewModel.hpp"

namespace iotest {

using namespace iomodel;
namespace pt = boost::posix_time;

// Source, line and column are taken by position and only if the argument has the expected type;
// line and column also need at least three arguments, else they stay -1. A std::exception of
// another kind gets a key that equals no message key, so a test expecting "ParseError" fails and
// shows its text.
Raised raised(std::function<void()> const& f) {
    try {
        f();
    } catch (lithar::core::except::IException const& e) {
        Raised r;
        r.key = e.messageID().key();
        r.text = e.what();
        auto const& args = e.messageID().arguments();
        if (!args.empty()) {
            if (auto const* s = std::get_if<std::u16string>(&args[0]))
                r.source = *s;
        }
        if (args.size() >= 3) {
            if (auto const* l = std::get_if<std::int64_t>(&args[1]))
                r.line = *l;
            if (auto const* c = std::get_if<std::int64_t>(&args[2]))
                r.column = *c;
        }
        return r;
    } catch (std::exception const& e) {
        return Raised{"<not an IException>", {}, -1, -1, e.what()};
    }
    return Raised{};
}

std::u16string u16(std::string const& utf8) {
    return lt::i18n::to_ustring(utf8);
}
std::string u8(std::u16string const& utf16) {
    return lt::i18n::to_string(utf16);
}

void IoTest::SetUp() {
    // Fetched before the watch starts, so that building the singleton on first use falls outside
    // the watched span.
    IoMeta::get();
    m_live.start();
}

void IoTest::TearDown() {
    m_live.expectNoneLeft();
    if (!m_dir.empty()) {
        std::error_code ec;
        // Gives the owner access again in case a test took it away, since remove_all could not
        // empty the directory without it. Errors go to `ec`, so cleaning up does not throw.
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_dir, ec);
    }
}

std::string IoTest::tempDir() {
    if (m_dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "okf0-io-XXXXXX").string();
        // mkdtemp overwrites the six X in place, so it needs the writable buffer of `pattern`.
        char* made = ::mkdtemp(pattern.data());
        if (made == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_dir = made;
    }
    return m_dir;
}

oz::Model IoTest::newModel(oz::ModelConstellation const& c) {
    return vantor::testing::newModel(c);
}

std::string IoTest::saveXml(oz::Model const& model) {
    BytesOutput out;
    oz::io::XmlSerializer().serialize(model, out);
    EXPECT_TRUE(out.finished);
    return out.bytes;
}

std::u16string IoTest::saveJson(oz::Model const& model) {
    std::u16string text;
    std::unique_ptr<oz::io::Output> out = oz::io::Output::forUTF16String(text);
    oz::io::JSONSerializer().serialize(model, *out);
    return text;
}

void IoTest::loadXml(oz::Model const& model, std::string const& text) {
    oz::io::XmlParser(model).parseString(text);
}

void IoTest::loadJson(oz::Model const& model, std::u16string const& text) {
    oz::io::JSONParser(model).parseString(text);
}

void IoTest::buildSample(oz::Model const& model, Item const& outside) {
    auto id = [](char const* text) {
        return boost::uuids::string_generator()(text);
    };
    IoMeta const& m = IoMeta::get();
    oz::Transaction tx = model->beginTransaction(false);

    // The literal is split after \x9F because the following "e" is a hex digit and would be read
    // as part of the escape. The four-byte sequence becomes a surrogate pair in UTF-16.
    Item a = Item::create(model,
                          u16("Gr\xC3\xBC\xC3\x9F"
                              "e & <tags> \"q\" 'a'\ttab\nline\r\xF0\x9F\x98\x80 \xE4\xB8\x96"),
                          m.item, id("aaaaaaaa-0000-4000-8000-000000000001"));
    a->set(FLAG, true);
    a->set(MODE, std::int64_t{5});
    a->set(STAMP, pt::ptime(boost::gregorian::date(2024, 5, 17),
                            pt::hours(8) + pt::minutes(30) + pt::microseconds(123456)));
    // The smallest Integer32, -2147483648, computed without leaving the range of int; BIG below
    // gets the largest UInteger64.
    a->set(COUNT, std::int64_t{-2147483647 - 1});
    a->set(BIG, std::uint64_t{18446744073709551615ull});
    a->set(RATIO, 0.1);
    a->set(KEY, std::u16string(u"0123abcd-4567-4def-89ab-cdef01234567"));
    a->set(NOTE, std::u16string(u"not stored"));
    a->set(ID, std::u16string(u"the id"));
    a->set(CLASS, std::u16string(u"the class"));
    for (char16_t const* label : {u"x", u"", u"  spaced  ", u"\u00fc<&>", u"x"}) {
        a->labels().push_back(label);
    }

    Item p = Item::create(model, u"part", m.tagged, id("aaaaaaaa-0000-4000-8000-000000000002"));
    p->set(MODE, std::int64_t{3});  // no literal
    p->set(STAMP, pt::ptime(pt::pos_infin));
    p->set(TAG, std::u16string(u"t1"));
    p->set(RATIO, -1.0 / 3.0);
    a->setPart(p);

    Item b = Item::create(model, u"b", m.item, id("aaaaaaaa-0000-4000-8000-000000000003"));
    Item c = Item::create(model, u"c", m.tagged, id("aaaaaaaa-0000-4000-8000-000000000004"));
    Item d = Item::create(model, u"d", m.item, id("aaaaaaaa-0000-4000-8000-000000000005"));
    d->set(STAMP, pt::ptime(pt::neg_infin));
    d->set(MODE, std::int64_t{-7});
    d->set(RATIO, 1e300);
    a->parts().add(b);
    a->parts().add(c);
    a->parts().add(d);
    Item e = Item::create(model, u"e", m.item, id("aaaaaaaa-0000-4000-8000-000000000006"));
    e->set(STAMP, pt::ptime(boost::gregorian::date(1970, 1, 1)));
    b->parts().add(e);

    Item x = Item::create(model, u"x", m.item, id("aaaaaaaa-0000-4000-8000-000000000007"));
    a->setBuddy(c);
    // `b` is added twice, with `e` and `x` between. Setting e's buddy to `a` closes a cycle,
    // because `a` contains `b` and `b` contains `e`.
    a->friends().add(b);
    a->friends().add(e);
    a->friends().add(x);
    a->friends().add(b);
    e->setBuddy(a);
    x->setBuddy(outside);
    x->friends().add(outside);
    x->friends().add(p);

    // An element with every value at its default.
    Item::create(model, u"", m.item, id("aaaaaaaa-0000-4000-8000-000000000008"));
    tx.commit();
}

}  // namespace iotest
