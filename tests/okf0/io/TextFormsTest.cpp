// The public text forms of date-times and identifiers read back what they write and refuse
// everything else.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/string_generator.hpp>

#include "okf/zero/io/TextForms.hpp"

namespace {

namespace pt = boost::posix_time;
using okf::zero::io::formatDateTime;
using okf::zero::io::parseDateTime;

pt::ptime at(int y, int mo, int d, int h, int mi, int s, std::int64_t micros = 0) {
    return pt::ptime(boost::gregorian::date(y, mo, d),
                     pt::hours(h) + pt::minutes(mi) + pt::seconds(s) + pt::microseconds(micros));
}

TEST(TextFormsTest, DateTimesReadBackWhatTheyWrite) {
    struct Case {
        pt::ptime time;
        char const* text;
    };
    Case const cases[] = {
        {at(2024, 5, 17, 8, 30, 0), "2024-05-17T08:30:00"},
        {at(2024, 5, 17, 8, 30, 0, 1), "2024-05-17T08:30:00.000001"},
        {at(1999, 12, 31, 23, 59, 59, 999999), "1999-12-31T23:59:59.999999"},
        // The calendar's edges: before 1970 (a negative day count), leap days and century
        // years, the first and last days a time can have.
        {at(1969, 12, 31, 23, 59, 59, 999999), "1969-12-31T23:59:59.999999"},
        {at(1970, 1, 1, 0, 0, 0), "1970-01-01T00:00:00"},
        {at(2000, 2, 29, 12, 0, 0), "2000-02-29T12:00:00"},
        {at(1900, 3, 1, 0, 0, 1), "1900-03-01T00:00:01"},
        {at(2100, 2, 28, 23, 0, 0), "2100-02-28T23:00:00"},
        {at(1400, 1, 1, 0, 0, 0), "1400-01-01T00:00:00"},
        {at(9999, 12, 31, 23, 59, 59, 999999), "9999-12-31T23:59:59.999999"},
        {pt::ptime(pt::not_a_date_time), "not-a-date-time"},
        {pt::ptime(pt::pos_infin), "+infinity"},
        {pt::ptime(pt::neg_infin), "-infinity"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(formatDateTime(c.time), c.text);
        pt::ptime back;
        ASSERT_TRUE(parseDateTime(c.text, back)) << c.text;
        EXPECT_TRUE(back == c.time || (back.is_not_a_date_time() && c.time.is_not_a_date_time()))
            << c.text;
    }
    pt::ptime shortFraction;
    ASSERT_TRUE(parseDateTime("2024-05-17T08:30:00.5", shortFraction));
    EXPECT_EQ(shortFraction, at(2024, 5, 17, 8, 30, 0, 500000));
}

TEST(TextFormsTest, TextThatIsNoDateTimeLeavesTheTimeUnchanged) {
    char const* const bad[] = {"",
                               "2024-05-17",
                               "2024-05-17 08:30:00",
                               "2024-02-30T08:30:00",
                               "2024-05-17T24:00:00",
                               "2024-05-17T08:30:00.",
                               "2024-05-17T08:30:00.1234567",
                               "infinity",
                               "2024-05-17T08:30:00Z"};
    for (char const* text : bad) {
        pt::ptime t = at(2000, 1, 1, 0, 0, 0);
        EXPECT_FALSE(parseDateTime(text, t)) << text;
        EXPECT_EQ(t, at(2000, 1, 1, 0, 0, 0)) << text;
    }
}

TEST(TextFormsTest, UuidsAreCanonicalLowerCaseAndReadInEitherCase) {
    auto const id = boost::uuids::string_generator()("0e2edf2c-9c62-4eb8-8823-98d97033e553");
    EXPECT_EQ(okf::zero::io::formatUuid(id), "0e2edf2c-9c62-4eb8-8823-98d97033e553");
    boost::uuids::uuid back{};
    ASSERT_TRUE(okf::zero::io::parseUuid("0E2EDF2C-9C62-4EB8-8823-98D97033E553", back));
    EXPECT_EQ(back, id);
    boost::uuids::uuid unchanged = id;
    EXPECT_FALSE(okf::zero::io::parseUuid("0e2edf2c-9c62-4eb8-8823-98d97033e55", unchanged));
    EXPECT_FALSE(okf::zero::io::parseUuid("0e2edf2c+9c62-4eb8-8823-98d97033e553", unchanged));
    EXPECT_FALSE(okf::zero::io::parseUuid("ge2edf2c-9c62-4eb8-8823-98d97033e553", unchanged));
    EXPECT_EQ(unchanged, id);
}

// Every byte in every place of a digit: the digits are read many at a time, so a byte that only
// borders a digit's range (such as '/', ':', '@', 'G', '`', 'g', or one that a case fold would
// make a digit or a letter) must be refused wherever it stands, and every digit read as itself.
TEST(TextFormsTest, EveryByteInEveryDigitPlaceOfAUuid) {
    std::string const canonical = "0e2edf2c-9c62-4eb8-8823-98d97033e553";
    auto const id = boost::uuids::string_generator()(canonical);
    for (std::size_t place = 0; place < canonical.size(); ++place) {
        if (canonical[place] == '-')
            continue;
        for (int byte = 0; byte < 256; ++byte) {
            std::string text = canonical;
            text[place] = static_cast<char>(byte);
            bool const hex = std::isxdigit(byte) != 0;
            boost::uuids::uuid back = id;
            ASSERT_EQ(okf::zero::io::parseUuid(text, back), hex) << place << " " << byte;
            if (!hex) {
                EXPECT_EQ(back, id);
                continue;
            }
            char lower = static_cast<char>(std::tolower(byte));
            std::string expected = canonical;
            expected[place] = lower;
            EXPECT_EQ(okf::zero::io::formatUuid(back), expected) << place << " " << byte;
        }
    }
}

}  // namespace
