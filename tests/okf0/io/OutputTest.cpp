// Outputs: a file output replaces its file atomically or not at all, and leaves no temporary
// behind; its log span lives as long as it; a string output changes its string on finish only.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/IoTestSupport.hpp"

namespace iotest {
namespace {

using namespace iomodel;
namespace fs = std::filesystem;

// Bytes are read untranslated, so comparisons with the serializer's text are exact. A file that
// cannot be opened reads as an empty string, the same as an empty file.
std::string readAll(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Any earlier content is truncated. The unnamed stream is destroyed at the end of the statement,
// so the text is flushed and the file closed before the caller goes on.
void writeAll(std::string const& path, std::string const& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Lists bare names, subdirectories included but not entered. A set makes the comparison
// independent of the order in which the directory is iterated.
std::set<std::string> namesIn(std::string const& dir) {
    std::set<std::string> names;
    for (auto const& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename());
    return names;
}

std::unique_ptr<oz::io::Output> fileOutput(std::string const& path) {
    return oz::io::Output::forFile(u16(path), std::make_shared<oz::io::LogSpan>("okf0::cpp"));
}

class OutputTest : public IoTest {
protected:
    // The base fixture is set up before the model is created. Tests then start from a model of
    // their own holding one element, so there is something to serialize.
    void SetUp() override {
        IoTest::SetUp();
        m_model = newModel();
        Item::create(m_model, u"saved");
    }
    void TearDown() override {
        // Drops the fixture's hold on the model before the base fixture is torn down, the reverse
        // of the order in SetUp.
        m_model = oz::Model();
        IoTest::TearDown();
    }
    /// Saves m_model as XML to `path`; returns what was raised.
    Raised save(std::string const& path) {
        // The output is created inside the lambda, so an error on opening is caught as well. It is
        // also destroyed before this returns, by normal exit or by unwinding, so callers can look
        // for a leftover temporary at once.
        return raised([&] {
            auto out = fileOutput(path);
            // There is no finish() here: the target is expected to be replaced once serialize
            // returns, so finishing belongs to the serializer.
            oz::io::XmlSerializer().serialize(m_model, *out);
        });
    }
    oz::Model m_model;
};

TEST_F(OutputTest, AFileIsReplacedWholeAndKeepsItsPermissions) {
    std::string const dir = tempDir();
    std::string const path = dir + "/filters.xml";
    writeAll(path, "old content");
    // 0640 differs from the 0644 a new file gets under the common umask 022, so the later check
    // can tell kept permissions from default ones.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(save(path).key, "");
    EXPECT_EQ(readAll(path), saveXml(m_model));
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"filters.xml"}) << "no temporary left";
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // st_mode also holds the file type; the mask leaves the nine permission bits, so 0100640
    // becomes 0640.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A new file gets the permissions of the process's umask.
    std::string const fresh = dir + "/fresh.xml";
    // 0666 without the bits of 022 gives the expected 0644. The mask belongs to the whole process,
    // so it is put back right after the save, and the check between does not return early.
    mode_t const mask = ::umask(022);
    EXPECT_EQ(save(fresh).key, "");
    ::umask(mask);
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(OutputTest, AnOutputNotFinishedChangesNothing) {
    std::string const dir = tempDir();
    std::string const path = dir + "/filters.xml";
    writeAll(path, "old content");
    {
        // The inner block destroys the output with bytes written but finish() never called, which
        // is the case under test.
        auto out = fileOutput(path);
        out->write("new", 3);
        // The two names are the target and the temporary. Sharing a directory keeps both on one
        // file system, which an atomic rename needs.
        EXPECT_EQ(namesIn(dir).size(), 2u) << "the temporary is beside the target";
    }
    EXPECT_EQ(readAll(path), "old content");
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"filters.xml"});
}

TEST_F(OutputTest, AFailedRenameKeepsTheTargetAndRemovesTheTemporary) {
    // A directory cannot be replaced by a file, whoever asks (root included).
    std::string const dir = tempDir();
    std::string const target = dir + "/filters.xml";
    fs::create_directory(target);
    writeAll(target + "/inside", "kept");
    Raised r = save(target);
    EXPECT_EQ(r.key, "FileError") << r.text;
    // The error names the target the caller asked for, not the temporary that was being renamed.
    EXPECT_EQ(r.source, u16(target));
    EXPECT_NE(r.text.find("cannot replace"), std::string::npos) << r.text;
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(readAll(target + "/inside"), "kept");
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"filters.xml"});
}

