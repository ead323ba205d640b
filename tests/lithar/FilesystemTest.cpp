/*
 * Tests the file access helpers against a real temporary folder: exists(), the conversion of names
 * to their native form, and ifstream. Each test gets its own folder with one small file, made in
 * SetUp and removed in TearDown. Names are tried both as narrow strings and as UTF-16, including
 * names that no file can have.
 */
#include "lt/Filesystem.hpp"

#include <unistd.h>

#include <filesystem>
#include <iterator>

#include <gtest/gtest.h>

#include "lt/I18n.hpp"

#include "support/ThrownMessage.hpp"

namespace {

using vantor::testing::thrownMessage;

class FilesystemTest : public ::testing::Test {
protected:
    // The process id and the test name go into the folder name, so tests running at the same time
    // in different processes do not touch each other's files.
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("lithar-fs-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        // A non-ASCII name proves the UTF-16 name reaches the file system as UTF-8.
        m_file = (m_dir / "filters-\xC3\xBC.xml").string();
        // Binary mode keeps the \r\n as written. The stream is a temporary, so the file is flushed
        // and closed before the test body runs.
        std::ofstream(m_file, std::ios::binary) << "line 1\r\nline 2\n";
    }

    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
    std::string m_file;
};

TEST_F(FilesystemTest, existsFindsFilesAndFolders) {
    std::u16string const wide = lt::i18n::to_ustring(m_file);
    EXPECT_TRUE(lt::filesystem::exists(m_file));
    EXPECT_TRUE(lt::filesystem::exists(wide));
    EXPECT_TRUE(lt::filesystem::exists(m_dir.string()));
}

TEST_F(FilesystemTest, existsIsFalseForNamesOfNoFile) {
    std::string const missing = (m_dir / "missing.xml").string();
    // The name starts with an existing folder and ends in a lone surrogate, which has no UTF-8
    // form. exists() must answer false here, although converting such a name directly raises an
    // error.
    std::u16string unpaired = lt::i18n::to_ustring(m_dir.string()) + u"/";
    unpaired.push_back(char16_t(0xD800));

    EXPECT_FALSE(lt::filesystem::exists(missing));
    EXPECT_FALSE(lt::filesystem::exists(lt::i18n::to_ustring(missing)));
    EXPECT_FALSE(lt::filesystem::exists(std::string()));
    EXPECT_FALSE(lt::filesystem::exists(std::u16string()));
    // The explicit length 5 keeps the NUL in the string. Cut at the NUL, the name would be that of
    // the existing file and the answer would wrongly be true.
    EXPECT_FALSE(lt::filesystem::exists(m_file + std::string("\0.bak", 5)));
    EXPECT_FALSE(lt::filesystem::exists(unpaired));
}

TEST_F(FilesystemTest, nativeFormIsUtf8AndOpensTheFileUnchanged) {
    std::string const native =
        lt::filesystem::detail::make_native_access_form_with_cleanup(lt::i18n::to_ustring(m_file));
    EXPECT_EQ(native, m_file);
    // A name that is already narrow comes back unchanged, so converting it a second time does no
    // harm.
    EXPECT_EQ(lt::filesystem::detail::make_native_access_form_with_cleanup(m_file), m_file);

    lt::filesystem::ifstream in(native);
    ASSERT_TRUE(in.is_open());
    std::string const content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // The \r must still be there, so the stream may not translate line ends.
    EXPECT_EQ(content, "line 1\r\nline 2\n");
}

TEST_F(FilesystemTest, aStreamOnANameHoldingANulOpensNothing) {
    // The system would stop at the NUL and open the file whose name ends there.
    lt::filesystem::ifstream in(m_file + std::string("\0.elsewhere", 11));
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
    EXPECT_FALSE(lt::filesystem::ifstream(std::string(1, '\0')).is_open());
}

TEST_F(FilesystemTest, nativeFormOfAnUnencodableNameIsAnError) {
    // The argument is the index of the bad unit: u'a' is at 0 and the lone surrogate at 1.
    EXPECT_EQ(thrownMessage([] {
                  lt::filesystem::detail::make_native_access_form_with_cleanup(
                      std::u16string{u'a', char16_t(0xDC00)});
              }),
              lithar::core::except::MessageID::make("lithar:i18n", "InvalidEncoding", 1));
}

}  // namespace
