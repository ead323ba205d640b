// Message identifiers and their formatting against the catalog.
#include "lithar/core/Except.hpp"
#include "lithar/core/Msgcat.hpp"

#include "Utf8.hpp"

namespace lithar::core::except {

namespace {

// Formatting runs inside what(), which must not fail on a malformed UTF-16 argument: such an
// argument is shown with U+FFFD in place of its unpaired surrogates.
void appendArgument(std::string& out, MessageArgument const& argument) {
    if (auto const* number = std::get_if<std::int64_t>(&argument)) {
        out += std::to_string(*number);
    } else if (auto const* text = std::get_if<std::string>(&argument)) {
        out += *text;
    } else {
        auto const& wide = std::get<std::u16string>(argument);
        out += lt::i18n::detail::encodeUtf8(wide.data(), wide.size(), false);
    }
}

}  // namespace

MessageID::MessageID(std::string component, std::string key, std::vector<MessageArgument> arguments)
    : m_component(std::move(component)), m_key(std::move(key)), m_arguments(std::move(arguments)) {
}

std::string MessageID::identifier() const {
    std::string result;
    result.reserve(m_component.size() + 1 + m_key.size());
    result += m_component;
    result += ':';
    result += m_key;
    return result;
}

std::string MessageID::text() const {
    char const* const pattern = msgcat::findText(m_component, m_key);
    if (pattern == nullptr) {
        // Without a text the identifier and the arguments still tell what happened.
        std::string result = identifier();
        for (std::size_t i = 0; i < m_arguments.size(); ++i) {
            result += i == 0 ? " (" : ", ";
            appendArgument(result, m_arguments[i]);
        }
        if (!m_arguments.empty()) {
            result += ')';
        }
        return result;
    }

    // {n} (n from 1) is replaced by the n-th argument; anything else, including a placeholder
    // without a matching argument, is kept as written.
    std::string result;
    for (char const* p = pattern; *p != '\0';) {
        if (*p == '{') {
            char const* q = p + 1;
            std::size_t index = 0;
            while (*q >= '0' && *q <= '9' && q - p <= 9) {
                index = index * 10 + static_cast<std::size_t>(*q - '0');
                ++q;
            }
            if (*q == '}' && q != p + 1 && index >= 1 && index <= m_arguments.size()) {
                appendArgument(result, m_arguments[index - 1]);
                p = q + 1;
                continue;
            }
        }
        result += *p++;
    }
    return result;
}

bool MessageID::operator==(MessageID const& other) const {
    return m_component == other.m_component && m_key == other.m_key &&
           m_arguments == other.m_arguments;
}

}  // namespace lithar::core::except
