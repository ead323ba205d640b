// Message-ID exceptions of the host's support library.
//
// Every error that crosses a component boundary is a `MessageID` (component, key, arguments)
// thrown inside an `IException`. The English text is looked up in the message catalog
// (lithar/core/Msgcat.hpp) when `what()` is first asked for, so throwing stays cheap.
// Components register their catalogs once; an unknown key still formats as "component:key".
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace lithar::core::except {

/// One argument of a message: an integer, 8-bit (UTF-8) text or UTF-16 text.
using MessageArgument = std::variant<std::int64_t, std::string, std::u16string>;

/// A message identifier with its arguments, e.g. ("okf0:messages", "NoSuchType", u"UInteger16").
class MessageID {
public:
    MessageID() = default;
    MessageID(std::string component, std::string key, std::vector<MessageArgument> arguments = {});

    template <class... Args>
    static MessageID make(std::string component, std::string key, Args&&... args) {
        return MessageID(std::move(component), std::move(key),
                         std::vector<MessageArgument>{toArgument(std::forward<Args>(args))...});
    }

    std::string const& component() const noexcept { return m_component; }
    std::string const& key() const noexcept { return m_key; }
    std::vector<MessageArgument> const& arguments() const noexcept { return m_arguments; }

    /// "component:key", the identifier as the host prints it.
    std::string identifier() const;
    /// The catalog text with {1}, {2}, ... replaced by the arguments (UTF-8).
    std::string text() const;

    bool operator==(MessageID const& other) const;
    bool operator!=(MessageID const& other) const { return !(*this == other); }

private:
    static MessageArgument toArgument(std::int64_t v) { return v; }
    static MessageArgument toArgument(int v) { return std::int64_t{v}; }
    static MessageArgument toArgument(unsigned v) { return std::int64_t{v}; }
    static MessageArgument toArgument(std::size_t v) { return static_cast<std::int64_t>(v); }
    static MessageArgument toArgument(std::string v) { return v; }
    static MessageArgument toArgument(char const* v) { return std::string(v); }
    static MessageArgument toArgument(std::u16string v) { return v; }
    static MessageArgument toArgument(char16_t const* v) { return std::u16string(v); }

    std::string m_component;
    std::string m_key;
    std::vector<MessageArgument> m_arguments;
};

/// Base of every message-ID exception. Catch by reference; copy with `clone`.
class IException : public std::exception {
public:
    ~IException() override = default;
    virtual MessageID const& messageID() const noexcept = 0;
    virtual std::unique_ptr<IException> clone() const = 0;
    [[noreturn]] virtual void rethrow() const = 0;
    /// The formatted English text, "component:key: text".
    char const* what() const noexcept override;

private:
    mutable std::string m_what;
};

/// The plain message-ID exception: what `throwMessage` and the frameworks throw.
class MessageException : public IException {
public:
    explicit MessageException(MessageID id) : m_id(std::move(id)) {}
    MessageID const& messageID() const noexcept override { return m_id; }
    std::unique_ptr<IException> clone() const override {
        return std::make_unique<MessageException>(*this);
    }
    [[noreturn]] void rethrow() const override { throw *this; }

private:
    MessageID m_id;
};

/// The host's out-of-memory exception (thrown, for instance, when `calloc` returns null).
class bad_alloc : public std::bad_alloc {
public:
    char const* what() const noexcept override {
        return "lithar::core::except::bad_alloc: out of memory";
    }
};

[[noreturn]] void throwMessage(MessageID id);

}  // namespace lithar::core::except
