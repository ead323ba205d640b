#include "host/LoadSave.hpp"
#include "host/TempDirectory.hpp"

#include "HostTestSupport.hpp"

#include "lt/I18n.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace host::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path inTempDirectory(std::u16string const& extracted) {
    return fs::weakly_canonical(fs::path(lt::i18n::to_string(extracted)));
}

TEST(PrivateTempDirectory, IsOneDirectoryForTheProcessReadableByItsUserOnly) {
    std::string const& directory = privateTempDirectory();
    EXPECT_EQ(&directory, &privateTempDirectory());
    struct stat info {};
    ASSERT_EQ(::stat(directory.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(ExtractPart, WritesTheExactBytesToANewFileEachTime) {
    std::string const bytes("<?xml?>\n\0binary\xff\r\n", 19);
    BVRootBD bd(u"demo");
    bd.addPart(u"/vantor/filters.xml", bytes);
    bvsPartName const part(u"/vantor/filters.xml");

    std::u16string const first = bvBlockDiagramLoadSave::get(&bd)->extractPart(part);
    std::u16string const second = bvBlockDiagramLoadSave::get(&bd)->extractPart(part);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(readFile(lt::i18n::to_string(first)), bytes);
    EXPECT_EQ(readFile(lt::i18n::to_string(second)), bytes);
    EXPECT_EQ(inTempDirectory(first).parent_path(), fs::weakly_canonical(privateTempDirectory()));
    EXPECT_EQ(fs::path(lt::i18n::to_string(first)).extension(), ".xml");
}

TEST(ExtractPart, AnAbsentPartGivesTheEmptyPath) {
    BVRootBD bd(u"demo");
    bd.addPart(u"/vantor/filters.xml", "x");
    EXPECT_EQ(bvBlockDiagramLoadSave::get(&bd)->extractPart(bvsPartName(u"/vantor/exclusions.xml")),
              u"");
    EXPECT_EQ(bvBlockDiagramLoadSave::get(&bd)->extractPart(bvsPartName(u"/vantor/Filters.xml")),
              u"");
    EXPECT_EQ(messageOf([] { bvBlockDiagramLoadSave::get(nullptr); }),
              "host:blockdiagram/NullBlockDiagram");
}

TEST(ExtractPart, HostilePartNamesStayInsideTheTempDirectory) {
    fs::path const directory = fs::weakly_canonical(privateTempDirectory());
    for (char16_t const* name : {u"/../../x", u"..", u"/", u"", u"a/../../../etc/passwd",
                                 u"/vantor/\u00e9\u2028.xml", u"\\..\\..\\x"}) {
        std::u16string const partName(name);
        SCOPED_TRACE(lt::i18n::to_string(partName));
        BVRootBD bd(u"demo");
        bd.addPart(partName, "payload");
        std::u16string const extracted =
            bvBlockDiagramLoadSave::get(&bd)->extractPart(bvsPartName(partName));
        ASSERT_FALSE(extracted.empty());
        fs::path const file = inTempDirectory(extracted);
        EXPECT_EQ(file.parent_path(), directory);
        EXPECT_EQ(readFile(file.string()), "payload");
    }
    EXPECT_FALSE(fs::exists(directory.parent_path().parent_path() / "x"));
}

TEST(PartName, CanBeAStaticConstant) {
    static bvsPartName const filtersPartName(u"/vantor/filters.xml");
    EXPECT_EQ(filtersPartName.str(), u"/vantor/filters.xml");
}

TEST(SafeFileNamePart, KeepsOnlyPortableCharacters) {
    EXPECT_EQ(safeFileNamePart(u"/vantor/filters.xml"), "_vantor_filters.xml");
    EXPECT_EQ(safeFileNamePart(u"a b\u00e9-_."), "a_b_-_.");
}

}  // namespace
}  // namespace host::test
