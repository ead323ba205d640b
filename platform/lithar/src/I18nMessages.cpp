// The "lithar:i18n" messages, registered the first time one is raised.
#include "lithar/core/Except.hpp"
#include "lithar/core/Msgcat.hpp"

#include "Utf8.hpp"

namespace lt::i18n::detail {

namespace {

void registerMessages() {
    static bool const m_registered = [] {
        lithar::core::msgcat::registerCatalog(
            "lithar:i18n",
            {
                {"InvalidEncoding", "The text is not valid UTF-8 or UTF-16 at offset {1}."},
                {"UnsupportedEncoding",
                 "The encoding \"{1}\" is not supported; the only supported encoding is UTF-8."},
            });
        return true;
    }();
    (void)m_registered;
}

}  // namespace

void throwInvalidEncoding(std::size_t offset) {
    registerMessages();
    lithar::core::except::throwMessage(
        lithar::core::except::MessageID::make("lithar:i18n", "InvalidEncoding", offset));
}

void throwUnsupportedEncoding(std::string const& encoding) {
    registerMessages();
    lithar::core::except::throwMessage(
        lithar::core::except::MessageID::make("lithar:i18n", "UnsupportedEncoding", encoding));
}

}  // namespace lt::i18n::detail