TEST_F(OutputTest, AFailedWriteKeepsTheOldFile) {
    std::string const dir = tempDir();
    std::string const path = dir + "/filters.xml";
    // The old file is far longer than the limit set below and must be written before it. Content
    // already on disk is not cut by the limit, so all 4096 bytes must survive.
    std::string const old(4096, 'o');
    writeAll(path, old);
    // No file may grow beyond 100 bytes now, root's included.
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ ends the process by default. Ignored, it lets the write beyond the limit fail with
    // an error that the output can report.
    auto const previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
    // without privileges.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is checked only after the limit is restored, because it binds whatever file this
    // process writes, redirected test output included.
    Raised r = save(path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(r.key, "FileError") << r.text;
    EXPECT_NE(r.text.find("cannot write"), std::string::npos) << r.text;
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"filters.xml"});
}

TEST_F(OutputTest, AReadOnlyDirectoryRefusesAndKeepsTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    std::string const dir = tempDir();
    std::string const path = dir + "/filters.xml";
    writeAll(path, "old content");
    // The file itself stays writable, but no name can be added to the directory, so the temporary
    // cannot be created. Write permission returns before the checks, so the directory can be
    // cleaned up.
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    Raised r = save(path);
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(r.key, "FileError") << r.text;
    EXPECT_EQ(readAll(path), "old content");
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"filters.xml"});
}

TEST_F(OutputTest, AFileInAMissingDirectoryRaisesFileError) {
    Raised r = save(tempDir() + "/missing/filters.xml");
    EXPECT_EQ(r.key, "FileError") << r.text;
    // An empty path is refused when the output is created, before anything is written.
    EXPECT_EQ(raised([] { fileOutput(""); }).key, "FileError");
}

// The sink is a plain function without a context, so its events are kept in a static. They outlast
// a test, hence the clear() before recording.
std::vector<std::string>& spanEvents() {
    static std::vector<std::string> events;
    return events;
}

void recordSpan(std::string const& name, oz::io::LogSpan::Event event) {
    spanEvents().push_back((event == oz::io::LogSpan::Event::BEGIN ? "begin " : "end ") + name);
}

TEST_F(OutputTest, TheLogSpanLastsAsLongAsTheFileOutput) {
    std::string const path = tempDir() + "/filters.json";
    spanEvents().clear();
    // The sink must be in place before the output is created, because the span begins when it is
    // constructed inside fileOutput.
    oz::io::LogSpan::setSink(&recordSpan);
    {
        auto out = fileOutput(path);
        EXPECT_EQ(spanEvents(), std::vector<std::string>{"begin okf0::cpp"});
        oz::io::JSONSerializer().serialize(m_model, *out);
        EXPECT_EQ(spanEvents().size(), 1u) << "the span outlives the write itself";
        // The file is already in place while the output still lives, so the missing end event is
        // not due to an unfinished write.
        EXPECT_FALSE(readAll(path).empty());
    }
    // Removed only after the block above, so that the end event is still recorded. The quiet span
    // then leaves the count at 2.
    oz::io::LogSpan::setSink(nullptr);
    EXPECT_EQ(spanEvents(), (std::vector<std::string>{"begin okf0::cpp", "end okf0::cpp"}));
    { oz::io::LogSpan unobserved("quiet"); }
    EXPECT_EQ(spanEvents().size(), 2u);
}

