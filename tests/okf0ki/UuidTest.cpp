// Identities given by scripts: exactly a 1x36 row of canonical uuid text, never the nil uuid.
#include <boost/uuid/string_generator.hpp>

#include "KiTestSupport.hpp"
#include "kx/Matrix.hpp"
#include "okf/zero/ki/Uuid.hpp"

namespace kitest {
namespace {

using okf::zero::ki::detail::extractUuid;

// Hands extractUuid one host value per case and checks whether the optional it answers is filled.
// Refusal is an empty optional, not an error, so wrong types and malformed text are tested in the
// same way. For accepted text the identity is also compared with the one Boost parses.
TEST(UuidTest, OnlyACanonicalRowDenotesAnIdentity) {
    auto const id = boost::uuids::string_generator()("0e2edf2c-9c62-4eb8-8823-98d97033e553");
    struct Case {
        char const* what;
        std::function<kxArray*()> make;
        bool present;
    };
    // Several refused rows are exactly 36 characters long, so a length check alone would let them
    // pass: "no dashes" has 32 digits and four zeros appended, and "dash misplaced" has groups of
    // 7 and 5 instead of 8 and 4. U+0663 is a decimal digit in Unicode but not a hexadecimal digit
    // of a uuid.
    std::vector<Case> const cases = {
        {"lower case", [] { return text(u"0e2edf2c-9c62-4eb8-8823-98d97033e553"); }, true},
        {"upper case", [] { return text(u"0E2EDF2C-9C62-4EB8-8823-98D97033E553"); }, true},
        {"one short", [] { return text(u"0e2edf2c-9c62-4eb8-8823-98d97033e55"); }, false},
        {"one long", [] { return text(u"0e2edf2c-9c62-4eb8-8823-98d97033e5533"); }, false},
        {"braces", [] { return text(u"{0e2edf2c-9c62-4eb8-8823-98d97033e553}"); }, false},
        {"no dashes", [] { return text(u"0e2edf2c9c624eb8882398d97033e5530000"); }, false},
        {"dash misplaced", [] { return text(u"0e2edf2-c9c62-4eb8-8823-98d97033e553"); }, false},
        {"not hex", [] { return text(u"0e2edf2c-9c62-4eb8-8823-98d97033e55g"); }, false},
        {"non-ASCII digit", [] { return text(u"0e2edf2c-9c62-4eb8-8823-98d97033e55\u0663"); },
         false},
        {"nil", [] { return text(u"00000000-0000-0000-0000-000000000000"); }, false},
        {"a cell holding the text",
         [] {
             // The cell takes over the row, so the Host in the loop has only the cell to free.
             kxArray* row = text(u"0e2edf2c-9c62-4eb8-8823-98d97033e553");
             kxArray* column = kxCreateCellMatrix(1, 1);
             kxSetCell(column, 0, row);
             return column;
         },
         false},
        {"string array",
         [] { return Host::strings({u"0e2edf2c-9c62-4eb8-8823-98d97033e553"}).release(); }, false},
        {"number", [] { return number(1); }, false},
        {"empty", [] { return text(u""); }, false},
    };
    for (Case const& c : cases) {
        Host value(c.make());
        auto found = extractUuid(value.get());
        EXPECT_EQ(found.has_value(), c.present) << c.what;
        // The value is compared only where one is expected; an unexpected one was already reported
        // by the check above.
        if (found && c.present) {
            EXPECT_EQ(*found, id) << c.what;
        }
    }
    // A null pointer counts as no identity.
    EXPECT_FALSE(extractUuid(nullptr));
}

}  // namespace
}  // namespace kitest
