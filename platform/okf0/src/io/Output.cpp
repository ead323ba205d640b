/*
 * Creates the outputs that serialized bytes go to: a file, or a caller's UTF-16 string. The string
 * form gathers everything in write and converts it in finish, so the target stays unchanged until
 * then and must outlive the output.
 */
#include <string>
#include <utility>

#include "FileOutput.hpp"
#include "Utf.hpp"
#include "lt/I18n.hpp"
#include "okf/zero/io/IO.hpp"

namespace okf::zero::io {

namespace {

/// Collects the UTF-8 text and converts it into the caller's string on `finish`.
class UTF16StringOutput final : public Output {
public:
    explicit UTF16StringOutput(std::u16string& target) : m_target(target) {}

    void write(char const* data, std::size_t size) override { m_text.append(data, size); }

    void finish() override {
        // Checked on the whole text, since one write may end inside a multi-byte character;
        // appendUtf16 itself does not validate.
        if (!lt::i18n::is_valid_utf8(m_text.data(), m_text.size())) {
            (void)lt::i18n::to_ustring(m_text);  // raises the support library's error
        }
        std::u16string converted;
        converted.reserve(m_text.size());
        detail::appendUtf16(converted, m_text);
        // Replaces the target's old content, and comes last so that an earlier exception leaves it
        // intact.
        m_target = std::move(converted);
    }

private:
    std::u16string& m_target;
    std::string m_text;
};

}  // namespace

Output::~Output() = default;

std::unique_ptr<Output> Output::forFile(std::u16string const& fileName,
                                        std::shared_ptr<LogSpan> span) {
    return std::make_unique<detail::FileOutput>(fileName, std::move(span));
}

std::unique_ptr<Output> Output::forUTF16String(std::u16string& target) {
    return std::make_unique<UTF16StringOutput>(target);
}

}  // namespace okf::zero::io