TEST_F(OutputTest, AStringOutputChangesItsStringOnFinishOnly) {
    std::u16string text = u"before";
    auto out = oz::io::Output::forUTF16String(text);
    // Six bytes of UTF-8: the accented letter takes two, and becomes one of the five UTF-16 units
    // expected after finish().
    out->write("{\"\xC3\xA9\"}", 6);
    EXPECT_EQ(text, u"before");
    out->finish();
    EXPECT_EQ(text, u"{\"\u00e9\"}");
}

TEST_F(OutputTest, AnUnpairedSurrogateCannotBeWritten) {
    Item bad = Item::create(m_model, u"");
    // A high surrogate without its low half has no UTF-8 form. The model accepts it, so the error
    // arises only during the save.
    bad->set(NAME, std::u16string(1, char16_t(0xD800)));
    std::string const path = tempDir() + "/filters.xml";
    writeAll(path, "old content");
    Raised r = save(path);
    EXPECT_EQ(r.key, "InvalidEncoding") << r.text;
    EXPECT_EQ(readAll(path), "old content");
}

// XML 1.0 has no form, raw or by reference, for the C0 controls other than tab, line feed and
// carriage return, nor for U+FFFE and U+FFFF: a document holding one would be refused by every
// XML reader, so it is not written. JSON carries them all.
TEST_F(OutputTest, ACharacterThatXmlCannotCarryIsRefusedNamingWhereItStands) {
    std::string const path = tempDir() + "/filters.xml";
    // 0x0008, 0x000B, 0x000C and 0x000E border the permitted tab, line feed and carriage return,
    // where a wrong range check would show.
    for (char16_t const c :
         {0x0000, 0x0001, 0x0008, 0x000B, 0x000C, 0x000E, 0x001F, 0xFFFE, 0xFFFF}) {
        for (unsigned const property : {NAME, LABELS}) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "U+%04X", unsigned(c));
            SCOPED_TRACE(std::string(hex) + (property == NAME ? " in an attribute" : " in a list"));
            // The count constructor keeps U+0000 inside the string, where a literal's terminator
            // would end it.
            std::u16string const text = u"a" + std::u16string(1, c) + u"b";
            // The fixed identity starts with the bytes ab cd ef 01 and is zero after them, which
            // gives the text searched for in the message.
            Item bad = Item::create(m_model, u"", Item::metaClass(),
                                    boost::uuids::uuid{{0xab, 0xcd, 0xef, 0x01}});
            if (property == NAME) {
                bad->set(NAME, text);
            } else {
                // A good entry comes first, so checking the first entry alone would not be enough.
                bad->labels().push_back(u"fine");
                bad->labels().push_back(text);
            }
            writeAll(path, "old content");
            Raised r = save(path);
            EXPECT_EQ(r.key, "CharacterNotAllowed") << r.text;
            EXPECT_EQ(r.source, u"iomodel.Item");
            EXPECT_NE(r.text.find("abcdef01-0000-0000-0000-000000000000"), std::string::npos)
                << r.text;
            EXPECT_NE(r.text.find(property == NAME ? "'name'" : "'labels'"), std::string::npos)
                << r.text;
            EXPECT_NE(r.text.find(hex), std::string::npos) << r.text;
            EXPECT_EQ(readAll(path), "old content");

            oz::Model back = newModel();
            loadJson(back, saveJson(m_model));
            EXPECT_EQ(saveJson(back), saveJson(m_model));
            // The next round reuses the identity, and the URI case below needs a model whose
            // elements can all be written, or the error would name the element.
            bad->destroy();
        }
    }
    m_model->setURI(u"urn:a\u0001");
    Raised r = save(path);
    EXPECT_EQ(r.key, "CharacterNotAllowed") << r.text;
    EXPECT_EQ(r.source, u"okf.zero.Model");
    EXPECT_EQ(readAll(path), "old content");
}

}  // namespace
}  // namespace iotest
