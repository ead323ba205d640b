// The exception side of message IDs: the cached what() text and throwMessage.
#include "lithar/core/Except.hpp"

namespace lithar::core::except {

char const* IException::what() const noexcept {
    // Formatted on first use only: most exceptions are caught and handled without ever being
    // printed, and the catalog lookup is not free.
    if (m_what.empty()) {
        try {
            MessageID const& id = messageID();
            std::string text = id.identifier();
            text += ": ";
            text += id.text();
            m_what = std::move(text);
        } catch (...) {
            return "lithar::core::except::IException (the message could not be formatted)";
        }
    }
    return m_what.c_str();
}

void throwMessage(MessageID id) {
    throw MessageException(std::move(id));
}

}  // namespace lithar::core::except
